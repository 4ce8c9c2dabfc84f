// The player's key-value store: one SQLite row per key in the writable folder, every set committed at once.
#pragma once

#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace eng {

/// An absent key answers the caller's default and stays absent until it is set. A damaged database is
/// logged, kept aside as "<name>.corrupt" and replaced by an empty one; the store never crashes.
class UserDefault {
public:
    static UserDefault* getInstance();

    bool getBoolForKey(const std::string& key, bool defaultValue = false);
    int getIntegerForKey(const std::string& key, int defaultValue = 0);
    int64_t getLargeIntegerForKey(const std::string& key, int64_t defaultValue = 0);
    float getFloatForKey(const std::string& key, float defaultValue = 0.f);
    double getDoubleForKey(const std::string& key, double defaultValue = 0.0);
    std::string getStringForKey(const std::string& key, const std::string& defaultValue = "");

    void setBoolForKey(const std::string& key, bool value);
    void setIntegerForKey(const std::string& key, int value);
    void setLargeIntegerForKey(const std::string& key, int64_t value);
    void setFloatForKey(const std::string& key, float value);
    void setDoubleForKey(const std::string& key, double value);
    void setStringForKey(const std::string& key, const std::string& value);

    bool hasKey(const std::string& key);
    void deleteValueForKey(const std::string& key);
    /// Every key, sorted.
    std::vector<std::string> allKeys();
    /// Nothing to do: every set is already committed.
    void flush() {}

    /// The database file (in the writable folder when the store was opened); "" while values live in memory.
    std::string getDatabasePath();
    static constexpr const char* kFileName = "UserDefault.sqlite";

    /// Closes the database; the next call reopens it in the current writable folder.
    void resetForTests();

private:
    UserDefault() = default;
    ~UserDefault();

    enum class Kind { Integer, Real, Text };
    struct Value {
        Kind kind = Kind::Text;
        int64_t i = 0;
        double d = 0.0;
        std::string s;
    };

    bool ensureOpenLocked();
    bool prepareLocked();
    void closeLocked();
    void moveAsideLocked(const std::string& why);
    void checkDamageLocked(int rc);
    std::optional<Value> readLocked(const std::string& key);
    void writeLocked(const std::string& key, const Value& value);

    std::mutex _mutex;
    sqlite3* _db = nullptr;
    bool _inMemory = false;
    std::string _path;
    sqlite3_stmt* _select = nullptr;
    sqlite3_stmt* _upsert = nullptr;
    sqlite3_stmt* _delete = nullptr;
    sqlite3_stmt* _keys = nullptr;
};

} // namespace eng
