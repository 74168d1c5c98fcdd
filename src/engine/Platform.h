#pragma once
#include <functional>
#include <string>

namespace eng {

/// What the game asks of the machine it runs on. Headless runs log and do nothing else.
struct Platform {
    /// Opens an address in the system's browser; the front-end sets it.
    std::function<void(const std::string&)> openUrl;
    /// Asks the application to end after this frame.
    std::function<void()> quit;
};

}  // namespace eng
