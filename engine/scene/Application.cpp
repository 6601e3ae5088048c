/*
 * Keeps the latest application in a static pointer set by the constructor, and the context
 * attributes in a separate static, so they can be set before an application exists.
 */
#include "engine/scene/Application.h"

namespace engine {
namespace {
Application* s_application = nullptr;
GLContextAttrs s_contextAttrs;
}  // namespace

Application::Application() { s_application = this; }

Application::~Application() {
    // Destroying an older application must not clear the pointer to a newer one.
    if (s_application == this) s_application = nullptr;
}

Application* Application::getInstance() { return s_application; }

void Application::setGLContextAttrs(const GLContextAttrs& attrs) { s_contextAttrs = attrs; }

GLContextAttrs Application::getGLContextAttrs() { return s_contextAttrs; }

bool Application::openURL(const std::string& url) {
    _openedURLs.push_back(url);
    return true;
}

}  // namespace engine
