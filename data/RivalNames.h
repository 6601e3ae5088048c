#pragma once
#include <optional>
#include <string>
#include <vector>

namespace morvane {

// The names and flags of the simulated tournament rivals, read from the resource "names.json": an
// object whose "names" array holds objects with the optional text members "userid" and "country".
class RivalNames {
public:
    struct Entry {
        std::optional<std::string> userid;
        std::optional<std::string> country;
    };

    static std::string fileName() { return "names.json"; }

    // The entries in file order. A member that is no text counts as missing and an element that is
    // no object as an entry without members; a missing or unreadable file gives no entries. Each of
    // these is logged once per reading.
    static std::vector<Entry> read();
    static std::vector<Entry> parse(const std::string& text);
};

}  // namespace morvane
