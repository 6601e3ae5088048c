#pragma once
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "data/Card.h"
#include "runscreens/BreakLayer.h"

namespace engine {
class Node;
class Sprite;
}  // namespace engine

namespace morvane {

class GameLabel;
class UpgradeStat;

// The celebration of a hero unlocked or one level up: the hero's break art, the title with the hero's
// name, the hero's level stars with a new one falling into place and the three stats growing from the
// old level's value to the new one's against the top level's. It is shown before the level changes
// (the step from the hero's level L to L + 1) and changes nothing itself: its opener raises the level
// in the done callback, which runs once when the player taps the screen away.
class UpgradeCharacterLayer : public BreakLayer {
public:
    // The stat rows of a step: the old level's (0 before the first), the new one's and the top level's.
    struct Step {
        int level = 0;
        int topLevel = 0;
        std::array<int, 3> oldStats{};
        std::array<int, 3> newStats{};
        std::array<int, 3> topStats{};
    };

    static constexpr float PANEL_SECONDS = 2.6f;
    static constexpr float STAR_SECONDS = 1.0f;
    static constexpr float ENTRY_SECONDS = 0.6f;
    static constexpr const char* BACKGROUND = "upgrade_character_stats_background.png";
    static constexpr const char* STAR_FRAME = "upgrade_character_star_frame.png";
    static constexpr const char* STAR = "upgrade_character_star.png";
    static constexpr const char* STAR_EXPLOSION = "upgrade_character_star_explosion.png";
    static constexpr const char* STAR_EXPLOSION_ANIMATION = "animation_upgrade_star_explosion";
    static constexpr const char* BANNER = "upgrade_character_level_up.png";
    static constexpr const char* BANNER_TRAIL = "motion_streak_upgrade_trail.png";
    static constexpr const char* STAR_FALL_SFX = "sfx_star_fall.ogg";
    static constexpr const char* BAR_SFX = "sfx_upgrade_character_bar.ogg";
    static constexpr int TARGET_Z = 2;
    static constexpr const char* REPORT_NAME = "hero_level_up";

    // The step from the hero's level `level` to the next, read from the balance rows.
    static Step stepOf(Card::Id hero, int level);
    // "%s LEVEL UP" past the first level, else "%s UNLOCKED", with the hero's name.
    static std::string titleFor(int level, const std::string& heroName);

    static UpgradeCharacterLayer* create(Card::Id hero, std::function<void()> callback);
    // The screen over `parent`, then `done` when it is tapped away; `done` at once when it cannot be
    // shown, so that whatever waits on it goes on.
    static void showOver(engine::Node* parent, Card::Id hero, std::function<void()> done);
    using BreakLayer::init;
    virtual bool init(Card::Id hero, std::function<void()> callback);

    // Fills the break screen's slots; answers the seconds before the prompt.
    float buildPanel(bool unmirrored);

    const Step& getStep() const { return _step; }
    GameLabel* getTitle() const { return _title; }
    engine::Sprite* getStatsBackground() const { return _background; }
    const std::vector<engine::Sprite*>& getStarFrames() const { return _starFrames; }
    // The frame the new star falls into; null for a hero already at its top level.
    engine::Sprite* getTargetFrame() const { return _target; }
    const std::vector<UpgradeStat*>& getStats() const { return _stats; }

private:
    void addStars();
    void runStarSequence();
    void dropStar();
    void landStar(engine::Sprite* star);
    void growStats();
    void raiseBanner(bool unmirrored);

    Step _step;
    std::string _heroName;
    bool _unmirrored = true;
    GameLabel* _title = nullptr;
    engine::Sprite* _background = nullptr;
    std::vector<engine::Sprite*> _starFrames;
    engine::Sprite* _target = nullptr;
    std::vector<UpgradeStat*> _stats;
};

}  // namespace morvane
