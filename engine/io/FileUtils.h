#pragma once
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Value.h"

namespace engine {

// Files under a resource root, found through ordered search folders, and the writable save folder.
class FileUtils {
public:
    static FileUtils* getInstance();

    // The resources bundled with this build: the root until another is set.
    static std::string bundledResourceRoot();
    void setResourceRoot(const std::string& root);
    const std::string& getResourceRoot() const { return _resourceRoot; }

    // Folders relative to the resource root (or absolute), tried in order; the root itself is tried last.
    void setSearchPaths(const std::vector<std::string>& paths);
    const std::vector<std::string>& getSearchPaths() const { return _searchPaths; }

    // The save folder; created when missing.
    void setWritablePath(const std::string& folder);
    const std::string& getWritablePath() const { return _writablePath; }

    // Absolute or found path, or "" when the file is nowhere.
    std::string fullPathForFilename(const std::string& name) const;
    bool isFileExist(const std::string& name) const;
    // Whole file as text; "" when missing.
    std::string getStringFromFile(const std::string& name) const;
    // Whole file as bytes; empty when missing.
    std::vector<unsigned char> getDataFromFile(const std::string& name) const;

    // The root dictionary or array of a property-list file (see PropertyList); a missing, unreadable or
    // malformed file reads as an empty container with one log line.
    ValueMap getValueMapFromFile(const std::string& name) const;
    ValueVector getValueVectorFromFile(const std::string& name) const;
    // Replaces the file at `path` (relative paths are under the save folder) through a temporary file
    // renamed over it, so a crash leaves the old file or the new one, never a half-written one.
    // False after one log line when it cannot.
    bool writeValueMapToFile(const ValueMap& map, const std::string& path) const;

    // Replaces the file at `path` with `bytes` through a sibling temporary file that is flushed to the
    // disk and renamed over it, then flushes the folder: a crash leaves the old file or the new one,
    // never a half-written one, and no temporary file stays behind a failure. False with the reason in
    // `error`.
    static bool replaceFileAtomically(const std::string& path, std::string_view bytes, std::string& error);
    // The temporary file of such a replacement: "<path>.XXXXXX", six letters or digits in place of
    // the X, made and opened for writing. -1 (errno set) when it cannot be made. A process killed
    // before the rename leaves it behind; its owner removes such leftovers.
    static int openTemporaryFor(const std::string& path, std::string& temporary);
    // The file name that a leftover temporary stands for ("a.txt" for "a.txt.Zx81Qa"); nothing when
    // `fileName` is not named like one.
    static std::optional<std::string> targetOfTemporary(const std::string& fileName);
    // Removes the leftover temporary files in `folder` of the targets `isOwn` accepts (by file name);
    // returns how many went.
    static int removeLeftoverTemporaries(const std::string& folder,
                                         const std::function<bool(const std::string& target)>& isOwn);

    // Told of every write of a save file (a replacement's temporary file, the store's files) just
    // before it happens, with the file's path, the size and a way to write only the first bytes: a host
    // may end the process there, leaving a half-written file, as a kill in mid-write would. Set before
    // any thread writes; none by default.
    using WriteHook =
        std::function<void(const std::string& path, size_t size, const std::function<void(size_t first)>& writeFirst)>;
    static void setWriteHook(WriteHook hook);
    static bool hasWriteHook();
    static void runWriteHook(const std::string& path, size_t size, const std::function<void(size_t first)>& writeFirst);

    // When on, a lookup that finds nothing logs one line naming the file.
    void setPopupNotify(bool notify) { _popupNotify = notify; }
    bool isPopupNotify() const { return _popupNotify; }

private:
    FileUtils();
    // The path of a file without logging; "" when it is nowhere.
    std::string locate(const std::string& name) const;
    bool readWhole(const std::string& name, std::string& out) const;
    // The text of a property-list file and its path; false after one log line.
    bool readPropertyList(const std::string& name, std::string& text, std::string& path) const;

    std::string _resourceRoot;
    std::vector<std::string> _searchPaths;
    std::string _writablePath;
    bool _popupNotify = true;
};

}  // namespace engine
