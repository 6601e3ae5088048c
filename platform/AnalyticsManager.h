#pragma once
#include <map>
#include <string>
#include <vector>

namespace morvane {

// The one road of analytics events: each event is built on the host side through the bridge (name,
// the common parameters, the caller's parameters, product lists or a reward object) and recorded.
// First-time-user steps are sent once per installation. Main thread only.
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

    // One line of a product list; only the members of its kind are read.
    struct ProductLine {
        enum Kind : int { ITEM = 0, VIRTUAL_CURRENCY = 1, REAL_CURRENCY = 2 };
        int kind = ITEM;
        std::string itemName;
        std::string itemType;
        int itemAmount = 0;
        std::string currencyName;
        std::string currencyType;
        int currencyAmount = 0;
        std::string realCurrencyType;
        float realCurrencyAmount = 0.0f;

        static ProductLine Item(const std::string& name, const std::string& type, int amount);
        static ProductLine VirtualCurrency(const std::string& name, const std::string& type, int amount);
    };
    using Products = std::vector<ProductLine>;

    struct Event {
        enum Kind : int { PLAIN = 0, TRANSACTION = 1, REWARD = 2 };
        int kind = PLAIN;
        std::string name;
        Parameters parameters;
        Products productsReceived;  // transactions
        Products productsSpent;     // transactions
        std::string rewardName;     // rewards
        Products rewardProducts;    // rewards
    };

    // Settings (engine::Settings) naming the analytics service; empty unless the build sets them.
    static constexpr const char* kEnvironmentKey = "analytics_environment_key";
    static constexpr const char* kCollectUrl = "analytics_collect_url";
    static constexpr const char* kEngageUrl = "analytics_engage_url";

    static AnalyticsManager* getInstance();
    virtual ~AnalyticsManager() = default;

    static std::string commonFirstSessionKey() { return "ANALYTICS_MANAGER_COMMON_FIRST_SESSION"; }
    static std::string ftueKey(const std::string& stepName) { return "ANALYTICS_MANAGER_FTUE_EVENT_" + stepName; }

    void start();

    void sendEvent(std::string name, Parameters parameters);
    void sendTransactionEvent(std::string name, Parameters parameters, Products productsReceived,
                              Products productsSpent);
    void sendRewardEvent(std::string name, Parameters parameters, std::string rewardName, Products rewardProducts);
    void sendEvent(Event event);

    // Sends the step once per installation; a name that is no step is ignored for good.
    void sendFtueEvent(const std::string& stepName);
    bool isFtueEventSent(const std::string& stepName);
    // Position of the step counted from 1; 0 for a name that is no step.
    int getFtueStepNumber(const std::string& stepName) const;

    void contextHasChanged(int context);
    int getContext() const { return _context; }
    void firstSessionEnded() { _commonFirstSession = false; }
    bool isCommonFirstSession() const { return _commonFirstSession; }
    // The service uploads by itself; kept as the place where the game asks for it.
    void upload() {}
    // The B group of the installation keeps the same steps.
    void changeFtueSteps() {}
    // Deletes the first-session flag and every step flag; what is in memory stays until the next launch.
    void erase();

    virtual void setIsBossCreatedByAnalytics(bool created) { _isBossCreatedByAnalytics = created; }
    bool getIsBossCreatedByAnalytics() const { return _isBossCreatedByAnalytics; }

    // One bridge call each, with the same arguments.
    void createEvent(const std::string& name);
    void addIntParam(const std::string& key, int value);
    void addFloatParam(const std::string& key, float value);
    void addBooleanParam(const std::string& key, bool value);
    void addStringParam(const std::string& key, const std::string& value);
    void createComplexObject();
    void addComplexObject(const std::string& key);
    void createProduct();
    void addItemToProduct(const std::string& name, const std::string& type, int amount);
    void addVirtualCurrencyToProduct(const std::string& name, const std::string& type, int amount);
    void addRealCurrencyToProduct(const std::string& type, float amount);
    void addProduct(const std::string& key);
    void recordEvent();

private:
    AnalyticsManager();

    static Event makeEvent(int kind, std::string name, Parameters parameters);

    void addParameter(const std::string& key, const Value& value);
    void sendProducts(const std::string& key, const Products& products);

    bool _isBossCreatedByAnalytics = false;
    bool _commonFirstSession = true;
    int _context = OUTSIDE_RUN;
};

}  // namespace morvane
