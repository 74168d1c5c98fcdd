#include "UiStage.h"

#include <algorithm>

#include "Button.h"
#include "Canvas.h"
#include "Image.h"
#include "Input.h"
#include "RawImage.h"
#include "Scene.h"
#include "Widget.h"

namespace eng {

namespace {

bool usable(const Button* b) { return b && b->interactable && b->activeAndEnabled(); }

// Texts and fully transparent pictures are see-through unless they belong to a button.
bool blocks(const Widget& w) {
    if (dynamic_cast<const Image*>(&w) || dynamic_cast<const RawImage*>(&w)) return w.color.a > 0.01f;
    return false;
}

bool over(const UiStage::DrawnWidget& d, Vec2 position, Vec2 screenSize) {
    const Widget* w = d.widget.get();
    const Canvas* c = d.canvas.get();
    return w && c && w->contains(UiStage::toCanvas(*c, position, screenSize));
}

bool insideOtherCanvas(const SceneObject& o) {
    for (auto* p = o.parentPtr(); p; p = p->parentPtr())
        if (p->getComponent<Canvas>()) return true;
    return false;
}

// Hierarchy order of the canvases, then their `order`: insertion keeps ties in that order and,
// the canvases being few, costs nothing on the heap.
void sortCanvases(std::vector<Canvas*>& v, const Scene& scene) {
    auto before = [&scene](const Canvas* a, const Canvas* b) {
        return a->order != b->order ? a->order < b->order : scene.precedes(a->object(), b->object());
    };
    for (std::size_t i = 1; i < v.size(); ++i)
        for (std::size_t j = i; j > 0 && before(v[j], v[j - 1]); --j) std::swap(v[j], v[j - 1]);
}

}  // namespace

// Widgets are the same from frame to frame as a rule: an entry that stays is left as it is, so
// a steady frame neither copies handles nor touches the heap.
void UiStage::walk(SceneObject& o, Canvas& canvas, Button* button, std::size_t& n) {
    if (!o.activeSelf()) return;
    for (const auto& c : o.components())
        if (c->role() == ComponentRole::Button && c->alive() && c->enabled()) button = static_cast<Button*>(c.get());
    for (const auto& c : o.components()) {
        if (c->role() != ComponentRole::Widget || !c->alive() || !c->enabled()) continue;
        auto* w = static_cast<Widget*>(c.get());
        if (n < widgets_.size()) {
            DrawnWidget& d = widgets_[n];
            if (d.widget.get() != w || d.canvas.get() != &canvas || d.button.get() != button)
                d = {Ref<Widget>(w, w->life()), Ref<Canvas>(&canvas, canvas.life()),
                     button ? Ref<Button>(button, button->life()) : Ref<Button>()};
        } else {
            widgets_.push_back({Ref<Widget>(w, w->life()), Ref<Canvas>(&canvas, canvas.life()),
                                button ? Ref<Button>(button, button->life()) : Ref<Button>()});
        }
        ++n;
    }
    for (auto* child : o.children()) walk(*child, canvas, button, n);
}

Vec2 UiStage::toCanvas(const Canvas& canvas, Vec2 screen, Vec2 screenSize) {
    Vec2 ref = canvas.referenceResolution;
    if (ref.x <= 0 || ref.y <= 0 || screenSize.x <= 0 || screenSize.y <= 0) return screen;
    return {screen.x * ref.x / screenSize.x, screen.y * ref.y / screenSize.y};
}

void UiStage::collect(const Scene& scene) {
    canvases_.clear();
    for (Canvas* c : scene.canvases())
        if (c->alive() && c->activeAndEnabled() && !insideOtherCanvas(c->object())) canvases_.push_back(c);
    sortCanvases(canvases_, scene);
    std::size_t n = 0;
    for (Canvas* canvas : canvases_) walk(canvas->object(), *canvas, nullptr, n);
    widgets_.resize(n);
}

void UiStage::clear() {
    widgets_.clear();
    pressed_.reset();
    hovered_.reset();
}

Button* UiStage::buttonAt(Vec2 position, Vec2 screenSize) const {
    for (auto it = widgets_.rbegin(); it != widgets_.rend(); ++it) {
        if (!over(*it, position, screenSize)) continue;
        if (Button* b = it->button.get(); usable(b)) return b;
        if (const Widget* w = it->widget.get(); w && blocks(*w)) return nullptr;
    }
    return nullptr;
}

// Whether the pointer is on `button`: on its own widget, or else on any widget that belongs to it.
bool UiStage::onButton(const Button& button, Vec2 position, Vec2 screenSize) const {
    bool any = false;
    for (const auto& d : widgets_) {
        if (d.button.get() != &button || !d.widget) continue;
        if (&d.widget->object() == &button.object()) return over(d, position, screenSize);
        any = any || over(d, position, screenSize);
    }
    return any;
}

std::optional<Vec2> UiStage::pointOf(const Button& button, Vec2 screenSize) const {
    for (const auto& d : widgets_) {
        const Widget* w = d.widget.get();
        const Canvas* c = d.canvas.get();
        if (d.button.get() != &button || !w || !c || &w->object() != &button.object()) continue;
        Vec3 p = w->object().position();
        Vec2 ref = c->referenceResolution;
        if (ref.x <= 0 || ref.y <= 0) return Vec2{p.x, p.y};
        return Vec2{p.x * screenSize.x / ref.x, p.y * screenSize.y / ref.y};
    }
    return std::nullopt;
}

void UiStage::route(Input& input, Vec2 screenSize) {
    const Vec2 position = input.pointerPosition();
    const bool held = input.fed().held;
    Button* hit = buttonAt(position, screenSize);

    bool captured = input.pointerCaptured();
    if (held && !input.wasHeld()) {
        captured = hit != nullptr;
        pressed_ = hit ? hit->self() : Ref<Button>();
    }
    if (auto* b = pressed_.get()) {
        bool inside = usable(b) && onButton(*b, position, screenSize);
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
    if (!held) captured = false;
    input.capture(captured);

    // Hover follows the pointer, except that a held press keeps it on its own button.
    Button* hover = pressed_ ? (pressed_->pressed ? pressed_.get() : nullptr) : (held ? nullptr : hit);
    if (auto* old = hovered_.get(); old && old != hover) old->hovered = false;
    if (hover) hover->hovered = true;
    hovered_ = hover ? hover->self() : Ref<Button>();

    if (!input.pressed(Input::Action::Back)) return;
    for (auto it = widgets_.rbegin(); it != widgets_.rend(); ++it)
        if (Button* b = it->button.get(); usable(b) && b->cancel) {
            input.use(Input::Action::Back);
            b->click();
            return;
        }
}

}  // namespace eng
