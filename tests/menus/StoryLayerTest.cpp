/*
 * Plays story dialogues in a plain UI scene and reads back what they show: line index, label,
 * speakers, icons, bubble, map and light. The fixture loads the game, open or openWith makes a
 * layer, show lays it over the scene and steps past the pause in which input is off, and
 * tapThrough reads on line by line. The level must be set before a layer is created, since the
 * layer picks its lines by the level held in NavigationManager. Input and the first-time steps
 * live in singletons, so several tests check the state a closing dialogue leaves there.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/NavigationManager.h"
#include "characters/CharacterSkeleton.h"
#include "engine/audio/AudioEngine.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Scene.h"
#include "engine/widgets/Scale9Sprite.h"
#include "menus/StoryLayer.h"
#include "menus/StoryScript.h"
#include "platform/AnalyticsManager.h"
#include "tests/support/BundledGame.h"
#include "tests/support/TouchProbe.h"
#include "tests/support/UiScene.h"
#include "ui/GameLabel.h"
#include "ui/SpeechBubble.h"

namespace morvane {
namespace {

using Message = StoryLayer::Message;
using Mode = LevelLoader::Info::Mode;

// The centre of the 1024 x 768 window; the dialogue takes a tap here whichever side is speaking.
const engine::Vec2 kMiddle(512, 384);

// The bundled game on a 1024 x 768 window with the dialogs' frames, the first hero chosen.
class StoryLayerTest : public ::testing::Test {
protected:
    // The frames are loaded with the scene, before a test can create a layer that draws with them.
    void SetUp() override {
        testsupport::useBundledGame();
        scene = testsupport::runUiScene({"texture_modal.plist"});
    }
    // The capture is a member, so it listens from before SetUp until after this check: one "not
    // found" logged anywhere in a test fails that test.
    void TearDown() override { EXPECT_EQ(log.count("not found"), 0u); }

    // Setting the level comes first because create is given nothing but the type; in the other
    // order the layer would get the lines of whichever level was chosen before.
    StoryLayer* open(Mode mode, const char* world, const char* level, StoryLayer::Type type) {
        NavigationManager::getInstance()->setLevel(mode, world, level);
        return show(StoryLayer::create(type));
    }
    StoryLayer* openWith(const std::vector<Message>& messages) {
        return show(StoryLayer::createWithMessages(StoryLayer::BEFORE_LEVEL, messages));
    }
    // A null layer is handed back untouched so the caller can assert on it. The 19 frames are the
    // count at which input is on again: the opening pause test finds it still off after 16. With
    // fewer frames the taps of a test would be lost.
    StoryLayer* show(StoryLayer* layer) {
        if (!layer) return nullptr;
        layer->addAsModal(scene);
        // Taps reach the scene once the opening pause is over.
        testsupport::stepFrames(19);
        return layer;
    }
    static Message line(Message::Character character, Message::State state, Message::Map map = 0) {
        const bool hero = character == Message::HERO;
        return Message("Line " + std::to_string(static_cast<int>(character)) + "/" + std::to_string(state), character,
                       hero ? Message::LEFT : Message::RIGHT, hero ? Message::AS_DRAWN : Message::MIRRORED, state, map);
    }
    // Taps until the line at `index` is shown and typed out.
    static void tapThrough(StoryLayer* layer, int index) {
        for (int taps = 0; taps < 100 && (layer->getIndex() < index || layer->getLabel()->isRPGWriting()); ++taps) {
            testsupport::tapAt(kMiddle);
        }
    }
    // Looks through the direct children of the scene, where addAsModal puts the layer. The pointer
    // is compared and not followed.
    bool isShown(StoryLayer* layer) const {
        for (engine::Node* child : scene->getChildren()) {
            if (child == layer) return true;
        }
        return false;
    }
    static bool ftueSent(const char* step) { return AnalyticsManager::getInstance()->isFtueEventSent(step); }

    testsupport::LogCapture log;
    engine::Scene* scene = nullptr;
};

TEST_F(StoryLayerTest, TheTutorialOpeningIsPlayedToItsEndByTaps) {
    StoryLayer* layer = open(LevelLoader::Info::TUTORIAL_MODE, "1", "1", StoryLayer::BEFORE_LEVEL);
    ASSERT_NE(layer, nullptr);
    // The dialogue takes itself out of the scene at its end. This reference keeps the object
    // alive, so the address isShown looks for cannot have been given to another node.
    engine::RefPtr<StoryLayer> keep(layer);
    EXPECT_TRUE(ftueSent("Talk_1_Start"));
    const int lines = static_cast<int>(layer->getMessages().size());
    ASSERT_EQ(lines, 6);
    // Each line costs two taps, twelve for the six lines: one to complete the text, one to move
    // on. The closing step must still be unsent when the last line stands complete; the twelfth
    // tap sends it.
    for (int index = 0; index < lines; ++index) {
        ASSERT_EQ(layer->getIndex(), index);
        ASSERT_TRUE(layer->getLabel()->isRPGWriting()) << index;
        // The first tap shows the whole line and stays on it.
        testsupport::tapAt(kMiddle);
        EXPECT_EQ(layer->getIndex(), index);
        EXPECT_FALSE(layer->getLabel()->isRPGWriting());
        EXPECT_EQ(layer->getLabel()->getString(), layer->getMessages()[index].text);
        EXPECT_FALSE(ftueSent("Talk_1_End"));
        testsupport::tapAt(kMiddle);
    }
    EXPECT_TRUE(ftueSent("Talk_1_End"));
    // The layer need not be gone within the tap itself; it has two frames to leave the scene.
    testsupport::stepFrames(2);
    EXPECT_FALSE(isShown(layer));
    EXPECT_TRUE(NavigationManager::getInstance()->isUserInteractionEnabled());
}

// Follows the pause frame by frame: a tap after frame 1 leaves the text typing, input is still off
// after 1 + 15 = 16 frames and on after 3 more, and the same tap then completes the line. The 19
// frames in show rest on these numbers, so a change of the pause has to be made in both places.
TEST_F(StoryLayerTest, TapsInTheFirstMomentAreNotDelivered) {
    NavigationManager::getInstance()->setLevel(LevelLoader::Info::PRIMARY_MODE, "2", "3");
    StoryLayer* layer = StoryLayer::create(StoryLayer::BEFORE_LEVEL);
    layer->addAsModal(scene);
    testsupport::stepFrames(1);
    testsupport::tapAt(kMiddle);
    EXPECT_TRUE(layer->getLabel()->isRPGWriting());
    testsupport::stepFrames(15);
    EXPECT_FALSE(NavigationManager::getInstance()->isUserInteractionEnabled());
    testsupport::stepFrames(3);
    EXPECT_TRUE(NavigationManager::getInstance()->isUserInteractionEnabled());
    testsupport::tapAt(kMiddle);
    EXPECT_FALSE(layer->getLabel()->isRPGWriting());
}

TEST_F(StoryLayerTest, ALayerRemovedDuringTheOpeningPauseLeavesInputOn) {
    NavigationManager::getInstance()->setLevel(LevelLoader::Info::PRIMARY_MODE, "2", "3");
    StoryLayer* layer = StoryLayer::create(StoryLayer::BEFORE_LEVEL);
    layer->addAsModal(scene);
    testsupport::stepFrames(3);
    // Removal after 3 frames falls inside the pause, so the timed end of it never comes. No frame
    // is stepped before the check: leaving the scene has to switch input on by itself, or the game
    // would stay deaf to taps.
    layer->removeFromParent();
    EXPECT_TRUE(NavigationManager::getInstance()->isUserInteractionEnabled());
}

TEST_F(StoryLayerTest, TheBackKeyMovesOnLikeATapAndIsAlwaysTaken) {
    StoryLayer* layer = open(LevelLoader::Info::PRIMARY_MODE, "1", "8", StoryLayer::AFTER_LEVEL);
    EXPECT_TRUE(layer->didTapAndroidBackButton());
    EXPECT_EQ(layer->getIndex(), 0);
    EXPECT_FALSE(layer->getLabel()->isRPGWriting());
    EXPECT_TRUE(layer->didTapAndroidBackButton());
    EXPECT_EQ(layer->getIndex(), 1);
}

// The same speaker twice keeps its figure, only its expression changes; a change of speaker on a
// side makes that side's figure anew. The side not speaking is dimmed.
TEST_F(StoryLayerTest, ASpeakerStaysWhileItKeepsTalkingAndIsRebuiltAfterAnother) {
    StoryLayer* layer =
        openWith({line(Message::SHOPKEEPER, Message::NORMAL), line(Message::SHOPKEEPER, Message::THE_LOOK),
                  line(Message::HERO, Message::SURPRISE), line(Message::SHOPKEEPER, Message::NORMAL)});
    // Speakers are told apart by pointer below: an equal pointer means the figure was kept, a
    // different one that it was made again.
    SpineSkeleton* shopkeeper = layer->getRightSpeaker();
    ASSERT_NE(shopkeeper, nullptr);
    EXPECT_EQ(shopkeeper->getSkeletonName(), "spine_shop");
    EXPECT_EQ(shopkeeper->getLastAnimation(3), "ZZZ CONVERSATION IDLE");
    EXPECT_FLOAT_EQ(shopkeeper->getPositionX(), 0.8f * 1024);
    // Positions are shares of the window: x is 0.8 * 1024 = 819.2 and y is -0.335 * 768 = -257.28,
    // so the origin of the figure lies below the lower edge.
    EXPECT_FLOAT_EQ(shopkeeper->getPositionY(), -0.335f * 768);

    tapThrough(layer, 1);
    EXPECT_EQ(layer->getRightSpeaker(), shopkeeper);
    EXPECT_EQ(shopkeeper->getLastAnimation(3), "ZZZ CONVERSATION THE LOOK");

    tapThrough(layer, 2);
    // The cast succeeds because the hero is built as a CharacterSkeleton, which knows its card and
    // names its own story animations; the shopkeeper is checked through the plain SpineSkeleton
    // type.
    auto* hero = dynamic_cast<CharacterSkeleton*>(layer->getLeftSpeaker());
    ASSERT_NE(hero, nullptr);
    EXPECT_EQ(hero->getCardId(), Card::CHARACTER_C1_01);
    EXPECT_FLOAT_EQ(hero->getPositionX(), 0.2f * 1024);
    EXPECT_FLOAT_EQ(hero->getPositionY(), -0.125f * 768);
    EXPECT_EQ(hero->getLastAnimation(0), hero->spineAnimationStorySurprise());
    EXPECT_EQ(hero->getLastAnimation(2), hero->spineAnimationScarfIdle());
    // The shopkeeper is still the same object while the hero talks on the other side; it is
    // dimmed, not taken away.
    EXPECT_EQ(layer->getRightSpeaker(), shopkeeper);
    EXPECT_EQ(shopkeeper->getOpacity(), StoryLayer::DIMMED_OPACITY);
    EXPECT_EQ(hero->getOpacity(), 255);
    ASSERT_EQ(layer->getLeftIcons()->getChildrenCount(), 1u);
    auto* rays = dynamic_cast<SpineSkeleton*>(layer->getLeftIcons()->getChildren()[0]);
    ASSERT_NE(rays, nullptr);
    EXPECT_EQ(rays->getLastAnimation(0), "SURPRISE RAYS");

    tapThrough(layer, 3);
    // The hero spoke on the left, and yet the shopkeeper on the right is a new figure. A line by
    // another speaker in between is enough for that, even if nobody else has stood on this side.
    EXPECT_NE(layer->getRightSpeaker(), shopkeeper);
    EXPECT_EQ(layer->getRightSpeaker()->getOpacity(), 255);
    EXPECT_EQ(hero->getOpacity(), StoryLayer::DIMMED_OPACITY);
    // The icons of the quiet side stay in place and are dimmed together with their figure.
    EXPECT_EQ(rays->getOpacity(), StoryLayer::DIMMED_OPACITY);
}

TEST_F(StoryLayerTest, TheHeroFacesTheOtherSideWhenMirroredAndTheCompanionWearsItsOutfit) {
    StoryLayer* layer =
        openWith({Message("Turned", Message::HERO, Message::LEFT, Message::MIRRORED, Message::NORMAL, 0),
                  line(Message::COMPANION, Message::SUSHI)});
    SpineSkeleton* hero = layer->getLeftSpeaker();
    // Mirroring is a negative X scale; Y stays positive, so the figure turns without standing on
    // its head. Both are multiples of the skeleton's inner scale, which differs between skeletons
    // and has to be part of the comparison.
    EXPECT_FLOAT_EQ(hero->getScaleX(), -3.0f * hero->getInnerScale());
    EXPECT_FLOAT_EQ(hero->getScaleY(), 3.0f * hero->getInnerScale());
    tapThrough(layer, 1);
    auto* companion = dynamic_cast<CharacterSkeleton*>(layer->getRightSpeaker());
    ASSERT_NE(companion, nullptr);
    // The companion is a CharacterSkeleton like the hero, but with a card of its own: C2_02 beside
    // the hero's C1_01.
    EXPECT_EQ(companion->getCardId(), Card::CHARACTER_C2_02);
    EXPECT_FLOAT_EQ(companion->getScaleX(), -3.0f * companion->getInnerScale());
    EXPECT_EQ(companion->getLastAnimation(0), companion->spineAnimationStorySushi());
}

// Both lines have the hero on the left, so the state alone decides about the shaking. The list
// must hold SHAKE and nothing else, and the body must have an action running, which shows that the
// effect was started and not just configured.
TEST_F(StoryLayerTest, AnAngryLineShakesItsBubbleAndOthersDoNot) {
    StoryLayer* layer = openWith({line(Message::HERO, Message::ANGRY), line(Message::HERO, Message::NORMAL)});
    SpeechBubble* bubble = layer->getBubble();
    ASSERT_NE(bubble, nullptr);
    EXPECT_EQ(bubble->getConfig().effects, std::vector<int>{SpeechBubble::Config::SHAKE});
    EXPECT_GT(bubble->getBody()->getNumberOfRunningActions(), 0u);
    // The tail points down to the left, where the hero stands. The width limit is 0.45 * 1024 =
    // 460.8, a little under half the window.
    EXPECT_EQ(bubble->getConfig().tail.horizontal, SpeechBubble::Config::Tail::LEFT);
    EXPECT_EQ(bubble->getConfig().tail.vertical, SpeechBubble::Config::Tail::BOTTOM);
    EXPECT_FLOAT_EQ(bubble->getConfig().maxWidth, 0.45f * 1024);
    EXPECT_EQ(layer->getLeftIcons()->getChildrenCount(), 2u);
    tapThrough(layer, 1);
    EXPECT_TRUE(layer->getBubble()->getConfig().effects.empty());
    EXPECT_EQ(layer->getBubble()->getBody()->getNumberOfRunningActions(), 0u);
}

TEST_F(StoryLayerTest, TheBubbleStaysInsideTheTopOfTheScreen) {
    // Four hundred wide letters need far more than one row of a bubble limited to 0.45 of the
    // width, so the bubble grows tall enough to test the upper edge.
    const std::string longLine(400, 'w');
    StoryLayer* layer =
        openWith({Message(longLine, Message::HERO, Message::LEFT, Message::AS_DRAWN, Message::NORMAL, 0)});
    SpeechBubble* bubble = layer->getBubble();
    // The position is taken as the middle of the bubble, so half the height on top of it gives the
    // upper edge; the 0.01 leaves room for float rounding.
    const float top = bubble->getPositionY() + bubble->getContentSize().height / 2;
    EXPECT_LE(top, 768.0f + 0.01f);
    EXPECT_FLOAT_EQ(bubble->getPositionX(), 0.5f * 1024);
}

// The map of the world comes in, loops, and goes out on the next line.
TEST_F(StoryLayerTest, AMapLineShowsTheWorldsMapUntilTheNextLine) {
    StoryLayer* layer = open(LevelLoader::Info::PRIMARY_MODE, "1", "1", StoryLayer::BEFORE_LEVEL);
    SpineSkeleton* map = layer->getMap();
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(map->getCurrentAnimation(0), StoryLayer::MAP_ENTER);
    testsupport::stepFrames(30);
    EXPECT_EQ(map->getCurrentAnimation(0), "MAPA WORLD 1");
    // The layer forgets the map as soon as the next line comes, and the node is taken out of the
    // scene once its exit has played. Without this reference the raw pointer used below would
    // dangle by then.
    engine::RefPtr<SpineSkeleton> leaving(map);

    tapThrough(layer, 1);
    EXPECT_EQ(layer->getMap(), nullptr);
    EXPECT_EQ(map->getCurrentAnimation(0), StoryLayer::MAP_EXIT);
    // For the length of the exit the map is no longer the layer's current one but still hangs in
    // the scene, so that the player sees it go.
    EXPECT_NE(map->getParent(), nullptr);
    testsupport::stepFrames(30);
    EXPECT_EQ(map->getParent(), nullptr);
}

// Here the next line comes without the 30 frames that the entrance is given in the test above. The
// end of the entrance must not start the loop over the exit, and 60 frames leave time for both to
// have ended.
TEST_F(StoryLayerTest, AMapGoneBeforeItsEntranceEndsNeverLoops) {
    StoryLayer* layer = open(LevelLoader::Info::PRIMARY_MODE, "1", "1", StoryLayer::BEFORE_LEVEL);
    engine::RefPtr<SpineSkeleton> map(layer->getMap());
    tapThrough(layer, 1);
    testsupport::stepFrames(60);
    EXPECT_NE(map->getLastAnimation(0), "MAPA WORLD 1");
    EXPECT_EQ(map->getParent(), nullptr);
}

// The light shaft stands behind the one speaking.
TEST_F(StoryLayerTest, TheLightFollowsTheSpeaker) {
    StoryLayer* layer = openWith({line(Message::HERO, Message::NORMAL), line(Message::DRAGON, Message::NORMAL)});
    engine::Sprite* flash = layer->getFlash();
    ASSERT_NE(flash, nullptr);
    EXPECT_FLOAT_EQ(flash->getPositionX(), 0.2f * 1024);
    EXPECT_FLOAT_EQ(flash->getPositionY(), 0.25f * 768);
    // Scale times content size is the size drawn: 512 wide and 921.6 high, taller than the window.
    // Checking the product keeps the test independent of the picture's own size.
    EXPECT_FLOAT_EQ(flash->getScaleX() * flash->getContentSize().width, 0.5f * 1024);
    EXPECT_FLOAT_EQ(flash->getScaleY() * flash->getContentSize().height, 1.2f * 768);
    tapThrough(layer, 1);
    // The light is not moved across: the second line has a sprite of its own, at the x of the
    // right speaker, 819.2.
    EXPECT_NE(layer->getFlash(), flash);
    EXPECT_FLOAT_EQ(layer->getFlash()->getPositionX(), 0.8f * 1024);
    EXPECT_EQ(layer->getRightSpeaker()->getSkinName(), "RAIJIN");
    EXPECT_EQ(layer->getRightSpeaker()->getLastAnimation(1), "IDLE NO FACE");
}

// What a boss should look like: scale is a multiple of the skeleton's inner scale and y a share of
// the window height, so -0.175 means -134.4.
struct Figure {
    Message::Character character;
    const char* skeleton;
    const char* skin;
    float scale;
    float y;
};

// Each skeleton serves two characters that differ in the skin alone, so a wrong skin would show
// the wrong boss without any other sign.
TEST_F(StoryLayerTest, EveryBossStandsInItsSkinScaleAndHeight) {
    const Figure figures[] = {
        {Message::TOWER, "spine_boss_tower", "TAWA", 1.4f, -0.175f},
        {Message::TOWER_DENSETSU, "spine_boss_tower", "DENSETSU", 1.4f, -0.175f},
        {Message::DRAGON, "spine_boss_dragon", "RAIJIN", 1.4f, -0.575f},
        {Message::DRAGON_SUSANOO, "spine_boss_dragon", "SUSANOO", 1.4f, -0.575f},
        {Message::ANNUBIS, "spine_boss_annubis", "EGYPT", 2.5f, -0.175f},
        {Message::ANNUBIS_SEVILLA, "spine_boss_annubis", "SEVILLA", 2.5f, -0.175f},
        {Message::SAMURAI, "spine_boss_samurai", "BIG BOSS ARMOURED", 2.5f, -0.575f},
        {Message::SAMURAI_UNMASKED, "spine_boss_samurai", "BIG BOSS", 2.5f, -0.575f},
    };
    for (const Figure& figure : figures) {
        StoryLayer* layer = openWith({line(figure.character, Message::NORMAL)});
        SpineSkeleton* boss = layer->getRightSpeaker();
        ASSERT_NE(boss, nullptr) << figure.skeleton;
        EXPECT_EQ(boss->getSkeletonName(), figure.skeleton);
        EXPECT_EQ(boss->getSkinName(), figure.skin);
        // Y is compared because line() mirrors these speakers, which makes their X scale negative.
        EXPECT_FLOAT_EQ(boss->getScaleY(), figure.scale * boss->getInnerScale()) << figure.skin;
        EXPECT_FLOAT_EQ(boss->getPositionY(), figure.y * 768) << figure.skin;
        EXPECT_TRUE(boss->isPerfectOpacity());
        // Takes the dialogue away before the next one is opened, so that no two of them lie over
        // each other in the scene.
        layer->removeFromParent();
    }
}

// The animation expected on one track for a speaker in a state, and the number of icons beside it.
// The track matters because a skeleton plays several animations at once on separate tracks.
struct Expression {
    Message::Character character;
    Message::State state;
    int track;
    const char* animation;
    size_t icons;
};

TEST_F(StoryLayerTest, ExpressionsPlayTheirAnimationsAndIcons) {
    const Expression expressions[] = {
        {Message::TOWER, Message::NORMAL, 5, "CANNON 03 IDLE", 0},
        {Message::TOWER, Message::SURPRISE, 0, "TOWER RUN IDLE (no cannons)", 1},
        {Message::TOWER_DENSETSU, Message::SWEAT, 3, "CANNON 01 IDLE", 1},
        {Message::DRAGON, Message::HIT, 0, "HIT FACE", 0},
        {Message::DRAGON_SUSANOO, Message::ANGRY, 1, "IDLE NO FACE", 1},
        {Message::ANNUBIS, Message::ANGRY, 0, "IDLE ANGRY", 0},
        {Message::ANNUBIS_SEVILLA, Message::HIT, 0, "IDLE STUN", 0},
        {Message::SAMURAI, Message::HIT, 1, "00 STUNT IDLE STAR", 0},
        {Message::SAMURAI_UNMASKED, Message::ANGRY, 0, "00 IDLE2", 1},
        {Message::SAMURAI, Message::UNMASKED, 0, "11 FINISHED2", 0},
        {Message::SHOPKEEPER, Message::SWEAT, 3, "ZZZ CONVERSATION IDLE", 1},
        {Message::COMPANION, Message::SAMURAI_POSE, 0, "ZZZ STORY BIG BOSS", 0},
        // No entry: the setup pose, no icon.
        {Message::ANNUBIS, Message::SUSHI, 0, "", 0},
    };
    for (const Expression& expression : expressions) {
        StoryLayer* layer = openWith({line(expression.character, expression.state)});
        SpineSkeleton* speaker = layer->getRightSpeaker();
        ASSERT_NE(speaker, nullptr);
        // Asked 19 frames into the line, so the animation has to be still running then and not
        // merely to have been started.
        EXPECT_EQ(speaker->getCurrentAnimation(expression.track), expression.animation)
            << expression.character << "/" << expression.state;
        EXPECT_EQ(layer->getRightIcons()->getChildrenCount(), expression.icons)
            << expression.character << "/" << expression.state;
        layer->removeFromParent();
    }
}

// Spine tracks run independently of each other, so a hit started on track 0 does not end what
// plays on tracks 3 to 5. They have to be emptied for this line, or the cannons would go on moving
// during the hit.
TEST_F(StoryLayerTest, TheTowerHitStopsItsCannonsAndTheMirroredRaysFaceAway) {
    StoryLayer* layer = openWith({line(Message::TOWER, Message::SURPRISE), line(Message::TOWER, Message::HIT)});
    SpineSkeleton* tower = layer->getRightSpeaker();
    auto* rays = dynamic_cast<SpineSkeleton*>(layer->getRightIcons()->getChildren()[0]);
    // The speaker is mirrored, so the rays have a negative X scale as well.
    EXPECT_FLOAT_EQ(rays->getScaleX(), -1.5f * rays->getInnerScale());
    // The icon's place is worked out from the figure's box: for a box of 400 x 500 it would lie 60
    // to the left of the tower's position and 240 above it.
    const engine::Rect box = tower->getBoundingBox();
    EXPECT_NEAR(rays->getPositionX(), tower->getPositionX() - 0.15f * box.size.width, 0.01f);
    EXPECT_NEAR(rays->getPositionY(), tower->getPositionY() + 0.48f * box.size.height, 0.01f);
    tapThrough(layer, 1);
    EXPECT_EQ(tower->getCurrentAnimation(0), "TOWER HIT 01");
    for (int track : {3, 4, 5}) EXPECT_EQ(tower->getCurrentAnimation(track), "") << track;
}

TEST_F(StoryLayerTest, TheShopkeepersThugLifePlaysItsSoundThenLoops) {
    StoryLayer* layer = openWith({line(Message::SHOPKEEPER, Message::THUG_LIFE)});
    SpineSkeleton* shopkeeper = layer->getRightSpeaker();
    EXPECT_EQ(shopkeeper->getCurrentAnimation(3), "ZZZ CONVERSATION THUG LIFE INTRO");
    bool played = false;
    for (const std::string& entry : engine::AudioEngine::getInstance()->getJournal()) {
        // The entry has to begin with these words; whatever the journal writes after the file name
        // does not matter.
        if (entry.find("play sfx_thug_life.ogg") == 0) played = true;
    }
    EXPECT_TRUE(played);
    // The intro plays once and is followed by the idle on the same track, 3, so the change shows
    // as soon as the intro has run out.
    testsupport::stepFrames(60);
    EXPECT_EQ(shopkeeper->getCurrentAnimation(3), "ZZZ CONVERSATION THUG LIFE IDLE");
}

// The samurai's unmasking cuts at the animation's event: a slash that shrinks away and a flash that
// fades, in the icons of its side.
TEST_F(StoryLayerTest, TheSamuraiUnmasksAfterWorldFourAtTheAnimationsEvent) {
    StoryLayer* layer = open(LevelLoader::Info::PRIMARY_MODE, "4", "8", StoryLayer::AFTER_LEVEL);
    SpineSkeleton* samurai = layer->getRightSpeaker();
    ASSERT_NE(samurai, nullptr);
    EXPECT_EQ(samurai->getCurrentAnimation(0), "11 FINISHED");
    engine::Node* icons = layer->getRightIcons();
    // After the 19 frames of show the event has not come yet. At 60 frames a second 0.8 s is frame
    // 48, and the 30 frames stepped next lead to frame 49, just past it.
    EXPECT_EQ(icons->getChildrenCount(), 0u);
    testsupport::stepFrames(30);  // the event falls 0.8 s in
    ASSERT_EQ(icons->getChildrenCount(), 2u);
    // The slash is the first child because it is added before the flash.
    auto* slash = dynamic_cast<engine::Sprite*>(icons->getChildren()[0]);
    ASSERT_NE(slash, nullptr);
    EXPECT_FLOAT_EQ(slash->getRotation(), 15.0f);
    EXPECT_NEAR(slash->getPositionY(), samurai->getPositionY() + 0.58f * samurai->getBoundingBox().size.height, 0.5f);
    // The two effects remove themselves at different times: one is gone after these 13 frames, the
    // other within the next 120. By then the unmasking has also given way to its closing loop.
    testsupport::stepFrames(13);
    EXPECT_EQ(icons->getChildrenCount(), 1u);
    testsupport::stepFrames(120);
    EXPECT_EQ(icons->getChildrenCount(), 0u);
    EXPECT_EQ(samurai->getCurrentAnimation(0), "11 FINISHED2");
}

// The taps leave the unmasking before its event is due. The samurai is on the same side again in
// the third line, so an event that still fired would put its slash and flash among the icons of
// the new figure. The 90 frames go well past the moment it was due.
TEST_F(StoryLayerTest, AnUnmaskingCutShortAddsNothingLater) {
    StoryLayer* layer = openWith({line(Message::SAMURAI, Message::UNMASKING), line(Message::HERO, Message::NORMAL),
                                  line(Message::SAMURAI, Message::UNMASKED)});
    tapThrough(layer, 1);
    tapThrough(layer, 2);
    testsupport::stepFrames(90);
    EXPECT_EQ(layer->getRightIcons()->getChildrenCount(), 0u);
}

TEST_F(StoryLayerTest, ADialogueWithoutLinesClosesAsSoonAsItIsShown) {
    // An empty list is valid: a layer is made and it closes by itself, since there is no line a
    // tap could move on from.
    StoryLayer* layer = StoryLayer::createWithMessages(StoryLayer::AFTER_LEVEL, {});
    ASSERT_NE(layer, nullptr);
    engine::RefPtr<StoryLayer> keep(layer);
    layer->addAsModal(scene);
    testsupport::stepFrames(20);
    EXPECT_FALSE(isShown(layer));
    EXPECT_TRUE(NavigationManager::getInstance()->isUserInteractionEnabled());
    std::vector<std::string> beneath;
    // The probe is added after the dialogue has closed. One tap must reach it exactly once, which
    // shows that nothing is left in the scene that swallows touches.
    testsupport::addTouchProbeBeneath(scene, &beneath);
    testsupport::tapAt(kMiddle);
    EXPECT_EQ(beneath.size(), 1u);
}

TEST_F(StoryLayerTest, TouchesStopAtTheDialogue) {
    std::vector<std::string> beneath;
    // The probe is in place before the dialogue opens, so it would record a tap that falls
    // through. Reaching the fourth line takes seven taps, some completing a text and some moving
    // on.
    testsupport::addTouchProbeBeneath(scene, &beneath);
    StoryLayer* layer = open(LevelLoader::Info::PRIMARY_MODE, "2", "1", StoryLayer::BEFORE_LEVEL);
    tapThrough(layer, 3);
    EXPECT_TRUE(beneath.empty());
}

// The first dialogues report the first-time steps: the opening one when its first line shows, the
// closing one only once the last line is gone; other dialogues report none.
TEST_F(StoryLayerTest, TheFirstDialoguesSendTheirTalkStepsAtTheirFirstLineAndWhenTheyClose) {
    // start and end are null for a dialogue that reports no steps.
    struct Case {
        Mode mode;
        const char* level;
        StoryLayer::Type type;
        const char* start;
        const char* end;
    };
    const Case cases[] = {
        {LevelLoader::Info::TUTORIAL_MODE, "1", StoryLayer::AFTER_LEVEL, "Talk_2_Start", "Talk_2_End"},
        {LevelLoader::Info::PRIMARY_MODE, "1", StoryLayer::BEFORE_LEVEL, "Talk_3_Start", "Talk_3_End"},
        {LevelLoader::Info::PRIMARY_MODE, "8", StoryLayer::BEFORE_LEVEL, nullptr, nullptr},
    };
    const char* const steps[] = {"Talk_1_Start", "Talk_1_End",   "Talk_2_Start",
                                 "Talk_2_End",   "Talk_3_Start", "Talk_3_End"};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.level) + " " + std::to_string(c.type));
        // Sent steps are remembered, so without clearing them the steps of one case would still
        // count as sent in the next.
        AnalyticsManager::getInstance()->erase();
        StoryLayer* layer = open(c.mode, "1", c.level, c.type);
        ASSERT_NE(layer, nullptr);
        engine::RefPtr<StoryLayer> keep(layer);
        // Asks for all six steps and not just those of the case, so a step sent by the wrong
        // dialogue shows up too. The names come out in the order of the list, which keeps the
        // comparison with the expected ones simple.
        const auto sent = [&steps] {
            std::vector<std::string> names;
            for (const char* step : steps) {
                if (ftueSent(step)) names.push_back(step);
            }
            return names;
        };
        std::vector<std::string> opened, closed;
        // For the first case opened becomes {Talk_2_Start} and closed {Talk_2_Start, Talk_2_End};
        // for the last one both stay empty.
        if (c.start) opened = closed = {c.start};
        if (c.end) closed.push_back(c.end);
        EXPECT_EQ(sent(), opened);
        // Reads up to the last line and completes its text. Nothing new may be sent until the tap
        // that closes the dialogue.
        tapThrough(layer, static_cast<int>(layer->getMessages().size()) - 1);
        EXPECT_EQ(sent(), opened);
        testsupport::tapAt(kMiddle);
        EXPECT_EQ(sent(), closed);
        testsupport::stepFrames(2);
        EXPECT_FALSE(isShown(layer));
    }
}

// A script with a line that cannot be played and a text missing from the localisation still plays
// from its first line to its end: the bad line is left out, the missing text shows its key. A name
// that looks like a format is written as it is.
TEST_F(StoryLayerTest, ADialogueWithABadLineAndAMissingTextStillPlaysToItsEnd) {
    const StoryScript::Script script{"STORY_1_1_START",
                                     LevelLoader::Info::PRIMARY_MODE,
                                     "1",
                                     "1",
                                     0,
                                     {{1, 2, 1, 1, 1}, {2, 77, 0, 0, 0}, {3, 2, 7, 0, 2}, {5, 0, 2, 0, 0}}};
    StoryLayer* layer = openWith(StoryLayer::messagesOf(script, "K%s%n"));
    ASSERT_NE(layer, nullptr);
    engine::RefPtr<StoryLayer> keep(layer);
    ASSERT_EQ(layer->getMessages().size(), 3u);
    EXPECT_EQ(layer->getMessages()[1].text, "Eat this first, K%s%n. No ninja fights hungry, not even K%s%n.");
    tapThrough(layer, 2);
    EXPECT_EQ(layer->getLabel()->getString(), "STORY_1_1_START_05");
    EXPECT_NE(layer->getLeftSpeaker(), nullptr);
    testsupport::tapAt(kMiddle);
    testsupport::stepFrames(2);
    EXPECT_FALSE(isShown(layer));
    EXPECT_TRUE(NavigationManager::getInstance()->isUserInteractionEnabled());
    // Each problem is logged once and names the script and the line, so it can be found in the
    // data.
    EXPECT_EQ(log.count("STORY_1_1_START line 02 has a bad speaker 77; the line is skipped"), 1u);
    EXPECT_EQ(log.count("STORY_1_1_START line 05: the text \"STORY_1_1_START_05\" is missing"), 1u);
}

// Every dialogue of the script plays from its first line to its last by taps and then closes: each
// line shows its own text with its speaker standing on its side, and nothing is missing on the way.
TEST_F(StoryLayerTest, EveryDialogueOfTheScriptIsReadByTapsToItsEnd) {
    for (const StoryScript::Script& script : StoryScript::all()) {
        SCOPED_TRACE(script.name);
        StoryLayer* layer = open(script.mode, script.world, script.level, static_cast<StoryLayer::Type>(script.type));
        ASSERT_NE(layer, nullptr);
        // Besides keeping the address from being reused, this holds the messages that the
        // reference below points into.
        engine::RefPtr<StoryLayer> keep(layer);
        const std::vector<Message>& lines = layer->getMessages();
        // Equal sizes mean that no line of the script was dropped while the messages were built.
        ASSERT_EQ(lines.size(), script.lines.size());
        for (int index = 0; index < static_cast<int>(lines.size()); ++index) {
            // For index 0 this is a single tap that completes the text; each later line takes one
            // to move on and one to complete it. The last line is left complete, so the one tap
            // after the loop closes the dialogue.
            tapThrough(layer, index);
            ASSERT_EQ(layer->getIndex(), index);
            EXPECT_EQ(layer->getLabel()->getString(), lines[index].text);
            const bool left = lines[index].position == Message::LEFT;
            EXPECT_NE(left ? layer->getLeftSpeaker() : layer->getRightSpeaker(), nullptr) << index;
        }
        testsupport::tapAt(kMiddle);
        testsupport::stepFrames(2);
        EXPECT_FALSE(isShown(layer));
        EXPECT_TRUE(NavigationManager::getInstance()->isUserInteractionEnabled());
    }
    // The capture has run through all the dialogues, so these counts cover every text, line and
    // figure of the script at once.
    EXPECT_EQ(log.count("missing"), 0u);
    EXPECT_EQ(log.count("skipped"), 0u);
    EXPECT_EQ(log.count("has no figure"), 0u);
}

}  // namespace
}  // namespace morvane
