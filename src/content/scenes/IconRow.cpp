#include "content/scenes/IconRow.h"

#include <algorithm>
#include <array>

#include "content/scenes/UiKit.h"
#include "engine/Image.h"
#include "engine/RawImage.h"
#include "engine/Scene.h"
#include "engine/Text.h"
#include "game/ui/ButtonRow.h"
#include "game/ui/Tooltip.h"

namespace content {

namespace {
constexpr const char* kRowName = "IconRow";
constexpr const char* kSlotNames[] = {"SettingsSlot", "SoundSlot", "OptionsSlot", "LevelsSlot", "PickSlot",
                                      "DailySlot",    "RateSlot",  "MoreSlot",    "QuitSlot"};

// A slot's button and tip are its tooltip's.
eng::Ref<game::Tooltip> tooltipOf(const eng::SceneObject& slot) { return slot.getComponent<game::Tooltip>(); }
}  // namespace

IconRow::IconRow(eng::Scene& scene, const eng::Ref<eng::SceneObject>& screen) : scene_(scene) {
    row_ = screen->findChild(kRowName);
    if (row_) return;
    row_ = scene.create(kRowName, screen);
    row_->setPosition({270, kY, 0});
    // See-through, so presses beside the buttons still reach the screen; as one widget it keeps
    // the row together in the middle of a wide window.
    auto& band = row_->addComponent<eng::Image>();
    band.size = {kWidth, kSize};
    band.color = {1, 1, 1, 0};
    auto& layout = row_->addComponent<game::ButtonRow>();
    layout.y = kY;
    layout.room = kWidth;
    layout.maxSize = kSize;
    layout.maxPitch = kPitch;
}

eng::Ref<eng::Button> IconRow::add(Slot slot, const std::string& name, std::shared_ptr<eng::Sprite> icon,
                                   const std::string& tip, bool shown) {
    return add(slot, tip, [&](const eng::Ref<eng::SceneObject>& parent, eng::Vec2 at) {
        auto o = ui::iconButton(scene_, parent, name, at, {kSize, kSize}, std::move(icon));
        o->setActive(shown);
        return o->getComponent<eng::Button>();
    });
}

eng::Ref<eng::Button> IconRow::add(Slot slot, const std::string& tip, const Maker& make) {
    auto place = slotObject(slot);
    const eng::Vec3 at = place->position();
    auto button = make(place, {at.x, at.y});
    this->tip(place, button, tip);
    layout();
    return button;
}

eng::Ref<eng::Button> IconRow::find(const eng::SceneObject& screen, Slot slot) {
    auto row = screen.findChild(kRowName);
    auto place = row ? row->findChild(kSlotNames[static_cast<int>(slot)]) : eng::Ref<eng::SceneObject>();
    return place ? tooltipOf(*place)->button : eng::Ref<eng::Button>();
}

const std::shared_ptr<eng::Sprite>& IconRow::icon(art::MenuIcon kind) {
    constexpr int kKinds = static_cast<int>(art::MenuIcon::Home) + 1;
    static const auto icons = [] {
        std::array<std::shared_ptr<eng::Sprite>, kKinds> all;
        for (int k = 0; k < kKinds; ++k)
            all[static_cast<std::size_t>(k)] = art::menuIcon(static_cast<art::MenuIcon>(k));
        return all;
    }();
    return icons[static_cast<std::size_t>(kind)];
}

float IconRow::size() const { return row_->getComponent<game::ButtonRow>()->buttonSize(); }

eng::Ref<eng::SceneObject> IconRow::slotObject(Slot slot) {
    const char* name = kSlotNames[static_cast<int>(slot)];
    if (auto existing = row_->findChild(name)) return existing;
    auto o = scene_.create(name, row_);
    o->setPosition(row_->position());
    return o;
}

void IconRow::tip(const eng::Ref<eng::SceneObject>& slot, const eng::Ref<eng::Button>& button,
                  const std::string& text) {
    ui::tooltip(scene_, slot, button, text);  // the row puts it under its button
}

void IconRow::layout() {
    auto row = row_->getComponent<game::ButtonRow>();
    row->slots.clear();
    for (const char* name : kSlotNames)
        if (auto slot = row_->findChild(name); slot && tooltipOf(*slot)) row->slots.push_back(slot);
    row->layout();
}

}  // namespace content
