#include "content/scenes/MenuWidgets.h"

#include "content/scenes/UiKit.h"
#include "engine/AudioSource.h"
#include "engine/Image.h"
#include "engine/RawImage.h"
#include "engine/Scene.h"
#include "engine/Text.h"
#include "game/ui/ButtonFace.h"
#include "game/ui/SettingButton.h"
#include "game/ui/SettingItemButton.h"
#include "game/ui/SettingsMenu.h"
#include "game/ui/SettingsMenuItem.h"
#include "game/ui/music.h"
#include "game/ui/soundscript.h"

namespace content {

namespace {
constexpr eng::Vec2 kMainSize{70, 70};
constexpr float kTipGap = 10;  // between an item and its tip

// The items a desktop game can honour: music and sounds, both the game's one stored sound
// switch (a phone's vibration has no meaning here, so it is not offered). Off, each icon is
// crossed out, so the state reads by its shape and not by a colour alone.
struct Item {
    const char* name;
    ui::Icon on, off;
};
constexpr Item kItems[] = {{"Music", ui::Icon::Note, ui::Icon::NoteOff},
                           {"Sounds", ui::Icon::SpeakerOn, ui::Icon::SpeakerOff}};

// A button that flips the stored mute flag and shows it, as the mute toggle does.
void switchSound(eng::SceneObject& button, ui::Icon on, ui::Icon off) {
    auto& s = button.addComponent<game::soundscript>();
    s.musictoggleButton = button.getComponent<eng::Button>();
    s.musicon = ui::icon(on, ui::kWhite);
    s.musicoff = ui::icon(off, ui::kWhite);
    s.musictoggleButton->bind(s.self(), "pause");
}

// A tip beside a button at `at`: to its right when `side` is 1, to its left when -1.
void besideButton(const eng::Ref<eng::SceneObject>& tip, eng::Vec2 at, float side) {
    const float half = tip->getComponent<eng::Image>()->size.x * 0.5f;
    tip->setPosition({at.x + side * (kMainSize.x * 0.5f + kTipGap + half), at.y, 0});
}
// A menu's tips face the middle of the screen, where the items leave room.
float towardMiddle(eng::Vec2 at) { return at.x < 270 ? 1.0f : -1.0f; }

// Main button first, then the items, all stacked on the main button. The items are round
// icon buttons like the main one, their faces fading with their icons, each named in a tip.
template <class Menu>
eng::Ref<eng::SceneObject> buildMenu(eng::Scene& scene, const eng::Ref<eng::SceneObject>& parent, eng::Vec2 at,
                                     const char* name, float startAlpha) {
    scene.create("Music")->addComponent<game::music>();  // the flag's owner; a second one gives way
    auto menu = scene.create(name, parent);
    auto main = ui::iconButton(scene, menu, "MainButton", at, kMainSize, ui::icon(ui::Icon::Gear, ui::kWhite));
    for (const Item& item : kItems) {
        auto o = ui::iconButton(scene, menu, item.name, at, kMainSize, ui::icon(item.on, ui::kWhite));
        auto& face = o->addComponent<game::ButtonFace>();
        face.icon = o->getComponent<eng::Image>();
        face.face = o->getComponent<eng::RawImage>();
        face.like = main;
        face.icon->setAlpha(startAlpha);
        face.face->color.a = startAlpha;
        o->addComponent<Menu>();
        switchSound(*o, item.on, item.off);
        besideButton(ui::tooltip(scene, o, o->getComponent<eng::Button>(), item.name), at, towardMiddle(at));
    }
    return menu;
}
}  // namespace

eng::Ref<eng::SceneObject> addSettingsMenu(eng::Scene& scene, const eng::Ref<eng::SceneObject>& parent, eng::Vec2 at,
                                           eng::Vec2 spacing) {
    auto menu = buildMenu<game::SettingsMenuItem>(scene, parent, at, "SettingsMenu", 0);
    auto& m = menu->addComponent<game::SettingsMenu>();
    m.spacing = spacing;
    m.rotationDuration = 0.3f;
    m.rotationEase = tween::Ease::OutQuad;
    m.expandDuration = 0.35f;
    m.collapseDuration = 0.25f;
    m.expandEase = tween::Ease::OutBack;
    m.collapseEase = tween::Ease::InQuad;
    m.expandFadeDuration = 0.25f;
    m.collapseFadeDuration = 0.2f;
    return menu;
}

eng::Ref<eng::SceneObject> addExpandOnlyMenu(eng::Scene& scene, const eng::Ref<eng::SceneObject>& parent, eng::Vec2 at,
                                             eng::Vec2 spacing) {
    auto menu = buildMenu<game::SettingItemButton>(scene, parent, at, "SettingButton", 1);
    auto& m = menu->addComponent<game::SettingButton>();
    m.spacing = spacing;
    m.rotationDuraTion = 0.3f;
    m.rotationEase = tween::Ease::OutQuad;
    m.expandDuraTion = 0.35f;
    m.collapseDuraTion = 0.25f;
    m.expandEase = tween::Ease::OutBack;
    m.collapseEase = tween::Ease::InQuad;
    return menu;
}

void addMenuTip(eng::Scene& scene, const eng::Ref<eng::SceneObject>& parent, const eng::Ref<eng::SceneObject>& menu,
                const std::string& text) {
    auto main = menu->findChild("MainButton");
    const eng::Vec3 at = main->position();
    besideButton(ui::tooltip(scene, parent, main->getComponent<eng::Button>(), text), {at.x, at.y},
                 towardMiddle({at.x, at.y}));
}

eng::Ref<eng::SceneObject> addMuteToggle(eng::Scene& scene, const eng::Ref<eng::SceneObject>& canvas, eng::Vec2 at,
                                         const char* tip) {
    auto musicObject = scene.create("Music");
    musicObject->addComponent<game::music>();
    // The music object carries what it plays: the game's loop, muted with everything else.
    auto& loop = musicObject->addComponent<eng::AudioSource>();
    loop.clip = "music";
    loop.loop = true;
    auto toggle = ui::iconButton(scene, canvas, "MuteToggle", at, kMainSize, nullptr);
    switchSound(*toggle, ui::Icon::Note, ui::Icon::NoteOff);
    // To its right, where the shops' bottom rows keep no button.
    if (tip) besideButton(ui::tooltip(scene, canvas, toggle->getComponent<eng::Button>(), tip), at, 1);
    return toggle;
}

eng::Ref<game::CoinNotice> addCoinNotice(eng::Scene& scene, const eng::Ref<eng::SceneObject>& canvas, eng::Vec2 at) {
    auto& notice = scene.create("CoinNotice")->addComponent<game::CoinNotice>();
    auto plate = ui::panel(scene, canvas, "NotEnoughCoins", at, {340, 70}, {0.72f, 0.10f, 0.14f, 0.95f});
    notice.back = plate->getComponent<eng::Image>();
    notice.text = ui::label(scene, plate, "Text", at, "Not enough coins", 28)->getComponent<eng::Text>();
    return notice.self();
}

}  // namespace content
