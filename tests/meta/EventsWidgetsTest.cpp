/*
 * Checks two small tournament widgets: the row of marks that shows a level, and the ticket slots
 * with their button. The marks are driven by stepped frames, as their animation is what is tested,
 * while the ticket slots are refreshed with update(0.0f) after the events data has been changed.
 */
#include <gtest/gtest.h>

#include <vector>

#include "data/EventsData.h"
#include "engine/render/Sprite.h"
#include "engine/widgets/ProgressTimer.h"
#include "meta/EventsStat.h"
#include "meta/EventsTickets.h"
#include "tests/support/MetaFixture.h"
#include "tests/support/WallClock.h"

namespace morvane {
namespace {

using testsupport::stepFrames;

class EventsWidgetsTest : public testsupport::MetaFixture {
protected:
    static int visibleMarks(EventsStat* stat) {
        int visible = 0;
        for (engine::Sprite* mark : stat->getMarks()) visible += mark->isVisible() ? 1 : 0;
        return visible;
    }
    static std::vector<float> percents(EventsTickets* tickets) {
        std::vector<float> values;
        for (engine::ProgressTimer* slot : tickets->getSlots()) values.push_back(slot->getPercentage());
        return values;
    }
    // Only takes tickets away, so the store must start with at least `count`.
    static void keepTickets(int count) {
        EventsData* events = EventsData::getInstance();
        while (events->getAvailableTickets() > count) events->consumeTicket();
    }
};

TEST_F(EventsWidgetsTest, MarksGrowFromTheLeftAndShrinkFromTheRightOneEvery50Milliseconds) {
    EventsStat* stat = EventsStat::create(EventsStat::STRENGTH);
    ASSERT_NE(stat, nullptr);
    scene->addChild(stat);
    const struct {
        int level;
        int frames;
        int marks;
    } steps[] = {{EventsStat::HIGH, 66, 18},
                 {EventsStat::LOW, 1, 17},
                 {EventsStat::LOW, 40, 4},
                 {EventsStat::MIDDLE, 19, 11},
                 {7, 60, 0}};
    for (const auto& step : steps) {
        stat->setLevel(step.level);
        stepFrames(step.frames);
        EXPECT_EQ(visibleMarks(stat), step.marks) << step.level << " after " << step.frames;
    }
}

TEST_F(EventsWidgetsTest, TheSlotsFillByTicketsAndTheNextOneByItsRecharge) {
    keepTickets(3);
    EventsTickets* tickets = EventsTickets::create(nullptr, true);
    ASSERT_NE(tickets, nullptr);
    scene->addChild(tickets);
    // With 2 hours left the slot is 75 percent full, which makes a whole recharge 8 hours. That is
    // why 9 hours, checked below, would come out negative without a limit.
    EventsData::getInstance()->ticketCountdown = 2.0 * testsupport::HOUR;
    tickets->update(0.0f);
    EXPECT_EQ(percents(tickets), (std::vector<float>{100.0f, 100.0f, 100.0f, 75.0f, 0.0f}));
    EXPECT_EQ(EventsTickets::rechargePercent(9.0 * testsupport::HOUR), 0.0f)
        << "a clock set back gives no negative fill";
    EXPECT_EQ(EventsTickets::rechargePercent(-1.0), 100.0f);
}

TEST_F(EventsWidgetsTest, ArrivingTicketsBlinkOnceAndAFullStoreShowsWhyInsteadOfTheDialog) {
    keepTickets(2);
    int opened = 0;
    EventsTickets* tickets = EventsTickets::create([&opened] { ++opened; }, true);
    ASSERT_NE(tickets, nullptr);
    scene->addChild(tickets);
    // This first refresh takes the two tickets as the starting count, so tickets already owned do
    // not blink.
    tickets->update(0.0f);
    for (engine::ProgressTimer* slot : tickets->getSlots()) EXPECT_TRUE(slot->getChildren().empty());
    tickets->getButton()->activate();
    EXPECT_EQ(opened, 1);
    for (int ticket = 0; ticket < 3; ++ticket) EventsData::getInstance()->addTicket();
    tickets->update(0.0f);
    std::vector<size_t> blinking;
    for (engine::ProgressTimer* slot : tickets->getSlots()) blinking.push_back(slot->getChildren().size());
    // Going from 2 to 5 tickets adds one child to each of the last three slots, and the first two
    // stay bare.
    EXPECT_EQ(blinking, (std::vector<size_t>{0, 0, 1, 1, 1}));
    tickets->getButton()->activate();
    EXPECT_EQ(opened, 1) << "five tickets: the help bubble";
}

}  // namespace
}  // namespace morvane
