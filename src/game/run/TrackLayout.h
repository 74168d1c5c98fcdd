#pragma once

namespace game {

/// The fixed layout every level shares. The runner's lane clamp works in absolute world
/// coordinates, so the turn can only sit in one place: the corner at z = 112.5, after which
/// the track runs along +x (right turns) or -x (left turn) with its centre line at z = 112.5.
/// The runner, the level checks and the scene builders all read the track from here.
struct TrackLayout {
    static constexpr float kCorner = 112.5f;       ///< distance of the corner along the first straight
    static constexpr float kHalfWidth = 2.0f;      ///< the track is 4 units wide
    static constexpr float kLane = 1.95f;          ///< lane clamp on the first straight (x within +-1.95)
    static constexpr float kTurnedMin = 111.0f;    ///< lane clamp on world z after any turn
    static constexpr float kRightMax = 114.0f;     ///< ... after a right turn
    static constexpr float kLeftMax = 114.5f;      ///< ... after the left turn
    static constexpr float kCornerStart = 110.5f;  ///< near edge of the corner square (world z)
    static constexpr float kCornerEnd = 115.0f;    ///< its far edge
    static constexpr float kRunUp = 6.0f;          ///< floor behind the start line
    static constexpr float kSeaLevel = -4.5f;      ///< the sea the track stands in, far below its top
};

}  // namespace game
