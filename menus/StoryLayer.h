#pragma once
#include <string>
#include <vector>

#include "app/InputBlock.h"
#include "dialogs/ModalLayer.h"
#include "menus/StoryScript.h"
#include "runscreens/ScreenReport.h"

namespace engine {
class Sprite;
}

namespace morvane {

class GameLabel;
class SpeechBubble;
class SpineSkeleton;

// The dialogue cut-scene over a paused run: before a scripted level starts and after a scripted level
// is won. One speaker stands on each side; the line of the one speaking is typed into a speech bubble
// while the other side is dimmed. A tap (or the back key) first completes the typing, then moves on;
// after the last line the scene closes and the run goes on as it was.
//
// The run scene asks `needsDisplay` and opens the scene with `create` (after a win it is the modal's
// delegate and continues once the dialogue is dismissed).
class StoryLayer : public ModalLayer {
public:
    enum Type : int { BEFORE_LEVEL = 0, AFTER_LEVEL = 1 };

    // One line of the dialogue.
    struct Message {
        enum Character : int {
            HERO = 0,
            SHOPKEEPER = 1,
            COMPANION = 2,
            TOWER = 3,
            DRAGON = 4,
            ANNUBIS = 5,
            SAMURAI = 6,
            TOWER_DENSETSU = 7,
            DRAGON_SUSANOO = 8,
            ANNUBIS_SEVILLA = 9,
            SAMURAI_UNMASKED = 10
        };
        enum Position : int { LEFT = 0, RIGHT = 1 };
        // The hero and the companion are mirrored (x scale -3) or kept as drawn.
        enum Face : int { MIRRORED = 0, AS_DRAWN = 1 };
        enum State : int {
            NORMAL = 0,
            SURPRISE = 1,
            ANGRY = 2,
            SWEAT = 3,
            CHALLENGE = 4,
            THE_LOOK = 5,
            THUG_LIFE = 6,
            SUSHI = 7,
            BATTERY = 8,
            HIT = 9,
            SAMURAI_POSE = 10,
            UNMASKING = 11,
            UNMASKED = 12
        };
        // 0 for none, else the world whose map shows over the scene.
        using Map = int;

        Message(const std::string& text, Character character, Position position, Face face, State state, Map map)
            : text(text), character(character), position(position), face(face), state(state), map(map) {}

        // The localised line, the hero's name filled in.
        std::string text;
        Character character;
        Position position;
        Face face;
        State state;
        Map map;
    };

    static constexpr const char* ENABLE_USER_INTERACTION_KEY = "ENABLE_USER_INTERACTION";
    static constexpr float INPUT_DELAY = 0.3f;
    static constexpr const char* FLASH_FRAME = "modal_hard_flash.png";
    static constexpr uint8_t DIMMED_OPACITY = 50;
    static constexpr const char* MAP_ENTER = "MAPA ENTER";
    static constexpr const char* MAP_EXIT = "MAPA EXIT";
    static constexpr const char* MAP_WORLD = "MAPA WORLD ";

    // Null when the modal cannot be made.
    static StoryLayer* create(Type type);
    // The same with the given lines instead of the script's: for screens that play a dialogue of
    // their own.
    static StoryLayer* createWithMessages(Type type, const std::vector<Message>& messages);

    // Whether the navigation state's level has a dialogue for that moment.
    static bool needsDisplay(Type type);
    // The dialogue of the navigation state's level for that moment, texts looked up and the hero's
    // name filled in, with the speakers' skeletons loaded; empty when there is none.
    static std::vector<Message> messages(Type type);
    // The lines of one script with the hero's name `heroName`. A line that cannot be played is
    // skipped with one log line naming its place; a text missing from the localisation shows its
    // key (with the name filled in), also with a log line.
    static std::vector<Message> messagesOf(const StoryScript::Script& script, const std::string& heroName);
    // The localised name of the navigation state's hero.
    static std::string heroName();

    ~StoryLayer() override;

    virtual bool init(Type type);
    virtual bool initWithMessages(Type type, const std::vector<Message>& messages);
    void willAddAsModal() override {}
    // A dialogue without lines closes as soon as it is shown.
    void didAddAsModal() override;
    float willDismiss() override { return 0.0f; }
    // The run goes on as it was.
    void didDismiss(bool flag) override;
    // Completes the typing or moves on; the key is always taken.
    bool didTapAndroidBackButton() override;
    void cleanup() override;
    // The session report lists the dialogue while it is up: "story_start" before the level,
    // "story_end" after it.
    void onEnter() override;
    void onExit() override;

    bool touchBegan(engine::Touch* touch, engine::Event* event) override;
    void touchEnded(engine::Touch* touch, engine::Event* event) override;

    // Completes the line being typed, or shows the next line, or closes after the last.
    void displayNextMessage();

    Type getType() const { return _type; }
    const std::vector<Message>& getMessages() const { return _messages; }
    // The line shown; -1 before the first.
    int getIndex() const { return _index; }
    SpineSkeleton* getLeftSpeaker() const { return _leftSpeaker; }
    SpineSkeleton* getRightSpeaker() const { return _rightSpeaker; }
    engine::Node* getLeftIcons() const { return _leftIcons; }
    engine::Node* getRightIcons() const { return _rightIcons; }
    SpineSkeleton* getMap() const { return _map; }
    SpeechBubble* getBubble() const { return _bubble; }
    engine::Sprite* getFlash() const { return _flash; }
    GameLabel* getLabel() const { return _label; }

private:
    // The slots of one side.
    struct Side {
        SpineSkeleton** speaker;
        engine::Node** icons;
    };
    Side sideOf(Message::Position position);

    // The run holds still while the dialogue plays (its world, the layer above its display and, before
    // the level, the display itself paused; the world blurred, the display hidden, the phase paused)
    // and goes on in the phase it had afterwards.
    void pauseRun();
    void resumeRun();
    void sendFtueStep(bool closing) const;
    void clearLine(const Side& side, bool keepSpeaker);
    void hideMap();
    void dim(const Side& side);
    SpineSkeleton* addSpeaker(const Message& message);
    void showText(const Message& message);
    void showMap(Message::Map map);
    void addFlash(SpineSkeleton* speaker, Message::Position position);

    Type _type = BEFORE_LEVEL;
    std::vector<Message> _messages;
    SpineSkeleton* _leftSpeaker = nullptr;
    SpineSkeleton* _rightSpeaker = nullptr;
    SpineSkeleton* _map = nullptr;
    engine::Node* _leftIcons = nullptr;
    engine::Node* _rightIcons = nullptr;
    SpeechBubble* _bubble = nullptr;
    engine::Sprite* _flash = nullptr;
    GameLabel* _label = nullptr;
    int _index = -1;
    // Taps are held back for a moment after the scene opens.
    InputBlock _openingBlock;
    bool _runPaused = false;
    int _savedPhase = 0;
    ScreenReport _startReport{"story_start"};
    ScreenReport _endReport{"story_end"};
};

}  // namespace morvane
