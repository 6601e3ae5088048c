#pragma once
#include <string>

namespace morvane {

// The mail to the support address that the options and the rating mail dialog open, with a body of
// their own; the return from the mail program skips the usual foreground work.
class SupportMail {
public:
    static constexpr const char* SUBJECT = "Skyreave%20Support";

    // "mailto:<address>?subject=...&body=<body>"; "" while the address setting is empty.
    static std::string link(const std::string& body);
    // Opens the link; without an address nothing opens, with one log line.
    static bool open(const std::string& body);
};

}  // namespace morvane
