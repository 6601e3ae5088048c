#pragma once
#include <array>
#include <functional>

#include "app/InputBlock.h"
#include "data/Card.h"
#include "dialogs/ModalLayer.h"
#include "engine/base/RefVector.h"

namespace engine {
class Menu;
class Node;
class Sprite;
}  // namespace engine

namespace morvane {

class ArmoryStat;
class CardNode;
class CharacterData;
class CharacterStand;
class CharacterScroll;
class GameLabel;
class MenuLock;
class Popup;
class RisingHalo;
class ScalableItem;

// The armory: the player picks a hero, browses the armour cards of one slot at a time (or the hero's
// own card), equips a card on the hero, upgrades a card by one level (the last level moves it to the
// next tier) and unlocks or levels up the hero with blueprints. Everything it changes is kept by the
// profile and the inventory; the screen itself keeps no saved state.
class ArmoryLayer : public ModalLayer {
public:
    // How a newly shown card arrives.
    enum Direction : int { NO_MOVE = 0, FROM_LEFT = 1, FROM_RIGHT = 2 };

    // One tab: its frame and node name, and the slot it browses (NONE for the hero's own card).
    struct Tab {
        const char* name;
        Card::ArmourType slot;
    };
    static const std::array<Tab, 7> TABS;

    static constexpr const char* SCREEN_NAME = "armeria";
    static constexpr const char* PAPER_FRAME = "modal_paper.png";
    static constexpr const char* EQUIP_FRAME = "armory_equip_button.png";
    static constexpr const char* TAB_GLOW_FRAME = "armory_button_blend.png";
    static constexpr const char* CARD_BACKGROUND_FRAME = "armory_card_background.png";
    static constexpr const char* STAR_FRAME_FRAME = "armory_star_frame.png";
    static constexpr const char* STAR_FRAME = "armory_star.png";
    static constexpr const char* STAR_EXPLOSION_FRAME = "armory_star_explosion.png";
    static constexpr const char* STAR_EXPLOSION_ANIMATION = "animation_upgrade_star_explosion";
    static constexpr const char* TIER_CHANGE_FRAME = "armory_upgrade_armour_card_01.png";
    static constexpr const char* TIER_CHANGE_ANIMATION = "animation_armory_upgrade_armour_card_01";
    static constexpr const char* SPARK_FRAME = "armory_upgrade_armour_card_02.png";
    static constexpr const char* SPARK_ANIMATION = "animation_armory_upgrade_armour_card_02";
    static constexpr const char* BURST_GLOW_FRAME = "modal_glow_halo.png";
    static constexpr const char* SLOT_FRAME = "cards_slot.png";
    static constexpr const char* LEFT_ARROW_FRAME = "modal_arrow_left.png";
    static constexpr const char* RIGHT_ARROW_FRAME = "modal_arrow_right.png";
    static constexpr const char* HALO_NAME = "ARMOUR_RISING_HALO";
    static constexpr const char* TAB_SFX = "sfx_button_selector.ogg";
    static constexpr const char* TIER_SFX = "sfx_card_change_tier.ogg";
    static constexpr const char* STAR_FALL_SFX = "sfx_star_fall.ogg";
    static constexpr int STARS = 5;
    static constexpr int EQUIP_PRICE_FACTOR = 4;
    static constexpr int STAND_ACTION_TAG = 100;
    static constexpr uint8_t HIGHLIGHTED_OPACITY = 255;
    static constexpr uint8_t DIMMED_OPACITY = 100;
    static constexpr float INTRO_SECONDS = 0.5f;
    static constexpr float OUTRO_SECONDS = 0.3f;
    static constexpr float SLIDE_SECONDS = 0.5f;
    static constexpr float STAR_FALL_SECONDS = 0.4f;

    static ArmoryLayer* create();
    virtual bool init();
    ~ArmoryLayer() override;

    void willAddAsModal() override {}
    void didAddAsModal() override;
    // The stand glows only while nothing blurs the armory.
    void addBlur() override;
    void removeBlur() override;
    float willDismiss() override;
    void didDismiss(bool) override {}
    void cleanup() override;

    // Opens the armory on a hero and a slot (0 the hero's card, 1 to 6 the armour slots).
    void goToCharacterAndCategory(Card::Id hero, Card::ArmourType slot);
    void instantiateCharacter(CharacterData* hero, bool firstTime);
    // Raises a tab; false when it is the raised one already.
    bool changeActiveCategoryItem(ScalableItem* tab);
    void changeCategoryCard(Card::ArmourType slot, bool suppressFlash);
    void showCurrentCard(Direction direction);
    void setArrowsEnableState();
    void enableEquipItem(bool enable);
    // Compares the hero's stats with `card` worn in its slot; without one shows the hero's own.
    void recalculateStats(Card* card);

    // The cards a tab browses for a hero: the hero's card on the hero tab; otherwise the piece it wears
    // there, then (for an unlocked hero) the pieces of that slot worn by the other unlocked heroes of
    // its class and the inventory's cards of that slot and class, best first.
    static engine::RefVector<Card*> cardsForCategory(const CharacterData* hero, Card::ArmourType slot);
    // Coins that moving `card` onto the hero costs: four upgrade prices of each worn piece that moves.
    static int equipPrice(const CharacterData* hero, const Card* card);

    // The flows of the equip button, a tap on an armour card and a tap on the hero's card.
    void openEquipDialog();
    void openArmourDialog();
    void openBlueprintDialog();

    CharacterData* getHero() const { return _hero; }
    Card::ArmourType getCategory() const { return _category; }
    const engine::RefVector<Card*>& getCardList() const { return _cardList; }
    int getIndex() const { return _index; }
    CardNode* getCard() const { return _card; }
    ScalableItem* getCardButton() const { return _cardButton; }
    ScalableItem* getEquipButton() const { return _equipButton; }
    ScalableItem* getWeaponTab() const { return _weaponTab; }
    ScalableItem* getHelmetTab() const { return _helmetTab; }
    ScalableItem* getActiveTab() const { return _activeTab; }
    ScalableItem* getTab(Card::ArmourType slot) const;
    ScalableItem* getLeftArrow() const { return _leftArrow; }
    ScalableItem* getRightArrow() const { return _rightArrow; }
    MenuLock* getLock() const { return _lock; }
    engine::Sprite* getEquipGlow() const { return _equipGlow; }
    GameLabel* getEmptyLabel() const { return _emptyLabel; }
    engine::Node* getCardArea() const { return _cardArea; }
    CharacterScroll* getHeroStrip() const { return _heroStrip; }
    CharacterStand* getStand() const { return _stand; }
    ArmoryStat* getStat(int index) const { return _stats[static_cast<size_t>(index)]; }
    bool isHeroUpgradeBlockingInput() const { return _heroUpgradeBlock.isHeld(); }

private:
    bool addWidgets();
    bool addTabs();
    bool addCardArea();
    void addStars(const Card* card);
    void addCardButton(Card* card);
    void slideCards(CardNode* leaving);
    void addBadges();
    void highlightStats();
    void lockEquipButton(bool firstTime);
    void equip(Card* card, int amount, const std::function<void()>& done);
    void upgradeCard(Card* card, int amount, const std::function<void()>& done);
    // The hero level-up screen over the menu for a step the profile allows; false when none opened.
    bool openHeroLevelUp();
    void upgradeHero();
    // The next tier's card shows over the old one, then bursts into sparks.
    void playTierChange(Card* card);
    void tierBurst(CardNode* preview, Card::Id wearer);
    void addSpark(bool firstWave, const engine::Vec2& around, Card::Id wearer);
    void starFall(int position, bool afterHeroUpgrade);
    void shakeScreens(float seconds, int steps);
    void reDressStand(Card* preview);
    void showStatBubble(int stat, engine::Node* node);
    Card* shownCard() const;
    // A star frame, star or star copy of the card area by its numbered name.
    engine::Node* starNode(const char* format, int number) const;

    ScalableItem* _weaponTab = nullptr;
    ScalableItem* _helmetTab = nullptr;
    ScalableItem* _cardButton = nullptr;
    ScalableItem* _equipButton = nullptr;
    engine::Node* _content = nullptr;
    engine::Sprite* _paper = nullptr;
    CharacterScroll* _heroStrip = nullptr;
    CharacterStand* _stand = nullptr;
    CharacterData* _hero = nullptr;
    std::array<ArmoryStat*, 3> _stats{};
    engine::Sprite* _equipGlow = nullptr;
    MenuLock* _lock = nullptr;
    engine::Menu* _tabMenu = nullptr;
    engine::Menu* _equipMenu = nullptr;
    Card::ArmourType _category = Card::ArmourType::NONE;
    ScalableItem* _activeTab = nullptr;
    engine::Sprite* _tabGlow = nullptr;
    int _activeTabZ = 0;
    std::array<ScalableItem*, 7> _tabs{};
    engine::RefVector<Card*> _cardList;
    int _index = -1;
    GameLabel* _emptyLabel = nullptr;
    engine::Sprite* _cardBackground = nullptr;
    RisingHalo* _halo = nullptr;
    engine::Node* _cardArea = nullptr;
    engine::Sprite* _slot = nullptr;
    CardNode* _card = nullptr;
    ScalableItem* _leftArrow = nullptr;
    ScalableItem* _rightArrow = nullptr;
    // Held from the hero upgrade's confirmation until its star lands.
    InputBlock _heroUpgradeBlock;
};

}  // namespace morvane
