/*
 * Looks up named text settings from three layers: values set by code, then environment variables,
 * then values read from files. Files are merged into their own layer, so loading one never hides a
 * value from the other two. The mutex guards both maps.
 */
#include "engine/base/Settings.h"

#include <cctype>
#include <cstdlib>
#include <fstream>

#include "engine/base/Log.h"
#include "engine/base/ResetRegistry.h"

namespace engine {
namespace {

Settings* s_settings = nullptr;

std::string trimmed(const std::string& text) {
    // '\r' counts as blank, so files with Windows line ends read the same.
    size_t begin = text.find_first_not_of(" \t\r");
    if (begin == std::string::npos) return "";
    size_t end = text.find_last_not_of(" \t\r");
    return text.substr(begin, end - begin + 1);
}

}  // namespace

Settings* Settings::getInstance() {
    if (!s_settings) {
        s_settings = new Settings();
        registerSingleton(s_settings, "Settings");
    }
    return s_settings;
}

Settings::Settings() {
    const char* file = std::getenv("SKYREAVE_SETTINGS_FILE");
    if (file && *file) loadFile(file);
}

std::string Settings::environmentName(const std::string& name) {
    std::string out = "SKYREAVE_";
    // Only letters change; a '.' or '-' in the name stays as it is.
    for (char c : name) out += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return out;
}

std::string Settings::get(const std::string& name) const {
    std::lock_guard<std::mutex> lock(_mutex);
    auto given = _overrides.find(name);
    if (given != _overrides.end()) return given->second;
    const char* fromEnvironment = std::getenv(environmentName(name).c_str());
    // A variable that is set but empty still wins over the file.
    if (fromEnvironment) return fromEnvironment;
    auto inFile = _fromFile.find(name);
    // An unknown name and an empty value both give an empty string.
    return inFile != _fromFile.end() ? inFile->second : std::string();
}

void Settings::set(const std::string& name, const std::string& value) {
    std::lock_guard<std::mutex> lock(_mutex);
    _overrides[name] = value;
}

bool Settings::loadFile(const std::string& path) {
    std::ifstream in(path);
    if (!in) {
        Log::line("settings: cannot read " + path);
        return false;
    }
    std::map<std::string, std::string> read;
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        std::string text = trimmed(line);
        if (text.empty() || text[0] == '#') continue;
        // Splits at the first '=', so "a = b=c" gives "a" the value "b=c".
        size_t equals = text.find('=');
        if (equals == std::string::npos) {
            Log::line("settings: line " + std::to_string(number) + " of " + path + " has no '=', ignored");
            continue;
        }
        std::string name = trimmed(text.substr(0, equals));
        // A name repeated in the file keeps its last value.
        if (!name.empty()) read[name] = trimmed(text.substr(equals + 1));
    }
    std::lock_guard<std::mutex> lock(_mutex);
    // Names from earlier files stay unless this file gives them again.
    for (auto& entry : read) _fromFile[entry.first] = entry.second;
    return true;
}

}  // namespace engine
