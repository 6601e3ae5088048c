#pragma once

namespace engine {

// The key-value store's way to the disk while the file layer has a write hook: an SQLite file system
// that hands every write of the store's files to the hook first (with the file's path, the size and a
// way to write only the first bytes), then writes it as the default one does. Without a hook the store
// uses the default file system.
class StoreWriteGate {
public:
    // The file system's name for sqlite3_open_v2 while a hook is set; null otherwise.
    static const char* fileSystemName();
};

}  // namespace engine
