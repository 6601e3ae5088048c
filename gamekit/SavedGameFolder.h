#pragma once
#include <optional>
#include <string>
#include <vector>

namespace gamekit {

// Saved games as files of one folder, one file per name. A save replaces its file atomically
// (engine::FileUtils::replaceFileAtomically), so a save cut short leaves the old one whole; the
// temporary file it leaves ("<file>.XXXXXX") is removed by the next save or load.
class SavedGameFolder {
public:
    explicit SavedGameFolder(std::string folder) : _folder(std::move(folder)) {}

    const std::string& folder() const { return _folder; }
    // Names in sorted order; temporary files of unfinished saves are not saved games.
    std::vector<std::string> names() const;
    // Null when there is no such saved game (or it cannot be read: `error` says why).
    // Both first remove what saves cut short left behind (one log line when there was any).
    std::optional<std::vector<unsigned char>> load(const std::string& name, std::string& error) const;
    bool save(const std::string& name, const std::vector<unsigned char>& bytes, std::string& error) const;
    // No such saved game afterwards; false with `error` when it stays.
    bool remove(const std::string& name, std::string& error) const;

    // The file of a name: letters, digits, '-' and '_' kept, every other byte as %XX.
    static std::string fileNameFor(const std::string& name);
    static std::optional<std::string> nameForFile(const std::string& fileName);

    // A save that stops after `written` bytes of the temporary file, as if the process died there.
    void saveCutShort(const std::string& name, const std::vector<unsigned char>& bytes, size_t written) const;

private:
    std::string pathFor(const std::string& name) const;
    void removeLeftoverTemporaries() const;

    std::string _folder;
};

}  // namespace gamekit
