#pragma once
#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "host/TraceLine.h"

namespace host {

// The trace of a session: its lines, each ended by a newline, and a 64-bit hash over every byte of
// them (FNV-1a), so two runs compare by one number. Without a file it only hashes.
class TraceWriter {
public:
    // Replaces the file; false with `error` when it cannot be written.
    bool open(const std::string& path, std::string& error);
    bool isWriting() const { return _file.is_open(); }
    // Keeps every line from now on, for a caller that reads the trace back (a test).
    void keepLines() { _keepingLines = true; }
    const std::vector<std::string>& lines() const { return _kept; }

    void write(const TraceLine& line);
    uint64_t hash() const { return _hash; }
    uint64_t lineCount() const { return _lines; }
    // Flushes and closes; false when a write failed.
    bool close();

    // Sixteen lower-case hex digits.
    static std::string hashText(uint64_t hash);

private:
    static constexpr uint64_t kOffsetBasis = 14695981039346656037ull;
    static constexpr uint64_t kPrime = 1099511628211ull;

    std::ofstream _file;
    uint64_t _hash = kOffsetBasis;
    uint64_t _lines = 0;
    bool _keepingLines = false;
    std::vector<std::string> _kept;
};

}  // namespace host
