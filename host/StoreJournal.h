#pragma once
#include <string>

#include "engine/io/KeyValueStore.h"

namespace host {

// A line for every value the store commits, written straight to its file as the set returns, so it
// holds every committed value even when the process is killed right after: "KEY<TAB>KIND<TAB>HEX", the
// kind as its number ("-" once deleted) and the value's text in hex digits. Listens to the store while
// open.
class StoreJournal {
public:
    StoreJournal() = default;
    ~StoreJournal();
    StoreJournal(const StoreJournal&) = delete;
    StoreJournal& operator=(const StoreJournal&) = delete;

    // Replaces the file; false with `error` when it cannot be written.
    bool open(const std::string& path, std::string& error);
    void close();

    static std::string lineFor(const engine::KeyValueStore::Committed& committed);

private:
    void write(const engine::KeyValueStore::Committed& committed);

    int _fd = -1;
};

}  // namespace host
