#pragma once
#include <memory>
#include <string>

#include "skeleton/SkeletonData.h"

namespace skeleton {

class Atlas;

// Reads the subset of the Spine JSON skeleton format this runtime plays: bones, slots, skins with region
// and bounding-box attachments, events, and animations with bone rotate/translate/scale/shear, slot
// attachment/colour and event timelines (linear, stepped and Bezier keys, in the 3.x and 4.x layouts).
// Other attachment kinds and timelines are skipped. Anything malformed, or a reference to an unknown
// bone, slot or event, refuses the whole file.
class SkeletonJsonReader {
public:
    // Null, with `error` saying why, when the text is refused. `atlas` (may be null) supplies region
    // sizes the file leaves out.
    static std::shared_ptr<SkeletonData> read(const std::string& json, const std::string& name, const Atlas* atlas,
                                              std::string& error);
};

}  // namespace skeleton
