#pragma once
#include <functional>
#include <string>
#include <vector>

#include "app/ResourcesManager.h"
#include "data/PlayerData.h"
#include "dialogs/NormalizedItem.h"
#include "dialogs/Popup.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/scene/Menu.h"
#include "engine/scene/Scene.h"
#include "host/JavaSideStandIn.h"
#include "tests/support/GameFlowRecorder.h"
#include "tests/support/ProfileBalance.h"
#include "tests/support/TouchProbe.h"
#include "tests/support/UiScene.h"
#include "tests/support/UiTest.h"
#include "ui/GameLabel.h"

namespace testsupport {

// Popups over a running scene with the modal sheet, a loaded profile and the bundled texts; every
// answer a popup gives is noted, and done is called when the test says so.
class PopupFixture : public UiTest {
protected:
    struct Answer {
        morvane::Popup::Type type;
        int amount;
        bool choice;
    };

    void SetUp() override {
        UiTest::SetUp();
        morvane::ResourcesManager::loadSearchPaths(true);
        scene = runUiScene({"texture_modal.plist", "texture_cards_01.plist", "texture_cloud.plist",
                            "texture_events.plist", "texture_select_character.plist", "texture_flares.plist"});
        loadProfile();
    }

    // Popups still open go before the singletons are reset: a popup freed by the reset would ask the
    // data holders for themselves again and leave new ones behind for the next test.
    void TearDown() override {
        for (int left = 16; left > 0 && morvane::Popup::getTopPopup(); --left) {
            morvane::Popup::getTopPopup()->removeFromParent();
            engine::AutoreleasePool::getInstance()->clear();
        }
        UiTest::TearDown();
    }

    // A request of the kind whose answers are noted (and finished when `finish` is set).
    morvane::Popup::Config request(morvane::Popup::Type type) {
        return morvane::Popup::Config(
            type, [this](morvane::Popup* popup, morvane::Popup::Config::Data data, std::function<void()> done) {
                answers.push_back({popup->getConfig().type, data.amount, data.choice});
                lastDone = done;
                if (finish && done) done();
            });
    }
    // Created, added over the scene and past its intro.
    morvane::Popup* open(const morvane::Popup::Config& config, int frames = 70) {
        morvane::Popup* popup = morvane::Popup::create(config);
        if (!popup) return nullptr;
        popup->addAsModal(scene);
        stepFrames(frames);
        return popup;
    }
    static morvane::Popup::NormalizedItem* button(morvane::Popup* popup, size_t index) {
        const auto& items = popup->getButtonMenu()->getChildren();
        return index < items.size() ? dynamic_cast<morvane::Popup::NormalizedItem*>(items.at(index)) : nullptr;
    }
    static engine::Vec2 centreOf(engine::Node* node) {
        const engine::Size size = node->getContentSize();
        return node->convertToWorldSpace(engine::Vec2(0.5f * size.width, 0.5f * size.height));
    }
    static void press(engine::Node* node) { tapAt(centreOf(node)); }
    static void collectTexts(engine::Node* node, std::vector<std::string>& texts) {
        if (auto* label = dynamic_cast<morvane::GameLabel*>(node)) texts.push_back(label->getString());
        for (engine::Node* child : node->getChildren()) collectTexts(child, texts);
    }
    // The "guiInteractor" of every "useGUI" event, and the "popupID" of every "popupShow".
    static std::vector<std::string> eventTexts(const std::string& name, const std::string& key) {
        std::vector<std::string> found;
        for (const host::AssembledEvent& event : javaSide().events()) {
            if (event.name != name) continue;
            const host::EventParameter* parameter = event.parameter(key);
            if (parameter && std::holds_alternative<std::string>(parameter->value)) {
                found.push_back(std::get<std::string>(parameter->value));
            }
        }
        return found;
    }
    static morvane::PlayerData* profile() { return morvane::PlayerData::getInstance(); }
    static void hold(int coins, int gems) {
        profile()->useMainCurrency(profile()->getMainCurrency());
        profile()->useHardCurrency(profile()->getHardCurrency());
        profile()->addMainCurrency(coins);
        profile()->addHardCurrency(gems);
    }

    engine::Scene* scene = nullptr;
    std::vector<Answer> answers;
    std::function<void()> lastDone;
    bool finish = false;
    GameFlowRecorder flow;
};

}  // namespace testsupport
