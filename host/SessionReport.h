#pragma once
#include <cstdint>
#include <iosfwd>
#include <string>

#include "host/TraceWriter.h"

namespace host {

// What the host tells of a session as it runs: one line per scene switch, dialog shown and dialog
// closed, each with the host frame it happened in, on the output and in the trace; and the time the
// data file took to load, on the output only (it is real time, which no trace may hold).
class SessionReport {
public:
    SessionReport(std::ostream& out, TraceWriter& trace) : _out(out), _trace(trace) {}

    // The frame the host is playing.
    void setFrame(uint64_t frame) { _frame = frame; }
    uint64_t frame() const { return _frame; }

    void sceneSwitched(const std::string& scene);
    void dialogShown(const std::string& dialog);
    void dialogClosed(const std::string& dialog);
    void dataLoaded(double milliseconds);

private:
    void tell(const std::string& what, const std::string& traced, const std::string& name);

    std::ostream& _out;
    TraceWriter& _trace;
    uint64_t _frame = 0;
};

}  // namespace host
