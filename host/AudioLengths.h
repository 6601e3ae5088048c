#pragma once
#include <string>

namespace host {

// The lengths of the sample sounds and music, which the headless audio engine cannot read from
// files that are only stand-ins: a property list of file name → seconds.
class AudioLengths {
public:
    static constexpr const char* FILE_NAME = "data/audio_lengths.plist";

    // Hands every length of `file` (under the resource root) to the audio engine; a resource set
    // without the file keeps the engine's default length. An entry that is not a number is skipped
    // with one log line. Returns how many lengths were taken.
    static size_t load(const std::string& file = FILE_NAME);
};

}  // namespace host
