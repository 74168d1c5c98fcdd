#pragma once
#include <string>
#include <vector>

#include "engine/SceneManager.h"

namespace content {

/// Build indices the game's code names. Levels stand consecutively, so winning a level and
/// moving on by build index reaches the same scene as opening level "current_level" + 1 by name.
inline constexpr int kLoadingIndex = 0;
/// The way home from the pick ring: a scene that opens the level the player is on.
inline constexpr int kHomeIndex = 1;
inline constexpr int kFirstLevelIndex = 2;
inline constexpr int kLevelCount = 56;
inline constexpr int kCharacterShopIndex = 58;
inline constexpr int kSkinShopIndex = 59;
inline constexpr int kLevelListIndex = 60;
inline constexpr int kPickRingIndex = 61;
inline constexpr int kDailyIndex = 62;
/// One of the player's own levels, the one chosen on the level list.
inline constexpr int kPlayerLevelIndex = 63;

/// The scene name of level `n`: its decimal digits ("1" is the first level).
std::string levelSceneName(int n);

/// Every scene of the game in build order, each with its builder.
std::vector<eng::SceneManager::Entry> buildList();

/// Registers the build list with the engine's scene manager.
void registerBuildList(eng::SceneManager& scenes);

}  // namespace content
