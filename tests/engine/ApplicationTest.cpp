/*
 * Plays the part of the host for the application base class: a subclass notes its handlers in a
 * list as they run, and the test calls them through a base pointer, from context attributes to
 * termination. Constructing the object is enough to make it the one getInstance() returns, with no
 * separate registration.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/Application.h"

namespace {

// Notes which handler ran.
class NotingApplication : public engine::Application {
public:
    void initGLContextAttrs() override {
        engine::GLContextAttrs attrs;
        attrs.stencilBits = 8;
        attrs.depthBits = 24;
        setGLContextAttrs(attrs);
        calls.push_back("attrs");
    }
    bool applicationDidFinishLaunching() override {
        calls.push_back("launch");
        return true;
    }
    void applicationDidEnterBackground() override { calls.push_back("background"); }
    void applicationWillEnterForeground() override { calls.push_back("foreground"); }
    void applicationWillTerminate() override { calls.push_back("close"); }
    std::vector<std::string> calls;
};

}  // namespace

TEST(Application, HostDrivesTheHandlersAndUrlsAreRecorded) {
    NotingApplication app;
    EXPECT_EQ(engine::Application::getInstance(), &app);
    engine::Application* base = &app;
    base->initGLContextAttrs();
    EXPECT_TRUE(base->applicationDidFinishLaunching());
    base->applicationDidEnterBackground();
    base->applicationWillEnterForeground();
    base->applicationWillTerminate();
    EXPECT_EQ(app.calls, (std::vector<std::string>{"attrs", "launch", "background", "foreground", "close"}));
    // The getter is static, so the attributes set by the handler are read back without going
    // through the object.
    EXPECT_EQ(engine::Application::getGLContextAttrs().stencilBits, 8);
    EXPECT_TRUE(app.openURL("mailto:support@example.invalid"));
    EXPECT_EQ(app.getOpenedURLs(), (std::vector<std::string>{"mailto:support@example.invalid"}));
}

TEST(Application, LanguageIsEnglishUntilTheHostSetsIt) {
    NotingApplication app;
    EXPECT_EQ(app.getCurrentLanguage(), engine::LanguageType::ENGLISH);
    app.setCurrentLanguage(engine::LanguageType::BULGARIAN);
    // Pins the number behind the enumerator: a language inserted ahead of it would shift the 18
    // and fail here.
    EXPECT_EQ(static_cast<int>(app.getCurrentLanguage()), 18);
}
