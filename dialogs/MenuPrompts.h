#pragma once

namespace morvane {

class Popup;

// The prompts the menu offers on its own: the coins earned while away, then, once, the store-rating
// question. Both are added over the live menu scene.
class MenuPrompts {
public:
    static constexpr const char* FEEDBACK_BODY = "Tell%20us%20how%20to%20improve%20the%20game!";

    // Closes idle-prize and rating prompts left open from before the game went away; a rating
    // prompt closed so is offered again later.
    static void closeStalePrompts();
    // The idle-prize dialog when a prize waits (every other dialog closed first), else the rating.
    // The prize is granted once, doubled after a watched video; a video that did not end pays nothing
    // and leaves the dialog open.
    static void offerIdlePrize();
    // Once per install, after the eighth story level: the rating question; "YEAH" opens the store
    // page, the other answer the feedback-mail dialog.
    static bool openRating();

private:
    static void grantIdlePrize(int coins);
};

}  // namespace morvane
