/*
 * Interpolates a hue and a saturation and applies both to the target through nodeColorShift.
 * initWithDuration wraps the hues and picks the shorter direction once, so update() can stay a
 * plain linear blend; clone and reverse reuse the prepared values.
 */
#include "ui/ColorAction.h"

#include <cmath>

#include "app/Utilities.h"

namespace morvane {
namespace {

constexpr double kTurn = 6.283185307179586;
constexpr double kHalfTurn = kTurn / 2;
// Beyond this many turns whole turns are taken off at once, so that the walk below always ends.
constexpr double kWalkLimit = 64 * kTurn;

}  // namespace

ColorAction* ColorAction::create(float duration, float hueFrom, float hueTo, float saturationFrom, float saturationTo) {
    return engine::createAutoreleasedWith<ColorAction>(&ColorAction::initWithDuration, duration, hueFrom, hueTo,
                                                       saturationFrom, saturationTo);
}

double ColorAction::normalisedHue(double hue) {
    // An infinite hue would keep the loops below running for ever, as taking a turn off infinity
    // changes nothing.
    if (!std::isfinite(hue)) return 0.0;
    // Near 1e17 neighbouring doubles are 16 apart, so subtracting 6.28 would leave the hue as it
    // was. fmod keeps the sign, and the first loop then lifts a negative rest.
    if (std::fabs(hue) > kWalkLimit) hue = std::fmod(hue, kTurn);
    while (hue < 0) hue += kTurn;
    while (hue > kTurn) hue -= kTurn;
    return hue;
}

bool ColorAction::initWithDuration(float duration, float hueFrom, float hueTo, float saturationFrom,
                                   float saturationTo) {
    if (!ActionInterval::initWithDuration(duration)) return false;
    _hueFrom = normalisedHue(hueFrom);
    _hueTo = normalisedHue(hueTo);
    // Raises the smaller hue by a turn when the direct way is longer than half a turn. From 6.1 to
    // 0.2 the end becomes about 6.48, a step of 0.38 instead of -5.9; a stored hue may therefore
    // exceed 2π.
    if (std::fabs(_hueFrom - _hueTo) > kHalfTurn) (_hueFrom < _hueTo ? _hueFrom : _hueTo) += kTurn;
    _saturationFrom = saturationFrom;
    _saturationTo = saturationTo;
    return true;
}

ColorAction* ColorAction::withNormalisedValues(double hueFrom, double hueTo, float saturationFrom,
                                               float saturationTo) const {
    // The hues are written afterwards because passing them through create would narrow them to
    // float and wrap them again.
    ColorAction* action = create(_duration, 0, 0, saturationFrom, saturationTo);
    if (action) {
        action->_hueFrom = hueFrom;
        action->_hueTo = hueTo;
    }
    return action;
}

ColorAction* ColorAction::clone() const {
    return withNormalisedValues(_hueFrom, _hueTo, _saturationFrom, _saturationTo);
}

ColorAction* ColorAction::reverse() const {
    return withNormalisedValues(_hueTo, _hueFrom, _saturationTo, _saturationFrom);
}

void ColorAction::update(float t) {
    const float hue = static_cast<float>(_hueFrom + (_hueTo - _hueFrom) * t);
    const float saturation = _saturationFrom + (_saturationTo - _saturationFrom) * t;
    Utilities::Color::nodeColorShift(_target, hue, saturation);
}

}  // namespace morvane
