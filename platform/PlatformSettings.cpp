/*
 * Reads the settings anew on each call and builds the store link from a non-empty package id
 * alone, so callers can test for empty.
 */
#include "platform/PlatformSettings.h"

#include "engine/base/Settings.h"

namespace morvane {

std::string PlatformSettings::storePackageId() { return engine::Settings::getInstance()->get(kStorePackageId); }

std::string PlatformSettings::storePageAddress() {
    std::string id = storePackageId();
    return id.empty() ? std::string() : "market://details?id=" + id;
}

std::string PlatformSettings::supportMailAddress() { return engine::Settings::getInstance()->get(kSupportMail); }

}  // namespace morvane
