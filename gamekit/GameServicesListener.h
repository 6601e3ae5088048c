#pragma once
#include <string>
#include <vector>

namespace gamekit {

// One saved game as the kit hands it over: its name and its bytes.
struct SavedGameData {
    std::string name;
    std::vector<unsigned char> bytes;

    const unsigned char* buffer() const { return bytes.data(); }
    size_t length() const { return bytes.size(); }
};

// What the game services tell their user, on the kit's own thread, in the kit's fixed order.
// Leaderboards, achievements and the plain game-data answer are never sent by this kit.
class GameServicesListener {
public:
    virtual ~GameServicesListener() = default;

    virtual void onConnectionStatusChanged(int /*status*/) {}
    virtual void onScoreSubmitted(const std::string& /*leaderboard*/, long /*score*/, const std::string& /*error*/) {}
    virtual void onMyScore(const std::string& /*leaderboard*/, long /*score*/) {}
    virtual void onMyScoreError(const std::string& /*leaderboard*/, const std::string& /*error*/) {}
    virtual void onPlayerCenteredScores(const std::string& /*leaderboard*/,
                                        const std::vector<std::string>& /*scores*/) {}
    virtual void onPlayerCenteredScoresError(const std::string& /*leaderboard*/, const std::string& /*error*/) {}
    virtual void onIncrementalAchievementUnlocked(const std::string& /*achievement*/) {}
    virtual void onIncrementalAchievementStep(const std::string& /*achievement*/, int /*steps*/) {}
    virtual void onIncrementalAchievementStepError(const std::string& /*achievement*/, const std::string& /*error*/) {}
    virtual void onAchievementUnlocked(const std::string& /*achievement*/) {}
    virtual void onAchievementUnlockError(const std::string& /*achievement*/, const std::string& /*error*/) {}
    virtual void onAchievementsLoaded(const std::vector<std::string>& /*achievements*/) {}
    virtual void onSetSteps(const std::string& /*achievement*/, int /*steps*/) {}
    virtual void onSetStepsError(const std::string& /*achievement*/, const std::string& /*error*/) {}
    virtual void onReveal(const std::string& /*achievement*/) {}
    virtual void onRevealError(const std::string& /*achievement*/, const std::string& /*error*/) {}
    virtual void onGameData(const SavedGameData* /*data*/) {}
    // The error text is empty on success.
    virtual void onSaveGameData(bool /*success*/, const std::string& /*error*/) {}
    // `data` is null when the answer carries none.
    virtual void onLoadGameData(const SavedGameData* /*data*/, const std::string& /*error*/) {}
    virtual void onGameDataNames(const std::vector<std::string>& /*names*/, const std::string& /*error*/) {}
};

}  // namespace gamekit
