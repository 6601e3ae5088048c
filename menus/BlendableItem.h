#pragma once
#include <string>

#include "data/Card.h"
#include "engine/scene/MenuItem.h"
#include "menus/SelectSecondaryLevelLayer.h"

namespace morvane {

// A world button of the challenge map: additive copies of a frame in the hero's tint, lit while the
// button is pressed and fading when it is let go.
class SelectSecondaryLevelLayer::BlendableItem : public engine::MenuItem {
public:
    static constexpr float LIGHT_SECONDS = 0.15f;
    static constexpr float DIM_SECONDS = 0.3f;
    static constexpr int FADE_TAG = 7;

    static BlendableItem* create(const std::string& frame, int copies, Card::Id hero, Callback callback);
    virtual bool init(const std::string& frame, int copies, Card::Id hero, Callback callback);
    void activate() override;
    void selected() override;
    void unselected() override;

private:
    void fadeCopies(uint8_t opacity, float seconds);
};

}  // namespace morvane
