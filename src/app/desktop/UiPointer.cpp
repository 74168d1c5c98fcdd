#include "app/desktop/UiPointer.h"

#include "engine/Button.h"
#include "engine/Canvas.h"
#include "engine/Engine.h"
#include "engine/Image.h"
#include "engine/RawImage.h"
#include "engine/Scene.h"
#include "engine/Widget.h"

namespace app {

namespace {

bool usable(const eng::Button* b) { return b && b->interactable && b->activeAndEnabled(); }

// Texts and fully transparent pictures are see-through unless they belong to a button.
bool blocks(const eng::Widget& w) {
    if (dynamic_cast<const eng::Image*>(&w) || dynamic_cast<const eng::RawImage*>(&w)) return w.color.a > 0.01f;
    return false;
}

bool over(const DrawnWidget& d, eng::Vec2 position, eng::Vec2 screenSize) {
    return d.widget->contains(CanvasWalk::toCanvas(*d.canvas, position, screenSize));
}

// Whether the pointer is on `button`: on its own widget, or else on any widget that belongs to it.
bool onButton(const std::vector<DrawnWidget>& widgets, const eng::Button& button, eng::Vec2 position,
              eng::Vec2 screenSize) {
    bool any = false;
    for (const auto& d : widgets) {
        if (d.button != &button) continue;
        if (&d.widget->object() == &button.object()) return over(d, position, screenSize);
        any = any || over(d, position, screenSize);
    }
    return any;
}

}  // namespace

eng::Button* UiPointer::buttonAt(const std::vector<DrawnWidget>& widgets, eng::Vec2 position, eng::Vec2 screenSize) {
    for (auto it = widgets.rbegin(); it != widgets.rend(); ++it) {
        if (!over(*it, position, screenSize)) continue;
        if (usable(it->button)) return it->button;
        if (blocks(*it->widget)) return nullptr;
    }
    return nullptr;
}

void UiPointer::update(eng::Engine& engine, eng::Vec2 position, bool held) {
    std::vector<DrawnWidget> widgets;
    if (engine.hasScene()) widgets = CanvasWalk::collect(engine.scene());
    eng::Vec2 screen = engine.screenSize();
    eng::Button* hit = buttonAt(widgets, position, screen);

    bool down = held && !wasHeld_;
    wasHeld_ = held;
    if (down) {
        captured_ = hit != nullptr;
        pressed_ = hit ? hit->self() : eng::Ref<eng::Button>();
    }
    if (auto* b = pressed_.get()) {
        bool inside = usable(b) && onButton(widgets, *b, position, screen);
        b->pressed = held && inside;
        if (!held) {
            pressed_.reset();
            if (inside) {
                // The click may hide or destroy widgets: hover is worked out again next frame.
                hit = nullptr;
                b->click();
            }
        }
    }
    if (!held) captured_ = false;

    // Hover follows the pointer, except that a held press keeps it on its own button.
    eng::Button* hover = pressed_ ? (pressed_->pressed ? pressed_.get() : nullptr) : (held ? nullptr : hit);
    if (auto* old = hovered_.get(); old && old != hover) old->hovered = false;
    if (hover) hover->hovered = true;
    hovered_ = hover ? hover->self() : eng::Ref<eng::Button>();

    engine.input().setPointer(position, held && !captured_);
}

}  // namespace app
