#pragma once

namespace eng {
class Log;
}

namespace sdk {

/// The ad-mediation package: it only has to be initialised once the game starts.
class Mediation {
public:
    /// Initialises the package; writes one debug line.
    static void initialize(eng::Log& log);
};

}  // namespace sdk
