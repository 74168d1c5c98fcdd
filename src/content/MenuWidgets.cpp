#include "content/MenuWidgets.h"

#include "content/UiKit.h"
#include "engine/AudioSource.h"
#include "engine/Image.h"
#include "engine/Scene.h"
#include "game/ui/SettingButton.h"
#include "game/ui/SettingItemButton.h"
#include "game/ui/SettingsMenu.h"
#include "game/ui/SettingsMenuItem.h"
#include "game/ui/music.h"
#include "game/ui/soundscript.h"

namespace content {

namespace {
constexpr eng::Vec2 kSpacing{0, 80};
constexpr eng::Vec2 kMainSize{70, 70};
constexpr eng::Vec2 kItemSize{60, 60};
constexpr const char* kItems[] = {"Music", "Sounds", "Vibration"};
// Matched to `kItems` by index, so a new item needs an entry at the same place in both arrays.
constexpr ui::Icon kItemIcons[] = {ui::Icon::Note, ui::Icon::SpeakerOn, ui::Icon::Wave};

// Main button first, then the items, all stacked on the main button.
template <class Item>
eng::Ref<eng::SceneObject> buildMenu(eng::Scene& scene, const eng::Ref<eng::SceneObject>& canvas, eng::Vec2 at,
                                     const char* name, float startAlpha) {
    // The buttons are children of this object, and the main button has to stay the first child,
    // with the items following in `kItems` order.
    auto menu = scene.create(name, canvas);
    ui::iconButton(scene, menu, "MainButton", at, kMainSize, ui::icon(ui::Icon::Gear, ui::kWhite));
    for (std::size_t i = 0; i < std::size(kItems); ++i) {
        // Icons only: a caption would show through the main button while the menu is folded.
        auto o = ui::button(scene, menu, kItems[i], at, kItemSize, ui::kAccent);
        o->getComponent<eng::Image>()->sprite = ui::icon(kItemIcons[i], ui::kWhite);
        // An alpha of 0 hides the folded items of the settings menu; the expand-only menu passes
        // 1.
        o->getComponent<eng::Image>()->setAlpha(startAlpha);
        o->addComponent<Item>();
    }
    return menu;
}
}  // namespace

eng::Ref<eng::SceneObject> addSettingsMenu(eng::Scene& scene, const eng::Ref<eng::SceneObject>& canvas, eng::Vec2 at,
                                           eng::Vec2 spacing) {
    auto menu = buildMenu<game::SettingsMenuItem>(scene, canvas, at, "SettingsMenu", 0);
    auto& m = menu->addComponent<game::SettingsMenu>();
    m.spacing = spacing;
    m.rotationDuration = 0.3f;
    m.rotationEase = tween::Ease::OutQuad;
    m.expandDuration = 0.35f;
    m.collapseDuration = 0.25f;
    m.expandEase = tween::Ease::OutBack;
    m.collapseEase = tween::Ease::InQuad;
    // Both fades are shorter than the matching moves: 0.25 against 0.35 seconds out, 0.2 against
    // 0.25 back.
    m.expandFadeDuration = 0.25f;
    m.collapseFadeDuration = 0.2f;
    return menu;
}

eng::Ref<eng::SceneObject> addExpandOnlyMenu(eng::Scene& scene, const eng::Ref<eng::SceneObject>& canvas,
                                             eng::Vec2 at) {
    auto menu = buildMenu<game::SettingItemButton>(scene, canvas, at, "SettingButton", 1);
    auto& m = menu->addComponent<game::SettingButton>();
    m.spacing = kSpacing;
    m.rotationDuraTion = 0.3f;
    m.rotationEase = tween::Ease::OutQuad;
    m.expandDuraTion = 0.35f;
    m.expandEase = tween::Ease::OutBack;
    return menu;
}

eng::Ref<eng::SceneObject> addMuteToggle(eng::Scene& scene, const eng::Ref<eng::SceneObject>& canvas, eng::Vec2 at) {
    auto musicObject = scene.create("Music");
    musicObject->addComponent<game::music>();
    // The music object carries what it plays: the game's loop, muted with everything else.
    auto& loop = musicObject->addComponent<eng::AudioSource>();
    loop.clip = "music";
    loop.loop = true;
    auto toggle = ui::iconButton(scene, canvas, "MuteToggle", at, kMainSize, nullptr);
    auto& s = toggle->addComponent<game::soundscript>();
    s.musictoggleButton = toggle->getComponent<eng::Button>();
    s.musicon = ui::icon(ui::Icon::Note, ui::kWhite);
    s.musicoff = ui::icon(ui::Icon::NoteOff, ui::kWhite);
    s.musictoggleButton->bind(s.self(), "pause");
    return toggle;
}

}  // namespace content
