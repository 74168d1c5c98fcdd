#pragma once

namespace game {

/// Puts every static field of the game's components back to its value at process start.
/// Static fields outlive scenes by design; tests call this between cases.
void resetStatics();

}  // namespace game
