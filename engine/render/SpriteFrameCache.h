#pragma once
#include <map>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/base/Value.h"
#include "engine/render/SpriteFrame.h"

namespace engine {

// Sprite frames by name, filled from sprite-sheet property lists: a "frames" dictionary of frame name →
// {"frame" "{{x,y},{w,h}}", "offset" "{x,y}", "rotated" bool, "sourceSize" "{w,h}"} and a "metadata"
// dictionary with "format" 2, "size" "{w,h}" and "textureFileName" (beside the sheet).
class SpriteFrameCache {
public:
    static SpriteFrameCache* getInstance();

    // Loads the sheet and its texture. Adding a sheet again does nothing. When the sheet's picture is
    // missing, its frames still get a blank texture of the sheet's size (with one log line).
    void addSpriteFramesWithFile(const std::string& plist);
    // The frames of a sheet whose texture is already loaded (a background load's completion).
    void addSpriteFramesWithFile(const std::string& plist, Texture2D* texture);
    bool isSpriteFramesWithFileLoaded(const std::string& plist) const { return _framesBySheet.count(plist) != 0; }
    // Forgets the frames that the sheet added; sprites showing them keep them.
    void removeSpriteFramesFromFile(const std::string& plist);

    void addSpriteFrame(SpriteFrame* frame, const std::string& name);
    void removeSpriteFrameByName(const std::string& name);
    void removeSpriteFrames();

    // Null with one log line per missing name.
    SpriteFrame* getSpriteFrameByName(const std::string& name);
    // Null without a log line: for asking whether a frame exists.
    SpriteFrame* findSpriteFrame(const std::string& name) const;
    size_t frameCount() const { return _frames.size(); }

private:
    bool readSheet(const std::string& plist, const ValueMap& sheet, Texture2D* texture);
    Texture2D* textureForSheet(const std::string& plist, const ValueMap& metadata);
    void restoreSharedNames(const std::set<std::string>& names);

    // Hashed: sprites are made by frame name many times a step.
    std::unordered_map<std::string, RefPtr<SpriteFrame>> _frames;
    // What each sheet added, so that removing a sheet spares a later sheet's frame of the same name
    // and gives a name it owned back to an earlier sheet still loaded.
    std::map<std::string, std::vector<std::pair<std::string, RefPtr<SpriteFrame>>>> _framesBySheet;
    std::set<std::string> _reportedMissing;
};

}  // namespace engine
