#pragma once
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "host/BridgeJournal.h"

namespace host {

struct EventParameter {
    std::string key;
    BridgeArgument value;
};

struct ProductLine {
    enum class Kind { Item, VirtualCurrency, RealCurrency };
    Kind kind = Kind::Item;
    std::string name;  // empty for a real currency
    std::string type;
    int amount = 0;
    float realAmount = 0.0f;
};

struct ProductList {
    std::string key;
    std::vector<ProductLine> lines;
};

struct ComplexObject {
    std::string key;
    std::vector<EventParameter> parameters;
    std::vector<ProductList> products;
};

// One recorded event as the service behind the bridge would receive it.
struct AssembledEvent {
    std::string name;
    std::vector<EventParameter> parameters;  // in call order
    std::vector<ComplexObject> complexObjects;
    std::vector<ProductList> products;

    // The first parameter of that key, or null.
    const EventParameter* parameter(const std::string& key) const;
    std::vector<std::string> parameterKeys() const;
};

// Builds events from the one-call-at-a-time protocol of the analytics and attribution services:
// create, add parameters (to the open complex object while one is open), product lists and complex
// objects, record. Calls out of protocol are reported, never guessed at: a parameter with no open
// event is dropped, an event opened inside another replaces it. Any thread.
class EventAssembler {
public:
    void createEvent(const std::string& name);
    void addParameter(const std::string& key, BridgeArgument value);
    void createComplexObject();
    void addComplexObject(const std::string& key);
    void createProduct();
    void addProductLine(ProductLine line);
    void addProduct(const std::string& key);
    void recordEvent();

    std::vector<AssembledEvent> events() const;
    std::vector<std::string> protocolErrors() const;
    bool hasOpenEvent() const;
    void clear();

private:
    void report(std::string problem);

    mutable std::mutex _mutex;
    std::optional<AssembledEvent> _open;
    std::optional<ComplexObject> _openObject;
    std::optional<ProductList> _openProduct;
    std::vector<AssembledEvent> _recorded;
    std::vector<std::string> _errors;
};

}  // namespace host
