#pragma once
#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "engine/Ref.h"
#include "engine/Vec2.h"

namespace eng {
class Engine;
class SceneObject;
class Button;
}  // namespace eng
namespace game {
class GameManager;
class giftscript;
}  // namespace game

namespace app {

/// Plays the game as a player would, through the same controls: it taps to play, steers by
/// dragging the pointer ("Mouse X"), and presses Next after a win and Retry after a loss. Its
/// buttons are pressed with the pointer where they are drawn, so a covered one does not
/// take the press, as for a person. It
/// looks at the track ahead (cubes of the tower's colour, walls and their heights, water,
/// coins, pickups) and never moves an object itself.
///
/// Call `beforeFrame` before each `engine.frame`: it reads the scene as the last frame left it
/// and sets the pointer for the next one.
class Autoplayer {
public:
    explicit Autoplayer(eng::Engine& engine) : engine_(&engine) {}

    void beforeFrame();

    /// Buttons it has pressed so far.
    int taps() const { return taps_; }
    /// Coins the gift boxes it opened added to the balance.
    int giftCoins() const { return giftCoins_; }
    /// Cubes in the tower as of the last frame.
    int towerCubes() const { return towerCubes_; }
    /// The lane (in the coordinate the steering moves) it is heading for.
    float target() const { return target_; }

private:
    struct Seen;
    struct Part;
    struct Outlook;

    void countTower();
    void handleButtons();
    bool openGifts();
    void steer();
    std::vector<Seen> look() const;
    Outlook outlook(const std::vector<Seen>& seen) const;
    static constexpr int kCandidates = 17;  // lanes it weighs across the track
    static constexpr std::uint32_t kAllLanes = (1u << kCandidates) - 1;
    float worth(const std::vector<Seen>& seen, const Outlook& view, float from, float to,
                const std::array<float, kCandidates>& lanes);
    float score(const std::vector<Seen>& seen, const Outlook& view, float from, float to, float then, int lane,
                std::size_t ends) const;
    void drive(float error);
    void press(eng::Vec2 at);
    void release();
    bool tapOnce(const eng::Ref<eng::SceneObject>& panel, std::initializer_list<const char*> operations);
    bool tap(const eng::Button& button);

    eng::Engine* engine_;
    eng::Ref<game::GameManager> manager_;  // the running level's controller; empty between levels
    eng::Ref<game::giftscript> gifts_;     // the level's gift screen, shown or not
    double sceneStart_ = 0;
    std::vector<eng::Ref<eng::SceneObject>> clicked_;  // panels whose button it has pressed
    int taps_ = 0;
    int towerCubes_ = 0;
    int giftCoins_ = 0;
    double lastGift_ = -1;
    int balanceBeforeGift_ = -1;  // the balance as a tap on a gift box was made

    eng::Vec2 pointer_{270, 480};
    bool held_ = false;
    bool tapping_ = false;  // a button is pressed: the next frame lifts the finger from it
    float target_ = 0;
    bool haveTarget_ = false;
    // Per thing ahead, the second lanes that meet it on the plan being weighed (kept for its capacity).
    std::vector<std::uint32_t> masks_;
};

}  // namespace app
