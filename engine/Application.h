#pragma once
#include <string>
#include <vector>

namespace engine {

// The application object the host creates and drives through its life-cycle handlers.
class Application {
public:
    Application();
    virtual ~Application();

    // The most recently created application, or null.
    static Application* getInstance();

    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() {}
    virtual void applicationWillEnterForeground() {}

    // Headless: the address is recorded, nothing is opened.
    bool openURL(const std::string& url);
    const std::vector<std::string>& getOpenedURLs() const { return _openedURLs; }

private:
    std::vector<std::string> _openedURLs;
};

}  // namespace engine
