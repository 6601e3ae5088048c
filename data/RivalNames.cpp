/*
 * Turns the JSON list of rival names into entries, tolerating bad data: an unusable document gives
 * an empty list, an unusable element or member only leaves fields unset. Either case writes one
 * log line.
 */
#include "data/RivalNames.h"

#include <rapidjson/document.h>

#include "engine/base/Log.h"
#include "engine/io/FileUtils.h"
#include "engine/io/JsonReader.h"

namespace morvane {
namespace {

// An absent member is normal and leaves `odd` alone; one that is present but no string, JSON null
// included, sets it. The flag is never cleared here, so one variable can gather the result of many
// calls.
std::optional<std::string> textMember(const rapidjson::Value& object, const char* name, bool& odd) {
    auto member = object.FindMember(name);
    if (member == object.MemberEnd()) return std::nullopt;
    if (!member->value.IsString()) {
        odd = true;
        return std::nullopt;
    }
    return std::string(member->value.GetString(), member->value.GetStringLength());
}

}  // namespace

std::vector<RivalNames::Entry> RivalNames::read() {
    return parse(engine::FileUtils::getInstance()->getStringFromFile(fileName()));
}

std::vector<RivalNames::Entry> RivalNames::parse(const std::string& text) {
    rapidjson::Document document;
    const std::string problem = engine::JsonReader::parse(text, document);
    // The order matters: rapidjson allows member lookups only on an object, and operator[] needs
    // the member to exist.
    if (!problem.empty() || !document.IsObject() || !document.HasMember("names") || !document["names"].IsArray()) {
        engine::Log::line("RivalNames: " + fileName() + " is missing or holds no \"names\" list" +
                          (problem.empty() ? "" : " (" + problem + ")"));
        return {};
    }
    std::vector<Entry> entries;
    bool odd = false;
    for (const rapidjson::Value& element : document["names"].GetArray()) {
        Entry entry;
        if (element.IsObject()) {
            entry.userid = textMember(element, "userid", odd);
            entry.country = textMember(element, "country", odd);
        } else {
            odd = true;
        }
        // Added even when the element is no object, so entries keep the positions and number of
        // the list: {"userid": 7, "country": "FR"} keeps just its country.
        entries.push_back(std::move(entry));
    }
    if (odd)
        engine::Log::line("RivalNames: entries of " + fileName() +
                          " with members that are no text were read without them");
    return entries;
}

}  // namespace morvane
