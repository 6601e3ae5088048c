#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "dialogs/ModalLayer.h"
#include "runscreens/ScreenReport.h"

namespace morvane {

// The full-screen credits roll of the menu: the logo and titled groups of names rise from below
// the screen until the last line has left at the top, then the roll closes. A tap or the back key
// ends it early; it ends exactly once, however it ends.
class CreditsLayer : public ModalLayer {
public:
    // One line of the roll.
    struct Entry {
        enum Type : int { TEXT = 0, SPRITE = 1 };

        // A text line's text, or a picture line's sprite frame.
        std::string text;
        Type type;
        // The label's scale (1 for a picture).
        float size;
        // Extra space above the line, in heights of the line above.
        float gap;
        uint8_t opacity;
    };

    // The rise covers one height of the last line in this many seconds.
    static constexpr float SECONDS_PER_LAST_LINE_HEIGHT = 0.2f;

    // The game's roll: the logo, the studio's team, the publisher's team and the thanks.
    static const std::vector<Entry>& entries();

    static CreditsLayer* create();
    static CreditsLayer* createWithEntries(const std::vector<Entry>& entries);

    virtual bool init();
    virtual bool initWithEntries(const std::vector<Entry>& entries);
    void willAddAsModal() override {}
    void didAddAsModal() override {}
    float willDismiss() override { return 0.0f; }
    void didDismiss(bool) override {}
    // The session report lists the roll as "credits" while it is up.
    void onEnter() override;
    void onExit() override;
    // Ends the roll unless a tap is being held; the key goes no further either way.
    bool didTapAndroidBackButton() override;

    bool touchBegan(engine::Touch* touch, engine::Event* event) override;
    void touchMoved(engine::Touch*, engine::Event*) override {}
    void touchEnded(engine::Touch* touch, engine::Event* event) override;
    void touchCancelled(engine::Touch* touch, engine::Event* event) override;

    // Ends the roll; later calls do nothing.
    void customDismiss();

    const std::vector<engine::Node*>& getLines() const { return _lines; }
    // How far every line rises, and in how many seconds.
    float getDistance() const { return _distance; }
    float getDuration() const { return _duration; }
    bool isTapEnabled() const { return _tapEnabled; }
    bool isTapInProgress() const { return _tapInProgress; }
    bool isDismissingRoll() const { return _dismissingRoll; }

protected:
    // The currency bar is hidden while the roll plays and shown again once it ends.
    virtual void setCurrencyBarVisible(bool visible);

private:
    engine::Node* createLine(const Entry& entry);
    // Stacks the line under the one above it, `gap` of that line's height lower.
    void placeLine(engine::Node* line, engine::Node* above, float gap);
    void roll();

    std::vector<engine::Node*> _lines;
    float _distance = 0.0f;
    float _duration = 0.0f;
    bool _tapEnabled = true;
    bool _tapInProgress = false;
    bool _dismissingRoll = false;
    ScreenReport _report{"credits"};
};

}  // namespace morvane
