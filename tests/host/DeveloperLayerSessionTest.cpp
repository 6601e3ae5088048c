#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "characters/CharacterSkeleton.h"
#include "engine/scene/Director.h"
#include "engine/scene/Menu.h"
#include "engine/scene/Scene.h"
#include "menus/DeveloperLayer.h"
#include "menus/MenuTopLayer.h"
#include "menus/SelectLevelLayer.h"
#include "run/WorldState.h"
#include "tests/support/MenuSession.h"
#include "ui/ScalableItem.h"

namespace {

using morvane::DeveloperLayer;
using morvane::LevelState;
using testsupport::MenuSession;

constexpr auto kStory = morvane::LevelLoader::Info::PRIMARY_MODE;

// The items showing `text` under `node`, in drawing order.
std::vector<engine::MenuItem*> itemsShowing(engine::Node* node, const std::string& text) {
    std::vector<engine::MenuItem*> found;
    for (engine::Node* child : node ? node->getChildren() : std::vector<engine::Node*>{}) {
        auto* item = dynamic_cast<engine::MenuItem*>(child);
        if (item && item->getName() == text) found.push_back(item);
        for (engine::MenuItem* below : itemsShowing(child, text)) found.push_back(below);
    }
    return found;
}

DeveloperLayer* tool() {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    for (engine::Node* child : scene ? scene->getChildren() : std::vector<engine::Node*>{}) {
        if (auto* layer = dynamic_cast<DeveloperLayer*>(child)) return layer;
    }
    return nullptr;
}

// World 2's column comes after world 1's on the story screen.
engine::Node* worldTwoLevel(const std::string& level) {
    const std::vector<engine::MenuItem*> items = itemsShowing(tool() ? tool()->getStoryScreen() : nullptr, level);
    return items.size() > 1 ? items[1] : nullptr;
}

// Opens the story map by its button once the menu is in and checks, the frame before `look`, that
// it shows world 2 with its first `open` levels playable and the hero on the last of them.
void lookAtWorldTwo(MenuSession& session, uint64_t tap, uint64_t look, size_t open, bool* looked) {
    session.tapOn(tap, engine::Vec2(145, 702), "the story button",
                  [] { return MenuSession::topBar()->getStoryButton(); });
    session.at(look, [open, looked] {
        morvane::SelectLevelLayer* map = MenuSession::storyMap();
        ASSERT_NE(map, nullptr);
        EXPECT_EQ(map->getCurrentWorld(), "2");
        const std::vector<morvane::ScalableItem*> buttons = map->getLevelButtons();
        ASSERT_EQ(buttons.size(), 4u);
        for (size_t i = 0; i < buttons.size(); ++i) EXPECT_EQ(buttons[i]->isEnabled(), i < open) << "level " << i + 1;
        ASSERT_NE(map->getMapHero(), nullptr);
        EXPECT_NEAR(MenuSession::windowBox(map->getMapHero()).getMidX(),
                    MenuSession::windowBox(buttons[open - 1]).getMidX(), 60.0f);
        *looked = true;
    });
}

}  // namespace

// A developer hosts the tool over the menu of a player who has just finished world 1 and picks story
// level 2-2 on its story screen, which counts it and the levels before it as won; once the tool is
// closed the story map opens on world 2 with levels 1 to 3 playable and the hero on level 3, and a
// relaunch on the same save finds the same.
TEST(DeveloperLayerSession, AStoryLevelUnlockedWithTheToolShowsOnTheStoryMapAndStaysAfterARelaunch) {
    MenuSession session(MenuSession::profile(8, 0, 1));
    session.at(299, [] {
        DeveloperLayer* layer = DeveloperLayer::create();
        ASSERT_NE(layer, nullptr);
        engine::Director::getInstance()->getRunningScene()->addChild(layer);
    });
    session.tapOn(330, engine::Vec2(512, 384), "the tool's story item",
                  [] { return DeveloperLayer::findItem(tool(), "story"); });
    session.tapOn(360, engine::Vec2(400, 290), "level 2 of world 2", [] { return worldTwoLevel("2"); });
    session.at(361, [] {
        morvane::WorldState* world = morvane::WorldState::getInstance();
        EXPECT_EQ(world->getLevelData(kStory, "2", "1").state, LevelState::COMPLETED);
        EXPECT_EQ(world->getLevelData(kStory, "2", "2").state, LevelState::COMPLETED);
        EXPECT_EQ(world->getLevelData(kStory, "2", "3").state, LevelState::UNLOCKED);
        EXPECT_EQ(world->getLevelData(kStory, "2", "4").state, LevelState::LOCKED);
    });
    session.tapOn(390, engine::Vec2(942, 706), "the story screen's exit",
                  [] { return DeveloperLayer::findItem(tool()->getStoryScreen(), "exit"); });
    session.tapOn(420, engine::Vec2(512, 292), "the tool's exit",
                  [] { return DeveloperLayer::findItem(tool()->getMenu(), "exit"); });
    bool looked = false;
    lookAtWorldTwo(session, 480, 560, 3, &looked);
    session.play(580);
    EXPECT_TRUE(looked);

    MenuSession relaunch(MenuSession::profile(8, 0, 1));
    bool lookedAgain = false;
    lookAtWorldTwo(relaunch, 240, 320, 3, &lookedAgain);
    relaunch.play(340);
    EXPECT_TRUE(lookedAgain);
}
