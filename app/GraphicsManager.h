#pragma once
#include <string>

#include "app/ResourcesManager.h"
#include "engine/base/RefPtr.h"
#include "engine/render/Texture2D.h"

namespace morvane {

// The process-wide graphics service: fits the game to the screen at start-up, keeps the effects level
// with a frame-time watchdog that can only lower it, and loads and releases the sprite sheets, frame
// animations, skeletons, particle descriptions and shader programs of a scene context.
// Main thread only.
class GraphicsManager final : public ResourcesManager {
public:
    // The effects level other parts read to decide on costly effects; lower values show more.
    enum Performance : int { HIGH = 0, MEDIUM = 1, LOW = 2 };

    static GraphicsManager* getInstance();
    ~GraphicsManager() = default;

    // Fits the game to the window's pixel size W x H: scale = sqrt(1024 x 768) / sqrt(W x H) gives the
    // content scale factor, points per metre 32 / scale and the reference size (1024 x 768) / scale;
    // also sets the resource folders and reads the skeleton scales. The effects level becomes LOW.
    void setResourcesQuality();

    // ---- effects level ----
    // The frame time above which a frame counts as slow: 0.05 s in the 30-frames mode, else 0.02 s.
    double getFPSThreshold() const;
    // One watchdog step on the director's last frame time (`dt` is not used). Sixty slow frames more
    // than fast ones lower the level by one; five fast frames in a row clear the count. Idle at LOW.
    void update(float dt);
    // Back to LOW with both counters cleared (after the frame-rate option changes).
    void resetAutoInfo();
    Performance getPerformance() const { return _performance; }
    // For development and tests that show the costly effects.
    void setPerformance(Performance performance) { _performance = performance; }
    int getSlowFrames() const { return _slowFrames; }
    int getFastFrames() const { return _fastFrames; }

    // sqrt(2048 x 1536) / sqrt(W x H): skeletons are drawn at their inner scale divided by it.
    // 1 until the fitting has run.
    float getHdRatio() const { return _hdRatio; }
    // The texture of the frame "refraction.png", linear and repeating; null until a context other than
    // INIT has been preloaded with that frame in the caches. Kept for the life of the process.
    engine::Texture2D* getRefractionTexture() const { return _refractionTexture.get(); }

    // ---- resources of a scene context ----
    // Sheets, animations, skeletons, particle descriptions and shaders of the context (and of the
    // shared context when asked), in that order, then the resources chosen from the navigation state.
    void preloadResources(Context context, bool withShared) override;
    // The context's own sheets, skeleton textures and frame animations; particles and shaders stay.
    void unloadResources(Context context) override;
    // Sheets and skeletons of the context and of the shared context, loading in the background.
    void preloadTexturesAsync(Context context);
    // The shader programs of the context and of the shared context.
    void preloadShaders(Context context);
    // The refraction texture (any context but INIT), and for GAME the stage sheet and hero skeleton
    // of the chosen level (and the training dummy in the tutorial), for MENU the four hero skeletons.
    void additionalPreloading(Context context);

    // ---- single resources, by catalogue name ----
    // name + ".plist" frames and name + ".png" texture. In the background the frames come only when
    // the texture has arrived, on a later frame.
    void preloadTexture(const std::string& name, bool async = false);
    void unloadTexture(const std::string& name);
    // Registers the skeleton data at once; a skeleton without an atlas suffix also loads name + ".png".
    void preloadSpine(const std::string& name, const std::string& atlasSuffix, bool async = false);
    // Drops the skeleton's texture; its data stays registered.
    void unloadSpine(const std::string& name);
    // The frames framePrefix + "_01.png" ... in the frame cache, played once with `delay` seconds each,
    // kept under `name`. Frames missing from the cache are left out (the cache names each once).
    void preloadAnimation(const std::string& name, const std::string& framePrefix, int frameCount, float delay);
    void unloadAnimation(const std::string& name);

private:
    GraphicsManager() = default;

    void preloadTexturesOfType(Resource::Type type, Context context, bool withShared, bool async);
    void preloadAnimations(Context context, bool withShared);
    void preloadParticles(Context context, bool withShared);
    void preloadShaders(Context context, bool withShared);
    void keepRefractionTexture();
    void preloadLevelResources();
    void preloadHeroSkeleton();

    Performance _performance = HIGH;
    engine::RefPtr<engine::Texture2D> _refractionTexture;
    float _hdRatio = 1.0f;
    int _slowFrames = 0;
    int _fastFrames = 0;
};

}  // namespace morvane
