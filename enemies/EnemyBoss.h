#pragma once
#include <string>
#include <vector>

#include "enemies/Enemy.h"
#include "engine/base/RefPtr.h"

namespace engine {
class Action;
}

namespace morvane {

class SpineSkeleton;

// What every boss fight shares: three hit-point phases, where the boss cannot be brought below two
// thirds and then one third of its hit points until it has roared through an angry interlude (it
// refuses all damage from its arrival until its first roar); the interlude's roar, burst of motion
// sprites and return to the intro state after 2 s; the reward paid and doubled at each phase end;
// and a place on the screen that neither scrolls nor leaves with the alive window. Each boss decides
// when it roars, what it does otherwise and how it dies.
class EnemyBoss : public Enemy {
public:
    // One step of an interlude: `name` on `track`, then `next` looping there when `name` completes.
    struct Animation {
        int track = 0;
        std::string name;
        bool loop = false;
        std::string next;
    };

    enum State : int { INTRO = 0, ANGRY = 1 };
    // Of the maximum hit points: the holds of phases 1 and 2.
    static constexpr float FIRST_HOLD = 0.66f;
    static constexpr float SECOND_HOLD = 0.33f;
    static constexpr int LAST_PHASE = 3;
    static constexpr float BLINK_SECONDS = 0.1f;
    static constexpr float RETURN_SECONDS = 2.0f;
    static constexpr int MOTION_SPRITES = 100;
    static constexpr const char* MOTION_FRAME = "efxc_angry_boss_motion.png";

    bool initWithInfo(const engine::Vec2& centre, float radius, Material material) override;

    virtual std::string getBossSkin() const = 0;
    // The roar's sound file.
    virtual std::string angrySFX() const = 0;
    // While an interlude is owed: the reward, then twice the reward for the next phase.
    virtual void bossSpawnMainCurrencyReward();
    // Refused (0) while an interlude is owed or shielded, cut to land on the phase's hold; every hit
    // flashes unless shielded; then applied as any entity's damage.
    HPDrain drainHP(int damage, bool critical, AEClassification::Type source) override;
    // Starts the owed interlude; false when none is owed.
    bool runAngryAnimation(const std::vector<Animation>& animations, bool skipMotionFX);
    // The roar, the motion sprites, the shock wave and the return to the intro state after 2 s.
    void motionFXAndReturnToIntroState();

    engine::RefPtr<SpineSkeleton> skeleton;
    int state = INTRO;
    int phase = 1;
    bool angryPending = true;
    bool shielded = false;
    bool blinkOnHit = true;

protected:
    // Where the skeleton's bone is, in the boss's parent's space; the reference point without it.
    engine::Vec2 bonePositionInParent(const std::string& bone) const;
    // The floating bosses' hover: 1 m up in 0.85 s and down again, forever.
    static engine::Action* bobbing();

private:
    // The damage cut to the hold of the phase, moving on to the next phase on landing there.
    int cutToHold(int damage);
    void addMotionSprite();
    // Centred on the boss, in fractions of the world layer's size.
    void shockWave() const;
};

}  // namespace morvane
