#include "content/scenes/BuildList.h"

#include "content/scenes/DailyDoor.h"
#include "content/scenes/LevelExtras.h"
#include "content/scenes/LevelListScene.h"
#include "content/scenes/LevelScene.h"
#include "content/scenes/LoadingScene.h"
#include "content/scenes/PickRingScene.h"
#include "content/scenes/PlayerLevelDoor.h"
#include "content/scenes/ShopScene.h"
#include "content/scenes/SkinShopScene.h"
#include "engine/Canvas.h"
#include "engine/Engine.h"
#include "engine/Scene.h"
#include "engine/Text.h"

namespace content {

namespace {

// A level's scene: its track and run objects from the level's file, with its screens on top.
// Back in the campaign, the level list opens where the player is again.
void buildLevel(eng::Scene& scene, int level) {
    if (auto* door = scene.engine().findSystem<PlayerLevelDoor>()) door->backFromMine = false;
    LevelScene::build(scene, level);
}

}  // namespace

std::string levelSceneName(int n) { return std::to_string(n); }

std::vector<eng::SceneManager::Entry> buildList() {
    std::vector<eng::SceneManager::Entry> list;
    list.push_back({"Loading", buildLoadingScene});
    list.push_back({"Home", buildHomeDoor});
    for (int n = 1; n <= kLevelCount; ++n)
        list.push_back({levelSceneName(n), [n](eng::Scene& s) {
                            buildLevel(s, n);
                            addLevelExtras(s);
                        }});
    list.push_back({"Shop", buildCharacterShop});
    list.push_back({"SkinShop", buildCubeShop});
    list.push_back({"Levels", buildLevelList});
    list.push_back({"PickRing", buildPickRing});
    list.push_back({"Daily", buildDailyScene});
    list.push_back({"MyLevel", buildPlayerLevelScene});
    return list;
}

void registerBuildList(eng::SceneManager& scenes) {
    for (auto& entry : buildList()) scenes.add(std::move(entry.name), std::move(entry.build));
}

}  // namespace content
