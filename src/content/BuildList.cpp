#include "content/BuildList.h"

#include "content/LevelHud.h"
#include "content/LoadingScene.h"
#include "engine/Canvas.h"
#include "engine/Scene.h"
#include "engine/Text.h"

namespace content {

namespace {

// A screen that only shows its title. The pick ring (models to choose from, play, video and
// home buttons), the character shop and the cube-skin shop are built on these slots.
void titledScreen(eng::Scene& scene, const std::string& title) {
    auto canvas = scene.create(title + "Canvas");
    canvas->addComponent<eng::Canvas>();
    auto label = scene.create("Title", canvas);
    label->setPosition({270, 760, 0});
    auto& text = label->addComponent<eng::Text>();
    text.text = title;
    text.fontSize = 44;
    text.size = {480, 70};
}

// A level's scene: its track and run objects, with the level's screens on top.
void buildLevel(eng::Scene& scene, int /*level*/) { buildLevelHud(scene); }

}  // namespace

std::string levelSceneName(int n) { return std::to_string(n); }

std::vector<eng::SceneManager::Entry> buildList() {
    std::vector<eng::SceneManager::Entry> list;
    list.push_back({"Loading", buildLoadingScene});
    list.push_back({"PickRing", [](eng::Scene& s) { titledScreen(s, "CHOOSE YOUR RIDER"); }});
    for (int n = 1; n <= kLevelCount; ++n)
        list.push_back({levelSceneName(n), [n](eng::Scene& s) { buildLevel(s, n); }});
    list.push_back({"Shop", [](eng::Scene& s) { titledScreen(s, "CHARACTERS"); }});
    list.push_back({"SkinShop", [](eng::Scene& s) { titledScreen(s, "CUBE SKINS"); }});
    return list;
}

void registerBuildList(eng::SceneManager& scenes) {
    for (auto& entry : buildList()) scenes.add(std::move(entry.name), std::move(entry.build));
}

}  // namespace content
