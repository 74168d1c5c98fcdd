#include "Button.h"

#include <algorithm>

#include "Engine.h"

namespace eng {

int Button::addListener(Listener fn) {
    int id = nextId_++;
    listeners_.push_back({id, std::move(fn)});
    return id;
}

void Button::removeListener(int id) {
    std::erase_if(listeners_, [id](const Entry& e) { return e.id == id; });
}

void Button::bind(const Ref<Component>& target, std::string operation, Operations::Arg arg) {
    bound_.push_back(operation);
    addListener([target, operation = std::move(operation), arg = std::move(arg)] { target->call(operation, arg); });
}

void Button::click() {
    if (!interactable || !activeAndEnabled()) return;
    if (!clickSound.empty()) engine().audio().play(clickSound, 1.0f);
    const long long sounded = engine().audio().playedCount();
    // Copy, so a listener that adds or removes listeners does not break the walk.
    auto copy = listeners_;
    for (auto& e : copy) engine().guard("button " + object().name(), e.fn);
    if (clickSound.empty() && engine().audio().playedCount() == sounded) engine().audio().play("button", 1.0f);
}

}  // namespace eng
