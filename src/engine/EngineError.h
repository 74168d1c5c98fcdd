#pragma once
#include <stdexcept>
#include <string>

namespace eng {

/// An error raised inside a call into game code. The engine's guard catches it, writes one
/// error line to the debug log and ends only that call.
class EngineError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// A reference that is empty: never set, or its target destroyed.
class NullReference : public EngineError {
public:
    explicit NullReference(const std::string& what) : EngineError("NullReference: " + what) {}
};

/// An index outside its array or list.
class IndexOutOfRange : public EngineError {
public:
    IndexOutOfRange(long long index, std::size_t size)
        : EngineError("IndexOutOfRange: index " + std::to_string(index) + " outside 0.." +
                      std::to_string(static_cast<long long>(size) - 1)) {}
};

/// Text that is not a decimal integer.
class BadNumber : public EngineError {
public:
    explicit BadNumber(const std::string& text) : EngineError("BadNumber: \"" + text + "\" is not a decimal integer") {}
};

/// Integer arithmetic whose result does not fit its 32-bit type.
class Overflow : public EngineError {
public:
    explicit Overflow(const std::string& what) : EngineError("Overflow: " + what) {}
};

}  // namespace eng
