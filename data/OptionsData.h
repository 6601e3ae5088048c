#pragma once
#include <string>

namespace morvane {

// The player's four switches, read from and written to the store on every call (nothing is kept in
// memory); every switch is on until the player turns it off. A setter only stores: applying the
// change (audio, frame interval) is the caller's work. Not part of the cloud save.
class OptionsData {
public:
    static std::string sfxKey() { return "OPTIONSDATA_SFX"; }
    static std::string bgmKey() { return "OPTIONSDATA_BGM"; }
    static std::string notificationsKey() { return "OPTIONSDATA_NOTIFICATIONS"; }
    static std::string fpsKey() { return "OPTIONSDATA_FPS"; }

    static bool getSFX();
    static bool getBGM();
    static bool getNotifications();
    // On: frames of 1/30 s instead of 1/60 s.
    static bool getFPS30Mode();
    static void setSFX(bool enabled);
    static void setBGM(bool enabled);
    static void setNotifications(bool enabled);
    static void setFPS30Mode(bool enabled);

    // Hands the two sound switches to the audio manager, sound effects first.
    static void init();
};

}  // namespace morvane
