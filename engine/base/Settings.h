#pragma once
#include <map>
#include <mutex>
#include <string>

namespace engine {

// Keys and addresses that must not live in the source: read at start from the environment or from a
// settings file, empty when nobody set them. A setting `some_name` is looked up, in this order, as a
// value given through `set`, as the environment variable `SKYREAVE_SOME_NAME`, and as the line
// `some_name = value` of the file named by `SKYREAVE_SETTINGS_FILE` (or given to `loadFile`).
// Safe to read from any thread.
class Settings {
public:
    static Settings* getInstance();

    std::string get(const std::string& name) const;
    // Overrides the environment and the file (hosts and tests).
    void set(const std::string& name, const std::string& value);
    // Reads `name = value` lines; `#` starts a comment line. Returns false when the file cannot be read.
    bool loadFile(const std::string& path);

    // "store_package_id" -> "SKYREAVE_STORE_PACKAGE_ID".
    static std::string environmentName(const std::string& name);

private:
    Settings();

    mutable std::mutex _mutex;
    std::map<std::string, std::string> _overrides;
    std::map<std::string, std::string> _fromFile;
};

}  // namespace engine
