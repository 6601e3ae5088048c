/*
 * Reads atlas text line by line into a list of pages and a map of regions. A blank line ends a
 * page, a line without a colon names a page or a region, and a line with one is a field of the
 * region last named. parse() carries that state in `pageExpected` and `region`, and addField()
 * picks the size out of the fields.
 */
#include "skeleton/Atlas.h"

#include <cstdlib>
#include <sstream>

namespace skeleton {
namespace {

std::string trim(const std::string& text) {
    // Carriage returns count as blanks, so text with Windows line ends parses the same, and a line
    // of spaces ends a page.
    size_t begin = text.find_first_not_of(" \t\r");
    if (begin == std::string::npos) return "";
    size_t end = text.find_last_not_of(" \t\r");
    return text.substr(begin, end - begin + 1);
}

std::vector<int> numbersOf(const std::string& values) {
    std::vector<int> numbers;
    std::stringstream list(values);
    // atoi gives 0 for a word, so non-numeric values pass through without an error.
    std::string item;
    while (std::getline(list, item, ',')) numbers.push_back(std::atoi(trim(item).c_str()));
    return numbers;
}

}  // namespace

Atlas Atlas::parse(const std::string& text) {
    Atlas atlas;
    std::stringstream lines(text);
    std::string raw;
    bool pageExpected = true;  // after a blank line (and at the start) a new page begins
    Region* region = nullptr;
    while (std::getline(lines, raw)) {
        std::string line = trim(raw);
        if (line.empty()) {
            pageExpected = true;
            region = nullptr;
            continue;
        }
        size_t colon = line.find(':');
        if (colon == std::string::npos) {
            if (pageExpected) {
                atlas._pages.push_back(line);
                pageExpected = false;
                region = nullptr;
            } else if (!atlas._pages.empty()) {
                // Pointers to unordered_map elements survive later inserts, so `region` can be
                // held across lines. A repeated name reopens the same region and moves it to the
                // latest page.
                region = &atlas._regions[line];
                region->name = line;
                region->page = atlas._pages.back();
            }
            continue;
        }
        pageExpected = false;
        // Fields that follow a page name arrive while `region` is still null and are dropped.
        if (region) atlas.addField(*region, trim(line.substr(0, colon)), numbersOf(line.substr(colon + 1)));
    }
    return atlas;
}

void Atlas::addField(Region& region, const std::string& key, const std::vector<int>& numbers) {
    auto setSize = [&](size_t first) {
        if (numbers.size() < first + 2) return;
        region.width = numbers[first];
        region.height = numbers[first + 1];
    };
    // "orig" overwrites a size already found, while "size" and "bounds" only fill an empty one, so
    // "orig" wins over them in either order.
    if (key == "orig") {
        setSize(0);
    } else if ((key == "size" || key == "bounds") && region.width == 0 && region.height == 0) {
        // "size: 60, 30" starts at index 0; "bounds: 2, 4, 60, 30" has its position first, so the
        // same 60 by 30 starts at index 2.
        setSize(key == "bounds" ? 2 : 0);
    } else if (key == "offsets") {
        setSize(4);  // x, y, original width, original height
    }
}

const Atlas::Region* Atlas::findRegion(const std::string& name) const {
    auto found = _regions.find(name);
    return found == _regions.end() ? nullptr : &found->second;
}

}  // namespace skeleton
