#pragma once
#include <memory>
#include <set>
#include <string>
#include <unordered_map>

#include "engine/text/BitmapFont.h"

namespace engine {

// Bitmap fonts by file name, read once through the file search folders.
class BitmapFontCache {
public:
    static BitmapFontCache* getInstance();

    // Null, with one log line per name, when the file is missing or is no font.
    std::shared_ptr<const BitmapFont> fontForFile(const std::string& fileName);
    bool isLoaded(const std::string& fileName) const { return _fonts.count(fileName) != 0; }
    void removeAll() { _fonts.clear(); }
    // True the first time a font's missing letter is asked about, so labels report it once.
    bool isFirstReportOfMissingLetter(const std::string& fileName, char32_t codePoint) {
        return _reportedMissing.insert({fileName, codePoint}).second;
    }

private:
    std::unordered_map<std::string, std::shared_ptr<const BitmapFont>> _fonts;  // null for a failed name
    std::set<std::pair<std::string, char32_t>> _reportedMissing;
};

}  // namespace engine
