/*
 * Puts a file system in front of SQLite's default one so that the file layer's hook sees writes
 * before they reach the disk. Registration copies the default file system and replaces only its
 * open; a successful open then swaps the file's method table for a copy with its own write and
 * close, so other operations run the default code directly. The gated methods find the default
 * table by the address of the copy, and the path by the file pointer. Both lookups live in one
 * shared gate and are guarded by its mutex.
 */
#include "engine/io/StoreWriteGate.h"

#include <sqlite3.h>

#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "engine/io/FileUtils.h"

namespace engine {
namespace {

constexpr const char* kName = "skyreave-gated";

// The default file system's methods of each kind of file, and the gated copy given out in their place.
struct Methods {
    const sqlite3_io_methods* original = nullptr;
    sqlite3_io_methods gated{};
};

struct Gate {
    std::mutex mutex;
    sqlite3_vfs* base = nullptr;
    sqlite3_vfs vfs{};
    // Entries stay for the life of the process, because open files point at the tables inside
    // them.
    std::vector<Methods*> methods;
    std::map<const sqlite3_file*, std::string> paths;

    // Takes the mutex itself, so a caller must not already hold it.
    const sqlite3_io_methods* originalOf(const sqlite3_file* file) {
        std::lock_guard<std::mutex> lock(mutex);
        for (const Methods* m : methods) {
            if (&m->gated == file->pMethods) return m->original;
        }
        return nullptr;
    }
};

Gate& gate() {
    // Never deleted, so a store closed during static destruction still finds it.
    static Gate* made = new Gate();
    return *made;
}

int gatedWrite(sqlite3_file* file, const void* data, int amount, sqlite3_int64 offset) {
    const sqlite3_io_methods* original = gate().originalOf(file);
    std::string path;
    {
        // The path is copied under the lock and the hook runs without it, so other files can be
        // opened or written meanwhile.
        std::lock_guard<std::mutex> lock(gate().mutex);
        path = gate().paths[file];
    }
    // Bytes the hook writes through the callback go to the same offset as the full write below,
    // which covers them again.
    FileUtils::runWriteHook(path, size_t(amount),
                            [&](size_t first) { original->xWrite(file, data, int(first), offset); });
    return original->xWrite(file, data, amount, offset);
}

int gatedClose(sqlite3_file* file) {
    // Looked up before closing, since the default close may wipe the file object.
    const sqlite3_io_methods* original = gate().originalOf(file);
    {
        std::lock_guard<std::mutex> lock(gate().mutex);
        // SQLite can reuse this address for another file, which must not inherit the path.
        gate().paths.erase(file);
    }
    return original->xClose(file);
}

const sqlite3_io_methods* gatedMethodsFor(const sqlite3_io_methods* original) {
    Gate& g = gate();
    std::lock_guard<std::mutex> lock(g.mutex);
    for (const Methods* m : g.methods) {
        if (m->original == original) return &m->gated;
    }
    // Copying the whole table keeps its version and optional methods; there is one copy per
    // default table, shared by its files.
    Methods* made = new Methods{original, *original};
    made->gated.xWrite = gatedWrite;
    made->gated.xClose = gatedClose;
    g.methods.push_back(made);
    return &made->gated;
}

int gatedOpen(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags) {
    Gate& g = gate();
    // The default open gets its own file system object, and the file buffer is large enough
    // because the copied one kept its size field.
    const int code = g.base->xOpen(g.base, name, file, flags, outFlags);
    if (code != SQLITE_OK || !file->pMethods) return code;
    file->pMethods = gatedMethodsFor(file->pMethods);
    std::lock_guard<std::mutex> lock(g.mutex);
    // SQLite passes a null name for temporary files; their path is recorded as empty.
    g.paths[file] = name ? name : "";
    return code;
}

bool registerGate() {
    Gate& g = gate();
    g.base = sqlite3_vfs_find(nullptr);
    if (!g.base) return false;
    g.vfs = *g.base;
    g.vfs.zName = kName;
    g.vfs.pNext = nullptr;
    g.vfs.xOpen = gatedOpen;
    // The zero keeps the existing default, so only connections that ask for this name are gated.
    return sqlite3_vfs_register(&g.vfs, 0) == SQLITE_OK;
}

}  // namespace

const char* StoreWriteGate::fileSystemName() {
    if (!FileUtils::hasWriteHook()) return nullptr;
    // Runs once, at the first call made with a hook set; a failure is remembered too and not
    // retried.
    static const bool registered = registerGate();
    return registered ? kName : nullptr;
}

}  // namespace engine
