#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "data/DataManager.h"
#include "data/Inventory.h"
#include "data/PlayerData.h"
#include "engine/io/FileUtils.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "host/SkyreaveCommand.h"
#include "menus/MenuScene.h"
#include "meta/CardNode.h"
#include "meta/CardsLayer.h"
#include "meta/UpgradeCharacterLayer.h"
#include "run/GameScene.h"
#include "run/GameState.h"
#include "runscreens/BreakLayer.h"
#include "runscreens/FinishLayer.h"
#include "runscreens/PauseLayer.h"
#include "runscreens/TutorialManager.h"
#include "runscreens/TutorialRun.h"
#include "runscreens/TutorialStepLayer.h"
#include "tests/support/SceneSearch.h"
#include "tests/support/TestEnvironment.h"
#include "ui/GameLabel.h"
#include "ui/ScalableItem.h"
#include "ui/ScoreLabel.h"
#include "ui/SwallowTouchesLayer.h"

namespace {

namespace fs = std::filesystem;
using morvane::GameScene;
using testsupport::findIn;
using testsupport::onScreen;

// A stored level record of world progress.
std::string levelRecord(const std::string& key, int state, int rank) {
    return "<key>WORLDSTATE_" + key + "</key><dict><key>state</key><integer>" + std::to_string(state) +
           "</integer><key>unlocked</key><false/><key>completed</key><false/><key>rank</key><integer>" +
           std::to_string(rank) + "</integer><key>rank_updated</key><false/></dict>\n";
}

// A player with every tutorial done, the starter hero at level 1, the given coins and gems, story
// levels 1-1 to 1-`won` won and the next one open (world 2's first after all eight).
std::string profileText(int won, int coins, int gems) {
    std::string text =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>\n"
        "<key>NAVIGATIONMANAGER_CHARACTER</key><string>CHARACTER_C1_01</string>\n"
        "<key>PLAYERDATA_CHARACTERS_DATA</key><dict><key>CHARACTER_C1_01</key><dict><key>id</key>"
        "<string>CHARACTER_C1_01</string><key>level</key><integer>1</integer><key>armour</key><dict/></dict>"
        "</dict>\n"
        "<key>RATINGSMANAGER_RATING_KEY</key><true/>\n"
        "<key>PLAYERDATA_MAIN_CURRENCY</key><integer>" +
        std::to_string(coins) + "</integer>\n<key>PLAYERDATA_HARD_CURRENCY</key><integer>" + std::to_string(gems) +
        "</integer>\n";
    for (int id = 1; id <= 8; ++id) text += "<key>TUTORIALMANAGER_" + std::to_string(id) + "_DONE</key><true/>\n";
    for (int level = 1; level <= won; ++level) text += levelRecord("1 - 1 - " + std::to_string(level), 2, 1);
    text += won < 8 ? levelRecord("1 - 1 - " + std::to_string(won + 1), 1, 4) : levelRecord("1 - 2 - 1", 1, 4);
    return text + "</dict>\n</plist>\n";
}

// One "frame N: what" line of the session's report.
struct Reported {
    uint64_t frame = 0;
    std::string what;
};

std::vector<Reported> reported(const std::string& out) {
    std::vector<Reported> lines;
    std::istringstream in(out);
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("frame ", 0) != 0) continue;
        const size_t colon = line.find(": ");
        lines.push_back({std::stoull(line.substr(6, colon - 6)), line.substr(colon + 2)});
    }
    return lines;
}

// The lines again, one a line, for a failure's message.
std::string joined(const std::vector<Reported>& lines) {
    std::string text;
    for (const Reported& line : lines) text += std::to_string(line.frame) + ": " + line.what + "\n";
    return text;
}

// The frame of the first line saying `what` at or after `from`; 0 when there is none.
uint64_t frameOf(const std::vector<Reported>& lines, const std::string& what, uint64_t from = 0) {
    for (const Reported& line : lines) {
        if (line.frame >= from && line.what == what) return line.frame;
    }
    return 0;
}

// Checks run between the host's frames, before the frame's own steps are played.
class BetweenFrames {
public:
    BetweenFrames() {
        _hook = engine::Director::getInstance()->addBetweenFramesHook([this] {
            auto due = _checks.find(engine::Director::getInstance()->getTotalFrames());
            if (due != _checks.end()) due->second();
            if (_each) _each();
        });
    }
    ~BetweenFrames() { engine::Director::getInstance()->removeBetweenFramesHook(_hook); }
    BetweenFrames(const BetweenFrames&) = delete;
    BetweenFrames& operator=(const BetweenFrames&) = delete;
    void at(uint64_t frame, std::function<void()> check) { _checks[frame] = std::move(check); }
    void everyFrame(std::function<void()> check) { _each = std::move(check); }

private:
    int _hook = 0;
    std::map<uint64_t, std::function<void()>> _checks;
    std::function<void()> _each;
};

engine::Rect worldBoxOf(engine::Node* node) {
    const engine::Rect box = node->getBoundingBox();
    const engine::Vec2 low = node->getParent()->convertToWorldSpace(engine::Vec2(box.getMinX(), box.getMinY()));
    const engine::Vec2 high = node->getParent()->convertToWorldSpace(engine::Vec2(box.getMaxX(), box.getMaxY()));
    return {low.x, low.y, high.x - low.x, high.y - low.y};
}

// The script's tap at `point` lands on `button` on the live screen.
void expectTapOn(engine::Node* button, float x, float y) {
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(worldBoxOf(button).containsPoint(engine::Vec2(x, y))) << x << " " << y;
}

morvane::GameStatePhase runPhase() {
    GameScene* scene = GameScene::searchGameScene();
    return scene && scene->getGameState() ? scene->getGameState()->getPhase() : morvane::BEFORE_START;
}

// Plays `script` in the skyreave program on a fresh save seeded with `profile`; its report.
std::string play(const std::string& name, const std::string& profile, const std::string& script) {
    const std::string root = testsupport::saveFolder();
    std::ofstream(root + "/" + name + ".plist") << profile;
    std::ofstream(root + "/" + name + ".txt") << script;
    testsupport::LogCapture quiet;
    std::ostringstream out, err;
    EXPECT_EQ(
        host::SkyreaveCommand::run({"--script", root + "/" + name + ".txt", "--save", root + "/" + name, "--profile",
                                    root + "/" + name + ".plist", "--trace", root + "/" + name + ".trace"},
                                   out, err),
        0)
        << err.str();
    return out.str();
}

// What the save folder holds, as the next launch reads it: the profile's balances and cards, and
// the stored state of one level (0 locked, 1 open, 2 won; -1 without a record).
struct Saved {
    int coins = 0;
    int gems = 0;
    int xp = 0;
    int materials = 0;
    int armour = 0;
    int levelState = -1;
};

// The balances and cards the holders have now.
Saved held() {
    const morvane::PlayerData* profile = morvane::PlayerData::getInstance();
    const morvane::Inventory* inventory = morvane::Inventory::getInstance();
    Saved saved;
    saved.coins = profile->getMainCurrency();
    saved.gems = profile->getHardCurrency();
    saved.xp = profile->getXP();
    for (const auto& [id, count] : inventory->getMaterials()) saved.materials += count;
    saved.armour = static_cast<int>(inventory->getArmourCards(0).size());
    return saved;
}

Saved savedIn(const std::string& name, const std::string& levelKey) {
    testsupport::restartProcess();
    engine::FileUtils::getInstance()->setWritablePath(testsupport::saveFolder() + "/" + name);
    morvane::PlayerData::getInstance()->load();
    morvane::Inventory::getInstance()->load();
    Saved saved = held();
    const engine::ValueMap record = morvane::DataManager::getInstance()->getValueMapForKey("WORLDSTATE_" + levelKey);
    if (record.count("state")) saved.levelState = record.at("state").asInt();
    testsupport::restartProcess();
    return saved;
}

// How many of the tutorial step layer's own pictures show each frame (the hints' hands, the guide
// line's dashes and their glows, arrows); empty without a step layer.
std::map<std::string, int> stepPictures() {
    std::map<std::string, int> pictures;
    const morvane::TutorialStepLayer* layer = morvane::TutorialManager::getInstance()->getStepLayer();
    if (!layer) return pictures;
    for (engine::Node* child : layer->getChildren()) {
        if (auto* sprite = dynamic_cast<engine::Sprite*>(child)) ++pictures[sprite->getSpriteFrameName()];
    }
    return pictures;
}

// A picture of the frame, or of the frame animation named after it ("misc_arrow" for its frames).
bool stepHas(const std::string& frame) {
    for (const auto& [name, count] : stepPictures()) {
        if (name.rfind(frame, 0) == 0) return true;
    }
    return false;
}

template <typename Kind>
bool stepHolds() {
    const morvane::TutorialStepLayer* layer = morvane::TutorialManager::getInstance()->getStepLayer();
    return layer && findIn<Kind>(const_cast<morvane::TutorialStepLayer*>(layer)) != nullptr;
}

// The "tutorial N step S" lines of a session, in order, as "N:S"; "N:end" for an ended one.
std::vector<std::string> tutorialSteps(const std::vector<Reported>& lines, int id) {
    const std::string prefix = "tutorial " + std::to_string(id) + " ";
    std::vector<std::string> steps;
    for (const Reported& line : lines) {
        if (line.what.rfind(prefix, 0) != 0) continue;
        const std::string rest = line.what.substr(prefix.size());
        steps.push_back(rest == "ended" ? "end" : rest.substr(rest.find(' ') + 1));
    }
    return steps;
}

std::vector<std::string> stepsUpTo(int last) {
    std::vector<std::string> steps;
    for (int step = 0; step <= last; ++step) steps.push_back(std::to_string(step));
    steps.push_back("end");
    return steps;
}

// Story level 1-2 from the menu: the story button, the level on the map, PLAY. Its mission card
// shows at frame 445.
const char* const kToLevelOneTwo =
    "240 tap 145 702\n"
    "330 tap 217 154\n"
    "400 tap 880 110\n";
constexpr uint64_t kMissionCardShown = 445;
// The tap that closes the card once it takes taps; the run is running 40 frames later.
const char* const kCloseCard = "470 tap 800 400\n";

// Story level 2-1 on the roofs, which the level-1 hero plays on its own through the difficulty
// warning; a few taps page its dialogue and close its card, and then it runs into a gap.
std::string toRoofsDefeat() {
    std::string script =
        "240 tap 145 702\n"
        "330 tap 122 154\n"
        "400 tap 880 110\n"
        "470 tap 426 228\n";
    for (int frame = 560; frame <= 900; frame += 12) script += std::to_string(frame) + " tap 800 400\n";
    return script;
}

}  // namespace

// The mission card takes no tap and no back key in its first 0.7 s; the next one closes it with its
// exit, and only then does its callback move the run into its intro.
TEST(RunScreensSession, TheMissionCardCallsBackOnlyAfterItsDelay) {
    for (const char* gesture : {"tap 800 400", "key back"}) {
        const std::string early = std::to_string(kMissionCardShown + 10) + " " + gesture + "\n";
        const std::string ready = std::to_string(kMissionCardShown + 35) + " " + gesture + "\n";
        testsupport::restartProcess();
        BetweenFrames checks;
        bool checked = false;
        checks.at(kMissionCardShown + 34, [&checked] {
            EXPECT_EQ(runPhase(), morvane::BEFORE_START);
            checked = true;
        });
        const std::vector<Reported> lines =
            reported(play(std::string("card ") + (gesture[0] == 't' ? "tap" : "back"), profileText(1, 100, 0),
                          std::string(kToLevelOneTwo) + early + ready + "560 end\n"));
        EXPECT_TRUE(checked) << gesture;
        EXPECT_EQ(frameOf(lines, "dialog shown mission_intro"), kMissionCardShown) << gesture;
        const uint64_t closed = frameOf(lines, "dialog closed mission_intro");
        // The exit lasts 0.56 s: 17 frames at 30 a second.
        EXPECT_EQ(closed, kMissionCardShown + 35 + 17) << gesture;
        EXPECT_EQ(frameOf(lines, "run phase intro"), closed) << gesture;
        EXPECT_NE(frameOf(lines, "run phase running", closed), 0u) << gesture;
    }
}

// The pause card opened by its button or the back key freezes the run; the back key or RESUME lets
// it go on, QUIT leaves for the menu with the level as it was.
TEST(RunScreensSession, ThePauseCardFreezesTheRunUntilResumedOrQuit) {
    const struct {
        const char* name;
        const char* open;
        const char* leave;
        bool quits;
    } cases[] = {
        {"button then back", "600 tap 967 696\n", "660 key back\n", false},
        {"back then resume", "600 key back\n", "660 tap 693 501\n", false},
        {"button then quit", "600 tap 967 696\n", "660 tap 330 501\n", true},
    };
    for (const auto& pauseCase : cases) {
        testsupport::restartProcess();
        BetweenFrames checks;
        int checked = 0;
        checks.at(599, [&checked] {
            EXPECT_EQ(runPhase(), morvane::RUNNING);
            ++checked;
        });
        checks.at(659, [&checked, &pauseCase] {
            EXPECT_EQ(runPhase(), morvane::PAUSED);
            morvane::PauseLayer* card = onScreen<morvane::PauseLayer>();
            ASSERT_NE(card, nullptr);
            if (pauseCase.quits) expectTapOn(card->getQuitButton(), 330, 501);
            if (std::string(pauseCase.leave).find("tap") != std::string::npos && !pauseCase.quits)
                expectTapOn(card->getResumeButton(), 693, 501);
            ++checked;
        });
        const std::string script =
            std::string(kToLevelOneTwo) + kCloseCard + pauseCase.open + pauseCase.leave + "760 end\n";
        const std::vector<Reported> lines = reported(play(pauseCase.name, profileText(1, 100, 0), script));
        EXPECT_EQ(checked, 2) << pauseCase.name;
        EXPECT_EQ(frameOf(lines, "dialog shown pause"), 600u) << pauseCase.name;
        EXPECT_EQ(frameOf(lines, "run phase paused", 600), 600u) << pauseCase.name;
        const uint64_t closed = frameOf(lines, "dialog closed pause", 600);
        EXPECT_GE(closed, 660u) << pauseCase.name;
        if (pauseCase.quits) {
            EXPECT_NE(frameOf(lines, "scene MenuScene", 660), 0u) << pauseCase.name;
            EXPECT_EQ(frameOf(lines, "run phase running", 600), 0u) << pauseCase.name;
            EXPECT_EQ(savedIn(pauseCase.name, "1 - 1 - 2").levelState, 1) << "still only open";
        } else {
            EXPECT_EQ(frameOf(lines, "run phase running", 600), closed) << pauseCase.name;
            EXPECT_EQ(frameOf(lines, "scene MenuScene", 600), 0u) << pauseCase.name;
        }
    }
}

// A level lost in a gap: the results show the continue offer of a first death with a video ready (10
// gems, and a free video). A watched video or the gems revive the run, the gems paid once from the
// save; a failed video changes nothing; the exit or the back key leaves for the menu with nothing paid.
// Each case is a launch of its own from a fresh process.
struct OfferCase {
    const char* name;
    const char* steps;
    bool revives;
    int gemsLeft;
};

class ContinueOfferSession : public ::testing::TestWithParam<OfferCase> {};

TEST_P(ContinueOfferSession, ALostLevelsOfferRevivesByVideoOrGemsOrLeaves) {
    const OfferCase& offerCase = GetParam();
    testsupport::restartProcess();
    BetweenFrames checks;
    bool checked = false;
    checks.at(1259, [&checked] {
        morvane::FinishLayer* results = onScreen<morvane::FinishLayer>();
        ASSERT_NE(results, nullptr);
        EXPECT_FALSE(results->isCompleted());
        EXPECT_EQ(results->getOffer().gemPrice, 10);
        EXPECT_TRUE(results->getOffer().videoOffered);
        expectTapOn(results->getGemButton(), 390, 288);
        expectTapOn(results->getVideoButton(), 640, 288);
        checked = true;
    });
    const std::string script = toRoofsDefeat() + offerCase.steps + "1400 end\n";
    const std::vector<Reported> lines = reported(play("defeat", profileText(8, 0, 100), script));
    EXPECT_TRUE(checked);
    const uint64_t shown = frameOf(lines, "dialog shown results");
    EXPECT_NE(frameOf(lines, "run result 1 - 2 - 1 lost, xp 0, coins 0, gems 0, deaths 1"), 0u) << joined(lines);
    EXPECT_LT(shown, 1259u);
    const uint64_t closed = frameOf(lines, "dialog closed results", shown);
    EXPECT_GE(closed, 1260u);
    if (offerCase.revives) {
        EXPECT_EQ(frameOf(lines, "run phase reviving", shown), closed);
        EXPECT_NE(frameOf(lines, "run phase running", closed), 0u);
        EXPECT_EQ(frameOf(lines, "scene MenuScene", shown), 0u);
    } else {
        EXPECT_EQ(frameOf(lines, "run phase reviving", shown), 0u);
        EXPECT_NE(frameOf(lines, "scene MenuScene", closed), 0u);
    }
    const Saved saved = savedIn("defeat", "1 - 2 - 1");
    EXPECT_EQ(saved.gems, offerCase.gemsLeft);
    EXPECT_EQ(saved.levelState, 1);
}

INSTANTIATE_TEST_SUITE_P(
    RunScreensSession, ContinueOfferSession,
    ::testing::Values(OfferCase{"VideoWatched", "1259 answer ad ok\n1260 tap 640 288\n", true, 100},
                      OfferCase{"VideoFailed", "1259 answer ad failed\n1260 tap 640 288\n1330 tap 510 40\n", false,
                                100},
                      OfferCase{"Gems", "1260 tap 390 288\n", true, 90},
                      OfferCase{"Exit", "1260 tap 510 40\n", false, 100},
                      OfferCase{"BackKey", "1260 key back\n", false, 100}),
    [](const ::testing::TestParamInfo<OfferCase>& info) { return std::string(info.param.name); });

// A won level: the stage-clear intermission counts the run's coins, gems and kills up on its panel;
// then the three reward cards are revealed face down and the free pick is taken. By the time the run
// scene goes the profile holds exactly what the run's result says and the panel shows, credited once,
// and the one picked card, nothing left owed; the save keeps the experience and the won level (the
// menu may add coins of its own later).
TEST(RunScreensSession, AWonLevelShowsItsStageClearTallyAndIsCreditedOnce) {
    // Strikes until the level is won (at about frame 740); the intermission's tally ends by frame 990,
    // and a tap then closes it; the middle card is picked, the exit pressed, and the session ends as
    // the menu comes.
    std::string script = std::string(kToLevelOneTwo) + kCloseCard;
    for (int frame = 520; frame <= 760; frame += 10) script += std::to_string(frame) + " tap 800 400\n";
    script += "1000 tap 800 400\n1150 tap 512 423\n1320 tap 510 140\n1400 end\n";
    testsupport::restartProcess();
    BetweenFrames checks;
    int shownCoins = -1;
    int shownGems = -1;
    int shownKills = -1;
    int runKills = -1;
    int checked = 0;
    bool owed = true;
    // The holders as the run scene opens (the menu before it may have given something) and as it
    // goes, until the menu has loaded.
    Saved atRunStart;
    Saved lastInRun;
    bool runOpen = false;
    checks.everyFrame([&] {
        if (!GameScene::searchGameScene() || morvane::MenuScene::searchMenuScene()) return;
        lastInRun = held();
        owed = !morvane::PlayerData::getInstance()->getPendingCards().cards.empty();
        if (!runOpen) atRunStart = lastInRun;
        runOpen = true;
    });
    checks.at(999, [&] {
        morvane::BreakLayer* intermission = onScreen<morvane::BreakLayer>();
        ASSERT_NE(intermission, nullptr);
        EXPECT_TRUE(intermission->canTap());
        std::vector<morvane::ScoreLabel*> numbers;
        std::function<void(engine::Node*)> collect = [&](engine::Node* node) {
            if (auto* label = dynamic_cast<morvane::ScoreLabel*>(node)) {
                if (node->getParent()->isVisible()) numbers.push_back(label);
                return;
            }
            for (engine::Node* child : node->getChildren()) collect(child);
        };
        collect(intermission->bottomPanelNode);
        ASSERT_EQ(numbers.size(), 2u);
        // Coins on the left of the score panel, gems on the right.
        if (numbers[0]->getPositionX() > numbers[1]->getPositionX()) std::swap(numbers[0], numbers[1]);
        shownCoins = numbers[0]->getScore();
        shownGems = numbers[1]->getScore();
        int kills = 0;
        std::function<void(engine::Node*)> count = [&](engine::Node* node) {
            if (auto* label = dynamic_cast<morvane::GameLabel*>(node)) {
                const std::string text = label->getString();
                if (text.size() > 1 && text[0] == 'x') kills += std::stoi(text.substr(1));
            }
            for (engine::Node* child : node->getChildren()) count(child);
        };
        count(intermission->topPanelNode);
        shownKills = kills;
        runKills = static_cast<int>(GameScene::searchGameScene()->getGameState()->getKills().size());
    });
    checks.at(1149, [&checked] {
        morvane::CardsLayer* reveal = onScreen<morvane::CardsLayer>();
        ASSERT_NE(reveal, nullptr);
        ASSERT_EQ(reveal->getCardNodes().size(), 3u);
        EXPECT_TRUE(reveal->isLevelReward());
        expectTapOn(reveal->getCardNodes()[1], 512, 423);
        ++checked;
    });
    checks.at(1319, [&checked] {
        morvane::CardsLayer* reveal = onScreen<morvane::CardsLayer>();
        ASSERT_NE(reveal, nullptr);
        EXPECT_EQ(reveal->getPicks(), 1);
        expectTapOn(reveal->getContinueButton(), 510, 140);
        ++checked;
    });
    const std::string out = play("victory", profileText(1, 500, 40), script);
    EXPECT_EQ(checked, 2);
    const std::vector<Reported> lines = reported(out);
    const uint64_t won = frameOf(lines, "dialog shown results");
    ASSERT_NE(won, 0u) << out;
    const size_t result = out.find("run result 1 - 1 - 2 won (first clear), xp 110, coins ");
    ASSERT_NE(result, std::string::npos) << out;
    int coins = 0;
    int gems = 0;
    ASSERT_EQ(std::sscanf(out.c_str() + result, "run result 1 - 1 - 2 won (first clear), xp 110, coins %d, gems %d",
                          &coins, &gems),
              2);
    EXPECT_EQ(frameOf(lines, "dialog shown stage_clear", won), won);
    const uint64_t cleared = frameOf(lines, "dialog closed stage_clear", won);
    EXPECT_NE(cleared, 0u);
    EXPECT_NE(frameOf(lines, "scene MenuScene", cleared), 0u);
    EXPECT_GT(coins, 0);
    EXPECT_EQ(shownCoins, coins);
    EXPECT_EQ(shownGems, gems);
    EXPECT_GE(runKills, 5);
    EXPECT_EQ(shownKills, runKills);

    ASSERT_TRUE(runOpen);
    EXPECT_EQ(lastInRun.coins, atRunStart.coins + coins);
    EXPECT_EQ(lastInRun.gems, atRunStart.gems + gems);
    EXPECT_EQ(lastInRun.xp, atRunStart.xp + 110);
    EXPECT_EQ(lastInRun.materials + lastInRun.armour, atRunStart.materials + atRunStart.armour + 1);
    EXPECT_FALSE(owed);
    const Saved saved = savedIn("victory", "1 - 1 - 2");
    EXPECT_EQ(saved.xp, 110);
    EXPECT_EQ(saved.levelState, 2);
    EXPECT_GE(saved.materials + saved.armour, 1);
}

// What `make play` plays from a fresh install: the basics tutorial stepped through with its hints (a
// tap hint on the left half with the middle line, the strike step's left-half swallower), the hero it
// won shown unlocked until a tap, the menu's first tutorial with its arrow at the story button, and
// story level 1-1's reward cards picked from on its results.
TEST(RunScreensSession, TheBundledSessionShowsEachBasicsStepsHintsAndTheMenusArrow) {
    testsupport::restartProcess();
    BetweenFrames checks;
    int checked = 0;
    const auto expectStep = [&checked](int id, int step) {
        EXPECT_EQ(morvane::TutorialManager::getInstance()->currentId, id);
        EXPECT_EQ(morvane::TutorialManager::getInstance()->currentStep, step);
        ++checked;
    };
    checks.at(505, [&] {
        expectStep(1, 1);
        EXPECT_TRUE(stepHas("tutorial_hand.png") || stepHas("tutorial_touch.png")) << "the jump's tap hint";
        EXPECT_GT(stepPictures()["tutorial_line.png"], 10) << "the middle line's dashes and glows";
    });
    checks.at(630, [&] {
        expectStep(1, 5);
        EXPECT_GT(stepPictures()["tutorial_line.png"], 10);
    });
    checks.at(970, [&] {
        expectStep(1, 9);
        EXPECT_TRUE(stepHolds<morvane::SwallowTouchesLayer>()) << "only strikes on the right half";
    });
    checks.at(1509, [&checked] {
        morvane::UpgradeCharacterLayer* unlock = onScreen<morvane::UpgradeCharacterLayer>();
        ASSERT_NE(unlock, nullptr);
        EXPECT_EQ(unlock->getStep().level, 0) << "the hero the tutorial won, shown unlocked";
        EXPECT_TRUE(unlock->canTap());
        ++checked;
    });
    checks.at(1630, [&] {
        expectStep(2, 0);
        EXPECT_TRUE(stepHas("misc_arrow")) << "the arrow at the story button";
    });
    // Story level 1-1's reward cards on its results: the middle one picked, then the exit.
    checks.at(2675, [&checked] {
        morvane::CardsLayer* reveal = onScreen<morvane::CardsLayer>();
        ASSERT_NE(reveal, nullptr);
        ASSERT_EQ(reveal->getCardNodes().size(), 3u);
        expectTapOn(reveal->getCardNodes()[1], 512, 423);
        ++checked;
    });
    checks.at(2845, [&checked] {
        morvane::CardsLayer* reveal = onScreen<morvane::CardsLayer>();
        ASSERT_NE(reveal, nullptr);
        EXPECT_EQ(reveal->getPicks(), 1);
        expectTapOn(reveal->getContinueButton(), 510, 140);
        ++checked;
    });
    std::ostringstream out, err;
    {
        testsupport::LogCapture quiet;
        // Up to the menu after level 1-1; the session goes on far beyond.
        ASSERT_EQ(host::SkyreaveCommand::run({"--save", testsupport::saveFolder() + "/bundled", "--frames", "2950"},
                                             out, err),
                  0);
    }
    EXPECT_EQ(checked, 7);
    const std::vector<Reported> lines = reported(out.str());
    EXPECT_EQ(tutorialSteps(lines, 1), stepsUpTo(15));
    const uint64_t unlocked = frameOf(lines, "dialog closed hero_level_up");
    EXPECT_GE(unlocked, 1510u);
    EXPECT_GT(frameOf(lines, "scene MenuScene", unlocked), unlocked);
}

// Story level 2-3 flies and teaches flight: a held finger takes the hero forward to its line, a lift
// back to the other, a swipe up and a swipe down change lanes, and the shurikens bring down three
// enemies behind the crosshair; the tutorial is stored as done.
TEST(RunScreensSession, TheFlightTutorialIsSteppedThroughByItsHintsInLevelTwoThree) {
    std::string profile = profileText(8, 0, 100);
    profile.replace(profile.find(levelRecord("1 - 2 - 1", 1, 4)), levelRecord("1 - 2 - 1", 1, 4).size(),
                    levelRecord("1 - 2 - 1", 2, 1) + levelRecord("1 - 2 - 2", 2, 1) + levelRecord("1 - 2 - 3", 1, 4));
    const std::string flightDone = "<key>TUTORIALMANAGER_6_DONE</key><true/>\n";
    profile.erase(profile.find(flightDone), flightDone.size());
    // Level 3 on world 2's map, PLAY, PLAY past the difficulty warning; taps page the dialogue and close
    // the card; then the gestures of each step.
    std::string script =
        "240 tap 145 702\n"
        "330 tap 310 154\n"
        "400 tap 880 110\n"
        "470 tap 426 228\n";
    for (int frame = 560; frame <= 900; frame += 12) script += std::to_string(frame) + " tap 800 400\n";
    script +=
        "900 down 1 800 400\n"
        "940 up 1 800 400\n"
        "1030 swipe 800 300 800 600 4\n"
        "1100 swipe 800 600 800 300 4\n"
        "1560 end\n";
    testsupport::restartProcess();
    BetweenFrames checks;
    int checked = 0;
    checks.at(900, [&checked] {
        EXPECT_EQ(morvane::TutorialManager::getInstance()->currentStep, 1);
        EXPECT_TRUE(stepHas("tutorial_touch.png")) << "the hold hint";
        EXPECT_GT(stepPictures()["tutorial_line.png"], 10) << "the line to fly to";
        ++checked;
    });
    checks.at(1160, [&checked] {
        EXPECT_EQ(morvane::TutorialManager::getInstance()->currentStep, 8);
        std::shared_ptr<morvane::TutorialRun> run = morvane::TutorialManager::getInstance()->getRun();
        ASSERT_NE(run, nullptr);
        bool crosshair = false;
        for (engine::Node* child : run->getHero()->getChildren()) {
            auto* sprite = dynamic_cast<engine::Sprite*>(child);
            crosshair = crosshair || (sprite && sprite->getSpriteFrameName() == "tutorial_crosshair.png");
        }
        EXPECT_TRUE(crosshair) << "the crosshair on the hero";
        ++checked;
    });
    const std::vector<Reported> lines = reported(play("flight", profile, script));
    EXPECT_EQ(checked, 2);
    EXPECT_EQ(tutorialSteps(lines, 6), stepsUpTo(10));
    testsupport::restartProcess();
    engine::FileUtils::getInstance()->setWritablePath(testsupport::saveFolder() + "/flight");
    EXPECT_TRUE(morvane::DataManager::getInstance()->getBoolForKey("TUTORIALMANAGER_6_DONE"));
}
