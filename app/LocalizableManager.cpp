/*
 * Looks up texts in a JSON document that setLocale loads for the device language when the
 * singleton is first used. `_locale` and `_document` change together there, with the fallback
 * locale standing in for a file that cannot be read. Plain lookups use that document alone.
 * Formatted ones also fetch the fallback text, from a second document if another locale is loaded.
 */
#include "app/LocalizableManager.h"

#include "engine/base/Log.h"
#include "engine/base/ResetRegistry.h"
#include "engine/io/FileUtils.h"
#include "engine/io/JsonReader.h"
#include "engine/scene/DeviceLanguage.h"

namespace morvane {
namespace {

LocalizableManager* instance = nullptr;

// By the platform's language numbering.
const char* const kLocaleByLanguage[] = {
    "en_EN", "zh_CN", "fr_FR", "it_IT", "de_DE", "es_ES", "nl_NL", "ru_RU", "ko_KO", "ja_JA",
    "hu_HU", "pt_PT", "ar_AR", "nb_NB", "pl_PL", "tr_TR", "uk_UK", "ro_RO", "bg_BG",
};

}  // namespace

LocalizableManager* LocalizableManager::getInstance() {
    if (!instance) {
        instance = new LocalizableManager();
        engine::registerSingleton(instance, "LocalizableManager");
        instance->setLocale();
    }
    return instance;
}

// The language number is the index into the table, so the order of its entries matters: 2 gives
// "fr_FR". Numbers below 0 or from 19 up give the fallback.
std::string LocalizableManager::getDeviceLocale() const {
    int language = static_cast<int>(engine::DeviceLanguage::getCurrent());
    int known = static_cast<int>(sizeof kLocaleByLanguage / sizeof kLocaleByLanguage[0]);
    return language >= 0 && language < known ? kLocaleByLanguage[language] : _fallbackLocale;
}

std::string LocalizableManager::fileNameForLocale(const std::string& locale) {
    return "localization_" + locale + ".json";
}

std::string LocalizableManager::loadDocument(const std::string& locale, rapidjson::Document& document) {
    auto* files = engine::FileUtils::getInstance();
    std::string name = fileNameForLocale(locale);
    std::string text = files->isFileExist(name) ? files->getStringFromFile(name) : std::string();
    std::string problem = text.empty() ? "missing or empty" : engine::JsonReader::parse(text, document);
    if (problem.empty() && !document.IsObject()) problem = "not a JSON object";
    // Drops whatever was parsed, so that textOf meets a non-object and answers with the key.
    if (!problem.empty()) document.SetNull();
    return problem;
}

void LocalizableManager::setLocale() {
    _locale = getDeviceLocale();
    const std::string problem = loadDocument(_locale, _document);
    if (problem.empty()) return;
    std::string failed = fileNameForLocale(_locale);
    _locale = _fallbackLocale;
    // When the file that failed is the fallback's own, it is not read again and the first problem
    // is reported.
    const std::string fallbackProblem =
        failed != fileNameForLocale(_fallbackLocale) ? loadDocument(_fallbackLocale, _document) : problem;
    if (fallbackProblem.empty()) {
        engine::Log::line("LocalizableManager: " + failed + " is missing or broken (" + problem + "); using " +
                          _fallbackLocale);
        return;
    }
    engine::Log::line("LocalizableManager: " + fileNameForLocale(_fallbackLocale) + " is missing or broken (" +
                      fallbackProblem + "); texts show their keys");
}

bool LocalizableManager::changeLocale() {
    // Compares with the locale in use, not the one first tried: after a fallback from fr_FR to
    // en_EN, a French device makes each call try its file again and return true.
    if (getDeviceLocale() == _locale) return false;
    setLocale();
    return true;
}

std::string LocalizableManager::textOf(const rapidjson::Document& document, const std::string& key) {
    if (!document.IsObject()) return key;
    // StringRef points into `key` without copying it, which is enough for the length of the
    // search.
    auto member = document.FindMember(rapidjson::StringRef(key.data(), key.size()));
    if (member == document.MemberEnd() || !member->value.IsString()) return key;
    return std::string(member->value.GetString(), member->value.GetStringLength());
}

std::string LocalizableManager::getStringForKey(const std::string& key) const { return textOf(_document, key); }

std::string LocalizableManager::fallbackTextForKey(const std::string& key) {
    if (_locale == _fallbackLocale) return textOf(_document, key);
    if (!_fallbackDocumentLoaded) {
        // Set before loading, so a missing or broken file is tried once and later calls just
        // return the key.
        _fallbackDocumentLoaded = true;
        loadDocument(_fallbackLocale, _fallbackDocument);
    }
    return textOf(_fallbackDocument, key);
}

std::string LocalizableManager::getFormattedStringForKey(const std::string& key, const engine::SafeFormat::Args& args) {
    std::string english = fallbackTextForKey(key);
    // The fallback text must itself accept the arguments before it can back up a translation;
    // otherwise the key takes its place.
    if (!engine::SafeFormat::tryFormat(english, args)) english = key;
    return engine::SafeFormat::formatTranslated(getStringForKey(key), english, args);
}

}  // namespace morvane
