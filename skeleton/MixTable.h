#pragma once
#include <map>
#include <string>
#include <utility>

namespace skeleton {

// Cross-fade durations from one animation to another, by name. Entries stay until replaced.
class MixTable {
public:
    void setMix(const std::string& from, const std::string& to, float duration);
    // The stored duration, else the default mix.
    float getMix(const std::string& from, const std::string& to) const;
    void setDefaultMix(float duration) { _defaultMix = duration; }
    float getDefaultMix() const { return _defaultMix; }

private:
    std::map<std::pair<std::string, std::string>, float> _durations;
    float _defaultMix = 0;
};

}  // namespace skeleton
