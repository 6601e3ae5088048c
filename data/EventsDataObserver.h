#pragma once

namespace morvane {

class EventsData;

// Told when the tickets are full again after one was added, and on every tick once the running
// tournament's time is over (until the tournament is replaced), so its handling must be idempotent.
class EventsDataObserver {
public:
    virtual void eventsDataDidFullTickets(EventsData* eventsData) = 0;
    virtual void eventsDataDidTournamentTimeFinished(EventsData* eventsData) = 0;
};

}  // namespace morvane
