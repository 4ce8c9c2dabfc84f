// The key-value store: kinds and defaults, absence, persistence, damaged files and a killed writer.
#include "TempFolder.h"

#include <climits>
#include <cmath>
#include <functional>
#include <csignal>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

using eng::UserDefault;
using platform_test::PlatformTest;
using platform_test::readRaw;
using platform_test::writeRaw;

namespace {

// Checks the key-value store from both sides: through its own calls, and through the file it
// leaves on disk, read by a separate SQLite connection or as raw bytes. The store is one shared
// instance that opens its file on first use after resetForTests(). Tests therefore reset it,
// change the folder or the file, and only then call it again. The base fixture gives every test a
// folder of its own, so each starts without a database.
class UserDefaultTest : public PlatformTest {
protected:
    UserDefault* ud = UserDefault::getInstance();
    // Built from the fixture's folder rather than asked of the store, which reports an empty path
    // when it could not open the file.
    std::string dbPath() const { return writable / UserDefault::kFileName; }
};

// Runs SQL on a database file outside the store, for making and inspecting files.
std::string sqlOn(const std::string& path, const std::string& sql) {
    sqlite3* db = nullptr;
    std::string out;
    // Opening creates a missing file, which the damage cases rely on to build their foreign
    // databases.
    if (sqlite3_open(path.c_str(), &db) == SQLITE_OK) {
        // Values are joined without separators, so this suits queries with a single result.
        // Returning 0 lets the query go on, and SQL errors are dropped: a failed query reads as an
        // empty string.
        sqlite3_exec(db, sql.c_str(), [](void* o, int n, char** v, char**) {
            for (int i = 0; i < n; ++i) *static_cast<std::string*>(o) += v[i] ? v[i] : "NULL";
            return 0;
        }, &out, nullptr);
    }
    // Also needed after a failed open, which normally still hands back a handle; closing null does
    // nothing.
    sqlite3_close(db);
    return out;
}

TEST_F(UserDefaultTest, AbsentKeysAnswerTheDefaultAndStayAbsent) {
    EXPECT_TRUE(ud->getBoolForKey("shake", true));
    EXPECT_FALSE(ud->getBoolForKey("shake"));
    EXPECT_EQ(ud->getIntegerForKey("rotate_num", 3), 3);
    EXPECT_EQ(ud->getIntegerForKey("rotate_num"), 0);
    EXPECT_FLOAT_EQ(ud->getFloatForKey("f", 1.5f), 1.5f);
    EXPECT_DOUBLE_EQ(ud->getDoubleForKey("d", -2.25), -2.25);
    EXPECT_EQ(ud->getStringForKey("gameInfo", "none"), "none");
    EXPECT_EQ(ud->getStringForKey("gameInfo"), "");
    // Reading with a default must not store that default.
    for (const char* key : {"shake", "rotate_num", "f", "d", "gameInfo"}) EXPECT_FALSE(ud->hasKey(key)) << key;
    EXPECT_TRUE(ud->allKeys().empty());
    // Counted over another connection. The answer "0" also proves that the table exists, since a
    // missing one would give an empty string.
    EXPECT_EQ(sqlOn(dbPath(), "SELECT count(*) FROM kv"), "0");
}

TEST_F(UserDefaultTest, EveryKindReadsBackExactly) {
    // Mixes length, multi-byte UTF-8 and an embedded NUL; a store that treated it as a C string
    // would lose the last five bytes.
    const std::string longText = std::string(200, 'x') + "\xe4\xb8\xad" + std::string("\0tail", 5);
    ud->setBoolForKey("b", true);
    ud->setIntegerForKey("min", INT_MIN);
    ud->setIntegerForKey("max", INT_MAX);
    ud->setLargeIntegerForKey("big", INT64_C(1) << 40);
    ud->setFloatForKey("f", 0.1f);
    ud->setDoubleForKey("d", 0.1);
    ud->setDoubleForKey("nan", std::nan(""));
    ud->setStringForKey("s", longText);
    ud->setStringForKey("", "empty key");
    // The key has to be handled as data: pasted into a statement, its quote would end the literal
    // early.
    ud->setStringForKey("quote'; DROP TABLE kv; --", "harmless");

    EXPECT_TRUE(ud->getBoolForKey("b"));
    EXPECT_EQ(ud->getIntegerForKey("min", 5), INT_MIN);
    EXPECT_EQ(ud->getIntegerForKey("max"), INT_MAX);
    EXPECT_EQ(ud->getLargeIntegerForKey("big"), INT64_C(1) << 40);
    // Keeping just the low 32 bits of 2^40 would give 0.
    EXPECT_EQ(ud->getIntegerForKey("big"), INT_MAX); // saturates, never wraps
    EXPECT_EQ(ud->getFloatForKey("f"), 0.1f);
    EXPECT_EQ(ud->getDoubleForKey("d"), 0.1);
    // The default of 1.0 would show if NaN were lost; SQLite itself stores a bound NaN as NULL.
    EXPECT_TRUE(std::isnan(ud->getDoubleForKey("nan", 1.0)));
    EXPECT_EQ(ud->getStringForKey("s"), longText);
    EXPECT_EQ(ud->getStringForKey(""), "empty key");
    EXPECT_EQ(ud->getStringForKey("quote'; DROP TABLE kv; --"), "harmless");
    EXPECT_EQ(ud->allKeys().size(), 10u);

    // A later set of another kind replaces the row; reads of another kind convert.
    ud->setStringForKey("b", "12");
    EXPECT_EQ(ud->getIntegerForKey("b"), 12);
    EXPECT_EQ(ud->getStringForKey("max"), "2147483647");
    // The key exists, so the default of true is not used; text that is no number reads as false.
    EXPECT_FALSE(ud->getBoolForKey("s", true));

    ud->deleteValueForKey("b");
    EXPECT_FALSE(ud->hasKey("b"));
    EXPECT_EQ(ud->getIntegerForKey("b", 7), 7);
    ud->deleteValueForKey("never-set"); // nothing to delete
    // Ten keys less the deleted one; deleting the unknown key added no row.
    EXPECT_EQ(sqlOn(dbPath(), "SELECT count(*) FROM kv"), "9");
}

TEST_F(UserDefaultTest, ValuesSurviveReopeningInWalMode) {
    ud->setIntegerForKey("bestScoreNum", 4200);
    ud->setStringForKey("gameInfo", "1;2;3");
    ud->setBoolForKey("toturialGuided", true);
    EXPECT_EQ(ud->getDatabasePath(), dbPath());
    EXPECT_EQ(sqlOn(dbPath(), "PRAGMA journal_mode"), "wal");

    // Closes the store, so the values below have to come from disk.
    ud->resetForTests();
    EXPECT_EQ(ud->getIntegerForKey("bestScoreNum"), 4200);
    EXPECT_EQ(ud->getStringForKey("gameInfo"), "1;2;3");
    EXPECT_TRUE(ud->getBoolForKey("toturialGuided"));
    EXPECT_EQ(ud->allKeys(), (std::vector<std::string>{"bestScoreNum", "gameInfo", "toturialGuided"}));
    EXPECT_EQ(logLinesContaining("UserDefault"), 0u);
}

// Makes a store with enough rows for several pages, closed cleanly, then ruins one page in the middle.
void corruptPage(UserDefault* ud, const std::string& path) {
    // 300 rows of 100 characters are about 30 KB, well over the four 4096-byte pages required
    // below.
    for (int i = 0; i < 300; ++i) ud->setStringForKey("key" + std::to_string(i), std::string(100, 'a' + i % 26));
    // The rows may still sit in the write-ahead log; closing the last connection moves them into
    // the main file, which is then edited as plain bytes.
    ud->resetForTests();
    std::string bytes = readRaw(path);
    ASSERT_GT(bytes.size(), 4u * 4096u);
    // Overwrites the third page, bytes 8192 to 12287. The first page keeps its valid header, so
    // the file still looks like a database.
    for (size_t i = 2 * 4096; i < 3 * 4096; ++i) bytes[i] = static_cast<char>(0xA5);
    writeRaw(path, bytes);
}

TEST_F(UserDefaultTest, DamagedStoreIsKeptAsideAndReplacedByAnEmptyOne) {
    struct Case {
        const char* name;
        std::function<void(const std::string&)> damage;
    };
    const std::string garbage = "this is not a database, just bytes the player's disk handed back\n" + std::string(5000, '\x7f');
    const Case cases[] = {
        {"garbage", [&](const std::string& p) { writeRaw(p, garbage); }},
        {"foreign schema", [](const std::string& p) { sqlOn(p, "CREATE TABLE other (x); INSERT INTO other VALUES (1);"); }},
        {"wrong columns", [](const std::string& p) { sqlOn(p, "CREATE TABLE kv (k TEXT, v TEXT, extra);"); }},
        {"corrupt page", [&](const std::string& p) { corruptPage(ud, p); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        platform_test::TempFolder folder;
        // The folder changes before the reset, so the next open, be it by the damage step or by
        // the checks, uses this round's file.
        eng::FileUtils::getInstance()->setWritablePath(folder.path());
        ud->resetForTests();
        const std::string path = folder / UserDefault::kFileName;
        c.damage(path);
        // Taken before the first access, because that is when the damaged file gets moved aside.
        const std::string before = readRaw(path);
        eng::LogCapture::clear();

        EXPECT_FALSE(ud->hasKey("key1"));
        EXPECT_EQ(ud->getIntegerForKey("rotate_num", 3), 3);
        EXPECT_TRUE(ud->allKeys().empty());
        EXPECT_EQ(logLinesContaining("is damaged"), 1u);
        // Compared with == inside EXPECT_TRUE so that a failure does not print thousands of raw
        // bytes.
        EXPECT_TRUE(readRaw(path + ".corrupt") == before) << "the damaged file is kept as it was";

        ud->setIntegerForKey("rotate_num", 5);
        ud->resetForTests();
        EXPECT_EQ(ud->getIntegerForKey("rotate_num"), 5);
        // The log was not cleared since, so a count still at one shows that the replacement
        // reopened as a healthy store.
        EXPECT_EQ(logLinesContaining("is damaged"), 1u);
    }

    // A second damaged store does not overwrite the first one kept aside.
    eng::FileUtils::getInstance()->setWritablePath(writable.path());
    ud->resetForTests();
    writeRaw(dbPath(), "first ruin");
    EXPECT_FALSE(ud->hasKey("x"));
    // The replacement is open by now and has to be closed before its file is overwritten with the
    // second ruin.
    ud->resetForTests();
    writeRaw(dbPath(), "second ruin");
    EXPECT_FALSE(ud->hasKey("x"));
    EXPECT_EQ(readRaw(dbPath() + ".corrupt"), "first ruin");
    EXPECT_EQ(readRaw(dbPath() + ".corrupt.1"), "second ruin");
}

TEST_F(UserDefaultTest, UnopenableStoreKeepsValuesInMemoryAndTouchesNothing) {
    std::filesystem::create_directory(dbPath()); // a folder where the file should be
    ud->setIntegerForKey("playTimes", 2);
    EXPECT_EQ(ud->getIntegerForKey("playTimes"), 2);
    EXPECT_TRUE(ud->hasKey("playTimes"));
    EXPECT_EQ(logLinesContaining("keeping values in memory"), 1u);
    EXPECT_EQ(ud->getDatabasePath(), "");
    EXPECT_TRUE(std::filesystem::is_directory(dbPath()));
    // A folder at that path counts as unopenable, not damaged, so nothing is moved aside.
    EXPECT_FALSE(std::filesystem::exists(dbPath() + ".corrupt"));
}

TEST_F(UserDefaultTest, AProcessKilledRightAfterASetKeepsTheValue) {
    ud->setIntegerForKey("before", 1);
    // An SQLite connection must not be carried across a fork, so it is closed before the child
    // exists.
    ud->resetForTests(); // the child opens its own connection
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // SIGKILL runs no destructors and no close, so whatever the parent finds must have reached the
    // file before each set returned.
    if (child == 0) {
        UserDefault* store = UserDefault::getInstance();
        store->setIntegerForKey("bestScoreNum", 987654);
        store->setStringForKey("gameInfo", std::string(200, 'g'));
        ::kill(::getpid(), SIGKILL);
        ::_exit(3); // not reached
    }
    int status = 0;
    // The child has to be gone before the parent opens the store again.
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // False if the child got past the kill and left through _exit.
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(WTERMSIG(status), SIGKILL);

    EXPECT_EQ(ud->getIntegerForKey("bestScoreNum"), 987654);
    EXPECT_EQ(ud->getStringForKey("gameInfo"), std::string(200, 'g'));
    EXPECT_EQ(ud->getIntegerForKey("before"), 1);
    EXPECT_EQ(logLinesContaining("is damaged"), 0u);
}

} // namespace
