/*
 * Hands out one shared texture per key. Each add call looks the key up first and builds a texture
 * only when the key is new, so a second request gets the object of the first. A build that fails
 * stores nothing, so a later request for that key tries again. Background requests are gathered
 * per file in _pending and answered together by one piece of work posted to the director, which
 * then takes the same path as a direct addImage.
 */
#include "engine/render/TextureCache.h"

#include "engine/base/Log.h"
#include "engine/base/ResetRegistry.h"
#include "engine/io/FileUtils.h"
#include "engine/io/PngCodec.h"
#include "engine/scene/Director.h"

namespace engine {
namespace {
TextureCache* s_textureCache = nullptr;
}

TextureCache* TextureCache::getInstance() {
    if (!s_textureCache) {
        s_textureCache = new TextureCache();
        registerSingleton(s_textureCache, "TextureCache");
    }
    return s_textureCache;
}

Texture2D* TextureCache::addImage(const std::string& file) {
    if (Texture2D* cached = getTextureForKey(file)) return cached;
    std::string path = FileUtils::getInstance()->fullPathForFilename(file);
    if (path.empty()) return nullptr;
    int width = 0, height = 0;
    if (!PngCodec::readSizeOfFile(path, width, height)) {
        Log::line("TextureCache: not a PNG image: " + file);
        return nullptr;
    }
    // Stored under the name as asked for, not the resolved path, so two spellings that lead to one
    // file give two textures.
    Texture2D* texture = Texture2D::create(file, width, height);
    if (texture) _textures[file] = texture;
    return texture;
}

Texture2D* TextureCache::addImage(const Image& image, const std::string& key) {
    if (Texture2D* cached = getTextureForKey(key)) return cached;
    Texture2D* texture = Texture2D::createWithImage(key, image);
    if (texture) _textures[key] = texture;
    return texture;
}

Texture2D* TextureCache::addBlankTexture(const std::string& key, int pixelsWide, int pixelsHigh) {
    if (Texture2D* cached = getTextureForKey(key)) return cached;
    Texture2D* texture = Texture2D::create(key, pixelsWide, pixelsHigh);
    if (texture) _textures[key] = texture;
    return texture;
}

void TextureCache::addImageAsync(const std::string& file, Completion completion) {
    auto& waiting = _pending[file];
    // An empty list means no load is queued for this file. With three requests before the next
    // frame, the first posts the work and the other two only append; completeAsync then answers
    // all three in order.
    bool first = waiting.empty();
    waiting.push_back(std::move(completion));
    if (first) Director::getInstance()->post([file] { TextureCache::getInstance()->completeAsync(file); });
}

void TextureCache::completeAsync(const std::string& file) {
    auto found = _pending.find(file);
    if (found == _pending.end()) return;
    // The list is taken out and its entry erased before a completion runs. A completion that asks
    // for the same file again then starts a new list and a new post, instead of growing the vector
    // being walked.
    std::vector<Completion> completions = std::move(found->second);
    _pending.erase(found);
    // Held by a RefPtr, so the texture outlives a completion that removes it from the cache while
    // others still wait for it.
    RefPtr<Texture2D> texture = addImage(file);
    for (auto& completion : completions)
        if (completion) completion(texture.get());
}

Texture2D* TextureCache::getTextureForKey(const std::string& key) const {
    auto it = _textures.find(key);
    return it == _textures.end() ? nullptr : it->second.get();
}

void TextureCache::removeTextureForKey(const std::string& key) { _textures.erase(key); }

void TextureCache::removeTexture(Texture2D* texture) {
    for (auto it = _textures.begin(); it != _textures.end(); ++it) {
        if (it->second.get() == texture) {
            _textures.erase(it);
            return;
        }
    }
}

void TextureCache::removeAllTextures() { _textures.clear(); }

void TextureCache::removeUnusedTextures() {
    for (auto it = _textures.begin(); it != _textures.end();) {
        // A count of 1 is the cache's own reference. erase returns the next entry, so the iterator
        // is advanced by hand only when an entry stays.
        if (it->second->getReferenceCount() == 1) it = _textures.erase(it);
        else ++it;
    }
}

std::vector<std::string> TextureCache::keys() const {
    std::vector<std::string> out;
    for (const auto& entry : _textures) out.push_back(entry.first);
    return out;
}

}  // namespace engine
