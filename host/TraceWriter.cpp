/*
 * Feeds each line with its newline to a running hash and a count, then to the file if one is open
 * and to the kept list if asked for.
 */
#include "host/TraceWriter.h"

#include <cstdio>

namespace host {

bool TraceWriter::open(const std::string& path, std::string& error) {
    // Binary mode keeps the file's bytes equal to the hashed ones.
    _file.open(path, std::ios::binary | std::ios::trunc);
    if (_file.is_open()) return true;
    error = "cannot write the trace " + path;
    return false;
}

void TraceWriter::write(const TraceLine& line) {
    const std::string bytes = line.text() + "\n";
    for (unsigned char c : bytes) {
        _hash ^= c;
        _hash *= kPrime;
    }
    ++_lines;
    if (_file.is_open()) _file << bytes;
    if (_keepingLines) _kept.push_back(line.text());
}

bool TraceWriter::close() {
    if (!_file.is_open()) return true;
    // Flushing first lets a failed write show in the stream state read next.
    _file.flush();
    const bool good = _file.good();
    _file.close();
    return good;
}

std::string TraceWriter::hashText(uint64_t hash) {
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
    return text;
}

}  // namespace host
