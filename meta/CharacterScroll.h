#pragma once
#include <functional>
#include <map>
#include <vector>

#include "data/Card.h"
#include "engine/scene/Node.h"

namespace engine {
class Sprite;
}

namespace morvane {

class CharacterData;
class GameLabel;
class MenuNoSwallow;
class Scroll;
class ScalableItem;

// The framed, horizontally scrolling strip of hero avatars with which the player picks a hero. Each
// avatar is a button with the hero's tinted portrait, chained and locked while the hero is; the
// selected one glows and pulses and the strip's title takes its hue. The strip keeps only the
// selection: which heroes there are, and which are unlocked, come from the profile.
class CharacterScroll : public engine::Node {
public:
    enum Screen : int { LEVEL_SELECTION = 0, ARMORY = 1, TOURNAMENT = 2 };
    using Callback = std::function<void(CharacterData*)>;

    struct Item {
        ScalableItem* button = nullptr;
        engine::Sprite* background = nullptr;
        engine::Sprite* portrait = nullptr;
        engine::Sprite* chains = nullptr;
        engine::Sprite* lockShadow = nullptr;
        engine::Sprite* lock = nullptr;
    };

    static constexpr engine::Color3B SELECTED_COLOR{255, 255, 255};
    static constexpr engine::Color3B UNSELECTED_COLOR{41, 97, 148};
    static constexpr engine::Color3B GLOW_COLOR{68, 167, 255};
    static constexpr engine::Color3B TITLE_STROKE{9, 80, 138};
    static constexpr const char* SELECT_SFX = "sfx_button_selector.ogg";
    static constexpr float PULSE_SECONDS = 0.5f;
    static constexpr float FADE_SECONDS = 0.25f;
    static constexpr float TITLE_SCALE = 0.3f;
    static constexpr float SCROLL_SECONDS = 2.0f;

    // Null when the strip's frames are missing.
    static CharacterScroll* create(Screen screen, Callback callback);
    // The portrait of an id; empty for an id without one.
    static std::string portraitFrame(Card::Id id);

    virtual bool init(Screen screen, Callback callback);

    // Selects a hero (the first flag is not read); with `flash` the new avatar flashes once, with
    // `notify` the callback hears of it.
    void selectCharacter(Card::Id id, bool unused, bool flash, bool notify);
    // The pulse and the glow fade out and go.
    void stopBlending();
    // The selected hero's padlock pieces go; its avatar flashes.
    void unlock();

    Card::Id getSelected() const { return _selected; }
    Screen getScreen() const { return _screen; }
    const std::map<Card::Id, Item>& getItems() const { return _items; }
    Scroll* getScrollView() const { return _scroll; }
    GameLabel* getTitle() const { return _title; }
    engine::Sprite* getPulse() const { return _pulse; }
    engine::Sprite* getGlow() const { return _glow; }

private:
    std::vector<CharacterData*> heroes() const;
    // The avatar in the container right of `previous`; false when a frame is missing.
    bool addAvatar(CharacterData* hero, engine::Node* container, MenuNoSwallow* menu, engine::Node*& previous);
    void addLock(Item& item);
    // Shows the focused avatar: a jump, then a decelerating scroll onto it.
    void scrollToFocus(engine::Node* focused);
    void addTitle();
    void restyle(Card::Id id, bool flash);
    void tintTitle(float oldHue, float oldSaturation);

    Callback _callback;
    std::map<Card::Id, Item> _items;
    Screen _screen = LEVEL_SELECTION;
    Card::Id _selected = Card::CHARACTER_C1_01;
    ScalableItem* _selectedButton = nullptr;
    engine::Sprite* _pulse = nullptr;
    engine::Sprite* _glow = nullptr;
    engine::Sprite* _titleBackground = nullptr;
    GameLabel* _title = nullptr;
    Scroll* _scroll = nullptr;
};

}  // namespace morvane
