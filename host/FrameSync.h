#pragma once

namespace host {

// Makes a session's frames independent of the machine's speed: at the start of every frame the
// kit's thread finishes what it was handed, so its answers reach the game in the same frame in every
// run. Installed while it lives.
class FrameSync {
public:
    FrameSync();
    ~FrameSync();
    FrameSync(const FrameSync&) = delete;
    FrameSync& operator=(const FrameSync&) = delete;

private:
    int _hook = 0;
};

}  // namespace host
