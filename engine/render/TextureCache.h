#pragma once
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/io/Image.h"
#include "engine/render/Texture2D.h"

namespace engine {

// Textures by key (the file name as asked for). The cache holds one reference; whoever else keeps a
// texture (a sprite, a frame) keeps it alive after its removal from the cache.
class TextureCache {
public:
    using Completion = std::function<void(Texture2D*)>;

    static TextureCache* getInstance();

    // The cached texture, or one made from the PNG file found through the search folders (size from its
    // header). Null when the file is missing (the file lookup reports it) or is not a PNG (one line).
    Texture2D* addImage(const std::string& file);
    // A texture of a decoded picture under `key`; an existing texture of that key is kept.
    Texture2D* addImage(const Image& image, const std::string& key);
    // A texture of the given pixel size without a file, for sheets whose picture is missing.
    Texture2D* addBlankTexture(const std::string& key, int pixelsWide, int pixelsHigh);

    // Loads in the background: the texture enters the cache, and `completion` runs, on the main thread
    // during the next frame (null texture on failure). Requests for one file share one load.
    void addImageAsync(const std::string& file, Completion completion);
    size_t pendingAsyncCount() const { return _pending.size(); }

    Texture2D* getTextureForKey(const std::string& key) const;
    void removeTextureForKey(const std::string& key);
    void removeTexture(Texture2D* texture);
    void removeAllTextures();
    // Drops the textures nobody but the cache holds.
    void removeUnusedTextures();
    std::vector<std::string> keys() const;

private:
    void completeAsync(const std::string& file);

    std::map<std::string, RefPtr<Texture2D>> _textures;
    std::map<std::string, std::vector<Completion>> _pending;
};

}  // namespace engine
