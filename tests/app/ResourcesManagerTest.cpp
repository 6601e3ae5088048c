/*
 * Checks the resource catalogue as plain data, with nothing loaded. Tests build a PlainCatalogue,
 * ask it for rows by type, by context or by both, and compare counts, order, names and parameters
 * with tables written out here. The two count tables describe the same 408 rows from two sides, so
 * adding or removing one row means changing both. Rows are reference-counted objects that a query
 * creates anew, and the pointers used here are borrowed from the list the query returned. The last
 * test leaves the catalogue and checks the search paths set on the shared FileUtils.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/AudioManager.h"
#include "app/ResourcesManager.h"
#include "engine/io/FileUtils.h"
#include "tests/support/TestEnvironment.h"

namespace morvane {
namespace {

using Resource = ResourcesManager::Resource;

// The catalogue's queries without any loading.
class PlainCatalogue : public ResourcesManager {
public:
    // Does nothing, as does the unload below, so a query through this class can't set off a load
    // or a release.
    void preloadResources(Context, bool) override {}
    void unloadResources(Context) override {}
};

// Keeps the order of the rows, so comparing its result with a list of names checks the order as
// well as the content.
std::vector<std::string> namesOf(const ResourcesManager::Resources& rows) {
    std::vector<std::string> names;
    for (const Resource* row : rows) names.push_back(row->name);
    return names;
}

// Returns the first row with exactly this name, or null when there is none. The pointer is
// borrowed from `rows`, so callers keep that list in a local for as long as they read the row.
const Resource* findRow(const ResourcesManager::Resources& rows, const std::string& name) {
    for (const Resource* row : rows) {
        if (row->name == name) return row;
    }
    return nullptr;
}

// The length is compared first because the sizes are unsigned: with a text shorter than the
// ending, the subtraction would wrap to a huge offset and `compare` would throw. For "a.ogg" and
// ".ogg" the offset is 5 - 4 = 1, and the four characters from there are compared.
bool endsWith(const std::string& text, const std::string& end) {
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// Each case splits one type's rows over the four contexts. For SFX that is 42 + 134 + 28 + 5 = 209
// rows in all, and the totals of the seven types add up to the 408 checked first. BGM is listed
// with zeros to pin that the catalogue holds no music rows.
TEST(ResourcesManager, CountsByTypeAndContextMatchTheTable) {
    struct Case {
        Resource::Type type;
        size_t shared, game, menu, init;
    };
    const Case cases[] = {
        {Resource::SFX, 42, 134, 28, 5}, {Resource::BGM, 0, 0, 0, 0},      {Resource::PARTICLES, 44, 18, 10, 0},
        {Resource::SHADER, 20, 0, 0, 0}, {Resource::TEXTURE, 12, 5, 9, 2}, {Resource::ANIMATION, 5, 42, 11, 3},
        {Resource::SPINE, 0, 7, 11, 0},
    };
    PlainCatalogue catalogue;
    EXPECT_EQ(catalogue.allResources().size(), 408u);
    for (const Case& c : cases) {
        const size_t total = c.shared + c.game + c.menu + c.init;
        EXPECT_EQ(catalogue.resourcesByType(c.type).size(), total) << c.type;
        // SHARED works as "no context filter" here: for SFX the query gives all 209 rows, not just
        // the 42 shared ones, even with the flag off.
        EXPECT_EQ(catalogue.resourcesByTypeAndContext(c.type, ResourcesManager::SHARED, false).size(), total) << c.type;
        EXPECT_EQ(catalogue.resourcesByTypeAndContext(c.type, ResourcesManager::GAME, false).size(), c.game) << c.type;
        EXPECT_EQ(catalogue.resourcesByTypeAndContext(c.type, ResourcesManager::MENU, false).size(), c.menu) << c.type;
        EXPECT_EQ(catalogue.resourcesByTypeAndContext(c.type, ResourcesManager::INIT, false).size(), c.init) << c.type;
        // The flag adds the shared rows to the context's own: 134 + 42 = 176 for SFX in GAME.
        EXPECT_EQ(catalogue.resourcesByTypeAndContext(c.type, ResourcesManager::GAME, true).size(), c.game + c.shared)
            << c.type;
    }
}

// The numbers are the columns of the previous test added up. The shared column gives 42 + 44 + 20
// + 12 + 5 = 123, which is the gap between the two lines of each other context: 206 and 329 for
// GAME, 69 and 192 for MENU, 10 and 133 for INIT. For SHARED the flag makes no difference.
TEST(ResourcesManager, ContextQueriesTakeTheSharedRowsOnlyWhenAskedAndSharedSelectsEverything) {
    struct Case {
        ResourcesManager::Context context;
        bool withShared;
        size_t rows;
    };
    const Case cases[] = {
        {ResourcesManager::SHARED, false, 408}, {ResourcesManager::SHARED, true, 408},
        {ResourcesManager::GAME, false, 206},   {ResourcesManager::GAME, true, 329},
        {ResourcesManager::MENU, false, 69},    {ResourcesManager::MENU, true, 192},
        {ResourcesManager::INIT, false, 10},    {ResourcesManager::INIT, true, 133},
    };
    PlainCatalogue catalogue;
    for (const Case& c : cases) {
        EXPECT_EQ(catalogue.resourcesByContext(c.context, c.withShared).size(), c.rows)
            << c.context << " " << c.withShared;
    }
    // A matching count could still hide a shared row standing in for a menu one, so the context of
    // each returned row is checked too.
    for (const Resource* row : catalogue.resourcesByContext(ResourcesManager::MENU, false)) {
        EXPECT_EQ(row->context, ResourcesManager::MENU) << row->name;
    }
}

// Walks all rows and moves on in `order` at each change of type. A type that came back later in
// the list would count as a further change and fail. BGM isn't in the order because it has no
// rows.
TEST(ResourcesManager, RowsComeByTypeInCatalogueOrderWithSharedAndOwnRowsInterleaved) {
    PlainCatalogue catalogue;
    Resource::Type previous = Resource::SFX;
    const Resource::Type order[] = {Resource::SFX,     Resource::PARTICLES, Resource::SHADER,
                                    Resource::TEXTURE, Resource::ANIMATION, Resource::SPINE};
    size_t next = 0;
    for (const Resource* row : catalogue.allResources()) {
        if (row->type != previous) {
            // Fatal, since the next line would otherwise read past the end of `order` when there
            // are more changes of type than expected.
            ASSERT_LT(next + 1, std::size(order)) << row->name;
            EXPECT_EQ(row->type, order[++next]) << row->name;
            previous = row->type;
        }
    }
    // Five changes lead through the six types; fewer would mean that a type never turned up.
    EXPECT_EQ(next, std::size(order) - 1);

    // 17 names, the 12 shared textures and GAME's own 5, in catalogue order. "texture_gui" stands
    // between two shared rows, which shows that the query filters one list rather than joining a
    // shared list to a GAME list.
    EXPECT_EQ(namesOf(catalogue.resourcesByTypeAndContext(Resource::TEXTURE, ResourcesManager::GAME, true)),
              (std::vector<std::string>{"texture_misc", "texture_gui", "texture_refraction", "texture_characters_fx",
                                        "texture_characters_fx_hd", "texture_enemies_fx_common", "texture_cards_01",
                                        "texture_cards_02", "texture_cardslayer", "texture_modal", "texture_flags",
                                        "texture_flares", "texture_upgrade_character", "texture_unpolygon",
                                        "texture_objective", "texture_mission_intro", "texture_cloud"}));
    EXPECT_EQ(namesOf(catalogue.resourcesByTypeAndContext(Resource::TEXTURE, ResourcesManager::GAME, false)),
              (std::vector<std::string>{"texture_gui", "texture_characters_fx", "texture_characters_fx_hd",
                                        "texture_enemies_fx_common", "texture_mission_intro"}));
    // All 20 shaders are shared, so MENU sees them with the flag on and gets an empty list without
    // it.
    EXPECT_EQ(catalogue.resourcesByTypeAndContext(Resource::SHADER, ResourcesManager::MENU, true).size(), 20u);
    EXPECT_TRUE(catalogue.resourcesByTypeAndContext(Resource::SHADER, ResourcesManager::MENU, false).empty());
}

// Sounds and particle rows hold a complete file name, while the other types hold a bare one
// without any dot. Code that turns a row into a file has to add an extension only for the latter.
TEST(ResourcesManager, NamesCarryTheExtensionTheirTypeGives) {
    PlainCatalogue catalogue;
    for (const Resource* row : catalogue.allResources()) {
        switch (row->type) {
            case Resource::SFX:
                EXPECT_TRUE(endsWith(row->name, ".ogg")) << row->name;
                break;
            case Resource::PARTICLES:
                EXPECT_TRUE(endsWith(row->name, ".plist")) << row->name;
                break;
            default:
                EXPECT_EQ(row->name.find('.'), std::string::npos) << row->name;
                break;
        }
    }
}

// Checks both ends of the run from outside and inside, and the step from 09 to 10, where a missing
// leading zero would show. The sampled rows belong to GAME and carry no audio profile.
TEST(ResourcesManager, ComboSoundsRunFromTwoToSixteenWithTwoDigits) {
    PlainCatalogue catalogue;
    const ResourcesManager::Resources sounds = catalogue.resourcesByType(Resource::SFX);
    EXPECT_EQ(findRow(sounds, "sfx_combo_01.ogg"), nullptr);
    EXPECT_EQ(findRow(sounds, "sfx_combo_17.ogg"), nullptr);
    for (const char* name : {"sfx_combo_02.ogg", "sfx_combo_09.ogg", "sfx_combo_10.ogg", "sfx_combo_16.ogg"}) {
        const Resource* row = findRow(sounds, name);
        ASSERT_NE(row, nullptr) << name;
        EXPECT_EQ(row->context, ResourcesManager::GAME);
        EXPECT_EQ(row->stringValue, "");
    }
}

// A sound row keeps the name of its audio profile in `stringValue`, and an empty text means it has
// none. The cases without a profile include near misses: "sfx_text_end.ogg" next to
// "sfx_text.ogg", and a voice, "sfx_voice_female_death.ogg", that lacks the profile other voices
// have.
TEST(ResourcesManager, SoundsCarryTheirProfileNames) {
    struct Case {
        const char* name;
        const char* profile;
    };
    const Case cases[] = {
        {"sfx_coin_copper.ogg", AudioManager::AUDIO_PROFILE_COIN_COPPER},
        {"sfx_currency_hard_get.ogg", AudioManager::AUDIO_PROFILE_CURRENCY_HARD_GET},
        {"sfx_currency_main_get.ogg", AudioManager::AUDIO_PROFILE_CURRENCY_MAIN_GET},
        {"sfx_currency_main_rebound.ogg", AudioManager::AUDIO_PROFILE_CURRENCY_MAIN_REBOUND},
        {"sfx_explosion_01.ogg", AudioManager::AUDIO_PROFILE_EXPLOSION},
        {"sfx_explosion_04.ogg", AudioManager::AUDIO_PROFILE_EXPLOSION},
        {"sfx_slash_air_01.ogg", AudioManager::AUDIO_PROFILE_SLASH},
        {"sfx_slash_flesh_02.ogg", AudioManager::AUDIO_PROFILE_SLASH},
        {"sfx_slash_metal_03.ogg", AudioManager::AUDIO_PROFILE_SLASH},
        {"sfx_step_02.ogg", AudioManager::AUDIO_PROFILE_STEP},
        {"sfx_text.ogg", AudioManager::AUDIO_PROFILE_TEXT},
        {"sfx_voice_male_hit_01.ogg", AudioManager::AUDIO_PROFILE_VOICE},
        {"sfx_voice_robot_slash_05.ogg", AudioManager::AUDIO_PROFILE_VOICE},
        {"sfx_voice_female_death.ogg", ""},
        {"sfx_coin_gold.ogg", ""},
        {"sfx_text_end.ogg", ""},
        {"sfx_button_ok.ogg", ""},
    };
    PlainCatalogue catalogue;
    const ResourcesManager::Resources sounds = catalogue.resourcesByType(Resource::SFX);
    for (const Case& c : cases) {
        const Resource* row = findRow(sounds, c.name);
        ASSERT_NE(row, nullptr) << c.name;
        EXPECT_EQ(row->stringValue, c.profile) << c.name;
    }
    size_t voices = 0, profiled = 0;
    for (const Resource* row : sounds) {
        // `rfind` with position 0 can match only at the start, so this is a prefix test; the bool
        // it gives adds 0 or 1.
        voices += row->name.rfind("sfx_voice_", 0) == 0;
        profiled += !row->stringValue.empty();
    }
    EXPECT_EQ(voices, 30u);
    // The total guards the rows that the table above doesn't name: a profile given to or taken
    // from one of them changes the 47.
    EXPECT_EQ(profiled, 20u + 27u);
    // Compares characters, not pointers, and so pins the text behind the constant.
    EXPECT_STREQ(AudioManager::AUDIO_PROFILE_BGM, "AUDIO_PROFILE_BGM");
}

// The three value fields of a row mean different things by type. An animation holds a text, a
// frame count and a delay, as in "cfx_slash_01", 9 and 0.035; the text needn't resemble the row's
// name. A skeleton uses only the text, which is empty or an ending such as "_03", and leaves both
// numbers at zero.
TEST(ResourcesManager, AnimationsAndSkeletonsCarryTheirParameters) {
    struct Case {
        const char* name;
        ResourcesManager::Context context;
        const char* text;
        int frames;
        float delay;
    };
    const Case cases[] = {
        {"animation_coin_copper", ResourcesManager::GAME, "coin_copper", 9, 0.05f},
        {"animation_characters_slash", ResourcesManager::GAME, "cfx_slash_01", 9, 0.035f},
        {"animation_characters_slash_04-3", ResourcesManager::GAME, "cfx_slash_04-3", 7, 0.02f},
        {"animation_characters_appear_dust", ResourcesManager::GAME, "cfx_appear_dust", 23, 0.02f},
        {"menu_trail_diagonal", ResourcesManager::MENU, "menu_trail_diagonal", 6, 0.05f},
        {"animation_chest_smoke", ResourcesManager::MENU, "shop_chest_smoke", 14, 0.08f},
        {"animation_intro_kanji_smoke", ResourcesManager::INIT, "intro_kanji_smoke", 13, 0.05f},
        {"animation_misc_gem", ResourcesManager::SHARED, "misc_gem", 18, 0.04f},
        {"spine_vegetation", ResourcesManager::MENU, "", 0, 0.0f},
        {"spine_vegetation_03", ResourcesManager::MENU, "_03", 0, 0.0f},
        {"spine_dummy", ResourcesManager::MENU, "", 0, 0.0f},
        {"spine_box", ResourcesManager::GAME, "", 0, 0.0f},
    };
    PlainCatalogue catalogue;
    const ResourcesManager::Resources rows = catalogue.allResources();
    for (const Case& c : cases) {
        const Resource* row = findRow(rows, c.name);
        ASSERT_NE(row, nullptr) << c.name;
        EXPECT_EQ(row->context, c.context) << c.name;
        EXPECT_EQ(row->stringValue, c.text) << c.name;
        EXPECT_EQ(row->intValue, c.frames) << c.name;
        // An exact float comparison, so the catalogue's delay has to be the very same float value
        // as the literal in the table.
        EXPECT_EQ(row->floatValue, c.delay) << c.name;
    }
    EXPECT_EQ(namesOf(catalogue.resourcesByTypeAndContext(Resource::ANIMATION, ResourcesManager::INIT, false)),
              (std::vector<std::string>{"animation_intro_smoke", "animation_intro_cloud_smoke",
                                        "animation_intro_kanji_smoke"}));
}

// A row created without values starts with zeros and an empty text. Two queries for the same type
// give different objects, so rows can't be matched across queries by pointer, only by what they
// contain.
TEST(ResourcesManager, RowsAreFreshObjectsHeldByTheirList) {
    Resource* row = Resource::create("texture_misc", Resource::TEXTURE, ResourcesManager::SHARED);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->intValue, 0);
    EXPECT_EQ(row->floatValue, 0.0f);
    EXPECT_EQ(row->stringValue, "");
    PlainCatalogue catalogue;
    const ResourcesManager::Resources first = catalogue.resourcesByType(Resource::SPINE);
    const ResourcesManager::Resources second = catalogue.resourcesByType(Resource::SPINE);
    EXPECT_NE(first[0], second[0]);
    // One reference from the list, one from the frame's pool.
    EXPECT_EQ(first[0]->getReferenceCount(), 2u);
}

TEST(ResourcesManager, SearchPathsBecomeTheTenResourceFolders) {
    // A path that isn't among the ten is set beforehand, so the comparison shows that the old list
    // is replaced and not extended. The order of the folders is compared as well.
    engine::FileUtils::getInstance()->setSearchPaths({"elsewhere"});
    ResourcesManager::loadSearchPaths(false);
    EXPECT_EQ(engine::FileUtils::getInstance()->getSearchPaths(),
              (std::vector<std::string>{"motion_streak", "shaders", "spine", "fonts", "localization", "particles",
                                        "bgm", "sfx", "data", "textures"}));
}

}  // namespace
}  // namespace morvane
