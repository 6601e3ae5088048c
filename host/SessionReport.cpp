/*
 * Listens to the game flow and turns its notices into printed lines and trace lines, stamped with
 * the frame last set by whoever drives the session. Most notices are a plain name and share one
 * helper, while run results, tutorials and data loads build their own lines. Run steps go to the
 * trace alone and data loads to the printed text alone.
 */
#include "host/SessionReport.h"

#include <ostream>
#include <sstream>

#include "app/GameFlow.h"

namespace host {

// Observes from construction to destruction. The stream is kept by reference and must outlive the
// report.
SessionReport::SessionReport(std::ostream& out, TraceWriter& trace) : _out(out), _trace(trace) {
    morvane::GameFlow::addObserver(this);
}

SessionReport::~SessionReport() { morvane::GameFlow::removeObserver(this); }

// Flushed line by line: the engine's log lines go to the other stream, and a line cut by one of them
// at a buffer's edge would read differently from run to run.
void SessionReport::print(const std::string& line) {
    _out << line << std::endl;
    _printed.push_back(line);
}

// Takes two labels because the printed one may hold spaces, while the trace uses a hyphenated one.
// A dialog Shop closed in frame 12 prints "frame 12: dialog closed Shop" and is traced as
// dialog-closed with the word Shop.
void SessionReport::tell(const std::string& what, const std::string& traced, const std::string& name) {
    print("frame " + std::to_string(_frame) + ": " + what + " " + name);
    _trace.write(TraceLine(_frame, traced).word(name));
}

void SessionReport::gameFlowDidSwitchScene(const std::string& sceneName) { tell("scene", "scene", sceneName); }

void SessionReport::gameFlowDidShowDialog(const std::string& dialogName) {
    tell("dialog shown", "dialog-shown", dialogName);
}

void SessionReport::gameFlowDidCloseDialog(const std::string& dialogName) {
    tell("dialog closed", "dialog-closed", dialogName);
}

// A step's words are added to a single trace line in the order given.
void SessionReport::gameFlowDidStepRun(const std::vector<std::string>& words) {
    TraceLine line(_frame, "step");
    for (const std::string& word : words) line.word(word);
    _trace.write(line);
}

void SessionReport::gameFlowDidChangeRunPhase(const std::string& phaseName) {
    tell("run phase", "run-phase", phaseName);
}

void SessionReport::gameFlowDidEndRun(const morvane::GameFlowRunResult& result) {
    const char* outcome = result.completed ? "won" : "lost";
    std::ostringstream line;
    line << "frame " << _frame << ": run result " << result.level << " " << outcome
         << (result.firstClear ? " (first clear)" : "") << ", xp " << result.xp << ", coins " << result.coins
         << ", gems " << result.gems << ", deaths " << result.deaths;
    print(line.str());
    // The trace always carries a word for the clear, "first" or "again", whereas the printed line
    // mentions only a first one.
    _trace.write(TraceLine(_frame, "run-result")
                     .word(outcome)
                     .word(result.firstClear ? "first" : "again")
                     .field("xp", int64_t(result.xp))
                     .field("coins", int64_t(result.coins))
                     .field("gems", int64_t(result.gems))
                     .field("deaths", int64_t(result.deaths)));
}

void SessionReport::gameFlowDidStepTutorial(int tutorialId, int step) {
    // "tutorial 1 step 3", "tutorial 1 ended", "tutorial 6 given up".
    std::string told = " step " + std::to_string(step);
    // The line is begun with the tutorial's number and finished by the branch taken: a bare word
    // for the two special step values, a step field for any other number.
    TraceLine line(_frame, "tutorial");
    line.number(int64_t(tutorialId));
    if (step == TUTORIAL_ENDED) {
        told = " ended";
        line.word("ended");
    } else if (step == TUTORIAL_GIVEN_UP) {
        told = " given up";
        line.word("given-up");
    } else {
        line.field("step", int64_t(step));
    }
    _out << "frame " << _frame << ": tutorial " << tutorialId << told << std::endl;
    _trace.write(line);
}

void SessionReport::gameFlowDidLoadData(const morvane::GameFlowDataLoad& load) {
    std::ostringstream line;
    line << "frame " << _frame << ": data loaded, " << load.entries << " entries, read in "
         << TraceLine::fixed(load.readMilliseconds, 1) << " ms, built in "
         << TraceLine::fixed(load.buildMilliseconds, 1) << " ms, " << load.frames
         << " frames after the first scene's load";
    // The reason is added only when there is one; the counts and times are printed either way.
    if (!load.failure.empty()) line << " (not read: " << load.failure << ")";
    print(line.str());
}

}  // namespace host
