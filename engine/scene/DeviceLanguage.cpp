/*
 * Keeps the language in a heap value that the first setCurrent allocates; reading before that
 * allocates nothing and gives English.
 */
#include "engine/scene/DeviceLanguage.h"

#include "engine/base/ResetRegistry.h"

namespace engine {
namespace {

LanguageType* current = nullptr;

}  // namespace

LanguageType DeviceLanguage::getCurrent() { return current ? *current : LanguageType::ENGLISH; }

void DeviceLanguage::setCurrent(LanguageType language) {
    if (!current) {
        current = new LanguageType(language);
        registerSingleton(current, "DeviceLanguage");
    }
    *current = language;
}

}  // namespace engine
