/*
 * Starts an external program on a web address, provided the address equals one of the values named
 * in the settings. install() puts an opener behind the engine's hook, open() asks allowed() before
 * it spawns anything, and a detached thread collects the finished process.
 */
#include "app/desktop/UrlOpener.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstring>
#include <memory>
#include <thread>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Settings.h"

extern char** environ;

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
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    // argv needs writable strings, hence these copies.
    std::string arg0 = program, arg1 = url;
    char* argv[] = {arg0.data(), arg1.data(), nullptr};
    pid_t pid = 0;
    const int rc = posix_spawnp(&pid, program.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    // posix_spawnp returns the error number itself, so errno is not consulted.
    if (rc != 0) {
        log_->error("address not opened: cannot start " + program + ": " + std::strerror(rc));
        return false;
    }
    // Reap the opener when it ends, so no zombie is left behind; the game does not wait.
    std::thread([pid] {
        int status = 0;
        while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    }).detach();
    log_->info("open address: " + url);
    return true;
}

void UrlOpener::install(eng::Engine& engine) {
    // The hook shares ownership of the opener, which points at the engine's settings and log.
    auto opener = std::make_shared<UrlOpener>(engine.settings(), engine.log());
    engine.platform().openUrl = [opener](const std::string& url) { opener->open(url); };
}

}  // namespace app
