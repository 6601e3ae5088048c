#pragma once
#include <atomic>
#include <memory>
#include <string>
#include <thread>

#include "app/IntroSequence.h"
#include "app/ResourceScene.h"
#include "engine/base/RefPtr.h"
#include "engine/base/Value.h"
#include "engine/render/Sprite.h"

namespace morvane {

// The first scene. While its intro plays it fixes the graphics quality, starts loading what the
// next scene needs, signs in to the game services when the player allowed it before, and reads the
// data file on a worker thread, the only thread the game starts. Once the intro has ended and the
// worker is done it builds every catalogue and holder in a fixed order, offers a newer cloud save
// (asking the player when it comes from another device), and fades over to the menu or, on a first
// run, straight into the first tutorial level. It always ends: a missing or broken data file gives
// empty catalogues, the worker's failure is reported, and the cloud save gives up a silent kit.
class InitScene : public ResourceScene {
public:
    static constexpr const char* DATA_FILE = "data.plist";
    static constexpr const char* DATA_THREAD_JOINER = "DATA_THREAD_JOINER";
    static constexpr const char* CLOUD_THREAD_JOINER = "CLOUD_THREAD_JOINER";
    // The joiners start polling this long after they are scheduled.
    static constexpr float JOINER_DELAY = 2.0f;
    static constexpr float CLOUD_DECISION_DELAY = 0.25f;
    // The longest the first poll of the data joiner waits for a worker that is still reading.
    static constexpr double WORKER_WAIT_SECONDS = 10.0;
    static constexpr const char* CLOUD_ICON_LOAD = "cloud_load.png";
    static constexpr const char* CLOUD_ICON_OK = "cloud_ok.png";
    static constexpr const char* CLOUD_ICON_FAIL = "cloud_fail.png";
    // Before the first tutorial level the hero is chosen by the install's first version and group.
    static constexpr const char* FIRST_LEVEL_WORLD = "1";
    static constexpr const char* FIRST_LEVEL = "1";

    // `reload` skips the quality setting, the file reading and the holders (the launch passes false).
    static InitScene* create(bool reload);
    virtual bool init(bool reload);
    // Waits for a worker that still runs: a running thread must not lose its handle.
    ~InitScene() override;

    void load() override;
    void previsit() override {}
    void unloadResources() override {}

    // Chooses the next scene (the menu, or the first tutorial level on a first run) and fades to it.
    void loadNextScene();

    // Frames the scene's camera on `point` at `zoom` (kept inside the scene), moving there over
    // `duration` seconds with an exponential-out ease, or at once.
    void setZoom(float zoom, const engine::Vec2& point, float duration);
    void setDefaultZoom(float duration);

    // The intro's last step: the data joiner starts polling.
    void startDataJoiner();

    bool isReload() const { return reload; }
    bool isDataLoaded() const { return dataLoaded.load(std::memory_order_acquire); }
    bool isCloudSignInDone() const { return cloudSignInDone; }
    // The data file's contents, once joined (main thread).
    const engine::ValueMap& getData() const { return data; }
    engine::Sprite* getCloudIcon() const { return cloudIcon.get(); }
    IntroSequence* getIntro() const { return intro.get(); }

protected:
    // The worker's reading of the data file through the engine's file utilities. Runs on the worker
    // thread; it may throw, and the failure is reported on the main thread.
    virtual engine::ValueMap readDataFile() const;

private:
    void startWorker();
    // The worker thread's body: reads, then sets the done flag as its very last step.
    void runWorker();
    void joinData();
    // True once the worker is done; false when it still reads after the wait, or on later polls.
    bool waitForWorker();
    void buildDataHolders();
    void reportDataLoad(double buildMilliseconds);

    void startCloudPhase();
    void joinCloud();
    void cloudDidLoad(bool failed, bool fromOtherDevice, bool isNewer, const engine::ValueMap& dictionary);
    void hideCloudIcon(bool failed);
    void decideCloud(bool failed, bool fromOtherDevice, bool isNewer, const engine::ValueMap& dictionary);
    // The player chooses between the local and the cloud copy.
    void askCloudConflict(const engine::ValueMap& dictionary);
    // The sections of the copy, then the belt's skip of the tutorial chests.
    void applyCloudCopy(const engine::ValueMap& dictionary);
    // After a newer cloud copy was seen: the cloud gets what this device now has, then the next scene.
    void finishCloudPhase();

    bool reload = false;
    engine::ValueMap data;
    std::thread worker;
    std::atomic<bool> dataLoaded{false};
    bool workerWaited = false;
    bool cloudSignInDone = false;
    bool cloudConflictAnswered = false;
    // Written by the worker before it sets the done flag, read after the join.
    std::string workerFailure;
    double workerMilliseconds = 0.0;

    engine::RefPtr<engine::Sprite> cloudIcon;
    std::unique_ptr<IntroSequence> intro;
    uint64_t loadFrame = 0;
    double loadSeconds = 0.0;
};

}  // namespace morvane
