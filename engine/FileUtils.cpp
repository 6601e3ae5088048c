/*
 * Turns file names into paths and reads whole files through one shared instance. Both readers go
 * through readWhole, which relies on fullPathForFilename, so the search order and the logging of
 * missing files are decided in one place. The writable folder is stored separately and is not part
 * of the search.
 */
#include "engine/FileUtils.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

#include "engine/Log.h"
#include "engine/ResetRegistry.h"

namespace engine {
namespace {
FileUtils* s_fileUtils = nullptr;
namespace fs = std::filesystem;

bool isRegularFile(const fs::path& path) {
    std::error_code error;
    // The error_code overload reports failure instead of throwing, so a missing or unreachable
    // path simply counts as no file. Directories do not count either.
    return fs::is_regular_file(path, error);
}
}  // namespace

FileUtils* FileUtils::getInstance() {
    if (!s_fileUtils) {
        s_fileUtils = new FileUtils();
        registerSingleton(s_fileUtils, "FileUtils");
    }
    return s_fileUtils;
}

FileUtils::FileUtils() : _resourceRoot(SKYREAVE_RESOURCE_DIR) {}

void FileUtils::setResourceRoot(const std::string& root) { _resourceRoot = root; }

void FileUtils::setSearchPaths(const std::vector<std::string>& paths) { _searchPaths = paths; }

void FileUtils::setWritablePath(const std::string& folder) {
    // The path is kept even if the folder cannot be created; the failure is only logged. Missing
    // parent folders are created too, and an existing folder is no error.
    _writablePath = folder;
    std::error_code error;
    fs::create_directories(folder, error);
    if (error) Log::line("FileUtils: cannot create the save folder " + folder + ": " + error.message());
}

std::string FileUtils::fullPathForFilename(const std::string& name) const {
    if (name.empty()) return "";
    fs::path asGiven(name);
    // An absolute name is checked only as given and never looked up in the search folders.
    if (asGiven.is_absolute()) {
        if (isRegularFile(asGiven)) return name;
    } else {
        for (const auto& folder : _searchPaths) {
            // With root "/res" and search folder "hd", "a.png" is tried as "/res/hd/a.png" and
            // then as "/res/a.png"; the first regular file wins, so earlier folders override later
            // ones.
            fs::path base = fs::path(folder).is_absolute() ? fs::path(folder) : fs::path(_resourceRoot) / folder;
            fs::path candidate = base / name;
            if (isRegularFile(candidate)) return candidate.string();
        }
        fs::path inRoot = fs::path(_resourceRoot) / name;
        if (isRegularFile(inRoot)) return inRoot.string();
    }
    if (_popupNotify) Log::line("FileUtils: file not found: " + name);
    return "";
}

// Uses the normal lookup with its log line muted, as not finding the file is a valid answer here.
// The former setting is put back afterwards.
bool FileUtils::isFileExist(const std::string& name) const {
    FileUtils* self = const_cast<FileUtils*>(this);
    bool notify = self->_popupNotify;
    self->_popupNotify = false;
    bool found = !fullPathForFilename(name).empty();
    self->_popupNotify = notify;
    return found;
}

bool FileUtils::readWhole(const std::string& name, std::string& out) const {
    std::string path = fullPathForFilename(name);
    if (path.empty()) return false;
    // Binary mode keeps the bytes unchanged, which getDataFromFile needs.
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        Log::line("FileUtils: cannot read " + path);
        return false;
    }
    std::ostringstream buffer;
    buffer << in.rdbuf();
    // An empty file still succeeds with an empty string. On failure `out` is left untouched.
    out = buffer.str();
    return true;
}

std::string FileUtils::getStringFromFile(const std::string& name) const {
    std::string text;
    // A missing file and an empty one look the same to the caller; isFileExist tells them apart.
    return readWhole(name, text) ? text : std::string();
}

std::vector<unsigned char> FileUtils::getDataFromFile(const std::string& name) const {
    std::string text;
    if (!readWhole(name, text)) return {};
    return std::vector<unsigned char>(text.begin(), text.end());
}

}  // namespace engine
