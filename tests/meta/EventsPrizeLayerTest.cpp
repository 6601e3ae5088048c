/*
 * Shows the results screen for a tournament finished at a chosen place and checks the shopkeeper's
 * reaction and the way the screen closes. finishedAt makes the result, open shows it, and the
 * close callback counts into `closed`. Closing is held back until canDismiss is true, so the touch
 * test steps frames between its inputs.
 */
#include <gtest/gtest.h>

#include "characters/SpineSkeleton.h"
#include "data/EventsData.h"
#include "engine/input/EventDispatcher.h"
#include "meta/EventsPrizeLayer.h"
#include "tests/support/MetaFixture.h"

namespace morvane {
namespace {

using testsupport::stepFrames;

class EventsPrizeLayerTest : public testsupport::MetaFixture {
protected:
    // The running tournament, finished with the player at `position` (-1: the player is not in it).
    static EventsData::Tournament finishedAt(int position) {
        EventsData::Tournament finished = EventsData::getInstance()->getTournament();
        int next = 1;
        for (EventsData::Player& player : finished.players) {
            // Skips the player's place so that no bot shares it: with position 2 the bots get 1,
            // 3, 4 and so on. With -1 nothing is skipped.
            if (next == position) ++next;
            player.position = player.is_bot ? next++ : position;
        }
        // Being absent is shown by turning the player into a bot too. This has to follow the
        // numbering, which tells the player apart by is_bot.
        if (position < 0) {
            for (EventsData::Player& player : finished.players) player.is_bot = true;
        }
        return finished;
    }
    EventsPrizeLayer* open(int position) {
        // Reset for each layer, because one test opens several in a row.
        closed = 0;
        EventsPrizeLayer* layer = EventsPrizeLayer::create(finishedAt(position), [this] { ++closed; });
        if (layer) layer->addAsModal(scene);
        return layer;
    }
    static engine::EventDispatcher* touches() { return engine::Director::getInstance()->getEventDispatcher(); }

    int closed = 0;
};

TEST_F(EventsPrizeLayerTest, TheShopkeeperReactsToTheFinalPosition) {
    const struct {
        int position;
        // There are three reactions: one for first place, one shared by second and third, and one
        // for the rest, which an absent player gets as well.
        const char* first;
    } cases[] = {{1, "ZZZ CONVERSATION THUG LIFE INTRO"},  {2, "ZZZ CONVERSATION THE LOOK"},
                 {3, "ZZZ CONVERSATION THE LOOK"},         {4, "ZZZ CONVERSATION IDLE EXPLAIN UP"},
                 {10, "ZZZ CONVERSATION IDLE EXPLAIN UP"}, {-1, "ZZZ CONVERSATION IDLE EXPLAIN UP"}};
    for (const auto& c : cases) {
        EventsPrizeLayer* layer = open(c.position);
        ASSERT_NE(layer, nullptr) << c.position;
        EXPECT_EQ(EventsPrizeLayer::finalPosition(finishedAt(c.position)), c.position);
        ASSERT_NE(layer->getKeeper(), nullptr);
        EXPECT_EQ(layer->getKeeper()->getLastAnimation(3), c.first) << c.position;
        layer->dismiss(false);
        stepFrames(2);
    }
}

// Only a touch that began once the prompt is up closes the results, once.
TEST_F(EventsPrizeLayerTest, ATouchFromBeforeThePromptDoesNotCloseAndOneTapClosesOnce) {
    EventsPrizeLayer* layer = open(2);
    ASSERT_NE(layer, nullptr);
    // The finger goes down before the prompt and comes up after it. Checking only canDismiss at
    // the release would close the screen here, so the start of the touch has to count too.
    touches()->injectTouchBegan(0, engine::Vec2(512, 384));
    stepFrames(160);
    ASSERT_TRUE(layer->canDismiss());
    touches()->injectTouchEnded(0, engine::Vec2(512, 384));
    stepFrames(2);
    EXPECT_FALSE(layer->isDismissing()) << "that touch began before the prompt";

    testsupport::tapAt(engine::Vec2(512, 384));
    // Two taps and a back press ask for closing three times, and the callback may still run only
    // once.
    testsupport::tapAt(engine::Vec2(512, 384), 1);
    layer->didTapAndroidBackButton();
    stepFrames(30);
    EXPECT_EQ(closed, 1);
}

}  // namespace
}  // namespace morvane
