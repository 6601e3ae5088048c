#pragma once
#include <functional>
#include <string>
#include <vector>

#include "app/InputBlock.h"
#include "data/Card.h"
#include "data/ShopData.h"
#include "dialogs/ModalLayer.h"
#include "engine/base/Ref.h"
#include "engine/base/RefVector.h"

namespace engine {
class Node;
class ParticleSystem;
}  // namespace engine

namespace morvane {

class CardNode;
class PriceLabel;
class ScalableItem;
class SpineSkeleton;

// The full-screen modal on which won cards are revealed and granted: the cards of an opened chest,
// rank prizes, the reward of a finished level and cards left pending by an interrupted reveal. In the
// all-free mode every face-down card is tapped once and granted; in the selection mode the cards are
// shown, turned and shuffled, the first pick is free and further picks cost gems or a video. A card
// is granted the moment it is picked, and the profile's pending cards always hold what is still owed.
class CardsLayer : public ModalLayer {
public:
    // What a selectable card node carries as its user object.
    class ItemInfo : public engine::Ref {
    public:
        static ItemInfo* create(ScalableItem* button, std::function<void(bool)> pick);
        virtual bool init(ScalableItem* button, std::function<void(bool)> pick);
        virtual void setIsTurnedUp(bool value) { isTurnedUp = value; }
        virtual void setLockedNode(engine::Node* node) { lockedNode = node; }
        virtual void setVideoItem(ScalableItem* item) { videoItem = item; }
        virtual void setPremiumItem(ScalableItem* item) { premiumItem = item; }
        virtual void setPriceLabel(PriceLabel* label) { priceLabel = label; }

        ScalableItem* button = nullptr;
        std::function<void(bool)> pick;
        bool isTurnedUp = false;
        engine::Node* lockedNode = nullptr;
        ScalableItem* videoItem = nullptr;
        ScalableItem* premiumItem = nullptr;
        PriceLabel* priceLabel = nullptr;
    };

    static constexpr float LEVEL_REWARD_SCALE = 1.4f;
    static constexpr float METEOR_SECONDS = 0.3f;
    static constexpr float METEOR_STAGGER = 0.16f;
    static constexpr float CLOSE_SECONDS = 0.5f;
    static constexpr float SLOT_HEIGHT = 0.55f;
    static constexpr const char* CONTINUE_FRAME = "cardslayer_continue_button.png";
    static constexpr const char* PREMIUM_FRAME = "cardslayer_premium_button.png";
    static constexpr const char* VIDEO_FRAME = "cardslayer_video_button.png";
    static constexpr const char* RISING_FRAME = "modal_rising.png";
    static constexpr const char* CHEST_SKELETON = "spine_chests";
    static constexpr const char* CHEST_SMOKE_FRAME = "shop_chest_smoke.png";
    static constexpr const char* CHEST_SMOKE_ANIMATION = "animation_chest_smoke";
    static constexpr const char* CHEST_FLASH_FRAME = "shop_chest_flash.png";
    static constexpr const char* CHEST_CROSS_FLASH_FRAME = "shop_chest_cross_flash.png";
    static constexpr const char* CHEST_FLARE_FRAME = "flare_03.png";

    static CardsLayer* create(std::vector<Card*> cards, bool keepVectorSize, bool allFree, std::string mode,
                              std::string world, std::string level, int levelState, bool hasContinued,
                              std::function<void()> callback);
    virtual bool init(std::vector<Card*> cards, bool keepVectorSize, bool allFree, std::string mode, std::string world,
                      std::string level, int levelState, bool hasContinued, std::function<void()> callback);
    ~CardsLayer() override;

    void willAddAsModal() override {}
    void didAddAsModal() override {}
    float willDismiss() override { return 0.0f; }
    void didDismiss(bool) override {}
    void cleanup() override;
    // Closes the screen while input is on; the key is always taken.
    bool didTapAndroidBackButton() override;

    // Drops the cards in as meteors; then they become selectable (all free) or are shuffled first.
    void enter(bool interstitialAfter);
    // The chest falls, charges and opens, then the cards drop.
    void enterWithChest(ShopData::ChestType type);
    // Ends the screen once the continue button is up; later calls do nothing.
    void close();
    void enableCardNodes(const std::vector<CardNode*>& nodes);
    // Makes the tapped node hold a card with the id the next pick must yield.
    void guaranteeReward(CardNode* tapped);

    // Gems of a pick after `picks` picks: 0, 20, 20, then 50 a pick made.
    static int pickPrice(int picks);
    // The relative x of each of n slots; empty for a count without a layout. A level reward lays out
    // one or three cards wide; any other count of a level reward takes the ordinary layout.
    static std::vector<float> slotPositions(size_t count, bool levelReward, float aspect);
    static std::vector<float> slotAngles(size_t count, bool levelReward);
    // The two slowly turning rays behind revealed cards, fading in, over twice the layer's size.
    static void addRisingRays(engine::Node* layer);

    bool isLevelReward() const;
    const engine::RefVector<Card*>& getCards() const { return _cards; }
    const engine::RefVector<Card*>& getOrder() const { return _order; }
    const std::vector<CardNode*>& getCardNodes() const { return _cardNodes; }
    ItemInfo* infoOf(CardNode* node) const;
    int getPicks() const { return _picks; }
    int getGemsSpent() const { return _gemsSpent; }
    int getVideosUsed() const { return _videosUsed; }
    bool canClose() const { return _canClose; }
    bool isClosing() const { return _closing; }
    bool hasEntered() const { return _entered; }
    ScalableItem* getContinueButton() const { return _continueButton; }

private:
    void addBackground();
    void computeSlots();
    void dropCard(size_t index, float delay);
    void shuffleCards();
    void moveToSlot(CardNode* node, size_t from, size_t to, bool last);
    void pick(CardNode* node, bool free);
    void picked(CardNode* node, int amount);
    void grant(CardNode* node);
    void updatePending(const Card* card);
    void offerMorePicks();
    void lockCard(CardNode* node, ItemInfo* info);
    void addPremiumButton(CardNode* node, ItemInfo* info);
    void offerVideo(CardNode* node);
    void videoAnswer(CardNode* node, bool ready);
    void removeOffer(ScalableItem* item);
    void celebrate(CardNode* node);
    void endStep(bool first);
    void sendLevelRewardEvent();
    int analyticsMode() const;
    void shakeAll(float seconds, int steps, float share);
    // ---- the chest ----
    void chestFall(ShopData::ChestType type);
    void chestCharge();
    void chestOpen();
    void chestBurst();
    void chestFlash();
    void chestSmoke(const engine::Vec2& at);
    // The flash and cross flash over the opening chest, then its flare.
    void chestGlare(const engine::Vec2& halo);
    void chestFlare(const engine::Vec2& halo);

    engine::RefVector<Card*> _cards;
    engine::RefVector<Card*> _order;
    bool _single = false;
    bool _keepVectorSize = false;
    bool _allFree = false;
    std::string _mode;
    std::string _world;
    std::string _level;
    int _levelState = 0;
    bool _hasContinued = false;
    std::function<void()> _callback;
    std::vector<CardNode*> _cardNodes;
    std::vector<float> _slotX;
    std::vector<float> _slotAngle;
    float _cardScale = 1.0f;
    engine::RefVector<Card*> _wonCards;
    int _gemsSpent = 0;
    int _coinsWon = 0;
    int _compensationCoins = 0;
    int _gemsWon = 0;
    int _tournamentCoinsWon = 0;
    int _videosUsed = 0;
    int _picks = 0;
    bool _canClose = false;
    bool _closing = false;
    bool _entered = false;
    bool _pendingEvent = false;
    ScalableItem* _continueButton = nullptr;
    ShopData::ChestType _chestType = ShopData::ChestType::NORMAL;
    SpineSkeleton* _chest = nullptr;
    SpineSkeleton* _chestFront = nullptr;
    engine::Node* _chestShadow = nullptr;
    engine::RefVector<engine::ParticleSystem*> _chestParticles;
    InputBlock _pickBlock;
    InputBlock _closeBlock;
};

}  // namespace morvane
