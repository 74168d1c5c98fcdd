#include "content/scenes/LoadingScene.h"

#include <string>

#include "engine/Canvas.h"
#include "engine/Image.h"
#include "engine/Text.h"
#include "engine/Texture.h"
#include "game/level/HomeDoor.h"
#include "game/level/Loading.h"
#include "game/services/AdrelleAds.h"
#include "game/services/Authentication.h"

namespace content {

namespace {

void label(eng::Scene& scene, const eng::Ref<eng::SceneObject>& canvas, const std::string& value, float y,
           float fontSize) {
    auto o = scene.create(value, canvas);
    o->setPosition({270, y, 0});
    auto& text = o->addComponent<eng::Text>();
    text.text = value;
    text.fontSize = fontSize;
    text.size = {480, fontSize * 1.5f};
}

}  // namespace

void buildLoadingScene(eng::Scene& scene) {
    auto canvas = scene.create("LoadingCanvas");
    canvas->addComponent<eng::Canvas>();
    auto back = scene.create("Background", canvas);
    back->setPosition({270, 480, 0});
    auto& img = back->addComponent<eng::Image>();
    img.size = {540, 960};
    img.color = {0.08f, 0.10f, 0.18f, 1};
    img.sprite = eng::Texture::solid("LoadingBackground", {1, 1, 1, 1});
    label(scene, canvas, "TOWER RIDER", 560, 52);
    label(scene, canvas, "LOADING...", 400, 30);
    // The services start before the loading component, which calls them through their instances.
    scene.create("Analytics")->addComponent<game::Authentication>();
    scene.create("Ads")->addComponent<game::AdrelleAds>().testing = true;
    scene.create("Loading")->addComponent<game::Loading>();
}

void buildHomeDoor(eng::Scene& scene) {
    auto canvas = scene.create("HomeCanvas");
    canvas->addComponent<eng::Canvas>();
    auto back = scene.create("Background", canvas);
    back->setPosition({270, 480, 0});
    auto& img = back->addComponent<eng::Image>();
    img.size = {540, 960};
    img.color = {0.05f, 0.05f, 0.08f, 1};
    img.sprite = eng::Texture::solid("HomeBackground", {1, 1, 1, 1});
    label(scene, canvas, "LOADING...", 480, 40);
    canvas->addComponent<game::HomeDoor>();
}

}  // namespace content
