#pragma once

namespace engine {

// The device's language as the platform reports it, numbered as the platform numbers it.
enum class LanguageType : int {
    ENGLISH = 0,
    CHINESE,
    FRENCH,
    ITALIAN,
    GERMAN,
    SPANISH,
    DUTCH,
    RUSSIAN,
    KOREAN,
    JAPANESE,
    HUNGARIAN,
    PORTUGUESE,
    ARABIC,
    NORWEGIAN,
    POLISH,
    TURKISH,
    UKRAINIAN,
    ROMANIAN,
    BULGARIAN,
};

// The current device language: English until the host (or a test) sets another.
class DeviceLanguage {
public:
    static LanguageType getCurrent();
    static void setCurrent(LanguageType language);
};

}  // namespace engine
