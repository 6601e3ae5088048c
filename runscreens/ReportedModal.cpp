/*
 * Wraps the modal's entering and leaving, letting the base class act first and reporting
 * afterwards.
 */
#include "runscreens/ReportedModal.h"

namespace morvane {

void ReportedModal::onEnter() {
    ModalLayer::onEnter();
    _report.shown();
}

void ReportedModal::onExit() {
    ModalLayer::onExit();
    _report.closed();
}

}  // namespace morvane
