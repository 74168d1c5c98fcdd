// Quitting writes the store out and ends the frame loop.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "engine/Engine.h"
#include "engine/Scene.h"

TEST(Quit, WritesTheStoreAtOnceAndEndsTheFrameLoop) {
    const auto file =
        std::filesystem::temp_directory_path() / ("towerrider-quit-" + std::to_string(::getpid()) + ".json");
    std::filesystem::remove(file);
    eng::Engine engine({.storeFile = file});
    engine.scenes().add("only", [](eng::Scene& s) { s.create("empty"); });
    engine.start();
    engine.frame(0.01f);
    engine.prefs().setInt("current_level", 3);
    engine.platform().quit();
    EXPECT_FALSE(engine.prefs().dirty());
    // A second reader of the same file sees the value while the first engine still runs.
    eng::Engine reader({.storeFile = file});
    EXPECT_EQ(reader.prefs().getInt("current_level"), 3);

    const auto before = engine.time().frame;
    engine.run(10, 0.01f);
    EXPECT_EQ(engine.time().frame, before);
    std::filesystem::remove(file);
    std::filesystem::remove(file.string() + ".bak");
}
