#pragma once

namespace gamekit {

// Social login of the kit: nothing on this platform needs initialising.
class SocialLogin {
public:
    static void init() {}
};

}  // namespace gamekit
