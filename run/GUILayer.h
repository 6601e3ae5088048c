#pragma once
#include "engine/scene/Layer.h"

namespace morvane {

class MiniMission;

// The heads-up display of a run. This first form only takes the calls the run model makes on it;
// the counters, bars, banners and notices join it later.
class GUILayer : public engine::Layer {
public:
    static GUILayer* create();

    // A side objective was just decided (succeeded or failed).
    virtual void miniMissionDidStateChange(MiniMission* mission);
};

}  // namespace morvane
