#pragma once
#include <functional>

#include "engine/base/Ref.h"

namespace morvane {

// A reference-counted holder of one callback, for places that take an engine object.
class CallbackRef : public engine::Ref {
public:
    using Callback = std::function<void(engine::Ref*)>;

    static CallbackRef* create(Callback callback);
    bool init(Callback callback);

    Callback callback;
};

}  // namespace morvane
