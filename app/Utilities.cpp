#include "app/Utilities.h"

#include <algorithm>
#include <climits>

#include "app/ValueMapText.h"

namespace morvane {

std::string Utilities::serializeValueMap(engine::ValueMap map) { return ValueMapText::write(engine::Value(std::move(map))); }

std::string Utilities::serializeValue(engine::Value value) { return ValueMapText::write(value); }

engine::ValueMap Utilities::deserializeValueMap(std::string text) { return ValueMapText::read(text); }

engine::Rect Utilities::rectIntersection(const engine::Rect& a, const engine::Rect& b) {
    float x = std::max(a.getMinX(), b.getMinX());
    float y = std::max(a.getMinY(), b.getMinY());
    return engine::Rect(x, y, std::min(a.getMaxX(), b.getMaxX()) - x, std::min(a.getMaxY(), b.getMaxY()) - y);
}

int Utilities::stoi(const std::string& text) {
    const char* c = text.c_str();
    while (*c == ' ' || (*c >= '\t' && *c <= '\r')) ++c;
    bool negative = *c == '-';
    if (*c == '-' || *c == '+') ++c;
    const long long limit = negative ? -static_cast<long long>(INT_MIN) : INT_MAX;
    long long magnitude = 0;
    for (; *c >= '0' && *c <= '9' && magnitude < limit; ++c) magnitude = std::min(limit, magnitude * 10 + (*c - '0'));
    return static_cast<int>(negative ? -magnitude : magnitude);
}

std::vector<std::string> Utilities::stringSplit(const std::string& text, char delimiter) {
    std::vector<std::string> pieces;
    size_t start = 0;
    for (size_t at = text.find(delimiter); at != std::string::npos; at = text.find(delimiter, start)) {
        pieces.push_back(text.substr(start, at - start));
        start = at + 1;
    }
    pieces.push_back(text.substr(start));
    return pieces;
}

}  // namespace morvane
