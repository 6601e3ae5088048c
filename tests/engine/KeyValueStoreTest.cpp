/*
 * Exercises the SQLite-backed key-value store through its singleton, on a real file in the test's
 * save folder. Most tests write values, call restartProcess() and read again, so that what they
 * see comes from the file. Others bring about a failure (a refused write, a folder that takes no
 * journal, a killed writer, a damaged file, no usable path) and check three things together: the
 * return values, the data still readable and the number of log lines.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <set>

#include "engine/io/KeyValueStore.h"
#include "tests/support/RefusedStoreWrites.h"
#include "tests/support/TestEnvironment.h"

namespace {
using engine::KeyValueStore;
namespace fs = std::filesystem;

KeyValueStore* store() { return KeyValueStore::getInstance(); }
std::string storePath() { return testsupport::saveFolder() + "/store.sqlite"; }

std::string readBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    // Iterates over raw stream characters, so whitespace and zero bytes are kept.
    return std::string(std::istreambuf_iterator<char>(in), {});
}
void writeBytes(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}
// Asks through a separate read-only connection, independent of the store. The result is empty if
// the file can't be read.
std::string journalModeOf(const std::string& path) {
    sqlite3* db = nullptr;
    sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* statement = nullptr;
    std::string mode;
    if (sqlite3_prepare_v2(db, "PRAGMA journal_mode", -1, &statement, nullptr) == SQLITE_OK &&
        sqlite3_step(statement) == SQLITE_ROW) {
        mode = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
    }
    sqlite3_finalize(statement);
    sqlite3_close(db);
    return mode;
}
}  // namespace

TEST(KeyValueStore, KeepsEveryKindAcrossARestart) {
    // Zero bytes inside the data show that its length is kept and not found by a terminator.
    const KeyValueStore::Data bytes{0, 1, 2, 0, 255};
    const std::string injection = "x'); DROP TABLE entries; --";
    EXPECT_TRUE(store()->setBoolForKey("bool", true));
    EXPECT_TRUE(store()->setIntegerForKey("int", std::numeric_limits<int32_t>::min()));
    EXPECT_TRUE(store()->setFloatForKey("float", 0.1f));
    // Needs double precision: a float near 1.7e12 can't hold the last digits, let alone the
    // quarter.
    EXPECT_TRUE(store()->setDoubleForKey("double", 1700000000123.25));
    // SQLite turns a NaN bound as a REAL into NULL, and NaN compares unequal even to itself, hence
    // the isnan() check after the restart.
    EXPECT_TRUE(store()->setDoubleForKey("nan", std::nan("")));
    // The 7 bytes are "caf", the two-byte é, a NUL and 'z'; without the length the string would
    // end at the NUL.
    EXPECT_TRUE(store()->setStringForKey("string", std::string("caf\xc3\xa9\0z", 7)));
    EXPECT_TRUE(store()->setStringForKey("empty", ""));
    EXPECT_TRUE(store()->setDataForKey("data", bytes));
    // Used as key and as value: its quote would end the literal if either were pasted into SQL
    // text.
    EXPECT_TRUE(store()->setStringForKey(injection, injection));
    EXPECT_EQ(store()->getPath(), storePath());

    testsupport::restartProcess();

    EXPECT_TRUE(store()->getBoolForKey("bool"));
    EXPECT_EQ(store()->getIntegerForKey("int"), std::numeric_limits<int32_t>::min());
    EXPECT_EQ(store()->getFloatForKey("float"), 0.1f);
    EXPECT_EQ(store()->getDoubleForKey("double"), 1700000000123.25);
    EXPECT_TRUE(std::isnan(store()->getDoubleForKey("nan")));
    EXPECT_EQ(store()->getStringForKey("string"), std::string("caf\xc3\xa9\0z", 7));
    // The non-empty default tells a stored empty string from an absent key.
    EXPECT_EQ(store()->getStringForKey("empty", "default"), "");
    EXPECT_EQ(store()->getDataForKey("data"), bytes);
    EXPECT_EQ(store()->getStringForKey(injection), injection);
    EXPECT_EQ(store()->kindForKey("empty"), KeyValueStore::Kind::String);

    // Closes the store first, so the mode is read from the finished file. WAL mode is recorded in
    // the database itself and outlasts the connection.
    store()->close();
    EXPECT_EQ(journalModeOf(storePath()), "wal");
}

TEST(KeyValueStore, ABatchIsStoredWholeOrNotAtAll) {
    // Gives the batch one key to overwrite, so undoing it must restore 10 and not merely remove a
    // row.
    EXPECT_TRUE(store()->setIntegerForKey("coins", 10));
    KeyValueStore::Batch batch;
    batch.setIntegerForKey("gems", 5);
    batch.setIntegerForKey("coins", 20);
    batch.setStringForKey("name", "Hiro");
    batch.setDoubleForKey("time", 2.5);
    batch.setBoolForKey("flag", true);
    {
        // Refuses the third of the five values: gems and coins come before it, time and flag
        // after. The refusal ends with this scope, so the later commit can succeed.
        testsupport::RefusedStoreWrites full("name");
        testsupport::LogCapture log;
        EXPECT_FALSE(store()->commit(batch));
        EXPECT_EQ(log.lines().size(), 1u);
        EXPECT_EQ(log.count("none of the 5 values"), 1u);
        EXPECT_EQ(store()->getIntegerForKey("gems", -1), -1) << "written before the refused one, and undone";
        EXPECT_EQ(store()->getIntegerForKey("coins"), 10);
        EXPECT_FALSE(store()->kindForKey("flag"));
        EXPECT_TRUE(store()->setIntegerForKey("after", 1)) << "the store goes on storing other keys";
    }
    testsupport::restartProcess();
    // Had the failed commit left its transaction open, this later write would have joined it and
    // been lost at the restart.
    EXPECT_EQ(store()->getIntegerForKey("after"), 1) << "no transaction was left open";
    EXPECT_EQ(store()->getIntegerForKey("coins"), 10);

    // The same batch object is committed again: the failure did not empty it.
    EXPECT_TRUE(store()->commit(batch));
    testsupport::restartProcess();
    EXPECT_EQ(store()->getIntegerForKey("gems"), 5);
    EXPECT_EQ(store()->getIntegerForKey("coins"), 20);
    EXPECT_EQ(store()->getStringForKey("name"), "Hiro");
    EXPECT_EQ(store()->getDoubleForKey("time"), 2.5);
    EXPECT_EQ(store()->kindForKey("flag"), KeyValueStore::Kind::Bool);
}

// Directories named like the two journal files keep SQLite from creating them, and it needs both
// to write to a WAL database. The store must then serve the values read-only and leave the file as
// it is.
TEST(KeyValueStore, AWholeFileThatCannotBeWrittenIsReadAsItIs) {
    EXPECT_TRUE(store()->setIntegerForKey("coins", 1234));
    EXPECT_TRUE(store()->setStringForKey("name", "Hiro"));
    testsupport::restartProcess();  // closed cleanly: the journal files are gone
    // The directories below can only take these names while no journal file has them.
    ASSERT_FALSE(fs::exists(storePath() + "-wal"));
    // The folder takes no new file of those names, as a read-only folder takes none.
    for (const char* journal : {"-wal", "-shm"}) fs::create_directory(storePath() + journal);
    const std::string before = readBytes(storePath());

    testsupport::LogCapture log;
    EXPECT_EQ(store()->getIntegerForKey("coins"), 1234);
    EXPECT_EQ(store()->getStringForKey("name"), "Hiro");
    EXPECT_TRUE(store()->isReadOnly());
    EXPECT_EQ(store()->getPath(), storePath());
    // Two reads, one line: the message belongs to the opening, not to each access.
    EXPECT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.count("cannot be opened for writing"), 1u);

    // Each way of writing (set, delete, batch) reports false, and the value read afterwards is
    // still the old one.
    EXPECT_FALSE(store()->setIntegerForKey("coins", 1));
    EXPECT_FALSE(store()->deleteValueForKey("name"));
    KeyValueStore::Batch batch;
    batch.setIntegerForKey("coins", 2);
    EXPECT_FALSE(store()->commit(batch));
    EXPECT_EQ(store()->getIntegerForKey("coins"), 1234);
    EXPECT_EQ(log.lines().size(), 1u) << "said once, at the opening";
    EXPECT_EQ(readBytes(storePath()), before);
    // Being unable to write is not damage, so the file must not get the treatment of an unreadable
    // one, which is renamed with ".corrupt".
    for (const auto& entry : fs::directory_iterator(testsupport::saveFolder())) {
        EXPECT_EQ(entry.path().filename().string().find(".corrupt"), std::string::npos) << "nothing moved aside";
    }

    // Once the folder takes the files again, the next launch stores as before.
    for (const char* journal : {"-wal", "-shm"}) fs::remove(storePath() + journal);
    // The read-only state belongs to the open store, so a fresh opening is needed to write again.
    testsupport::restartProcess();
    EXPECT_FALSE(store()->isReadOnly());
    EXPECT_TRUE(store()->setIntegerForKey("coins", 5));
    EXPECT_EQ(store()->getIntegerForKey("coins"), 5);
}

TEST(KeyValueStore, AbsentOrDeletedKeysGiveTheDefault) {
    EXPECT_FALSE(store()->getBoolForKey("none"));
    EXPECT_TRUE(store()->getBoolForKey("none", true));
    EXPECT_EQ(store()->getIntegerForKey("none"), 0);
    EXPECT_EQ(store()->getIntegerForKey("none", 7), 7);
    EXPECT_EQ(store()->getFloatForKey("none", 1.5f), 1.5f);
    EXPECT_EQ(store()->getDoubleForKey("none"), 0.0);
    EXPECT_EQ(store()->getStringForKey("none"), "");
    EXPECT_EQ(store()->getDataForKey("none", {9}), KeyValueStore::Data{9});
    // nullopt is how a caller tells an absent key from one whose value equals the default.
    EXPECT_EQ(store()->kindForKey("none"), std::nullopt);

    store()->setIntegerForKey("gone", 5);
    EXPECT_TRUE(store()->deleteValueForKey("gone"));
    // Deleting an absent key succeeds too: true means that the key is gone, not that a row was
    // removed.
    EXPECT_TRUE(store()->deleteValueForKey("gone"));
    EXPECT_EQ(store()->getIntegerForKey("gone", -1), -1);
}

// Bool, integer, float and double convert among themselves, and string and data share their bytes.
// Across the two families the getter returns its default: the string "12" is not parsed as a
// number.
TEST(KeyValueStore, AReadOfAnotherKindConvertsWithinItsFamilyOrGivesTheDefault) {
    using Set = std::function<void(const std::string&)>;
    // Each helper binds a value and returns a function that takes the key, so the table can hold
    // setters of different kinds in one column.
    auto setBool = [](bool v) { return Set([v](const std::string& k) { store()->setBoolForKey(k, v); }); };
    auto setInt = [](int32_t v) { return Set([v](const std::string& k) { store()->setIntegerForKey(k, v); }); };
    auto setDouble = [](double v) { return Set([v](const std::string& k) { store()->setDoubleForKey(k, v); }); };
    auto setFloat = [](float v) { return Set([v](const std::string& k) { store()->setFloatForKey(k, v); }); };
    auto setString = [](std::string v) { return Set([v](const std::string& k) { store()->setStringForKey(k, v); }); };
    auto setData = [](KeyValueStore::Data v) {
        return Set([v](const std::string& k) { store()->setDataForKey(k, v); });
    };
    // What each getter returns, as text, with defaults true / -1 / -1.5 / -2.5 / "default" / {}.
    auto readAll = [](const std::string& k) {
        auto data = store()->getDataForKey(k);
        return std::to_string(store()->getBoolForKey(k, true)) + " " +
               std::to_string(store()->getIntegerForKey(k, -1)) + " " +
               std::to_string(store()->getFloatForKey(k, -1.5f)) + " " +
               std::to_string(store()->getDoubleForKey(k, -2.5)) + " " + store()->getStringForKey(k, "default") + " " +
               std::string(data.begin(), data.end());
    };
    struct Case {
        const char* name;
        Set set;
        // Reads in the order bool, integer, float, double, string, data. For 2.75f the integer is
        // cut to 2, and the number has no bytes, so the string is "default" and the data empty,
        // which leaves the trailing space.
        const char* expected;
    } cases[] = {
        {"bool false", setBool(false), "0 0 0.000000 0.000000 default "},
        {"bool true", setBool(true), "1 1 1.000000 1.000000 default "},
        {"integer", setInt(-42), "1 -42 -42.000000 -42.000000 default "},
        {"integer zero", setInt(0), "0 0 0.000000 0.000000 default "},
        {"float", setFloat(2.75f), "1 2 2.750000 2.750000 default "},
        {"double truncates", setDouble(-3.9), "1 -3 -3.900000 -3.900000 default "},
        {"string", setString("12"), "1 -1 -1.500000 -2.500000 12 12"},
        {"data", setData({'a', 'b'}), "1 -1 -1.500000 -2.500000 ab ab"},
    };
    for (auto& c : cases) {
        // The case name serves as the key, so the cases don't overwrite one another.
        c.set(c.name);
        EXPECT_EQ(readAll(c.name), c.expected) << c.name;
    }
    // 1e300 is non-zero, hence true, but exceeds both int32_t and float (about 3.4e38), so those
    // getters give their defaults and not a clamped number.
    store()->setDoubleForKey("huge", 1e300);
    EXPECT_TRUE(store()->getBoolForKey("huge"));
    EXPECT_EQ(store()->getIntegerForKey("huge", -1), -1);
    EXPECT_EQ(store()->getFloatForKey("huge", -1.5f), -1.5f);
    store()->setDoubleForKey("infinite", -INFINITY);
    // Infinity, unlike 1e300, has a float form and converts; it has no integer form.
    EXPECT_EQ(store()->getFloatForKey("infinite"), -INFINITY);
    EXPECT_EQ(store()->getIntegerForKey("infinite", -1), -1);
}

// A forked child writes in a loop and reports each index through a pipe after its sets have
// returned. The parent kills it midway and then looks for every reported value, so a set that
// returns true must survive the sudden death of its process.
TEST(KeyValueStore, KeepsEverySetThatReturnedWhenTheWriterIsKilled) {
    int reports[2];
    ASSERT_EQ(pipe(reports), 0);
    const std::string path = storePath();
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    // The child leaves through _exit(), which skips the exit handlers and buffered output it
    // copied from the test program. Codes 3 and 4 tell a failed set from a failed report.
    if (child == 0) {
        close(reports[0]);
        KeyValueStore* writer = KeyValueStore::getInstance();
        writer->open(path);
        for (int32_t i = 0; i < 1000000; ++i) {
            const std::string key = "key" + std::to_string(i);
            if (!writer->setIntegerForKey(key, i) ||
                !writer->setStringForKey(key + "text", std::string(500 + i % 1000, 'x'))) {
                _exit(3);
            }
            // Sent only after both sets returned, so an index in the pipe stands for two finished
            // writes.
            if (write(reports[1], &i, sizeof i) != sizeof i) _exit(4);
        }
        _exit(0);
    }
    // While the parent holds a write end, its reads can't reach end of file, and the draining loop
    // below would wait forever.
    close(reports[1]);
    std::vector<int32_t> returned;
    int32_t index = 0;
    while (returned.size() < 300 && read(reports[0], &index, sizeof index) == sizeof index) returned.push_back(index);
    // With 300 reports in, the child is most likely still in its loop of a million, so the kill
    // falls amid its writes.
    kill(child, SIGKILL);
    int status = 0;
    // After the child is gone the pipe still holds indexes sent between the 300th and the kill;
    // they were promised too, so the next loop collects them.
    waitpid(child, &status, 0);
    while (read(reports[0], &index, sizeof index) == sizeof index) returned.push_back(index);
    close(reports[0]);
    // A normal exit would mean that the child failed or finished by itself, and the kill would
    // have tested nothing.
    ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped on its own with " << status;
    ASSERT_GE(returned.size(), 300u);

    testsupport::LogCapture log;
    testsupport::restartProcess();
    for (int32_t i : returned) {
        const std::string key = "key" + std::to_string(i);
        ASSERT_EQ(store()->getIntegerForKey(key, -1), i) << key;
        // The text lengths run from 500 to 1499 with the index, so a mixed-up or shortened value
        // shows.
        ASSERT_EQ(store()->getStringForKey(key + "text").size(), size_t(500 + i % 1000)) << key;
    }
    EXPECT_EQ(store()->getPath(), path);
    // An interrupted writer is recovered silently, not reported as a damaged file.
    EXPECT_TRUE(log.lines().empty());
}

TEST(KeyValueStore, AnUnreadableFileIsMovedAsideNeverOverwritten) {
    const std::string path = storePath();
    // A file that is no database, a store whose header was damaged, a database of another shape.
    std::vector<std::function<void()>> damages = {
        [&] { writeBytes(path, std::string(4096, 'g')); },
        [&] {
            store()->setIntegerForKey("before", 1);
            // Closing brings the WAL content into the main file, so the damage is done to a
            // complete database.
            store()->close();
            std::string bytes = readBytes(path);
            // SQLite files begin with a 16-byte signature; the replacement has the same length, so
            // nothing after it shifts.
            bytes.replace(0, 16, "not SQLite here!");
            writeBytes(path, bytes);
        },
        [&] {
            fs::remove(path);
            sqlite3* db = nullptr;
            sqlite3_open(path.c_str(), &db);
            // A valid SQLite file whose entries table has just one column: it opens, but the store
            // can't use it.
            sqlite3_exec(db, "CREATE TABLE entries(name TEXT)", nullptr, nullptr, nullptr);
            sqlite3_close(db);
        },
    };
    // Counts from 1 because n is also the number expected at the end of the moved file's name.
    for (size_t n = 1; n <= damages.size(); ++n) {
        damages[n - 1]();
        const std::string damaged = readBytes(path);
        testsupport::restartProcess();
        // Set up after the restart and still catches the message, because the file is opened at
        // the first use below.
        testsupport::LogCapture log;
        EXPECT_TRUE(store()->setStringForKey("fresh", "yes")) << n;
        EXPECT_EQ(log.lines().size(), 1u) << n;
        EXPECT_EQ(log.count(path + ".corrupt-" + std::to_string(n)), 1u) << n;
        // Compares inside EXPECT_TRUE, so a mismatch doesn't print the whole binary file.
        EXPECT_TRUE(readBytes(path + ".corrupt-" + std::to_string(n)) == damaged) << n;
        EXPECT_EQ(store()->getStringForKey("fresh"), "yes");
        EXPECT_EQ(store()->getPath(), path);
        store()->close();
    }
    // Each round took a new number, so the earlier copies must still be there.
    for (size_t n = 1; n <= damages.size(); ++n) EXPECT_TRUE(fs::exists(path + ".corrupt-" + std::to_string(n)));
}

TEST(KeyValueStore, WithoutASaveFolderValuesLiveInMemoryAfterOneLogLine) {
    testsupport::LogCapture log;
    // false says that nothing will be stored on disk; the sets and gets after it still work for
    // this run.
    EXPECT_FALSE(store()->open(""));
    EXPECT_TRUE(store()->setIntegerForKey("run", 3));
    EXPECT_EQ(store()->getIntegerForKey("run"), 3);
    EXPECT_EQ(store()->getPath(), "");
    EXPECT_EQ(log.lines().size(), 1u);

    log.clear();
    EXPECT_FALSE(store()->open(testsupport::saveFolder() + "/missing/folder/store.sqlite"));
    EXPECT_TRUE(store()->setIntegerForKey("run", 4));
    EXPECT_EQ(log.count("cannot open"), 1u);
    // Opening doesn't create the folders missing from the path.
    EXPECT_FALSE(fs::exists(testsupport::saveFolder() + "/missing"));
}
