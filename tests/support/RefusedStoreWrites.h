#pragma once
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <string>

#include "engine/io/KeyValueStore.h"

namespace testsupport {

// While alive, the store's file refuses every write of one key, as a full disk would refuse the
// write that needs a new page: a second connection puts triggers on the store's table that abort
// such a write, and takes them away at the end. Other keys are stored as usual. The store must have
// its file open.
class RefusedStoreWrites {
public:
    explicit RefusedStoreWrites(const std::string& key) {
        const std::string path = engine::KeyValueStore::getInstance()->getPath();
        if (path.empty() || sqlite3_open_v2(path.c_str(), &_db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
            ADD_FAILURE() << "the store has no file to refuse writes in";
            return;
        }
        std::string quoted;
        for (char c : key) quoted += c == '\'' ? std::string("''") : std::string(1, c);
        for (const char* when : {"INSERT", "UPDATE"}) {
            const std::string sql = std::string("CREATE TRIGGER IF NOT EXISTS refuse_") + when + " BEFORE " + when +
                                    " ON entries WHEN NEW.key = '" + quoted +
                                    "' BEGIN SELECT RAISE(ABORT, 'database or disk is full'); END";
            if (sqlite3_exec(_db, sql.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK) {
                ADD_FAILURE() << "cannot refuse writes: " << sqlite3_errmsg(_db);
            }
        }
    }
    ~RefusedStoreWrites() {
        if (!_db) return;
        sqlite3_exec(_db, "DROP TRIGGER IF EXISTS refuse_INSERT; DROP TRIGGER IF EXISTS refuse_UPDATE", nullptr,
                     nullptr, nullptr);
        sqlite3_close(_db);
    }
    RefusedStoreWrites(const RefusedStoreWrites&) = delete;
    RefusedStoreWrites& operator=(const RefusedStoreWrites&) = delete;

private:
    sqlite3* _db = nullptr;
};

}  // namespace testsupport
