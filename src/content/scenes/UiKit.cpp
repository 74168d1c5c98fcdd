#include "content/scenes/UiKit.h"

#include <algorithm>
#include <cmath>

#include "engine/Button.h"
#include "engine/Canvas.h"
#include "engine/Image.h"
#include "engine/RawImage.h"
#include "engine/Scene.h"
#include "engine/Text.h"
#include "game/ui/Tooltip.h"

namespace content::ui {

namespace {
void place(const eng::Ref<eng::SceneObject>& o, eng::Vec2 centre) { o->setPosition({centre.x, centre.y, 0}); }
}  // namespace

eng::Ref<eng::SceneObject> canvas(eng::Scene& scene, std::string name, int order) {
    auto o = scene.create(std::move(name));
    o->addComponent<eng::Canvas>().order = order;
    return o;
}

eng::Ref<eng::SceneObject> panel(eng::Scene& scene, const eng::Ref<eng::SceneObject>& parent, std::string name,
                                 eng::Vec2 centre, eng::Vec2 size, eng::Color color) {
    auto o = scene.create(std::move(name), parent);
    place(o, centre);
    auto& image = o->addComponent<eng::Image>();
    image.size = size;
    image.color = color;
    return o;
}

eng::Ref<eng::SceneObject> selectionFrame(eng::Scene& scene, const eng::Ref<eng::SceneObject>& parent, std::string name,
                                          eng::Vec2 centre, float side) {
    auto frame = panel(scene, parent, std::move(name), centre, {side, side}, kAccent);
    // Painted large, so its bends stay smooth on a big window.
    frame->getComponent<eng::Image>()->sprite = icon(Icon::Frame, kWhite, 128);
    return frame;
}

eng::Ref<eng::SceneObject> label(eng::Scene& scene, const eng::Ref<eng::SceneObject>& parent, std::string name,
                                 eng::Vec2 centre, std::string text, float fontSize) {
    auto o = scene.create(std::move(name), parent);
    place(o, centre);
    auto& t = o->addComponent<eng::Text>();
    t.text = std::move(text);
    t.fontSize = fontSize;
    t.size = {520, fontSize * 1.4f};  // one line across the screen
    return o;
}

eng::Ref<eng::SceneObject> button(eng::Scene& scene, const eng::Ref<eng::SceneObject>& parent, std::string name,
                                  eng::Vec2 centre, eng::Vec2 size, eng::Color color, std::string caption) {
    auto o = panel(scene, parent, std::move(name), centre, size, color);
    o->addComponent<eng::Button>();
    if (!caption.empty()) {
        auto& t = o->addComponent<eng::Text>();
        t.text = std::move(caption);
        t.size = size;
        t.fontSize = std::min(28.0f, size.y * 0.5f);
    }
    return o;
}

eng::Ref<eng::SceneObject> iconButton(eng::Scene& scene, const eng::Ref<eng::SceneObject>& parent, std::string name,
                                      eng::Vec2 centre, eng::Vec2 size, std::shared_ptr<eng::Sprite> sprite) {
    auto o = scene.create(std::move(name), parent);
    place(o, centre);
    auto& square = o->addComponent<eng::RawImage>();
    square.size = size;
    square.color = kButtonBack;
    auto& image = o->addComponent<eng::Image>();
    image.size = size * 0.8f;
    image.sprite = std::move(sprite);
    o->addComponent<eng::Button>();
    return o;
}

eng::Ref<eng::SceneObject> tooltip(eng::Scene& scene, const eng::Ref<eng::SceneObject>& holder,
                                   const eng::Ref<eng::Button>& button, const std::string& text, eng::Vec2 at) {
    // Fitted to the name (at most about 16 px a letter at the body size), dark so it reads on
    // any sky; it shows only while the pointer rests on its own button, so it covers nothing
    // the player is about to press.
    const float width = static_cast<float>(text.size()) * 16 + 24;
    eng::Color plate = kBackdrop;
    plate.a = 0.95f;
    auto pill = panel(scene, holder, button->object().name() + "Tip", at, {width, 34}, plate);
    label(scene, pill, "Text", at, text, 22)->getComponent<eng::Text>()->size.x = width;
    pill->setActive(false);
    auto& tip = holder->addComponent<game::Tooltip>();
    tip.button = button;
    tip.tip = pill;
    return pill;
}

eng::Ref<eng::SceneObject> lockOverlay(eng::Scene& scene, const eng::Ref<eng::SceneObject>& owner, eng::Vec2 centre,
                                       float side) {
    auto lock = panel(scene, owner, "Lock", centre, {side, side}, kLock);
    auto& glyph = lock->addComponent<eng::Image>();
    glyph.size = {side * 0.6f, side * 0.6f};
    glyph.sprite = icon(Icon::Lock, kWhite);
    return lock;
}

eng::Ref<eng::SceneObject> priceLock(eng::Scene& scene, const eng::Ref<eng::SceneObject>& owner, eng::Vec2 centre,
                                     float side, std::string price) {
    auto lock = panel(scene, owner, "Lock", centre, {side, side}, {kLock.r, kLock.g, kLock.b, 0.45f});
    const eng::Vec2 glyphAt{centre.x, centre.y + side * 0.14f};
    auto glyph = panel(scene, lock, "Glyph", glyphAt, {side * 0.5f, side * 0.5f}, kWhite);
    glyph->getComponent<eng::Image>()->sprite = icon(Icon::Lock, kWhite);
    const eng::Vec2 stripAt{centre.x, centre.y - side * 0.36f};
    panel(scene, lock, "Strip", stripAt, {side, side * 0.28f}, {kLock.r, kLock.g, kLock.b, 0.9f});
    auto tag = label(scene, lock, "Price", stripAt, std::move(price), 22);
    tag->getComponent<eng::Text>()->size = {side, side * 0.28f};
    return lock;
}

eng::Ref<eng::SceneObject> shopTitleBar(eng::Scene& scene, const eng::Ref<eng::SceneObject>& canvas,
                                        std::string title) {
    auto bar = panel(scene, canvas, "TopBar", {270, 915}, {540, 90}, kBackdrop);
    // Each text in a box of its own part of the bar, so none reaches past the screen's edge.
    label(scene, bar, "Title", {150, 915}, std::move(title), 34)->getComponent<eng::Text>()->size = {260, 48};
    auto coin = panel(scene, bar, "CoinIcon", {330, 915}, {40, 40}, kAccent);
    coin->getComponent<eng::Image>()->sprite = icon(Icon::Disc, kWhite);
    auto coins = label(scene, bar, "Coins", {400, 915}, "0", 32);
    coins->getComponent<eng::Text>()->size = {150, 45};
    return coins;
}

std::shared_ptr<eng::Sprite> icon(Icon kind, eng::Color color, int size) {
    auto t = eng::Texture::solid("icon", {0, 0, 0, 0}, size);
    static constexpr const char* kNames[] = {"disc",  "speaker-on", "speaker-off", "gear",       "lock",
                                             "check", "frame",      "note",        "note-off",   "gift",
                                             "ring",  "wave",       "arrow-left",  "arrow-right"};
    t->name = std::string("icon-") + kNames[static_cast<int>(kind)];
    const float s = static_cast<float>(size);
    auto inside = [&](float x, float y) {
        // x, y in -1..1, y up.
        const float r = std::sqrt(x * x + y * y);
        const bool speaker = (x > -0.7f && x < -0.3f && std::abs(y) < 0.25f) ||
                             (x >= -0.3f && x < 0.05f && std::abs(y) < 0.25f + (x + 0.3f) * 1.6f);
        switch (kind) {
            case Icon::Disc: return r < 0.9f;
            case Icon::SpeakerOn:
                return speaker || (x > 0.25f && r > 0.45f && r < 0.6f) || (x > 0.35f && r > 0.75f && r < 0.9f);
            case Icon::SpeakerOff:
                return speaker || (x > 0.2f && x < 0.9f &&
                                   (std::abs(y - (x - 0.55f)) < 0.12f || std::abs(y + (x - 0.55f)) < 0.12f));
            case Icon::Gear:
                return (r < 0.55f && r > 0.25f) ||
                       (r < 0.85f && std::abs(std::sin(std::atan2(y, x) * 4)) > 0.7f && r > 0.5f);
            case Icon::Lock:
                return (std::abs(x) < 0.6f && y < 0.1f && y > -0.8f) || (y >= 0.1f && r < 0.6f && r > 0.35f && y > 0);
            case Icon::Check:
                return std::abs(y - (x < -0.2f ? -(x + 0.2f) - 0.2f : (x + 0.2f) * 1.2f - 0.2f)) < 0.15f &&
                       std::abs(x) < 0.8f;
            case Icon::Frame: {
                // Two rounded squares with one centre for their corners, so the outline keeps its
                // width around the bend as the rounded tiles it lies around do.
                const auto within = [&](float half, float radius) {
                    const float dx = std::max(0.0f, std::abs(x) - (half - radius));
                    const float dy = std::max(0.0f, std::abs(y) - (half - radius));
                    return dx * dx + dy * dy <= radius * radius;
                };
                return within(1, 0.5f) && !within(0.82f, 0.32f);
            }
            case Icon::Note:
            case Icon::NoteOff: {
                const float hx = x + 0.25f, hy = y + 0.55f;  // the note's head, then its stem and flag
                const bool note =
                    (hx * hx / 0.09f + hy * hy / 0.05f < 1) || (x > -0.02f && x < 0.1f && y > -0.5f && y < 0.75f) ||
                    (x >= 0.1f && x < 0.5f && y > 0.45f - (x - 0.1f) * 0.8f && y < 0.75f - (x - 0.1f) * 0.8f);
                const bool cross = kind == Icon::NoteOff && std::abs(x + y) < 0.12f && r < 0.85f;
                return note || cross;
            }
            case Icon::Gift:
                return (std::abs(x) < 0.75f && y < 0.35f && y > -0.8f && std::abs(x) > 0.1f) ||
                       (std::abs(x) < 0.85f && y >= 0.35f && y < 0.55f && std::abs(x) > 0.1f) ||
                       (y > 0.55f && y < 0.85f && std::abs(std::abs(x) - 0.3f) < 0.18f);
            case Icon::Ring: return r < 0.9f && r > 0.55f;
            case Icon::Wave: return std::abs(y - 0.35f * std::sin(x * 7)) < 0.12f && std::abs(x) < 0.85f;
            case Icon::ArrowLeft:
            case Icon::ArrowRight: {
                // A chevron: its point to the side it leads, its arms back from there.
                const float ax = kind == Icon::ArrowLeft ? x : -x;
                return std::abs(y) < 0.7f && std::abs(ax - (-0.4f + std::abs(y) * 1.05f)) < 0.2f;
            }
        }
        return false;
    };
    auto byte = [](float v) { return static_cast<std::uint8_t>(v <= 0 ? 0 : v >= 1 ? 255 : v * 255.0f + 0.5f); };
    for (int row = 0; row < size; ++row)
        for (int col = 0; col < size; ++col) {
            const float x = (static_cast<float>(col) + 0.5f) / s * 2 - 1;
            const float y = 1 - (static_cast<float>(row) + 0.5f) / s * 2;  // top row first
            if (!inside(x, y)) continue;
            auto* px = &t->rgba[(static_cast<std::size_t>(row) * size + col) * 4];
            px[0] = byte(color.r);
            px[1] = byte(color.g);
            px[2] = byte(color.b);
            px[3] = byte(color.a);
        }
    return t;
}

}  // namespace content::ui
