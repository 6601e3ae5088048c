#pragma once
#include <memory>

#include "host/AnswerBook.h"
#include "host/AnswerQueue.h"

namespace host {

// The network of the headless host, installed as the HTTP client's transport while it lives: there
// is none, but for the geolocation service, which answers the country lookup from the script's
// country answers, due at their frames (a code, or "none": an answer that names no country). Every
// other request, and a lookup the script does not answer, fails as without a network, at the next
// frame. When the script answers the country and no geolocation service is set, the host's own
// stands in for it, so the game asks.
class HeadlessNetwork {
public:
    HeadlessNetwork(AnswerBook& book, AnswerQueue& queue);
    // Leaves a network that answers nothing but failures.
    ~HeadlessNetwork();
    HeadlessNetwork(const HeadlessNetwork&) = delete;
    HeadlessNetwork& operator=(const HeadlessNetwork&) = delete;

    struct Link;

private:
    std::shared_ptr<Link> _link;
};

}  // namespace host
