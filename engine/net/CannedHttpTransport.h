#pragma once
#include <map>
#include <mutex>
#include <optional>
#include <string>

#include "engine/net/HttpTransport.h"

namespace engine {

// Answers from a table: a status and a body per address prefix (the longest matching prefix wins),
// or no answer at all for addresses that are silent or not in the table.
class CannedHttpTransport : public HttpTransport {
public:
    void answer(const std::string& addressPrefix, long statusCode, const std::string& body);
    void neverAnswer(const std::string& addressPrefix);

    void get(const std::string& url, Done done) override;

private:
    mutable std::mutex _mutex;
    std::map<std::string, std::optional<HttpResponse>> _answers;
};

}  // namespace engine
