/*
 * Applies numbered effects to an ExtendedSprite and checks what each one leaves behind. The
 * table-driven test condenses a sprite into a Dressing straight after addFXs, compares it with its
 * row, then steps one frame and matches the renderer's commands against the same sprite. The other
 * tests cover what a single snapshot can't show: chance, elapsed time, renewal, performance level
 * and leaving the scene. Random effects are rolled many times by renewal, and the tests check that
 * both extremes turn up. Sprites come from the fixture's sceneSprite(), and loops take theirs out
 * again so that one case doesn't leak into the next.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "app/GraphicsManager.h"
#include "characters/SpineSkeleton.h"
#include "engine/actions/ActionInterval.h"
#include "engine/audio/AudioEngine.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Director.h"
#include "tests/support/SceneryTest.h"
#include "ui/AmbientShaders.h"
#include "ui/AmbientWeather.h"
#include "ui/Lightning.h"
#include "ui/SceneryDecorations.h"
#include "ui/SunFlare.h"

namespace morvane {
namespace {

using engine::Node;
using Level = GraphicsManager::Performance;

// What one effect leaves on its sprite, in words a table can hold.
struct Dressing {
    std::vector<std::string>
        children;  // sorted: "particles:<texture>", "sprite:<frame>", "lightning", "skeleton:<name>"
    // Counts the actions on the sprite itself; an action running on a child doesn't show up here.
    size_t actions = 0;
    // Stays empty, like the uniforms, if the sprite has no program state.
    std::string program;
    std::vector<std::string> uniforms;  // in the order set
    // Keys found on a child carry the suffix "@child" and come before the sprite's own keys,
    // because dressingOf walks the children first.
    std::vector<std::string> schedules;
    std::vector<std::string> sounds;
};

// Turns a child into the text used in the table. The casts are tried in order and the first match
// wins, so a child that fits two of the types gets the earlier label. Moving a line can therefore
// change the expected strings.
std::string labelOf(Node* child) {
    if (auto* system = dynamic_cast<engine::ParticleSystem*>(child))
        return "particles:" + (system->getTexture() ? system->getTexture()->getKey() : std::string("?"));
    if (dynamic_cast<Lightning*>(child)) return "lightning";
    if (auto* skeleton = dynamic_cast<SpineSkeleton*>(child)) return "skeleton:" + skeleton->getSkeletonName();
    if (auto* sprite = dynamic_cast<engine::Sprite*>(child)) return "sprite:" + sprite->getSpriteFrameName();
    // An unforeseen type still gets a label, so an extra child shows up as a difference in the
    // comparison instead of vanishing.
    return child->getClassName();
}

// dressingOf asks for these keys and no others. A schedule under another key goes unnoticed by the
// table, so an effect that brings its own key needs an entry here. The order of the array is also
// the order in which keys appear in a Dressing.
const char* const kScheduleKeys[] = {AmbientWeather::FIREFLIES_SCHEDULE, AmbientWeather::SAKURA_SCHEDULE,
                                     AmbientWeather::WIND_SCHEDULE, AmbientShaders::SPEED_SCHEDULE,
                                     "AUTOREMOVE_BY_PERFORMANCE"};

// Reads the sprite without stepping a frame. The sounds are handed in because they belong to the
// fixture's journal and can't be read from the sprite.
Dressing dressingOf(ExtendedSprite* sprite, const std::vector<std::string>& sounds) {
    Dressing d;
    for (Node* child : sprite->getChildren()) {
        d.children.push_back(labelOf(child));
        for (const char* key : kScheduleKeys)
            if (child->isScheduled(key)) d.schedules.push_back(std::string(key) + "@child");
    }
    // Sorting frees the rows from the order in which an effect adds its children, but each row
    // must then list its labels sorted: "particles_ashes" before "particles_fast_ashes".
    // Duplicates are kept, so the two glow sprites of FLICKERING_GLOW need two entries.
    std::sort(d.children.begin(), d.children.end());
    d.actions = sprite->getNumberOfRunningActions();
    if (sprite->getProgramState()) {
        d.program = sprite->getProgram()->getName();
        for (const auto& uniform : sprite->getProgramState()->getUniforms()) d.uniforms.push_back(uniform.first);
    }
    for (const char* key : kScheduleKeys)
        if (sprite->isScheduled(key)) d.schedules.push_back(key);
    d.sounds = sounds;
    return d;
}

// Has to stay above kKinds: objects at namespace scope in one source file are initialised from top
// to bottom, and the rows copy this string.
const std::string kSpriteProgram = engine::ProgramCache::POSITION_TEXTURE_COLOR_NO_MVP;

// One line of the table: the effect to apply, the circumstances, and the Dressing it should give.
struct KindRow {
    // A plain int, so that rows can also hold numbers such as 37 and -1, which are expected to
    // attach nothing.
    int kind;
    // The value can change the outcome of one kind: DRAGON_BODY gives a skeleton for 0 and no
    // child for 11, and SANDSTORM schedules its removal for 0 but not for 1.
    float value;
    // Says whether a run is open while the effect is applied. FIREFLIES and WIND appear both ways:
    // their particles come in either case, their schedule only during a run.
    bool runOpen;
    Dressing expected;
};

// Every kind with the nodes, actions, program, uniforms, schedules and sounds it attaches, right
// after it is applied. Kinds that draw random decorations have their own tests below.
const KindRow kKinds[] = {
    {exsp::STRETCH_OVER_WINDOW, 0, false, {{}, 0, kSpriteProgram, {}, {}, {}}},
    {exsp::OPAQUE_BLENDING, 0, false, {{}, 0, kSpriteProgram, {}, {}, {}}},
    {exsp::OPACITY, 300, false, {{}, 0, kSpriteProgram, {}, {}, {}}},
    {exsp::GREY_TINT, 128, false, {{}, 0, kSpriteProgram, {}, {}, {}}},
    {exsp::SUBTRACT_BLEND, 0, false, {{}, 0, kSpriteProgram, {}, {}, {}}},
    {exsp::REVERSE_SUBTRACT_BLEND, 0, false, {{}, 0, kSpriteProgram, {}, {}, {}}},
    {exsp::ADDITIVE_OPACITY, 150, false, {{}, 0, kSpriteProgram, {}, {}, {}}},
    {exsp::REFRACTION_SHADER,
     0.1f,
     false,
     {{}, 0, AmbientShaders::REFRACTION, {"u_refraction", "u_random", "u_intensity"}, {}, {}}},
    {exsp::SWAY, 1, false, {{}, 1, kSpriteProgram, {}, {}, {}}},
    {exsp::FIREFLIES, 0.5f, false, {{"particles:particles_fireflies.png"}, 0, kSpriteProgram, {}, {}, {}}},
    {exsp::FIREFLIES,
     0.5f,
     true,
     {{"particles:particles_fireflies.png"}, 0, kSpriteProgram, {}, {"FIREFLIES_SCHEDULE@child"}, {}}},
    {exsp::FIREFLIES_NIGHT,
     1,
     true,
     {{"particles:particles_fireflies_night.png"}, 0, kSpriteProgram, {}, {"FIREFLIES_SCHEDULE@child"}, {}}},
    {exsp::FOG, 0, false, {{"particles:particles_fog.png"}, 0, kSpriteProgram, {}, {}, {}}},
    {exsp::SAKURA, 0, false, {{"particles:particles_sakura.png"}, 0, kSpriteProgram, {}, {}, {}}},
    {exsp::SAKURA_NIGHT,
     0,
     true,
     {{"particles:particles_sakura_night.png"}, 0, kSpriteProgram, {}, {"SAKURA_SCHEDULE@child"}, {}}},
    {exsp::RAIN, 0, false, {{"particles:particles_rain.png"}, 0, kSpriteProgram, {}, {}, {"sfx_rain.ogg"}}},
    {exsp::RAIN_SPLASHES, 0, false, {{}, 1, kSpriteProgram, {}, {}, {}}},
    {exsp::THUNDER, 2, false, {{}, 1, kSpriteProgram, {}, {}, {}}},
    {exsp::STARS, 0.5f, false, {{"particles:particles_stars.png"}, 0, kSpriteProgram, {}, {}, {}}},
    {exsp::NOTHING, 0, false, {{}, 0, kSpriteProgram, {}, {}, {}}},
    {exsp::OUT_OF_SUN_FLARE, 0, false, {{}, 0, kSpriteProgram, {}, {}, {}}},
    {exsp::SANDSTORM,
     0,
     false,
     {{"particles:particles_sandstorm_clouds.png", "particles:particles_sandstorm_sand.png"},
      0,
      kSpriteProgram,
      {},
      {"AUTOREMOVE_BY_PERFORMANCE"},
      {}}},
    {exsp::SANDSTORM,
     1,
     false,
     {{"particles:particles_sandstorm_clouds.png", "particles:particles_sandstorm_sand.png"},
      0,
      kSpriteProgram,
      {},
      {},
      {}}},
    {exsp::SAND_WIND_SOUND, 0, false, {{}, 0, kSpriteProgram, {}, {}, {"sfx_sand_wind.ogg"}}},
    {exsp::DUST,
     0.5f,
     true,
     {{"particles:particles_dust.png"}, 0, kSpriteProgram, {}, {"FIREFLIES_SCHEDULE@child"}, {}}},
    {exsp::FIRE_SPARKS,
     0,
     false,
     {{"particles:particles_fast_fire_sparks.png", "particles:particles_fire_sparks.png"},
      0,
      kSpriteProgram,
      {},
      {},
      {}}},
    {exsp::ASHES,
     0,
     false,
     {{"particles:particles_ashes.png", "particles:particles_fast_ashes.png"}, 0, kSpriteProgram, {}, {}, {}}},
    {exsp::FLICKERING_GLOW,
     1,
     false,
     {{"sprite:misc_glow.png", "sprite:misc_glow.png"}, 0, kSpriteProgram, {}, {}, {}}},
    {exsp::SAND_DISPLACEMENT_SHADER,
     1,
     false,
     {{}, 0, AmbientShaders::SAND_DISPLACEMENT, {"u_topLeftCorner", "u_size"}, {"SPEED_SCHEDULE"}, {}}},
    {exsp::LITTLE_FIREFLIES,
     0.5f,
     false,
     {{"particles:particles_little_fireflies.png"}, 0, kSpriteProgram, {}, {}, {}}},
    {exsp::WIND, 0.2f, false, {{"particles:particles_wind.png"}, 0, kSpriteProgram, {}, {}, {}}},
    {exsp::WIND, 0.2f, true, {{"particles:particles_wind.png"}, 0, kSpriteProgram, {}, {"WIND_SCHEDULE@child"}, {}}},
    {exsp::DRAGON_BODY, 0, false, {{"skeleton:spine_boss_dragon_body_05"}, 0, kSpriteProgram, {}, {}, {}}},
    {exsp::DRAGON_BODY_ALTERNATE, 9, false, {{"skeleton:spine_boss_dragon_body_02"}, 0, kSpriteProgram, {}, {}, {}}},
    {exsp::DRAGON_BODY, 11, false, {{}, 0, kSpriteProgram, {}, {}, {}}},
    {exsp::FRAME_ANIMATION, 0, false, {{}, 1, kSpriteProgram, {}, {}, {}}},
    {37, 1, false, {{}, 0, kSpriteProgram, {}, {}, {}}},
    {-1, 1, false, {{}, 0, kSpriteProgram, {}, {}, {}}},
};

// Adds two helpers to the scenery fixture: one compares a sprite with what was rendered, the other
// cuts the sound journal down to the part a test caused.
class ExtendedSpriteTest : public testsupport::SceneryTest {
protected:
    // One frame later the renderer's record shows the dressing: the sprite's quad with its program
    // and uniform values as its state holds them, each particle system and picture of its own.
    static void expectDrawnAsDressed(ExtendedSprite* sprite) {
        // The step may also advance actions and schedules, so a caller that wants the state right
        // after addFXs must read it before calling this helper.
        testsupport::stepFrames(1);
        // The commands are held by address and not copied, so no further frame is stepped while
        // they are read.
        std::vector<const engine::RenderCommand*> commands;
        for (const engine::RenderCommand& command : engine::Director::getInstance()->getRenderer()->getFrameCommands())
            commands.push_back(&command);
        // Finds the first ordinary command of a node, or null. Custom commands are passed over
        // because a sprite with its own blend equation issues one before and one after its quad;
        // without the check the lookup would return the leading custom command instead of the
        // quad.
        const auto commandOf = [&commands](Node* node) -> const engine::RenderCommand* {
            for (const engine::RenderCommand* command : commands)
                if (command->node == node && !command->custom) return command;
            return nullptr;
        };
        // A sprite that is no longer in the scene has nothing drawn to compare.
        if (!sprite->getParent()) return;
        const engine::RenderCommand* own = commandOf(sprite);
        // A failed ASSERT leaves this helper only. The calling test goes on, so its loop still
        // removes the sprite and reaches the next row.
        ASSERT_NE(own, nullptr);
        EXPECT_EQ(own->kind, engine::RenderCommandKind::Quad);
        EXPECT_EQ(own->program, sprite->getProgram()->getName());
        // Both lists hold the uniform names in sequence, so a uniform recorded in another position
        // fails just like a missing one.
        std::vector<std::string> drawnUniforms, heldUniforms;
        for (const auto& uniform : own->uniforms) drawnUniforms.push_back(uniform.first);
        for (const auto& uniform : sprite->getProgramState()->getUniforms()) heldUniforms.push_back(uniform.first);
        EXPECT_EQ(drawnUniforms, heldUniforms);
        for (Node* child : sprite->getChildren()) {
            // Hidden children aren't expected to have a command, so looking one up would fail for
            // no reason.
            if (!child->isVisible()) continue;
            // Particle systems are matched by texture key and sprites by frame name. A child that
            // is neither passes through without a check.
            if (auto* system = dynamic_cast<engine::ParticleSystem*>(child)) {
                const engine::RenderCommand* drawn = commandOf(system);
                ASSERT_NE(drawn, nullptr) << labelOf(child);
                EXPECT_EQ(drawn->kind, engine::RenderCommandKind::Particles);
                EXPECT_EQ(drawn->name, system->getTexture()->getKey());
            } else if (auto* picture = dynamic_cast<engine::Sprite*>(child)) {
                const engine::RenderCommand* drawn = commandOf(picture);
                ASSERT_NE(drawn, nullptr) << labelOf(child);
                EXPECT_EQ(drawn->name, picture->getSpriteFrameName());
            }
        }
    }

    // The start is limited to the journal's length, so a start beyond the end gives an empty list
    // and not an invalid iterator: with start 5 and 3 names, the range runs from 3 to 3.
    std::vector<std::string> soundsSince(size_t journalStart) const {
        std::vector<std::string> names = playedSounds();
        return std::vector<std::string>(names.begin() + static_cast<long>(std::min(journalStart, names.size())),
                                        names.end());
    }
};

TEST_F(ExtendedSpriteTest, EachKindAttachesItsNodesActionsProgramUniformsSchedulesAndSounds) {
    for (const KindRow& row : kKinds) {
        SCOPED_TRACE("kind " + std::to_string(row.kind) + " value " + std::to_string(row.value) +
                     (row.runOpen ? " in a run" : ""));
        // Closing first undoes what the previous row may have opened. Otherwise FOG, which follows
        // a FIREFLIES_NIGHT row with an open run, would be tested during that run.
        closeRun();
        if (row.runOpen) openRun(150);
        // The journal keeps the sounds of earlier rows, so its length is noted before the effect
        // can play anything.
        const size_t soundsBefore = playedSounds().size();
        ExtendedSprite* sprite = sceneSprite();
        sprite->addFXs({{row.kind, row.value}});
        // Taken before expectDrawnAsDressed steps a frame, since the rows describe the moment
        // right after the effect is applied.
        const Dressing got = dressingOf(sprite, soundsSince(soundsBefore));
        EXPECT_EQ(got.children, row.expected.children);
        EXPECT_EQ(got.actions, row.expected.actions);
        EXPECT_EQ(got.program, row.expected.program);
        EXPECT_EQ(got.uniforms, row.expected.uniforms);
        EXPECT_EQ(got.schedules, row.expected.schedules);
        EXPECT_EQ(got.sounds, row.expected.sounds);
        EXPECT_EQ(sprite->getFXs().size(), 1u) << "every item is stored, known kind or not";
        expectDrawnAsDressed(sprite);
        // Takes the sprite out so that the next row's frame is drawn without it.
        sprite->removeFromParent();
    }
}

// The effects on the second sprite pile up, so each check looks only at the property that the
// latest call has set.
TEST_F(ExtendedSpriteTest, PlainSettingsOfTheSpriteItself) {
    ExtendedSprite* stretched = sceneSprite();
    stretched->addFXs({{exsp::STRETCH_OVER_WINDOW, 0}});
    const engine::Size window = engine::Director::getInstance()->getWinSize();
    // Position and size are both needed: a sprite of the window's size covers the window only if
    // its centre is the window's centre.
    EXPECT_EQ(stretched->getPosition(), engine::Vec2(window.width / 2, window.height / 2));
    EXPECT_NEAR(stretched->getBoundingBox().size.width, window.width, 1e-3);
    EXPECT_NEAR(stretched->getBoundingBox().size.height, window.height, 1e-3);

    ExtendedSprite* sprite = sceneSprite();
    sprite->addFXs({{exsp::OPACITY, 300}});
    EXPECT_EQ(sprite->getOpacity(), 44) << "the low 8 bits of 300";
    sprite->addFXs({{exsp::OPACITY, -1}});
    EXPECT_EQ(sprite->getOpacity(), 255) << "a negative value wraps instead of being undefined";
    // The fraction is cut off, not rounded: 128.9 gives 128 in all three channels, where rounding
    // would give 129.
    sprite->addFXs({{exsp::GREY_TINT, 128.9f}});
    EXPECT_EQ(sprite->getColor(), engine::Color3B(128, 128, 128));
    sprite->addFXs({{exsp::OPAQUE_BLENDING, 0}});
    EXPECT_EQ(sprite->getBlendFunc(), engine::BlendFunc::DISABLE);
    // One effect sets two properties here, and it replaces the DISABLE blending left by the call
    // before it.
    sprite->addFXs({{exsp::ADDITIVE_OPACITY, 150}});
    EXPECT_EQ(sprite->getOpacity(), 150);
    EXPECT_EQ(sprite->getBlendFunc(), engine::BlendFunc::ADDITIVE);
    sprite->addFXs({{exsp::OUT_OF_SUN_FLARE, 0}});
    // The cast is the check: a missing user object or one of another type gives null.
    EXPECT_NE(dynamic_cast<SunFlare::UnaffectsSunFlare*>(sprite->getUserObject()), nullptr);
}

// Records three sprites in one frame to see that the equation is set for one quad and is back to
// ADD for the next.
TEST_F(ExtendedSpriteTest, ABlendEquationAppliesToItsOwnQuadOnly) {
    const struct {
        int kind;
        uint32_t equation;
    } cases[] = {{exsp::SUBTRACT_BLEND, engine::gl::FUNC_SUBTRACT},
                 {exsp::REVERSE_SUBTRACT_BLEND, engine::gl::FUNC_REVERSE_SUBTRACT}};
    for (const auto& c : cases) {
        // Clears the sprites of the previous case, so that the five commands counted below belong
        // to this one.
        holder->removeAllChildren();
        ExtendedSprite* darkening = sceneSprite();
        ExtendedSprite* next = sceneSprite("stage08_layer10_02.png");
        ExtendedSprite* plain = sceneSprite("stage08_layer10_03.png");
        darkening->addFXs({{c.kind, 0}});
        testsupport::stepFrames(1);
        std::vector<const engine::RenderCommand*> mine;
        // Filters by node because the frame may hold commands of other nodes; the sequence among
        // the three sprites is preserved.
        for (const engine::RenderCommand& command : engine::Director::getInstance()->getRenderer()->getFrameCommands())
            if (command.node == darkening || command.node == next || command.node == plain) mine.push_back(&command);
        // Three commands for the darkening sprite and one for each of the others make 3 + 1 + 1 =
        // 5. It must be an ASSERT, because the lines below index up to 4.
        ASSERT_EQ(mine.size(), 5u) << "before, quad, after, then the two plain quads";
        EXPECT_TRUE(mine[0]->custom && mine[0]->node == darkening);
        EXPECT_EQ(mine[1]->kind, engine::RenderCommandKind::Quad);
        EXPECT_EQ(mine[1]->blendEquation, c.equation);
        EXPECT_TRUE(mine[2]->custom && mine[2]->node == darkening);
        EXPECT_EQ(mine[3]->node, next);
        EXPECT_EQ(mine[3]->blendEquation, engine::gl::FUNC_ADD) << "the next sprite adds again";
        EXPECT_EQ(mine[4]->node, plain);
        EXPECT_EQ(mine[4]->kind, engine::RenderCommandKind::Quad) << "equation ADD costs no commands";
    }
}

TEST_F(ExtendedSpriteTest, AnEmptyListAddsNothingAndAListAppliedTwiceIsStoredTwice) {
    ExtendedSprite* sprite = sceneSprite();
    sprite->addFXs({});
    EXPECT_TRUE(sprite->getFXs().empty());
    EXPECT_EQ(sprite->getChildrenCount(), 0u);

    // The list mixes a kind that ignores renewal (FOG) with two that act on it, so that one
    // renewal shows both behaviours.
    const std::vector<exsp::FX> list = {{exsp::FOG, 0}, {exsp::EXTENSION_PIECES, 1}, {exsp::OUT_OF_SUN_FLARE, 0}};
    sprite->addFXs(list);
    sprite->addFXs(list);
    ASSERT_EQ(sprite->getFXs().size(), 6u);
    // Items are stored in the order they were added, so index 3 is the first item of the second
    // application.
    EXPECT_EQ(sprite->getFXs()[3], list[0]);
    const auto countTagged = [sprite](int tag) {
        return std::count_if(sprite->getChildren().begin(), sprite->getChildren().end(),
                             [tag](Node* child) { return child->getTag() == tag; });
    };
    // Value 1 gives one middle and one end piece. Adding doesn't clear earlier pieces, so two
    // applications leave 2 + 2 = 4.
    EXPECT_EQ(countTagged(SceneryDecorations::EXTENSION_TAG), 4);

    // Kept just to compare addresses; the pointer isn't followed after the renewal, which may have
    // released the marker.
    engine::Ref* marker = sprite->getUserObject();
    // Six children less the four pieces leave the two fog systems. After the renewal there are two
    // fogs and two pieces, so 4 - 2 gives the same number again.
    const size_t fogs = sprite->getChildrenCount() - 4;
    sprite->renewFXs();
    EXPECT_EQ(sprite->getFXs().size(), 6u) << "a renewal stores nothing";
    EXPECT_NE(sprite->getUserObject(), marker) << "the marker is replaced";
    EXPECT_EQ(sprite->getChildrenCount() - 2, fogs) << "fog stays; each extension item removes all and adds its two";
    EXPECT_EQ(countTagged(SceneryDecorations::EXTENSION_TAG), 2)
        << "the second item's removal takes the first item's new pieces too";
}

TEST_F(ExtendedSpriteTest, OnlyTheRandomDecorationsAndTheMarkerActOnRenewal) {
    // Runs from one below the first kind up to KIND_COUNT itself, so numbers just outside the
    // range are asked about too.
    for (int kind = -1; kind <= exsp::KIND_COUNT; ++kind) {
        // This list is written out by hand: a kind that starts or stops acting on renewal has to
        // be changed here as well.
        const bool renews = kind == exsp::RANDOM_OVERLAYS || kind == exsp::OUT_OF_SUN_FLARE ||
                            kind == exsp::ROW_OF_EIGHT || kind == exsp::EXTENSION_PIECES ||
                            kind == exsp::DECORATED_ROW_OF_THREE || kind == exsp::ROW_OF_FIVE;
        EXPECT_EQ(ExtendedSprite::actsOnRenewal(kind), renews) << kind;
    }
    ExtendedSprite* sprite = sceneSprite();
    // Each of the three leaves a different trace: rain a child and a sound, sway an action,
    // refraction a program state. Repeating any of them on renewal would change one of the values
    // compared below.
    sprite->addFXs({{exsp::RAIN, 0}, {exsp::SWAY, 1}, {exsp::REFRACTION_SHADER, 0.1f}});
    const size_t children = sprite->getChildrenCount();
    const size_t actions = sprite->getNumberOfRunningActions();
    engine::ProgramState* state = sprite->getProgramState();
    const size_t sounds = playedSounds().size();
    sprite->renewFXs();
    EXPECT_EQ(sprite->getChildrenCount(), children);
    EXPECT_EQ(sprite->getNumberOfRunningActions(), actions);
    // Compares the pointer, so a state rebuilt with equal contents would fail too.
    EXPECT_EQ(sprite->getProgramState(), state);
    EXPECT_EQ(playedSounds().size(), sounds);
}

TEST_F(ExtendedSpriteTest, RandomOverlaysFollowTheSpritesOwnNumberAndRollAgainOnRenewal) {
    ExtendedSprite* sprite = sceneSprite("stage08_layer10_04.png");
    // With three overlays at one chance in two, a roll gives none in 1 of 8 cases and all three in
    // 1 of 8. Over 40 independent rolls the chance of missing one given outcome is about 0.5
    // percent.
    bool sawNone = false, sawAll = false;
    for (int roll = 0; roll < 40; ++roll) {
        // Only the first roll adds the effect. Adding it each time would store another item, and a
        // renewal would then roll once for each of them.
        if (roll == 0) sprite->addFXs({{exsp::RANDOM_OVERLAYS, 3}});
        else sprite->renewFXs();
        std::vector<std::string> names;
        for (Node* child : sprite->getChildren()) {
            // Checked with ASSERT before the static_cast below, so a child that isn't an overlay
            // ends the test before it is treated as a sprite.
            ASSERT_EQ(child->getTag(), SceneryDecorations::OVERLAY_TAG);
            EXPECT_EQ(child->getName(), static_cast<engine::Sprite*>(child)->getSpriteFrameName());
            EXPECT_EQ(child->getPosition(), engine::Vec2(128, 96)) << "centred";
            names.push_back(child->getName());
        }
        // The sprite is number 04 and the value is 3, so the possible overlays are the next three
        // numbers, 05 to 07.
        for (const std::string& name : names)
            EXPECT_TRUE(name == "stage08_layer10_05.png" || name == "stage08_layer10_06.png" ||
                        name == "stage08_layer10_07.png")
                << name;
        sawNone |= names.empty();
        sawAll |= names.size() == 3;
    }
    EXPECT_TRUE(sawNone && sawAll) << "each overlay comes with one chance in two";

    testsupport::LogCapture names;
    ExtendedSprite* unnumbered = sceneSprite();
    unnumbered->setName("a.png");
    // "a.png" has no number to count on from, so both effects add nothing, and each writes one log
    // line.
    unnumbered->addFXs({{exsp::RANDOM_OVERLAYS, 3}, {exsp::EXTENSION_PIECES, 2}});
    EXPECT_EQ(unnumbered->getChildrenCount(), 0u);
    EXPECT_EQ(names.count("ExtendedSprite:"), 2u) << "a name of another form is refused, not cut";
}

TEST_F(ExtendedSpriteTest, ExtensionPiecesLineUpAgainstEachOthersRightEdge) {
    ExtendedSprite* sprite = sceneSprite();
    sprite->addFXs({{exsp::EXTENSION_PIECES, 1}});
    ASSERT_EQ(sprite->getChildrenCount(), 2u) << "value 1: exactly one middle and one end piece";
    auto* middle = static_cast<engine::Sprite*>(sprite->getChildren()[0]);
    auto* end = static_cast<engine::Sprite*>(sprite->getChildren()[1]);
    EXPECT_EQ(middle->getSpriteFrameName(), "stage08_layer10_02.png");
    EXPECT_EQ(end->getSpriteFrameName(), "stage08_layer10_03.png");
    EXPECT_EQ(middle->getLocalZOrder(), 3);
    // Pieces 256 wide, centred, against a sprite of the width below.
    const float width = sprite->getContentSize().width;
    // Half of 256 is 128, so the middle piece starts exactly at the sprite's right edge and the
    // end piece starts 256 further on. A sprite 256 wide would have them at x = 384 and x = 640.
    EXPECT_EQ(middle->getPosition(), engine::Vec2(width + 128, 96));
    EXPECT_EQ(end->getPosition(), engine::Vec2(width + 256 + 128, 96));

    for (int roll = 0; roll < 20; ++roll) {
        sprite->renewFXs();
        sprite->addFXs({});
    }
    ExtendedSprite* longer = sceneSprite();
    // The bounds leave room for one to four middle pieces plus the end piece, hence 2 to 5
    // children.
    longer->addFXs({{exsp::EXTENSION_PIECES, 4}});
    EXPECT_GE(longer->getChildrenCount(), 2u);
    EXPECT_LE(longer->getChildrenCount(), 5u);
}

// A row comes whole or not at all, and a renewal replaces the earlier row instead of adding to it.
TEST_F(ExtendedSpriteTest, RowsComeByChanceBehindTheSprite) {
    const struct {
        int kind;
        int tag;
        size_t pieces;
    } rows[] = {{exsp::ROW_OF_EIGHT, SceneryDecorations::ROW_TAG, 8},
                {exsp::DECORATED_ROW_OF_THREE, SceneryDecorations::ROW_TAG, 3},
                {exsp::ROW_OF_FIVE, SceneryDecorations::ROW_OF_FIVE_TAG, 5}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.kind);
        ExtendedSprite* sprite = sceneSprite();
        bool sawRow = false, sawNone = false;
        for (int roll = 0; roll < 60; ++roll) {
            if (roll == 0) sprite->addFXs({{row.kind, 0}});
            else sprite->renewFXs();
            const size_t count = sprite->getChildrenCount();
            // Also catches rows that pile up: if a renewal kept the old pieces, two lucky rolls of
            // ROW_OF_EIGHT would give 16.
            ASSERT_TRUE(count == 0 || count == row.pieces) << count;
            for (Node* piece : sprite->getChildren()) EXPECT_EQ(piece->getTag(), row.tag);
            sawRow |= count == row.pieces;
            sawNone |= count == 0;
        }
        EXPECT_TRUE(sawRow && sawNone);
        if (row.kind != exsp::ROW_OF_FIVE) {
            EXPECT_EQ(holder->getChildren().back(), sprite) << "re-sorted after its equal-z siblings";
        }
        sprite->removeFromParent();
    }
}

TEST_F(ExtendedSpriteTest, ASpriteWithRainAndWindStopsBothLoopedSoundsWhenItLeaves) {
    ExtendedSprite* sprite = sceneSprite();
    sprite->addFXs({{exsp::RAIN, 0}, {exsp::SAND_WIND_SOUND, 0}});
    ASSERT_EQ(sprite->getLoopedSounds().size(), 2u);
    // Copied, because the sprite and its list may be gone once it is removed from its parent.
    const std::vector<int> ids = sprite->getLoopedSounds();
    engine::AudioEngine* audio = engine::AudioEngine::getInstance();
    // Checked while the sprite is still there, so that Unknown afterwards means a stopped sound
    // and not one that never played.
    for (int id : ids) EXPECT_EQ(audio->getState(id), engine::AudioEngine::State::Playing);
    sprite->removeFromParent();
    for (int id : ids) EXPECT_EQ(audio->getState(id), engine::AudioEngine::State::Unknown) << id;
}

TEST_F(ExtendedSpriteTest, TheHighOnlySandstormLeavesBelowHighEffects) {
    // A value of zero, or as close to it as 1e-8, ties the storm to HIGH. Both 1 and -1 let it
    // stay at LOW, so the sign makes no difference.
    const struct {
        float value;
        Level level;
        bool stays;
    } cases[] = {{0, Level::HIGH, true},     {0, Level::MEDIUM, false}, {0, Level::LOW, false},
                 {1e-8f, Level::LOW, false}, {1, Level::LOW, true},     {-1, Level::LOW, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.value) + " at level " + std::to_string(c.level));
        setPerformance(c.level);
        ExtendedSprite* sprite = sceneSprite();
        // Holds the sprite beyond its removal from the scene; getParent() is read from it
        // afterwards.
        engine::RefPtr<ExtendedSprite> keep(sprite);
        sprite->addFXs({{exsp::SANDSTORM, c.value}});
        // The removal is scheduled and doesn't happen inside addFXs, so the frames have to run
        // before the parent is checked.
        testsupport::stepFrames(70);
        EXPECT_EQ(sprite->getParent() != nullptr, c.stays);
        sprite->removeFromParent();
    }
}

TEST_F(ExtendedSpriteTest, RainSplashesLandEveryTwentiethOfASecond) {
    ExtendedSprite* sprite = sceneSprite();
    sprite->addFXs({{exsp::RAIN_SPLASHES, 0}});
    // Three frames make up the twentieth of a second at 60 frames a second. The first splash must
    // still be there when the second lands, or the count after six frames would be 1.
    testsupport::stepFrames(3);
    EXPECT_EQ(sprite->getChildrenCount(), 1u);
    testsupport::stepFrames(3);
    ASSERT_EQ(sprite->getChildrenCount(), 2u);
    for (Node* splash : sprite->getChildren()) {
        EXPECT_EQ(labelOf(splash), "particles:particles_rain_splash.png");
        EXPECT_NEAR(splash->getPositionY(), 96, 1e-3);
        // The horizontal place varies, so only its range is checked: at most half a window's width
        // to either side of the sprite's centre.
        EXPECT_LE(std::abs(splash->getPositionX() - sprite->getContentSize().width / 2),
                  engine::Director::getInstance()->getWinSize().width / 2);
    }
}

TEST_F(ExtendedSpriteTest, TheFrameAnimationShowsElevenFramesATenthOfASecondEach) {
    ExtendedSprite* sprite = sceneSprite("stage02_layer02_01.png");
    sprite->addFXs({{exsp::FRAME_ANIMATION, 0}});
    std::vector<std::string> shown;
    // At 60 frames a second each picture lasts 6 frames, so 72 frames cover 12 pictures: one full
    // round of 11 and the start of the next.
    for (int frame = 0; frame < 72; ++frame) {
        testsupport::stepFrames(1);
        // Notes a name only when it differs from the last one, which turns the 6 equal frames of a
        // picture into one entry.
        if (shown.empty() || shown.back() != sprite->getSpriteFrameName())
            shown.push_back(sprite->getSpriteFrameName());
    }
    ASSERT_GE(shown.size(), 12u);
    // The sprite is created with picture 01, but the animation begins with 02 and runs to 12,
    // which makes the eleven pictures.
    EXPECT_EQ(shown[0], "stage02_layer02_02.png");
    EXPECT_EQ(shown[10], "stage02_layer02_12.png");
    EXPECT_EQ(shown[11], "stage02_layer02_02.png") << "and again, for ever";
}

}  // namespace
}  // namespace morvane
