/*
 * Collects session lines and picture names in memory and renders them as one HTML page. A picture
 * joins the section of the line added last, so the order of the addLine() and addPicture() calls
 * alone decides the grouping. html() builds the whole page afresh from the sections, and write()
 * hands that text to an atomic file replacement.
 */
#include "host/SnapshotIndex.h"

#include <filesystem>

#include "engine/io/FileUtils.h"

namespace host {
namespace {

constexpr const char* kHead =
    "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n<title>skyreave session</title>\n"
    "<style>body{font-family:sans-serif;background:#222;color:#eee}h2{font-size:1em;font-weight:normal;"
    "font-family:monospace}figure{display:inline-block;margin:4px}img{max-width:512px;border:1px solid #555}"
    "</style>\n</head>\n<body>\n<h1>skyreave session</h1>\n";
constexpr const char* kTail = "</body>\n</html>\n";

}  // namespace

void SnapshotIndex::addLine(const std::string& line) { _sections.push_back(Section{line, {}}); }

void SnapshotIndex::addPicture(const std::string& fileName) {
    // back() is valid before any line was added because the list starts with the "launch" section
    // and nothing removes sections.
    _sections.back().pictures.push_back(fileName);
    ++_pictures;
}

std::string SnapshotIndex::escape(const std::string& text) {
    std::string escaped;
    escaped.reserve(text.size());
    // Each source character is looked at once, so the & that a replacement brings in is not
    // escaped again.
    for (char c : text) {
        switch (c) {
            case '&':
                escaped += "&amp;";
                break;
            case '<':
                escaped += "&lt;";
                break;
            case '>':
                escaped += "&gt;";
                break;
            case '"':
                escaped += "&quot;";
                break;
            case '\'':
                escaped += "&#39;";
                break;
            default:
                escaped += c;
        }
    }
    return escaped;
}

std::string SnapshotIndex::html() const {
    std::string page = kHead;
    // A line without pictures still gets its section and heading.
    for (const Section& section : _sections) {
        page += "<section>\n<h2>" + escape(section.line) + "</h2>\n";
        for (const std::string& picture : section.pictures) {
            // The same escaped name stands in two quoted attributes and in the caption.
            const std::string name = escape(picture);
            page += "<figure><img src=\"" + name + "\" alt=\"" + name + "\"><figcaption>" + name +
                    "</figcaption></figure>\n";
        }
        page += "</section>\n";
    }
    return page + kTail;
}

bool SnapshotIndex::write(const std::string& folder, std::string& error) const {
    return engine::FileUtils::replaceFileAtomically((std::filesystem::path(folder) / FILE_NAME).string(), html(),
                                                    error);
}

}  // namespace host
