/*
 * Maps saved game names to file names and back, and reads, writes, lists and removes the files.
 * Names are escaped on the way to disk and decoded when the folder is listed, so no separate index
 * is kept. The same decoding decides which leftover temporaries belong to saved games; load() and
 * save() clear those before they touch the file itself. Failures come back as a return value plus
 * an error text.
 */
#include "gamekit/SavedGameFolder.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string_view>

#include "engine/base/Log.h"
#include "engine/io/FileUtils.h"

namespace gamekit {
namespace {

constexpr const char* kSuffix = ".savedgame";

bool keptAsIs(unsigned char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
}

bool endsWith(const std::string& text, const std::string& tail) {
    return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

// Accepts upper-case digits only, the form fileNameFor() writes; 'a' to 'f' give -1 and make the
// file name invalid.
int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

// "my game" becomes "my%20game.savedgame". Since '/', '.' and '%' are escaped too, a name cannot
// lead out of the folder, and decoding is unambiguous.
std::string SavedGameFolder::fileNameFor(const std::string& name) {
    std::string out;
    for (char c : name) {
        // Without the cast a byte above 0x7F could be negative where char is signed, and would
        // print as more than two hex digits.
        unsigned char byte = static_cast<unsigned char>(c);
        if (keptAsIs(byte)) {
            out += c;
        } else {
            // Room for '%', two hex digits and the closing null.
            char escaped[4];
            std::snprintf(escaped, sizeof escaped, "%%%02X", byte);
            out += escaped;
        }
    }
    return out + kSuffix;
}

// Reverses fileNameFor(); null for a file without the suffix or with a broken escape, which
// callers take as "not a saved game".
std::optional<std::string> SavedGameFolder::nameForFile(const std::string& fileName) {
    if (!endsWith(fileName, kSuffix)) return std::nullopt;
    const std::string stem = fileName.substr(0, fileName.size() - std::strlen(kSuffix));
    std::string name;
    for (size_t i = 0; i < stem.size(); ++i) {
        if (stem[i] != '%') {
            name += stem[i];
            continue;
        }
        // Both digits must lie inside the stem: "a%2" has its '%' at 1, and 1 + 2 reaches the size
        // 3, so it is refused.
        if (i + 2 >= stem.size()) return std::nullopt;
        int high = hexValue(stem[i + 1]);
        int low = hexValue(stem[i + 2]);
        if (high < 0 || low < 0) return std::nullopt;
        name += static_cast<char>(high * 16 + low);
        // Skips the two digits; the loop's own step then moves past the last of them.
        i += 2;
    }
    return name;
}

std::string SavedGameFolder::pathFor(const std::string& name) const { return _folder + "/" + fileNameFor(name); }

// Saves run one at a time on the kit's thread, so a temporary seen here belongs to no running save.
void SavedGameFolder::removeLeftoverTemporaries() const {
    // The filter limits the removal to temporaries whose target name decodes as a saved game,
    // leaving those of other files in place.
    const int removed = engine::FileUtils::removeLeftoverTemporaries(
        _folder, [](const std::string& target) { return nameForFile(target).has_value(); });
    if (removed > 0) {
        engine::Log::line("SavedGameFolder: removed " + std::to_string(removed) + " temporary file" +
                          (removed == 1 ? "" : "s") + " of saves cut short in " + _folder);
    }
}

std::vector<std::string> SavedGameFolder::names() const {
    std::vector<std::string> found;
    std::error_code error;
    // With the error code overload a folder that cannot be opened, such as one no save has created
    // yet, gives an empty list instead of an exception.
    for (const auto& entry : std::filesystem::directory_iterator(_folder, error)) {
        if (!entry.is_regular_file(error)) continue;
        if (auto name = nameForFile(entry.path().filename().string())) found.push_back(*name);
    }
    std::sort(found.begin(), found.end());
    return found;
}

std::optional<std::vector<unsigned char>> SavedGameFolder::load(const std::string& name, std::string& error) const {
    removeLeftoverTemporaries();
    const std::string path = pathFor(name);
    // Any failure to open the file is reported as a missing saved game; only a read that breaks
    // later gets the "cannot read" text. An empty file loads as zero bytes, which differs from
    // null.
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

bool SavedGameFolder::save(const std::string& name, const std::vector<unsigned char>& bytes, std::string& error) const {
    std::error_code made;
    std::filesystem::create_directories(_folder, made);
    removeLeftoverTemporaries();
    const std::string_view view(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    return engine::FileUtils::replaceFileAtomically(pathFor(name), view, error);
}

bool SavedGameFolder::remove(const std::string& name, std::string& error) const {
    std::error_code failure;
    // Removing a file that does not exist sets no error code, so it counts as success.
    std::filesystem::remove(pathFor(name), failure);
    if (!failure) return true;
    error = "cannot remove the saved game '" + name + "': " + failure.message();
    return false;
}

// Writes the temporary but never moves it over the target, so the previous save stays as it was.
void SavedGameFolder::saveCutShort(const std::string& name, const std::vector<unsigned char>& bytes,
                                   size_t written) const {
    std::error_code made;
    std::filesystem::create_directories(_folder, made);
    std::string temporary;
    const int fd = engine::FileUtils::openTemporaryFor(pathFor(name), temporary);
    if (fd < 0) return;
    // The smaller size keeps the write inside the buffer: asking for 10 of 4 bytes writes 4.
    const ssize_t kept = ::write(fd, bytes.data(), std::min(written, bytes.size()));
    (void)kept;  // whatever reached the file is what a killed process leaves
    ::close(fd);
}

}  // namespace gamekit
