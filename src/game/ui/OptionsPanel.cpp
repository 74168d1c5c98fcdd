#include "game/ui/OptionsPanel.h"

#include <cmath>
#include <cstdio>

#include "engine/Engine.h"
#include "engine/Scene.h"
#include "game/ui/CubeLook.h"

namespace game {

namespace {
// stepped() snaps to a multiple before it moves: a volume of 0.34 is 3 steps, so up gives 0.4 and
// down gives 0.2.
constexpr float kVolumeStep = 0.1f;
// One step is also the lowest sensitivity that UserSettings::clamp allows: down from 0.25 asks for
// 0 and 0.25 is kept.
constexpr float kSensitivityStep = 0.25f;

std::string onOff(bool on) { return on ? "ON" : "OFF"; }
// Steps land on whole multiples, so ten steps down from 1 reach 0 exactly.
float stepped(float v, float step, int by) { return (std::round(v / step) + static_cast<float>(by)) * step; }
}  // namespace

UserSettings& OptionsPanel::settings() const { return engine().system<UserSettings>(); }

void OptionsPanel::change(const std::function<void(UserSettings::Values&)>& edit) {
    settings().change(edit);
    // Comes after the change, because show() reads the stored values.
    show();
}

void OptionsPanel::show() {
    shown_ = settings().version();
    const auto& v = settings().values();
    char buf[64];
    std::snprintf(buf, sizeof buf, "VOLUME %d%%", static_cast<int>(std::lround(v.volume * 100)));
    volumeText->text = buf;
    std::snprintf(buf, sizeof buf, "MUSIC %d%%", static_cast<int>(std::lround(v.music * 100)));
    musicText->text = buf;
    fullscreenText->text = "FULLSCREEN " + onOff(v.fullscreen);
    vsyncText->text = "VSYNC " + onOff(v.vsync);
    windowText->text =
        v.maximised ? "WINDOW MAXIMISED" : "WINDOW " + std::to_string(v.width) + "x" + std::to_string(v.height);
    std::snprintf(buf, sizeof buf, "DRAG %.2fx", v.sensitivity);
    sensitivityText->text = buf;
    paletteText->text = v.palette == UserSettings::kColourSafe ? "COLOURS: COLOUR-SAFE" : "COLOURS: STANDARD";
    ghostText->text = "GHOST " + onOff(v.ghosts);
}

void OptionsPanel::open() {
    panel->setActive(true);
    // Refreshed at each opening, as the settings may have changed while the panel was closed.
    show();
}

void OptionsPanel::close() { panel->setActive(false); }

void OptionsPanel::onInput() {
    if (panel->activeSelf() && settings().version() != shown_) show();
}

void OptionsPanel::volumeDown() {
    change([](auto& v) { v.volume = stepped(v.volume, kVolumeStep, -1); });
}
void OptionsPanel::volumeUp() {
    change([](auto& v) { v.volume = stepped(v.volume, kVolumeStep, 1); });
}
void OptionsPanel::musicDown() {
    change([](auto& v) { v.music = stepped(v.music, kVolumeStep, -1); });
}
void OptionsPanel::musicUp() {
    change([](auto& v) { v.music = stepped(v.music, kVolumeStep, 1); });
}
void OptionsPanel::toggleFullscreen() {
    change([](auto& v) { v.fullscreen = !v.fullscreen; });
}
void OptionsPanel::toggleVsync() {
    change([](auto& v) { v.vsync = !v.vsync; });
}

void OptionsPanel::nextWindowSize() {
    // Only sizes the display takes; a size of its own (a dragged border) goes to the first.
    const auto sizes = UserSettings::offeredSizes(settings().windowRoom());
    change([&sizes](auto& v) {
        std::size_t next = 0;
        for (std::size_t i = 0; i < sizes.size(); ++i)
            if (!v.maximised && sizes[i] == std::pair{v.width, v.height}) next = (i + 1) % sizes.size();
        v.width = sizes[next].first;
        v.height = sizes[next].second;
        v.maximised = false;
    });
}

void OptionsPanel::sensitivityDown() {
    change([](auto& v) { v.sensitivity = stepped(v.sensitivity, kSensitivityStep, -1); });
}
void OptionsPanel::sensitivityUp() {
    change([](auto& v) { v.sensitivity = stepped(v.sensitivity, kSensitivityStep, 1); });
}

void OptionsPanel::nextPalette() {
    change([](auto& v) {
        v.palette = v.palette == UserSettings::kStandard ? UserSettings::kColourSafe : UserSettings::kStandard;
    });
    // Runs after change(), so the look gets the stored palette. In a scene without a CubeLook the
    // choice is only stored, and a later one picks it up in its onCreate.
    if (auto look = scene().findComponent<CubeLook>(true)) look->apply(settings().values().palette);
}

void OptionsPanel::toggleGhosts() {
    change([](auto& v) { v.ghosts = !v.ghosts; });
}

const eng::Operations& OptionsPanel::operations() const {
    static const eng::Operations ops = eng::Operations()
                                           .add("open", &OptionsPanel::open)
                                           .add("close", &OptionsPanel::close)
                                           .add("volumeDown", &OptionsPanel::volumeDown)
                                           .add("volumeUp", &OptionsPanel::volumeUp)
                                           .add("musicDown", &OptionsPanel::musicDown)
                                           .add("musicUp", &OptionsPanel::musicUp)
                                           .add("toggleFullscreen", &OptionsPanel::toggleFullscreen)
                                           .add("toggleVsync", &OptionsPanel::toggleVsync)
                                           .add("nextWindowSize", &OptionsPanel::nextWindowSize)
                                           .add("sensitivityDown", &OptionsPanel::sensitivityDown)
                                           .add("sensitivityUp", &OptionsPanel::sensitivityUp)
                                           .add("nextPalette", &OptionsPanel::nextPalette)
                                           .add("toggleGhosts", &OptionsPanel::toggleGhosts);
    return ops;
}

}  // namespace game
