/*
 * Answers requests from a table on the caller's own thread, before get returns. Setting an address
 * prefix again replaces its entry, and the mutex lets the table change while requests come in.
 */
#include "engine/net/CannedHttpTransport.h"

namespace engine {

void CannedHttpTransport::answer(const std::string& addressPrefix, long statusCode, const std::string& body) {
    HttpResponse response;
    response.succeeded = true;
    response.statusCode = statusCode;
    response.body.assign(body.begin(), body.end());
    std::lock_guard<std::mutex> lock(_mutex);
    _answers[addressPrefix] = std::move(response);
}

void CannedHttpTransport::neverAnswer(const std::string& addressPrefix) {
    std::lock_guard<std::mutex> lock(_mutex);
    _answers[addressPrefix] = std::nullopt;
}

void CannedHttpTransport::get(const std::string& url, Done done) {
    std::optional<HttpResponse> found;
    {
        std::lock_guard<std::mutex> lock(_mutex);
        size_t longest = 0;
        for (const auto& entry : _answers) {
            const std::string& prefix = entry.first;
            // With "a" answered and "a/b" silent, "a/b/c" ends up silent, as the longer entry
            // overwrites the result. Equality lets an empty prefix, of length 0, match as a
            // fallback.
            if (url.compare(0, prefix.size(), prefix) == 0 && (prefix.size() >= longest)) {
                longest = prefix.size();
                found = entry.second;
            }
        }
    }
    // Called without the lock, so the callback may use this transport again.
    if (found) done(std::move(*found));
}

}  // namespace engine
