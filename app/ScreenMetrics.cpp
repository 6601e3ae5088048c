/*
 * Keeps the screen's reference size and scale factors, and turns a skeleton's name into a scale
 * read from a JSON file. Apart from the points-per-metre ratio, the values sit in one heap object
 * built on first use; building it also registers a reset that deletes it and restores the default
 * ratio. Until the file has been read, a scale lookup finds no entry and falls through to 1.
 */
#include "app/ScreenMetrics.h"

#include <rapidjson/document.h>

#include <set>

#include "engine/base/Log.h"
#include "engine/base/ResetRegistry.h"
#include "engine/io/FileUtils.h"
#include "engine/io/JsonReader.h"

namespace morvane {
namespace {

const char* const kSpineInnerScaleFile = "spine_inner_scale.json";

struct ScreenMetricsValues {
    engine::Size refSize;
    rapidjson::Document spineScales;
    float spineScaleMultiplier = 1.0f;
    std::set<std::string> namesWithoutScale;
};

ScreenMetricsValues* values = nullptr;

ScreenMetricsValues& metrics() {
    if (!values) {
        values = new ScreenMetricsValues();
        engine::ResetRegistry::add("ScreenMetrics", [] {
            delete values;
            // Null makes the next metrics() call build fresh values and register the reset again.
            values = nullptr;
            screen::ptmRatio = screen::DEFAULT_PTM_RATIO;
        });
    }
    return *values;
}

// A number-valued member, or null.
const rapidjson::Value* numberMember(const rapidjson::Document& document, const char* name) {
    // FindMember needs an object, and the document is still null until the file has been read.
    if (!document.IsObject()) return nullptr;
    auto member = document.FindMember(name);
    if (member == document.MemberEnd() || !member->value.IsNumber()) return nullptr;
    return &member->value;
}

}  // namespace

namespace screen {
float ptmRatio = DEFAULT_PTM_RATIO;
}  // namespace screen

// Through the values, whose reset brings the default back.
void setPTMRatio(float ratio) {
    metrics();
    screen::ptmRatio = ratio;
}

engine::Size getRefSize() { return metrics().refSize; }
void setRefSize(const engine::Size& size) { metrics().refSize = size; }

void readSpineInnerScale(bool hd, bool retina) {
    ScreenMetricsValues& m = metrics();
    std::string text = engine::FileUtils::getInstance()->getStringFromFile(kSpineInnerScaleFile);
    std::string problem = engine::JsonReader::parse(text, m.spineScales);
    m.namesWithoutScale.clear();
    if (problem.empty() && !m.spineScales.IsObject()) problem = "not an object";
    if (!problem.empty()) {
        engine::Log::format("%s: not a JSON object (%s); skeletons keep their own size", kSpineInnerScaleFile,
                            problem.c_str());
        // An empty object replaces whatever a failed parse left behind, so later lookups find
        // nothing.
        m.spineScales.SetObject();
    }
    // With one flag or none the multiplier keeps the value it had.
    if (hd && retina) m.spineScaleMultiplier = 2.0f;
}

float getSpineInnerScale(const std::string& name) {
    ScreenMetricsValues& m = metrics();
    const rapidjson::Value* scale = numberMember(m.spineScales, name.c_str());
    if (!scale) scale = numberMember(m.spineScales, "default");
    if (!scale) {
        // insert() reports true for a new name only, so a missing scale is logged once per name
        // until the file is read again.
        if (m.namesWithoutScale.insert(name).second) {
            engine::Log::format("%s: no scale for %s and no default", kSpineInnerScaleFile, name.c_str());
        }
        return 1.0f * m.spineScaleMultiplier;
    }
    // An entry of 0.5 with a multiplier of 2 gives 1.
    return static_cast<float>(scale->GetDouble()) * m.spineScaleMultiplier;
}

}  // namespace morvane
