#pragma once
#include <cstdint>
#include <optional>
#include <string>

namespace host {

// The host's wall clock, in UTC: it starts at a fixed date, or a second after the latest time the
// save folder records when that is later (so a second launch never sees the clock set back), and
// moves only when the host moves it: one frame interval a frame and the script's clock steps. The
// engine's clock reads it. The save folder's record is kept ahead of the time reached, so even a
// killed run leaves one that is not behind.
class VirtualClock {
public:
    // 2024-01-01 12:00:00 UTC.
    static constexpr int64_t kDefaultStartSeconds = 1704110400;
    static constexpr const char* RECORD_FILE = "virtual_clock.txt";
    // How far ahead of the time reached the record is kept.
    static constexpr int64_t kRecordAheadNanoseconds = 60LL * 1000000000;

    // "YYYY-MM-DD" or "YYYY-MM-DDTHH:MM:SS" (UTC, a trailing "Z" allowed), from 1970 to 9999: seconds
    // since the epoch; nullopt for any other text or a date that does not exist.
    static std::optional<int64_t> parseDate(const std::string& text);

    explicit VirtualClock(std::string saveFolder) : _saveFolder(std::move(saveFolder)) {}

    // The latest time of the save folder's record; nullopt when there is none (a broken record is
    // logged once and counts as none).
    std::optional<int64_t> recordedNanoseconds() const;
    // Sets the engine's clock (manual, zone UTC) to the start for `dateSeconds`; returns it.
    int64_t start(int64_t dateSeconds);
    void advance(int64_t nanoseconds);
    int64_t now() const { return _now; }
    // Leaves the time reached as the record (the run ends).
    void finish();

private:
    void record(int64_t nanoseconds);

    std::string _saveFolder;
    int64_t _now = 0;
    int64_t _recordedUntil = 0;
    bool _recordFailed = false;
};

}  // namespace host
