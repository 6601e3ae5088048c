/*
 * Checks the pause card: it freezes the run when it opens, and resume, restart or quit leave it
 * exactly once. Without side objectives it shows the tournament standings around the player
 * instead. The fixture replaces the run with counters for freeze, thaw and leaving, while one test
 * uses a real GameState to check the same path on its phase. The buttons do nothing until the
 * intro is over, so the tests step 61 frames, just over a second, before they press one.
 */
#include <gtest/gtest.h>

#include <set>

#include "app/GameApplication.h"
#include "app/NavigationManager.h"
#include "app/SceneManager.h"
#include "data/EventsData.h"
#include "engine/base/Clock.h"
#include "engine/scene/Scene.h"
#include "engine/text/Label.h"
#include "run/GameState.h"
#include "runscreens/PauseLayer.h"
#include "tests/support/GameFlowRecorder.h"
#include "tests/support/RunFixtures.h"
#include "tests/support/UiScene.h"
#include "tests/support/UiTest.h"
#include "ui/GameLabel.h"
#include "ui/ScalableItem.h"

namespace morvane {
namespace {

class PauseLayerTest : public testsupport::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        scene = testsupport::runUiScene({"texture_modal.plist", "texture_gui.plist", "texture_events.plist",
                                         "texture_flags.plist", "texture_objective.plist"});
    }

    PauseLayer* open(std::vector<PauseLayer::SideObjective> sideObjectives) {
        PauseLayer::Content content;
        content.missionDescription = "Kill 10 enemies";
        content.miniMissions = std::move(sideObjectives);
        content.rank = 1;
        // Freeze adds one and thaw takes one away, so 1 means the run stands still and 0 that it
        // goes on; an unmatched or doubled call shows at once.
        content.freeze = [this] { ++frozen; };
        content.thaw = [this] { --frozen; };
        // The parameters come from a function, so the card can ask for them at the moment of the
        // abandon.
        content.abandonParameters = [] {
            return AnalyticsManager::Parameters{{"missionName", AnalyticsManager::Value::String("1-1")}};
        };
        PauseLayer* card = PauseLayer::create(content, [this] { ++left; });
        EXPECT_NE(card, nullptr);
        card->addAsModal(scene);
        return card;
    }

    // The local player at `position` among ten.
    static void standings(int position) {
        EventsData::Tournament tournament;
        tournament.difficulty = 1;
        tournament.timestamp = int(engine::Clock::getInstance()->nowSeconds());
        for (int p = 1; p <= 10; ++p) {
            EventsData::Player player;
            player.ident = p;
            // Exactly one of the ten is not a bot, and that one is the local player whose row gets
            // highlighted.
            player.is_bot = p != position;
            player.name = p == position ? "A player with a name far too long for its row" : "Rival";
            player.country_code = p == 3 ? "NP" : "??";
            // Points run from 999 down to 990, so the order agrees with the positions and no
            // points value can be mistaken for a position number from 1 to 10.
            player.points = 1000 - p;
            player.position = p;
            tournament.players.push_back(player);
        }
        // The tournament goes in through its value map form, the same way stored data is loaded,
        // so the test needs no direct access to the data's fields.
        EventsData::getInstance()->loadTournamentFromValueMap(EventsData::valueMapFromTournament(tournament));
    }

    // Quit (or restart) pressed, then quit again: one abandon, one scene switch, one leave.
    void leaveBy(bool restarting) {
        // The second press comes while the card is already leaving, and it must add neither an
        // event nor a second call of the leave callback. The checks are the same for both buttons
        // apart from the replay flag, which is set for a restart and clear for a quit.
        PauseLayer* card = open({{"Jump", 0}});
        testsupport::stepFrames(61);
        press(restarting ? card->getRestartButton() : card->getQuitButton());
        press(card->getQuitButton());
        const std::vector<host::AssembledEvent> events = testsupport::analyticsEvents("missionAbandoned");
        ASSERT_EQ(events.size(), 1u);
        EXPECT_EQ(testsupport::textParameter(events.back(), "missionName"), "1-1");
        EXPECT_TRUE(SceneManager::isTransitioningBetweenScenes);
        EXPECT_EQ(NavigationManager::getInstance()->isReplayingLevel, restarting);
        // The blur stays on while the scene switches, so the frozen run isn't shown sharp for a
        // moment.
        EXPECT_EQ(card->getBlurCount(), 1);
        EXPECT_EQ(left, 1);
    }

    static void press(ScalableItem* item) {
        ASSERT_NE(item, nullptr);
        // Activates the item directly, without a touch, so the test doesn't depend on where the
        // button is drawn.
        item->activate();
    }

    engine::Scene* scene = nullptr;
    int frozen = 0;
    int left = 0;
};

TEST_F(PauseLayerTest, TheCardFreezesTheRunAndResumingLeavesOnceAndThawsAfterTheShrink) {
    // The recorder has to exist before the card opens, or it would miss the opening event.
    testsupport::GameFlowRecorder flow;
    PauseLayer* card = open({{"Jump", 1}, {"Slide", 2}, {"Collect", 0}});
    EXPECT_EQ(frozen, 1);
    EXPECT_EQ(card->getRows().size(), 3u);
    EXPECT_NE(card->getMiniMissionsBanner(), nullptr);
    // Side objectives and standings share the card's space: with objectives there is a banner and
    // no ranking, without them the reverse.
    EXPECT_EQ(card->getRanking(), nullptr);
    EXPECT_TRUE(card->didTapAndroidBackButton()) << "consumed during the intro";
    EXPECT_FALSE(card->isDismissing()) << "the menu waits for the intro";
    testsupport::stepFrames(61);

    press(card->getResumeButton());
    EXPECT_EQ(left, 1);
    EXPECT_TRUE(card->isDismissing());
    // Resume again and then the back key, both during the shrink; left has to stay at 1 after
    // both.
    press(card->getResumeButton());
    EXPECT_TRUE(GameApplication::walkBackButton(scene));
    EXPECT_EQ(left, 1) << "resume twice, or resume then back, leaves once";
    EXPECT_EQ(frozen, 1) << "the run stays frozen while the card shrinks";
    // 40 frames, about 0.67 s, cover the shrink, and only at its end is the run thawed.
    testsupport::stepFrames(40);
    EXPECT_EQ(frozen, 0);
    EXPECT_EQ(flow.events, (std::vector<std::string>{"dialog pause", "closed pause"}))
        << "as the session report lists it";
}

TEST_F(PauseLayerTest, TheRunsOwnCardPausesItsPhaseAndShowsItsMission) {
    engine::ValueMap level = testsupport::runLevel("PRIMARY_MODE", "1", "2");
    testsupport::addMiniMission(level, "GONE_BIRDMANS", 1);
    testsupport::chooseLevel({level}, 0);
    // The content is built from this state and its callbacks act on it, so the reference is held
    // until the end of the test.
    engine::RefPtr<GameState> state(GameState::create());
    state->setState(RUNNING);
    PauseLayer::Content content = PauseLayer::Content::of(*state);
    EXPECT_EQ(content.missionIcon, "objective_enemies.png");
    ASSERT_EQ(content.miniMissions.size(), 1u);
    // No leave callback is passed here, so the card has to close without one.
    PauseLayer* card = PauseLayer::create(content, nullptr);
    card->addAsModal(scene);
    // Opening the card is enough to pause the phase; it goes back to RUNNING only after the
    // shrink, not at the call of unpause.
    EXPECT_EQ(state->getPhase(), PAUSED);
    testsupport::stepFrames(61);
    card->unpause();
    testsupport::stepFrames(40);
    EXPECT_EQ(state->getPhase(), RUNNING);
}

TEST_F(PauseLayerTest, QuitReportsTheAbandonAndLeavesForTheMenu) { leaveBy(false); }

TEST_F(PauseLayerTest, RestartAlsoAsksTheMenuForTheLevelAgain) { leaveBy(true); }

TEST_F(PauseLayerTest, ALevelWithoutSideObjectivesShowsTheFivePositionsAroundThePlayer) {
    struct Case {
        int position;
        int firstRow;
    };
    // The window is five rows wide and stays within 1 to 10: position 1 shows 1 to 5, position 5
    // shows 3 to 7, position 10 shows 6 to 10.
    for (const Case& c : {Case{1, 1}, Case{5, 3}, Case{10, 6}}) {
        standings(c.position);
        PauseLayer* card = open({});
        ASSERT_NE(card->getRanking(), nullptr);
        EXPECT_EQ(card->getMiniMissionsBanner(), nullptr);
        const auto& rows = card->getRanking()->getChildren();
        ASSERT_EQ(rows.size(), 5u) << c.position;
        int highlighted = 0;
        std::set<std::string> numbers;
        for (engine::Node* row : rows) {
            // The player's row is the one raised to z order 1, so it overlaps its neighbours;
            // counting such rows proves there is exactly one.
            highlighted += row->getLocalZOrder() == 1;
            for (engine::Node* child : row->getChildren()) {
                // Position numbers are GameLabels and names are plain Labels, which is how the two
                // are told apart. The set takes in every GameLabel's text, so the check below
                // looks for the wanted numbers and ignores the rest.
                if (auto* label = dynamic_cast<GameLabel*>(child)) numbers.insert(label->getString());
                auto* name = dynamic_cast<engine::Label*>(child);
                if (name) {
                    EXPECT_LE(name->getBoundingBox().size.width, row->getContentSize().width) << "scaled, never cut";
                    const std::string& text = name->getString();
                    // The text has to be the whole name, so a long one must be made to fit by
                    // scaling and not by shortening the string.
                    EXPECT_TRUE(text == "Rival" || text == "A player with a name far too long for its row") << text;
                }
            }
        }
        for (int number = c.firstRow; number < c.firstRow + 5; ++number) {
            EXPECT_EQ(numbers.count(std::to_string(number)), 1u) << c.position << " row " << number;
        }
        EXPECT_EQ(highlighted, 1) << c.position;
        // The next round loads other standings and opens its own card, so this one is removed
        // first.
        card->removeFromParentAndCleanup(true);
    }
}

}  // namespace
}  // namespace morvane
