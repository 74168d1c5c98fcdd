#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace app {

/// The game's icon, drawn from a few flat shapes: a column of cubes on a blue tile with the rider
/// on top. The same shapes give the window's icon, the PNGs of every installed size and the SVG,
/// so all of them always show the same picture.
class GameIcon {
public:
    /// `size` x `size` pixels, RGBA, rows from the top, edges smoothed.
    static std::vector<std::uint8_t> rgba(int size);
    /// The icon as an SVG document.
    static std::string svg();
};

}  // namespace app
