#pragma once
#include <functional>
#include <string>
#include <vector>

#include "runscreens/BreakArt.h"
#include "runscreens/ReportedModal.h"
#include "runscreens/TapGate.h"

namespace engine {
class ClippingNode;
class Sprite;
}  // namespace engine

namespace morvane {

// The full-screen break that celebrates a cleared level: a brush stroke reveals the hero's art in an
// animated mask, with flames, streaks, glows, a sparkle and turning rays in the hero's colours. When
// the stroke has played it asks its opener for a panel in its two corner slots and waits as long as
// the opener says; then a blinking prompt shows and a tap or the back key plays the exit, runs the
// done callback once and closes.
class BreakLayer : public ReportedModal {
public:
    BreakLayer() : ReportedModal("stage_clear") {}
    // Fills the slots and answers the seconds to wait before the prompt; the flag is true when the
    // top slot is on the left.
    using PanelCallback = std::function<float(BreakLayer* layer, bool unmirrored)>;

    static constexpr const char* BREAK_TEXTURE = "texture_break";
    static constexpr const char* INTRO_ANIMATION = "animation_break_intro";
    static constexpr const char* EXIT_ANIMATION = "animation_break_exit";
    static constexpr const char* MASK_ANIMATION = "animation_break_mask";
    static constexpr float ANIMATION_FRAME_SECONDS = 0.05f;
    static constexpr int ANIMATION_FRAMES = 5;

    static BreakLayer* create(int cardId, PanelCallback panelCallback, std::function<void()> doneCallback);
    ~BreakLayer() override;

    void didDismiss(bool) override {}
    // Starts the exit once ready; always consumed.
    bool didTapAndroidBackButton() override;
    virtual bool init(int cardId, PanelCallback panelCallback, std::function<void()> doneCallback);

    // Plays the exit, then the done callback and the closing; later calls do nothing.
    void customDismiss();

    bool touchBegan(engine::Touch* touch, engine::Event* event) override;
    void touchEnded(engine::Touch* touch, engine::Event* event) override;
    void touchCancelled(engine::Touch* touch, engine::Event* event) override;

    // The panel slots, each half the layer wide and 0.35 of it high, in opposite corners.
    engine::Node* topPanelNode = nullptr;
    engine::Node* bottomPanelNode = nullptr;

    int getCardId() const { return _cardId; }
    const BreakArt& getArt() const { return _art; }
    bool canTap() const { return _tap.isReady(); }
    bool isLeaving() const { return _isDismissing; }
    engine::Sprite* getIntroSprite() const { return _introSprite; }
    engine::Node* getPrompt() const { return _prompt; }

protected:
    // The name the screen is reported under (the stage clear's by default).

private:
    void addGlows();
    void addMaskAndClip();
    void addHeroArt();
    void addSparkle();
    void addPanelSlots();
    void afterIntro();
    void addRays();
    void showPrompt();
    void flash(float seconds);
    void applyIntroScale(float scale);
    engine::Sprite* shifted(const char* frame);

    int _cardId = 0;
    BreakArt _art;
    PanelCallback _panelCallback;
    std::function<void()> _doneCallback;
    TapGate _tap;
    bool _isDismissing = false;
    std::vector<engine::Node*> _removableNodes;
    engine::Sprite* _introSprite = nullptr;
    engine::Sprite* _mask = nullptr;
    engine::Sprite* _stencil = nullptr;
    engine::ClippingNode* _clip = nullptr;
    engine::Sprite* _heroArt = nullptr;
    engine::Node* _rays = nullptr;
    engine::Node* _prompt = nullptr;
    float _introScale = 1.0f;
};

}  // namespace morvane
