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
    explicit Autoplayer(eng::Engine& engine);
    ~Autoplayer();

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
    void look();
    Outlook outlook(const std::vector<Seen>& seen) const;
    static constexpr int kCandidates = 17;  // lanes it weighs across the track
    static constexpr std::uint32_t kAllLanes = (1u << kCandidates) - 1;
    static constexpr int kLegs = 3;  // when a plan takes its second lane (see kSecondLegs)
    using Lanes = std::array<float, kCandidates>;
    static constexpr std::size_t kPadded = 20;  // the lanes rounded up to whole groups of four
    using Padded = std::array<float, kPadded>;
    static std::uint32_t lanesMeeting(const Padded& lanes, float x0, float across, float reach, float lo, float hi);
    /// One look at a thing ahead, the same on every plan of a frame: where along the plan it
    /// looks and at which swipe, and per second leg whether the plan still heads for its first
    /// lane there or how far across any second lane has got by then.
    struct Probe {
        float along, rate, delay;
        bool quick;  // the quick swipe, else the slow one
        std::array<bool, kLegs> beforeTurn;
        std::array<float, kLegs> across;
    };
    /// What a plan followed left in `steps_`, and what ends its sum after them: a fatal thing
    /// or the ladder adds `add`, else nothing.
    struct Ending {
        bool adds;
        float add;
        std::size_t steps;
    };
    void prepare(const std::vector<Seen>& seen, const Outlook& view, const Lanes& lanes);
    float worth(const std::vector<Seen>& seen, const Outlook& view, float from, float to, const Lanes& lanes);
    Ending follow(const std::vector<Seen>& seen, const Outlook& view, std::uint32_t bit);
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
    // What one frame's plans share and what each plan leaves, kept for their capacity.
    std::vector<Seen> seen_;            // what it sees ahead this frame, nearest first
    Padded padded_{};                   // the lanes, the last repeated to fill the groups of four
    std::size_t ends_ = 0;              // things before the ladder's first step (nothing past it counts)
    std::vector<Probe> probes_;         // the looks at those things, in order, a few per thing
    std::vector<std::size_t> first_;    // per thing, its first look; one more entry at the end
    std::vector<std::uint8_t> early_;   // per look, whether it meets the thing before any second lane
    std::vector<std::uint32_t> masks_;  // per thing, the second lanes that meet it on the plan being weighed
    // What the plan followed last adds up thing by thing (one step a thing at most), in order.
    std::vector<float> steps_;
};

}  // namespace app
