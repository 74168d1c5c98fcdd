#pragma once
#include <memory>
#include <string>
#include <typeinfo>

#include "EngineError.h"

namespace eng {

std::string typeName(const std::type_info& info);

/// A shared pointer for static fields that keep a component alive after its scene is gone.
/// Dereferencing an empty one throws `NullReference` (which the engine's guard reports)
/// instead of crashing.
template <class T>
class Shared : public std::shared_ptr<T> {
public:
    using std::shared_ptr<T>::shared_ptr;
    Shared(std::shared_ptr<T> p) : std::shared_ptr<T>(std::move(p)) {}

    T& operator*() const { return *checked(); }
    T* operator->() const { return checked(); }

private:
    T* checked() const {
        if (!this->get()) throw NullReference("empty shared reference to " + typeName(typeid(T)));
        return this->get();
    }
};

}  // namespace eng
