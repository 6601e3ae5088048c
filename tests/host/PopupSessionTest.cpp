#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "app/GameApplication.h"
#include "app/ResourcesManager.h"
#include "data/PlayerData.h"
#include "dialogs/NormalizedItem.h"
#include "dialogs/Popup.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerKeyboard.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Application.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "host/HeadlessHost.h"
#include "tests/support/ProfileBalance.h"
#include "tests/support/TestEnvironment.h"

namespace morvane {
namespace {

using engine::Director;

// A screen with nothing on it that asks for payments at the frames a test gives, and passes the
// back key down its tree as the game's screens do.
class PaymentScreenApplication : public engine::Application {
public:
    bool applicationDidFinishLaunching() override {
        ResourcesManager::loadSearchPaths(true);
        engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("texture_modal.plist");
        testsupport::loadProfile();
        PlayerData* profile = PlayerData::getInstance();
        profile->useMainCurrency(profile->getMainCurrency());
        profile->useHardCurrency(profile->getHardCurrency());
        profile->addHardCurrency(5);
        Director* director = Director::getInstance();
        director->runWithScene(engine::Scene::create());
        auto* keys = engine::EventListenerKeyboard::create();
        keys->onKeyReleased = [](engine::EventKeyboard::KeyCode code, engine::Event*) {
            if (code == engine::EventKeyboard::KeyCode::Back) {
                GameApplication::walkBackButton(Director::getInstance()->getRunningScene());
            }
        };
        director->getEventDispatcher()->addEventListenerWithFixedPriority(keys, 1);
        director->addBetweenFramesHook([this] {
            auto due = atFrame.find(Director::getInstance()->getTotalFrames());
            if (due != atFrame.end()) due->second();
        });
        return true;
    }

    // A price the screen asks for; nothing is ever bought, so every payment made is noted.
    void payAt(uint64_t frame, int price, ShopData::Currency currency) {
        atFrame[frame] = [this, price, currency] {
            Popup::initIngamePaymentProcess(price, currency, false, nullptr, nullptr,
                                            [this](int paid) { payments.push_back(paid); });
        };
    }

    std::map<uint64_t, std::function<void()>> atFrame;
    std::vector<int> payments;
};

constexpr uint64_t kCoinShortfall = 10;  // 250 coins with none: 3 gems for 300 coins
constexpr uint64_t kFirstExchange = 100;
constexpr uint64_t kGemsTooFew = 200;  // 700 coins with 300: 4 gems, 2 held
constexpr uint64_t kSecondExchange = 300;
constexpr uint64_t kBackKey = 320;
constexpr uint64_t kGemShortfall = 400;  // 10 gems with 2: the store is asked for 8

host::HostOptions optionsFor(const std::string& script, const std::string& name) {
    host::HostOptions options;
    options.resourceFolder = testsupport::resourceRoot();
    options.saveFolder = testsupport::saveFolder() + "/save-" + name;
    options.scriptPath = testsupport::saveFolder() + "/" + name + ".txt";
    options.tracePath = testsupport::saveFolder() + "/" + name + ".trace";
    std::ofstream(options.scriptPath) << script;
    return options;
}

// The exchange dialog's button on the 1024 x 768 window.
const engine::Vec2 kExchangeButton(512, 228);

engine::Vec2 mainButtonOnWindow() {
    Popup* popup = Popup::getTopPopup();
    if (!popup || !popup->getMainButton()) return engine::Vec2(-1, -1);
    const engine::Size size = popup->getMainButton()->getContentSize();
    return popup->getMainButton()->convertToWorldSpace(engine::Vec2(0.5f * size.width, 0.5f * size.height));
}

std::vector<std::string> dialogLines(const std::string& tracePath) {
    std::vector<std::string> lines;
    std::ifstream in(tracePath);
    for (std::string line; std::getline(in, line);) {
        if (line.find(" dialog-") != std::string::npos) lines.push_back(line);
    }
    return lines;
}

TEST(PopupSession, AScriptPaysThroughTheExchangeAndTheStoreAndTheBackKeyClosesTheDialog) {
    const std::string tap = " tap 512 228\n";
    const std::string script = std::to_string(kFirstExchange) + tap + std::to_string(kSecondExchange) + tap +
                               std::to_string(kBackKey) + " key back\n" + std::to_string(kGemShortfall) +
                               " answer purchase ok\n"
                               "450 end\n";
    PaymentScreenApplication screen;
    screen.payAt(kCoinShortfall, 250, ShopData::COINS);
    screen.payAt(kGemsTooFew, 700, ShopData::COINS);
    screen.payAt(kGemShortfall, 10, ShopData::GEMS);
    // The script taps where the button is.
    std::vector<engine::Vec2> buttons;
    for (const uint64_t frame : {kFirstExchange - 1, kSecondExchange - 1}) {
        screen.atFrame[frame] = [&buttons] { buttons.push_back(mainButtonOnWindow()); };
    }
    host::HostOptions options = optionsFor(script, "session");
    host::HeadlessHost headless(options);
    std::ostringstream out;
    ASSERT_EQ(headless.run(&screen, out), 0) << out.str();

    EXPECT_EQ(buttons, (std::vector<engine::Vec2>{kExchangeButton, kExchangeButton}));

    // Two exchange dialogs: the first closed by its button, the second, short of gems, by the key.
    const std::vector<std::string> dialogs = dialogLines(options.tracePath);
    ASSERT_EQ(dialogs.size(), 4u) << out.str();
    EXPECT_EQ(dialogs[0], std::to_string(kCoinShortfall) + " dialog-shown exchangeCurrency");
    EXPECT_EQ(dialogs[2], std::to_string(kGemsTooFew) + " dialog-shown exchangeCurrency");
    // Each closes when its outro has played.
    const struct {
        const std::string& line;
        uint64_t from, to;
    } closings[] = {{dialogs[1], kFirstExchange, kGemsTooFew}, {dialogs[3], kBackKey, kGemShortfall}};
    for (const auto& closing : closings) {
        EXPECT_NE(closing.line.find(" dialog-closed exchangeCurrency"), std::string::npos) << closing.line;
        EXPECT_GE(std::stoull(closing.line), closing.from) << closing.line;
        EXPECT_LT(std::stoull(closing.line), closing.to) << closing.line;
    }
    EXPECT_EQ(Popup::getTopPopup(), nullptr);

    // The journal: one exchange reported, and the 8 missing gems asked of the store once.
    size_t exchanges = 0;
    for (const host::AssembledEvent& event : headless.javaSide().events()) exchanges += event.name == "currencyChange";
    EXPECT_EQ(exchanges, 1u);
    ASSERT_EQ(headless.javaSide().purchaseRequests().size(), 1u);
    EXPECT_EQ(headless.javaSide().purchaseRequests()[0].amount, 8);
    EXPECT_EQ(headless.javaSide().journal().count("store_purchase"), 1u);

    // The profile: 3 gems became 300 coins, the store's 8 gems came in, nothing was bought, and the
    // saved profile says the same.
    EXPECT_TRUE(screen.payments.empty());
    PlayerData* profile = PlayerData::getInstance();
    EXPECT_EQ(profile->getMainCurrency(), 300);
    EXPECT_EQ(profile->getHardCurrency(), 10);
    profile->load();
    EXPECT_EQ(profile->getMainCurrency(), 300);
    EXPECT_EQ(profile->getHardCurrency(), 10);
}

}  // namespace
}  // namespace morvane
