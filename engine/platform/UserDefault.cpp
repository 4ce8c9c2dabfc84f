// The key-value store on SQLite: WAL journal, prepared statements, damaged files kept aside and replaced.
#include "engine/platform/UserDefault.h"

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace eng {
namespace {

// One row per key; the value column is untyped so integers, reals and texts keep their kind.
constexpr const char* kCreateTable = "CREATE TABLE kv (key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID";
// Stamped into user_version right after the table is made. An existing store is recognised by its
// columns, not by this number.
constexpr int kSchemaVersion = 1;

// Damaged lets ensureOpenLocked move the file aside and start a new one. Unavailable (a lock, a
// missing permission) says nothing against the content, so the file stays where it is.
enum class OpenResult { Ok, Damaged, Unavailable };

// Extended result codes keep the primary code in the low byte: SQLITE_CORRUPT_INDEX is 779, and
// 779 & 0xff gives 11, SQLITE_CORRUPT.
bool isDamageCode(int rc) {
    int primary = rc & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

// lstat does not follow links, so even a dangling symlink counts as a taken name.
bool fileExists(const std::string& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0;
}

// Copies by length, so text with embedded NUL bytes survives. The pointer lives only until the
// statement is stepped, reset or finalised, hence the copy; an empty value may come as a null
// pointer.
std::string textOf(sqlite3_stmt* stmt, int column) {
    const auto* bytes = static_cast<const char*>(sqlite3_column_blob(stmt, column));
    int size = sqlite3_column_bytes(stmt, column);
    return bytes && size > 0 ? std::string(bytes, static_cast<size_t>(size)) : std::string();
}

// Saturates instead of wrapping: 3000000000 becomes 2147483647.
int clampToInt(int64_t v) {
    if (v > INT_MAX) return INT_MAX;
    if (v < INT_MIN) return INT_MIN;
    return static_cast<int>(v);
}

std::string realToText(double d) {
    char buf[40];
    std::snprintf(buf, sizeof buf, "%.17g", d);
    return buf;
}

} // namespace

// The object is never deleted, so code that runs during static destruction can still use the
// store.
UserDefault* UserDefault::getInstance() {
    static UserDefault* instance = new UserDefault();
    return instance;
}

UserDefault::~UserDefault() {
    std::lock_guard<std::mutex> lock(_mutex);
    closeLocked();
}

// The caller holds _mutex. Statements go before the connection they belong to, and null ones are
// accepted, so this also clears a half-opened store. A null _db is what makes ensureOpenLocked
// open again.
void UserDefault::closeLocked() {
    for (sqlite3_stmt** stmt : {&_select, &_upsert, &_delete, &_keys}) {
        sqlite3_finalize(*stmt);
        *stmt = nullptr;
    }
    if (_db) sqlite3_close_v2(_db);
    _db = nullptr;
    _inMemory = false;
}

void UserDefault::resetForTests() {
    std::lock_guard<std::mutex> lock(_mutex);
    closeLocked();
    _path.clear();
}

// Opens first, because only opening settles _path and _inMemory.
std::string UserDefault::getDatabasePath() {
    std::lock_guard<std::mutex> lock(_mutex);
    ensureOpenLocked();
    return _inMemory ? std::string() : _path;
}

// Needs _db set and the kv table present. When one statement fails, the earlier ones stay in their
// slots and the caller has to finalise them.
bool UserDefault::prepareLocked() {
    struct {
        sqlite3_stmt** slot;
        const char* sql;
    } statements[] = {
        {&_select, "SELECT value FROM kv WHERE key = ?1"},
        {&_upsert, "INSERT INTO kv (key, value) VALUES (?1, ?2) ON CONFLICT(key) DO UPDATE SET value = excluded.value"},
        {&_delete, "DELETE FROM kv WHERE key = ?1"},
        {&_keys, "SELECT key FROM kv ORDER BY key"},
    };
    for (auto& s : statements) {
        // The persistent flag tells SQLite that these statements live as long as the connection,
        // so it spares its small pool of short-lived memory.
        if (sqlite3_prepare_v3(_db, s.sql, -1, SQLITE_PREPARE_PERSISTENT, s.slot, nullptr) != SQLITE_OK) return false;
    }
    return true;
}

namespace {

struct Opened {
    OpenResult result;
    std::string reason;
};

// Checks an opened file before anything writes to it (a damaged file is kept exactly as found): readable
// as SQLite, intact pages, our table or none yet. Then switches to the write-ahead log and makes the table.
Opened checkDatabase(sqlite3* db) {
    // Both helpers read the connection's current error text, so call them before another statement
    // runs on db.
    auto damaged = [&](const char* what) { return Opened{OpenResult::Damaged, std::string(what) + ": " + sqlite3_errmsg(db)}; };
    auto unavailable = [&] { return Opened{OpenResult::Unavailable, sqlite3_errmsg(db)}; };
    // A lock held by another connection is waited for up to two seconds; after that the busy code
    // counts as unavailable, not as damage.
    sqlite3_busy_timeout(db, 2000);
    sqlite3_stmt* stmt = nullptr;

    // A file that is not a database at all fails here.
    int rc = sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &stmt, nullptr);
    // rc carries the failure of whichever call came last. A failed prepare leaves stmt null, which
    // finalize accepts, so one path cleans up both cases.
    if (rc == SQLITE_OK) rc = sqlite3_step(stmt);
    std::string check = rc == SQLITE_ROW ? textOf(stmt, 0) : std::string();
    sqlite3_finalize(stmt);
    if (isDamageCode(rc)) return damaged("not a database");
    if (rc != SQLITE_ROW) return unavailable();
    // An intact file answers with the single row "ok"; otherwise the first row describes a
    // problem, and that one is enough for the reason.
    if (check != "ok") return {OpenResult::Damaged, "integrity check: " + check};

    rc = sqlite3_prepare_v2(db, "SELECT count(*) FROM sqlite_schema WHERE type = 'table' AND name NOT LIKE 'sqlite_%'", -1, &stmt, nullptr);
    if (rc == SQLITE_OK) rc = sqlite3_step(stmt);
    // 0 means a new or empty database that gets its table below, a positive count means kv must be
    // among the tables, and -1 means the query failed.
    int tables = rc == SQLITE_ROW ? sqlite3_column_int(stmt, 0) : -1;
    sqlite3_finalize(stmt);
    if (isDamageCode(rc)) return damaged("corrupt schema");
    if (tables < 0) return unavailable();
    if (tables > 0) {
        // Exactly our two columns, the key being the primary key.
        rc = sqlite3_prepare_v2(db, "SELECT name, pk FROM pragma_table_info('kv') ORDER BY cid", -1, &stmt, nullptr);
        std::vector<std::pair<std::string, int>> columns;
        // Setting rc back to OK after each row keeps the loop going, so it leaves with DONE or the
        // error. A failed prepare skips the loop and, not being DONE, is reported below.
        while (rc == SQLITE_OK && (rc = sqlite3_step(stmt)) == SQLITE_ROW) {
            columns.emplace_back(textOf(stmt, 0), sqlite3_column_int(stmt, 1));
            rc = SQLITE_OK;
        }
        sqlite3_finalize(stmt);
        if (isDamageCode(rc)) return damaged("corrupt schema");
        if (rc != SQLITE_DONE) return unavailable();
        // pk is the column's position within the primary key, counted from 1, or 0 outside it. A
        // database without kv yields no columns and so fails here too.
        bool ours = columns.size() == 2 && columns[0].first == "key" && columns[0].second == 1 &&
                    columns[1].first == "value" && columns[1].second == 0;
        if (!ours) return {OpenResult::Damaged, "wrong schema"};
    }

    rc = sqlite3_prepare_v2(db, "PRAGMA journal_mode=WAL", -1, &stmt, nullptr);
    if (rc == SQLITE_OK) rc = sqlite3_step(stmt);
    std::string mode = rc == SQLITE_ROW ? textOf(stmt, 0) : std::string();
    sqlite3_finalize(stmt);
    if (isDamageCode(rc)) return damaged("cannot switch the journal");
    if (rc != SQLITE_ROW) return unavailable();
    if (mode != "wal") log("UserDefault: the store runs without a write-ahead log (journal mode %s)", mode.c_str());
    // In WAL mode NORMAL keeps every commit across a process crash; only a power loss can drop the last ones.
    sqlite3_exec(db, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr);

    if (tables == 0) {
        rc = sqlite3_exec(db, kCreateTable, nullptr, nullptr, nullptr);
        if (rc == SQLITE_OK)
            rc = sqlite3_exec(db, ("PRAGMA user_version=" + std::to_string(kSchemaVersion)).c_str(), nullptr, nullptr, nullptr);
        if (isDamageCode(rc)) return damaged("cannot create the table");
        if (rc != SQLITE_OK) return unavailable();
    }
    return {OpenResult::Ok, ""};
}

} // namespace

// The caller holds _mutex. A non-null _db means the file was checked and all statements are ready.
// A damaged file is moved aside and the second attempt creates a new one; if that fails too, or
// the file is unavailable, the store falls back to memory.
bool UserDefault::ensureOpenLocked() {
    if (_db) return true;
    _path = FileUtils::getInstance()->getWritablePath() + kFileName;
    for (int attempt = 0; attempt < 2; ++attempt) {
        sqlite3* db = nullptr;
        // SQLite's own locking is switched off for this connection, so every use of _db and its
        // statements must happen under _mutex.
        int rc = sqlite3_open_v2(_path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
        // The message is copied now because it belongs to the handle closed below. A null handle
        // means SQLite could not even allocate it.
        Opened opened{OpenResult::Unavailable, db ? sqlite3_errmsg(db) : "out of memory"};
        if (rc == SQLITE_OK) opened = checkDatabase(db);
        else if (isDamageCode(rc)) opened.result = OpenResult::Damaged;
        if (opened.result == OpenResult::Ok) {
            // Set before the statements are made, since prepareLocked compiles them on _db.
            _db = db;
            if (prepareLocked()) return true;
            opened = {OpenResult::Damaged, std::string("unusable table: ") + sqlite3_errmsg(db)};
            // Cleared by hand rather than through closeLocked, because db is closed just below and
            // must not be closed twice.
            for (sqlite3_stmt** stmt : {&_select, &_upsert, &_delete, &_keys}) {
                sqlite3_finalize(*stmt);
                *stmt = nullptr;
            }
            _db = nullptr;
        }
        // A failed open can still leave a handle that needs closing; null is accepted. It has to
        // be closed before the file is renamed.
        sqlite3_close_v2(db);
        if (opened.result == OpenResult::Unavailable || attempt == 1) {
            log("UserDefault: cannot open the store %s (%s); keeping values in memory for this run", _path.c_str(), opened.reason.c_str());
            break;
        }
        moveAsideLocked(opened.reason);
    }
    // Last resort: a store that lives as long as the process, so callers still get what they set.
    if (sqlite3_open_v2(":memory:", &_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr) == SQLITE_OK &&
        sqlite3_exec(_db, kCreateTable, nullptr, nullptr, nullptr) == SQLITE_OK && prepareLocked()) {
        // Makes getDatabasePath answer "" and keeps checkDamageLocked from touching the file on
        // disk.
        _inMemory = true;
        return true;
    }
    // A failed open or table creation can leave _db set, and the next call would take it for a
    // ready store.
    closeLocked();
    return false;
}

// Keeps the damaged file (and its log) under a new name, never deleting what the player had.
void UserDefault::moveAsideLocked(const std::string& why) {
    // No connection may hold the file while it is renamed. When called from ensureOpenLocked there
    // is nothing left to close.
    closeLocked();
    std::string target = _path + ".corrupt";
    // Looks for a free name: with ".corrupt" and ".corrupt.1" taken, the target becomes
    // ".corrupt.2".
    for (int n = 1; fileExists(target) && n < 1000; ++n) target = _path + ".corrupt." + std::to_string(n);
    log("UserDefault: the store %s is damaged (%s); it is kept as %s and an empty store replaces it", _path.c_str(), why.c_str(), target.c_str());
    if (::rename(_path.c_str(), target.c_str()) != 0 && fileExists(_path))
        log("UserDefault: cannot move %s aside: %s", _path.c_str(), std::strerror(errno));
    // SQLite finds the log by the database's name plus "-wal", so both move under matching names
    // and the new store does not start beside the old log. The "-shm" file is only an index that
    // can be rebuilt from the log.
    if (fileExists(_path + "-wal")) ::rename((_path + "-wal").c_str(), (target + "-wal").c_str());
    ::unlink((_path + "-shm").c_str());
}

// Does nothing for other errors. After damage the old statements are gone, so callers must check
// _db and use the members afresh.
void UserDefault::checkDamageLocked(int rc) {
    if (!isDamageCode(rc) || _inMemory) return;
    moveAsideLocked(sqlite3_errstr(rc));
    ensureOpenLocked();
}

// Empty means absent or unreadable, and the getters answer both with the default. After damage the
// second attempt asks the replacement store.
std::optional<UserDefault::Value> UserDefault::readLocked(const std::string& key) {
    if (!ensureOpenLocked()) return std::nullopt;
    for (int attempt = 0; attempt < 2; ++attempt) {
        // SQLITE_STATIC makes SQLite keep the pointer without copying, so key must stay alive
        // until the bindings are cleared.
        sqlite3_bind_text(_select, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        int rc = sqlite3_step(_select);
        std::optional<Value> out;
        if (rc == SQLITE_ROW) {
            Value v;
            switch (sqlite3_column_type(_select, 0)) {
            case SQLITE_INTEGER: v.kind = Kind::Integer; v.i = sqlite3_column_int64(_select, 0); break;
            case SQLITE_FLOAT: v.kind = Kind::Real; v.d = sqlite3_column_double(_select, 0); break;
            // A stored NULL still counts as present, with empty text, so the caller's default is
            // not used.
            case SQLITE_NULL: v.kind = Kind::Text; break;
            default: v.kind = Kind::Text; v.s = textOf(_select, 0); break;
            }
            out = std::move(v);
        }
        // Comes after the value was copied out, since it invalidates the column data. It also ends
        // the read transaction.
        sqlite3_reset(_select);
        sqlite3_clear_bindings(_select);
        if (rc == SQLITE_ROW || rc == SQLITE_DONE) return out;
        if (!isDamageCode(rc)) {
            log("UserDefault: cannot read \"%s\": %s", key.c_str(), sqlite3_errstr(rc));
            return std::nullopt;
        }
        checkDamageLocked(rc);
        if (!_db) return std::nullopt;
    }
    return std::nullopt;
}

// Each successful step commits by itself. After damage the loop runs again, so the value lands in
// the replacement store instead of being lost.
void UserDefault::writeLocked(const std::string& key, const Value& value) {
    if (!ensureOpenLocked()) return;
    for (int attempt = 0; attempt < 2; ++attempt) {
        sqlite3_bind_text(_upsert, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        switch (value.kind) {
        case Kind::Integer: sqlite3_bind_int64(_upsert, 2, value.i); break;
        case Kind::Real:
            // SQLite turns NaN into NULL; non-finite reals go in as their text instead.
            if (std::isfinite(value.d)) sqlite3_bind_double(_upsert, 2, value.d);
            else {
                // Static because the bound pointers must outlive this block until the step below.
                // strtod understands these words, so getDoubleForKey gives the same kind of value
                // back.
                static const std::string nan = "nan", inf = "inf", ninf = "-inf";
                const std::string& t = std::isnan(value.d) ? nan : (value.d > 0 ? inf : ninf);
                sqlite3_bind_text(_upsert, 2, t.data(), static_cast<int>(t.size()), SQLITE_STATIC);
            }
            break;
        case Kind::Text: sqlite3_bind_text(_upsert, 2, value.s.data(), static_cast<int>(value.s.size()), SQLITE_STATIC); break;
        }
        int rc = sqlite3_step(_upsert);
        sqlite3_reset(_upsert);
        sqlite3_clear_bindings(_upsert);
        if (rc == SQLITE_DONE) return;
        if (!isDamageCode(rc)) {
            log("UserDefault: cannot store \"%s\": %s", key.c_str(), sqlite3_errstr(rc));
            return;
        }
        checkDamageLocked(rc);
        if (!_db) return;
    }
}

// Any nonzero number is true, but of texts only "true" and "1" are; "yes" gives false, not the
// default.
bool UserDefault::getBoolForKey(const std::string& key, bool defaultValue) {
    std::lock_guard<std::mutex> lock(_mutex);
    auto v = readLocked(key);
    if (!v) return defaultValue;
    switch (v->kind) {
    case Kind::Integer: return v->i != 0;
    case Kind::Real: return v->d != 0.0;
    case Kind::Text: return v->s == "true" || v->s == "1";
    }
    return defaultValue;
}

int64_t UserDefault::getLargeIntegerForKey(const std::string& key, int64_t defaultValue) {
    std::lock_guard<std::mutex> lock(_mutex);
    auto v = readLocked(key);
    if (!v) return defaultValue;
    switch (v->kind) {
    case Kind::Integer: return v->i;
    case Kind::Real:
        // Converting NaN or an out-of-range double to int64_t is undefined, so these cases go
        // first. The limit lies a little under 2^63 (about 9.223e18); 1e19 gives INT64_MAX.
        if (!(v->d == v->d)) return 0;
        if (v->d >= 9.2e18) return INT64_MAX;
        if (v->d <= -9.2e18) return INT64_MIN;
        return static_cast<int64_t>(v->d);
    // Reads leading digits: "42abc" gives 42, and text without a number gives 0 rather than the
    // default.
    case Kind::Text: return std::strtoll(v->s.c_str(), nullptr, 10);
    }
    return defaultValue;
}

// Takes no lock itself: getLargeIntegerForKey does, and _mutex is not recursive. The other
// forwarding getters and setters rely on the same.
int UserDefault::getIntegerForKey(const std::string& key, int defaultValue) {
    return clampToInt(getLargeIntegerForKey(key, defaultValue));
}

double UserDefault::getDoubleForKey(const std::string& key, double defaultValue) {
    std::lock_guard<std::mutex> lock(_mutex);
    auto v = readLocked(key);
    if (!v) return defaultValue;
    switch (v->kind) {
    // Integers beyond 2^53 may be rounded here.
    case Kind::Integer: return static_cast<double>(v->i);
    case Kind::Real: return v->d;
    case Kind::Text: return std::strtod(v->s.c_str(), nullptr);
    }
    return defaultValue;
}

float UserDefault::getFloatForKey(const std::string& key, float defaultValue) {
    return static_cast<float>(getDoubleForKey(key, defaultValue));
}

// Numbers are turned into text, so a stored bool true reads "1" and a real 0.5 reads "0.5".
std::string UserDefault::getStringForKey(const std::string& key, const std::string& defaultValue) {
    std::lock_guard<std::mutex> lock(_mutex);
    auto v = readLocked(key);
    if (!v) return defaultValue;
    switch (v->kind) {
    case Kind::Integer: return std::to_string(v->i);
    case Kind::Real: return realToText(v->d);
    case Kind::Text: return v->s;
    }
    return defaultValue;
}

void UserDefault::setBoolForKey(const std::string& key, bool value) { setLargeIntegerForKey(key, value ? 1 : 0); }

void UserDefault::setIntegerForKey(const std::string& key, int value) { setLargeIntegerForKey(key, value); }

void UserDefault::setLargeIntegerForKey(const std::string& key, int64_t value) {
    std::lock_guard<std::mutex> lock(_mutex);
    Value v;
    v.kind = Kind::Integer;
    v.i = value;
    writeLocked(key, v);
}

// Widening a float to double is exact, so getFloatForKey returns the same value.
void UserDefault::setFloatForKey(const std::string& key, float value) { setDoubleForKey(key, value); }

void UserDefault::setDoubleForKey(const std::string& key, double value) {
    std::lock_guard<std::mutex> lock(_mutex);
    Value v;
    v.kind = Kind::Real;
    v.d = value;
    writeLocked(key, v);
}

void UserDefault::setStringForKey(const std::string& key, const std::string& value) {
    std::lock_guard<std::mutex> lock(_mutex);
    Value v;
    v.kind = Kind::Text;
    v.s = value;
    writeLocked(key, v);
}

// Also false when the read fails.
bool UserDefault::hasKey(const std::string& key) {
    std::lock_guard<std::mutex> lock(_mutex);
    return readLocked(key).has_value();
}

// Deleting an absent key succeeds as well. No retry is needed after damage, since the replacement
// store starts without the key.
void UserDefault::deleteValueForKey(const std::string& key) {
    std::lock_guard<std::mutex> lock(_mutex);
    if (!ensureOpenLocked()) return;
    sqlite3_bind_text(_delete, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    int rc = sqlite3_step(_delete);
    sqlite3_reset(_delete);
    sqlite3_clear_bindings(_delete);
    if (rc != SQLITE_DONE) {
        log("UserDefault: cannot delete \"%s\": %s", key.c_str(), sqlite3_errstr(rc));
        checkDamageLocked(rc);
    }
}

// The order is by bytes, so "B" comes before "a". After an error the keys read so far are still
// returned.
std::vector<std::string> UserDefault::allKeys() {
    std::lock_guard<std::mutex> lock(_mutex);
    std::vector<std::string> keys;
    if (!ensureOpenLocked()) return keys;
    int rc;
    while ((rc = sqlite3_step(_keys)) == SQLITE_ROW) keys.push_back(textOf(_keys, 0));
    sqlite3_reset(_keys);
    if (rc != SQLITE_DONE) {
        log("UserDefault: cannot list the keys: %s", sqlite3_errstr(rc));
        checkDamageLocked(rc);
    }
    return keys;
}

} // namespace eng
