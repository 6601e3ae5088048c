#pragma once
#include <rapidjson/document.h>

#include <string>

#include "engine/base/SafeFormat.h"

namespace morvane {

// The texts the player reads, looked up by key in the localisation file of the device language
// ("localization_" + locale + ".json", one flat JSON object). A missing key shows the key itself.
class LocalizableManager {
public:
    static LocalizableManager* getInstance();

    // The locale of the device language; the fallback locale for languages without one.
    std::string getDeviceLocale() const;
    // Loads the device locale's file, or the fallback's when that one is missing or broken.
    void setLocale();
    // Reloads when the device locale changed; false when it is the one loaded.
    bool changeLocale();

    std::string getStringForKey(const std::string& key) const;
    // The text of `key` filled with `args`. A translation whose placeholders do not match the
    // English text's (or the arguments) is replaced by the English text, then by the key itself,
    // which carries the same placeholders.
    std::string getFormattedStringForKey(const std::string& key, const engine::SafeFormat::Args& args);

    const std::string& getLocale() const { return _locale; }
    const std::string& getFallbackLocale() const { return _fallbackLocale; }

private:
    LocalizableManager() = default;

    static std::string fileNameForLocale(const std::string& locale);
    // Parses the locale's file into `document`; empty when it reads, else what is wrong with it.
    static std::string loadDocument(const std::string& locale, rapidjson::Document& document);
    static std::string textOf(const rapidjson::Document& document, const std::string& key);
    // The fallback locale's text of `key`; its file is read on first need.
    std::string fallbackTextForKey(const std::string& key);

    std::string _locale;
    std::string _fallbackLocale = "en_EN";
    rapidjson::Document _document;
    rapidjson::Document _fallbackDocument;
    bool _fallbackDocumentLoaded = false;
};

}  // namespace morvane
