/*
 * Builds a mailto link from the support address setting and passes it to the application; the
 * navigation manager is told of the mail before the link opens.
 */
#include "dialogs/SupportMail.h"

#include "app/NavigationManager.h"
#include "engine/base/Log.h"
#include "engine/scene/Application.h"
#include "platform/PlatformSettings.h"

namespace morvane {

std::string SupportMail::link(const std::string& body) {
    const std::string address = PlatformSettings::supportMailAddress();
    if (address.empty()) return "";
    // The body is joined in unescaped, so it must arrive percent-encoded: a raw & in it would
    // start a new field.
    return "mailto:" + address + "?subject=" + SUBJECT + "&body=" + body;
}

bool SupportMail::open(const std::string& body) {
    const std::string url = link(body);
    engine::Application* application = engine::Application::getInstance();
    if (url.empty() || !application) {
        engine::Log::line("SupportMail: no support address is set; the mail is not opened");
        return false;
    }
    NavigationManager::getInstance()->setIsSendingEmail(true);
    return application->openURL(url);
}

}  // namespace morvane
