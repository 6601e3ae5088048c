#pragma once
#include "engine/actions/ActionInterval.h"

namespace morvane {

// Tweens the hue (radians) and saturation shift of a node's colour on the graphics card. Hues are
// brought into [0, 2π] and the tween turns the short way round the colour wheel.
class ColorAction : public engine::ActionInterval {
public:
    static ColorAction* create(float duration, float hueFrom, float hueTo, float saturationFrom, float saturationTo);
    bool initWithDuration(float duration, float hueFrom, float hueTo, float saturationFrom, float saturationTo);

    ColorAction* clone() const override;
    // The normalised values swapped.
    ColorAction* reverse() const override;
    void update(float t) override;

    double getHueFrom() const { return _hueFrom; }
    double getHueTo() const { return _hueTo; }
    float getSaturationFrom() const { return _saturationFrom; }
    float getSaturationTo() const { return _saturationTo; }

    // Adds or subtracts whole turns until the hue lies in [0, 2π].
    static double normalisedHue(double hue);

private:
    // A new action of the same duration with these values as they are.
    ColorAction* withNormalisedValues(double hueFrom, double hueTo, float saturationFrom, float saturationTo) const;

    double _hueFrom = 0.0;
    double _hueTo = 0.0;
    float _saturationFrom = 1.0f;
    float _saturationTo = 1.0f;
};

}  // namespace morvane
