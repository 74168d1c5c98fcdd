#pragma once
#include <functional>
#include <string>
#include <vector>

#include "Component.h"
#include "Operations.h"

namespace eng {

/// A control that calls its listeners when clicked. Its area is the `Widget` on its object.
class Button : public Behaviour<Button> {
public:
    Button() : Behaviour(ComponentRole::Button) {}

    using Listener = std::function<void()>;

    bool interactable = true;
    /// The sound of a press. Empty: the plain "button" click, unless what the press did made a
    /// sound of its own.
    std::string clickSound;
    bool hovered = false;
    bool pressed = false;
    /// The screen's way back: "back" (Escape, the back key) clicks the topmost such button.
    bool cancel = false;
    /// The screen's main button: the focus starts on the topmost one that can be pressed, and
    /// "confirm" (Enter, Space, a pad's A) presses it while the player has not moved the focus.
    bool confirm = false;
    /// The focus is on it and shown (the player is using keys or a pad); the UI stage sets it.
    bool focused = false;

    /// Adds a listener and returns its id for `removeListener`.
    int addListener(Listener fn);
    void removeListener(int id);
    std::size_t listenerCount() const { return listeners_.size(); }
    /// Binds the click to a named operation of `target`, with the control's argument.
    void bind(const Ref<Component>& target, std::string operation, Operations::Arg arg = {});
    /// The names of the operations bound so far, in binding order.
    const std::vector<std::string>& boundOperations() const { return bound_; }
    /// Runs every listener, each inside the engine's guard, and sounds the press.
    void click();

private:
    struct Entry {
        int id;
        Listener fn;
    };
    std::vector<Entry> listeners_;
    std::vector<std::string> bound_;
    int nextId_ = 1;
};

}  // namespace eng
