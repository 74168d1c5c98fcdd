// A launch through the real build list with a data folder: the services start in the loading
// scene and the call log on disk holds what the player's first seconds reported.
#include <gtest/gtest.h>

#include <fstream>

#include "content/levels/Settings.h"
#include "content/scenes/BuildList.h"
#include "engine/Engine.h"
#include "engine/Scene.h"
#include "game/Statics.h"
#include "game/level/GameManager.h"
#include "sdk/Ads.h"
#include "sdk/Analytics.h"

TEST(LaunchLog, FromLaunchToTheFirstTapTheCallLogHoldsEachReportOnce) {
    auto folder = std::filesystem::temp_directory_path() /
                  ("tr-launch-log-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
    std::filesystem::remove_all(folder);
    {
        game::resetStatics();
        eng::EngineConfig config;
        config.storeFile = folder / "progress.json";
        eng::Engine engine(config);
        engine.log().capture();
        content::loadSettings(engine);
        content::registerBuildList(engine.scenes());
        engine.start();
        engine.runFor(2.8, 1.0f / 60);  // the loading scene opens level 1
        ASSERT_EQ(engine.scene().name(), "1");
        engine.system<sdk::Analytics>().worker().drain();  // initialisation, however late
        game::GameManager::Instance->gameStart();
        engine.frame(1.0f / 60);
        EXPECT_TRUE(engine.system<sdk::Ads>().loads().size() >= 5u);
        for (const auto& e : engine.log().errors())  // the level's own content is not under test here
            for (const char* service : {"Authentication", "AdrelleAds", "analytics", "advertising", "SDK"})
                EXPECT_EQ(e.find(service), std::string::npos) << e;
        game::resetStatics();
    }
    std::ifstream in(folder / sdk::Analytics::kFileName);
    std::string text((std::istreambuf_iterator<char>(in)), {});
    auto count = [&](const std::string& needle) {
        std::size_t n = 0;
        for (auto at = text.find(needle); at != std::string::npos; at = text.find(needle, at + 1)) ++n;
        return n;
    };
    EXPECT_EQ(count(R"({"call":"collection","enabled":true})"), 1u) << text;
    EXPECT_EQ(count(R"("name":"joined_via","value":"Guest")"), 1u) << text;
    EXPECT_EQ(count(R"({"call":"screen","name":"Start0","class":"Start0"})"), 1u) << text;
    EXPECT_EQ(count(R"("stage_name":"Vantrel0")"), 1u) << text;
    // Reports made before initialisation switched collection on are on disk all the same.
    EXPECT_EQ(count(R"({"call":"screen","name":"Loading","class":"Loading"})"), 1u) << text;
    std::filesystem::remove_all(folder);
}
