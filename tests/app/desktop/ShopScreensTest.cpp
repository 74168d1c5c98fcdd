// The shops and the pick ring as the player sees them, fresh, with things bought and with too
// few coins, in a portrait and a landscape window: every character shown as itself, the
// "not enough coins" answer on screen, and nothing cut by the window's edges.
#include <functional>

#include "DesktopFixture.h"
#include "app/desktop/UiStyle.h"
#include "content/art/ShopArt.h"
#include "engine/Button.h"
#include "engine/Camera.h"
#include "engine/Image.h"
#include "engine/Mesh.h"
#include "engine/MeshFilter.h"
#include "engine/MeshRenderer.h"
#include "engine/Scene.h"

using apptest::DesktopTest;

namespace {

struct Visit {
    const char* name;
    const char* scene;
    std::function<void(eng::PrefStore&)> store;
    const char* press = nullptr;  // pressed after opening, as a player would
};

const Visit kVisits[] = {
    {"characters-fresh", "Shop", [](eng::PrefStore& p) { p.setInt("Totalscore", 2500); }},
    {"characters-bought", "Shop",
     [](eng::PrefStore& p) {
         p.setInt("Totalscore", 4200);
         p.setInt("cubeLock2", 1);
         p.setInt("cubeLock5", 1);
         p.setInt("SelectedCharactere", 4);
     }},
    {"characters-poor", "Shop", [](eng::PrefStore& p) { p.setInt("Totalscore", 300); }, "Canvas/Textures/3/Lock"},
    {"skins-fresh", "SkinShop", [](eng::PrefStore& p) { p.setInt("Totalscore", 2500); }},
    {"skins-bought", "SkinShop",
     [](eng::PrefStore& p) {
         p.setInt("Totalscore", 2500);
         for (int c : {0, 2, 5, 7}) p.setInt("CubeLock" + std::to_string(c), 1);
         p.setInt("SelectedCube", 5);
     }},
    {"skins-poor", "SkinShop", [](eng::PrefStore& p) { p.setInt("Totalscore", 1200); }, "Canvas/RandomButton"},
    {"ring-fresh", "PickRing", [](eng::PrefStore&) {}},
    {"ring-locked-pick", "PickRing", [](eng::PrefStore&) {}, "Canvas/Picks/2"},
};

// A box of screenshot pixels, y down.
struct Box {
    int x0, y0, x1, y1;
};

// Share of the pixels in a box of the screenshot (y down) whose colour is near `c`.
double share(const app::Screenshot& s, const Box& b, eng::Color c, int tolerance) {
    int hits = 0, all = 0;
    for (int y = b.y0; y < b.y1; ++y)
        for (int x = b.x0; x < b.x1; ++x, ++all) {
            auto p = s.at(x, y);
            hits += std::abs(p[0] - c.r * 255) <= tolerance && std::abs(p[1] - c.g * 255) <= tolerance &&
                    std::abs(p[2] - c.b * 255) <= tolerance;
        }
    return all ? static_cast<double>(hits) / all : 0;
}

class ShopScreens : public DesktopTest {
protected:
    void visit(const Visit& v) {
        useGame();
        v.store(engine->prefs());
        engine->scenes().load(v.scene);
        run(20);
        if (v.press) {
            eng::Button* button = findButton(v.press);
            ASSERT_NE(button, nullptr);
            auto point = engine->ui().pointOf(*button, engine->screenSize());
            ASSERT_TRUE(point);
            click(*point);
        }
        run(10);
    }
    eng::Button* findButton(const std::string& path) {
        auto o = find(path);
        return o ? o->getComponent<eng::Button>().get() : nullptr;
    }
    // The models a shop shows: its characters, cubes and rings.
    static bool onStage(const eng::SceneObject& o) {
        const eng::SceneObject* root = &o;
        while (root->parentPtr()) root = root->parentPtr();
        for (const char* stage : {"Models", "Showcase", "TexturePreview", "Previews", "Rings"})
            if (root->name() == stage) return true;
        return false;
    }
    // Every widget drawn lies inside the screen, and so does every model the camera shows.
    void expectNothingCut() {
        const eng::Vec2 screen = engine->screenSize();
        for (const auto& d : engine->ui().widgets()) {
            if (!d.widget) continue;
            const auto at = eng::UiStage::place(d, screen);
            const std::string name = d.widget->object().name();
            EXPECT_GE(at.centre.x - at.size.x / 2, -1) << name;
            EXPECT_LE(at.centre.x + at.size.x / 2, screen.x + 1) << name;
            EXPECT_GE(at.centre.y - at.size.y / 2, -1) << name;
            EXPECT_LE(at.centre.y + at.size.y / 2, screen.y + 1) << name;
        }
        auto* camera = engine->scene().findComponent<eng::Camera>().get();
        ASSERT_NE(camera, nullptr);
        for (const auto& o : engine->scene().objects()) {
            if (!o->getComponent<eng::MeshRenderer>() || !o->activeInHierarchy() || !onStage(*o)) continue;
            std::vector<eng::Vec3> corners;
            if (auto f = o->getComponent<eng::MeshFilter>(); f && f->mesh)
                corners = f->mesh->vertices;
            else
                for (float x : {-0.5f, 0.5f})
                    for (float y : {-0.5f, 0.5f})
                        for (float z : {-0.5f, 0.5f}) corners.push_back({x, y, z});
            for (eng::Vec3 c : corners) {
                const eng::Vec3 p = camera->worldToScreen(o->transformPoint(c));
                EXPECT_TRUE(p.x >= 0 && p.x <= screen.x && p.y >= 0 && p.y <= screen.y) << o->name();
            }
        }
    }
    // The pixels of the screenshot where the widget of the object at `path` is drawn.
    Box drawnAt(const std::string& path) {
        const eng::SceneObject* o = &*find(path);
        for (const auto& d : engine->ui().widgets())
            if (d.widget && &d.widget->object() == o) {
                const auto at = eng::UiStage::place(d, engine->screenSize());
                const auto fit = app::Letterbox::fit(window->size(), engine->screenSize());
                const eng::Vec2 a = fit.toWindow(at.centre - at.size * 0.5f),
                                b = fit.toWindow(at.centre + at.size * 0.5f);
                return {static_cast<int>(a.x), static_cast<int>(b.y), static_cast<int>(b.x), static_cast<int>(a.y)};
            }
        ADD_FAILURE() << path << " is not drawn";
        return {0, 0, 0, 0};
    }
    eng::Ref<eng::SceneObject> find(const std::string& path) {
        eng::Ref<eng::SceneObject> o;
        std::string rest = path;
        for (std::size_t slash; !rest.empty(); rest = slash == std::string::npos ? "" : rest.substr(slash + 1)) {
            slash = rest.find('/');
            const std::string part = rest.substr(0, slash);
            o = o ? o->findChild(part) : engine->scene().find(part);
            if (!o) return o;
        }
        return o;
    }
};

}  // namespace

TEST_F(ShopScreens, EveryShopVisitFitsThePortraitAndTheLandscapeWindow) {
    for (bool landscape : {false, true}) {
        if (landscape) {
            window->resize(960, 540);
            if (window->size().x != 960) GTEST_SKIP() << "the window system kept the size";
        }
        for (const Visit& v : kVisits) {
            SCOPED_TRACE(std::string(v.name) + (landscape ? " landscape" : ""));
            visit(v);
            shot(std::string("shops_") + v.name + (landscape ? "_landscape" : ""));
            expectNothingCut();
        }
    }
}

TEST_F(ShopScreens, EveryCharacterIsDrawnInItsOwnColoursAndAPoorPressIsAnswered) {
    visit(kVisits[2]);  // too few coins, a locked texture pressed
    auto s = shot("shops_characters-notice");
    // Each card shows its character's body colour (in the body's middle) on the card.
    for (int c = 0; c < content::art::kCharacterCount; ++c) {
        SCOPED_TRACE(c);
        const Box card = drawnAt(c == 0 ? "Canvas/BottomBar/Default" : "Canvas/Characters/" + std::to_string(c - 1));
        const int w = card.x1 - card.x0, h = card.y1 - card.y0;
        const Box body{card.x0 + w * 45 / 100, card.y0 + h * 36 / 100, card.x0 + w * 55 / 100, card.y0 + h * 44 / 100};
        EXPECT_GT(share(s, body, content::art::characterColor(c), 30), 0.8);
    }
    // The notice is up, on its red plate, and the texture was not bought.
    EXPECT_GT(share(s, drawnAt("Canvas/NotEnoughCoins"), {0.72f, 0.10f, 0.14f, 1}, 30), 0.5);
    EXPECT_EQ(engine->prefs().getInt("cubeLock3"), 0);
    EXPECT_EQ(engine->prefs().getInt("Totalscore"), 300);
}

TEST_F(ShopScreens, TheNoticeAndTheLockedSignReadAtFourAndAHalfToOne) {
    const std::pair<int, const char*> signs[] = {{2, "Canvas/NotEnoughCoins"}, {7, "Canvas/Locked"}};
    for (auto [visitIndex, path] : signs) {
        SCOPED_TRACE(path);
        visit(kVisits[visitIndex]);
        auto s = shot(std::string("shops_sign_") + kVisits[visitIndex].name);
        // The text's core is the lightest pixel of the plate's middle, the plate the darkest.
        Box b = drawnAt(path);
        b = {b.x0 + 8, b.y0 + 8, b.x1 - 8, b.y1 - 8};
        eng::Color light{0, 0, 0, 1}, dark{1, 1, 1, 1};
        for (int y = b.y0; y < b.y1; ++y)
            for (int x = b.x0; x < b.x1; ++x) {
                auto p = s.at(x, y);
                const eng::Color c{p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, 1};
                if (app::UiStyle::luminance(c) > app::UiStyle::luminance(light)) light = c;
                if (app::UiStyle::luminance(c) < app::UiStyle::luminance(dark)) dark = c;
            }
        EXPECT_GE(app::UiStyle::contrast(light, dark), 4.5f);
    }
}
