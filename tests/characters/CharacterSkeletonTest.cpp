/*
 * Creates hero and bird skeletons from card ids, adds them to a running scene and compares what
 * their slots show with the armour table and the bundled skeleton data. A hero's look comes from
 * the model in PlayerData, so tests that dress a hero change the model first and create the
 * skeleton afterwards; setArmour then changes a skeleton that already exists. Literal attachment
 * names check the table itself, while comparisons with its rows check that the right row was
 * applied. A log line left over at the end fails the test, so a test that provokes one has to
 * count it and clear the log.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "app/GraphicsManager.h"
#include "characters/ArmourAttachments.h"
#include "characters/CharacterData.h"
#include "characters/CharacterSkeleton.h"
#include "characters/SpineCache.h"
#include "data/PlayerData.h"
#include "data/UnsetCard.h"
#include "engine/io/FileUtils.h"
#include "engine/render/Program.h"
#include "engine/render/ProgramCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/GLView.h"
#include "engine/scene/Scene.h"
#include "run/GameData.h"
#include "tests/support/TestEnvironment.h"

namespace morvane {
namespace {

using Options = SpineSkeleton::MixingOptions;
using Group = ArmourAttachments::Group;

// These must be in SpineCache before a hero is created, because create gives null when the
// skeleton is not there. The bird is listed for createBird.
const char* const kHeroSkeletons[] = {CharacterSkeleton::SKELETON_SWORDMAN, CharacterSkeleton::SKELETON_SAIWOMAN,
                                      CharacterSkeleton::SKELETON_BOROLLER, CharacterSkeleton::SKELETON_FISTBOT,
                                      CharacterSkeleton::SKELETON_BIRD};
// The ids that have both a skin and a bird skin in the name table below. Ids 5, 8, 12 and 14 have
// a skeleton but no skin, so loops that compare skins leave them out.
const Card::Id kHeroes[] = {3, 4, 6, 7, 9, 10, 11, 15, 16, 17};

// The bundled resources on a 1024 x 768 screen, with the hero skeletons preloaded as the graphics
// service preloads them; every log line is caught.
class CharacterSkeletonTest : public ::testing::Test {
protected:
    // The view gets its size before the resource quality is set, since the inner scale expected
    // below depends on this screen's ratio. The skeletons are loaded before a test can create a
    // hero.
    void SetUp() override {
        auto* view = engine::GLView::create("test");
        view->setFrameSize(1024, 768);
        engine::Director::getInstance()->setOpenGLView(view);
        GraphicsManager::getInstance()->setResourcesQuality();
        GameData::getInstance()->load(engine::FileUtils::getInstance()->getValueMapFromFile("data.plist"));
        PlayerData::getInstance()->load();
        for (const char* name : kHeroSkeletons) ASSERT_TRUE(SpineCache::getInstance()->addSkeletonData(name, ""));
        scene = engine::Scene::create();
        engine::Director::getInstance()->runWithScene(scene);
        testsupport::stepFrames(1);
    }
    // The capture is a member of the fixture, so it is already running during SetUp, and a line
    // logged while loading fails the test too. Comparing whole lists prints the stray lines on
    // failure.
    void TearDown() override { EXPECT_EQ(log.lines(), std::vector<std::string>()); }

    // Passes null through without adding it, so a test can wrap create in this call and still
    // assert on the result.
    CharacterSkeleton* add(CharacterSkeleton* hero) {
        if (hero) scene->addChild(hero);
        return hero;
    }
    // Tells an empty slot from a missing one. An empty slot gives an empty string, a missing one
    // gives a text with its name, so a check for an empty slot cannot pass because the slot does
    // not exist.
    static std::string shown(CharacterSkeleton* hero, const std::string& slot) {
        skeleton::Slot* found = hero->findSlot(slot);
        return found ? found->getAttachmentName() : "<no slot " + slot + ">";
    }
    // The pair must have a block in the table, because the found pointer is dereferenced directly.
    // The tests ask for the five types other than MAGIC.
    static const ArmourAttachments::Block& block(Card::ArmourType type, Group group) {
        return *ArmourAttachments::findBlock(type, group);
    }
    // What every slot of the block shows.
    static std::vector<std::string> shownIn(CharacterSkeleton* hero, Card::ArmourType type, Group group) {
        std::vector<std::string> names;
        for (const std::string& slot : block(type, group).slots) names.push_back(shown(hero, slot));
        return names;
    }
    // The names stand in the order of the block's slots, so the result can be compared directly
    // with shownIn. Card::NONE picks the row for a type with nothing worn; the id must have a row
    // in the block.
    static std::vector<std::string> rowOf(Card::ArmourType type, Group group, Card::Id id) {
        return ArmourAttachments::findRow(block(type, group), id)->attachments;
    }
    // Changes the player's model and not a skeleton, so it has to come before the create call that
    // should show the piece. A piece of the same type already worn is replaced.
    static void wear(Card::Id hero, Card::Id armour) {
        PlayerData::getInstance()->getCharacterData(hero)->changeArmour(
            Card::create(Card::armourValueMap(armour, 1, {})));
    }

    testsupport::LogCapture log;
    engine::Scene* scene = nullptr;
};

TEST_F(CharacterSkeletonTest, EachHeroHasItsSkeletonSkinAndBirdSkin) {
    const struct {
        Card::Id id;
        const char* skeleton;
        const char* skin;
        const char* birdSkin;
    } cases[] = {
        {3, "spine_character_swordman", "SENJI 1", "SENJI"},
        {4, "spine_character_swordman", "SENJI 2", "KIRA"},
        {5, "spine_character_swordman", "", ""},
        {6, "spine_character_saiwoman", "RAN", "HANA"},
        {7, "spine_character_saiwoman", "ROBOTO", "TETSU"},
        {8, "spine_character_saiwoman", "", ""},
        {9, "spine_character_boroller", "NEKO", "OWL CAT"},
        {10, "spine_character_boroller", "BONZU", "SKELETON"},
        {11, "spine_character_boroller", "AKANE", "ROLLER GIRL BIRD"},
        {12, "spine_character_fistbot", "", ""},
        {14, "spine_character_fistbot", "", ""},
        {15, "spine_character_saiwoman", "TOURNAMENT ROBOTTO 01", "TETSU"},
        {16, "spine_character_saiwoman", "TOURNAMENT ROBOTTO 02", "TETSU"},
        {17, "spine_character_saiwoman", "TOURNAMENT ROBOTTO 03", "TETSU"},
        {2, "", "", ""},
        {18, "", "", ""},
    };
    // The three lookups are static and work from the id, so nothing is built here. An empty name
    // means there is none: 5 has a skeleton but no skins, while 2 and 18 have no names at all.
    for (const auto& c : cases) {
        EXPECT_EQ(CharacterSkeleton::skeletonNameOf(c.id), c.skeleton) << c.id;
        EXPECT_EQ(CharacterSkeleton::skinOf(c.id), c.skin) << c.id;
        EXPECT_EQ(CharacterSkeleton::birdSkinOf(c.id), c.birdSkin) << c.id;
    }
}

TEST_F(CharacterSkeletonTest, EveryHeroIsBuiltFromItsCardInItsSkinAtItsInnerScale) {
    for (Card::Id id : kHeroes) {
        CharacterSkeleton* hero = add(CharacterSkeleton::create(id, false));
        ASSERT_TRUE(hero) << id;
        EXPECT_EQ(hero->getCardId(), id);
        EXPECT_EQ(hero->getCardClass(), Card::classWithId(id));
        EXPECT_EQ(hero->getSkeletonName(), CharacterSkeleton::skeletonNameOf(id));
        EXPECT_EQ(hero->getSkinName(), CharacterSkeleton::skinOf(id));
        // The qualified call asks the base node which skin was really applied. The call above asks
        // CharacterSkeleton itself, which could give the right name even if the skin had not been
        // set on the node.
        EXPECT_EQ(hero->SkeletonNode::getSkinName(), CharacterSkeleton::skinOf(id)) << "the skeleton has the skin";
        EXPECT_FLOAT_EQ(hero->getInnerScale(), 0.5f) << "0.5 x 2 over the ratio 2 of this screen";
        // The node also starts out at its inner scale, not at 1.
        EXPECT_FLOAT_EQ(hero->getScale(), 0.5f);
        // Skeletons stand on their origin: it is the bottom centre of what they show.
        const engine::Rect bounds = hero->getSkeletonBounds();
        EXPECT_GT(bounds.size.height, 0.0f);
        EXPECT_NEAR(bounds.getMinY(), 0.0f, 1e-3f) << id;
        EXPECT_NEAR(bounds.getMidX(), 0.0f, 1e-3f) << id;
    }
}

TEST_F(CharacterSkeletonTest, CardsThatAreNoHeroMakeNoSkeleton) {
    // Ids 20 and 54 are weapon cards: a valid card is not enough, it has to be a hero's.
    for (Card::Id id : {0, 1, 2, 18, 20, 54}) {
        EXPECT_EQ(CharacterSkeleton::create(id, false), nullptr) << id;
        EXPECT_EQ(CharacterSkeleton::createBird(id, false), nullptr) << id;
    }
    // Hero 3 is a valid card, so the empty cache is the one reason left for null. This failure is
    // logged with the skeleton's name, and the log is cleared afterwards because TearDown accepts
    // no lines.
    SpineCache::getInstance()->clear();
    EXPECT_EQ(CharacterSkeleton::create(3, false), nullptr) << "not preloaded";
    EXPECT_EQ(log.count("spine_character_swordman"), 1u);
    log.clear();
}

TEST_F(CharacterSkeletonTest, ANewHeroWearsTheDefaultArmourOfItsClass) {
    // The defaults of this class are 20, 30, 25 and 45, with no helmet and no boots among them.
    // The literal names here check the table's content; the loop further down would accept wrong
    // names as long as the skeleton showed the same ones.
    CharacterSkeleton* senji = add(CharacterSkeleton::create(3, false));
    EXPECT_EQ(shown(senji, "KATANA"), "KATANA");
    EXPECT_EQ(shown(senji, "SWORD MANGO"), "SWORD MANGO NORMAL");
    EXPECT_EQ(shown(senji, "SWORD SKINS"), "");
    EXPECT_EQ(shown(senji, "LEFT HAND"), "LEFT HAND NORMAL");
    EXPECT_EQ(shown(senji, "HATS"), "") << "no helmet";
    EXPECT_EQ(shown(senji, "BOOT LEFT"), "") << "no boots";

    // Every hero: the rows of the cards its model wears, the unset row for each type it does not.
    for (Card::Id id : {3, 4, 6, 7, 9, 10, 11}) {
        CharacterSkeleton* hero = add(CharacterSkeleton::create(id, false));
        // Filled in by groupOfClass and has no value before that, so the ASSERT must stop the test
        // when the class has no group.
        Group group;
        ASSERT_TRUE(ArmourAttachments::groupOfClass(hero->getCardClass(), group));
        const CharacterData* model = PlayerData::getInstance()->getCharacterData(id);
        // MAGIC is left out because magic armour changes no slot on the skeleton.
        for (auto type : {Card::ArmourType::WEAPON, Card::ArmourType::HELMET, Card::ArmourType::CHEST,
                          Card::ArmourType::WRISTBAND, Card::ArmourType::BOOTS}) {
            const Card* worn = model->getArmour(type);
            EXPECT_EQ(shownIn(hero, type, group), rowOf(type, group, worn ? worn->getId() : Card::NONE))
                << id << " type " << static_cast<int>(type);
        }
    }
}

TEST_F(CharacterSkeletonTest, TheHeroIsDressedInTheArmourItsModelWears) {
    // The four pieces are a weapon, a helmet, a chest and boots. They go on the model before
    // create, which dresses the new skeleton from it.
    wear(3, 22);
    wear(3, 37);
    wear(3, 27);
    wear(3, 44);
    CharacterSkeleton* hero = add(CharacterSkeleton::create(3, false));
    using T = Card::ArmourType;
    EXPECT_EQ(shownIn(hero, T::WEAPON, Group::SWORDMAN),
              (std::vector<std::string>{"KATANA ROBOT", "SWORD 02 METAL 00", "SWORD MANGO ROBOT",
                                        "SWORD 07 MANGO ROBOT", "SWORD NORMAL", "SWORD 02 EDGE NORMAL",
                                        "SWORD BEHIND NORMAL", "SWORD 02 EDGE ROBOT", "SWORD BEHIND ROBOT"}));
    // The names follow the order of the block's slots, and an empty name is part of the row: the
    // second and fourth helmet slots must show nothing while this helmet is worn.
    EXPECT_EQ(shownIn(hero, T::HELMET, Group::SWORDMAN),
              (std::vector<std::string>{"ROBOT HEAD 00", "", "ROBOT HEAD 01", "", "ROBOT HEAD 01 A", "ROBOT HEAD 02"}));
    EXPECT_EQ(
        shownIn(hero, T::CHEST, Group::SWORDMAN),
        (std::vector<std::string>{"ROBOT NECK 00", "ROBOT NECK 01", "SCARF LACE 00 METAL", "SCARF LACE 01 METAL"}));
    EXPECT_EQ(shownIn(hero, T::BOOTS, Group::SWORDMAN),
              (std::vector<std::string>{"RIGHT FOOT 04", "RIGHT FOOT 04", "RIGHT LEG ARMOUR", "RIGHT LEG ARMOUR"}));

    // Changing one piece on the skeleton changes only its slots.
    hero->setArmour(Card::createDefault(23));
    EXPECT_EQ(shown(hero, "KATANA"), "KATANA PROTECTION 00");
    // Slot and attachment names are separate. The slot ends in 00 and the attachment it now shows
    // ends in 0, so one cannot be worked out from the other.
    EXPECT_EQ(shown(hero, "SWORD 02 METAL 00"), "SWORD 02 METAL 0");
    EXPECT_EQ(shown(hero, "SWORD SKINS"), "");
    EXPECT_EQ(shown(hero, "HATS"), "ROBOT HEAD 00");
    // An unset card names a type to take off, which null cannot do, as null changes nothing. It
    // puts the type's unset row in place, here six empty names.
    hero->setArmour(UnsetCard::create(T::HELMET));
    EXPECT_EQ(shownIn(hero, T::HELMET, Group::SWORDMAN), std::vector<std::string>(6));
}

TEST_F(CharacterSkeletonTest, ASaiwomanWithoutArmourShowsEverySlotEmpty) {
    // The pieces come off the model before the skeleton is created, so create has to choose the
    // unset rows itself.
    CharacterData* model = PlayerData::getInstance()->getCharacterData(6);
    for (auto type : {Card::ArmourType::WEAPON, Card::ArmourType::CHEST, Card::ArmourType::WRISTBAND,
                      Card::ArmourType::BOOTS, Card::ArmourType::MAGIC}) {
        model->removeArmour(type);
    }
    CharacterSkeleton* ran = add(CharacterSkeleton::create(6, false));
    // Goes through the whole table and keeps the blocks of this class, so helmet slots are checked
    // too, although no helmet was removed above.
    for (const ArmourAttachments::Block& b : ArmourAttachments::blocks()) {
        if (b.group != Group::SAIWOMAN) continue;
        for (const std::string& slot : b.slots) EXPECT_EQ(shown(ran, slot), "") << slot;
    }
}

TEST_F(CharacterSkeletonTest, CardsThatDoNotFitChangeNothing) {
    CharacterSkeleton* ran = add(CharacterSkeleton::create(6, false));
    // Taken before the four calls and compared after them, so a change made by one of the misfits
    // would show.
    const std::vector<std::string> weapon = shownIn(ran, Card::ArmourType::WEAPON, Group::SAIWOMAN);
    ran->setArmour(Card::createDefault(20));  // a swordman's weapon
    ran->setArmour(Card::createDefault(77));  // magic armour
    ran->setArmour(Card::createDefault(3));   // a hero card
    ran->setArmour(nullptr);
    EXPECT_EQ(shownIn(ran, Card::ArmourType::WEAPON, Group::SAIWOMAN), weapon);
    // Checks the starting point as well. Without it the comparison above would also pass on a
    // skeleton that had shown no weapon from the start.
    EXPECT_EQ(weapon, rowOf(Card::ArmourType::WEAPON, Group::SAIWOMAN, 50));

    CharacterSkeleton* fistbot = add(CharacterSkeleton::create(12, false));
    ASSERT_TRUE(fistbot);
    // A fistbot takes no armour, so a swordman's weapon must be ignored. Its skeleton has a single
    // slot, and that count stays the same.
    fistbot->setArmour(Card::createDefault(20));
    EXPECT_EQ(fistbot->getSlots().size(), 1u);
}

TEST_F(CharacterSkeletonTest, TournamentHeroesWearTheirFixedOutfitsWhateverThePlayerOwns) {
    // Weapon 50 is put on the model of hero 16, yet the skeleton must show 51. For tournament
    // heroes the outfit follows from the id, not from the model.
    wear(16, 50);
    CharacterSkeleton* hero = add(CharacterSkeleton::create(16, false));
    using T = Card::ArmourType;
    EXPECT_EQ(shownIn(hero, T::WEAPON, Group::SAIWOMAN), rowOf(T::WEAPON, Group::SAIWOMAN, 51));
    EXPECT_EQ(shownIn(hero, T::WRISTBAND, Group::SAIWOMAN), rowOf(T::WRISTBAND, Group::SAIWOMAN, 64));
    EXPECT_EQ(shownIn(hero, T::CHEST, Group::SAIWOMAN), rowOf(T::CHEST, Group::SAIWOMAN, 59));
    EXPECT_EQ(shownIn(hero, T::BOOTS, Group::SAIWOMAN), rowOf(T::BOOTS, Group::SAIWOMAN, 74));
    EXPECT_EQ(shownIn(hero, T::HELMET, Group::SAIWOMAN), std::vector<std::string>(5)) << "helmets untouched";

    // Hero 16 is checked above with weapon 51. These two show that the outfits differ between
    // tournament ids and are not one shared set.
    const std::map<Card::Id, Card::Id> weapons = {{15, 54}, {17, 52}};
    for (const auto& [id, weapon] : weapons) {
        CharacterSkeleton* other = add(CharacterSkeleton::create(id, false));
        EXPECT_EQ(shownIn(other, T::WEAPON, Group::SAIWOMAN), rowOf(T::WEAPON, Group::SAIWOMAN, weapon)) << id;
    }
}

TEST_F(CharacterSkeletonTest, TheBirdFormIsTheBirdSkeletonWithoutArmourAnsweringForTheClass) {
    CharacterSkeleton* bird = add(CharacterSkeleton::createBird(10, false));
    ASSERT_TRUE(bird);
    EXPECT_EQ(bird->getSkeletonName(), "spine_bird");
    EXPECT_EQ(bird->getSkinName(), "SKELETON");
    EXPECT_EQ(bird->SkeletonNode::getSkinName(), "SKELETON");
    // The bird keeps the class of its hero, and the names follow the class and not the skeleton.
    // That is why the death animation is the boroller's DEATH2 although the skeleton is the
    // bird's.
    EXPECT_EQ(bird->getCardClass(), Card::Class::BOROLLER);
    EXPECT_EQ(bird->spineAnimationDeath(), "DEATH2");
    // The bird skeleton has no such slot at all, so null is expected here and not an empty
    // attachment.
    EXPECT_EQ(bird->findSlot("TSUBA 01"), nullptr);
    for (Card::Id id : kHeroes) {
        CharacterSkeleton* flier = add(CharacterSkeleton::createBird(id, false));
        ASSERT_TRUE(flier) << id;
        EXPECT_EQ(flier->SkeletonNode::getSkinName(), CharacterSkeleton::birdSkinOf(id)) << id;
    }
}

TEST_F(CharacterSkeletonTest, NamesAnswerByClass) {
    struct Case {
        // A pointer to a const getter, so one loop can call every name in the table on different
        // heroes. The label appears in the failure message.
        std::string (CharacterSkeleton::*getter)() const;
        const char* what;
        const char* swordman;
        const char* saiwoman;
        const char* boroller;
    };
    using C = CharacterSkeleton;
    // The last three columns are swordman, saiwoman and boroller. An empty string means the class
    // has no such name, as with the fruit bone of the boroller.
    const Case cases[] = {
        {&C::spineBoneShadow, "shadow bone", "HIPS", "HIPS", "HIPS"},
        {&C::spineBoneFruit, "fruit bone", "LEFT HAND", "LEFT HAND", ""},
        {&C::spineAnimationDeath, "death", "DEATH NO SCARF", "DEATH", "DEATH2"},
        {&C::spineAnimationIdleMenu, "menu idle", "IDLE NO SCARF", "VICTORY 01", "IDLE START"},
        {&C::spineAnimationDrawWeapon, "draw", "START ANIMATION NO SCARF", "START ANIMATION", "IDLE START BO"},
        {&C::spineAnimationRun, "run", "RUNNER NO TICKS NO SCARF", "RUNNER NO TICK", "RUNNER"},
        {&C::spineAnimationQuickFall, "quick fall", "JUMP DASH 01 NO SCARF", "JUMP DASH 01 NO SCARF",
         "JUMP DASH 01 NO SCARF"},
        {&C::spineAnimationSlash04, "fourth slash", "", "SLASH ARM 04", "SLASH ARM 04"},
        {&C::spineAnimationScarfRun, "scarf run", "SCARF RUN", "", ""},
        {&C::spineAnimationEyesHit, "eyes hit", "EYES HIT", "EYES HIT", "DEATH EYES"},
        {&C::spineAnimationVictory, "victory", "CUT FRUIT [NO FRUIT]", "VICTORY 02", "VICTORIA"},
        {&C::spineAnimationStorySweat, "sweat", "ZZZ STORY SWEAT IDLE", "ZZZ STORY SWEAT", "ZZZ STORY SWEAT"},
        {&C::spineAnimationStoryBattery, "battery", "ZZZ STORY BATTERY IDLE", "ZZZ STORY BATTERY IDLE", ""},
        {&C::spineAnimationStorySamurai, "samurai", "ZZZ STORY BIG BOSS", "ZZZ STORY BIG BOSS", ""},
        {&C::spineEventsDrawWeapon, "draw event", "SWISH!", "SWISH!", "SWISH!"},
        {&C::spineEventsMotionQuickFall, "quick fall motion", "MOTION_QUICKFALL", "MOTION_QUICKFALL",
         "MOTION_QUICKFALL"},
        {&C::spineEventsThrowSai, "sai", "VICTORY SAI", "VICTORY SAI", ""},
        {&C::spineEventsDummy, "dummy", "DUMMIE", "DUMMIE", ""},
        {&C::spineEventsVictoryRoller, "roller", "", "", "VICTORY ROLLER"},
    };
    // The order must match the columns of the table, since the loop pairs them by index. The
    // fourth is a tournament hero, whose names must equal the saiwoman's.
    CharacterSkeleton* heroes[] = {add(CharacterSkeleton::create(3, false)), add(CharacterSkeleton::create(6, false)),
                                   add(CharacterSkeleton::create(9, false)), add(CharacterSkeleton::create(16, false))};
    for (const Case& c : cases) {
        EXPECT_EQ((heroes[0]->*c.getter)(), c.swordman) << c.what;
        EXPECT_EQ((heroes[1]->*c.getter)(), c.saiwoman) << c.what;
        EXPECT_EQ((heroes[2]->*c.getter)(), c.boroller) << c.what;
        EXPECT_EQ((heroes[3]->*c.getter)(), c.saiwoman) << c.what << " (tournament)";
    }
    // The idle animation depends on the card and not just on the class, so it has its own table: 6
    // and 7 are both saiwomen but stand differently.
    const std::map<Card::Id, const char*> idles = {
        {3, "IDLE NO SCARF"},    {6, "IDLE NO WEAPONS"},  {7, "IDLE MATRIX"},     {9, "IDLE START"},
        {15, "IDLE NO WEAPONS"}, {16, "IDLE NO WEAPONS"}, {17, "IDLE NO WEAPONS"}};
    for (const auto& [id, idle] : idles) {
        EXPECT_EQ(add(CharacterSkeleton::create(id, false))->spineAnimationIdle(), idle) << id;
    }

    // A fistbot has no run animation and answers with an empty name, but the slash track number is
    // the same for it.
    CharacterSkeleton* fistbot = add(CharacterSkeleton::create(12, false));
    EXPECT_EQ(fistbot->spineAnimationRun(), "");
    EXPECT_EQ(fistbot->spineTrackSlash(), 1);
    // Body, slash, scarf and eyes have different track numbers, so starting one does not replace
    // another and they can play at once.
    for (CharacterSkeleton* hero : heroes) {
        EXPECT_EQ(hero->spineTrackBody(), 0);
        EXPECT_EQ(hero->spineTrackSlash(), 1);
        EXPECT_EQ(hero->spineTrackScarf(), 2);
        EXPECT_EQ(hero->spineTrackEyes(), 3);
    }
}

TEST_F(CharacterSkeletonTest, TheColourShiftTintsTheSkeletonByItsCard) {
    // Registered under the name expected below, and before the tinted heroes are created. The
    // source declares the three colour uniforms, so that u_rt can be found on the program state
    // afterwards.
    engine::ProgramCache::getInstance()->addProgram(
        engine::Program::createWithSources("shader_hueshift", "",
                                           "uniform vec3 u_rt;\nuniform vec3 u_gt;\nuniform vec3 u_bt;\n"),
        "shader_hueshift");
    // Without the shift no program state is set at all, even though the program is in the cache by
    // now.
    CharacterSkeleton* plain = add(CharacterSkeleton::create(7, false));
    EXPECT_EQ(plain->getProgramState(), nullptr);
    CharacterSkeleton* tinted[] = {add(CharacterSkeleton::create(7, true)),
                                   add(CharacterSkeleton::createBird(7, true))};
    // The same second argument tints the hero form and the bird form. The program is asserted
    // first because the next lines dereference it.
    for (CharacterSkeleton* hero : tinted) {
        ASSERT_TRUE(hero->getProgram());
        EXPECT_EQ(hero->getProgram()->getName(), "shader_hueshift");
        EXPECT_TRUE(hero->getProgramState()->getUniformVec3("u_rt"));
    }
}

// The names of one hero whose skeleton must carry them.
std::vector<std::string> animationsOf(const CharacterSkeleton& h) {
    // Names that the hero's class lacks stay in the list as empty strings, so a caller has to skip
    // those before looking them up.
    return {h.spineAnimationDeath(),          h.spineAnimationHit(),         h.spineAnimationIdle(),
            h.spineAnimationIdleMenu(),       h.spineAnimationIdleWeapon(),  h.spineAnimationDrawWeapon(),
            h.spineAnimationWalk(),           h.spineAnimationRun(),         h.spineAnimationSlide(),
            h.spineAnimationJump(),           h.spineAnimationFall(),        h.spineAnimationQuickFall(),
            h.spineAnimationSlash01(),        h.spineAnimationSlash02(),     h.spineAnimationSlash03(),
            h.spineAnimationSlash04(),        h.spineAnimationScarfIdle(),   h.spineAnimationScarfJump(),
            h.spineAnimationScarfRun(),       h.spineAnimationScarfFall(),   h.spineAnimationScarfHit(),
            h.spineAnimationScarfDeath(),     h.spineAnimationEyesHit(),     h.spineAnimationEyesDeath(),
            h.spineAnimationVictory(),        h.spineAnimationMenuAppear(),  h.spineAnimationOutOfStamina(),
            h.spineAnimationStoryAngry(),     h.spineAnimationStoryIdle(),   h.spineAnimationStorySurprise(),
            h.spineAnimationStoryChallenge(), h.spineAnimationStorySweat(),  h.spineAnimationStoryBattery(),
            h.spineAnimationStorySushi(),     h.spineAnimationStorySamurai()};
}

// The counterpart of animationsOf for events, with empty strings kept for the events a class does
// not have.
std::vector<std::string> eventsOf(const CharacterSkeleton& h) {
    return {h.spineEventsStep(),         h.spineEventsHop(),        h.spineEventsDoubleHop(),
            h.spineEventsLand(),         h.spineEventsDash(),       h.spineEventsDrawWeapon(),
            h.spineEventsSlash(),        h.spineEventsSlash01(),    h.spineEventsSlash02(),
            h.spineEventsSlash03(),      h.spineEventsMotionRun(),  h.spineEventsMotionSlide(),
            h.spineEventsMotionJump(),   h.spineEventsMotionFall(), h.spineEventsMotionQuickFall(),
            h.spineEventsThrowFruit(),   h.spineEventsThrowSai(),   h.spineEventsDummy(),
            h.spineEventsVictoryRoller()};
}

TEST_F(CharacterSkeletonTest, TheBundledSkeletonsCarryEveryNameTheHeroesUse) {
    // Covers the three class skeletons. The saiwoman's is checked with both 7 and 15, because
    // their idle animations differ and one hero would leave the other's name unchecked.
    for (Card::Id id : {3, 7, 9, 15}) {
        CharacterSkeleton* hero = add(CharacterSkeleton::create(id, false));
        const skeleton::SkeletonData& data = hero->getSkeletonData();
        for (const std::string& name : animationsOf(*hero)) {
            if (!name.empty()) {
                EXPECT_TRUE(data.findAnimation(name)) << data.name << ": " << name;
            }
        }
        for (const std::string& name : eventsOf(*hero)) {
            if (!name.empty()) {
                // An index of 0 is the first event and therefore a valid find, so the check is for
                // zero or more.
                EXPECT_GE(data.findEventIndex(name), 0) << data.name << ": " << name;
            }
        }
        EXPECT_GE(data.findBoneIndex(hero->spineBoneShadow()), 0);
        if (!hero->spineBoneFruit().empty()) {
            EXPECT_GE(data.findBoneIndex(hero->spineBoneFruit()), 0);
        }
        // The run's intro waits 0.75 s into the draw-weapon animation before it waits for its end.
        EXPECT_GT(data.findAnimation(hero->spineAnimationDrawWeapon())->getDuration(), 0.75f) << data.name;
    }
    // Every slot and attachment of the armour table exists on its class's skeleton.
    const std::map<Group, std::string> skeletons = {{Group::SWORDMAN, CharacterSkeleton::SKELETON_SWORDMAN},
                                                    {Group::SAIWOMAN, CharacterSkeleton::SKELETON_SAIWOMAN},
                                                    {Group::BOROLLER, CharacterSkeleton::SKELETON_BOROLLER}};
    // Counted so that the total can be checked at the end. With an empty table the loops below
    // would run no check and still pass.
    size_t rows = 0;
    for (const ArmourAttachments::Block& b : ArmourAttachments::blocks()) {
        // The at call throws for a group missing from the map, so a new group with armour blocks
        // needs an entry there.
        auto data = SpineCache::getInstance()->getSkeletonData(skeletons.at(b.group));
        for (const ArmourAttachments::Row& row : b.rows) {
            ++rows;
            // Names and slots are paired by index below, so a row of another length has to stop
            // the test before it is read past its end.
            ASSERT_EQ(row.attachments.size(), b.slots.size()) << row.id;
            for (size_t i = 0; i < b.slots.size(); ++i) {
                const int slot = data->findSlotIndex(b.slots[i]);
                ASSERT_GE(slot, 0) << data->name << ": " << b.slots[i];
                // An empty name means that the row leaves the slot bare, so there is no attachment
                // to find. The slot itself has already been checked.
                if (row.attachments[i].empty()) continue;
                // The armour attachments are looked up in the default skin and not in a hero's own
                // skin, so heroes that share a skeleton can share the table.
                EXPECT_TRUE(data->getDefaultSkin()->findAttachment(slot, row.attachments[i]))
                    << data->name << ": " << b.slots[i] << " / " << row.attachments[i];
            }
        }
    }
    EXPECT_EQ(rows, 90u) << "5 types x 3 class groups x 6 rows";
}

// Plays the run with its scarf on the named tracks and a slash over it, and notes at which frame each
// step event and the slash's end arrive.
std::vector<std::string> runAndSlash(CharacterSkeleton* hero) {
    std::vector<std::string> story;
    // Both callbacks hold this variable by reference, and the loop below counts with it instead of
    // declaring its own. That is how a note gets the frame in which it arrives.
    int frame = 0;
    // Writes the frame, the track and the event name, so "10 0 STEP" is a step on the body track
    // in frame 10. The step times come from the body's run, not from the slash.
    hero->setEventListener([&](skeleton::TrackEntry& entry, const skeleton::EventData& event) {
        story.push_back(std::to_string(frame) + " " + std::to_string(entry.getTrackIndex()) + " " + event.name);
    });
    // The run and the scarf loop, while the slash plays once on its own track and without a mix,
    // over a run that goes on.
    hero->runAnimation(hero->spineTrackBody(), hero->spineAnimationRun(), true, Options::Default());
    hero->runAnimation(hero->spineTrackScarf(), hero->spineAnimationScarfRun(), true, Options::Default());
    hero->runAnimation(hero->spineTrackSlash(), hero->spineAnimationSlash01(), false, Options::NoMix());
    hero->executeBlockOnCompletion(
        hero->spineTrackSlash(), [&] { story.push_back(std::to_string(frame) + " slashed"); }, true);
    for (frame = 1; frame <= 60; ++frame) testsupport::stepFrames(1);
    // The listener refers to local variables, and the hero stays in the scene with its run still
    // looping. Left in place, it would write to them after this function has returned.
    hero->setEventListener(nullptr);
    return story;
}

TEST_F(CharacterSkeletonTest, NamedTracksPlayTogetherTheSameWayEveryTime) {
    CharacterSkeleton* hero = add(CharacterSkeleton::create(3, false));
    // The last step belongs to the second loop: 0.6 + 0.15 is 0.75 s, or frame 45, and it is noted
    // in frame 46.
    std::vector<std::string> story = runAndSlash(hero);
    EXPECT_EQ(hero->getCurrentAnimation(0), "RUNNER NO TICKS NO SCARF");
    EXPECT_EQ(hero->getCurrentAnimation(2), "SCARF RUN");
    // The finished slash leaves its track empty, so the current name is empty, while
    // getLastAnimation still gives the name of what played there.
    EXPECT_EQ(hero->getCurrentAnimation(1), "");
    EXPECT_EQ(hero->getLastAnimation(1), "SLASH ARM 01");
    // Steps at 0.15 and 0.45 of a 0.6 s loop, each in the first frame whose float time passes it; the
    // 0.3 s slash ends at frame 18 and its block runs at the next frame's action step.
    EXPECT_EQ(story, (std::vector<std::string>{"10 0 STEP", "19 slashed", "27 0 STEP", "46 0 STEP"}));
    // The first hero is still in the scene and running while the twin plays. An equal story shows
    // that a skeleton's timing counts from its own start and is not disturbed by another one that
    // shares its data.
    CharacterSkeleton* twin = add(CharacterSkeleton::create(3, false));
    EXPECT_EQ(runAndSlash(twin), story);
}

}  // namespace
}  // namespace morvane
