/*
 * Checks the text arguments of a bridge call for UTF-8, then passes the call on to the journal,
 * keeping the complaints in a list guarded by a mutex.
 */
#include "host/JournalingHost.h"

#include "engine/base/UnicodeText.h"

namespace host {

std::vector<std::string> JournalingHost::encodingErrors() const {
    std::lock_guard<std::mutex> lock(_mutex);
    return _encodingErrors;
}

void JournalingHost::note(const char* operation, std::vector<BridgeArgument> arguments) {
    for (size_t i = 0; i < arguments.size(); ++i) {
        const std::string* text = std::get_if<std::string>(&arguments[i]);
        if (text && !engine::UnicodeText::isValidUtf8(*text)) {
            std::lock_guard<std::mutex> lock(_mutex);
            _encodingErrors.push_back(std::string(operation) + ": argument " + std::to_string(i + 1) + " is not UTF-8");
        }
    }
    // Comes last because the move hands the arguments over, and the loop above still reads them.
    _journal.record(operation, std::move(arguments));
}

}  // namespace host
