#pragma once
#include <functional>
#include <string>

#include "engine/Engine.h"
#include "engine/Ref.h"
#include "engine/Text.h"

namespace content {

/// The way into the daily challenge, kept by the engine as a system. The game gives it how
/// the daily scene is built and the day's standing for the start screen; a run of the content
/// alone (tools, tests) has none, and its daily scene says so with a way home.
class DailyDoor : public eng::Engine::System {
public:
    explicit DailyDoor(eng::Engine&) {}
    void tick(float) override {}

    std::function<void(eng::Scene&)> build;
    std::function<std::string()> standing;
};

/// The "Daily" scene: the game's daily, or a screen with no daily and a way home.
void buildDailyScene(eng::Scene& scene);

/// A screen over the scene with a title, a line of text and a HOME button to the player's level.
void addDailyNotice(eng::Scene& scene, const std::string& title, const std::string& text, bool home);

/// The daily's start screen leads home, by a HOME icon in the row and by Escape (which would
/// otherwise quit the game from it).
void addDailyHome(eng::Scene& scene);

/// The day's date and standing at the top left, where a campaign level shows its number (clear
/// of the start screen's buttons and of the running HUD); gives the standing's text to update.
eng::Ref<eng::Text> addDailyLines(eng::Scene& scene, const std::string& date, const std::string& standing);

}  // namespace content
