#pragma once
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

// Typed values kept in an SQLite file in the save folder. Every set is one committed transaction
// (WAL, synchronous NORMAL), so a set that returned survives the process being killed. Safe to call
// from any thread.
//
// Each value keeps its kind. A read of another kind converts within its family and otherwise gives
// the default:
//   numbers (bool, integer, float, double) convert among themselves: a bool reads as 0 or 1, a number
//   reads as bool when non-zero, a real reads as integer truncated toward zero when finite and inside
//   the 32-bit range, a double reads as float when it is finite and inside the float range (or is
//   infinite or NaN); texts (string, data) read as each other byte for byte; a number never reads as
//   text nor text as a number.
//
// A file that is not a readable database is moved aside as "<file>.corrupt-<n>" (a new n each time,
// never overwriting) with one log line, and a fresh store starts in its place. A whole file that
// cannot be opened for writing (a read-only folder, a full disk) is read as it is, after one log
// line; every set then answers false. When no file can be used at all the store keeps values in
// memory for this run, after one log line.
class KeyValueStore {
public:
    enum class Kind { Bool = 1, Integer = 2, Float = 3, Double = 4, String = 5, Data = 6 };
    using Data = std::vector<unsigned char>;

private:
    struct Stored {
        Kind kind = Kind::Integer;
        int64_t integer = 0;  // Bool, Integer
        double real = 0.0;    // Float, Double
        std::string bytes;    // String, Data
    };

public:
    // Values gathered to be stored together by `commit`, in the order set.
    class Batch {
    public:
        void setBoolForKey(const std::string& key, bool value);
        void setIntegerForKey(const std::string& key, int32_t value);
        void setDoubleForKey(const std::string& key, double value);
        void setStringForKey(const std::string& key, const std::string& value);
        size_t size() const { return _values.size(); }

    private:
        friend class KeyValueStore;
        std::vector<std::pair<std::string, Stored>> _values;
    };

    static constexpr const char* kFileName = "store.sqlite";

    // One value as committed: its kind (none once deleted) and the value as text (numbers in decimal,
    // reals with 17 significant digits, texts byte for byte).
    struct Committed {
        std::string key;
        std::optional<Kind> kind;
        std::string text;
    };
    // Told of every value once its transaction is committed, in commit order, on the thread that
    // stored it and before the set returns.
    using CommitListener = std::function<void(const Committed&)>;

    // Opens "store.sqlite" in the save folder on first use.
    static KeyValueStore* getInstance();
    ~KeyValueStore();

    // Closes the current file and opens `path`. False when the store fell back to memory.
    bool open(const std::string& path);
    void close();
    bool isOpen() const;
    // The file is read but nothing can be stored in it this run.
    bool isReadOnly() const;
    // The file in use; empty while closed or in memory.
    std::string getPath() const;
    // "<save folder>/store.sqlite".
    static std::string defaultPath();

    bool getBoolForKey(const std::string& key, bool defaultValue = false);
    int32_t getIntegerForKey(const std::string& key, int32_t defaultValue = 0);
    float getFloatForKey(const std::string& key, float defaultValue = 0.0f);
    double getDoubleForKey(const std::string& key, double defaultValue = 0.0);
    std::string getStringForKey(const std::string& key, const std::string& defaultValue = "");
    Data getDataForKey(const std::string& key, const Data& defaultValue = {});

    // True once the value is committed.
    bool setBoolForKey(const std::string& key, bool value);
    bool setIntegerForKey(const std::string& key, int32_t value);
    bool setFloatForKey(const std::string& key, float value);
    bool setDoubleForKey(const std::string& key, double value);
    bool setStringForKey(const std::string& key, const std::string& value);
    bool setDataForKey(const std::string& key, const Data& value);

    // Every value of the batch in one transaction: all of them are stored, or none (one log line).
    bool commit(const Batch& batch);

    bool deleteValueForKey(const std::string& key);
    std::optional<Kind> kindForKey(const std::string& key);
    // The stored value as a commit listener is told it; nothing when there is none.
    std::optional<std::string> textForKey(const std::string& key);

    void setCommitListener(CommitListener listener);

private:
    KeyValueStore() = default;

    enum class OpenResult { Ready, Unreadable, Failed };

    void openLocked(const std::string& path);
    void ensureOpenLocked();
    OpenResult tryOpen(const std::string& path, std::string& error);
    // The file as it is, for reading only; false when even that fails.
    bool openForReading(const std::string& path);
    void becomeReadOnly(const std::string& path, const std::string& why);
    bool prepareStatements();
    // Runs one statement; the first column of its first row goes to `answer`. Returns the step's code.
    int firstAnswer(const char* sql, std::string& answer);
    void closeLocked();
    void openInMemory();
    std::optional<Stored> readLocked(const std::string& key);
    // The step's code of one upsert, without a log line.
    int upsertLocked(const std::string& key, const Stored& value);
    bool writeLocked(const std::string& key, const Stored& value);
    bool commitLocked(const Batch& batch);
    std::optional<Stored> read(const std::string& key);
    bool write(const std::string& key, const Stored& value);
    static double numberOf(const Stored& stored);
    static std::string textOf(const Stored& stored);
    void tellCommitted(const std::string& key, const Stored* stored) const;

    mutable std::mutex _mutex;
    sqlite3* _db = nullptr;
    sqlite3_stmt* _select = nullptr;
    sqlite3_stmt* _upsert = nullptr;
    sqlite3_stmt* _delete = nullptr;
    std::string _path;
    bool _readOnly = false;
    CommitListener _commitListener;
};

}  // namespace engine
