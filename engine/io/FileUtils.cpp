/*
 * Finds and reads files by name, and replaces files so that a reader sees the old content or the
 * new. Lookups all go through locate(), which tries the search folders before the resource root;
 * the readers on top of it differ in what they log. Writing a value map turns it into text and
 * hands it to replaceFileAtomically(), which fills a temporary file, flushes it and renames it
 * into place. The write hook and the cleanup of leftover temporaries are static and need no
 * instance.
 */
#include "engine/io/FileUtils.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

#include "engine/base/Log.h"
#include "engine/base/ResetRegistry.h"
#include "engine/io/PropertyList.h"

namespace engine {
namespace {
FileUtils* s_fileUtils = nullptr;
namespace fs = std::filesystem;

// The error_code overload keeps a missing or inaccessible path from throwing; it just counts as no
// file.
bool isRegularFile(const fs::path& path) {
    std::error_code error;
    return fs::is_regular_file(path, error);
}

// write() may take only part of the bytes or be interrupted by a signal, so this continues from
// `done` until all are written. Empty input succeeds without a call.
bool writeAll(int fd, std::string_view bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        ssize_t written = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return false;
        done += static_cast<size_t>(written);
    }
    return true;
}

// The whole file at `path`; false when it cannot be opened or read.
bool readFileAt(const std::string& path, std::string& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream buffer;
    buffer << in.rdbuf();
    // An empty file sets failbit on `buffer`, not badbit on `in`, so it still reads successfully
    // as "".
    if (in.bad()) return false;
    out = buffer.str();
    return true;
}

// The rename itself reaches the disk only with its folder.
void syncFolder(const fs::path& folder) {
    // A bare file name has an empty parent path, which means the current folder.
    int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // Best effort: the rename has already happened by now, so a failure here is not reported.
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}
}  // namespace

FileUtils* FileUtils::getInstance() {
    if (!s_fileUtils) {
        s_fileUtils = new FileUtils();
        registerSingleton(s_fileUtils, "FileUtils");
    }
    return s_fileUtils;
}

std::string FileUtils::bundledResourceRoot() { return SKYREAVE_RESOURCE_DIR; }

FileUtils::FileUtils() : _resourceRoot(bundledResourceRoot()) {}

void FileUtils::setResourceRoot(const std::string& root) { _resourceRoot = root; }

void FileUtils::setSearchPaths(const std::vector<std::string>& paths) { _searchPaths = paths; }

void FileUtils::setWritablePath(const std::string& folder) {
    // Kept even when the folder cannot be created.
    _writablePath = folder;
    std::error_code error;
    fs::create_directories(folder, error);
    if (error) Log::line("FileUtils: cannot create the save folder " + folder + ": " + error.message());
}

// With root "/res" and search folder "hd", "a.png" is tried as "/res/hd/a.png", then as
// "/res/a.png". The first regular file wins; directories do not count.
std::string FileUtils::locate(const std::string& name) const {
    if (name.empty()) return "";
    fs::path asGiven(name);
    // Must come before the joins below: appending an absolute path with `/` discards the left
    // side, so the search folders would have no effect.
    if (asGiven.is_absolute()) return isRegularFile(asGiven) ? name : "";
    for (const auto& folder : _searchPaths) {
        fs::path base = fs::path(folder).is_absolute() ? fs::path(folder) : fs::path(_resourceRoot) / folder;
        fs::path candidate = base / name;
        if (isRegularFile(candidate)) return candidate.string();
    }
    fs::path inRoot = fs::path(_resourceRoot) / name;
    return isRegularFile(inRoot) ? inRoot.string() : "";
}

std::string FileUtils::fullPathForFilename(const std::string& name) const {
    std::string path = locate(name);
    // isFileExist() calls locate() directly, so merely asking about a file does not log.
    if (path.empty() && !name.empty() && _popupNotify) Log::line("FileUtils: file not found: " + name);
    return path;
}

bool FileUtils::isFileExist(const std::string& name) const { return !locate(name).empty(); }

bool FileUtils::readWhole(const std::string& name, std::string& out) const {
    std::string path = fullPathForFilename(name);
    if (path.empty()) return false;
    if (readFileAt(path, out)) return true;
    // Logged whatever the popup setting, since the file was found but could not be read.
    Log::line("FileUtils: cannot read " + path);
    return false;
}

std::string FileUtils::getStringFromFile(const std::string& name) const {
    std::string text;
    return readWhole(name, text) ? text : std::string();
}

std::vector<unsigned char> FileUtils::getDataFromFile(const std::string& name) const {
    std::string text;
    if (!readWhole(name, text)) return {};
    return std::vector<unsigned char>(text.begin(), text.end());
}

bool FileUtils::readPropertyList(const std::string& name, std::string& text, std::string& path) const {
    // Uses locate() rather than fullPathForFilename(), which could add a second log line for the
    // same missing file.
    path = locate(name);
    if (path.empty()) {
        Log::line("FileUtils: cannot read the property list " + name + ": file not found");
        return false;
    }
    if (readFileAt(path, text)) return true;
    Log::line("FileUtils: cannot read the property list " + path);
    return false;
}

ValueMap FileUtils::getValueMapFromFile(const std::string& name) const {
    std::string text, path;
    return readPropertyList(name, text, path) ? PropertyList::parseMap(text, path) : ValueMap();
}

ValueVector FileUtils::getValueVectorFromFile(const std::string& name) const {
    std::string text, path;
    return readPropertyList(name, text, path) ? PropertyList::parseVector(text, path) : ValueVector();
}

namespace {
// mkstemp() needs the six X at the very end. kTemporaryLength must stay equal to this pattern's
// length, because targetOfTemporary() cuts off that many characters.
constexpr const char* kTemporaryPattern = ".XXXXXX";
constexpr size_t kTemporaryLength = 7;  // the dot and six characters
FileUtils::WriteHook s_writeHook;
}  // namespace

void FileUtils::setWriteHook(WriteHook hook) { s_writeHook = std::move(hook); }

bool FileUtils::hasWriteHook() { return static_cast<bool>(s_writeHook); }

void FileUtils::runWriteHook(const std::string& path, size_t size,
                             const std::function<void(size_t first)>& writeFirst) {
    // Does nothing without a hook, so callers need not check first.
    if (s_writeHook) s_writeHook(path, size, writeFirst);
}

int FileUtils::removeLeftoverTemporaries(const std::string& folder,
                                         const std::function<bool(const std::string& target)>& isOwn) {
    std::error_code error;
    int removed = 0;
    // A folder that cannot be opened gives an end iterator, and the result is 0.
    for (const auto& entry : fs::directory_iterator(folder, error)) {
        const std::optional<std::string> target = targetOfTemporary(entry.path().filename().string());
        // The name alone proves little: "save.backup" also looks like a temporary, of "save". So
        // `isOwn` must accept the target before anything is deleted.
        if (!target || !isOwn(*target) || !entry.is_regular_file(error)) continue;
        if (::unlink(entry.path().c_str()) == 0) ++removed;
    }
    return removed;
}

int FileUtils::openTemporaryFor(const std::string& path, std::string& temporary) {
    temporary = path + kTemporaryPattern;
    // Overwrites the X in place, so `temporary` then holds the real name. It lies beside the
    // target, which keeps the later rename within one folder.
    return ::mkstemp(temporary.data());
}

std::optional<std::string> FileUtils::targetOfTemporary(const std::string& fileName) {
    // A name that is only the suffix has no target, so a returned target is never empty.
    if (fileName.size() <= kTemporaryLength) return std::nullopt;
    const size_t dot = fileName.size() - kTemporaryLength;
    if (fileName[dot] != '.') return std::nullopt;
    for (size_t i = dot + 1; i < fileName.size(); ++i) {
        const char c = fileName[i];
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))) return std::nullopt;
    }
    return fileName.substr(0, dot);
}

// The order matters: the bytes are flushed before the rename, so the final name never refers to
// content that is not yet on disk, and the folder is flushed after it. The target's folder must
// already exist.
bool FileUtils::replaceFileAtomically(const std::string& path, std::string_view bytes, std::string& error) {
    std::string temporary;
    int fd = openTemporaryFor(path, temporary);
    if (fd < 0) {
        error = "cannot write " + path + ": " + std::strerror(errno);
        return false;
    }
    // At this point the temporary file is still empty and the old file at `path` is untouched.
    runWriteHook(path, bytes.size(), [fd, bytes](size_t first) { writeAll(fd, bytes.substr(0, first)); });
    // mkstemp() creates the file readable and writable by its owner only; fchmod() gives it
    // ordinary file permissions before it takes the target's place.
    bool written = ::fchmod(fd, 0644) == 0 && writeAll(fd, bytes) && ::fsync(fd) == 0;
    // Saved at once, because close() and unlink() may change errno.
    int writeError = errno;
    // close() stands first so that it runs even after a failed write; its own failure also
    // prevents the rename.
    written = (::close(fd) == 0) && written;
    if (written && ::rename(temporary.c_str(), path.c_str()) == 0) {
        syncFolder(fs::path(path).parent_path());
        return true;
    }
    // Still true here means that the rename failed, so its errno is the one to report.
    if (written) writeError = errno;
    ::unlink(temporary.c_str());
    error = "cannot write " + path + ": " + std::strerror(writeError);
    return false;
}

bool FileUtils::writeValueMapToFile(const ValueMap& map, const std::string& path) const {
    fs::path target(path);
    // Without a save folder, a relative path stays relative to the working directory.
    if (target.is_relative() && !_writablePath.empty()) target = fs::path(_writablePath) / target;
    std::string error;
    if (replaceFileAtomically(target.string(), PropertyList::toText(map), error)) return true;
    Log::line("FileUtils: " + error);
    return false;
}

}  // namespace engine
