// File lookup order, late files, refused names, capped reads, atomic writes and folder handling.
#include "TempFolder.h"

#include <sys/stat.h>
#include <unistd.h>

using eng::FileUtils;
using platform_test::PlatformTest;
using platform_test::readRaw;
using platform_test::TempFolder;
using platform_test::writeRaw;

namespace {

// Runs file lookup, reads, writes and folder operations against real temporary folders. Tests
// mostly plant and inspect files with raw helpers that bypass FileUtils, then compare what it
// answers. The search list is the writable folder followed by a packaged one, so a name present in
// both shows which folder wins. FileUtils is a single shared instance, which the base fixture
// resets before and after each test.
class FileUtilsTest : public PlatformTest {
protected:
    void SetUp() override {
        // Must come first: the base resets FileUtils, which would throw away a search list set
        // earlier.
        PlatformTest::SetUp();
        fu->setSearchPaths({writable.path(), packaged.path()});
    }
    FileUtils* fu = FileUtils::getInstance();
    TempFolder packaged;
};

TEST_F(FileUtilsTest, DefaultSearchListIsWritableThenGeneratedThenResources) {
    TempFolder w, r;
    ::setenv("TESSARIN_WRITABLE_DIR", w.path().c_str(), 1);
    ::setenv("TESSARIN_RESOURCES_DIR", r.path().c_str(), 1);
    // Drops the list from SetUp so that the defaults are built again, now with both variables in
    // place.
    fu->resetForTests();
    // The temporary paths already end in a slash; the compiled-in folder gets one added, since
    // entries are stored with it.
    std::vector<std::string> expected = {w.path(), std::string(TESSARIN_GENERATED_DIR) + "/", r.path()};
    EXPECT_EQ(fu->getSearchPaths(), expected);
    EXPECT_EQ(fu->getWritablePath(), w.path());
    EXPECT_EQ(fu->getDefaultResourceRootPath(), r.path());

    // Moving the writable folder moves its search entry with it.
    fu->setWritablePath(writable.path());
    expected[0] = writable.path();
    EXPECT_EQ(fu->getSearchPaths(), expected);

    ::unsetenv("TESSARIN_WRITABLE_DIR");
    ::unsetenv("TESSARIN_RESOURCES_DIR");
    fu->resetForTests();
    // The bare name is a macro holding the compiled-in folder, used once the environment variable
    // of the same name is unset.
    EXPECT_EQ(fu->getDefaultResourceRootPath(), std::string(TESSARIN_RESOURCES_DIR) + "/");
    EXPECT_EQ(fu->getSearchPaths().back(), std::string(TESSARIN_RESOURCES_DIR) + "/");
}

TEST_F(FileUtilsTest, AddSearchPathKeepsOneEntryAndResolvesRelativeEntriesFromTheRoot) {
    // Set before the relative entry is added, because "extra" is resolved against this root.
    fu->setDefaultResourceRootPath(packaged.path());
    fu->addSearchPath("extra");
    fu->addSearchPath(packaged.path() + "extra/"); // the same folder spelled absolutely
    fu->addSearchPath(writable.path(), true);      // already first: stays once
    EXPECT_EQ(fu->getSearchPaths(), (std::vector<std::string>{writable.path(), packaged.path(), packaged.path() + "extra/"}));
    // Asking for the front moves an entry that is already listed: it goes from last to first and
    // the other two keep their order.
    fu->addSearchPath("extra", true);
    EXPECT_EQ(fu->getSearchPaths(), (std::vector<std::string>{packaged.path() + "extra/", writable.path(), packaged.path()}));
}

TEST_F(FileUtilsTest, WritableFolderShadowsPackagedFilesAndLateFilesAreFound) {
    writeRaw(packaged / "db/table.json", "packaged");
    EXPECT_EQ(fu->fullPathForFilename("db/table.json"), packaged / "db/table.json");
    EXPECT_EQ(fu->getStringFromFile("db/table.json"), "packaged");

    // A download unpacked later wins at once: no lookup result was remembered.
    EXPECT_EQ(fu->fullPathForFilename("activity/pack.json"), "");
    // Asked while the file is still missing, so a remembered miss would make the later checks
    // fail.
    EXPECT_FALSE(fu->isFileExist("activity/pack.json"));
    writeRaw(writable / "db/table.json", "downloaded");
    writeRaw(writable / "activity/pack.json", "{}");
    EXPECT_EQ(fu->fullPathForFilename("db/table.json"), writable / "db/table.json");
    EXPECT_EQ(fu->getStringFromFile("db/table.json"), "downloaded");
    EXPECT_TRUE(fu->isFileExist("activity/pack.json"));
    EXPECT_TRUE(fu->isDirectoryExist("activity"));
    EXPECT_FALSE(fu->isFileExist("activity")); // a folder is not a file

    // Removing the upper copy uncovers the packaged one again, which was never touched.
    ASSERT_TRUE(fu->removeFile(writable / "db/table.json"));
    EXPECT_EQ(fu->getStringFromFile("db/table.json"), "packaged");

    // Absolute names are taken as they are.
    EXPECT_EQ(fu->fullPathForFilename(packaged / "db/table.json"), packaged / "db/table.json");
    EXPECT_TRUE(fu->isFileExist(packaged / "db/table.json"));
    EXPECT_FALSE(fu->isFileExist(packaged / "db/none.json"));
    // An empty name finds nothing, rather than the first search folder itself.
    EXPECT_EQ(fu->fullPathForFilename(""), "");
}

TEST_F(FileUtilsTest, RelativeNamesWithParentSegmentsAreRefusedAndLoggedOnce) {
    // Something worth reaching just outside the packaged root.
    TempFolder outside;
    writeRaw(packaged / "inner/x.txt", "inner");
    writeRaw(packaged / "a..b/x.txt", "dots in a name");
    writeRaw(packaged / "..x", "dots");
    writeRaw(outside / "secret.txt", "secret");
    // Both folders are siblings in the temp dir, so going up once and down by name leads from
    // packaged to the secret. The path ends in a slash, so parent_path() strips that first;
    // filename() alone would be empty.
    std::string up = "../" + std::filesystem::path(outside.path()).parent_path().filename().string() + "/secret.txt";
    ASSERT_TRUE(std::filesystem::exists(packaged.path() + up)); // the escape would work without the check

    // The rule looks at segments, not at where the path ends up: "inner/../inner/x.txt" stays
    // inside the root and is refused all the same.
    for (const std::string& name : {up, std::string("inner/../inner/x.txt"), std::string(".."), std::string("inner/.."),
                                    std::string("inner/../../x")}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(fu->fullPathForFilename(name), "");
        EXPECT_EQ(fu->fullPathForFilename(name), "");
        EXPECT_TRUE(fu->getDataFromFile(name).isNull());
        EXPECT_FALSE(fu->isDirectoryExist(name));
        // The four calls above refuse the same name and leave one log line between them.
        EXPECT_EQ(logLinesContaining("refusing \"" + name + "\""), 1u);
    }
    // Two dots inside a longer name are not a parent segment, and single-dot segments are allowed.
    for (const std::string& name : {std::string("a..b/x.txt"), std::string("..x"), std::string("./inner/x.txt"),
                                    std::string("inner/./x.txt")}) {
        SCOPED_TRACE(name);
        EXPECT_NE(fu->fullPathForFilename(name), "");
    }
    // The length of 16 keeps the bytes after the NUL. A C call would stop at the NUL and open
    // inner/x.txt, which exists, so such a name has to be refused whole.
    EXPECT_EQ(fu->fullPathForFilename(std::string("inner/x.txt\0../y", 16)), "");
}

TEST_F(FileUtilsTest, ReadsWholeFilesAsBytesAndTextUpToTheCap) {
    // The explicit length is needed because the first byte is NUL. The CR LF pair would show any
    // newline translation.
    const std::string binary("\x00\x01\xff\r\nend\x00", 9);
    writeRaw(writable / "blob.bin", binary);
    eng::Data data = fu->getDataFromFile("blob.bin");
    // Stops the test on a short read, before the bytes are compared.
    ASSERT_EQ(data.getSize(), binary.size());
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(data.getBytes()), data.getSize()), binary);
    EXPECT_EQ(fu->getStringFromFile("blob.bin"), binary);
    EXPECT_EQ(fu->getFileSize("blob.bin"), 9);

    writeRaw(writable / "empty.txt", "");
    // An empty and a missing file both give null data; getFileSize tells them apart with 0 and -1.
    EXPECT_TRUE(fu->getDataFromFile("empty.txt").isNull());
    EXPECT_EQ(fu->getFileSize("empty.txt"), 0);
    EXPECT_EQ(fu->getFileSize("missing.txt"), -1);
    EXPECT_TRUE(fu->getDataFromFile("missing.txt").isNull());
    EXPECT_EQ(fu->getStringFromFile(writable.path()), ""); // a folder reads as nothing

    // The cap is inclusive: nine bytes pass at 9, and at 8 the file is refused outright, not cut
    // short.
    fu->setMaxReadSize(9);
    EXPECT_EQ(fu->getDataFromFile("blob.bin").getSize(), 9u);
    fu->setMaxReadSize(8);
    EXPECT_TRUE(fu->getDataFromFile("blob.bin").isNull());
    EXPECT_EQ(fu->getStringFromFile("blob.bin"), "");
    // One line for each of the two refused reads; unlike refused names, these are not logged just
    // once.
    EXPECT_EQ(logLinesContaining("over the read limit"), 2u);
}

// Lists bare names, so a leftover temporary file beside the target shows up. Sorted because
// directory iteration has no fixed order.
std::vector<std::string> folderEntries(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(folder)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

TEST_F(FileUtilsTest, AtomicWriteReplacesTheFileAndKeepsItsMode) {
    std::string target = writable / "save.data";
    // Creates the file first, so that there is a mode for the replacing write to keep.
    ASSERT_TRUE(fu->writeStringToFile("first", target));
    ::chmod(target.c_str(), 0600);
    ASSERT_TRUE(fu->writeDataToFile(eng::Data::fromString(std::string("se\0cond", 7)), target));
    EXPECT_EQ(readRaw(target), std::string("se\0cond", 7));
    struct stat st {};
    ASSERT_EQ(::stat(target.c_str(), &st), 0);
    // The mask drops the file type bits that st_mode also carries.
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    // Empty content still replaces the file and leaves it at zero bytes.
    ASSERT_TRUE(fu->writeStringToFile("", target));
    EXPECT_EQ(readRaw(target), "");
    EXPECT_EQ(folderEntries(writable.path()), std::vector<std::string>{"save.data"});

    // A relative target lives in the writable folder.
    ASSERT_TRUE(fu->writeStringToFile("rel", "sub.data"));
    EXPECT_EQ(readRaw(writable / "sub.data"), "rel");
}

TEST_F(FileUtilsTest, FailedAtomicWriteLeavesTheOldContentAndNoTemporaryFile) {
    std::string target = writable / "save.data";
    ASSERT_TRUE(fu->writeStringToFile("old content", target));
    // Each round fails a different stage of the write, and each must end the same way: false, the
    // old bytes, no stray file and one log line.
    for (auto fault : {FileUtils::WriteFault::CreateTemp, FileUtils::WriteFault::Write, FileUtils::WriteFault::Sync,
                       FileUtils::WriteFault::Rename}) {
        SCOPED_TRACE(static_cast<int>(fault));
        fu->setWriteFaultForTests(fault);
        // Cleared every round, since the message is the same for each fault and the count below
        // expects one.
        eng::LogCapture::clear();
        EXPECT_FALSE(fu->writeStringToFile("new content that never lands", target));
        EXPECT_EQ(readRaw(target), "old content");
        EXPECT_EQ(folderEntries(writable.path()), std::vector<std::string>{"save.data"});
        EXPECT_EQ(logLinesContaining("cannot write " + target), 1u);
    }
    // Switched off so that the refusals below come from the paths themselves.
    fu->setWriteFaultForTests(FileUtils::WriteFault::None);

    // Real refusals: no parent folder, a folder in the way, a path naming no file.
    EXPECT_FALSE(fu->writeStringToFile("x", writable / "no/such/folder/file"));
    std::filesystem::create_directory(writable / "taken");
    EXPECT_FALSE(fu->writeStringToFile("x", writable / "taken"));
    EXPECT_TRUE(std::filesystem::is_directory(writable / "taken"));
    EXPECT_FALSE(fu->writeStringToFile("x", writable / "dir/"));
    EXPECT_FALSE(fu->writeStringToFile("x", ""));
    EXPECT_EQ(readRaw(target), "old content");
}

TEST_F(FileUtilsTest, FoldersAreCreatedRecursivelyListedAndRemovedWithoutFollowingLinks) {
    ASSERT_TRUE(fu->createDirectory(writable / "a/b/c"));
    EXPECT_TRUE(fu->createDirectory(writable / "a/b/c")); // already there
    EXPECT_TRUE(fu->createDirectory("rel/d"));
    EXPECT_TRUE(std::filesystem::is_directory(writable / "rel/d"));
    writeRaw(writable / "a/z.txt", "z");
    writeRaw(writable / "a/b/y.txt", "y");
    // The listing is sorted and one level deep: a/b/ appears with its trailing slash, while
    // a/b/y.txt does not.
    EXPECT_EQ(fu->listFiles(writable / "a"), (std::vector<std::string>{writable / "a/b/", writable / "a/z.txt"}));
    EXPECT_EQ(fu->listFiles("a"), fu->listFiles(writable / "a")); // through the search paths
    EXPECT_TRUE(fu->listFiles(writable / "none").empty());

    TempFolder outside;
    writeRaw(outside / "keep.txt", "keep");
    // The link sits inside the tree about to be removed and leads out of it, so a removal that
    // followed it would delete keep.txt.
    std::filesystem::create_directory_symlink(outside.path(), writable / "a/b/link");
    ASSERT_TRUE(fu->removeDirectory(writable / "a"));
    EXPECT_FALSE(std::filesystem::exists(writable / "a"));
    EXPECT_EQ(readRaw(outside / "keep.txt"), "keep");

    EXPECT_TRUE(fu->removeDirectory(writable / "a")); // nothing left to remove
    writeRaw(writable / "file.txt", "f");
    // A missing folder counts as removed, but a plain file in its place is a failure and stays;
    // the rename below still needs it.
    EXPECT_FALSE(fu->removeDirectory(writable / "file.txt"));
    EXPECT_FALSE(fu->removeDirectory("/"));
    EXPECT_FALSE(fu->removeDirectory("//"));
    // removeFile does not take folders; rel is still there from the relative createDirectory
    // above.
    EXPECT_FALSE(fu->removeFile(writable / "rel"));

    EXPECT_TRUE(fu->renameFile(writable.path(), "file.txt", "moved.txt"));
    EXPECT_EQ(readRaw(writable / "moved.txt"), "f");
    // The source was moved away by the call above, so there is nothing to rename. This form takes
    // two full paths, the other a folder and two names.
    EXPECT_FALSE(fu->renameFile(writable / "file.txt", writable / "again.txt"));
}

} // namespace
