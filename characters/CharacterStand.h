#pragma once
#include <string>

#include "data/Card.h"
#include "engine/actions/ActionTween.h"
#include "engine/base/RefPtr.h"
#include "engine/render/ProgramState.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Node.h"

namespace morvane {

class CharacterSkeleton;

// The menu pedestal of one hero: the hero's skeleton on a stand in front of a halo in its colours,
// with a soft shadow, an idle or walking loop, a smoke puff when the hero is swapped and an optional
// bloom glow. The bloom is drawn through a full texture (0.7 x 0.8 of the window from the parent's
// origin, so it shows right only while the stand lies in that area) and two textures an eighth of
// its size, and never at the low graphics performance level.
class CharacterStand : public engine::Node, public engine::ActionTweenDelegate {
public:
    enum Animation : int { ANIMATION_MENU_IDLE = 0, ANIMATION_WALK = 1 };

    static constexpr const char* HALO_FRAME = "select_character_halo.png";
    static constexpr const char* STAND_FRAME = "select_character_stand.png";
    static constexpr const char* SHADOW_FRAME = "menu_shadow.png";
    static constexpr const char* SMOKE_FRAME = "select_character_stand_smoke.png";
    static constexpr const char* SMOKE_ANIMATION = "animation_select_character_stand_smoke";
    static constexpr const char* SWAP_SOUND = "sfx_set_equipment.ogg";
    static constexpr const char* BLOOM_KEY = "_bloomIntensity";
    static constexpr float SKELETON_SCALE = 1.5f;
    static constexpr float DOWNSCALE = 0.125f;
    static constexpr float TEXTURE_WIDTH_SHARE = 0.7f;
    static constexpr float TEXTURE_HEIGHT_SHARE = 0.8f;
    static constexpr int SMOKE_PUFFS = 4;
    static constexpr float SMOKE_PUFF_INTERVAL = 0.04f;

    // Null when the hero has no skeleton or the window leaves no room for the textures.
    static CharacterStand* create(Card::Id id, Animation animation);
    using Node::init;
    virtual bool init(Card::Id id, Animation animation);

    // Any other value is kept and plays nothing.
    void setAnimation(Animation animation);
    Animation getAnimation() const { return _animation; }

    // The bloom passes stop or start at once; the intensity moves to 1 (on) or 0 (off) over
    // `duration`, or at once for no duration.
    void setActiveBloom(bool on, float duration);
    bool isBloomActive() const { return _bloomActive; }
    float getBloomIntensity() const { return _bloomIntensity; }
    void updateTweenAction(float value, const std::string& key) override;

    // Plays the swap puff; the seconds after which the hero should be swapped.
    float smoke();
    // Puffs, then swaps in the skeleton of `id` (the same hero too) where the old one stood.
    void changeCharacter(Card::Id id);
    Card::Id getHeroId() const { return _heroId; }

    // The shadow keeps its own opacity.
    void setOpacity(uint8_t opacity) override;
    void visit(engine::Renderer* renderer, const engine::AffineTransform& parentTransform,
               uint32_t parentFlags) override;

    CharacterSkeleton* getSkeleton() const { return _skeleton; }
    engine::Sprite* getHalo() const { return _halo; }
    engine::Sprite* getStand() const { return _stand; }
    engine::Sprite* getShadow() const { return _shadow; }
    engine::RenderTexture* getFullTexture() const { return _fullTexture.get(); }
    engine::RenderTexture* getSmallTextureA() const { return _smallTextureA.get(); }
    engine::RenderTexture* getSmallTextureB() const { return _smallTextureB.get(); }

private:
    // The program states of the bloom passes, made at the first bloom.
    struct BloomStates {
        engine::RefPtr<engine::ProgramState> shrink, light, blurH, blurV, compose;
    };

    bool createTextures();
    void addSkeleton(const engine::Vec2& position);
    void addPuff();
    void swapSkeleton();
    void visitWithBloom(engine::Renderer* renderer, const engine::AffineTransform& parentTransform,
                        uint32_t parentFlags);
    const BloomStates& bloomStates();

    CharacterSkeleton* _skeleton = nullptr;
    bool _bloomActive = false;
    engine::RefPtr<engine::RenderTexture> _fullTexture;
    engine::RefPtr<engine::RenderTexture> _smallTextureA;
    engine::RefPtr<engine::RenderTexture> _smallTextureB;
    Card::Id _heroId = Card::NONE;
    engine::Sprite* _halo = nullptr;
    engine::Sprite* _stand = nullptr;
    engine::Sprite* _shadow = nullptr;
    Animation _animation = ANIMATION_MENU_IDLE;
    float _bloomIntensity = 0.0f;
    BloomStates _bloomStates;
    bool _bloomStatesMade = false;
};

}  // namespace morvane
