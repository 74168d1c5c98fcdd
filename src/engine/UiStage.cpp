#include "UiStage.h"

#include <algorithm>
#include <cmath>
#include <optional>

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
    if (!d.widget || !d.canvas) return false;
    const UiStage::Placement at = UiStage::place(d, screenSize);
    return std::fabs(position.x - at.centre.x) <= at.size.x * 0.5f &&
           std::fabs(position.y - at.centre.y) <= at.size.y * 0.5f;
}

// Whether the widget covers the whole of its canvas's reference layout.
bool coversLayout(const Widget& w, Vec2 ref) {
    Vec3 p = w.object().position(), s = w.object().lossyScale();
    return w.size.x * std::fabs(s.x) >= ref.x - 1 && w.size.y * std::fabs(s.y) >= ref.y - 1 &&
           std::fabs(p.x - ref.x * 0.5f) < 1 && std::fabs(p.y - ref.y * 0.5f) < 1;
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
void UiStage::walk(SceneObject& o, Canvas& canvas, Button* button, std::optional<float> anchorX, std::size_t& n) {
    if (!o.activeSelf()) return;
    for (const auto& c : o.components())
        if (c->role() == ComponentRole::Button && c->alive() && c->enabled()) button = static_cast<Button*>(c.get());
    for (const auto& c : o.components()) {
        if (c->role() != ComponentRole::Widget || !c->alive() || !c->enabled()) continue;
        auto* w = static_cast<Widget*>(c.get());
        if (!anchorX && !coversLayout(*w, canvas.referenceResolution)) anchorX = o.position().x;
        // Not value_or: its argument would work out the world position for every widget.
        const float anchor = anchorX ? *anchorX : o.position().x;
        if (n < widgets_.size()) {
            DrawnWidget& d = widgets_[n];
            if (d.widget.get() != w || d.canvas.get() != &canvas || d.button.get() != button)
                d = {Ref<Widget>(w, w->life()), Ref<Canvas>(&canvas, canvas.life()),
                     button ? Ref<Button>(button, button->life()) : Ref<Button>()};
            d.anchorX = anchor;
        } else {
            widgets_.push_back({Ref<Widget>(w, w->life()), Ref<Canvas>(&canvas, canvas.life()),
                                button ? Ref<Button>(button, button->life()) : Ref<Button>(), anchor});
        }
        ++n;
    }
    for (auto* child : o.children()) walk(*child, canvas, button, anchorX, n);
}

UiStage::Placement UiStage::place(const DrawnWidget& d, Vec2 screen) {
    const Widget& w = *d.widget;
    const Vec2 ref = d.canvas->referenceResolution;
    const Vec3 p = w.object().position(), s = w.object().lossyScale();
    Placement at{{p.x, p.y}, {w.size.x * std::fabs(s.x), w.size.y * std::fabs(s.y)}};
    if (ref.x <= 0 || ref.y <= 0 || screen.x <= 0 || screen.y <= 0) return at;
    const float k = std::min(screen.x / ref.x, screen.y / ref.y);
    const Vec2 spare = (screen - ref * k) * 0.5f;  // left beside (or above) the layout on each side
    at.centre = at.centre * k + spare;
    at.size = at.size * k;
    if (coversLayout(w, ref)) {
        at.size = {std::max(at.size.x, screen.x), std::max(at.size.y, screen.y)};
        return at;
    }
    if (d.anchorX < ref.x / 3) at.centre.x -= spare.x;
    if (d.anchorX > ref.x * 2 / 3) at.centre.x += spare.x;
    return at;
}

void UiStage::collect(const Scene& scene) {
    canvases_.clear();
    for (Canvas* c : scene.canvases())
        if (c->alive() && c->activeAndEnabled() && !insideOtherCanvas(c->object())) canvases_.push_back(c);
    sortCanvases(canvases_, scene);
    std::size_t n = 0;
    for (Canvas* canvas : canvases_) walk(canvas->object(), *canvas, nullptr, std::nullopt, n);
    widgets_.resize(n);
}

void UiStage::clear() {
    widgets_.clear();
    pressed_.reset();
    hovered_.reset();
    focus_.reset();  // the focus shows on the next screen too, if it showed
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

std::optional<UiStage::Placement> UiStage::placementOf(const Button& button, Vec2 screenSize) const {
    for (const auto& d : widgets_) {
        const Widget* w = d.widget.get();
        const Canvas* c = d.canvas.get();
        if (d.button.get() != &button || !w || !c || &w->object() != &button.object()) continue;
        return place(d, screenSize);
    }
    return std::nullopt;
}

std::optional<Vec2> UiStage::pointOf(const Button& button, Vec2 screenSize) const {
    if (auto at = placementOf(button, screenSize)) return at->centre;
    return std::nullopt;
}

bool UiStage::reachable(const Button& button, Vec2 screenSize) const {
    if (!usable(&button)) return false;
    const auto at = placementOf(button, screenSize);
    if (!at) return false;
    // Its centre, or else one of four points around it: a label laid over the middle of a
    // screen-wide button does not hide the button.
    const Vec2 q = at->size * 0.3f;
    for (Vec2 p : {Vec2{0, 0}, Vec2{-q.x, -q.y}, Vec2{q.x, -q.y}, Vec2{-q.x, q.y}, Vec2{q.x, q.y}})
        if (buttonAt(at->centre + p, screenSize) == &button) return true;
    return false;
}

std::vector<std::pair<Button*, UiStage::Placement>> UiStage::focusOrder(Vec2 screenSize) const {
    std::vector<std::pair<Button*, Placement>> out;
    for (const auto& d : widgets_) {
        Button* b = d.button.get();
        if (!b || !d.widget || &d.widget->object() != &b->object() || !reachable(*b, screenSize)) continue;
        if (std::none_of(out.begin(), out.end(), [b](const auto& e) { return e.first == b; }))
            out.emplace_back(b, place(d, screenSize));
    }
    std::stable_sort(out.begin(), out.end(), [](const auto& a, const auto& b) {
        constexpr float kRow = 8;  // a few pixels apart in height is still one row
        const Vec2 p = a.second.centre, q = b.second.centre;
        if (std::fabs(p.y - q.y) > kRow) return p.y > q.y;
        return p.x < q.x;
    });
    return out;
}

Button* UiStage::topConfirm(Vec2 screenSize) const {
    for (auto it = widgets_.rbegin(); it != widgets_.rend(); ++it)
        if (Button* b = it->button.get(); b && b->confirm && reachable(*b, screenSize)) return b;
    return nullptr;
}

Button* UiStage::mainButton(Vec2 screenSize) const {
    if (Button* b = topConfirm(screenSize)) return b;
    auto order = focusOrder(screenSize);
    return order.empty() ? nullptr : order.front().first;
}

Button* UiStage::step(Button& from, unsigned move, Vec2 screenSize) const {
    const auto order = focusOrder(screenSize);
    const auto here = std::find_if(order.begin(), order.end(), [&from](const auto& e) { return e.first == &from; });
    if (here == order.end()) return &from;
    const auto n = static_cast<std::ptrdiff_t>(order.size());
    const std::ptrdiff_t i = here - order.begin();
    if (move == static_cast<unsigned>(Input::Action::Next)) return order[static_cast<std::size_t>((i + 1) % n)].first;
    if (move == static_cast<unsigned>(Input::Action::Previous))
        return order[static_cast<std::size_t>((i + n - 1) % n)].first;
    Vec2 way;
    if (move == static_cast<unsigned>(Input::Action::Up)) way = {0, 1};
    if (move == static_cast<unsigned>(Input::Action::Down)) way = {0, -1};
    if (move == static_cast<unsigned>(Input::Action::Left)) way = {-1, 0};
    if (move == static_cast<unsigned>(Input::Action::Right)) way = {1, 0};
    const Vec2 across{std::fabs(way.y), std::fabs(way.x)};
    // Half the extent of `p` across the way of the move.
    auto reach = [&across](const Placement& p) { return (p.size.x * across.x + p.size.y * across.y) * 0.5f; };
    // The nearest button that way in line with this one (they overlap across the move: the same
    // row for Left and Right, the same column for Up and Down), else the nearest that way at
    // all, a sideways step counting double.
    Button* best = &from;
    bool bestInLine = false;
    float bestCost = 0;
    for (const auto& [b, at] : order) {
        const Vec2 d = at.centre - here->second.centre;
        const float along = d.x * way.x + d.y * way.y;
        const float side = std::fabs(d.x * across.x + d.y * across.y);
        if (b == &from || along < 1) continue;
        const bool inLine = side < reach(at) + reach(here->second);
        const float cost = inLine ? along : along + 2 * side;
        if (best == &from || (inLine && !bestInLine) || (inLine == bestInLine && cost < bestCost))
            best = b, bestCost = cost, bestInLine = inLine;
    }
    return best;
}

void UiStage::routeFocus(Input& input, Vec2 screenSize) {
    if (input.fed().held && !input.wasHeld()) focusShown_ = false;  // the pointer is in use
    Button* focus = nullptr;
    if (focusShown_) {
        focus = focus_.get();
        if (!focus || !reachable(*focus, screenSize)) focus = mainButton(screenSize);
    }
    for (Input::Action a : {Input::Action::Up, Input::Action::Down, Input::Action::Left, Input::Action::Right,
                            Input::Action::Next, Input::Action::Previous}) {
        if (!input.pressed(a)) continue;
        input.use(a);
        if (focus) {
            focus = step(*focus, static_cast<unsigned>(a), screenSize);
        } else if (!focusShown_) {
            // The first move shows where the focus is; the player sees it before it goes anywhere.
            focusShown_ = true;
            focus = mainButton(screenSize);
        }
    }
    // Hidden, the focus is nowhere: a frame without keys costs nothing here.
    if (Button* old = focus_.get(); old && old != focus) old->focused = false;
    focus_ = focus ? focus->self() : Ref<Button>();
    if (focus) focus->focused = true;

    if (!input.pressed(Input::Action::Confirm)) return;
    if (Button* target = focusShown_ ? focus : topConfirm(screenSize)) {
        input.use(Input::Action::Confirm);
        target->click();
    }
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

    routeFocus(input, screenSize);

    if (!input.pressed(Input::Action::Back)) return;
    for (auto it = widgets_.rbegin(); it != widgets_.rend(); ++it)
        if (Button* b = it->button.get(); usable(b) && b->cancel) {
            input.use(Input::Action::Back);
            b->click();
            return;
        }
}

}  // namespace eng
