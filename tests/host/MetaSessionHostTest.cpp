#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>

#include "engine/scene/Director.h"
#include "host/SkyreaveCommand.h"
#include "menus/MenuScene.h"
#include "menus/MenuTopLayer.h"
#include "meta/ShopLayer.h"
#include "tests/support/FrameChecks.h"
#include "tests/support/TestEnvironment.h"
#include "ui/ScalableItem.h"

namespace {

using morvane::MenuScene;
using morvane::MenuTopLayer;

// A player past story level 1-3 with every tutorial done and 500 gems: the shop is open on the menu.
std::string profileText() {
    std::string text =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>\n"
        "<key>NAVIGATIONMANAGER_CHARACTER</key><string>CHARACTER_C1_01</string>\n"
        "<key>PLAYERDATA_HARD_CURRENCY</key><integer>500</integer>\n";
    for (int id = 1; id <= 8; ++id) text += "<key>TUTORIALMANAGER_" + std::to_string(id) + "_DONE</key><true/>\n";
    for (int level = 1; level <= 4; ++level) {
        text += "<key>WORLDSTATE_1 - 1 - " + std::to_string(level) + "</key><dict><key>state</key><integer>" +
                (level < 4 ? "2" : "1") +
                "</integer><key>unlocked</key><false/><key>completed</key><false/><key>rank</key><integer>1</"
                "integer><key>rank_updated</key><false/></dict>\n";
    }
    return text + "</dict>\n</plist>\n";
}

engine::Rect worldBox(engine::Node* node) {
    const engine::Rect box = node->getBoundingBox();
    const engine::Vec2 low = node->getParent()->convertToWorldSpace(engine::Vec2(box.getMinX(), box.getMinY()));
    const engine::Vec2 high = node->getParent()->convertToWorldSpace(engine::Vec2(box.getMaxX(), box.getMaxY()));
    return engine::Rect(low.x, low.y, high.x - low.x, high.y - low.y);
}

MenuTopLayer* topBar() {
    MenuScene* menu = MenuScene::searchMenuScene();
    return menu ? menu->getTopLayer() : nullptr;
}

morvane::ShopLayer* openShop() {
    return dynamic_cast<morvane::ShopLayer*>(topBar() ? topBar()->getMainMenuModalLayer() : nullptr);
}

// Each tap of the script lands on the button it means: checked on the live screen the frame before.
void expectUnder(morvane::ScalableItem* button, const engine::Vec2& tap) {
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(worldBox(button).containsPoint(tap)) << tap.x << " " << tap.y;
}

// From the menu of a player past level 1-3 with gems, the shop's mode button opens the shop, its chests
// tab shows the chests and the gem chest asks to be bought, all by scripted taps in the skyreave program.
const char* const kToTheShopsChests =
    "# The shop's mode button once the menu is in.\n"
    "240 tap 696 702\n"
    "# The chests tab.\n"
    "330 tap 166 65\n"
    "# The gem chest, which asks to be bought.\n"
    "400 tap 793 194\n"
    "470 end\n";

}  // namespace

TEST(MetaSessionHost, FromTheMenuTheShopButtonLeadsToTheGemChestsPurchase) {
    const std::string root = testsupport::saveFolder();
    const std::string profile = root + "/meta-profile.plist";
    std::ofstream(profile) << profileText();
    const std::string script = root + "/meta.txt";
    std::ofstream(script) << kToTheShopsChests;
    testsupport::restartProcess();
    testsupport::FrameChecks checks;
    int checked = 0;
    checks.at(239, [&checked] {
        MenuTopLayer* bar = topBar();
        ASSERT_NE(bar, nullptr);
        EXPECT_FALSE(bar->isLocked(MenuTopLayer::SHOP));
        expectUnder(bar->getButton(MenuTopLayer::SHOP), engine::Vec2(696, 702));
        ++checked;
    });
    checks.at(329, [&checked] {
        morvane::ShopLayer* shop = openShop();
        ASSERT_NE(shop, nullptr);
        expectUnder(shop->getTabButton(morvane::ShopLayer::CHESTS_TAB), engine::Vec2(166, 65));
        ++checked;
    });
    checks.at(399, [&checked] {
        morvane::ShopLayer* shop = openShop();
        ASSERT_NE(shop, nullptr);
        EXPECT_EQ(shop->getTab(), morvane::ShopLayer::CHESTS);
        EXPECT_EQ(MenuScene::searchMenuScene()->getCurrentModal(), MenuScene::SHOP);
        expectUnder(shop->getChestButton(morvane::ShopData::ChestType::PREMIUM), engine::Vec2(793, 194));
        ++checked;
    });
    testsupport::LogCapture quiet;
    std::ostringstream out, err;
    EXPECT_EQ(
        host::SkyreaveCommand::run({"--script", script, "--save", root + "/save", "--profile", profile}, out, err), 0)
        << err.str();
    EXPECT_NE(out.str().find(": scene MenuScene"), std::string::npos) << out.str();
    EXPECT_EQ(checked, 3) << out.str();
    EXPECT_NE(out.str().find("frame 400: dialog shown buyChest"), std::string::npos) << out.str();
}
