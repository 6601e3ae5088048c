/*
 * Loads sprite sheets into a table of frames by name and remembers which sheet added which frame.
 * Adding a sheet finds its texture, or makes a blank one, and readSheet then registers the frames
 * in both _frames and _framesBySheet. The first answers lookups; the second tells whether a sheet
 * is loaded and lets removal hand a shared name back to another sheet. Both hold references, so a
 * frame that lost its name to a later sheet stays alive while its own sheet is loaded.
 */
#include "engine/render/SpriteFrameCache.h"

#include <cstdlib>

#include "engine/base/Log.h"
#include "engine/base/ResetRegistry.h"
#include "engine/io/FileUtils.h"
#include "engine/render/TextureCache.h"

namespace engine {
namespace {

SpriteFrameCache* s_frameCache = nullptr;
constexpr int kSheetFormat = 2;

// The numbers of "{{x,y},{w,h}}" or "{x,y}"; false unless exactly `count` of them.
bool readNumbers(const std::string& text, float* out, size_t count) {
    // Braces, commas and spaces are all plain separators, so nesting is not checked:
    // "{{2,3},{40,50}}" reads as 2, 3, 40, 50.
    size_t found = 0;
    const char* p = text.c_str();
    while (*p) {
        if (*p == '{' || *p == '}' || *p == ',' || *p == ' ') {
            ++p;
            continue;
        }
        char* end = nullptr;
        float value = std::strtof(p, &end);
        // Stops at text that is no number, and at one number too many before it could be written
        // past the end of out.
        if (end == p || found == count) return false;
        out[found++] = value;
        p = end;
    }
    return found == count;
}

bool readRect(const ValueMap& map, const char* key, Rect& out) {
    auto it = map.find(key);
    float n[4];
    // A negative width or height is refused like a missing key, and out is left untouched.
    if (it == map.end() || !readNumbers(it->second.asString(), n, 4) || n[2] < 0 || n[3] < 0) return false;
    out = Rect(n[0], n[1], n[2], n[3]);
    return true;
}

bool readPair(const ValueMap& map, const char* key, float& first, float& second) {
    auto it = map.find(key);
    float n[2];
    if (it == map.end() || !readNumbers(it->second.asString(), n, 2)) return false;
    first = n[0];
    second = n[1];
    return true;
}

std::string folderOf(const std::string& path) {
    size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? "" : path.substr(0, slash + 1);
}

std::string withPngExtension(const std::string& plist) {
    // "ui/menu.plist" becomes "ui/menu.png"; a name without a dot just gains the extension.
    size_t dot = plist.find_last_of('.');
    return (dot == std::string::npos ? plist : plist.substr(0, dot)) + ".png";
}

}  // namespace

SpriteFrameCache* SpriteFrameCache::getInstance() {
    if (!s_frameCache) {
        s_frameCache = new SpriteFrameCache();
        registerSingleton(s_frameCache, "SpriteFrameCache");
    }
    return s_frameCache;
}

void SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist) {
    if (isSpriteFramesWithFileLoaded(plist)) return;
    ValueMap sheet = FileUtils::getInstance()->getValueMapFromFile(plist);
    if (sheet.empty()) return;  // the file lookup or the reader has said why
    // Indexing with [] adds an empty entry when the sheet has no metadata, where at() would throw.
    // The reference keeps the texture alive while its frames are made.
    RefPtr<Texture2D> texture = textureForSheet(plist, sheet["metadata"].asValueMap());
    readSheet(plist, sheet, texture.get());
}

void SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist, Texture2D* texture) {
    // Checked before the texture, so a sheet already loaded returns quietly even when the texture
    // is null.
    if (isSpriteFramesWithFileLoaded(plist)) return;
    if (!texture) {
        Log::line("SpriteFrameCache: no texture for the frames of " + plist);
        return;
    }
    ValueMap sheet = FileUtils::getInstance()->getValueMapFromFile(plist);
    if (!sheet.empty()) readSheet(plist, sheet, texture);
}

Texture2D* SpriteFrameCache::textureForSheet(const std::string& plist, const ValueMap& metadata) {
    auto named = metadata.find("textureFileName");
    std::string file = named != metadata.end() && !named->second.asString().empty() ? named->second.asString()
                                                                                    : withPngExtension(plist);
    FileUtils* files = FileUtils::getInstance();
    TextureCache* textures = TextureCache::getInstance();
    // Tried in order: a texture cached under this name, the file as named, the file in the sheet's
    // own folder, and last a blank texture.
    if (Texture2D* cached = textures->getTextureForKey(file)) return cached;
    if (files->isFileExist(file)) return textures->addImage(file);
    std::string beside = folderOf(files->fullPathForFilename(plist)) + file;
    if (files->isFileExist(beside)) return textures->addImage(beside);

    // A size that is missing, below one pixel or above any texture's (NaN and infinities included)
    // falls back to a single pixel; only sizes in range are cast.
    auto fits = [](float side) { return side >= 1 && side <= static_cast<float>(Texture2D::MAX_SIDE); };
    float width = 0, height = 0;
    // One bad side resets both, so "{512,0}" gives a 1x1 texture and not 512x1.
    if (!readPair(metadata, "size", width, height) || !fits(width) || !fits(height)) width = height = 1;
    Log::line("SpriteFrameCache: missing picture " + file + " of " + plist);
    return textures->addBlankTexture(file, static_cast<int>(width), static_cast<int>(height));
}

bool SpriteFrameCache::readSheet(const std::string& plist, const ValueMap& sheet, Texture2D* texture) {
    static const ValueMap kNone;
    const ValueMap& metadata = sheet.count("metadata") ? sheet.at("metadata").asValueMap() : kNone;
    auto format = metadata.find("format");
    // A sheet that states no format is accepted.
    if (format != metadata.end() && format->second.asInt() != kSheetFormat) {
        Log::line("SpriteFrameCache: " + plist + " has sheet format " + format->second.asString() + ", not 2");
        return false;
    }
    if (!texture) return false;
    // Creating this entry is what marks the sheet as loaded, even if it yields no frames. The
    // refusals above return before it, so such a sheet can be added again later.
    auto& added = _framesBySheet[plist];
    if (!sheet.count("frames")) return true;
    for (const auto& [name, value] : sheet.at("frames").asValueMap()) {
        const ValueMap& entry = value.asValueMap();
        Rect rect;
        float offsetX = 0, offsetY = 0, sourceW = 0, sourceH = 0;
        if (!readRect(entry, "frame", rect)) {
            Log::line("SpriteFrameCache: frame " + name + " of " + plist + " has no usable rect");
            continue;
        }
        // The result is ignored because the offset is optional: on failure readPair leaves both
        // values at 0.
        readPair(entry, "offset", offsetX, offsetY);
        if (!readPair(entry, "sourceSize", sourceW, sourceH)) {
            sourceW = rect.size.width;
            sourceH = rect.size.height;
        }
        bool rotated = entry.count("rotated") && entry.at("rotated").asBool();
        SpriteFrame* frame =
            SpriteFrame::createWithTexture(texture, rect, rotated, Vec2(offsetX, offsetY), Size(sourceW, sourceH));
        if (!frame) continue;
        addSpriteFrame(frame, name);
        added.emplace_back(name, frame);
    }
    return true;
}

void SpriteFrameCache::removeSpriteFramesFromFile(const std::string& plist) {
    auto sheet = _framesBySheet.find(plist);
    if (sheet == _framesBySheet.end()) return;
    std::set<std::string> freed;
    for (const auto& [name, frame] : sheet->second) {
        auto current = _frames.find(name);
        // Compares the frame itself and not just the name, as a later sheet may have taken the
        // name over. If sheets A and B both hold "coin" and B came last, removing A leaves B's
        // frame in place.
        if (current != _frames.end() && current->second.get() == frame.get()) {
            _frames.erase(current);
            freed.insert(name);
        }
    }
    // The entry must go before names are restored, or the removed sheet's own frames would be
    // found again.
    _framesBySheet.erase(sheet);
    restoreSharedNames(freed);
}

// Two sheets may carry a frame of the same name; the one loaded last owns the name, and when it goes
// the name falls back to the frame of a sheet still loaded.
void SpriteFrameCache::restoreSharedNames(const std::set<std::string>& names) {
    if (names.empty()) return;
    for (const auto& [plist, frames] : _framesBySheet) {
        for (const auto& [name, frame] : frames) {
            // The first sheet found wins, and the map is ordered by sheet path, so among several
            // candidates load order plays no part.
            if (names.count(name) && !_frames.count(name)) _frames[name] = frame.get();
        }
    }
}

void SpriteFrameCache::addSpriteFrame(SpriteFrame* frame, const std::string& name) {
    if (!frame) return;
    // The frame carries one name, so registering it under a second name changes what getName
    // returns for both.
    frame->setName(name);
    _frames[name] = frame;
}

// The sheet's record is untouched, so the sheet still counts as loaded and adding it again does
// not bring the name back.
void SpriteFrameCache::removeSpriteFrameByName(const std::string& name) { _frames.erase(name); }

void SpriteFrameCache::removeSpriteFrames() {
    _frames.clear();
    // Clearing the records too lets the same sheets be loaded again.
    _framesBySheet.clear();
}

SpriteFrame* SpriteFrameCache::getSpriteFrameByName(const std::string& name) {
    SpriteFrame* frame = findSpriteFrame(name);
    // insert reports true only for a name not yet in the set, which limits the log to one line per
    // name.
    if (!frame && _reportedMissing.insert(name).second) Log::line("SpriteFrameCache: no sprite frame " + name);
    return frame;
}

SpriteFrame* SpriteFrameCache::findSpriteFrame(const std::string& name) const {
    auto it = _frames.find(name);
    return it == _frames.end() ? nullptr : it->second.get();
}

}  // namespace engine
