#pragma once
#include <map>
#include <string>
#include <vector>

namespace morvane {

// The one road of analytics events: each event is built on the host side through the bridge and
// recorded. First-time-user steps are sent once per installation.
class AnalyticsManager {
public:
    enum Context : int { OUTSIDE_RUN = 0, IN_RUN = 1 };

    // A tagged parameter value.
    struct Value {
        enum Type : int { INTEGER = 0, FLOAT = 1, BOOLEAN = 2, STRING = 3 };
        int type = INTEGER;
        int integerValue = 0;
        float floatValue = 0.0f;
        bool booleanValue = false;
        std::string stringValue;

        static Value Integer(int value);
        static Value Float(float value);
        static Value Boolean(bool value);
        static Value String(const std::string& value);
    };
    using Parameters = std::map<std::string, Value>;

    // Settings (engine::Settings) naming the analytics service; empty unless the build sets them.
    static constexpr const char* kEnvironmentKey = "analytics_environment_key";
    static constexpr const char* kCollectUrl = "analytics_collect_url";
    static constexpr const char* kEngageUrl = "analytics_engage_url";

    static AnalyticsManager* getInstance();
    virtual ~AnalyticsManager() = default;

    static std::string commonFirstSessionKey() { return "ANALYTICS_MANAGER_COMMON_FIRST_SESSION"; }
    static std::string ftueKey(const std::string& stepName) { return "ANALYTICS_MANAGER_FTUE_EVENT_" + stepName; }

    void start();
    void sendEvent(const std::string& name, const Parameters& parameters);
    // Sends the step once per installation; a name that is no step is ignored for good.
    void sendFtueEvent(const std::string& stepName);
    bool isFtueEventSent(const std::string& stepName);
    // Position of the step counted from 1; 0 for a name that is no step.
    int getFtueStepNumber(const std::string& stepName) const;
    void contextHasChanged(int context);
    void firstSessionEnded() { _commonFirstSession = false; }
    bool isCommonFirstSession() const { return _commonFirstSession; }
    void upload() {}

    virtual void setIsBossCreatedByAnalytics(bool created) { _isBossCreatedByAnalytics = created; }
    bool getIsBossCreatedByAnalytics() const { return _isBossCreatedByAnalytics; }

private:
    AnalyticsManager();

    void sendParameters(const Parameters& parameters);

    bool _isBossCreatedByAnalytics = false;
    bool _commonFirstSession = true;
    int _context = OUTSIDE_RUN;
};

}  // namespace morvane
