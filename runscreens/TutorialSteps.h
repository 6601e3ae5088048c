#pragma once

namespace engine {
class Node;
}

namespace morvane {

class TutorialManager;

// The steps of every tutorial by id: where they are shown and what each step does when it begins.
// A tutorial whose steps are not here ends at its first step without being marked done.
class TutorialSteps {
public:
    // The run scene for the in-run tutorials, the menu scene for the others; null when not open.
    static engine::Node* hostScene(int id);
    static void perform(TutorialManager* manager, int id, int step);
};

}  // namespace morvane
