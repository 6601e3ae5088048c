/*
 * Reads bitmap font files on first request and keeps the outcome under the name asked for, so
 * later requests share one parsed font. A failed name is kept as null and costs no second file
 * lookup until the cache is cleared.
 */
#include "engine/text/BitmapFontCache.h"

#include "engine/base/Log.h"
#include "engine/base/ResetRegistry.h"
#include "engine/io/FileUtils.h"

namespace engine {
namespace {
BitmapFontCache* s_fontCache = nullptr;

// For example "fonts/a.fnt" gives "fonts", and a bare "a.fnt" gives an empty string.
std::string folderOf(const std::string& path) {
    size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? "" : path.substr(0, slash);
}
}  // namespace

BitmapFontCache* BitmapFontCache::getInstance() {
    if (!s_fontCache) {
        s_fontCache = new BitmapFontCache();
        registerSingleton(s_fontCache, "BitmapFontCache");
    }
    return s_fontCache;
}

std::shared_ptr<const BitmapFont> BitmapFontCache::fontForFile(const std::string& fileName) {
    auto found = _fonts.find(fileName);
    if (found != _fonts.end()) return found->second;

    std::shared_ptr<BitmapFont> font;
    std::string path = FileUtils::getInstance()->fullPathForFilename(fileName);
    if (!path.empty()) {
        std::string error;
        font = BitmapFont::parse(FileUtils::getInstance()->getStringFromFile(path), error);
        // The folder is set while the font can still be changed; callers get it as const.
        if (font) font->setFolder(folderOf(path));
        else Log::line("BitmapFontCache: " + fileName + " is not a bitmap font: " + error);
    } else if (!FileUtils::getInstance()->isPopupNotify()) {
        Log::line("BitmapFontCache: font not found: " + fileName);
    }
    _fonts[fileName] = font;
    return font;
}

}  // namespace engine
