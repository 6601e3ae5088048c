#pragma once

namespace morvane {

// The process-wide graphics service. So far it holds the start-up fitting to the screen and what
// that fitting sets; the loading of graphic resources by scene context joins it later.
class GraphicsManager {
public:
    // The effects level other parts read to decide on costly effects.
    enum Performance : int { HIGH = 0, MEDIUM = 1, LOW = 2 };

    static GraphicsManager* getInstance();

    // Fits the game to the window's pixel size W x H: scale = sqrt(1024 x 768 / (W x H)), the content
    // scale factor, points per metre 32 / scale, the reference size, the resource folders and the
    // skeleton scales; the performance level becomes LOW.
    void setResourcesQuality();

    Performance getPerformance() const { return _performance; }
    // sqrt(2048 x 1536) / sqrt(W x H): skeletons are drawn at their inner scale divided by it.
    // 1 until the fitting has run.
    float getHdRatio() const { return _hdRatio; }

private:
    GraphicsManager() = default;

    Performance _performance = HIGH;
    float _hdRatio = 1.0f;
};

}  // namespace morvane
