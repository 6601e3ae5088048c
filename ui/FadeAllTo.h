#pragma once
#include <cstdint>
#include <map>
#include <vector>

#include "engine/actions/ActionInterval.h"
#include "engine/base/RefVector.h"

namespace morvane {

// Fades the target and its whole subtree (breadth first) to an opacity, after an optional delay.
// Excluded nodes keep their opacity together with their subtrees; a game button is faded as one
// whole by its own opacity setter. With `fromZero` the tree starts at 0 and each node returns to
// its own opacity times the target opacity / 255. Nodes added after the start are not faded.
class FadeAllTo : public engine::ActionInterval {
public:
    static FadeAllTo* create(float duration, float opacity, bool fromZero, float delay,
                             const std::vector<engine::Node*>& excluded = {});
    bool initWithDuration(float duration, float opacity, bool fromZero, float delay,
                          const std::vector<engine::Node*>& excluded);

    FadeAllTo* clone() const override;
    // No reverse.
    FadeAllTo* reverse() const override { return nullptr; }
    void startWithTarget(engine::Node* target) override;
    // The fade waits out the delay first; the step in which the delay ends advances the fade by the
    // delay that was left, later steps by their dt.
    void step(float dt) override;
    void update(float t) override;

    float getRemainingDelay() const { return _delay; }
    size_t getFadedNodeCount() const { return _startOpacity.size(); }

private:
    bool isExcluded(const engine::Node* node) const;
    std::vector<engine::Node*> excludedNodes() const;
    void addToFade(engine::Node* node);

    float _opacity = 0.0f;
    bool _fromZero = false;
    float _delay = 0.0f;
    float _initialDelay = 0.0f;
    engine::RefVector<engine::Node*> _excluded;
    std::map<const engine::Node*, uint8_t> _startOpacity;
    std::map<const engine::Node*, uint8_t> _endOpacity;
};

}  // namespace morvane
