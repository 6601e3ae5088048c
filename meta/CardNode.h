#pragma once
#include <deque>
#include <functional>
#include <string>

#include "data/Card.h"
#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Node.h"

namespace engine {
class ParticleSystem;
class Sprite;
}  // namespace engine

namespace morvane {

class Popup;

// The visual playing card that shows one Card. Lists treat it as one unit: scroll views show or hide
// the card as a whole and never look inside it.
//
// Two faces: a front built from the card's type, rarity, class and id (base, art, name plate,
// bright overlay, rarity frame, rarity glow and particles, light sweeps) and a back ("cards_back.png",
// or the front of a second card). It turns over through a queue of flips played one after another,
// glows and pulses while the card can be upgraded, shows extra information below itself and can keep
// its sounds to the moments when the dialog that holds it is the active one.
class CardNode : public engine::Node {
public:
    // How much the front shows: everything; no name plate; neither name plate nor owner badge.
    enum ShowInfo : int { FULL = 0, NO_NAME_PLATE = 1, NO_NAME_PLATE_NO_OWNER = 2 };

    // What the front is made of.
    struct FrontInfo {
        std::string base, art, namePlate, bright, frame, rarityIcon;
        engine::Color3B nameColor, nameStrokeColor, plateColor;
        std::string particles;
    };

    // One flip. The visible face grows to `scale` (growTime, then holdTime; both 0 without
    // `useScale`), narrows to nothing in shrinkTime, the other face widens in expandTime, waits
    // settleDelay and settles back to 1.0 in settleTime (both 0 without `settle`).
    struct FlipConfig {
        bool animated = true;
        bool useScale = true;
        bool settle = true;
        std::string particles;
        std::string sound;
        float scale = 1.0f;
        float delayBeforeNext = 0.0f;
        float growTime = 0.1f;
        float holdTime = 0.2f;
        float shrinkTime = 0.2f;
        float expandTime = 0.2f;
        float settleDelay = 0.2f;
        float settleTime = 0.1f;
        bool keepInQueue = false;
        std::function<void()> callback;

        // The rarity's reveal particles, sound and scale; both waits stretched by its factor.
        void adjustWithRarity(Card::Rarity rarity);
        // From the end of the growth to the start of the settling: the hold, both turns and the wait.
        float getTurnDuration() const;
    };

    // What a rebuilt front keeps of the old one.
    struct RecreateInfo {
        engine::Vec2 position;
        bool visible = true;
        float scaleX = 1.0f;
        float scaleY = 1.0f;
    };

    static constexpr const char* BACK_FRAME = "cards_back.png";
    static constexpr const char* SIDE_FRAME = "cards_side.png";
    static constexpr const char* ICON_FRAME = "cards_icon_frame.png";
    static constexpr const char* REFLEX_FRAME = "modal_reflex.png";
    static constexpr const char* UPGRADE_MARK = "cards_upgrade_available.png";
    static constexpr const char* UPGRADE_SOUND = "sfx_card_upgradeable.ogg";
    static constexpr const char* FLIP_SOUND = "sfx_card_flip.ogg";
    static constexpr const char* SFX_CONTEXT_KEY = "SFX_CONTEXT";
    static constexpr float SFX_CONTEXT_INTERVAL = 0.2f;
    static constexpr float BLENDABLE_GROWTH = 1.4f;
    static constexpr float NAME_SCALE = 0.33f;

    // Null without a card.
    static CardNode* create(Card* card, ShowInfo info);
    // A card whose back is the front of `second`; null without both cards.
    static CardNode* createDoubleFrontal(Card* card, Card* second, ShowInfo info);
    static FrontInfo getFrontInfo(const Card* card);
    // The art frame of an id; empty for an id without art.
    static std::string artFrame(Card::Id id);
    // A hero's small icon ("cards_c1_01_icon.png"); empty outside the playable heroes.
    static std::string characterIconFrame(Card::Id id);

    ~CardNode() override;
    // The card, every child of the front, the front and the back; then the effects follow.
    void setOpacity(uint8_t opacity) override;
    virtual bool init(Card* card, ShowInfo info);
    virtual bool initDoubleFrontal(Card* card, Card* second, ShowInfo info);

    void enableFX(bool enabled);
    // A copy of a face drawn additively that fades out while growing, then removes itself; the
    // caller adds it where the card is, as the flash of the face that turns away.
    engine::Node* getBlendableFront(float seconds);
    engine::Node* getBlendableBack(float seconds);
    void assignToCharacter(Card::Id owner);
    void assignToCharacter(Card::Id owner, ShowInfo info);
    void swap(Card* other);
    void becomeUpgradeable(bool upgradeable, bool indicator);
    void addLens(float scale, const engine::Vec2& padding);
    // From now on the card's sounds play only while `popup` is the active dialog (or none is).
    void activeSFXPopupTest(Popup* popup);
    // -1, playing nothing, while another dialog than the card's own is the active one.
    int playSFXContextRestricted(const std::string& name, bool loop);
    // Queued; starts at once when no other flip plays.
    void flip(const FlipConfig& config);
    void activateExtraInfo(int amount);

    Card* getCard() const { return _card.get(); }
    ShowInfo getShowInfo() const { return _showInfo; }
    // The hero that owns an armour card; 0 for none.
    Card::Id getOwnerId() const { return _ownerId; }
    const FrontInfo& getFrontInfoOfCard() const { return _frontInfo; }
    engine::Node* getFront() const { return _front; }
    engine::Node* getBack() const { return _back; }
    engine::Sprite* getBaseSprite() const { return _baseSprite; }
    engine::ParticleSystem* getParticles() const { return _particles; }
    engine::Node* getGlow() const { return _glow; }
    size_t getQueuedFlips() const { return _flipQueue.size(); }
    bool isUpgradeable() const { return _upgradeable; }
    bool isUpgradeableShown() const { return _upgradeableShown; }
    bool isReflexOn() const { return _reflexOn; }
    bool isNested() const { return _nested; }
    int getUpgradeSoundId() const { return _upgradeSoundId; }

private:
    engine::Node* createFront(bool blendable);
    void addNamePlate(engine::Node* front, Card::Id tint);
    engine::Node* createOwnerBadge(bool blendable);
    void addFront();
    void enableReflex(bool on);
    // Sweeps, particles and the glow, by the opacity and the effects switch.
    void changeFX();
    bool effectsAllowed() const;
    void changeUpgradeableState(bool on);
    void checkSFXContext();
    void stopUpgradeSound();
    RecreateInfo recreateCardRemover();
    void recreateCardCreator(const RecreateInfo& info);
    void rebuildFront();
    void performFlip();
    void finishInstantFlip(const FlipConfig& config);
    void finishFlip(const FlipConfig& config, engine::ParticleSystem* particles);
    void addEdgeStrips(const FlipConfig& config);
    // The sweeps by visibility after a turn, this card's and the nested one's.
    void switchReflexByVisibility();
    CardNode* nestedCard() const;
    // A face copy at the card's scale, drawn additively, fading out while it grows, then gone.
    engine::Node* fadingCopy(engine::Node* face, float seconds) const;

    engine::RefPtr<Card> _card;
    engine::Sprite* _baseSprite = nullptr;
    Card::Id _ownerId = 0;
    ShowInfo _showInfo = FULL;
    FrontInfo _frontInfo;
    engine::Node* _front = nullptr;
    engine::Node* _back = nullptr;
    engine::ParticleSystem* _particles = nullptr;
    std::deque<FlipConfig> _flipQueue;
    bool _upgradeable = false;
    bool _upgradeIndicator = false;
    bool _upgradeableShown = false;
    int _upgradeSoundId = -1;
    engine::Node* _glow = nullptr;
    bool _fxEnabled = true;
    bool _nested = false;
    engine::Sprite* _reflexSprite = nullptr;
    engine::Node* _reflexHolder = nullptr;
    engine::Sprite* _frameSprite = nullptr;
    engine::Node* _frameReflexHolder = nullptr;
    bool _reflexOn = false;
    bool _popupRestricted = false;
    const Popup* _popup = nullptr;
};

}  // namespace morvane
