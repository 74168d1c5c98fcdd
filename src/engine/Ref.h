#pragma once
#include <string>
#include <typeinfo>

#include "EngineError.h"
#include "Life.h"

namespace eng {

/// Readable class name of a type ("Animator", not its mangled name); error lines use it.
std::string typeName(const std::type_info& info);

/// A handle to a scene object or component that reads as empty once its target is destroyed.
/// Dereferencing an empty handle throws `NullReference`, which the engine's guard reports.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target, LifeToken life) : ptr_(target), life_(std::move(life)) {}
    template <class U>
    Ref(const Ref<U>& other) : ptr_(other.ptr_), life_(other.life_) {}

    bool valid() const { return ptr_ && life_ && life_->alive; }
    explicit operator bool() const { return valid(); }
    T* get() const { return valid() ? ptr_ : nullptr; }
    T& operator*() const { return *checked(); }
    T* operator->() const { return checked(); }
    void reset() {
        ptr_ = nullptr;
        life_.reset();
    }

    template <class U>
    bool operator==(const Ref<U>& o) const {
        return get() == o.get();
    }
    bool operator==(std::nullptr_t) const { return !valid(); }

    /// The target as another type, empty when it is not one.
    template <class U>
    Ref<U> as() const {
        auto* p = dynamic_cast<U*>(get());
        return p ? Ref<U>(p, life_) : Ref<U>();
    }

private:
    template <class U>
    friend class Ref;

    T* checked() const {
        if (!valid()) throw NullReference("empty reference to " + typeName(typeid(T)));
        return ptr_;
    }

    T* ptr_ = nullptr;
    LifeToken life_;
};

}  // namespace eng
