#pragma once
#include <string>

#include "engine/actions/ActionInterval.h"

namespace morvane {

// Counts a number on a score label (its digits) or on a game label (prefix, number, suffix).
class ScoreAction : public engine::ActionInterval {
public:
    static ScoreAction* create(float duration, const std::string& prefix, const std::string& suffix, int from, int to);
    bool initWithDuration(float duration, const std::string& prefix, const std::string& suffix, int from, int to);

    ScoreAction* clone() const override;
    // From and to swapped.
    ScoreAction* reverse() const override;
    // Shows `from` at once.
    void startWithTarget(engine::Node* target) override;
    // from + (to − from) · t in single precision, cut toward zero.
    void update(float t) override;

    // The value shown at progress t.
    int valueAt(float t) const;

private:
    void show(int value);

    std::string _prefix;
    std::string _suffix;
    int _from = 0;
    int _to = 0;
    bool _targetIsScoreLabel = false;
};

}  // namespace morvane
