#pragma once
#include <functional>
#include <string>
#include <vector>

#include "data/Card.h"
#include "engine/base/RefVector.h"
#include "engine/scene/Node.h"
#include "run/LevelData.h"

namespace engine {
class Sprite;
}

namespace morvane {

class ClippingBar;
class GameLabel;

// The progress bar of one hero's challenge world on the challenge map: the share of completed
// levels as a filling bar and a percentage, five trophy tiers of 20 % each with their icons (the
// next one enlarged and pulsing over a marker), the big trophy of the tier reached, and the
// animation that counts a freshly completed level in and tells the map each tier it reaches.
//
// Building the bar consumes the one-shot completed flags of the world's levels, so a completion is
// animated once.
class SecondaryProgress : public engine::Node {
public:
    using TierCallback = std::function<void(SecondaryProgress*, Card::Rarity)>;

    static constexpr int TIER_COUNT = 5;
    static constexpr int TIER_STEP = 20;  // percent a tier
    static constexpr const char* BACKGROUND_FRAME = "challenge_progress_background.png";
    static constexpr const char* BAR_FRAME_FRAME = "challenge_progress_bar_frame.png";
    static constexpr const char* BAR_FRAME = "challenge_progress_bar.png";
    static constexpr const char* SEPARATOR_FRAME = "challenge_progress_separator.png";
    static constexpr const char* MARKER_FRAME = "challenge_progress_marker.png";
    static constexpr const char* SPARKLE_FRAME = "flare_03.png";
    static constexpr const char* SPARKLE_BRIGHT_FRAME = "challenge_trophy_bright.png";
    static constexpr const char* BAR_SOUND = "sfx_challenge_bar.ogg";
    static constexpr float COUNT_DURATION = 0.5f;
    static constexpr float ICON_SCALE = 0.8f;
    static constexpr float NEXT_ICON_SCALE = 1.3f;
    static constexpr float DIMMED_OPACITY = 100;

    // Null when a picture or the label's font is missing.
    static SecondaryProgress* create(const std::string& world, TierCallback tierCallback);
    virtual bool init(const std::string& world, TierCallback tierCallback);

    // 0 below 20 %, else the highest k of 1 to 5 with percentage >= 20 k.
    int getTrophyLevel() const;
    static int trophyLevelOf(int percentage);
    // The trophy of the tier reached, with its sparkles and pulse; the hero class's empty stand at tier 0.
    engine::Sprite* getBigTrophy() const;
    engine::Vec2 getBigTrophyRelativePosition() const;
    // "" at tier 0.
    std::string getBigTrophyMeteorParticles() const;
    std::string getBigTrophyExplosionParticles() const;

    bool needsCompletedAnimation() const { return _needsCompletedAnimation; }
    bool isNotCompletedYet() const { return _notCompletedYet; }
    // The first unlocked level of the world in catalogue order; LevelData::invalidLevel() for none.
    LevelData nextLevel() const;

    // Counts one more completed level in: label and bar run to the new percentage, each tier the bar
    // crosses rebuilds the icons and is told, then `callback` runs.
    void runCompleteLevelAnimation(std::function<void()> callback);
    // Rebuilds the tier icons from the percentage.
    void redoIcons();

    const std::string& getWorld() const { return _world; }
    Card::Id getHero() const { return _hero; }
    int getTotalLevels() const { return _totalLevels; }
    int getCompletedLevels() const { return _completedLevels; }
    int getPercentage() const { return _percentage; }
    ClippingBar* getBar() const { return _bar; }
    GameLabel* getLabel() const { return _label; }
    engine::Node* getIconNode() const { return _icons; }
    const engine::RefVector<engine::Sprite*>& getDimmedIcons() const { return _dimmedIcons; }

private:
    // Completed share of the levels, rounded to the nearest percent; 0 for a world without levels.
    int percentageOf(int completed) const;
    void countLevels();
    bool build();
    void addIcon(int tier);
    void reachTier(float threshold);

    std::string _world;
    Card::Id _hero = 0;
    TierCallback _tierCallback;
    int _totalLevels = 0;
    int _completedLevels = 0;
    int _percentage = 0;
    bool _needsCompletedAnimation = false;
    bool _notCompletedYet = false;
    engine::Sprite* _background = nullptr;
    engine::Sprite* _barFrame = nullptr;
    ClippingBar* _bar = nullptr;
    GameLabel* _label = nullptr;
    engine::Node* _icons = nullptr;
    engine::RefVector<engine::Sprite*> _dimmedIcons;
};

}  // namespace morvane
