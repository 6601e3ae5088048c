/*
 * Ends a run in one of two ways, chosen when the layer enters the scene. Creation pauses the run
 * and, for a win, sends the completion events; onEnter then starts either the victory path or the
 * defeat path. A story, challenge or tournament win goes from the intermission to the reward cards
 * and then the menu, while a won basics tutorial unlocks its hero instead. A defeat waits for the
 * ad readiness answer, then offers a revive. Callbacks that may outlive the layer hold it weakly,
 * and _isClosing lets just one of leaving or reviving go through.
 */
#include "runscreens/FinishLayer.h"

#include <algorithm>

#include "app/AudioManager.h"
#include "app/GraphicsManager.h"
#include "app/LocalizableManager.h"
#include "app/NavigationManager.h"
#include "app/SceneManager.h"
#include "app/Utilities.h"
#include "data/DataManager.h"
#include "data/PlayerData.h"
#include "data/VersionManager.h"
#include "dialogs/Popup.h"
#include "engine/actions/ActionComposite.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/base/Random.h"
#include "engine/base/SafeFormat.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Director.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"
#include "menus/MenuScene.h"
#include "meta/CardsLayer.h"
#include "meta/UpgradeCharacterLayer.h"
#include "platform/ABTestManager.h"
#include "platform/AdManager.h"
#include "platform/AnalyticsHelper.h"
#include "platform/AnalyticsManager.h"
#include "platform/AppsFlyerManager.h"
#include "run/GameData.h"
#include "run/GameScene.h"
#include "run/GameState.h"
#include "run/LevelLoader.h"
#include "run/WorldState.h"
#include "runscreens/BreakLayer.h"
#include "runscreens/DefeatNight.h"
#include "runscreens/StageClearPanel.h"
#include "runscreens/TutorialManager.h"
#include "ui/GameLabel.h"
#include "ui/PriceLabel.h"

namespace morvane {
namespace {

using engine::Vec2;
using Mode = LevelLoader::Info::Mode;

constexpr const char* kVictoryMusic = "bgm_victory.ogg";
// Serves two checks in tutorialHero: the name of the A/B test and the first-installed version
// above which a player gets the second hero without the test.
constexpr const char* kFirstHeroVersion = "1.3.10";
constexpr Card::Id kFirstHero = 3;
constexpr Card::Id kFirstHeroB = 7;
constexpr float kFlashSeconds = 0.5f;

NavigationManager* navigation() { return NavigationManager::getInstance(); }

// Converts the level id and then compares it with the number's own text, because atoi accepts
// trailing characters. "3" passes with number 3; "3b" also converts to 3 but fails the comparison,
// as does "03". The number is meaningful just when the result is true.
bool storyWorldOneLevel(int& number) {
    const NavigationManager* nav = navigation();
    if (nav->mode != LevelLoader::Info::PRIMARY_MODE || nav->worldId != "1") return false;
    number = std::atoi(nav->levelId.c_str());
    return number >= 1 && number <= 8 && nav->levelId == std::to_string(number);
}

// "Level_Gacha_Start_3" and the like, for story levels 1 to 8 of world 1 only.
void sendStoryFtue(const char* prefix) {
    int number = 0;
    if (storyWorldOneLevel(number)) AnalyticsManager::getInstance()->sendFtueEvent(prefix + std::to_string(number));
}

void loadMenu() { SceneManager::loadNextScene(MenuScene::create(), SceneManager::LOADING); }

// The won cards, each with the reward's value when it has one.
engine::RefVector<Card*> rewardCards(const RewardDraw::Rewards& rewards) {
    // The vector holds a reference to each card while the caller uses it. An id with no default
    // card is skipped, so the result can be shorter than the reward's list. A value of 0 or less
    // leaves the card's default value in place.
    engine::RefVector<Card*> cards;
    for (Card::Id id : rewards.cards) {
        Card* card = Card::createDefault(id);
        if (!card) continue;
        if (rewards.value > 0) card->setValue(rewards.value);
        cards.pushBack(card);
    }
    return cards;
}

// Without the card reveal the won cards are granted at once.
void grantCards(const RewardDraw::Rewards& rewards) {
    for (Card* card : rewardCards(rewards)) PlayerData::getInstance()->addCard(card);
    // Saved once after the loop, so several cards cost one save.
    PlayerData::getInstance()->save();
}

// The mode as the card reveal names it.
const char* modeText(Mode mode) {
    // Indexed by the enum's integer value, so the order here must follow the order of the modes.
    // Index 1 gives "PRIMARY"; a value outside 0 to 3 gives an empty text instead of reading past
    // the table.
    static const char* const kTexts[] = {"TUTORIAL", "PRIMARY", "SECONDARY", "TOURNAMENT"};
    const int index = static_cast<int>(mode);
    return index >= 0 && index < 4 ? kTexts[index] : "";
}

// Covers the screen with opaque white that fades to clear in half a second and then removes
// itself, so nothing stays on top of the buttons. If the layer can't be made, the flash is simply
// left out.
void flashIn(engine::Node* screen) {
    engine::LayerColor* white = engine::LayerColor::create(engine::Color4B(255, 255, 255, 255));
    if (!white) return;
    screen->addChild(white);
    white->runAction(engine::Sequence::create(engine::FadeTo::create(kFlashSeconds, 0), engine::RemoveSelf::create()));
}

}  // namespace

// Fills in just what the scene can answer. The callbacks stay empty and `continued` stays false
// until the caller sets them. Without a scene the state is null, which is why the methods below
// test the state before using it.
FinishLayer::Run FinishLayer::Run::of(GameScene* scene) {
    Run run;
    if (!scene) return run;
    run.state = scene->getGameState();
    run.levelStateAtStart = scene->getLevelStateAtStart();
    return run;
}

FinishLayer* FinishLayer::create(bool completed, bool firstClear, Run run) {
    return engine::createAutoreleasedWith<FinishLayer>(
        [&](FinishLayer* layer) { return layer->init(completed, firstClear, std::move(run)); });
}

// Pairs with the two preloads in init. An asset added there needs its unload here.
FinishLayer::~FinishLayer() {
    GraphicsManager::getInstance()->unloadTexture(FINISH_TEXTURE);
    GraphicsManager::getInstance()->unloadSpine(MONK_SKELETON);
}

// The flags and the run are stored first because the later steps read them: the pause uses _run,
// and sendCompletionEvents reads _isFirstClear. The events are sent from here and not from
// onEnter, so entering the scene again can't repeat them.
bool FinishLayer::init(bool completed, bool firstClear, Run run) {
    if (!initWithType(BARE)) return false;
    _isFirstClear = firstClear;
    _isCompleted = completed;
    _run = std::move(run);
    // The callback stops the world's tree and the next line sets the run's phase; one does not
    // replace the other. Either part is skipped when the caller gave no callback or no state.
    if (_run.pauseWorld) _run.pauseWorld();
    if (GameState* state = _run.state.get()) state->setState(PAUSED);
    _isClosing = false;
    GraphicsManager::getInstance()->preloadTexture(FINISH_TEXTURE, false);
    GraphicsManager::getInstance()->preloadSpine(MONK_SKELETON, "", false);
    if (completed) sendCompletionEvents();
    // revive is the counterpart that resumes these sounds when the run goes on.
    AudioManager::getInstance()->pauseAllLoopedSFX();
    return true;
}

// Numbers the funnel from the tutorial: its level 1 of world 1 reports "Level_Completed_0", and
// story level 3 of world 1 reports "Level_Completed_3". Other levels send no such event.
void FinishLayer::sendCompletionEvents() const {
    const NavigationManager* nav = navigation();
    AnalyticsManager* analytics = AnalyticsManager::getInstance();
    int number = 0;
    if (nav->mode == LevelLoader::Info::TUTORIAL_MODE && nav->worldId == "1" && nav->levelId == "1") {
        analytics->sendFtueEvent("Level_Completed_0");
    } else if (storyWorldOneLevel(number)) {
        analytics->sendFtueEvent("Level_Completed_" + std::to_string(number));
    }
    // Level 8 stands for the end of a world here. A first clear of story level 8 in world 2 sends
    // "af_finish_world_2"; replays send nothing.
    if (_isFirstClear && nav->mode == LevelLoader::Info::PRIMARY_MODE && nav->levelId == "8") {
        AppsFlyerManager::getInstance()->trackEvent(
            engine::SafeFormat::format("af_finish_world_%s", {nav->worldId}, "af_finish_world"), {});
    }
}

void FinishLayer::onEnter() {
    ReportedModal::onEnter();
    // A node can enter a scene more than once. Without this guard a second entry would start the
    // music, the intermission or the defeat offer again.
    if (_entered) return;
    _entered = true;
    if (_isCompleted) victoryLayer(true);
    else defeatLayer();
}

// Runs twice for an ordinary win: first from onEnter to show the intermission, then from the
// intermission's closing callback with false to go on to the rewards. The tutorial branch returns
// before that split, so it never reaches the reward cards.
void FinishLayer::victoryLayer(bool first) {
    const Mode mode = navigation()->mode;
    if (mode == LevelLoader::Info::TUTORIAL_MODE) {
        // Only the basics tutorial's level has a hero to unlock; any other run there has nothing to
        // show and would have no way out, so it goes back to the menu.
        if (TutorialManager::getInstance()->currentId != TutorialManager::BASICS) return leaveForMenu();
        return unlockTutorialHero();
    }
    if (!first) {
        removeAllChildrenExceptModals();
        return rewardLayer();
    }
    AudioManager::getInstance()->playBGM(kVictoryMusic, true, nullptr, true);
    engine::WeakRef<FinishLayer> self(this);
    GameState* state = _run.state.get();
    const Card::Id hero = navigation()->getCharacterBasedOnMode();
    StageClearPanel::Run panel;
    // The statistics are gathered now and captured by value, so building the panel later does not
    // depend on the run state. With no state the panel keeps its default values.
    if (state) panel = StageClearPanel::Run::of(*state, mode == LevelLoader::Info::TOURNAMENT_MODE, hero);
    BreakLayer* intermission = BreakLayer::create(
        hero,
        [self, panel](BreakLayer* layer, bool unmirrored) {
            return StageClearPanel::build(layer, unmirrored, panel, self.get());
        },
        [self] {
            if (FinishLayer* screen = self.get()) screen->victoryLayer(false);
        });
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    // The intermission is attached to the running scene and not to this layer, so neither keeps
    // the other alive. That is why its callbacks reach this screen through a weak reference.
    if (intermission && scene) intermission->addAsModal(scene);
}

Card::Id FinishLayer::tutorialHero() {
    // The hero the tutorial level was played with, when it is one of the two a first run can get: an
    // A/B answer that arrived during the level must not grant another one.
    const Card::Id played = navigation()->getCharacterBasedOnMode();
    // The hero already played wins over the test group: a level played with hero 7 grants 7 even
    // if the group now says otherwise. Only for some other hero does the group decide between 7
    // and 3.
    if (played == kFirstHero || played == kFirstHeroB) return played;
    const bool groupB = ABTestManager::getInstance()->isUserBForVersion(kFirstHeroVersion) ||
                        VersionManager::getInstance()->isFirstVersionUpperThan(kFirstHeroVersion);
    return groupB ? kFirstHeroB : kFirstHero;
}

// Works in two stages. The card is granted, reported and saved before the unlock screen opens; the
// level-up, its event and the menu wait in `done` until that screen has finished.
void FinishLayer::unlockTutorialHero() {
    AudioManager::getInstance()->playBGM(kVictoryMusic, true, nullptr, true);
    const Card::Id hero = tutorialHero();
    engine::RefPtr<Card> card(Card::createDefault(hero));
    if (card) PlayerData::getInstance()->addCard(card.get());
    const std::string mission = AnalyticsHelper::getMissionName(LevelLoader::Info::TUTORIAL_MODE, LevelState::UNLOCKED,
                                                                false, GameMission::TUTORIAL, "1", "1", false);
    const std::string heroName = AnalyticsHelper::getCharacterProductName(hero, false);
    AnalyticsManager::getInstance()->sendTransactionEvent(
        "rewardMission",
        {{"transactionName", AnalyticsManager::Value::String(mission)},
         {"transactionType", AnalyticsManager::Value::String("REWARD")},
         {"missionName", AnalyticsManager::Value::String(mission)}},
        {AnalyticsManager::ProductLine::Item(heroName, AnalyticsHelper::getCardProductType(card.get()), 1)}, {});
    // Marked done with the grant: a process ended before the unlock screen closes must not replay
    // the level and grant the hero a second time.
    TutorialManager::getInstance()->setCurrentTutorialDone();
    PlayerData::getInstance()->save();
    auto done = [hero, heroName] {
        // The level is read before upgradeCharacterLevel, so the event reports the blueprint cost
        // of the level being left. Reading it afterwards would report the cost of the next one. A
        // hero without data counts as level 0.
        const CharacterData* model = PlayerData::getInstance()->getCharacterData(hero);
        const int level = model ? model->getLevel() : 0;
        AnalyticsManager::getInstance()->sendTransactionEvent(
            "heroUnlock",
            {{"transactionName", AnalyticsManager::Value::String(heroName)},
             {"transactionType", AnalyticsManager::Value::String("LOSS")}},
            {},
            {AnalyticsManager::ProductLine::Item(heroName, "TOKEN",
                                                 GameData::getInstance()->getBlueprintRequirement(hero, level))});
        PlayerData::getInstance()->upgradeCharacterLevel(hero);
        PlayerData::getInstance()->save();
        TutorialManager::getInstance()->setCurrentTutorialDone();
        AnalyticsManager::getInstance()->sendFtueEvent("Level_End_0");
        loadMenu();
    };
    // Exactly one of the two screens receives `done`. Calling both would raise the hero's level
    // twice.
    if (_run.unlockHero) return _run.unlockHero(hero, done);
    UpgradeCharacterLayer::showOver(engine::Director::getInstance()->getRunningScene(), hero, done);
}

// Draws the rewards once and passes the same result to one of three routes: the caller's reveal,
// the card screen, or a direct grant. Only the last grants cards here, so drawing again or falling
// through after a reveal would give the player extra cards.
void FinishLayer::rewardLayer() {
    const NavigationManager* nav = navigation();
    const LevelLoader::Info level =
        LevelLoader::getInstance()->getLevelInfoWithLevel(nav->mode, nav->worldId, nav->levelId);
    const RewardDraw::Rewards rewards =
        RewardDraw::forLevel(level, _isFirstClear, [] { return engine::random::uniformFloat(); });
    sendStoryFtue("Level_Gacha_Start_");
    engine::WeakRef<FinishLayer> self(this);
    auto done = [self] {
        sendStoryFtue("Level_End_");
        // Only the flags need this screen, so they are skipped if it has gone. The menu is loaded
        // either way.
        if (FinishLayer* screen = self.get()) screen->setNavigationFlags();
        loadMenu();
    };
    if (_run.revealCards) {
        _run.revealCards(rewards, done);
        return;
    }
    if (openCardReveal(rewards, done)) return;
    grantCards(rewards);
    done();
}

// On false, `done` has not been handed to a screen, and the caller must both grant the cards and
// call its own copy. On true, the reveal has taken over both duties.
bool FinishLayer::openCardReveal(const RewardDraw::Rewards& rewards, std::function<void()> done) {
    const NavigationManager* nav = navigation();
    // Challenge and tournament rewards are all taken; a story reward is picked from.
    const bool allTaken =
        nav->mode == LevelLoader::Info::SECONDARY_MODE || nav->mode == LevelLoader::Info::TOURNAMENT_MODE;
    const engine::RefVector<Card*> cards = rewardCards(rewards);
    CardsLayer* reveal =
        CardsLayer::create(cards.raw(), allTaken, allTaken, modeText(nav->mode), nav->worldId, nav->levelId,
                           static_cast<int>(_run.levelStateAtStart), _run.continued, std::move(done));
    if (!reveal) return false;
    addChild(reveal);
    reveal->enter(true);
    return true;
}

// Both flags are written on each call, so a boss flag left from an earlier run is cleared. The
// boss flag needs a story level, a first clear and a boss level together; without a run state it
// is false.
void FinishLayer::setNavigationFlags() {
    NavigationManager* nav = navigation();
    nav->setGoToLastLevel(true);
    const GameState* state = _run.state.get();
    const bool story = state && state->getLevelInfo().mode == LevelLoader::Info::PRIMARY_MODE;
    nav->setFirstTimeBoss(story && _isFirstClear && state->isBossLevel());
}

// Shares _isClosing with revive, so whichever comes first wins. A second tap on the back button
// does not load the menu again, and a payment or video that finishes late can't revive a run
// already left.
void FinishLayer::leaveForMenu() {
    if (_isClosing) return;
    _isClosing = true;
    setNavigationFlags();
    loadMenu();
}

void FinishLayer::close() {
    // A won screen leaves through its reward or hero flow. Leaving here would skip the cards still
    // to be granted, so the back button is consumed without effect.
    if (_isCompleted) return;
    leaveForMenu();
}

void FinishLayer::revive(float percent) {
    if (_isClosing) return;
    AudioManager::getInstance()->resumeAllLoopedSFX();
    _isClosing = true;
    // Removal from the parent may release the last reference to this layer. The extra reference
    // keeps _run valid for the callback on the line after it.
    engine::RefPtr<FinishLayer> keep(this);
    removeFromParentAndCleanup(true);
    if (_run.revive) _run.revive(percent);
}

bool FinishLayer::didTapAndroidBackButton() {
    close();
    return true;
}

// Shows the scene of defeat at once and leaves the continue offer to a later answer about the
// revive video. With no run state the run counts as its first death and the popup event is not
// sent.
void FinishLayer::defeatLayer() {
    const GameState* state = _run.state.get();
    const int deaths = state ? state->getDeaths() : 1;
    if (DataManager::getInstance()->canShowInterstitialOnGameOver()) {
        AdManager::getInstance()->showAd(AdManager::getGameOverPlacementId(), nullptr);
    }
    if (state) {
        const LevelLoader::Info& level = state->getLevelInfo();
        const LevelData stored = WorldState::getInstance()->getLevelData(level.mode, level.world, level.name);
        AnalyticsManager::getInstance()->sendEvent(
            "popupShow", {{"popupType", AnalyticsManager::Value::String(AnalyticsHelper::getPopupType(0))},
                          {"popupID", AnalyticsManager::Value::String(AnalyticsHelper::getPopupId(0, ""))},
                          {"missionName",
                           AnalyticsManager::Value::String(AnalyticsHelper::getMissionName(
                               level.mode, stored.state, level.flying, level.missionType, level.world, level.name))}});
    }
    AudioManager::getInstance()->playBGM("bgm_defeat.ogg", true, nullptr, true);
    // Must be set before readiness is asked: addContinueOffer places its buttons by the monk and
    // adds none while the pointer is null.
    _monk = DefeatNight::build(this, navigation()->getCharacterBasedOnMode(), ContinueOffer::titleKey(deaths),
                               [this] { close(); });
    engine::WeakRef<FinishLayer> self(this);
    // The answer may come after the screen has gone: then it changes nothing.
    AdManager::getInstance()->isAdReady(AdManager::getRevivePlacementId(), [self](bool ready) {
        if (FinishLayer* screen = self.get()) screen->addContinueOffer(ready);
    });
}

void FinishLayer::addContinueOffer(bool videoReady) {
    // Drops an answer that comes after leaving or after an earlier answer, so the buttons are
    // never added twice.
    if (_isClosing || _offerShown) return;
    _offerShown = true;
    const GameState* state = _run.state.get();
    _offer = ContinueOffer::forDeath(state ? state->getDeaths() : 1, videoReady);
    // The video button is considered only inside this branch, so an offer without buttons has none
    // even when a video is ready. The flash still plays.
    if (_offer.hasButtons && _monk) {
        engine::WeakRef<FinishLayer> self(this);
        _gemButton = DefeatNight::addGemButton(this, _monk, _offer, [self] {
            FinishLayer* screen = self.get();
            if (!screen || screen->isClosing()) return;
            Popup::initIngamePaymentProcess(screen->getOffer().gemPrice, ShopData::GEMS, false, nullptr, screen,
                                            [self](int amount) {
                                                // Looked up again because the payment flow may
                                                // finish after this screen has gone; then nothing is
                                                // charged here.
                                                if (FinishLayer* paying = self.get()) paying->payContinue(amount);
                                            });
        });
        if (_offer.videoOffered) {
            _videoButton = DefeatNight::addVideoButton(this, _monk, [self] {
                if (FinishLayer* screen = self.get()) screen->showVideo();
            });
        }
    }
    flashIn(this);
}

void FinishLayer::showVideo() {
    if (_isClosing) return;
    engine::WeakRef<FinishLayer> self(this);
    AdManager::getInstance()->showAd(AdManager::getRevivePlacementId(), [self](AdManager::AdState state) {
        FinishLayer* screen = self.get();
        // Only a video watched to its end revives. With any other result the offer stays up and
        // the player can choose again.
        if (screen && state == AdManager::WATCHED) screen->revive(VIDEO_REVIVE_PERCENT);
    });
}

void FinishLayer::payContinue(int amount) {
    // Tested before the charge. The first payment ends in revive, which sets _isClosing, so a
    // repeated callback takes no more gems.
    if (_isClosing) return;
    const GameState* state = _run.state.get();
    // The state is needed only to name the purchase in the event. The charge and the revive below
    // go ahead without it.
    if (state) {
        const LevelLoader::Info& level = state->getLevelInfo();
        const std::string product = AnalyticsHelper::getReviveProductName(level.mode, level.world, level.name);
        AnalyticsManager::getInstance()->sendTransactionEvent(
            "buy",
            {{"transactionName",
              AnalyticsManager::Value::String(AnalyticsHelper::getAbstractProductType() + "_" + product)},
             {"transactionType", AnalyticsManager::Value::String("BUY")}},
            {AnalyticsManager::ProductLine::Item(product, AnalyticsHelper::getAbstractProductType(), 1)},
            {AnalyticsManager::ProductLine::VirtualCurrency(AnalyticsHelper::getHardCurrencyProductName(),
                                                            AnalyticsHelper::getHardCurrencyProductType(), amount)});
    }
    PlayerData::getInstance()->useHardCurrency(amount);
    revive(_offer.revivePercentAfterGems);
}

}  // namespace morvane
