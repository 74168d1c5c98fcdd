#include "app/desktop/UrlOpener.h"

#include <cstring>
#include <memory>

#include "app/desktop/ChildProcess.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Settings.h"

namespace app {

namespace {
bool webAddress(std::string_view url) {
    const bool scheme = url.starts_with("https://") || url.starts_with("http://");
    if (!scheme || url.size() == url.find("//") + 2) return false;
    for (unsigned char ch : url)
        if (ch <= ' ' || ch == 0x7f) return false;
    return true;
}
}  // namespace

bool UrlOpener::allowed(std::string_view url) const {
    if (!webAddress(url)) return false;
    // The whole address must match; a longer path under a listed page is refused.
    for (const char* key : kAddressKeys)
        if (settings_->has(key) && settings_->get(key) == url) return true;
    return false;
}

bool UrlOpener::open(const std::string& url) {
    if (!allowed(url)) {
        log_->error("address not opened: \"" + url + "\" is not a web page of the game's settings");
        return false;
    }
    if (const int rc = ChildProcess::start(program, {url}, true); rc != 0) {
        log_->error("address not opened: cannot start " + program + ": " + std::strerror(rc));
        return false;
    }
    log_->info("open address: " + url);
    return true;
}

void UrlOpener::install(eng::Engine& engine) {
    // The hook shares ownership of the opener, which points at the engine's settings and log.
    auto opener = std::make_shared<UrlOpener>(engine.settings(), engine.log());
    engine.platform().openUrl = [opener](const std::string& url) { opener->open(url); };
}

}  // namespace app
