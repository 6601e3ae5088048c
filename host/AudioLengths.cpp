/*
 * Reads a value map of sound names and seconds and passes each numeric entry to the audio engine
 * as that sound's duration.
 */
#include "host/AudioLengths.h"

#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/io/FileUtils.h"

namespace host {
namespace {

// Tests the stored type, not the text: a string "1.5" is no number here and is skipped.
bool isNumber(const engine::Value& value) {
    using Type = engine::Value::Type;
    const Type type = value.getType();
    return type == Type::INTEGER || type == Type::UNSIGNED || type == Type::FLOAT || type == Type::DOUBLE;
}

}  // namespace

size_t AudioLengths::load(const std::string& file) {
    engine::FileUtils* files = engine::FileUtils::getInstance();
    // A missing file gives 0 without a log line, the same result as a file with no usable entry.
    if (!files->isFileExist(file)) return 0;
    size_t taken = 0;
    for (const auto& [sound, seconds] : files->getValueMapFromFile(file)) {
        if (!isNumber(seconds)) {
            engine::Log::line("AudioLengths: the length of " + sound + " is not a number");
            continue;
        }
        engine::AudioEngine::getInstance()->setDuration(sound, seconds.asFloat());
        ++taken;
    }
    return taken;
}

}  // namespace host
