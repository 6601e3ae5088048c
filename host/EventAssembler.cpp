/*
 * Builds events from a sequence of calls and keeps the finished ones. An event is opened, filled
 * with parameters, complex objects and product lists, and moved to the recorded list by
 * recordEvent(). At most one event, one object and one product list are open at a time, and an
 * object or list can only be opened while an event is. A call out of order does not throw: it
 * leaves a line in the error list. Every public method locks the mutex, so each step is atomic,
 * but the steps of two threads share the same open event.
 */
#include "host/EventAssembler.h"

namespace host {

// With duplicate keys the first one added wins. The pointer leads into this event's own vector and
// is valid only while that stays unchanged.
const EventParameter* AssembledEvent::parameter(const std::string& key) const {
    for (const EventParameter& p : parameters) {
        if (p.key == key) return &p;
    }
    return nullptr;
}

std::vector<std::string> AssembledEvent::parameterKeys() const {
    std::vector<std::string> keys;
    for (const EventParameter& p : parameters) keys.push_back(p.key);
    return keys;
}

// Takes no lock: its callers already hold _mutex, which also guards _errors.
void EventAssembler::report(std::string problem) { _errors.push_back(std::move(problem)); }

void EventAssembler::createEvent(const std::string& name) {
    std::lock_guard<std::mutex> lock(_mutex);
    if (_open) report("event '" + name + "' opened inside event '" + _open->name + "', which is lost");
    _open = AssembledEvent();
    _open->name = name;
    // Parts left open by a lost event are dropped, so they cannot end up in the new one.
    _openObject.reset();
    _openProduct.reset();
}

void EventAssembler::addParameter(const std::string& key, BridgeArgument value) {
    std::lock_guard<std::mutex> lock(_mutex);
    if (!_open) return report("parameter '" + key + "' with no open event");
    // While a complex object is open, parameters go to it; after addComplexObject() they go to the
    // event again.
    auto& target = _openObject ? _openObject->parameters : _open->parameters;
    target.push_back({key, std::move(value)});
}

void EventAssembler::createComplexObject() {
    std::lock_guard<std::mutex> lock(_mutex);
    if (!_open) return report("complex object created with no open event");
    if (_openObject) report("complex object created inside another, which is lost");
    // Replaces an object still open, so its contents are gone; the event itself continues.
    _openObject = ComplexObject();
}

void EventAssembler::addComplexObject(const std::string& key) {
    std::lock_guard<std::mutex> lock(_mutex);
    if (!_open || !_openObject) return report("complex object '" + key + "' added with none open");
    _openObject->key = key;
    _open->complexObjects.push_back(std::move(*_openObject));
    // Moving the value out leaves the optional engaged, so it needs the reset to count as closed.
    _openObject.reset();
}

void EventAssembler::createProduct() {
    std::lock_guard<std::mutex> lock(_mutex);
    if (!_open) return report("product list created with no open event");
    if (_openProduct) report("product list created inside another, which is lost");
    _openProduct = ProductList();
}

void EventAssembler::addProductLine(ProductLine line) {
    std::lock_guard<std::mutex> lock(_mutex);
    // Checking the list is enough, since one is open only while an event is.
    if (!_openProduct) return report("product line '" + line.name + "' with no open product list");
    _openProduct->lines.push_back(std::move(line));
}

void EventAssembler::addProduct(const std::string& key) {
    std::lock_guard<std::mutex> lock(_mutex);
    if (!_open || !_openProduct) return report("product list '" + key + "' added with none open");
    _openProduct->key = key;
    // The target is chosen when the list is added, not when it is created. Created inside an
    // object and added before addComplexObject(), it belongs to the object; added after, it
    // belongs to the event.
    auto& target = _openObject ? _openObject->products : _open->products;
    target.push_back(std::move(*_openProduct));
    _openProduct.reset();
}

// An object or list still open is reported and dropped, but the event is recorded with the parts
// already added to it.
void EventAssembler::recordEvent() {
    std::lock_guard<std::mutex> lock(_mutex);
    if (!_open) return report("event recorded with none open");
    if (_openObject) report("event '" + _open->name + "' recorded with a complex object still open");
    if (_openProduct) report("event '" + _open->name + "' recorded with a product list still open");
    _recorded.push_back(std::move(*_open));
    _open.reset();
    _openObject.reset();
    _openProduct.reset();
}

std::vector<AssembledEvent> EventAssembler::events() const {
    std::lock_guard<std::mutex> lock(_mutex);
    return _recorded;
}

std::vector<std::string> EventAssembler::protocolErrors() const {
    std::lock_guard<std::mutex> lock(_mutex);
    return _errors;
}

bool EventAssembler::hasOpenEvent() const {
    std::lock_guard<std::mutex> lock(_mutex);
    return _open.has_value();
}

// Forgets the open event as well as the recorded ones, so a following addParameter() is reported
// as having no open event.
void EventAssembler::clear() {
    std::lock_guard<std::mutex> lock(_mutex);
    _open.reset();
    _openObject.reset();
    _openProduct.reset();
    _recorded.clear();
    _errors.clear();
}

}  // namespace host
