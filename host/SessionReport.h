#pragma once
#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

#include "app/GameFlowObserver.h"
#include "host/TraceWriter.h"

namespace host {

// What the host tells of a session as it runs, as the game's flow reports it: one line per scene
// switch, dialog shown and dialog closed, run phase, run result and tutorial step, each with the host frame it
// happened in, on the output and in the trace; and the start-up data load, on the output only (its times are real time,
// which no trace may hold); and each simulation step of a run, in the trace only. Observes the game's flow while it
// lives.
class SessionReport : public morvane::GameFlowObserver {
public:
    SessionReport(std::ostream& out, TraceWriter& trace);
    ~SessionReport() override;
    SessionReport(const SessionReport&) = delete;
    SessionReport& operator=(const SessionReport&) = delete;

    // The frame the host is playing.
    void setFrame(uint64_t frame) { _frame = frame; }
    uint64_t frame() const { return _frame; }
    // Every session line printed so far, in order, without its newline.
    const std::vector<std::string>& printed() const { return _printed; }

    void gameFlowDidSwitchScene(const std::string& sceneName) override;
    void gameFlowDidShowDialog(const std::string& dialogName) override;
    void gameFlowDidCloseDialog(const std::string& dialogName) override;
    void gameFlowDidLoadData(const morvane::GameFlowDataLoad& load) override;
    void gameFlowDidStepRun(const std::vector<std::string>& words) override;
    void gameFlowDidChangeRunPhase(const std::string& phaseName) override;
    void gameFlowDidEndRun(const morvane::GameFlowRunResult& result) override;
    void gameFlowDidStepTutorial(int tutorialId, int step) override;

private:
    void tell(const std::string& what, const std::string& traced, const std::string& name);
    void print(const std::string& line);

    std::ostream& _out;
    TraceWriter& _trace;
    uint64_t _frame = 0;
    std::vector<std::string> _printed;
};

}  // namespace host
