#pragma once
#include <string>

namespace engine {
struct HttpResponse;
}

namespace morvane {

// The one question to the IP-geolocation service: the address it is asked at, built from two
// settings that are empty unless given, and the reading of its answer.
class CountryLookup {
public:
    static constexpr const char* HOST_SETTING = "geolocation_host";  // SKYREAVE_GEOLOCATION_HOST
    static constexpr const char* KEY_SETTING = "geolocation_key";    // SKYREAVE_GEOLOCATION_KEY
    // Longer answers are no answer of this service.
    static constexpr size_t MAX_ANSWER_BYTES = 16 * 1024;

    // "https://" host "/json/?key=" key "&fields=countryCode"; "" with one log line (never showing
    // the key) while either setting is missing or holds what does not belong in an address.
    static std::string requestAddress();

    enum class Outcome {
        Code,    // the service named the country
        Failed,  // no answer, another status, or an answer without a readable country: remembered as ""
    };
    struct Answer {
        Outcome outcome;
        std::string code;  // two upper-case letters with Code, else ""
    };
    // A failure logs one line.
    static Answer read(const engine::HttpResponse& response);
};

}  // namespace morvane
