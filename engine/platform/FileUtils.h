// File lookup over the search paths (writable folder first), whole-file reads and atomic whole-file writes.
#pragma once

#include "engine/base/Data.h"

#include <cstddef>
#include <cstdint>
#include <mutex>
#include <set>
#include <string>
#include <vector>

namespace eng {

/// Thread-safe: the download worker writes while the main thread looks files up.
class FileUtils {
public:
    static FileUtils* getInstance();

    /// The folder for everything the game writes; always ends in '/'. Default: $TESSARIN_WRITABLE_DIR,
    /// else ~/.local/share/tessarin/. Created on first use.
    std::string getWritablePath();
    /// Moves the writable folder; a search-path entry naming the old one follows it.
    void setWritablePath(const std::string& path);

    /// Relative entries are taken from the default resource root. Duplicates are not added twice; with
    /// `front` an existing entry moves to the front.
    void addSearchPath(const std::string& path, bool front = false);
    void setSearchPaths(const std::vector<std::string>& paths);
    /// Every entry ends in '/'. Default: the writable folder, the generated assets, the packaged assets.
    std::vector<std::string> getSearchPaths() const;
    /// The folder relative search paths hang from (default: $TESSARIN_RESOURCES_DIR or the source Resources/).
    void setDefaultResourceRootPath(const std::string& path);
    std::string getDefaultResourceRootPath() const;

    /// The first search path holding the file, or "" when none does. Absolute paths come back as they are.
    /// Nothing is cached, so a file that appears later is found. A relative name with a ".." segment is
    /// refused (logged once per name) so that packaged lookups cannot leave their roots.
    std::string fullPathForFilename(const std::string& filename) const;
    /// Like fullPathForFilename but for folders.
    std::string fullPathForDirectory(const std::string& dirname) const;
    bool isFileExist(const std::string& filename) const;
    bool isDirectoryExist(const std::string& dirname) const;
    bool isAbsolutePath(const std::string& path) const { return !path.empty() && path[0] == '/'; }

    /// Whole-file reads through the lookup; a null Data / "" when missing, unreadable or over the size cap.
    Data getDataFromFile(const std::string& filename) const;
    std::string getStringFromFile(const std::string& filename) const;
    /// Reads bytes and text both answer nothing for files larger than this (default 64 MiB).
    void setMaxReadSize(size_t bytes);
    size_t getMaxReadSize() const;

    /// Atomic: a temporary file in the same folder is written, flushed, synced and renamed over the
    /// target, then the folder is synced. On any failure the old file is untouched and false answered.
    /// A relative path is taken inside the writable folder. The parent folder must exist.
    bool writeStringToFile(const std::string& text, const std::string& fullPath);
    bool writeDataToFile(const Data& data, const std::string& fullPath);
    bool writeBytesToFile(const void* bytes, size_t size, const std::string& fullPath);

    /// Recursive; true when the folder exists afterwards. Relative paths are inside the writable folder.
    bool createDirectory(const std::string& path);
    /// Recursive, never following links; refuses "/" and "". True when nothing is left.
    bool removeDirectory(const std::string& path);
    bool removeFile(const std::string& path);
    bool renameFile(const std::string& oldFullPath, const std::string& newFullPath);
    bool renameFile(const std::string& folder, const std::string& oldName, const std::string& newName);
    /// Size in bytes through the lookup, -1 when missing.
    int64_t getFileSize(const std::string& filename) const;
    /// The entries of a folder as full paths (folders with a trailing '/'), sorted; empty when missing.
    std::vector<std::string> listFiles(const std::string& dirPath) const;

    /// Test seam: make the next atomic writes fail at a given step, to show the old file survives.
    enum class WriteFault { None, CreateTemp, Write, Sync, Rename };
    void setWriteFaultForTests(WriteFault fault);

    /// Back to the defaults: environment re-read, search paths, size cap, write faults, logged names.
    void resetForTests();

private:
    FileUtils();
    std::string normalizeSearchPath(const std::string& path) const;
    std::string writableLocked();
    std::string resolveWritePath(const std::string& path);
    std::string lookup(const std::string& name, bool wantDirectory) const;
    void resetLocked();

    mutable std::mutex _mutex;
    std::string _writablePath;
    bool _writableReady = false;
    std::string _resourceRoot;
    std::vector<std::string> _searchPaths;
    size_t _maxReadSize = 0;
    WriteFault _writeFault = WriteFault::None;
    mutable std::set<std::string> _refusedNames;
};

} // namespace eng
