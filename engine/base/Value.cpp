/*
 * Implements a variant value whose scalars convert mostly through double and whose containers sit
 * behind shared pointers. A copy shares the container until mutableContainer is called, which
 * clones it if others hold it and sets _exposed; from then on sharedOrCopied clones for each new
 * copy. The const accessors neither clone nor set the flag. A container kind is expected to hold a
 * non-null pointer, which is why moves reset their source to none.
 */
#include "engine/base/Value.h"

#include <atomic>
#include <charconv>
#include <cmath>
#include <limits>

namespace engine {
namespace {

template <typename T>
using Shared = std::shared_ptr<T>;

// The number a text starts with, in the C locale's form; 0 when it starts with none.
double leadingNumber(const std::string& text) {
    const char* first = text.data();
    const char* last = first + text.size();
    while (first != last && (*first == ' ' || *first == '\t' || *first == '\n' || *first == '\r')) ++first;
    // from_chars takes neither leading blanks nor a plus sign, so both are skipped by hand. What
    // follows the number is ignored: "12px" reads as 12.
    if (first != last && *first == '+') ++first;
    double number = 0.0;
    auto result = std::from_chars(first, last, number, std::chars_format::general);
    if (result.ec == std::errc::result_out_of_range) {
        return (first != last && *first == '-') ? -std::numeric_limits<double>::infinity()
                                                : std::numeric_limits<double>::infinity();
    }
    return result.ec == std::errc() ? number : 0.0;
}

// Truncation toward zero that never leaves the target's range (a plain cast would be undefined).
template <typename Target>
Target clampedTruncation(double number) {
    if (std::isnan(number)) return 0;
    constexpr double lowest = static_cast<double>(std::numeric_limits<Target>::lowest());
    constexpr double highest = static_cast<double>(std::numeric_limits<Target>::max());
    // The limits are compared before the cast: 3e9 read as an int gives 2147483647, and -5.0 read
    // as unsigned gives 0.
    if (number <= lowest) return std::numeric_limits<Target>::lowest();
    if (number >= highest) return std::numeric_limits<Target>::max();
    return static_cast<Target>(number);
}

// Beyond the float range a plain cast would be undefined.
float toFloat(double number) {
    constexpr double highest = std::numeric_limits<float>::max();
    if (number > highest) return std::numeric_limits<float>::infinity();
    if (number < -highest) return -std::numeric_limits<float>::infinity();
    // NaN fails both comparisons above and stays NaN.
    return static_cast<float>(number);
}

template <typename Number>
std::string shortestText(Number number) {
    // Instantiated for the number's own type, since the shortest text depends on it: 0.1f gives
    // "0.1", but widened to double first it would give "0.10000000149011612".
    char buffer[64];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, number);
    return std::string(buffer, result.ptr);
}

// Every scalar as a double (exact for the integer kinds); 0 for the rest.
struct AsDouble {
    double operator()(int v) const { return v; }
    double operator()(unsigned int v) const { return v; }
    double operator()(float v) const { return v; }
    double operator()(double v) const { return v; }
    double operator()(bool v) const { return v ? 1.0 : 0.0; }
    double operator()(const std::string& v) const { return leadingNumber(v); }
    template <typename Other>
    double operator()(const Other&) const {
        return 0.0;
    }
};

struct AsString {
    std::string operator()(int v) const { return shortestText(v); }
    std::string operator()(unsigned int v) const { return shortestText(v); }
    std::string operator()(float v) const { return shortestText(v); }
    std::string operator()(double v) const { return shortestText(v); }
    std::string operator()(bool v) const { return v ? "true" : "false"; }
    std::string operator()(const std::string& v) const { return v; }
    template <typename Other>
    std::string operator()(const Other&) const {
        return {};
    }
};

template <typename Container>
bool sameContent(const Shared<Container>& a, const Shared<Container>& b) {
    // Copies that still share one container are equal without a walk through it.
    return a == b || *a == *b;
}

}  // namespace

const Value Value::Null;

// Elements are copied as values, so nested containers are shared with the source unless they were
// exposed.
Value::Value(const ValueVector& v) : _data(std::make_shared<ValueVector>(v)) {}
Value::Value(ValueVector&& v) : _data(std::make_shared<ValueVector>(std::move(v))) {}
Value::Value(const ValueMap& v) : _data(std::make_shared<ValueMap>(v)) {}
Value::Value(ValueMap&& v) : _data(std::make_shared<ValueMap>(std::move(v))) {}
Value::Value(const ValueMapIntKey& v) : _data(std::make_shared<ValueMapIntKey>(v)) {}
Value::Value(ValueMapIntKey&& v) : _data(std::make_shared<ValueMapIntKey>(std::move(v))) {}

Value::Data Value::sharedOrCopied(const Value& from) {
    // Cloning below copies each element through the copy constructor, so the same choice between
    // sharing and cloning is made again one level down.
    if (!from._exposed) return from._data;
    switch (from.getType()) {
        case Type::VECTOR:
            return std::make_shared<ValueVector>(*std::get<Shared<ValueVector>>(from._data));
        case Type::MAP:
            return std::make_shared<ValueMap>(*std::get<Shared<ValueMap>>(from._data));
        case Type::INT_KEY_MAP:
            return std::make_shared<ValueMapIntKey>(*std::get<Shared<ValueMapIntKey>>(from._data));
        default:
            return from._data;
    }
}

// _exposed starts false, because no mutable reference to the new copy's container exists yet.
Value::Value(const Value& other) : _data(sharedOrCopied(other)) {}

Value::Value(Value&& other) noexcept : _data(std::move(other._data)), _exposed(other._exposed) {
    // Without the reset the variant would keep its container kind with a null pointer, which
    // containerOrEmpty would dereference.
    other._data = std::monostate();
    other._exposed = false;
}

Value& Value::operator=(const Value& other) {
    if (this != &other) {
        // The new data is complete before the old is released, so a value can be assigned an
        // element of its own container.
        _data = sharedOrCopied(other);
        _exposed = false;
    }
    return *this;
}

Value& Value::operator=(Value&& other) noexcept {
    if (this != &other) {
        _data = std::move(other._data);
        _exposed = other._exposed;
        other._data = std::monostate();
        other._exposed = false;
    }
    return *this;
}

int Value::asInt() const {
    if (auto* v = std::get_if<int>(&_data)) return *v;
    // Skips the double path, which would clamp: 4294967295u reads as -1 here, while the text
    // "4294967295" reads as 2147483647.
    if (auto* v = std::get_if<unsigned int>(&_data)) return static_cast<int>(*v);
    return clampedTruncation<int>(std::visit(AsDouble(), _data));
}

unsigned int Value::asUnsignedInt() const {
    if (auto* v = std::get_if<unsigned int>(&_data)) return *v;
    if (auto* v = std::get_if<int>(&_data)) return static_cast<unsigned int>(*v);
    return clampedTruncation<unsigned int>(std::visit(AsDouble(), _data));
}

float Value::asFloat() const {
    if (auto* v = std::get_if<float>(&_data)) return *v;
    return toFloat(std::visit(AsDouble(), _data));
}

double Value::asDouble() const { return std::visit(AsDouble(), _data); }

bool Value::asBool() const {
    if (auto* v = std::get_if<bool>(&_data)) return *v;
    if (auto* v = std::get_if<std::string>(&_data)) {
        // Only this exact spelling counts as a word; "True" and "yes" hold no number and read as
        // false.
        if (*v == "true") return true;
        return leadingNumber(*v) != 0.0;
    }
    return std::visit(AsDouble(), _data) != 0.0;
}

std::string Value::asString() const { return std::visit(AsString(), _data); }

template <typename Container>
const Container& Value::containerOrEmpty() const {
    // One empty instance for each container type, living as long as the program, so the returned
    // reference does not dangle.
    static const Container empty;
    auto* shared = std::get_if<Shared<Container>>(&_data);
    return shared ? **shared : empty;
}

template <typename Container>
Container& Value::mutableContainer() {
    // Three cases: another kind is discarded for a new container, a shared container is cloned,
    // and a sole one is used in place.
    auto* shared = std::get_if<Shared<Container>>(&_data);
    if (!shared) {
        _data = std::make_shared<Container>();
        shared = std::get_if<Shared<Container>>(&_data);
    } else if (shared->use_count() != 1) {
        *shared = std::make_shared<Container>(**shared);
    }
    // Pairs with the release of the last other owner, whose reads must finish before we write.
    std::atomic_thread_fence(std::memory_order_acquire);
    _exposed = true;
    return **shared;
}

const ValueVector& Value::asValueVector() const { return containerOrEmpty<ValueVector>(); }
const ValueMap& Value::asValueMap() const { return containerOrEmpty<ValueMap>(); }
const ValueMapIntKey& Value::asIntKeyMap() const { return containerOrEmpty<ValueMapIntKey>(); }
// A non-const Value picks these overloads even for a plain read, which can clone a shared
// container and turns a scalar into an empty one; read through a const reference to avoid that.
ValueVector& Value::asValueVector() { return mutableContainer<ValueVector>(); }
ValueMap& Value::asValueMap() { return mutableContainer<ValueMap>(); }
ValueMapIntKey& Value::asIntKeyMap() { return mutableContainer<ValueMapIntKey>(); }

bool Value::operator==(const Value& other) const {
    // Kinds must match first, so 1 and 1.0 differ, and the std::get calls on the other value
    // cannot throw.
    if (_data.index() != other._data.index()) return false;
    switch (getType()) {
        case Type::VECTOR:
            return sameContent(std::get<Shared<ValueVector>>(_data), std::get<Shared<ValueVector>>(other._data));
        case Type::MAP:
            return sameContent(std::get<Shared<ValueMap>>(_data), std::get<Shared<ValueMap>>(other._data));
        case Type::INT_KEY_MAP:
            return sameContent(std::get<Shared<ValueMapIntKey>>(_data), std::get<Shared<ValueMapIntKey>>(other._data));
        default:
            return _data == other._data;
    }
}

}  // namespace engine
