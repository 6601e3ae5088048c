/*
 * Sets a fresh tint with full blue on the target at each update and keeps no state between
 * updates, so reversing gives just another copy.
 */
#include "ui/LightningAction.h"

#include "engine/base/Random.h"
#include "engine/scene/Node.h"
#include "ui/LowByte.h"

namespace morvane {
namespace {

constexpr float kSteadyFrom = 0.75f;
constexpr double kTintRange = 100.0;

uint8_t coldPart() { return lowByte(engine::random::rand48().nextUnit() * kTintRange); }

}  // namespace

LightningAction* LightningAction::create(float duration, float extra) {
    return engine::createAutoreleased<LightningAction>(duration, extra);
}

bool LightningAction::init(float duration, float extra) {
    _extra = extra;
    return initWithDuration(duration);
}

LightningAction* LightningAction::clone() const { return create(getDuration(), _extra); }

LightningAction* LightningAction::reverse() const { return create(getDuration(), _extra); }

void LightningAction::update(float t) {
    if (!_target) return;
    if (t > kSteadyFrom) {
        // t = 0.8 gives 204 and t = 1 gives 255, full white. Above 1 the low byte would wrap round
        // to dark.
        const uint8_t k = lowByte(t * 255.0);
        _target->setColor(engine::Color3B(k, k, 255));
        return;
    }
    // Two statements fix which draw becomes red and which green; the evaluation order of arguments
    // is unspecified.
    const uint8_t red = coldPart();
    const uint8_t green = coldPart();
    _target->setColor(engine::Color3B(red, green, 255));
}

}  // namespace morvane
