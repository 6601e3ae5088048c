#pragma once
#include <string>
#include <vector>

namespace host {

// The page of a session's pictures: `index.html` in the snapshot folder shows them in the order taken,
// each under the session line the host had printed last when it was taken (pictures before the first
// line stand under "launch"). Every text on the page is escaped.
class SnapshotIndex {
public:
    static constexpr const char* FILE_NAME = "index.html";

    void addLine(const std::string& line);
    // A picture file of the snapshot folder, by its name there.
    void addPicture(const std::string& fileName);
    size_t pictureCount() const { return _pictures; }

    std::string html() const;
    // Replaces `FILE_NAME` in `folder`; false with `error` when it cannot.
    bool write(const std::string& folder, std::string& error) const;

    // The text with &, <, >, " and ' written as character references.
    static std::string escape(const std::string& text);

private:
    struct Section {
        std::string line;
        std::vector<std::string> pictures;
    };
    std::vector<Section> _sections{Section{"launch", {}}};
    size_t _pictures = 0;
};

}  // namespace host
