/*
 * Checks the HTML page that lists a session's snapshots, first built by hand and then written by a
 * real run. Both tests turn the expected headings and image references into a list of strings and
 * let `inOrder` find them one after the other, so the order on the page is tested without fixing
 * the markup between them. The second test derives its list from the lines the command printed,
 * then compares the page's images with the files in the folder and with the printed total.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "host/SkyreaveCommand.h"
#include "host/SnapshotIndex.h"
#include "tests/support/TestEnvironment.h"

namespace {

std::string readWhole(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The positions of `needles` in `text`, each after the one before; npos from the first one missing.
std::vector<size_t> inOrder(const std::string& text, const std::vector<std::string>& needles) {
    // The result ends at the first missing needle, so its last element is npos exactly when one is
    // missing, and callers need to look only at that. `needles` must not be empty, or `back()` has
    // no element to return.
    std::vector<size_t> at;
    size_t from = 0;
    for (const std::string& needle : needles) {
        from = text.find(needle, from);
        at.push_back(from);
        if (from == std::string::npos) break;
        // Stepping past the match makes a needle that is listed twice need two separate
        // occurrences.
        from += needle.size();
    }
    return at;
}

}  // namespace

TEST(SnapshotIndex, ShowsThePicturesInOrderUnderTheirLinesWithEveryTextEscaped) {
    host::SnapshotIndex index;
    // Added before any line, so it belongs under the "launch" heading.
    index.addPicture("frame_000001.png");
    index.addLine("frame 3: dialog shown <b>\"Tom & Jerry's\"</b>");
    index.addPicture("frame_000004.png");
    // The quote in the name would end the `src` attribute early if it were not escaped.
    index.addPicture("a\"b.png");
    index.addLine("frame 9: scene MenuScene");
    const std::string page = index.html();
    EXPECT_EQ(index.pictureCount(), 3u);
    const std::vector<size_t> at = inOrder(
        page, {"<h2>launch</h2>", "src=\"frame_000001.png\"",
               "<h2>frame 3: dialog shown &lt;b&gt;&quot;Tom &amp; Jerry&#39;s&quot;&lt;/b&gt;</h2>",
               "src=\"frame_000004.png\"", "src=\"a&quot;b.png\"", "<h2>frame 9: scene MenuScene</h2>", "</html>"});
    EXPECT_EQ(at.back(), page.rfind("</html>")) << page;
    EXPECT_EQ(page.find("<b>"), std::string::npos);
    EXPECT_EQ(page.rfind("<!DOCTYPE html>", 0), 0u);
}

// The page of a real session: every line the host printed stands on it in order, every picture it
// names is in the folder, and a picture of each frame that printed a line follows that line.
TEST(SnapshotIndex, TheSessionsPageShowsEachPrintedLineWithItsPicture) {
    testsupport::restartProcess();
    const std::string folder = testsupport::saveFolder() + "/shots";
    testsupport::LogCapture quiet;
    std::ostringstream out, err;
    ASSERT_EQ(host::SkyreaveCommand::run({"--save", testsupport::saveFolder() + "/save", "--script", "none", "--frames",
                                          "230", "--snapshot", folder, "--every", "100"},
                                         out, err),
              0)
        << err.str();
    const std::string page = readWhole(folder + "/" + host::SnapshotIndex::FILE_NAME);
    std::vector<std::string> expected;
    std::istringstream printed(out.str());
    for (std::string line; std::getline(printed, line);) {
        if (line.rfind("frame ", 0) != 0) continue;
        // `stoull` stops at the colon, so "frame 3: ..." gives 3.
        const uint64_t frame = std::stoull(line.substr(6));
        char picture[32];
        // Picture names count from one and frames from zero: the picture of frame 3 is
        // frame_000004.png.
        std::snprintf(picture, sizeof picture, "frame_%06llu.png", static_cast<unsigned long long>(frame + 1));
        expected.push_back("<h2>" + host::SnapshotIndex::escape(line) + "</h2>");
        expected.push_back(std::string("src=\"") + picture + "\"");
    }
    // Each printed line adds two entries, so 6 asks for at least three lines and keeps the order
    // check from passing on next to nothing.
    ASSERT_GE(expected.size(), 6u) << out.str();
    const std::vector<size_t> at = inOrder(page, expected);
    EXPECT_NE(at.back(), std::string::npos) << page;
    size_t pictures = 0;
    for (size_t src = page.find("src=\""); src != std::string::npos; src = page.find("src=\"", src + 1)) {
        // 5 is the length of `src="`; the name runs from there to the next quote.
        const std::string name = page.substr(src + 5, page.find('"', src + 5) - src - 5);
        EXPECT_TRUE(std::filesystem::exists(folder + "/" + name)) << name;
        ++pictures;
    }
    EXPECT_NE(out.str().find("snapshots: " + std::to_string(pictures) + " in"), std::string::npos) << out.str();
}
