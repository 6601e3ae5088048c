#pragma once

namespace morvane {

// Something on screen that may answer the Android back key. The back-key walk asks the nodes of the
// running scene, the last drawn first, and stops at the first that answers true (handled).
class AndroidBackButtonDelegate {
public:
    virtual ~AndroidBackButtonDelegate() = default;
    virtual bool didTapAndroidBackButton() = 0;
};

}  // namespace morvane
