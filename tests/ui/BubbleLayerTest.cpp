/*
 * Opens speech bubble layers over a running 1024 x 768 scene and checks their placement, dark
 * background, touch handling, fade-out and callback. The base fixture puts a plain node on the
 * scene, opens bubbles at it and counts callbacks; the derived one loads player data as well and
 * reads the texts of the ready-made help bubbles. Time moves when a test steps frames, 60 to the
 * second, so a fade has to be stepped past before its result can be read. Input blocks are counted
 * in the NavigationManager singleton, not in the layer.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/NavigationManager.h"
#include "data/Inventory.h"
#include "data/PlayerData.h"
#include "engine/input/EventDispatcher.h"
#include "engine/render/ProgramCache.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Director.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"
#include "engine/widgets/Scale9Sprite.h"
#include "tests/support/LevelFixtures.h"
#include "tests/support/ProfileBalance.h"
#include "tests/support/TouchProbe.h"
#include "tests/support/UiScene.h"
#include "tests/support/UiTest.h"
#include "ui/BubbleLayer.h"
#include "ui/FullscreenMask.h"
#include "ui/GameLabel.h"
#include "ui/HelpBubble.h"
#include "ui/SpeechBubble.h"

namespace morvane {
namespace {

using engine::Vec2;

class BubbleLayerTest : public testsupport::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        scene = testsupport::runUiScene({"texture_modal.plist"});
        // The node's lower left corner lies at (200, 150), so its middle is (200 + 50, 150 + 30) =
        // (250, 180), the point where the bubble is expected.
        target = engine::Node::create();
        target->setContentSize(engine::Size(100, 60));
        target->setPosition(200, 150);
        scene->addChild(target);
    }
    // Passes a hole scale of 1, a label scale of 0.26 and a width limit of 0.35 of the screen,
    // which the first test reads back. A null layer is returned without being added to the scene,
    // so the caller can assert on it.
    BubbleLayer* openAt(engine::Node* node, bool swallow = true) {
        BubbleLayer* layer =
            BubbleLayer::create(node, "Tap here", swallow, 1.0f, 0.26f, 0.35f, [this] { ++callbacks; });
        if (layer) layer->addAsModal(scene);
        return layer;
    }
    static int inputBlocks() { return NavigationManager::getInstance()->inputBlockCount; }
    // Goes from layer to bubble to label without a null check, so the layer has to exist.
    static std::string textOf(BubbleLayer* layer) { return layer->getBubble()->getLabel()->getString(); }

    engine::Scene* scene = nullptr;
    engine::Node* target = nullptr;
    // Raised by the closure that openAt gives its layers. The closure captures the fixture, so the
    // count runs over all bubbles a test opens through openAt.
    int callbacks = 0;
};

TEST_F(BubbleLayerTest, ABubbleOpensAtOnceAtTheNodeOverADarkBackground) {
    BubbleLayer* layer = openAt(target);
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->getParent(), scene);
    // With no intro to wait for, the position and opacity below can be read without stepping a
    // frame.
    EXPECT_EQ(layer->getIntroDuration(), 0.0f);
    EXPECT_EQ(layer->getModalLayerMenu(), nullptr);
    SpeechBubble* bubble = layer->getBubble();
    EXPECT_EQ(bubble->getPosition(), Vec2(250, 180)) << "the node's middle";
    EXPECT_TRUE(bubble->getConfig().tail.shown);
    EXPECT_TRUE(bubble->getConfig().keepBodyOffTail);
    // The limit is a share of the screen's width: 0.35 * 1024 = 358.4.
    EXPECT_FLOAT_EQ(bubble->getConfig().maxWidth, 0.35f * 1024);
    GameLabel* label = bubble->getLabel();
    EXPECT_EQ(label->getString(), "Tap here");
    EXPECT_EQ(label->getConfig().fillColor, engine::Color3B::WHITE);
    EXPECT_TRUE(label->getConfig().stroke);
    EXPECT_EQ(label->getConfig().strokeColor, engine::Color3B(101, 101, 101));
    EXPECT_FLOAT_EQ(label->getConfig().scale, 0.26f);
    auto* mask = dynamic_cast<FullscreenMask*>(layer->getBackground());
    ASSERT_NE(mask, nullptr) << "the screen is dark but for a hole around the node";
    EXPECT_FLOAT_EQ(mask->getHoleScale(), 1.0f);
    EXPECT_EQ(mask->getRenderTexture()->getSprite()->getContentSize(), engine::Size(512, 384)) << "at half size";
    EXPECT_EQ(mask->getTouchableItem(), nullptr);
    engine::Node* background = mask;
    EXPECT_EQ(background->getLocalZOrder(), -1);
    EXPECT_EQ(background->getOpacity(), 150);
    EXPECT_EQ(background->getParent(), layer->getContentLayer());
}

TEST_F(BubbleLayerTest, WithoutANodeTheBubbleSitsInTheMiddleWithoutATail) {
    // A null node is valid input: the bubble goes to the screen's middle, (1024 / 2, 768 / 2),
    // drops its tail, and gets a plain colour layer as background, since there is nothing to cut a
    // hole around.
    BubbleLayer* layer = openAt(nullptr);
    ASSERT_NE(layer, nullptr);
    SpeechBubble* bubble = layer->getBubble();
    EXPECT_EQ(bubble->getPosition(), Vec2(512, 384));
    EXPECT_FALSE(bubble->getConfig().tail.shown);
    EXPECT_FALSE(bubble->getConfig().keepBodyOffTail);
    EXPECT_EQ(bubble->getTail(), nullptr);
    EXPECT_NE(dynamic_cast<engine::LayerColor*>(layer->getBackground()), nullptr);
}

TEST_F(BubbleLayerTest, TwoQuickTapsCloseItOnceAndTheCallbackRunsOnceAtTheEnd) {
    // The reference keeps the layer alive after it leaves the scene, so its parent can still be
    // read at the end.
    engine::RefPtr<BubbleLayer> layer(openAt(target));
    testsupport::tapAt(Vec2(900, 700));
    EXPECT_TRUE(layer->isCustomDismissing());
    EXPECT_EQ(inputBlocks(), 1) << "input waits for the fade";
    // The first tap has blocked input, so a second one would not get through by itself. Forcing
    // interaction on lets it reach the layer, which must ignore it because it is already closing.
    NavigationManager::getInstance()->setForceEnabledUserInteraction(true);
    testsupport::tapAt(Vec2(900, 700));
    NavigationManager::getInstance()->setForceEnabledUserInteraction(false);
    // Six frames are 0.1 s, half of the fade: the background is near 75 of 150 and the bubble near
    // 127 of 255.
    testsupport::stepFrames(6);
    EXPECT_NEAR(layer->getBackground()->getOpacity(), 150 / 2, 3) << "fading over 0.2 s";
    EXPECT_NEAR(layer->getBubble()->getOpacity(), 255 / 2, 3);
    EXPECT_EQ(callbacks, 0);
    // Thirteen frames in all, one more than the 12 of the 0.2 s fade, so that the removal, the
    // callback and the release of the input block have happened too.
    testsupport::stepFrames(7);
    EXPECT_EQ(layer->getParent(), nullptr);
    EXPECT_EQ(callbacks, 1);
    EXPECT_EQ(inputBlocks(), 0);
}

TEST_F(BubbleLayerTest, TheBackKeyClosesItAndIsNotPassedOn) {
    engine::RefPtr<BubbleLayer> layer(openAt(target));
    // The second press comes while the layer is fading. It is still reported as handled, yet the
    // callback count below stays at one.
    EXPECT_TRUE(layer->didTapAndroidBackButton());
    EXPECT_TRUE(layer->didTapAndroidBackButton());
    testsupport::stepFrames(13);
    EXPECT_EQ(layer->getParent(), nullptr);
    EXPECT_EQ(callbacks, 1);
}

TEST_F(BubbleLayerTest, ASwallowingBubbleKeepsTheTouchFromWhatLiesBelow) {
    std::vector<std::string> journal;
    // The probe writes to the journal when a touch gets as far as it, which shows whether the
    // bubble above let the tap through.
    testsupport::addTouchProbeBeneath(scene, &journal);
    engine::RefPtr<BubbleLayer> passing(openAt(target, false));
    testsupport::tapAt(Vec2(900, 700));
    EXPECT_EQ(journal, std::vector<std::string>{"beneath"}) << "a bubble that lets touches through";
    // The tap also closed the bubble that let it through. It must be gone before the next one
    // opens, or two layers would take part in the second tap.
    testsupport::stepFrames(13);
    ASSERT_EQ(passing->getParent(), nullptr);
    openAt(target, true);
    testsupport::tapAt(Vec2(900, 700));
    // Still the one entry from the first tap, so the second stopped at the swallowing bubble.
    EXPECT_EQ(journal.size(), 1u);
}

// The UI fixture's texts have hero names only, so every help key formats itself.
class HelpBubbleTest : public BubbleLayerTest {
protected:
    void SetUp() override {
        BubbleLayerTest::SetUp();
        testsupport::loadProfileBalance();
        Inventory::getInstance()->load();
        PlayerData::getInstance()->load();
        // These levels supply the numbers in the "locked" texts: 1 2 for the armory, 1 3 for the
        // shop, 1 6 for secondary levels and 2 2 for events. Changing an entry changes the
        // expected strings.
        testsupport::loadLevelCatalogue({{"PRIMARY_MODE", "1", "2"},
                                         {"PRIMARY_MODE", "1", "3"},
                                         {"PRIMARY_MODE", "1", "6"},
                                         {"PRIMARY_MODE", "2", "2"}});
        // The chosen hero is the one whose name, Aster, appears in the player level text.
        NavigationManager::getInstance()->setCharacter(Card::CHARACTER_C1_01);
    }
};

// Without a text for a key, the result is the key followed by its arguments, so a row checks both
// the key and the order of the values. Lambdas that capture nothing convert to the plain function
// pointer, which lets openers with extra arguments share the table.
TEST_F(HelpBubbleTest, OpenersFillTheirKeys) {
    using Opener = BubbleLayer* (*)(engine::Node*);
    struct Case {
        Opener open;
        std::string text;
    };
    const Case cases[] = {
        {[](engine::Node* n) { return HelpBubble::retries(n, 2, 3); }, "HELPBUBBLE_RETRIES 2 3"},
        {[](engine::Node* n) { return HelpBubble::tickets(n, 1, 5); }, "HELPBUBBLE_TICKETS 1 5"},
        {HelpBubble::mainCurrency, "HELPBUBBLE_MAIN_CURRENCY"},
        {HelpBubble::hardCurrency, "HELPBUBBLE_HARD_CURRENCY"},
        {HelpBubble::tournamentCurrency, "HELPBUBBLE_TOURNAMENT_CURRENCY"},
        {HelpBubble::notEnoughTournamentCurrency, "HELPBUBBLE_NOT_ENOUGH_TOURNAMENT_CURRENCY"},
        {[](engine::Node* n) { return HelpBubble::strength(n); }, "HELPBUBBLE_STRENGTH"},
        {[](engine::Node* n) { return HelpBubble::toughness(n, 12); },
         "HELPBUBBLE_TOUGHNESS\n\nHELPBUBBLE_TOUGHNESS 12"},
        {[](engine::Node* n) { return HelpBubble::dexteritySuggested(n, 7); },
         "HELPBUBBLE_DEXTERITY\n\nHELPBUBBLE_SUGGESTED_DEXTERITY 7"},
        {HelpBubble::armoryLocked, "HELPBUBBLE_ARMORY_LOCKED 1 2"},
        {HelpBubble::shopLocked, "HELPBUBBLE_SHOP_LOCKED 1 3"},
        {HelpBubble::secondaryLevelLocked, "HELPBUBBLE_SECONDARY_LEVEL_LOCKED 1 6"},
        {HelpBubble::eventsLocked, "HELPBUBBLE_EVENTS_LOCKED 2 2"},
        {[](engine::Node* n) { return HelpBubble::characterLocked(n, 4); }, "HELPBUBBLE_CHARACTER_LOCKED Briar Briar"},
        {HelpBubble::playerLevel, "HELPBUBBLE_PLAYER_LEVEL Aster 0.00 8"},
    };
    for (const Case& c : cases) {
        BubbleLayer* layer = c.open(target);
        ASSERT_NE(layer, nullptr) << c.text;
        // The openers are given no scene, yet the layer must end up on the one the node belongs
        // to.
        EXPECT_EQ(layer->getParent(), scene);
        EXPECT_EQ(textOf(layer), c.text);
        EXPECT_FLOAT_EQ(layer->getBubble()->getLabel()->getConfig().scale, 0.26f);
        EXPECT_FLOAT_EQ(layer->getBubble()->getConfig().maxWidth, 0.35f * 1024);
        // Taken off at once, without the fade, so that bubbles do not pile up over the node from
        // case to case.
        layer->removeFromParent();
    }
}

TEST_F(HelpBubbleTest, BlueprintTextsFollowTheHerosProgress) {
    PlayerData* player = PlayerData::getInstance();
    const Card::Id hero = Card::CHARACTER_C1_01;
    // Levels cost 1, 2 and 3 blueprints.
    const int level = player->getCharacterData(hero)->getLevel();
    // A snapshot taken before any blueprint is added; the missing count and the level in the first
    // expected text both come from it.
    const PlayerData::CharacterUpgradeInfo info = player->getCharacterUpgradeInfo(hero);
    ASSERT_FALSE(info.isMaxLevel);
    const int missing = info.nextRequirement - info.available;
    ASSERT_GT(missing, 0);
    EXPECT_EQ(
        textOf(HelpBubble::characterBlueprints(target, hero)),
        "HELPBUBBLE_BLUEPRINTS Aster " + std::to_string(missing) + " Aster " + std::to_string(level + 1) + " Aster");
    // Adds exactly the shortfall, so the text must change as soon as the requirement is met, not
    // one blueprint later.
    for (int i = 0; i < missing; ++i) player->addBlueprint(hero);
    EXPECT_EQ(textOf(HelpBubble::characterBlueprints(target, hero)), "HELPBUBBLE_BLUEPRINTS_UPGRADE Aster Aster");
    // Collects and upgrades until the top level is reached. The guard ends the loop after ten
    // rounds should that never be reported, and the text check below then fails instead of the
    // test hanging.
    for (int guard = 0; guard < 10 && !player->getCharacterUpgradeInfo(hero).isMaxLevel; ++guard) {
        while (!player->canUpgradeCharacter(hero)) player->addBlueprint(hero);
        player->upgradeCharacterLevel(hero);
    }
    EXPECT_EQ(textOf(HelpBubble::characterBlueprints(target, hero)), "HELPBUBBLE_BLUEPRINTS_MAX Aster Aster");
    // Another hero's blueprints speak of that hero, whoever is chosen.
    EXPECT_EQ(textOf(HelpBubble::characterBlueprints(target, 4)).rfind("HELPBUBBLE_BLUEPRINTS Briar ", 0), 0u);
}

// The window goes from 1024 x 768, a ratio of 1.33, to 2000 x 800, a ratio of 2.5. The strength
// and retries holes then shrink to 0.9, while those of the main currency and the player level stay
// at 1.
TEST_F(HelpBubbleTest, OnAnUltraWideWindowOnlyTheLooseHolesShrink) {
    auto holeOf = [](BubbleLayer* layer) {
        // The cast is unchecked and holds because these bubbles are opened at a node, which gives
        // them a mask as background.
        return static_cast<FullscreenMask*>(layer->getBackground())->getHoleScale();
    };
    EXPECT_FLOAT_EQ(holeOf(HelpBubble::strength(target)), 1.0f);
    testsupport::useWindowSize(2000, 800);
    EXPECT_FLOAT_EQ(holeOf(HelpBubble::strength(target)), 0.9f);
    EXPECT_FLOAT_EQ(holeOf(HelpBubble::retries(target, 1, 2)), 0.9f);
    EXPECT_FLOAT_EQ(holeOf(HelpBubble::mainCurrency(target)), 1.0f);
    EXPECT_FLOAT_EQ(holeOf(HelpBubble::playerLevel(target)), 1.0f);
}

TEST_F(BubbleLayerTest, TheMaskDrawsTheNodeIntoItsHoleAndPutsItBack) {
    // The mask's program is loaded before the bubble opens, as this test goes on to render it.
    engine::ProgramCache::getInstance()->loadProgram(FullscreenMask::MASK_PROGRAM);
    engine::Sprite* icon = engine::Sprite::createWithSpriteFrameName("modal_exit_button.png");
    icon->setPosition(300, 200);
    icon->setScale(2.0f);
    scene->addChild(icon);
    BubbleLayer* layer = openAt(icon);
    // One frame has to be drawn before the render texture has a pass to inspect.
    testsupport::stepFrames(1);
    auto* mask = static_cast<FullscreenMask*>(layer->getBackground());
    ASSERT_FALSE(mask->getRenderTexture()->getPasses().empty());
    const auto drawn = mask->getRenderTexture()->getPasses().back().drawnNodes();
    EXPECT_NE(std::find(drawn.begin(), drawn.end(), icon), drawn.end());
    // The icon is the scene's own node, not a copy, so drawing it into the hole must leave its
    // position and scale as they were set above.
    EXPECT_EQ(icon->getPosition(), Vec2(300, 200));
    EXPECT_FLOAT_EQ(icon->getScale(), 2.0f);
}

}  // namespace
}  // namespace morvane
