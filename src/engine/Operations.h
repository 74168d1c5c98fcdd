#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "EngineError.h"
#include "Ref.h"
#include "Routine.h"

namespace eng {

class Component;
class SceneObject;

/// The table of a component class's operations that can be called by name: timed calls,
/// routines started by name and UI controls bound to an operation.
class Operations {
public:
    /// The argument a bound control passes: none, an integer, or a scene object.
    using Arg = std::variant<std::monostate, int, Ref<SceneObject>>;

    struct Entry {
        std::string name;
        std::function<void(Component&, const Arg&)> call;
        std::function<Routine(Component&)> routine;  // set for operations that are routines
    };

    template <class T>
    Operations& add(std::string name, void (T::*fn)()) {
        entries_.push_back({std::move(name), [fn](Component& c, const Arg&) { (static_cast<T&>(c).*fn)(); }, {}});
        return *this;
    }
    template <class T>
    Operations& add(std::string name, void (T::*fn)(int)) {
        entries_.push_back(
            {std::move(name), [fn](Component& c, const Arg& a) { (static_cast<T&>(c).*fn)(intArg(a)); }, {}});
        return *this;
    }
    template <class T>
    Operations& add(std::string name, void (T::*fn)(Ref<SceneObject>)) {
        entries_.push_back(
            {std::move(name), [fn](Component& c, const Arg& a) { (static_cast<T&>(c).*fn)(objectArg(a)); }, {}});
        return *this;
    }
    template <class T>
    Operations& add(std::string name, Routine (T::*fn)()) {
        entries_.push_back({std::move(name), {}, [fn](Component& c) { return (static_cast<T&>(c).*fn)(); }});
        return *this;
    }

    const Entry* find(std::string_view name) const {
        for (const auto& e : entries_)
            if (e.name == name) return &e;
        return nullptr;
    }
    const std::vector<Entry>& entries() const { return entries_; }

private:
    static int intArg(const Arg& a) {
        if (auto* i = std::get_if<int>(&a)) return *i;
        throw EngineError("operation expects an integer argument");
    }
    static Ref<SceneObject> objectArg(const Arg& a) {
        if (auto* o = std::get_if<Ref<SceneObject>>(&a)) return *o;
        throw EngineError("operation expects a scene object argument");
    }

    std::vector<Entry> entries_;
};

}  // namespace eng
