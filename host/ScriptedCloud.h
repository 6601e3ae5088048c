#pragma once
#include <functional>

#include "host/AnswerBook.h"
#include "host/AnswerQueue.h"

namespace host {

// The cloud as a session script has it: when the game lists its saved games (the start of every
// cloud load), the next cloud answer of the book, due at its frame, puts the answer's saved game in
// the cloud as the game's own, or takes the game's own out ("none"); the listing goes on after that.
// A listing the script does not answer finds the cloud as the save folder holds it.
class ScriptedCloud {
public:
    // Installs itself as the kit's listing gate until destroyed.
    ScriptedCloud(AnswerBook& book, AnswerQueue& queue);
    ~ScriptedCloud();
    ScriptedCloud(const ScriptedCloud&) = delete;
    ScriptedCloud& operator=(const ScriptedCloud&) = delete;

    // What the cloud holds once `answer` is given; false (logged) when the folder cannot be changed.
    static bool apply(const ScriptedAnswer& answer);

private:
    void listingAsked(std::function<void()> proceed);

    AnswerBook& _book;
    AnswerQueue& _queue;
};

}  // namespace host
