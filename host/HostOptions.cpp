/*
 * Turns the command line into the options of a run. A table maps each option that takes a value to
 * a small setter that checks the text and stores it; the loop pairs names with values and stops at
 * the first bad one with a message. Defaults that depend on the environment or the resource folder
 * are worked out here, the others come from the struct. The number parsers refuse rather than
 * clamp, and on refusal leave their output as it was.
 */
#include "host/HostOptions.h"

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>

#include "engine/io/FileUtils.h"

namespace host {
namespace {

// The digit test comes first because strtoull by itself takes leading blanks and signs, and would
// turn -1 into the largest value. A number too big for 64 bits is caught through errno, which must
// be cleared beforehand since success does not reset it.
bool parseUnsigned(const std::string& text, uint64_t& out) {
    if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos) return false;
    errno = 0;
    char* end = nullptr;
    unsigned long long value = std::strtoull(text.c_str(), &end, 10);
    if (errno != 0 || *end != '\0') return false;
    out = value;
    return true;
}

bool parsePositiveSeconds(const std::string& text, double& out) {
    char* end = nullptr;
    double value = std::strtod(text.c_str(), &end);
    // Written as !(value > 0.0) so that NaN, which strtod accepts, is refused along with zero and
    // negatives; the upper bound also stops infinity. An exponent is fine: 1.5e1 is 15 seconds.
    if (text.empty() || *end != '\0' || !(value > 0.0) || value > 1e7) return false;
    out = value;
    return true;
}

constexpr uint64_t kMaxWindowSide = 16384;

// "WIDTHxHEIGHT" in points.
bool parseWindow(const std::string& text, float& width, float& height) {
    // Split at the first x: 1024x768 gives 1024 and 768, while in 10x20x30 the second part is
    // 20x30 and fails the digit test. A missing side is an empty text and fails too.
    const size_t cross = text.find('x');
    if (cross == std::string::npos) return false;
    uint64_t w = 0, h = 0;
    if (!parseUnsigned(text.substr(0, cross), w) || !parseUnsigned(text.substr(cross + 1), h)) return false;
    if (w == 0 || h == 0 || w > kMaxWindowSide || h > kMaxWindowSide) return false;
    width = static_cast<float>(w);
    height = static_cast<float>(h);
    return true;
}

// The bundled default script of the resource folder, when it has one.
std::string defaultScriptIn(const std::string& resourceFolder) {
    const std::filesystem::path script = std::filesystem::path(resourceFolder) / HostOptions::DEFAULT_SCRIPT;
    std::error_code error;
    // The overload with an error code does not throw, so a missing file simply means no script.
    return std::filesystem::is_regular_file(script, error) ? script.string() : "";
}

}  // namespace

std::string HostOptions::defaultSaveFolder() {
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    // A variable that is set but empty counts as unset. With neither, the folder lies under the
    // current directory.
    if (dataHome && *dataHome) return std::string(dataHome) + "/skyreave";
    const char* home = std::getenv("HOME");
    return std::string(home && *home ? home : ".") + "/.local/share/skyreave";
}

// The defaults 600, 1, 60 and 1024x768 are typed into this text, so a change in the struct needs
// one here too.
std::string HostOptions::usage() {
    return "usage: skyreave [--resources DIR] [--save DIR] [--script FILE | --script none] [--frames N | --seconds S]\n"
           "                [--seed N] [--window WxH] [--date DATE] [--trace FILE] [--snapshot DIR [--every N]]\n"
           "                [--profile FILE] [--journal FILE] [--exit-at N] [--exit-in-write N]\n"
           "  --resources DIR  resource folder (default: the bundled resources/)\n"
           "  --save DIR       save folder (default: " +
           defaultSaveFolder() +
           ")\n"
           "  --script FILE    input script to play (default: " +
           DEFAULT_SCRIPT +
           " of the resources; none: play nothing)\n"
           "  --frames N       frames to run (default: to the script's last step, else 600)\n"
           "  --seconds S      virtual seconds to run instead of a frame count\n"
           "  --seed N         seed of the random streams (default: 1)\n"
           "  --window WxH     window size in points (default: 1024x768)\n"
           "  --date DATE      start of the virtual clock, YYYY-MM-DD[THH:MM:SS] UTC (default: 2024-01-01T12:00:00)\n"
           "  --trace FILE     write the session trace into FILE\n"
           "  --snapshot DIR   write a PNG of the running scene into DIR every N frames\n"
           "  --every N        frames between snapshots (default: 60)\n"
           "  --profile FILE   stored values (a property list) written into a save folder without a save\n"
           "  --journal FILE   write a line into FILE for every stored value as it is committed\n"
           "  --exit-at N      end the process abruptly, as a kill would, before frame N\n"
           "  --exit-in-write N  end it so halfway through the N-th write of a file in the save folder\n";
}

std::optional<HostOptions> HostOptions::parse(const std::vector<std::string>& args, std::string& error) {
    HostOptions options;
    options.resourceFolder = engine::FileUtils::bundledResourceRoot();
    options.saveFolder = defaultSaveFolder();
    bool scriptNamed = false;

    using Setter = std::function<bool(const std::string&)>;
    // The setters capture the local options by reference and may store a value before refusing it;
    // that has no effect, because a refusal drops the options as a whole.
    const std::map<std::string, Setter> valued = {
        {"--resources",
         [&](const std::string& v) {
             options.resourceFolder = v;
             return !v.empty();
         }},
        {"--save",
         [&](const std::string& v) {
             options.saveFolder = v;
             return !v.empty();
         }},
        {"--frames",
         [&](const std::string& v) {
             uint64_t frames = 0;
             if (!parseUnsigned(v, frames)) return false;
             options.frames = frames;
             return true;
         }},
        {"--seconds",
         [&](const std::string& v) {
             double s = 0;
             if (!parsePositiveSeconds(v, s)) return false;
             options.seconds = s;
             return true;
         }},
        {"--seed",
         [&](const std::string& v) {
             uint64_t seed = 0;
             // The seed is kept in 32 bits: 4294967295 passes, 4294967296 is refused rather than
             // cut to 0.
             if (!parseUnsigned(v, seed) || seed > 0xffffffffull) return false;
             options.seed = static_cast<uint32_t>(seed);
             return true;
         }},
        {"--snapshot",
         [&](const std::string& v) {
             options.snapshotFolder = v;
             return !v.empty();
         }},
        {"--every",
         [&](const std::string& v) { return parseUnsigned(v, options.snapshotEvery) && options.snapshotEvery > 0; }},
        {"--script",
         [&](const std::string& v) {
             // Remembered apart from the path, because none leaves the path empty and the default
             // script must not fill it in again.
             scriptNamed = true;
             options.scriptPath = v == "none" ? "" : v;
             return !v.empty();
         }},
        {"--trace",
         [&](const std::string& v) {
             options.tracePath = v;
             return !v.empty();
         }},
        {"--profile",
         [&](const std::string& v) {
             options.profilePath = v;
             return !v.empty();
         }},
        {"--journal",
         [&](const std::string& v) {
             options.journalPath = v;
             return !v.empty();
         }},
        {"--exit-at",
         [&](const std::string& v) {
             uint64_t frame = 0;
             if (!parseUnsigned(v, frame)) return false;
             options.exitAtFrame = frame;
             return true;
         }},
        {"--exit-in-write",
         [&](const std::string& v) {
             uint64_t write = 0;
             // Writes count from 1, so 0 could never come and is refused.
             if (!parseUnsigned(v, write) || write == 0) return false;
             options.exitInWrite = write;
             return true;
         }},
        {"--window", [&](const std::string& v) { return parseWindow(v, options.windowWidth, options.windowHeight); }},
        {"--date",
         [&](const std::string& v) {
             std::optional<int64_t> date = VirtualClock::parseDate(v);
             if (date) options.dateSeconds = *date;
             return date.has_value();
         }},
    };

    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--help" || arg == "-h") {
            // Help is only noted; parsing goes on, so a bad option after it is still an error.
            options.help = true;
            continue;
        }
        auto it = valued.find(arg);
        if (it == valued.end()) {
            error = "unknown option '" + arg + "'";
            return std::nullopt;
        }
        if (i + 1 >= args.size()) {
            error = "option " + arg + " needs a value";
            return std::nullopt;
        }
        // The next argument is the value whatever it looks like, even another option's name. A
        // repeated option overrides the earlier one.
        const std::string& value = args[++i];
        if (!it->second(value)) {
            error = "bad value '" + value + "' for " + arg;
            return std::nullopt;
        }
    }
    // Only after the loop, since --resources may stand anywhere on the line.
    if (!scriptNamed) options.scriptPath = defaultScriptIn(options.resourceFolder);
    return options;
}

}  // namespace host
