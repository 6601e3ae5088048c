#pragma once
#include <string>

namespace morvane {

// The platform addresses that are settings of the build (engine::Settings), empty when not given.
class PlatformSettings {
public:
    static constexpr const char* kStorePackageId = "store_package_id";  // SKYREAVE_STORE_PACKAGE_ID
    static constexpr const char* kSupportMail = "support_mail";         // SKYREAVE_SUPPORT_MAIL

    static std::string storePackageId();
    // "market://details?id=" and the package id; "" while the id is not set.
    static std::string storePageAddress();
    static std::string supportMailAddress();
};

}  // namespace morvane
