#pragma once
#include <functional>

#include "engine/actions/ActionInterval.h"

namespace morvane {

// Hands the progress t to a callback at every update.
class MultiCallFunc : public engine::ActionInterval {
public:
    using Callback = std::function<void(float)>;

    static MultiCallFunc* create(float duration, Callback callback);

    MultiCallFunc* clone() const override;
    // No reverse.
    MultiCallFunc* reverse() const override { return nullptr; }
    void update(float t) override;
    virtual bool initWithDuration(float duration, Callback callback);

private:
    Callback _callback;
};

}  // namespace morvane
