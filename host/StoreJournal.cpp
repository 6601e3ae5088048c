/*
 * Mirrors store commits to a file: open() empties the file and registers a listener, each commit
 * then becomes one line through lineFor() and write(), and close() takes the listener off again.
 * The listener holds `this`, so the object must stay in place while open, and its destructor
 * closes.
 */
#include "host/StoreJournal.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace host {

StoreJournal::~StoreJournal() { close(); }

bool StoreJournal::open(const std::string& path, std::string& error) {
    close();
    _fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (_fd < 0) {
        error = "cannot write the store journal " + path + ": " + std::strerror(errno);
        return false;
    }
    engine::KeyValueStore::getInstance()->setCommitListener(
        [this](const engine::KeyValueStore::Committed& committed) { write(committed); });
    return true;
}

void StoreJournal::close() {
    if (_fd < 0) return;
    // The listener goes first, so that no later commit is written to a closed descriptor.
    engine::KeyValueStore::getInstance()->setCommitListener(nullptr);
    ::close(_fd);
    _fd = -1;
}

std::string StoreJournal::lineFor(const engine::KeyValueStore::Committed& committed) {
    static const char kHex[] = "0123456789abcdef";
    std::string line = committed.key + "\t" + (committed.kind ? std::to_string(int(*committed.kind)) : "-") + "\t";
    // Unsigned, since a negative char would give an index outside the digits.
    for (unsigned char c : committed.text) {
        line += kHex[c >> 4];
        line += kHex[c & 0xf];
    }
    return line + "\n";
}

// One write a line, unbuffered: what the kernel has is kept when the process dies.
void StoreJournal::write(const engine::KeyValueStore::Committed& committed) {
    const std::string line = lineFor(committed);
    size_t done = 0;
    while (done < line.size()) {
        // The kernel may take fewer bytes than asked, so the next round goes on at `done`.
        const ssize_t written = ::write(_fd, line.data() + done, line.size() - done);
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return;
        done += size_t(written);
    }
}

}  // namespace host
