#pragma once

/// The tags the game's components look for, each named once. Level files name the same tags
/// for their markers and magnets.
namespace game::tags {

inline constexpr const char* kPlayer = "Player";          ///< the runner
inline constexpr const char* kTowerbuild = "towerbuild";  ///< a cube that joins the tower
inline constexpr const char* kBarriere = "Barriere";      ///< a wall
inline constexpr const char* kUp = "up";                  ///< the top of a raised block, a wall too
inline constexpr const char* kWater = "water";            ///< a pool
inline constexpr const char* kCoin = "Coin";
inline constexpr const char* kPlayerBubble = "Player Bubble";  ///< the runner's coin-catching volume
inline constexpr const char* kCoinDetector = "Coin Detector";  ///< the volume that starts coins flying
inline constexpr const char* kCoinAnimator = "CoinAnimator";   ///< the coin counter's flight target
inline constexpr const char* kFinish = "Finish";               ///< the finish line and the ladder's steps
inline constexpr const char* kEnding = "Ending";               ///< where the finish camera looks
inline constexpr const char* kSpeedUp = "SpeedUp";
inline constexpr const char* kMagnet = "Magnet";          ///< a magnet pickup
inline constexpr const char* kMag1 = "mag1";              ///< a short magnet pickup
inline constexpr const char* kMagNetFull = "MagNetFull";  ///< a late, long magnet pickup
inline constexpr const char* kStright = "stright";        ///< the runner keeps to the straight lane
inline constexpr const char* kOut = "out";                ///< hides the second big cube of the turn
inline constexpr const char* kBigcb = "bigcb";            ///< hides the first big cube of the turn
inline constexpr const char* kRight = "right";            ///< turn markers
inline constexpr const char* kRight1 = "right1";
inline constexpr const char* kLeft = "left";
inline constexpr const char* kMainCamera = "MainCamera";
inline constexpr const char* kUntagged = "Untagged";

}  // namespace game::tags
