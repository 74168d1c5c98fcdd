#pragma once
#include <filesystem>
#include <string>

namespace app {

/// What a headless run was asked to do.
struct HeadlessOptions {
    std::filesystem::path dataDir;
    int frames = 600;
    float frameTime = 1.0f / 60.0f;
    unsigned long long seed = 1;
};

/// Runs the game without a window and prints a report; returns the process exit code.
int runHeadless(const HeadlessOptions& options);

}  // namespace app
