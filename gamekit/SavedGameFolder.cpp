#include "gamekit/SavedGameFolder.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace gamekit {
namespace {

constexpr const char* kSuffix = ".savedgame";
// A temporary file is "<file>.partial", which no name maps to.
constexpr const char* kTemporarySuffix = ".partial";

bool keptAsIs(unsigned char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
}

std::string systemError(const std::string& what, const std::string& path) {
    return what + " " + path + ": " + std::strerror(errno);
}

bool endsWith(const std::string& text, const std::string& tail) {
    return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

bool writeAll(int fd, const unsigned char* bytes, size_t length) {
    while (length > 0) {
        ssize_t n = ::write(fd, bytes, length);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        bytes += n;
        length -= static_cast<size_t>(n);
    }
    return true;
}

// The rename itself reaches the disk only with the folder.
void syncFolder(const std::string& folder) {
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

std::string SavedGameFolder::fileNameFor(const std::string& name) {
    std::string out;
    for (char c : name) {
        unsigned char byte = static_cast<unsigned char>(c);
        if (keptAsIs(byte)) {
            out += c;
        } else {
            char escaped[4];
            std::snprintf(escaped, sizeof escaped, "%%%02X", byte);
            out += escaped;
        }
    }
    return out + kSuffix;
}

std::optional<std::string> SavedGameFolder::nameForFile(const std::string& fileName) {
    if (!endsWith(fileName, kSuffix)) return std::nullopt;
    const std::string stem = fileName.substr(0, fileName.size() - std::strlen(kSuffix));
    std::string name;
    for (size_t i = 0; i < stem.size(); ++i) {
        if (stem[i] != '%') {
            name += stem[i];
            continue;
        }
        if (i + 2 >= stem.size()) return std::nullopt;
        int high = hexValue(stem[i + 1]);
        int low = hexValue(stem[i + 2]);
        if (high < 0 || low < 0) return std::nullopt;
        name += static_cast<char>(high * 16 + low);
        i += 2;
    }
    return name;
}

std::string SavedGameFolder::pathFor(const std::string& name) const { return _folder + "/" + fileNameFor(name); }

std::string SavedGameFolder::temporaryPathFor(const std::string& name) const {
    return pathFor(name) + kTemporarySuffix;
}

std::vector<std::string> SavedGameFolder::names() const {
    std::vector<std::string> found;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(_folder, error)) {
        if (!entry.is_regular_file(error)) continue;
        if (auto name = nameForFile(entry.path().filename().string())) found.push_back(*name);
    }
    std::sort(found.begin(), found.end());
    return found;
}

std::optional<std::vector<unsigned char>> SavedGameFolder::load(const std::string& name, std::string& error) const {
    const std::string path = pathFor(name);
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "no saved game named '" + name + "'";
        return std::nullopt;
    }
    std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) {
        error = "cannot read " + path;
        return std::nullopt;
    }
    return bytes;
}

bool SavedGameFolder::writeTemporary(const std::string& path, const unsigned char* bytes, size_t length,
                                     std::string& error) const {
    std::error_code made;
    std::filesystem::create_directories(_folder, made);
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) {
        error = systemError("cannot create", path);
        return false;
    }
    bool ok = writeAll(fd, bytes, length) && ::fsync(fd) == 0;
    if (!ok) error = systemError("cannot write", path);
    ::close(fd);
    return ok;
}

bool SavedGameFolder::save(const std::string& name, const std::vector<unsigned char>& bytes,
                           std::string& error) const {
    const std::string temporary = temporaryPathFor(name);
    if (!writeTemporary(temporary, bytes.data(), bytes.size(), error)) {
        ::unlink(temporary.c_str());
        return false;
    }
    if (::rename(temporary.c_str(), pathFor(name).c_str()) != 0) {
        error = systemError("cannot replace", pathFor(name));
        ::unlink(temporary.c_str());
        return false;
    }
    syncFolder(_folder);
    return true;
}

void SavedGameFolder::saveCutShort(const std::string& name, const std::vector<unsigned char>& bytes,
                                   size_t written) const {
    std::string ignored;
    writeTemporary(temporaryPathFor(name), bytes.data(), std::min(written, bytes.size()), ignored);
}

}  // namespace gamekit
