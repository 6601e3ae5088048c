#pragma once
#include <string>
#include <vector>

#include "engine/scene/Node.h"

namespace morvane {

class GameLabel;

// The loading hints under the first scene's spinner: the five hint texts in an order shuffled anew
// at each launch, one after another, each for 1.2 s, the order repeating.
class InitText : public engine::Node {
public:
    static constexpr int HINT_COUNT = 5;
    static constexpr float HINT_SECONDS = 1.2f;
    static constexpr float FADE_IN_SECONDS = 0.5f;
    static constexpr float LABEL_SCALE = 0.5f;

    static InitText* create();
    bool init() override;

    // Stops the hints and every action below them.
    void stop();

    // The localised texts in the order they are shown.
    const std::vector<std::string>& getTexts() const { return _texts; }
    GameLabel* getLabel() const { return _label; }

private:
    void showNextHint();

    int _index = 0;
    std::vector<std::string> _texts;
    GameLabel* _label = nullptr;
};

}  // namespace morvane
