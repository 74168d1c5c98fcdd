#pragma once
#include <string>
#include <string_view>

namespace eng {
class Engine;
class Log;
class Settings;
}  // namespace eng

namespace app {

/// Opens the game's web pages (the store page and the developer page named in the settings)
/// in the desktop's browser. Only http and https addresses that the settings name are opened,
/// and they are handed to the opener program as one argument, never through a shell.
class UrlOpener {
public:
    UrlOpener(const eng::Settings& settings, eng::Log& log) : settings_(&settings), log_(&log) {}

    /// The settings that may name an address to open.
    static constexpr const char* kAddressKeys[] = {"storePageUrl", "developerPageUrl"};

    /// True for an http:// or https:// address without spaces or control characters that is
    /// the value of one of `kAddressKeys`.
    bool allowed(std::string_view url) const;
    /// Starts `program url` (without waiting for it); false, with one log line, when the
    /// address is refused or the program cannot be started.
    bool open(const std::string& url);

    /// Makes the engine's "open an address" hook use an opener for its settings.
    static void install(eng::Engine& engine);

    /// The program that opens an address.
    std::string program = "xdg-open";

private:
    const eng::Settings* settings_;
    eng::Log* log_;
};

}  // namespace app
