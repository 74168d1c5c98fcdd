#include "game/ui/PauseMenu.h"

#include "engine/Checked.h"
#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/Scene.h"
#include "game/StoreKeys.h"
#include "game/level/Loading.h"
#include "game/run/CharactereController.h"
#include "game/ui/soundscript.h"

namespace game {

bool PauseMenu::running() const {
    return CharactereController::state == CharactereController::gameState::playing && pauseButton->activeAndEnabled();
}

void PauseMenu::pause() {
    if (engine().paused() || !running()) return;
    engine().setTimeScale(0);
    panel->setActive(true);
    showMuteState();
}

void PauseMenu::resume() {
    panel->setActive(false);
    engine().setTimeScale(1);
}

void PauseMenu::retry() {
    // The time scale is set on the engine, not on the scene, so it is put back before the load.
    engine().setTimeScale(1);
    engine().scenes().load(scene().buildIndex());
}

void PauseMenu::home() {
    engine().setTimeScale(1);
    engine().scenes().load(Loading::playerLevel(engine().scenes(), prefs()));
}

void PauseMenu::quit() { engine().platform().quit(); }

void PauseMenu::mute() {
    scene().findComponent<soundscript>(true)->pause();
    // Comes after the sound toggle, because the text is read from the stored flag.
    showMuteState();
}

bool PauseMenu::toggle() {
    // Asks for the panel too, so a pause that did not come from this menu is not resumed here.
    if (engine().paused() && panel->activeSelf()) {
        resumeButton->click();
        return true;
    }
    if (!running()) return false;
    pauseButton->click();
    // Reports what the click achieved: false if the engine is still running.
    return engine().paused();
}

void PauseMenu::pauseFromOutside() {
    if (!engine().paused() && running()) pauseButton->click();
}

void PauseMenu::onInput() {
    if (input().focusLost()) pauseFromOutside();
    if (input().pressed(eng::Input::Action::Back) && toggle()) input().use(eng::Input::Action::Back);
}

void PauseMenu::showMuteState() { muteText->text = prefs().getInt(keys::kMuted) != 0 ? "SOUND OFF" : "SOUND ON"; }

const eng::Operations& PauseMenu::operations() const {
    static const eng::Operations ops = eng::Operations()
                                           .add("pause", &PauseMenu::pause)
                                           .add("resume", &PauseMenu::resume)
                                           .add("retry", &PauseMenu::retry)
                                           .add("home", &PauseMenu::home)
                                           .add("quit", &PauseMenu::quit)
                                           .add("mute", &PauseMenu::mute);
    return ops;
}

}  // namespace game
