/*
 * Runs the cloud sign-in as a chain of callbacks: start signs in, load fetches the copy, loaded
 * decides whether to take it or ask, and finish closes the run. The interaction lock set in start
 * is lifted in loaded, and the blur in finish unless the menu is rebuilt. The options popup
 * travels as a weak reference because it may be gone by the time an answer comes.
 */
#include "dialogs/CloudSignIn.h"

#include <utility>

#include "app/NavigationManager.h"
#include "app/SceneManager.h"
#include "app/TimerManager.h"
#include "data/CloudDictionary.h"
#include "data/DataManager.h"
#include "data/ShopData.h"
#include "dialogs/Popup.h"
#include "menus/MenuScene.h"

namespace morvane {

void CloudSignIn::start(Popup* options, std::function<void(bool)> signedIn) {
    if (!options) return;
    options->addBlur();
    NavigationManager* navigation = NavigationManager::getInstance();
    navigation->disableUserInteraction();
    navigation->setIsSignInToCloud(true);
    DataManager* data = DataManager::getInstance();
    data->cloudInit();
    engine::WeakRef<Popup> weak(options);
    data->cloudSignIn(
        [weak, signedIn = std::move(signedIn)](bool connected) {
            if (signedIn && weak.get()) signedIn(connected);
            // A failed sign-in goes on to load as well, just with no wait, because loaded is the
            // step that enables interaction again.
            TimerManager::getInstance()->newAlarm(connected ? LOAD_DELAY : 0.0f, [weak](float) { load(weak); });
        },
        true);
}

void CloudSignIn::load(engine::WeakRef<Popup> options) {
    DataManager::getInstance()->cloudLoad(
        [options](bool failed, bool fromOtherDevice, bool newer, const engine::ValueMap& dictionary) {
            loaded(options, failed, fromOtherDevice, newer, dictionary);
        });
}

void CloudSignIn::loaded(engine::WeakRef<Popup> options, bool failed, bool fromOtherDevice, bool newer,
                         const engine::ValueMap& dictionary) {
    // Comes before any return or dialog, since the player must be able to answer the conflict
    // popup.
    NavigationManager::getInstance()->enableUserInteraction();
    if (failed || !newer) return finish(options, failed, newer);
    Popup* popup = options.get();
    if (fromOtherDevice && popup) {
        // The dictionary is captured by value: the answer arrives after this call has returned and
        // its reference may have ended.
        Popup* conflict = Popup::create(Popup::Config::CloudConflict(
            dictionary, [options, dictionary](Popup*, Popup::Config::Data answer, std::function<void()> done) {
                // Refusing skips only the apply. Finish still runs with newer set, so the local
                // data that was kept is saved over the cloud copy.
                if (answer.choice) apply(dictionary);
                finish(options, false, true);
                if (done) done();
            }));
        if (conflict) {
            conflict->addModalBlurable(popup);
            conflict->addAsModal(popup);
            return;
        }
    }
    // From this device (or with no dialog to ask in): the newer copy is taken.
    apply(dictionary);
    finish(options, false, true);
}

void CloudSignIn::apply(const engine::ValueMap& dictionary) {
    CloudDictionary::apply(dictionary);
    ShopData::getInstance()->trySkipTutorialChests();
}

// A newer copy, whichever was kept, becomes the cloud copy and the local save time; the menu is
// built again from it.
void CloudSignIn::finish(engine::WeakRef<Popup> options, bool failed, bool newer) {
    if (!failed && newer) {
        DataManager* data = DataManager::getInstance();
        data->cloudSave([](bool) {});
        data->setLocalSaveTimestamp();
        if (MenuScene* menu = MenuScene::create()) SceneManager::loadNextScene(menu, SceneManager::LOADING);
        return;
    }
    if (Popup* popup = options.get()) popup->removeBlur();
}

}  // namespace morvane
