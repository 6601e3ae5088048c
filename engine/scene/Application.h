#pragma once
#include <string>
#include <vector>

#include "engine/scene/DeviceLanguage.h"

namespace engine {

// Bits the GL context would be made with; recorded only.
struct GLContextAttrs {
    int redBits = 8, greenBits = 8, blueBits = 8, alphaBits = 8, depthBits = 24, stencilBits = 8;
};

// The application object the host creates and drives through its life-cycle handlers: context
// attributes before the view exists, launch, background, foreground and close.
class Application {
public:
    Application();
    virtual ~Application();

    // The most recently created application, or null.
    static Application* getInstance();

    virtual void initGLContextAttrs() {}
    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() {}
    virtual void applicationWillEnterForeground() {}
    virtual void applicationWillTerminate() {}

    static void setGLContextAttrs(const GLContextAttrs& attrs);
    static GLContextAttrs getGLContextAttrs();

    // The host sets the device language; English until then.
    void setCurrentLanguage(LanguageType language) { _language = language; }
    LanguageType getCurrentLanguage() const { return _language; }

    // Headless: the address is recorded, nothing is opened.
    bool openURL(const std::string& url);
    const std::vector<std::string>& getOpenedURLs() const { return _openedURLs; }

private:
    std::vector<std::string> _openedURLs;
    LanguageType _language = LanguageType::ENGLISH;
};

}  // namespace engine
