#include "host/SessionReport.h"

#include <ostream>

namespace host {

void SessionReport::tell(const std::string& what, const std::string& traced, const std::string& name) {
    _out << "frame " << _frame << ": " << what << " " << name << "\n";
    _trace.write(TraceLine(_frame, traced).word(name));
}

void SessionReport::sceneSwitched(const std::string& scene) { tell("scene", "scene", scene); }

void SessionReport::dialogShown(const std::string& dialog) { tell("dialog shown", "dialog-shown", dialog); }

void SessionReport::dialogClosed(const std::string& dialog) { tell("dialog closed", "dialog-closed", dialog); }

void SessionReport::dataLoaded(double milliseconds) {
    _out << "frame " << _frame << ": data loaded in " << TraceLine::fixed(milliseconds, 1) << " ms\n";
}

}  // namespace host
