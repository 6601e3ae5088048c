/*
 * Turns two settings into the request address for a country lookup, and the service's reply into a
 * country code or a failure; sending the request is left to the caller. read() checks from the
 * outside in: transport, status, size, JSON, member, kind, form. The first check that fails ends
 * it through failed() or refused(), which log the reason and return an empty code.
 */
#include "data/CountryLookup.h"

#include <rapidjson/document.h>

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/base/Settings.h"
#include "engine/io/JsonReader.h"
#include "engine/net/HttpTransport.h"

namespace morvane {
namespace {

constexpr long kStatusOk = 200;
constexpr const char* kCountryMember = "countryCode";

// ASCII classes, whatever the process locale.
bool isUpper(char c) { return c >= 'A' && c <= 'Z'; }
// Letters and digits only, so a key cannot carry an & or # that would change the query.
bool isKeyCharacter(char c) { return isUpper(c) || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'); }
// The colon allows a port; a slash or question mark does not pass, so the fixed path stays in
// place.
bool isHostCharacter(char c) { return isKeyCharacter(c) || c == '.' || c == '-' || c == ':'; }

bool allOf(const std::string& text, bool (*fits)(char)) {
    // all_of() is true for an empty range, hence the separate test.
    return !text.empty() && std::all_of(text.begin(), text.end(), fits);
}

bool isCountryCode(const std::string& code) { return code.size() == 2 && isUpper(code[0]) && isUpper(code[1]); }

CountryLookup::Answer failed(const std::string& why) {
    engine::Log::line("CountryLookup: " + why + "; the country stays unknown for good");
    return {CountryLookup::Outcome::Failed, ""};
}

// An answer this service would not give: nothing of it is kept, and it counts as a failure.
CountryLookup::Answer refused(const std::string& why) { return failed("answer refused, " + why); }

}  // namespace

std::string CountryLookup::requestAddress() {
    const std::string host = engine::Settings::getInstance()->get(HOST_SETTING);
    const std::string key = engine::Settings::getInstance()->get(KEY_SETTING);
    if (host.empty() || key.empty()) {
        engine::Log::line("CountryLookup: the geolocation host or key is not set; no lookup");
        return "";
    }
    if (!allOf(host, isHostCharacter) || !allOf(key, isKeyCharacter)) {
        engine::Log::line("CountryLookup: the geolocation host or key does not fit in an address; no lookup");
        return "";
    }
    return "https://" + host + "/json/?key=" + key + "&fields=" + kCountryMember;
}

CountryLookup::Answer CountryLookup::read(const engine::HttpResponse& response) {
    if (!response.succeeded) return failed("no answer from the geolocation service");
    if (response.statusCode != kStatusOk) {
        return failed("the geolocation service answered with status " + std::to_string(response.statusCode));
    }
    // Tested before parsing, so an oversized body costs no parse; exactly 16384 bytes still pass.
    if (response.body.size() > MAX_ANSWER_BYTES) return refused("too long");
    rapidjson::Document document;
    const std::string problem =
        engine::JsonReader::parse(std::string_view(response.body.data(), response.body.size()), document);
    if (!problem.empty()) return refused("not a JSON object (" + problem + ")");
    // FindMember() needs an object, and a JSON array or number can be well formed without being
    // one.
    if (!document.IsObject()) return refused("not a JSON object");
    auto member = document.FindMember(kCountryMember);
    if (member == document.MemberEnd()) return failed("the geolocation service named no country");
    if (!member->value.IsString()) return refused("the country is not a text");
    // Passing the length keeps embedded zero characters, so "US" followed by a zero and more text
    // is refused for its size instead of being cut to US.
    const std::string code(member->value.GetString(), member->value.GetStringLength());
    if (!isCountryCode(code)) return refused("the country is not two upper-case letters");
    return {Outcome::Code, code};
}

}  // namespace morvane
