// File lookup, whole-file reads and atomic writes on POSIX: no lookup cache, no path escapes.
#include "engine/platform/FileUtils.h"

#include "engine/base/Log.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace eng {
namespace {

// Finds files by trying a list of root folders in order, reads them whole up to a size limit, and
// replaces them through a temporary file and a rename. Relative names for reading go through
// lookup() and the search paths, while those for writing, removing or renaming are placed under
// the writable folder by resolveWritePath(). One mutex guards the paths, the limit and the test
// fault; methods copy what they need under it and do their reads and writes of file contents after
// releasing it. Folder paths are stored with a trailing slash, so a name can simply be appended.
constexpr size_t kDefaultMaxReadSize = 64u * 1024u * 1024u;

std::string withSlash(std::string path) {
    if (!path.empty() && path.back() != '/') path.push_back('/');
    return path;
}

std::string envOr(const char* name, const std::string& fallback) {
    const char* value = std::getenv(name);
    return (value && *value) ? std::string(value) : fallback;
}

// Tries the override variable, then the home folder from the environment or the user database,
// then a folder under /tmp that carries the user id, so users do not share one. The result is
// never empty and ends in a slash.
std::string defaultWritablePath() {
    std::string fromEnv = envOr("TESSARIN_WRITABLE_DIR", "");
    if (!fromEnv.empty()) return withSlash(fromEnv);
    std::string home = envOr("HOME", "");
    if (home.empty()) {
        if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir) home = pw->pw_dir;
    }
    if (home.empty()) return "/tmp/tessarin-" + std::to_string(getuid()) + "/";
    return withSlash(home) + ".local/share/tessarin/";
}

// The environment variable beats the folder given at build time; with neither, the root is
// relative to the working directory.
std::string defaultResourceRoot() {
#ifdef TESSARIN_RESOURCES_DIR
    return withSlash(envOr("TESSARIN_RESOURCES_DIR", TESSARIN_RESOURCES_DIR));
#else
    return withSlash(envOr("TESSARIN_RESOURCES_DIR", "Resources"));
#endif
}

std::string generatedDir() {
#ifdef TESSARIN_GENERATED_DIR
    return withSlash(TESSARIN_GENERATED_DIR);
#else
    return std::string();
#endif
}

// Compares whole segments: "a/../b" and "a/.." match, "a..b" does not. After the last segment
// start becomes size + 1, which ends the loop.
bool hasParentSegment(const std::string& name) {
    size_t start = 0;
    while (start <= name.size()) {
        size_t end = name.find('/', start);
        if (end == std::string::npos) end = name.size();
        if (end - start == 2 && name.compare(start, 2, "..") == 0) return true;
        start = end + 1;
    }
    return false;
}

// stat follows symbolic links, so a link counts as what it points to. A failing stat, for whatever
// reason, reads as "no".
bool statIs(const std::string& path, bool directory) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return false;
    return directory ? S_ISDIR(st.st_mode) : S_ISREG(st.st_mode);
}

// write() may take fewer bytes than it was given, so the loop goes on from where it stopped and
// retries when a signal interrupts it. On failure errno is left for the caller to report.
bool writeAll(int fd, const unsigned char* bytes, size_t size) {
    while (size > 0) {
        ssize_t n = ::write(fd, bytes, size);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        bytes += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

// A rename is stored in the folder, so the folder needs its own sync for the new name to survive a
// power loss. Failure is at most logged, since the file is already in place; EINVAL means the file
// system cannot sync folders.
void syncFolder(const std::string& folder) {
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    if (::fsync(fd) != 0 && errno != EINVAL) log("FileUtils: cannot sync the folder %s: %s", folder.c_str(), std::strerror(errno));
    ::close(fd);
}

} // namespace

FileUtils* FileUtils::getInstance() {
    // Never deleted, so code that runs during static destruction can still use it.
    static FileUtils* instance = new FileUtils();
    return instance;
}

FileUtils::FileUtils() { resetLocked(); }

void FileUtils::resetLocked() {
    _writablePath = defaultWritablePath();
    _writableReady = false;
    _resourceRoot = defaultResourceRoot();
    _searchPaths.clear();
    // The writable folder comes first, so a file saved there hides a resource of the same name.
    // Empty and repeated folders are left out.
    for (const std::string& p : {_writablePath, generatedDir(), _resourceRoot})
        if (!p.empty() && std::find(_searchPaths.begin(), _searchPaths.end(), p) == _searchPaths.end())
            _searchPaths.push_back(p);
    _maxReadSize = kDefaultMaxReadSize;
    _writeFault = WriteFault::None;
    _refusedNames.clear();
}

void FileUtils::resetForTests() {
    std::lock_guard<std::mutex> lock(_mutex);
    resetLocked();
}

// The caller holds _mutex. Creation is tried once per writable path: the flag is set even after a
// failure, so the message is logged once and a later write reports its own error.
std::string FileUtils::writableLocked() {
    if (!_writableReady) {
        std::error_code ec;
        fs::create_directories(_writablePath, ec);
        if (ec) log("FileUtils: cannot create the writable folder %s: %s", _writablePath.c_str(), ec.message().c_str());
        _writableReady = true;
    }
    return _writablePath;
}

std::string FileUtils::getWritablePath() {
    std::lock_guard<std::mutex> lock(_mutex);
    return writableLocked();
}

void FileUtils::setWritablePath(const std::string& path) {
    if (path.empty()) return;
    std::lock_guard<std::mutex> lock(_mutex);
    std::string next = withSlash(path);
    // Replaced in place, so the writable folder keeps its rank among the search paths. If the list
    // does not hold it, it is not added.
    for (auto& entry : _searchPaths)
        if (entry == _writablePath) entry = next;
    _writablePath = next;
    _writableReady = false;
}

// Reads _resourceRoot, so the caller holds _mutex. With root "Resources/", "img" becomes
// "Resources/img/", "/data" becomes "/data/" and an empty path gives the root itself.
std::string FileUtils::normalizeSearchPath(const std::string& path) const {
    if (path.empty()) return _resourceRoot;
    if (path[0] == '/') return withSlash(path);
    return withSlash(_resourceRoot + path);
}

void FileUtils::addSearchPath(const std::string& path, bool front) {
    std::lock_guard<std::mutex> lock(_mutex);
    std::string entry = normalizeSearchPath(path);
    auto it = std::find(_searchPaths.begin(), _searchPaths.end(), entry);
    // A known folder moves only when the front is asked for; otherwise it keeps its present rank.
    if (it != _searchPaths.end()) {
        if (!front) return;
        _searchPaths.erase(it);
    }
    if (front) _searchPaths.insert(_searchPaths.begin(), entry);
    else _searchPaths.push_back(entry);
}

void FileUtils::setSearchPaths(const std::vector<std::string>& paths) {
    std::lock_guard<std::mutex> lock(_mutex);
    _searchPaths.clear();
    for (const auto& p : paths) {
        std::string entry = normalizeSearchPath(p);
        if (std::find(_searchPaths.begin(), _searchPaths.end(), entry) == _searchPaths.end())
            _searchPaths.push_back(entry);
    }
}

std::vector<std::string> FileUtils::getSearchPaths() const {
    std::lock_guard<std::mutex> lock(_mutex);
    return _searchPaths;
}

void FileUtils::setDefaultResourceRootPath(const std::string& path) {
    std::lock_guard<std::mutex> lock(_mutex);
    std::string next = withSlash(path);
    // Only the entry equal to the old root changes; folders built from that root earlier keep
    // their old prefix.
    for (auto& entry : _searchPaths)
        if (entry == _resourceRoot) entry = next;
    _resourceRoot = next;
}

std::string FileUtils::getDefaultResourceRootPath() const {
    std::lock_guard<std::mutex> lock(_mutex);
    return _resourceRoot;
}

// Returns the first root that holds an entry of the wanted type, or an empty string. An absolute
// name comes back without a check that it exists, so callers must test it themselves.
std::string FileUtils::lookup(const std::string& name, bool wantDirectory) const {
    // c_str() would end at an embedded NUL, and the system would then see a shorter name than the
    // one checked here.
    if (name.empty() || name.find('\0') != std::string::npos) return std::string();
    if (name[0] == '/') return name;
    std::vector<std::string> roots;
    {
        std::lock_guard<std::mutex> lock(_mutex);
        if (hasParentSegment(name)) {
            // insert() reports whether the name is new, so each refused name is logged once until
            // a reset.
            if (_refusedNames.insert(name).second)
                log("FileUtils: refusing \"%s\": a relative name may not leave the search folders", name.c_str());
            return std::string();
        }
        // Copied so that the stat calls below run without holding the lock.
        roots = _searchPaths;
    }
    for (const auto& root : roots) {
        std::string candidate = root + name;
        if (statIs(candidate, wantDirectory)) return candidate;
    }
    return std::string();
}

std::string FileUtils::fullPathForFilename(const std::string& filename) const { return lookup(filename, false); }

std::string FileUtils::fullPathForDirectory(const std::string& dirname) const { return lookup(dirname, true); }

bool FileUtils::isFileExist(const std::string& filename) const {
    std::string path = lookup(filename, false);
    // The second test matters for absolute names, which lookup() passes through unchecked.
    return !path.empty() && statIs(path, false);
}

bool FileUtils::isDirectoryExist(const std::string& dirname) const {
    std::string path = lookup(dirname, true);
    return !path.empty() && statIs(path, true);
}

void FileUtils::setMaxReadSize(size_t bytes) {
    std::lock_guard<std::mutex> lock(_mutex);
    _maxReadSize = bytes;
}

size_t FileUtils::getMaxReadSize() const {
    std::lock_guard<std::mutex> lock(_mutex);
    return _maxReadSize;
}

Data FileUtils::getDataFromFile(const std::string& filename) const {
    std::string path = fullPathForFilename(filename);
    if (path.empty()) return Data();
    size_t cap = getMaxReadSize();
    // O_NONBLOCK keeps the open from hanging on a named pipe that has no writer; the type check
    // below then turns the pipe away. Regular files read as usual.
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        log("FileUtils: cannot open %s: %s", path.c_str(), std::strerror(errno));
        return Data();
    }
    struct stat st {};
    // Asks the open descriptor, not the path, so the file checked is the one that gets read even
    // if the path is replaced meanwhile.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        log("FileUtils: %s is not a regular file", path.c_str());
        return Data();
    }
    if (static_cast<uint64_t>(st.st_size) > cap) {
        ::close(fd);
        log("FileUtils: %s is %lld bytes, over the read limit of %zu", path.c_str(), static_cast<long long>(st.st_size), cap);
        return Data();
    }
    std::vector<uint8_t> bytes(static_cast<size_t>(st.st_size));
    size_t filled = 0;
    // The file may grow while it is read; read on to the end, but never past the cap.
    for (;;) {
        if (filled == bytes.size()) {
            if (bytes.size() > cap) break;
            // Growing to at most cap + 1 leaves room for one byte too many, which is how an
            // oversized file shows itself. A 10-byte file fills its buffer, grows it to 4096 under
            // the default limit, and the next read returns 0 and ends the loop.
            bytes.resize(std::min(cap + 1, std::max<size_t>(bytes.size() * 2, 4096)));
        }
        ssize_t n = ::read(fd, bytes.data() + filled, bytes.size() - filled);
        if (n < 0) {
            if (errno == EINTR) continue;
            log("FileUtils: cannot read %s: %s", path.c_str(), std::strerror(errno));
            ::close(fd);
            return Data();
        }
        if (n == 0) break;
        filled += static_cast<size_t>(n);
    }
    ::close(fd);
    if (filled > cap) {
        log("FileUtils: %s grew over the read limit of %zu bytes", path.c_str(), cap);
        return Data();
    }
    // Cuts off the unused tail left by growing the buffer, or by a file that shrank during the
    // read.
    bytes.resize(filled);
    return Data(std::move(bytes));
}

std::string FileUtils::getStringFromFile(const std::string& filename) const {
    return getDataFromFile(filename).toString();
}

void FileUtils::setWriteFaultForTests(WriteFault fault) {
    std::lock_guard<std::mutex> lock(_mutex);
    _writeFault = fault;
}

// Takes _mutex itself, so it must not be called with the lock held. An empty path stays empty for
// the caller to reject; a relative one also triggers creation of the writable folder.
std::string FileUtils::resolveWritePath(const std::string& path) {
    if (path.empty() || path[0] == '/') return path;
    std::lock_guard<std::mutex> lock(_mutex);
    return writableLocked() + path;
}

bool FileUtils::writeStringToFile(const std::string& text, const std::string& fullPath) {
    return writeBytesToFile(text.data(), text.size(), fullPath);
}

bool FileUtils::writeDataToFile(const Data& data, const std::string& fullPath) {
    return writeBytesToFile(data.getBytes(), data.getSize(), fullPath);
}

// Writes and syncs a temporary file beside the target, then renames it over the target, so a
// reader finds either the old content or the new, never a part. After a failure the temporary file
// is unlinked and the target keeps its old content. The target's folder must exist already, apart
// from the writable folder itself.
bool FileUtils::writeBytesToFile(const void* bytes, size_t size, const std::string& fullPathIn) {
    std::string fullPath = resolveWritePath(fullPathIn);
    if (fullPath.empty() || fullPath.back() == '/' || fullPath.find('\0') != std::string::npos) {
        log("FileUtils: cannot write \"%s\": not a file path", fullPathIn.c_str());
        return false;
    }
    // A null pointer with size 0 is accepted and gives an empty file.
    if (bytes == nullptr && size != 0) return false;
    WriteFault fault;
    {
        std::lock_guard<std::mutex> lock(_mutex);
        fault = _writeFault;
    }
    // A slash is always found, because the resolved path is absolute or starts with the writable
    // folder. "/a.txt" gives folder "/" and base "a.txt".
    size_t slash = fullPath.rfind('/');
    std::string folder = slash == 0 ? std::string("/") : fullPath.substr(0, slash);
    std::string base = fullPath.substr(slash + 1);

    // Keep the target's permissions when it exists already.
    mode_t mode = 0644;
    struct stat st {};
    if (::stat(fullPath.c_str(), &st) == 0) {
        if (S_ISDIR(st.st_mode)) {
            log("FileUtils: cannot write %s: it is a folder", fullPath.c_str());
            return false;
        }
        mode = st.st_mode & 07777;
    }

    // Must be in the target's own folder, as rename() cannot cross file systems. mkostemp()
    // replaces the six X characters in place, so `temp` then holds the real name.
    std::string temp = folder + "/." + base + ".tmp-XXXXXX";
    int fd = fault == WriteFault::CreateTemp ? -1 : ::mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0) {
        log("FileUtils: cannot write %s: no temporary file in %s: %s", fullPath.c_str(), folder.c_str(),
            fault == WriteFault::CreateTemp ? "injected fault" : std::strerror(errno));
        return false;
    }
    const char* failure = nullptr;
    int err = 0;
    const auto* p = static_cast<const unsigned char*>(bytes);
    // The injected fault leaves half the data in the temporary file, as a full disk might. err
    // stays 0, which makes the log say "injected fault".
    if (fault == WriteFault::Write) {
        writeAll(fd, p, size / 2);
        failure = "write";
    } else if (!writeAll(fd, p, size)) {
        failure = "write";
        err = errno;
    } else if (fault == WriteFault::Sync) {
        failure = "sync";
    } else if (::fsync(fd) != 0) {
        failure = "sync";
        err = errno;
    }
    // mkostemp() creates the file readable and writable by its owner only; fchmod() sets the
    // wanted mode without the umask cutting it down.
    if (!failure) ::fchmod(fd, mode);
    // Closes on every path, but an earlier failure keeps its own name and error code.
    if (::close(fd) != 0 && !failure) {
        failure = "close";
        err = errno;
    }
    if (!failure) {
        if (fault == WriteFault::Rename) failure = "rename";
        else if (::rename(temp.c_str(), fullPath.c_str()) != 0) {
            failure = "rename";
            err = errno;
        }
    }
    if (failure) {
        ::unlink(temp.c_str());
        log("FileUtils: cannot write %s (%s): %s", fullPath.c_str(), failure, err ? std::strerror(err) : "injected fault");
        return false;
    }
    syncFolder(folder);
    return true;
}

bool FileUtils::createDirectory(const std::string& pathIn) {
    std::string path = resolveWritePath(pathIn);
    if (path.empty()) return false;
    std::error_code ec;
    fs::create_directories(path, ec);
    // Judged by the outcome: a folder that existed already counts as success, a plain file of that
    // name does not.
    if (fs::is_directory(path, ec)) return true;
    log("FileUtils: cannot create the folder %s", path.c_str());
    return false;
}

bool FileUtils::removeDirectory(const std::string& pathIn) {
    std::string path = resolveWritePath(pathIn);
    // With a trailing slash the system would follow a symbolic link to its target; trimmed, the
    // link itself is examined. It also reduces "///" to "/", which is refused below.
    std::string trimmed = path;
    while (trimmed.size() > 1 && trimmed.back() == '/') trimmed.pop_back();
    if (trimmed.empty() || trimmed == "/") {
        log("FileUtils: refusing to remove the folder \"%s\"", pathIn.c_str());
        return false;
    }
    std::error_code ec;
    fs::file_status status = fs::symlink_status(trimmed, ec);
    // A folder that is already gone counts as removed.
    if (ec || !fs::exists(status)) return true;
    // symlink_status() does not follow links, so a link to a folder is refused here and its target
    // stays untouched.
    if (!fs::is_directory(status)) return false;
    fs::remove_all(trimmed, ec);
    if (ec) log("FileUtils: cannot remove the folder %s: %s", trimmed.c_str(), ec.message().c_str());
    // Success means that nothing is left under the name, whatever remove_all() reported.
    return !fs::exists(fs::symlink_status(trimmed, ec));
}

bool FileUtils::removeFile(const std::string& pathIn) {
    std::string path = resolveWritePath(pathIn);
    // Folders, and links to folders, are refused. A missing file also gives false, because
    // unlink() fails on it.
    if (path.empty() || statIs(path, true)) return false;
    return ::unlink(path.c_str()) == 0;
}

bool FileUtils::renameFile(const std::string& oldFullPath, const std::string& newFullPath) {
    std::string from = resolveWritePath(oldFullPath);
    std::string to = resolveWritePath(newFullPath);
    if (from.empty() || to.empty()) return false;
    // An existing file at the destination is replaced without asking, as POSIX rename() does.
    if (::rename(from.c_str(), to.c_str()) != 0) {
        log("FileUtils: cannot rename %s to %s: %s", from.c_str(), to.c_str(), std::strerror(errno));
        return false;
    }
    return true;
}

bool FileUtils::renameFile(const std::string& folder, const std::string& oldName, const std::string& newName) {
    // An empty folder stays empty, so both names then resolve against the writable folder.
    std::string dir = withSlash(folder);
    return renameFile(dir + oldName, dir + newName);
}

int64_t FileUtils::getFileSize(const std::string& filename) const {
    std::string path = fullPathForFilename(filename);
    struct stat st {};
    // -1 stands for a missing file or something other than a regular file, which keeps it apart
    // from an empty file's 0.
    if (path.empty() || ::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return -1;
    return static_cast<int64_t>(st.st_size);
}

std::vector<std::string> FileUtils::listFiles(const std::string& dirPath) const {
    std::vector<std::string> out;
    std::string dir = lookup(dirPath, true);
    if (dir.empty()) return out;
    std::error_code ec;
    fs::directory_iterator it(dir, ec);
    if (ec) return out;
    std::string prefix = withSlash(dir);
    for (const auto& entry : it) {
        std::string path = prefix + entry.path().filename().string();
        // If the type cannot be read, the entry is still listed, without the slash that marks
        // folders.
        std::error_code typeEc;
        if (entry.is_directory(typeEc)) path.push_back('/');
        out.push_back(std::move(path));
    }
    // Directory order is unspecified, so sorting gives callers the same list for the same content.
    std::sort(out.begin(), out.end());
    return out;
}

} // namespace eng
