/*
 * Builds the back-to-front list of widgets and maps screen points into a canvas's layout. The
 * outermost active canvases are sorted first, then each one's object tree is walked, handing the
 * nearest usable button down to the widgets below it.
 */
#include "app/desktop/CanvasWalk.h"

#include <algorithm>

#include "engine/Button.h"
#include "engine/Canvas.h"
#include "engine/Scene.h"
#include "engine/Widget.h"

namespace app {

namespace {

// A nested canvas is no starting point of its own: the walk from the outer one already reaches its
// widgets, which would otherwise be listed twice.
bool insideOtherCanvas(const eng::SceneObject& o) {
    for (auto* p = o.parentPtr(); p; p = p->parentPtr())
        if (p->getComponent<eng::Canvas>()) return true;
    return false;
}

void walk(eng::SceneObject& o, eng::Canvas& canvas, eng::Button* button, std::vector<DrawnWidget>& out) {
    if (!o.activeSelf()) return;
    // Buttons get their own pass first, so a widget listed before the button on the same object is
    // still paired with it.
    for (const auto& c : o.components())
        if (auto* b = dynamic_cast<eng::Button*>(c.get()); b && b->alive() && b->enabled()) button = b;
    for (const auto& c : o.components())
        if (auto* w = dynamic_cast<eng::Widget*>(c.get()); w && w->alive() && w->enabled())
            out.push_back({w, &canvas, button});
    for (auto* child : o.children()) walk(*child, canvas, button, out);
}

}  // namespace

std::vector<DrawnWidget> CanvasWalk::collect(const eng::Scene& scene) {
    std::vector<eng::Canvas*> canvases;
    for (auto& c : scene.findComponents<eng::Canvas>())
        if (c->activeAndEnabled() && !insideOtherCanvas(c->object())) canvases.push_back(c.get());
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](const eng::Canvas* a, const eng::Canvas* b) { return a->order < b->order; });
    std::vector<DrawnWidget> out;
    for (auto* canvas : canvases) walk(canvas->object(), *canvas, nullptr, out);
    return out;
}

eng::Vec2 CanvasWalk::toCanvas(const eng::Canvas& canvas, eng::Vec2 screen, eng::Vec2 screenSize) {
    eng::Vec2 ref = canvas.referenceResolution;
    if (ref.x <= 0 || ref.y <= 0 || screenSize.x <= 0 || screenSize.y <= 0) return screen;
    return {screen.x * ref.x / screenSize.x, screen.y * ref.y / screenSize.y};
}

}  // namespace app
