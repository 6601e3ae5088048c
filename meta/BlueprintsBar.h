#pragma once
#include "data/Card.h"
#include "data/PlayerDataObserver.h"
#include "engine/scene/Node.h"

namespace engine {
class Sprite;
}

namespace morvane {

class ClippingBar;
class GameLabel;

// The blueprint progress of a hero card: the blueprints collected against the next level's need
// ("MAX" at the top level), and an upgrade or unlock mark that glows while the need is met. It
// follows the profile by itself for as long as it lives.
class BlueprintsBar : public engine::Node, public PlayerDataObserver {
public:
    static constexpr const char* META_FRAME = "modal_popup_blueprints_meta_frame.png";
    static constexpr const char* FRAME = "modal_popup_blueprints_frame.png";
    static constexpr const char* PROGRESS = "modal_popup_blueprints_progress.png";
    static constexpr const char* UPGRADE_ICON = "cards_upgrade_available.png";
    static constexpr const char* UNLOCK_ICON = "cards_unlock_available.png";
    static constexpr float LABEL_SCALE = 0.39f;

    // Null when a frame is missing.
    static BlueprintsBar* create(Card::Id id, bool withMetaFrame);

    ~BlueprintsBar() override;
    virtual bool init(Card::Id id, bool withMetaFrame);
    void playerDataDidUpdate(PlayerData* playerData) override;
    // A pulsing glow on the mark while the bar is full; none otherwise.
    void changeIconBlend();

    Card::Id getCharacterId() const { return _id; }
    ClippingBar* getProgressBar() const { return _bar; }
    GameLabel* getLabel() const { return _label; }
    engine::Sprite* getIcon() const { return _icon; }

private:
    // The fill and the text from the profile.
    void showProgress();

    Card::Id _id = Card::NONE;
    ClippingBar* _bar = nullptr;
    GameLabel* _label = nullptr;
    engine::Sprite* _icon = nullptr;
    bool _observing = false;
};

}  // namespace morvane
