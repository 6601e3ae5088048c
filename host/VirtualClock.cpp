/*
 * Drives the engine's manual clock and keeps a record of it in the save folder. start() sets the
 * time and the first record and has to come before advance(), which moves both on; finish()
 * records the exact time reached. In between, the record runs ahead of the clock, so the file is
 * rewritten only when the clock catches up with it, not on each advance.
 */
#include "host/VirtualClock.h"

#include <charconv>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/io/FileUtils.h"

namespace host {
namespace {

constexpr int64_t kNanosecondsPerSecond = 1000000000;

bool isLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int daysInMonth(int year, int month) {
    static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // `month` must be 1 to 12, as it indexes the table.
    return month == 2 && isLeapYear(year) ? 29 : kDays[month - 1];
}

// Days from 1970-01-01 to a date of the proleptic Gregorian calendar.
int64_t daysSinceEpoch(int year, int month, int day) {
    // Years are counted from March, which puts the leap day at the end of the year; January and
    // February belong to the year before.
    const int y = month <= 2 ? year - 1 : year;
    const int era = y / 400;
    const int yearOfEra = y - era * 400;
    // With March as month 0, (153 * m + 2) / 5 is the number of days before month m: 31 for April,
    // 61 for May.
    const int dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const int dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    // An era of 400 years has 146097 days. For 1970-01-01, y is 1969, the era 4 and the day of the
    // era 135080; 584388 + 135080 - 719468 gives 0.
    return static_cast<int64_t>(era) * 146097 + dayOfEra - 719468;
}

// The number of `width` digits at `at`, when it lies in [low, high].
bool readField(const std::string& text, size_t at, size_t width, int low, int high, int& out) {
    if (at + width > text.size()) return false;
    // Digits are checked first because from_chars() would accept a minus sign or stop early at a
    // letter.
    for (size_t i = at; i < at + width; ++i) {
        if (text[i] < '0' || text[i] > '9') return false;
    }
    std::from_chars(text.data() + at, text.data() + at + width, out);
    return out >= low && out <= high;
}

}  // namespace

std::optional<int64_t> VirtualClock::parseDate(const std::string& input) {
    std::string text = input;
    if (!text.empty() && text.back() == 'Z') text.pop_back();
    // Only these two lengths pass, which keeps the fixed positions read below inside the text.
    if (text.size() != 10 && text.size() != 19) return std::nullopt;
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    // The order matters: the month is known to be 1 to 12 before daysInMonth() uses it, and the
    // year is read before the leap day is decided.
    if (text[4] != '-' || text[7] != '-' || !readField(text, 0, 4, 1970, 9999, year) ||
        !readField(text, 5, 2, 1, 12, month) || !readField(text, 8, 2, 1, daysInMonth(year, month), day))
        return std::nullopt;
    if (text.size() == 19 &&
        (text[10] != 'T' || text[13] != ':' || text[16] != ':' || !readField(text, 11, 2, 0, 23, hour) ||
         !readField(text, 14, 2, 0, 59, minute) || !readField(text, 17, 2, 0, 59, second)))
        return std::nullopt;
    return daysSinceEpoch(year, month, day) * 86400 + hour * 3600 + minute * 60 + second;
}

std::optional<int64_t> VirtualClock::recordedNanoseconds() const {
    const std::filesystem::path path = std::filesystem::path(_saveFolder) / RECORD_FILE;
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The newline ends every whole record: a record cut short is refused, not read as an earlier time.
    const char* last = text.data() + text.size() - (text.empty() ? 0 : 1);
    int64_t value = -1;
    auto [end, failure] = std::from_chars(text.data(), last, value);
    // from_chars() stops at the first character that is no digit, so `end` must reach the newline:
    // "12x" and a newline is refused.
    if (text.empty() || text.back() != '\n' || failure != std::errc() || end != last || value < 0) {
        engine::Log::line("skyreave: the clock record " + path.string() + " is broken; ignored");
        return std::nullopt;
    }
    return value;
}

int64_t VirtualClock::start(int64_t dateSeconds) {
    // A launch killed while it wrote the record leaves its temporary file behind.
    const int leftovers = engine::FileUtils::removeLeftoverTemporaries(
        _saveFolder, [](const std::string& target) { return target == RECORD_FILE; });
    if (leftovers > 0) engine::Log::line("skyreave: removed a clock record cut short in " + _saveFolder);
    _now = dateSeconds * kNanosecondsPerSecond;
    if (std::optional<int64_t> recorded = recordedNanoseconds()) {
        _now = std::max(_now, *recorded + kNanosecondsPerSecond);
    }
    engine::Clock::setTimeZone("UTC");
    engine::Clock::getInstance()->setManualTime(_now);
    // Recorded at once, so a run killed before its first advance already leaves a record.
    record(_now + kRecordAheadNanoseconds);
    return _now;
}

void VirtualClock::advance(int64_t nanoseconds) {
    _now += nanoseconds;
    engine::Clock::getInstance()->setManualTime(_now);
    // After a start at 0 s the record says 60 s; the advance that reaches 60 s writes 120 s.
    if (_now >= _recordedUntil) record(_now + kRecordAheadNanoseconds);
}

// Brings the record back from ahead of the clock, so the next launch need not skip up to a minute.
void VirtualClock::finish() { record(_now); }

void VirtualClock::record(int64_t nanoseconds) {
    // Set even if the write fails, so the next try waits until the clock gets there instead of
    // coming with each advance.
    _recordedUntil = nanoseconds;
    const std::string path = (std::filesystem::path(_saveFolder) / RECORD_FILE).string();
    std::string error;
    if (engine::FileUtils::replaceFileAtomically(path, std::to_string(nanoseconds) + "\n", error)) return;
    // The flag is never cleared, so only the first failure is logged.
    if (!_recordFailed) engine::Log::line("skyreave: the clock is not recorded: " + error);
    _recordFailed = true;
}

}  // namespace host
