#pragma once
#include <string>

#include "dialogs/ModalLayer.h"
#include "runscreens/ScreenReport.h"

namespace morvane {

// A full-screen modal with no hooks of its own around adding and dismissing (no dismissal delay)
// that tells the game's flow when it is up and when it is gone, under the name it was given.
class ReportedModal : public ModalLayer {
public:
    void willAddAsModal() override {}
    void didAddAsModal() override {}
    float willDismiss() override { return 0.0f; }
    void onEnter() override;
    void onExit() override;

    // The name a screen that specialises another reports under; only before it is shown.
    void setReportName(const std::string& name) { _report.rename(name); }

protected:
    explicit ReportedModal(std::string reportName) : _report(std::move(reportName)) {}

private:
    ScreenReport _report;
};

}  // namespace morvane
