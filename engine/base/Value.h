#pragma once
#include <map>
#include <memory>
#include <string>
#include <variant>
#include <vector>

namespace engine {

class Value;
class ValueMap;
using ValueVector = std::vector<Value>;
using ValueMapIntKey = std::map<int, Value>;

// A typed value: a number, a flag, a text or a container of values, read with conversions between
// the scalar kinds.
//
// Containers are shared between copies and copied only when one copy is changed through a mutable
// accessor, so copying a large data tree is cheap. A value whose container has been handed out
// mutably copies that container at once when it is copied, so the handed-out reference never
// changes another copy.
class Value {
public:
    enum class Type { NONE, INTEGER, UNSIGNED, FLOAT, DOUBLE, BOOLEAN, STRING, VECTOR, MAP, INT_KEY_MAP };

    static const Value Null;

    Value() = default;
    Value(int v) : _data(v) {}
    Value(unsigned int v) : _data(v) {}
    Value(float v) : _data(v) {}
    Value(double v) : _data(v) {}
    Value(bool v) : _data(v) {}
    Value(const char* v) : _data(std::string(v ? v : "")) {}
    Value(const std::string& v) : _data(v) {}
    Value(std::string&& v) : _data(std::move(v)) {}
    Value(const ValueVector& v);
    Value(ValueVector&& v);
    Value(const ValueMap& v);
    Value(ValueMap&& v);
    Value(const ValueMapIntKey& v);
    Value(ValueMapIntKey&& v);

    Value(const Value& other);
    Value(Value&& other) noexcept;
    Value& operator=(const Value& other);
    Value& operator=(Value&& other) noexcept;
    ~Value() = default;

    Type getType() const { return static_cast<Type>(_data.index()); }
    bool isNull() const { return getType() == Type::NONE; }

    // Scalar reads convert between kinds: floating values truncate toward zero and clamp to the target
    // range (NaN reads as 0); a text reads as the number at its start ("1.5", " -2", "1e3"), or 0;
    // booleans read as 1 and 0; containers and none read as 0.
    int asInt() const;
    // Between the two integer kinds the bit pattern is kept; negative floating values clamp to 0.
    unsigned int asUnsignedInt() const;
    float asFloat() const;
    double asDouble() const;
    // Numbers are true when non-zero; a text is true when it is "true" or a non-zero number.
    bool asBool() const;
    // Numbers in the C locale's form whatever the process locale: floating values in their shortest
    // form that reads back to the same value; booleans as "true"/"false"; containers and none as "".
    std::string asString() const;

    // A value of another kind reads as an empty container.
    const ValueVector& asValueVector() const;
    const ValueMap& asValueMap() const;
    const ValueMapIntKey& asIntKeyMap() const;
    // Mutable forms; a value of another kind becomes an empty container of the asked kind first.
    ValueVector& asValueVector();
    ValueMap& asValueMap();
    ValueMapIntKey& asIntKeyMap();

    // Same kind and same content (maps compare by content, whatever their order).
    bool operator==(const Value& other) const;
    bool operator!=(const Value& other) const { return !(*this == other); }

private:
    using Data = std::variant<std::monostate, int, unsigned int, float, double, bool, std::string,
                              std::shared_ptr<ValueVector>, std::shared_ptr<ValueMap>, std::shared_ptr<ValueMapIntKey>>;

    template <typename Container>
    Container& mutableContainer();
    template <typename Container>
    const Container& containerOrEmpty() const;
    static Data sharedOrCopied(const Value& from);

    Data _data;
    // Set once a container has been handed out mutably: copies then take their own container.
    bool _exposed = false;
};

}  // namespace engine

#include "engine/base/ValueMap.h"
