#pragma once
#include <functional>

#include "engine/base/RefPtr.h"
#include "engine/base/Value.h"

namespace morvane {

class Popup;

// The options dialog's cloud button while signed out: sign in, wait, load the cloud copy and take
// it when it is newer (asking first when another device saved it), then reload the menu; a copy that
// is not newer, or any failure, changes nothing and only lifts the blur.
class CloudSignIn {
public:
    // Seconds between a successful sign-in and the load.
    static constexpr float LOAD_DELAY = 3.0f;

    // `signedIn` tells the dialog the sign-in's answer (the cloud button's frame).
    static void start(Popup* options, std::function<void(bool signedIn)> signedIn);

private:
    static void load(engine::WeakRef<Popup> options);
    static void loaded(engine::WeakRef<Popup> options, bool failed, bool fromOtherDevice, bool newer,
                       const engine::ValueMap& dictionary);
    static void apply(const engine::ValueMap& dictionary);
    static void finish(engine::WeakRef<Popup> options, bool failed, bool newer);
};

}  // namespace morvane
