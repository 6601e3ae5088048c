#pragma once
#include <vector>

#include "data/Card.h"
#include "engine/scene/Node.h"

namespace morvane {

class CharacterData;

// The small pulsing badge on a button behind which something can be done (an upgrade, a better
// card, news). Lists treat it as one unit: scroll views show or hide the badge as a whole and never
// look inside it. Which question a badge answers is its config's kind.
class UpgradeNotificator : public engine::Node {
public:
    struct Config {
        int kind = 0;
        CharacterData* hero = nullptr;
        Card* card = nullptr;
        Card::ArmourType slot = Card::ArmourType::NONE;
        std::vector<Card*> cards;
    };

    static UpgradeNotificator* create(const Config& config);
    virtual bool init(const Config& config);

    int getKind() const { return _kind; }

private:
    int _kind = 0;
};

}  // namespace morvane
