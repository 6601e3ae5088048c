/*
 * Builds the contents of two modal popups, the coin prize for time spent away and the exit
 * question, out of the header, background, scroll and button helpers of Popup. Each one adds its
 * header, then its text through addCentredDescription, and its buttons last, because they are
 * attached to the descriptionBackground which that call stores. The time away is handled in
 * milliseconds.
 */
#include <string>

#include "app/LocalizableManager.h"
#include "app/UtilitiesTime.h"
#include "data/IdleData.h"
#include "dialogs/Popup.h"
#include "ui/NodePlacement.h"
#include "ui/Scroll.h"

namespace morvane {
namespace {

constexpr float kWelcomeHue = 3.1415927f;
constexpr float kMessageScale = 0.36f;
constexpr double kMillisecondsPerHour = 3600000.0;

// " (max 8 h)" once the time away passed the cap, else nothing.
std::string capNote(double offline) {
    const int cap = IdleData::getMaxOfflineTimeInHours();
    // With a cap of 8 the limit is 28,800,000 ms; exactly that much still gives no note.
    if (offline <= cap * kMillisecondsPerHour) return "";
    return " (max " + std::to_string(cap) + " h)";
}

}  // namespace

engine::Node* Popup::addCentredBackground(float widthFactor, float heightFactor) {
    descriptionBackground = addDescriptionBackground(widthFactor, heightFactor);
    // Centring sets both axes, so the height picked by addDescriptionBackground is saved here and
    // put back afterwards; only x ends up centred.
    const float y = descriptionBackground->getPositionY();
    setRelativePositionForNode(descriptionBackground, engine::Vec2(0.5f, 0.5f), getFrameNode());
    descriptionBackground->setPositionY(y);
    return descriptionBackground;
}

void Popup::addCentredDescription(const std::string& text, float scale) {
    addCentredBackground(1.2f, 1.28f);
    Scroll* scroll = addScroll(descriptionBackground, false);
    engine::Node* first = addFirstNode(scroll);
    addDescription(text, scroll, first, scale);
    // The inner size comes from the children, so this has to follow the text.
    if (scroll) scroll->recalculateInnerSizeBasedOnChildren(true);
}

// The coins earned while away; no exit button, so only a choice closes it.
void Popup::idlePrize() {
    enableModalMenu(false, false, 0.0f);
    LocalizableManager* texts = LocalizableManager::getInstance();
    addHeader(texts->getStringForKey("WELCOME"), NORMAL, GIVEN_SHIFT, kWelcomeHue, 1.0f, true, true, false);
    const double offline = IdleData::getInstance()->getOfflineTime();
    const std::string time = Utilities::Time::makeReadable(offline, false);
    addCentredDescription(
        texts->getFormattedStringForKey("IDLE DESCRIPTION %s %s %d", {time, capNote(offline), config.coinPrice}),
        kMessageScale);
    mainButton = addButton(CLAIM, LEFT, true, descriptionBackground);
    addButton(IDLE_PRIZE_VIDEO, RIGHT, true, descriptionBackground);
}

void Popup::exit() {
    LocalizableManager* texts = LocalizableManager::getInstance();
    addHeader(texts->getStringForKey("EXIT"), RED, NO_SHIFT, 0.0f, 1.0f, true, true, false);
    addCentredDescription(texts->getStringForKey("EXIT_MESSAGE"), kMessageScale);
    mainButton = addButton(EXIT_BUTTON, CENTRE, true, descriptionBackground);
}

}  // namespace morvane
