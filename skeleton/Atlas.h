#pragma once
#include <string>
#include <unordered_map>
#include <vector>

namespace skeleton {

// The regions of a texture atlas in the libGDX text form (a page file name, page fields, then region
// names each with indented "key: values" lines). Only names, pages and sizes are kept.
class Atlas {
public:
    struct Region {
        std::string name;
        std::string page;
        int width = 0, height = 0;  // the original image size ("orig", else "size" or "bounds")
    };

    // Reads what it understands and skips the rest; an atlas is never refused.
    static Atlas parse(const std::string& text);

    const std::vector<std::string>& getPages() const { return _pages; }
    // Null when the atlas has no region of that name.
    const Region* findRegion(const std::string& name) const;
    size_t regionCount() const { return _regions.size(); }

private:
    void addField(Region& region, const std::string& key, const std::vector<int>& numbers);

    std::vector<std::string> _pages;
    std::unordered_map<std::string, Region> _regions;
};

}  // namespace skeleton
