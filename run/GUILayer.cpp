#include "run/GUILayer.h"

namespace morvane {

GUILayer* GUILayer::create() { return engine::createAutoreleased<GUILayer>(); }

void GUILayer::miniMissionDidStateChange(MiniMission*) {}

}  // namespace morvane
