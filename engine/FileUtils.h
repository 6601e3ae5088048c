#pragma once
#include <string>
#include <vector>

namespace engine {

// Files under a resource root, found through ordered search folders, and the writable save folder.
class FileUtils {
public:
    static FileUtils* getInstance();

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

    // When on, a lookup that finds nothing logs one line naming the file.
    void setPopupNotify(bool notify) { _popupNotify = notify; }
    bool isPopupNotify() const { return _popupNotify; }

private:
    FileUtils();
    bool readWhole(const std::string& name, std::string& out) const;

    std::string _resourceRoot;
    std::vector<std::string> _searchPaths;
    std::string _writablePath;
    bool _popupNotify = true;
};

}  // namespace engine
