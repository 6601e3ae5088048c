/*
 * Keeps typed values in one SQLite table, a row for each key with its kind and value. Reads and
 * writes take _mutex and go on to the Locked methods, which expect it held and open the default
 * file when no database is open. Opening tries the file, then a fresh one after moving a broken
 * one aside, then reading only, then memory. What came of it is left in _db, _path, _readOnly and
 * the prepared statements; a null statement makes the calls that need it give up quietly. The
 * commit listener hears of a change after it is committed.
 */
#include "engine/io/KeyValueStore.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <sys/stat.h>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <limits>
#include <utility>

#include "engine/base/Log.h"
#include "engine/base/ResetRegistry.h"
#include "engine/io/FileUtils.h"
#include "engine/io/StoreFileCheck.h"
#include "engine/io/StoreWriteGate.h"

namespace engine {

namespace {
KeyValueStore* s_store = nullptr;
std::mutex s_storeCreation;

// `value` has no declared type, so SQLite keeps each value in the storage class it was bound with,
// which readLocked checks. It may be NULL because a NaN is stored that way.
constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS entries(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value)";
constexpr const char* kSelect = "SELECT kind, value FROM entries WHERE key = ?1";
// Kind and value change together, so a key set as integer and later as string keeps one row. ON
// CONFLICT needs the unique key; on a table without one this statement does not prepare.
constexpr const char* kUpsert =
    "INSERT INTO entries(key, kind, value) VALUES(?1, ?2, ?3) "
    "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value";
constexpr const char* kDelete = "DELETE FROM entries WHERE key = ?1";

// lstat does not follow links, so a dangling symbolic link still counts as a taken name.
bool pathExists(const std::string& path) {
    struct stat info;
    return ::lstat(path.c_str(), &info) == 0;
}

// Renames without ever replacing an existing file; false when `to` exists or the move failed.
bool moveWithoutOverwrite(const std::string& from, const std::string& to) {
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
    // Only these two codes mean that the call or the flag is unsupported. Others, such as EEXIST,
    // are real answers and stay in errno for moveAside to read.
    if (errno != EINVAL && errno != ENOSYS) return false;
    // Filesystems without the flag: a hard link refuses an existing name just the same.
    if (::link(from.c_str(), to.c_str()) != 0) return false;
    return ::unlink(from.c_str()) == 0;
}

// Moves the database and its journal files to "<path>.corrupt-<n>" for the first free n.
std::string moveAside(const std::string& path) {
    for (int n = 1; n < 10000; ++n) {
        const std::string target = path + ".corrupt-" + std::to_string(n);
        // All three names must be free, or the database could end up beside the journal of an
        // earlier one. With ".corrupt-1-wal" present, number 1 is skipped even if ".corrupt-1" is
        // free.
        if (pathExists(target) || pathExists(target + "-wal") || pathExists(target + "-shm")) continue;
        if (!moveWithoutOverwrite(path, target)) {
            // Another process can take the name between the check and the move; the next number is
            // tried then.
            if (errno == EEXIST) continue;
            return "";
        }
        // SQLite finds these files by the database's name plus the suffix, so they take the same
        // new base name.
        for (const char* suffix : {"-wal", "-shm"}) {
            if (pathExists(path + suffix)) moveWithoutOverwrite(path + suffix, target + suffix);
        }
        return target;
    }
    return "";
}

// "file:<path>?immutable=1", the characters that mean something in a URI escaped.
std::string immutableUri(const std::string& path) {
    static const char kHex[] = "0123456789abcdef";
    std::string uri = "file:";
    for (char c : path) {
        // '%' is escaped too, or a name that holds "%23" would be decoded to '#'. The path "a#b"
        // becomes "file:a%23b?immutable=1".
        if (c == '%' || c == '?' || c == '#') {
            uri += '%';
            uri += kHex[(static_cast<unsigned char>(c) >> 4) & 0xf];
            uri += kHex[static_cast<unsigned char>(c) & 0xf];
        } else {
            uri += c;
        }
    }
    return uri + "?immutable=1";
}

bool isUnreadable(int code) {
    // Extended codes keep the primary code in the low byte: 267 & 0xff = 11, which is
    // SQLITE_CORRUPT.
    const int primary = code & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

// A number stored under a numeric kind, as a double (exact for every 32-bit integer).
bool isNumeric(KeyValueStore::Kind kind) {
    return kind == KeyValueStore::Kind::Bool || kind == KeyValueStore::Kind::Integer ||
           kind == KeyValueStore::Kind::Float || kind == KeyValueStore::Kind::Double;
}
bool isIntegral(KeyValueStore::Kind kind) {
    return kind == KeyValueStore::Kind::Bool || kind == KeyValueStore::Kind::Integer;
}
bool isText(KeyValueStore::Kind kind) {
    return kind == KeyValueStore::Kind::String || kind == KeyValueStore::Kind::Data;
}
}  // namespace

double KeyValueStore::numberOf(const Stored& stored) {
    // Callers check isNumeric first; a text kind would give its unused `real` field.
    return isIntegral(stored.kind) ? double(stored.integer) : stored.real;
}

std::string KeyValueStore::textOf(const Stored& stored) {
    if (isText(stored.kind)) return stored.bytes;
    if (isIntegral(stored.kind)) return std::to_string(stored.integer);
    // 17 significant digits bring a double back exactly, so 0.1 is written as 0.10000000000000001.
    // The longest such text, with sign and a three-digit exponent, has 24 characters and fits.
    char text[32];
    std::snprintf(text, sizeof text, "%.17g", stored.real);
    return text;
}

// Runs with _mutex held, so a listener that calls a locking method of this store on the same
// thread would deadlock. A null `stored` means the key was deleted and leaves the kind empty.
void KeyValueStore::tellCommitted(const std::string& key, const Stored* stored) const {
    if (!_commitListener) return;
    Committed committed{key, std::nullopt, ""};
    if (stored) {
        committed.kind = stored->kind;
        committed.text = textOf(*stored);
    }
    _commitListener(committed);
}

KeyValueStore* KeyValueStore::getInstance() {
    // A lock of its own lets threads that arrive together share one store. No file is opened here;
    // that waits for the first read or write.
    std::lock_guard<std::mutex> lock(s_storeCreation);
    if (!s_store) {
        s_store = new KeyValueStore();
        registerSingleton(s_store, "KeyValueStore");
    }
    return s_store;
}

// Takes no lock, so no other thread may still be using the store.
KeyValueStore::~KeyValueStore() { closeLocked(); }

std::string KeyValueStore::defaultPath() {
    std::string folder = FileUtils::getInstance()->getWritablePath();
    // An empty path is passed on as it is; openLocked takes it to mean memory.
    if (folder.empty()) return "";
    if (folder.back() != '/') folder += '/';
    return folder + kFileName;
}

bool KeyValueStore::open(const std::string& path) {
    std::lock_guard<std::mutex> lock(_mutex);
    openLocked(path);
    // A file opened for reading only also counts as success, because its path is set; only memory
    // leaves the path empty.
    return !_path.empty();
}

void KeyValueStore::close() {
    std::lock_guard<std::mutex> lock(_mutex);
    closeLocked();
}

bool KeyValueStore::isOpen() const {
    std::lock_guard<std::mutex> lock(_mutex);
    return _db != nullptr;
}

bool KeyValueStore::isReadOnly() const {
    std::lock_guard<std::mutex> lock(_mutex);
    return _readOnly;
}

std::string KeyValueStore::getPath() const {
    std::lock_guard<std::mutex> lock(_mutex);
    return _path;
}

void KeyValueStore::closeLocked() {
    // Statements go first, since sqlite3_close refuses a connection that still has some.
    // Finalizing a null one does nothing, so closing twice is fine. The commit listener is kept.
    for (sqlite3_stmt** statement : {&_select, &_upsert, &_delete}) {
        sqlite3_finalize(*statement);
        *statement = nullptr;
    }
    if (_db) sqlite3_close(_db);
    _db = nullptr;
    _path.clear();
    _readOnly = false;
}

void KeyValueStore::ensureOpenLocked() {
    // After close() the next call comes here and opens the default file, not the one last passed
    // to open(). If even memory could not be opened, _db is still null and each later call tries
    // again.
    if (!_db) openLocked(defaultPath());
}

void KeyValueStore::openLocked(const std::string& path) {
    // Starts from a blank state: _path and _readOnly are set again only by the branch that
    // succeeds.
    closeLocked();
    if (path.empty()) {
        Log::line("KeyValueStore: no save folder; values are kept in memory for this run");
        openInMemory();
        return;
    }
    // One line for each file found broken: a journal is still read up to its last whole transaction;
    // a database that must be set aside is told of by the line that moves it.
    const StoreFileCheck check(path);
    if (!check.journalProblem().empty()) Log::line("KeyValueStore: " + path + "-wal " + check.journalProblem());
    std::string error = check.databaseProblem();
    // A file already judged beyond use is not opened at all; `error` then holds the check's
    // finding for the log line below.
    OpenResult result = check.mustSetAside() ? OpenResult::Unreadable : tryOpen(path, error);
    if (result == OpenResult::Ready && !check.databaseProblem().empty())
        Log::line("KeyValueStore: " + path + " " + check.databaseProblem() +
                  "; the store goes on with what can be read");
    if (result == OpenResult::Unreadable) {
        // tryOpen leaves its connection open when it fails, and it has to be gone before the files
        // are renamed.
        closeLocked();
        const std::string aside = moveAside(path);
        if (aside.empty()) {
            Log::line("KeyValueStore: " + path + " cannot be read (" + error +
                      ") nor moved aside; values are kept in memory for this run");
            openInMemory();
            return;
        }
        Log::line("KeyValueStore: " + path + " cannot be read (" + error + "); moved aside to " + aside +
                  " and started a fresh store");
        // This is the only second try. If the fresh file fails too, whatever the reason, the next
        // block falls back without moving anything again.
        result = tryOpen(path, error);
    }
    if (result != OpenResult::Ready) {
        closeLocked();
        // Reached by a failed first try as well as a failed fresh start. The file must exist to be
        // read; a path in a missing folder goes straight on to memory.
        if (pathExists(path) && openForReading(path)) return becomeReadOnly(path, error);
        Log::line("KeyValueStore: cannot open " + path + " (" + error + "); values are kept in memory for this run");
        openInMemory();
        return;
    }
    // A file the system lets us read only opens as if for writing.
    if (sqlite3_db_readonly(_db, "main") == 1) return becomeReadOnly(path, "the file is read-only");
    // Set last, so a path that is not empty means the file itself is in use.
    _path = path;
}

bool KeyValueStore::openForReading(const std::string& path) {
    // Without its shared-memory file a store in WAL mode reads only as an unchanging file.
    const std::pair<std::string, int> ways[] = {{path, SQLITE_OPEN_READONLY},
                                                {immutableUri(path), SQLITE_OPEN_READONLY | SQLITE_OPEN_URI}};
    // The plain way comes first because `immutable` turns off locking and change detection.
    for (const auto& [name, flags] : ways) {
        // Preparing the read takes the schema from the file, so it proves the file can be read.
        if (sqlite3_open_v2(name.c_str(), &_db, flags, nullptr) == SQLITE_OK &&
            sqlite3_prepare_v2(_db, kSelect, -1, &_select, nullptr) == SQLITE_OK) {
            return true;
        }
        // A failed open usually still returns a handle, which the next round would overwrite and
        // leak.
        closeLocked();
    }
    return false;
}

void KeyValueStore::becomeReadOnly(const std::string& path, const std::string& why) {
    // Without the write statements every set and delete answers false, without a line each.
    for (sqlite3_stmt** statement : {&_upsert, &_delete}) {
        // After openForReading both are already null; after tryOpen they are prepared and have to
        // go.
        sqlite3_finalize(*statement);
        *statement = nullptr;
    }
    _path = path;
    _readOnly = true;
    Log::line("KeyValueStore: " + path + " cannot be opened for writing (" + why +
              "); it is read as it is and nothing is stored this run");
}

void KeyValueStore::openInMemory() {
    std::string error;
    // Sets answer true in memory as well, but the values are gone once the connection closes. If
    // this fails, reads give their defaults and writes answer false.
    if (tryOpen(":memory:", error) != OpenResult::Ready) closeLocked();
    _path.clear();
}

KeyValueStore::OpenResult KeyValueStore::tryOpen(const std::string& path, std::string& error) {
    // Writing connections use the SQLite file system named by StoreWriteGate; openForReading uses
    // the default one.
    int code = sqlite3_open_v2(path.c_str(), &_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                               StoreWriteGate::fileSystemName());
    auto fail = [&](int failed) {
        // A failed quick_check is an answer, not an SQLite error, so the connection has no fitting
        // message and the text comes from the code instead.
        error = _db && failed != SQLITE_CORRUPT ? sqlite3_errmsg(_db) : sqlite3_errstr(failed);
        return isUnreadable(failed) ? OpenResult::Unreadable : OpenResult::Failed;
    };
    if (code != SQLITE_OK) return fail(code);
    sqlite3_extended_result_codes(_db, 1);
    // Waits up to 5 seconds for another connection's lock before giving SQLITE_BUSY. _mutex stays
    // held meanwhile.
    sqlite3_busy_timeout(_db, 5000);

    // Everything is read and checked before the first write, so a file that is not ours is moved
    // aside exactly as it was found.
    std::string answer;
    // sqlite3_open_v2 does not read the file yet, so a file that is no database shows itself at
    // this first query.
    code = firstAnswer("SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = 'entries'", answer);
    if (code != SQLITE_ROW) return fail(code);
    // False for a new, empty file; its statements can be prepared only after the table is created
    // below.
    const bool hasTable = answer != "0";
    code = firstAnswer("PRAGMA quick_check", answer);
    if (code != SQLITE_ROW) return fail(code);
    // The check's first row is "ok" for a sound file and otherwise describes a problem, which
    // counts as corruption.
    if (answer != "ok") return fail(SQLITE_CORRUPT);
    if (hasTable && !prepareStatements()) {
        // A table of that name with another shape: this is not our store.
        error = sqlite3_errmsg(_db);
        return OpenResult::Unreadable;
    }

    // The answer is the mode now in effect and is not compared: a memory database answers "memory"
    // and is accepted.
    code = firstAnswer("PRAGMA journal_mode=WAL", answer);
    if (code != SQLITE_ROW) return fail(code);
    // This setting belongs to the connection, not the file, so it is made at each open.
    code = sqlite3_exec(_db, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr);
    if (code == SQLITE_OK) code = sqlite3_exec(_db, kCreateTable, nullptr, nullptr, nullptr);
    if (code != SQLITE_OK) return fail(code);
    if (!hasTable && !prepareStatements()) return fail(sqlite3_errcode(_db));
    return OpenResult::Ready;
}

int KeyValueStore::firstAnswer(const char* sql, std::string& answer) {
    sqlite3_stmt* statement = nullptr;
    int code = sqlite3_prepare_v2(_db, sql, -1, &statement, nullptr);
    if (code == SQLITE_OK) code = sqlite3_step(statement);
    const unsigned char* text = code == SQLITE_ROW ? sqlite3_column_text(statement, 0) : nullptr;
    // Copied before the finalize, which frees the column's text. NULL becomes an empty answer.
    answer = text ? reinterpret_cast<const char*>(text) : "";
    sqlite3_finalize(statement);
    return code;
}

bool KeyValueStore::prepareStatements() {
    // If one fails, those already prepared stay until closeLocked frees them.
    return sqlite3_prepare_v2(_db, kSelect, -1, &_select, nullptr) == SQLITE_OK &&
           sqlite3_prepare_v2(_db, kUpsert, -1, &_upsert, nullptr) == SQLITE_OK &&
           sqlite3_prepare_v2(_db, kDelete, -1, &_delete, nullptr) == SQLITE_OK;
}

std::optional<KeyValueStore::Stored> KeyValueStore::readLocked(const std::string& key) {
    ensureOpenLocked();
    // Null only when nothing could be opened, not even memory; the key then reads as missing.
    if (!_select) return std::nullopt;
    sqlite3_bind_text(_select, 1, key.data(), int(key.size()), SQLITE_TRANSIENT);
    std::optional<Stored> result;
    const int code = sqlite3_step(_select);
    if (code == SQLITE_ROW) {
        Stored stored;
        // Compared as a raw number, because the file may hold any value. A kind of 9 matches no
        // branch, and neither does a text cell under Kind::Integer; both read as missing.
        const int64_t kind = sqlite3_column_int64(_select, 0);
        const int type = sqlite3_column_type(_select, 1);
        stored.kind = Kind(kind);
        if (kind == int64_t(Kind::Bool) || kind == int64_t(Kind::Integer)) {
            if (type == SQLITE_INTEGER) {
                stored.integer = sqlite3_column_int64(_select, 1);
                result = stored;
            }
        } else if (kind == int64_t(Kind::Float) || kind == int64_t(Kind::Double)) {
            // SQLite keeps NaN as NULL.
            if (type == SQLITE_FLOAT || type == SQLITE_INTEGER || type == SQLITE_NULL) {
                stored.real =
                    type == SQLITE_NULL ? std::numeric_limits<double>::quiet_NaN() : sqlite3_column_double(_select, 1);
                result = stored;
            }
        } else if (kind == int64_t(Kind::String) || kind == int64_t(Kind::Data)) {
            if (type == SQLITE_TEXT || type == SQLITE_BLOB) {
                const void* bytes = sqlite3_column_blob(_select, 1);
                const int size = sqlite3_column_bytes(_select, 1);
                // An empty blob comes back as a null pointer. The result is still set, so an empty
                // text counts as stored and not as missing.
                if (bytes && size > 0) stored.bytes.assign(static_cast<const char*>(bytes), size_t(size));
                result = stored;
            }
        }
    } else if (code != SQLITE_DONE) {
        Log::line("KeyValueStore: cannot read " + key + ": " + sqlite3_errmsg(_db));
    }
    // Comes after the bytes are copied, since a reset ends the column pointers. Without it the
    // statement would keep its read transaction open and refuse the next binding.
    sqlite3_reset(_select);
    sqlite3_clear_bindings(_select);
    return result;
}

int KeyValueStore::upsertLocked(const std::string& key, const Stored& value) {
    const Kind kind = value.kind;
    sqlite3_bind_text(_upsert, 1, key.data(), int(key.size()), SQLITE_TRANSIENT);
    sqlite3_bind_int(_upsert, 2, int(kind));
    // The bound type has to match what readLocked accepts for the kind. Texts and data differ only
    // in being bound as TEXT or BLOB.
    if (isIntegral(kind)) {
        sqlite3_bind_int64(_upsert, 3, value.integer);
    } else if (kind == Kind::String) {
        sqlite3_bind_text(_upsert, 3, value.bytes.data(), int(value.bytes.size()), SQLITE_TRANSIENT);
    } else if (kind == Kind::Data) {
        sqlite3_bind_blob(_upsert, 3, value.bytes.data(), int(value.bytes.size()), SQLITE_TRANSIENT);
    } else {
        // SQLite turns a bound NaN into NULL, which readLocked turns back.
        sqlite3_bind_double(_upsert, 3, value.real);
    }
    // Outside a transaction this step also commits; inside commitLocked's it only adds to the
    // batch.
    const int code = sqlite3_step(_upsert);
    sqlite3_reset(_upsert);
    sqlite3_clear_bindings(_upsert);
    return code;
}

bool KeyValueStore::writeLocked(const std::string& key, const Stored& value) {
    ensureOpenLocked();
    // Null in a read-only store, which was logged once at opening, so nothing is logged here.
    if (!_upsert) return false;
    if (upsertLocked(key, value) == SQLITE_DONE) {
        tellCommitted(key, &value);
        return true;
    }
    Log::line("KeyValueStore: cannot store " + key + ": " + sqlite3_errmsg(_db));
    return false;
}

bool KeyValueStore::commitLocked(const Batch& batch) {
    ensureOpenLocked();
    if (!_upsert) return false;
    std::string failed = "the transaction";
    // Takes the write lock now, so waiting for another writer happens before any value is written.
    // An empty batch commits nothing and answers true.
    bool stored = sqlite3_exec(_db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK;
    for (auto value = batch._values.begin(); stored && value != batch._values.end(); ++value) {
        // The first failure ends the loop. For a key set twice the later value stays, and the
        // listener hears of both.
        stored = upsertLocked(value->first, value->second) == SQLITE_DONE;
        if (!stored) failed = value->first;
    }
    if (stored) stored = sqlite3_exec(_db, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
    if (stored) {
        for (const auto& [key, value] : batch._values) tellCommitted(key, &value);
        return true;
    }
    // Copied before the rollback, which would replace the message.
    const std::string error = sqlite3_errmsg(_db);
    // Some errors make SQLite roll back by itself, and a failed BEGIN opens nothing; autocommit is
    // then on and there is nothing to undo.
    if (!sqlite3_get_autocommit(_db)) sqlite3_exec(_db, "ROLLBACK", nullptr, nullptr, nullptr);
    Log::line("KeyValueStore: cannot store " + failed + ": " + error + "; none of the " +
              std::to_string(batch._values.size()) + " values was stored");
    return false;
}

std::optional<KeyValueStore::Stored> KeyValueStore::read(const std::string& key) {
    std::lock_guard<std::mutex> lock(_mutex);
    return readLocked(key);
}

bool KeyValueStore::write(const std::string& key, const Stored& value) {
    std::lock_guard<std::mutex> lock(_mutex);
    return writeLocked(key, value);
}

bool KeyValueStore::getBoolForKey(const std::string& key, bool defaultValue) {
    const auto stored = read(key);
    if (!stored || !isNumeric(stored->kind)) return defaultValue;
    // 0.5 reads as true, and so does NaN, because it compares unequal to 0.
    return isIntegral(stored->kind) ? stored->integer != 0 : stored->real != 0.0;
}

int32_t KeyValueStore::getIntegerForKey(const std::string& key, int32_t defaultValue) {
    const auto stored = read(key);
    if (!stored || !isNumeric(stored->kind)) return defaultValue;
    constexpr auto lowest = std::numeric_limits<int32_t>::min();
    constexpr auto highest = std::numeric_limits<int32_t>::max();
    if (isIntegral(stored->kind)) {
        return stored->integer >= lowest && stored->integer <= highest ? int32_t(stored->integer) : defaultValue;
    }
    // Truncating before the range check lets 2147483647.5 read as 2147483647, while 3e9 gives the
    // default. The check must precede the cast, which is undefined for a double out of range.
    const double truncated = std::trunc(stored->real);
    return std::isfinite(truncated) && truncated >= lowest && truncated <= highest ? int32_t(truncated) : defaultValue;
}

float KeyValueStore::getFloatForKey(const std::string& key, float defaultValue) {
    const auto stored = read(key);
    if (!stored || !isNumeric(stored->kind)) return defaultValue;
    const double value = numberOf(*stored);
    // Only finite values are tested, so 1e39 gives the default while infinity and NaN pass
    // through.
    if (std::isfinite(value) && std::fabs(value) > double(std::numeric_limits<float>::max())) return defaultValue;
    return float(value);
}

double KeyValueStore::getDoubleForKey(const std::string& key, double defaultValue) {
    const auto stored = read(key);
    return stored && isNumeric(stored->kind) ? numberOf(*stored) : defaultValue;
}

std::string KeyValueStore::getStringForKey(const std::string& key, const std::string& defaultValue) {
    auto stored = read(key);
    // `stored` is a local copy and not const, so its bytes can be moved out.
    return stored && isText(stored->kind) ? std::move(stored->bytes) : defaultValue;
}

KeyValueStore::Data KeyValueStore::getDataForKey(const std::string& key, const Data& defaultValue) {
    const auto stored = read(key);
    if (!stored || !isText(stored->kind)) return defaultValue;
    return Data(stored->bytes.begin(), stored->bytes.end());
}

bool KeyValueStore::setBoolForKey(const std::string& key, bool value) {
    // The setters fill the one field their kind uses, in the order kind, integer, real, bytes, and
    // leave the others at zero or empty.
    return write(key, Stored{Kind::Bool, value ? 1 : 0, 0.0, {}});
}

bool KeyValueStore::setIntegerForKey(const std::string& key, int32_t value) {
    return write(key, Stored{Kind::Integer, value, 0.0, {}});
}

bool KeyValueStore::setFloatForKey(const std::string& key, float value) {
    // Widening to double is exact but shows the float's own rounding: 0.1f reads as
    // 0.10000000149011612 through getDoubleForKey.
    return write(key, Stored{Kind::Float, 0, value, {}});
}

bool KeyValueStore::setDoubleForKey(const std::string& key, double value) {
    return write(key, Stored{Kind::Double, 0, value, {}});
}

bool KeyValueStore::setStringForKey(const std::string& key, const std::string& value) {
    return write(key, Stored{Kind::String, 0, 0.0, value});
}

bool KeyValueStore::setDataForKey(const std::string& key, const Data& value) {
    return write(key, Stored{Kind::Data, 0, 0.0, std::string(value.begin(), value.end())});
}

bool KeyValueStore::commit(const Batch& batch) {
    std::lock_guard<std::mutex> lock(_mutex);
    return commitLocked(batch);
}

void KeyValueStore::Batch::setBoolForKey(const std::string& key, bool value) {
    // Only gathers the value; nothing reaches the store before commit. A batch has no lock, so
    // threads must not fill one at the same time.
    _values.emplace_back(key, Stored{Kind::Bool, value ? 1 : 0, 0.0, {}});
}

void KeyValueStore::Batch::setIntegerForKey(const std::string& key, int32_t value) {
    _values.emplace_back(key, Stored{Kind::Integer, value, 0.0, {}});
}

void KeyValueStore::Batch::setDoubleForKey(const std::string& key, double value) {
    _values.emplace_back(key, Stored{Kind::Double, 0, value, {}});
}

void KeyValueStore::Batch::setStringForKey(const std::string& key, const std::string& value) {
    _values.emplace_back(key, Stored{Kind::String, 0, 0.0, value});
}

bool KeyValueStore::deleteValueForKey(const std::string& key) {
    std::lock_guard<std::mutex> lock(_mutex);
    ensureOpenLocked();
    if (!_delete) return false;
    sqlite3_bind_text(_delete, 1, key.data(), int(key.size()), SQLITE_TRANSIENT);
    // Deleting a key that is not there also ends in SQLITE_DONE, so it answers true and the
    // listener is told.
    const int code = sqlite3_step(_delete);
    if (code != SQLITE_DONE) Log::line("KeyValueStore: cannot delete " + key + ": " + sqlite3_errmsg(_db));
    sqlite3_reset(_delete);
    sqlite3_clear_bindings(_delete);
    if (code == SQLITE_DONE) tellCommitted(key, nullptr);
    return code == SQLITE_DONE;
}

std::optional<KeyValueStore::Kind> KeyValueStore::kindForKey(const std::string& key) {
    // Reads the whole row, so a kind whose stored cell does not fit it gives nothing, just as the
    // getters would find.
    const auto stored = read(key);
    return stored ? std::optional<Kind>(stored->kind) : std::nullopt;
}

std::optional<std::string> KeyValueStore::textForKey(const std::string& key) {
    const auto stored = read(key);
    // An empty stored string gives an empty text, which differs from the nothing of a missing key.
    return stored ? std::optional<std::string>(textOf(*stored)) : std::nullopt;
}

void KeyValueStore::setCommitListener(CommitListener listener) {
    // The lock keeps the listener from being swapped while a commit is calling it. An empty
    // listener turns the telling off, and values stored earlier are not told again.
    std::lock_guard<std::mutex> lock(_mutex);
    _commitListener = std::move(listener);
}

}  // namespace engine
