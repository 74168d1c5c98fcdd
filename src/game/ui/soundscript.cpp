#include "game/ui/soundscript.h"

#include "engine/Engine.h"
#include "engine/Image.h"
#include "engine/Scene.h"
#include "game/StoreKeys.h"

namespace game {

void soundscript::onStart() {
    music = scene().findComponent<game::music>();
    applyFlag();
}

void soundscript::onFrame() { applyFlag(); }

void soundscript::pause() {
    music->Togglesound();
    // Applied at once, so sound and image do not wait for the next frame.
    applyFlag();
}

void soundscript::applyFlag() {
    const bool muted = prefs().getInt(keys::kMuted) != 0;
    engine().audio().volume = muted ? 0.0f : 1.0f;
    musictoggleButton->getComponent<eng::Image>()->sprite = muted ? musicoff : musicon;
}

const eng::Operations& soundscript::operations() const {
    static const eng::Operations ops = eng::Operations().add("pause", &soundscript::pause);
    return ops;
}

}  // namespace game
