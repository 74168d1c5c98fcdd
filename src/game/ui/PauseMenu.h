#pragma once
#include "engine/Button.h"
#include "engine/Component.h"
#include "engine/Text.h"

namespace game {

/// Pauses a level run: game time stops (no motion, timed calls, routines or tweens) while
/// the pause panel's buttons still answer. Resume continues exactly where the run stood;
/// retry reloads the level, home opens the level the loading scene would open, quit ends the
/// game (for a level played on its own, with no campaign to go home to), mute flips the
/// stored sound flag through the scene's sound toggle.
///
/// Only a running level pauses: the pause button sits on the in-game display, and a run
/// whose runner has stopped (won, lost) does not pause.
class PauseMenu : public eng::Behaviour<PauseMenu> {
public:
    eng::Ref<eng::SceneObject> panel;
    /// On the in-game display; "back" and a window losing focus press it.
    eng::Ref<eng::Button> pauseButton;
    eng::Ref<eng::Button> resumeButton;
    eng::Ref<eng::Text> muteText;

    void pause();
    void resume();
    void retry();
    void home();
    void quit();
    void mute();

    /// "Back": resumes a paused run or pauses a running one, by pressing the button the
    /// player would; false when neither applies.
    bool toggle();
    /// The window lost focus: pauses a running run, as its pause button would.
    void pauseFromOutside();
    /// Answers the frame's lost focus and a "back" that no cancel button took.
    void onInput() override;

    const eng::Operations& operations() const override;

private:
    bool running() const;
    void showMuteState();
};

}  // namespace game
