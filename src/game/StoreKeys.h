#pragma once

/// The store's keys, each named once. Keys are case-sensitive and unrelated when they differ in
/// case or suffix: "LEVEL", "LEVEL - ", "level" and "current_level" are four keys. The families
/// ("CubeLock", "cubeLock", "thilock") are followed directly by a decimal index.
namespace game::keys {

inline constexpr const char* kCurrentLevel = "current_level";             ///< levels finished; only ever grows
inline constexpr const char* kTotalscore = "Totalscore";                  ///< the coin balance
inline constexpr const char* kCurrentscore = "currentscore";              ///< the coins of the level being played
inline constexpr const char* kLevelNameNumber = "LEVEL";                  ///< after "Vantrel" in analytics level names
inline constexpr const char* kScreenNameNumber = "level";                 ///< after some analytics screen names
inline constexpr const char* kRingStartScene = "LEVEL - ";                ///< build index the pick ring starts
inline constexpr const char* kCurrentScene = "CurrentScene";              ///< what the ring's close-and-play loads
inline constexpr const char* kSelectedCube = "SelectedCube";              ///< the chosen cube skin
inline constexpr const char* kSelectedCharactere = "SelectedCharactere";  ///< the chosen character
inline constexpr const char* kUnloackedCharacters = "UnloackedCharacters";  ///< "+"-led names
inline constexpr const char* kTextureLock = "cubeLock";                     ///< + n: character-shop texture n unlocked
inline constexpr const char* kCubeLock = "CubeLock";                        ///< + n: cube skin n unlocked
inline constexpr const char* kCount = "count";                              ///< unlocked cube skins among 1 ... 8
inline constexpr const char* kPlayer = "player";                            ///< the pick chosen on the pick ring
inline constexpr const char* kPlayer1 = "player1";                          ///< the pick carried into the level
inline constexpr const char* kThilock = "thilock";                          ///< + n: pick n may be played
inline constexpr const char* kMuted = "muted";                              ///< 1 = sound off
inline constexpr const char* kRtbutton = "rtbutton";                        ///< 1 = the rating button was used
inline constexpr const char* kSecondAds = "2ndads";
inline constexpr const char* kLevelfailads = "Levelfailads";          ///< counter 0 -> 1 -> 2 -> 0
inline constexpr const char* kLevelCompleteads = "LevelCompleteads";  ///< counter 0 -> 1 -> 0
inline constexpr const char* kScore = "score";                        ///< backing value of `GameData.score`

}  // namespace game::keys
