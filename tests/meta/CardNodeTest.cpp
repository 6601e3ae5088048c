/*
 * Checks the card widget from three sides: the frame names, colours and flip timings it derives
 * from a card, the nodes it builds, and how it behaves over time. The first group of tests works
 * on static lookups and bare objects; the group built on the fixture loads sheets and a profile,
 * places nodes in an empty scene and advances time by hand. Sixty frames make a second, so a
 * one-second flip is over after 60 frames, and tests waiting for its end step slightly further.
 * Flip callbacks append names to a list owned by the test, which shows both how often and in what
 * order they ran.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/AudioManager.h"
#include "app/LocalizableManager.h"
#include "app/NavigationManager.h"
#include "data/Card.h"
#include "data/PlayerData.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/RefPtr.h"
#include "engine/io/FileUtils.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Scene.h"
#include "meta/BlueprintsBar.h"
#include "meta/CardNode.h"
#include "tests/support/ProfileBalance.h"
#include "tests/support/UiTest.h"
#include "ui/GameLabel.h"

namespace morvane {
namespace {

using testsupport::stepFrames;
using FlipConfig = CardNode::FlipConfig;

constexpr Card::Id kHero = 3;
constexpr Card::Id kWeapon = 20;  // "Bamboo"
// These weapons matter for their names: a single long word has nowhere to wrap and must shrink,
// while a phrase may go onto two lines. Id 21 is also the second card of the double-fronted test,
// written there as kWeapon + 1.
constexpr Card::Id kLongWordWeapon = 21;
constexpr Card::Id kLongPhraseWeapon = 22;
constexpr Card::Id kFourWordWeapon = 23;

TEST(CardNodeLook, KeepsItsCardAliveWhileShowingIt) {
    engine::RefPtr<Card> card(Card::createDefault(Card::CHARACTER_C1_01));
    // Emptying the pool first settles the count. A reference still held there would be dropped by
    // the later clear and would hide the one the node takes.
    engine::AutoreleasePool::getInstance()->clear();
    const unsigned before = card->getReferenceCount();
    engine::RefPtr<CardNode> node(CardNode::create(card.get(), CardNode::NO_NAME_PLATE));
    ASSERT_NE(node.get(), nullptr);
    // With the pool emptied again, the RefPtr is what keeps the node alive, so node.reset() below
    // really destroys it. The count of before + 1 means the node holds exactly one reference to
    // its card and gives it back on destruction.
    engine::AutoreleasePool::getInstance()->clear();
    EXPECT_EQ(card->getReferenceCount(), before + 1);
    EXPECT_EQ(node->getCard(), card.get());
    EXPECT_EQ(node->getShowInfo(), CardNode::NO_NAME_PLATE);
    EXPECT_EQ(node->getOwnerId(), 0);
    node.reset();
    EXPECT_EQ(card->getReferenceCount(), before);
}

// A missing card, single or second, makes the factories return null instead of a half-built node,
// so callers have to check the result before using it.
TEST(CardNodeLook, NoCardNoNode) {
    EXPECT_EQ(CardNode::create(nullptr, CardNode::FULL), nullptr);
    engine::RefPtr<Card> card(Card::createDefault(kHero));
    EXPECT_EQ(CardNode::createDoubleFrontal(card.get(), nullptr, CardNode::FULL), nullptr);
}

TEST(CardNodeLook, ArtFramesFollowTheIdRanges) {
    // The armour rows fit groups of 30 ids from 20 on, each with six kinds of five pictures. For
    // 139: 139 - 20 = 119, 119 / 30 = 3 gives c4, the remainder 29 / 5 = 5 gives the sixth kind,
    // magic, and 29 % 5 = 4 gives picture 05. Ids 15, 140 and 190 probe the places one past a
    // listed id.
    const struct {
        Card::Id id;
        const char* art;
    } cases[] = {
        {3, "cards_character_c1_01.png"},
        {14, "cards_character_c4_03.png"},
        {15, ""},
        {20, "cards_armour_weapon_c1_01.png"},
        {25, "cards_armour_chest_c1_01.png"},
        {44, "cards_armour_boots_c1_05.png"},
        {50, "cards_armour_weapon_c2_01.png"},
        {139, "cards_armour_magic_c4_05.png"},
        {142, "cards_material_shared_01.png"},
        {151, "cards_material_shared_10.png"},
        {152, "cards_material_weapon_01.png"},
        {181, "cards_material_magic_05.png"},
        {184, "cards_main_currency.png"},
        {186, "cards_tournament_currency.png"},
        {188, "cards_unknown_blueprint.png"},
        {189, "cards_unknown_armour.png"},
        {190, ""},
        {140, ""},
    };
    for (const auto& c : cases) EXPECT_EQ(CardNode::artFrame(c.id), c.art) << c.id;
    // Hero icons are numbered like the hero art, three to a group: 14 - 3 = 11, 11 / 3 = 3 gives
    // c4 and 11 % 3 = 2 gives 03.
    EXPECT_EQ(CardNode::characterIconFrame(3), "cards_c1_01_icon.png");
    EXPECT_EQ(CardNode::characterIconFrame(14), "cards_c4_03_icon.png");
    EXPECT_EQ(CardNode::characterIconFrame(15), "");
}

TEST(CardNodeLook, FrontsByKindRarityAndIdColours) {
    const struct {
        Card::Id id;
        const char* base;
        const char* frame;
        const char* particles;
        engine::Color3B stroke;
        engine::Color3B plate;
    } cases[] = {
        {3, "cards_character_base.png", "cards_frame_common.png", "", {12, 61, 101}, {255, 255, 255}},
        {kWeapon, "cards_armour_base.png", "cards_frame_common.png", "", {12, 61, 101}, {255, 255, 255}},
        {142, "cards_material_base.png", "cards_frame_common.png", "", {18, 82, 91}, {38, 189, 216}},
        {184, "cards_other_base.png", "cards_frame_common.png", "", {113, 69, 22}, {236, 182, 47}},
        {189, "cards_other_base.png", "cards_frame_common.png", "", {70, 70, 70}, {150, 150, 150}},
    };
    for (const auto& c : cases) {
        engine::RefPtr<Card> card(Card::createDefault(c.id));
        const CardNode::FrontInfo info = CardNode::getFrontInfo(card.get());
        EXPECT_EQ(info.base, c.base) << c.id;
        EXPECT_EQ(info.nameStrokeColor, c.stroke) << c.id;
        EXPECT_EQ(info.plateColor, c.plate) << c.id;
        EXPECT_EQ(info.nameColor, engine::Color3B::WHITE) << c.id;
        // The rarity comes from the default card and not from the table, so the frame and
        // particles columns are compared just for common cards. The base and the colours are
        // expected whatever the rarity.
        if (card->getRarity() == Card::Rarity::COMMON) {
            EXPECT_EQ(info.frame, c.frame) << c.id;
            EXPECT_EQ(info.rarityIcon, "cards_rarity_common.png") << c.id;
            EXPECT_EQ(info.particles, c.particles) << "common cards have no particles";
        }
    }
    // Going through all hero ids covers the rarer fronts without fixing in the test which heroes
    // are rare.
    for (Card::Id id : Card::idsWithType(Card::Type::CHARACTER)) {
        engine::RefPtr<Card> card(Card::createDefault(id));
        const CardNode::FrontInfo info = CardNode::getFrontInfo(card.get());
        if (card->getRarity() >= Card::Rarity::RARE) {
            // rfind with position 0 can match only at the very start, so a result of 0 means
            // "begins with". The rest of the name is left open.
            EXPECT_EQ(info.frame.rfind("cards_character_frame_", 0), 0u) << id;
            EXPECT_EQ(info.particles.rfind("particles_card_", 0), 0u) << id;
        }
    }
}

TEST(CardNodeLook, RevealFlipsByRarity) {
    // The factor stretches the hold and the settle delay, both 0.2 s at factor 1. A legendary card
    // gets 0.2 * 1.5 = 0.3 s for each and grows to 1.8. The cast value 7 lies outside the named
    // rarities and is expected to keep scale 1 and the unstretched times.
    const struct {
        Card::Rarity rarity;
        const char* sound;
        float scale, factor;
    } cases[] = {
        {Card::Rarity::NONE, "sfx_card_reveal_common.ogg", 1.2f, 1.0f},
        {Card::Rarity::COMMON, "sfx_card_reveal_common.ogg", 1.2f, 1.0f},
        {Card::Rarity::RARE, "sfx_card_reveal_rare.ogg", 1.4f, 1.1f},
        {Card::Rarity::EPIC, "sfx_card_reveal_epic.ogg", 1.6f, 1.25f},
        {Card::Rarity::LEGENDARY, "sfx_card_reveal_legendary.ogg", 1.8f, 1.5f},
        {Card::Rarity::MYTHICAL, "sfx_card_reveal_mythical.ogg", 2.0f, 2.0f},
        {static_cast<Card::Rarity>(7), "", 1.0f, 1.0f},
    };
    for (const auto& c : cases) {
        // A new config for each row keeps one rarity's scale and times from carrying over into the
        // next.
        FlipConfig config;
        config.adjustWithRarity(c.rarity);
        EXPECT_EQ(config.sound, c.sound);
        EXPECT_FLOAT_EQ(config.scale, c.scale);
        EXPECT_FLOAT_EQ(config.holdTime, 0.2f * c.factor);
        EXPECT_FLOAT_EQ(config.settleDelay, 0.2f * c.factor);
        EXPECT_FLOAT_EQ(config.growTime, 0.1f) << "the growth keeps its time";
    }
    FlipConfig config;
    // Without scaling and settling, 0.4 s is left: the two 0.2 s halves in which one side narrows
    // and the other widens. The two optional steps account for the other 0.4 s.
    EXPECT_FLOAT_EQ(config.getTurnDuration(), 0.8f);
    config.useScale = false;
    config.settle = false;
    EXPECT_FLOAT_EQ(config.getTurnDuration(), 0.4f);
}

class CardNodeTest : public testsupport::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        engine::FileUtils* files = engine::FileUtils::getInstance();
        std::vector<std::string> paths = files->getSearchPaths();
        // The fixture folder goes to the front of the search paths before the locale, the sheets
        // and the profile are loaded, so those loads already see it ahead of the other folders.
        paths.insert(paths.begin(), testsupport::fixturePath("cards"));
        files->setSearchPaths(paths);
        LocalizableManager::getInstance()->setLocale();
        loadSheets({"texture_cards_01.plist", "texture_cards_02.plist", "texture_modal.plist"});
        testsupport::loadProfile();
        scene = testsupport::runEmptyScene();
    }
    void TearDown() override {
        // Adds a check to each test of this fixture: a sprite frame reported missing in the log
        // fails it even when its own expectations hold. It is read before the base class tears
        // down.
        EXPECT_EQ(log.count("no sprite frame"), 0u);
        UiTest::TearDown();
    }
    // Returns null when the card can't be built. Otherwise the scene holds the node, so tests can
    // keep the raw pointer while they step frames.
    CardNode* show(Card::Id id, CardNode::ShowInfo info = CardNode::FULL) {
        CardNode* node = CardNode::create(Card::createDefault(id), info);
        if (node) scene->addChild(node);
        return node;
    }
    // The parameter log is the test's own call list, not the fixture's log. It is captured by
    // reference and must outlive each flip that can still run, while the name is copied into the
    // callback.
    static FlipConfig recorded(std::vector<std::string>& log, const std::string& name) {
        FlipConfig config;
        config.callback = [&log, name] { log.push_back(name); };
        return config;
    }
    // The name label on the plate of a full front.
    static GameLabel* nameLabel(CardNode* node) {
        // Searches exactly two levels down, since the label sits on the plate and the plate on the
        // front. A label placed directly on the front is not found, and a front without a plate
        // yields null.
        for (engine::Node* child : node->getFront()->getChildren()) {
            for (engine::Node* inner : child->getChildren()) {
                if (auto* label = dynamic_cast<GameLabel*>(inner)) return label;
            }
        }
        return nullptr;
    }

    engine::Scene* scene = nullptr;
};

TEST_F(CardNodeTest, BuildsItsFrontOverItsBackSizedLikeTheBack) {
    CardNode* node = show(kWeapon);
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->getContentSize(), engine::Size(200, 280));
    EXPECT_TRUE(node->getFront()->isVisible());
    EXPECT_FALSE(node->getBack()->isVisible());
    ASSERT_NE(node->getBaseSprite(), nullptr);
    EXPECT_EQ(node->getBaseSprite()->getSpriteFrame()->getName(), "cards_armour_base.png");
    ASSERT_NE(nameLabel(node), nullptr);
    EXPECT_EQ(nameLabel(node)->getString(), "Bamboo");
    EXPECT_EQ(nameLabel(show(kWeapon, CardNode::NO_NAME_PLATE)), nullptr);
}

// A currency card has an amount to show, so the plate carries the value set on the card, here 250,
// and the value has to be set before the node is created.
TEST_F(CardNodeTest, CurrencyCardsShowTheirValueAsTheirName) {
    Card* coins = Card::createDefault(Card::MAIN_CURRENCY);
    coins->setValue(250);
    CardNode* node = CardNode::create(coins, CardNode::FULL);
    ASSERT_NE(nameLabel(node), nullptr);
    EXPECT_EQ(nameLabel(node)->getString(), "250");
}

TEST_F(CardNodeTest, LongNamesShrinkToOneLineOrWrapOntoTwo) {
    GameLabel* word = nameLabel(show(kLongWordWeapon));
    ASSERT_NE(word, nullptr);
    // The limit is 0.65 * 180 = 117, with 0.01 for float rounding. It applies to the bounding box,
    // the size as drawn, because the text is made to fit by scaling.
    EXPECT_LE(word->getBoundingBox().size.width, 0.65f * 180 + 0.01f);
    EXPECT_EQ(word->getNumLines(), 1);
    GameLabel* phrase = nameLabel(show(kLongPhraseWeapon));
    ASSERT_NE(phrase, nullptr);
    EXPECT_LE(phrase->getNumLines(), 2);
    EXPECT_LE(phrase->getBoundingBox().size.width, 0.65f * 180 + 0.01f);
    GameLabel* short_ = nameLabel(show(kFourWordWeapon));
    EXPECT_LE(short_->getScale(), 0.7f + 1e-6f);
}

TEST_F(CardNodeTest, AnOwnedArmourCardShowsItsOwnersBadgeWhereTheFrontAllows) {
    CardNode* node = show(kWeapon);
    // Counting relative to the plain front keeps the test independent of what else the front
    // holds. If it has 4 children, the badge makes 5, and dropping both plate and badge leaves 3.
    const size_t plain = node->getFront()->getChildrenCount();
    node->assignToCharacter(kHero);
    EXPECT_EQ(node->getOwnerId(), kHero);
    EXPECT_EQ(node->getFront()->getChildrenCount(), plain + 1) << "the badge";
    node->assignToCharacter(kHero, CardNode::NO_NAME_PLATE_NO_OWNER);
    EXPECT_EQ(node->getShowInfo(), CardNode::NO_NAME_PLATE_NO_OWNER);
    EXPECT_EQ(node->getFront()->getChildrenCount(), plain - 1) << "neither plate nor badge";
}

TEST_F(CardNodeTest, AnAnimatedFlipTurnsTheCardOverAndCallsBackAtItsEnd) {
    CardNode* node = show(kHero);
    std::vector<std::string> calls;
    node->flip(recorded(calls, "first"));
    // grow 0.1 + hold 0.2 + shrink 0.2: the front is gone, then the back widens 0.2, waits 0.2 and settles 0.1.
    stepFrames(31);
    EXPECT_FALSE(node->getFront()->isVisible());
    EXPECT_TRUE(node->getBack()->isVisible());
    EXPECT_TRUE(calls.empty());
    // Together with the first 31 this makes 61 frames, just past the full second of the flip, so
    // the callback has run and the entry has left the queue.
    stepFrames(30);
    EXPECT_EQ(calls, std::vector<std::string>{"first"});
    EXPECT_FLOAT_EQ(node->getBack()->getScaleX(), 1.0f);
    EXPECT_EQ(node->getQueuedFlips(), 0u);
    const auto sounds = playedSounds();
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "sfx_card_flip.ogg"), 1);
}

TEST_F(CardNodeTest, FlipsQueueOneAfterAnotherWithTheirDelays) {
    CardNode* node = show(kHero);
    std::vector<std::string> calls;
    FlipConfig first = recorded(calls, "first");
    first.delayBeforeNext = 0.5f;
    node->flip(first);
    node->flip(recorded(calls, "second"));
    // The flip being played still counts as queued, which is why two calls give 2.
    EXPECT_EQ(node->getQueuedFlips(), 2u);
    stepFrames(61);
    EXPECT_EQ(calls, std::vector<std::string>{"first"});
    stepFrames(29);
    EXPECT_EQ(calls, std::vector<std::string>{"first"}) << "the second waits the first's delay";
    // The first flip ends at frame 60, its 0.5 s delay adds 30 and the second flip another 60, so
    // the second ends near frame 150. By now 61 + 29 + 62 = 152 have been stepped.
    stepFrames(62);
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second"}));
    EXPECT_TRUE(node->getFront()->isVisible()) << "turned twice";
}

TEST_F(CardNodeTest, InstantFlipsBehindAnAnimatedOneRunAsItEndsAndARunOfThemInOneCall) {
    CardNode* node = show(kHero);
    std::vector<std::string> calls;
    FlipConfig instant = recorded(calls, "instant");
    instant.animated = false;
    // On an idle card an instant flip runs inside the call to flip(), so all three callbacks are
    // in before a single frame is stepped. An odd number of turns leaves the back showing.
    for (int i = 0; i < 3; ++i) node->flip(instant);
    EXPECT_EQ(calls.size(), 3u);
    EXPECT_FALSE(node->getFront()->isVisible()) << "three turns";
    node->flip(recorded(calls, "animated"));
    // Behind an animated flip an instant one has to wait its turn. It then runs as the animated
    // one ends, which brings the calls to 3 + 2 = 5 with "instant" last.
    node->flip(instant);
    stepFrames(61);
    EXPECT_EQ(calls.back(), "instant");
    EXPECT_EQ(calls.size(), 5u);
}

TEST_F(CardNodeTest, AFlipKeptInTheQueuePlaysAgain) {
    CardNode* node = show(kHero);
    std::vector<std::string> calls;
    FlipConfig again = recorded(calls, "again");
    again.keepInQueue = true;
    again.delayBeforeNext = 0.1f;
    node->flip(again);
    // One flip, the 0.1 s delay of 6 frames and the second flip, each flip with a spare frame. The
    // entry stays in the queue after playing, so the count remains 1.
    stepFrames(61 + 6 + 61);
    EXPECT_EQ(calls.size(), 2u);
    EXPECT_EQ(node->getQueuedFlips(), 1u);
}

TEST_F(CardNodeTest, TheUpgradeGlowFollowsOpacityAndItsLoopedSoundTheActiveDialog) {
    CardNode* node = show(kWeapon);
    node->becomeUpgradeable(true, true);
    EXPECT_TRUE(node->isUpgradeableShown());
    ASSERT_NE(node->getGlow(), nullptr);
    EXPECT_GE(node->getUpgradeSoundId(), 0);
    // Any glow and looped sound must go as soon as the card is not fully opaque; -1 means no sound
    // is playing. The card still remembers that it is upgradeable, so returning to 255 brings the
    // glow back without another call.
    node->setOpacity(200);
    EXPECT_FALSE(node->isUpgradeableShown());
    EXPECT_EQ(node->getGlow(), nullptr);
    EXPECT_EQ(node->getUpgradeSoundId(), -1);
    node->setOpacity(255);
    EXPECT_TRUE(node->isUpgradeableShown());
    node->becomeUpgradeable(false, false);
    EXPECT_FALSE(node->isUpgradeableShown()) << "a card no longer upgradeable drops its glow";
}

TEST_F(CardNodeTest, ARestrictedCardIsSilentWhileAnotherDialogIsActive) {
    // Made-up addresses are enough because the dialogs are just compared, not used. Code that
    // dereferenced them would crash here. Both are removed again below, since the navigation
    // manager is shared and would otherwise keep them.
    auto* ownDialog = reinterpret_cast<Popup*>(0x10);
    auto* otherDialog = reinterpret_cast<Popup*>(0x20);
    CardNode* node = show(kWeapon);
    node->activeSFXPopupTest(ownDialog);
    NavigationManager* navigation = NavigationManager::getInstance();
    navigation->pushPopup(otherDialog);
    EXPECT_EQ(node->playSFXContextRestricted("sfx_card_flip.ogg", false), -1);
    navigation->pushPopup(ownDialog);
    EXPECT_GE(node->playSFXContextRestricted("sfx_card_flip.ogg", false), 0);
    navigation->removePopup(ownDialog);
    navigation->removePopup(otherDialog);
    EXPECT_GE(node->playSFXContextRestricted("sfx_card_flip.ogg", false), 0) << "no dialog at all";
}

TEST_F(CardNodeTest, SweepsRunOnlyOnAFullyOpaqueCardWithEffects) {
    CardNode* node = show(kWeapon);
    EXPECT_TRUE(node->isReflexOn());
    // One step below 255 is enough to stop the sweep, so the rule is full opacity and not a
    // threshold further down.
    node->setOpacity(254);
    EXPECT_FALSE(node->isReflexOn());
    node->setOpacity(255);
    EXPECT_TRUE(node->isReflexOn());
    node->enableFX(false);
    EXPECT_FALSE(node->isReflexOn());
}

TEST_F(CardNodeTest, ADoubleFrontedCardTurnsToTheSecondCardsFront) {
    CardNode* node =
        CardNode::createDoubleFrontal(Card::createDefault(kWeapon), Card::createDefault(kWeapon + 1), CardNode::FULL);
    ASSERT_NE(node, nullptr);
    scene->addChild(node);
    auto* nested = dynamic_cast<CardNode*>(node->getBack());
    ASSERT_NE(nested, nullptr);
    EXPECT_TRUE(nested->isNested());
    EXPECT_EQ(nested->getCard()->getId(), kWeapon + 1);
    // The RefPtr keeps the flash alive after it leaves the scene, so its parent can still be asked
    // for. Its 0.5 s takes 30 frames and the 31st gets past the end.
    engine::RefPtr<engine::Node> flash(node->getBlendableBack(0.5f));
    scene->addChild(flash.get());
    stepFrames(31);
    EXPECT_EQ(flash->getParent(), nullptr) << "the flash removes itself";
}

TEST_F(CardNodeTest, ExtraInformationUnderHeroAndArmourCards) {
    // The same call has three outcomes: with 15 the hero fades to opacity 100, with 0 a hero gets
    // a blueprint bar and an armour card one more child, and a material card stays unchanged even
    // with 3.
    CardNode* maxed = show(kHero);
    maxed->activateExtraInfo(15);
    stepFrames(40);
    EXPECT_EQ(maxed->getOpacity(), 100) << "a hero that gives coins fades";
    CardNode* hero = show(kHero);
    hero->activateExtraInfo(0);
    bool hasBar = false;
    for (engine::Node* child : hero->getFront()->getChildren()) hasBar = hasBar || dynamic_cast<BlueprintsBar*>(child);
    EXPECT_TRUE(hasBar);
    CardNode* armour = show(kWeapon);
    const size_t before = armour->getFront()->getChildrenCount();
    armour->activateExtraInfo(0);
    EXPECT_EQ(armour->getFront()->getChildrenCount(), before + 1);
    CardNode* material = show(142);
    const size_t materialBefore = material->getFront()->getChildrenCount();
    material->activateExtraInfo(3);
    EXPECT_EQ(material->getFront()->getChildrenCount(), materialBefore);
}

}  // namespace
}  // namespace morvane
