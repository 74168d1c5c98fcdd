// The HUD of a run: its top row names the campaign's level between the pause button and the
// coins, readable on any sky, with the progress bar under the row.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "app/desktop/UiStyle.h"
#include "content/scenes/LevelExtras.h"
#include "engine/Engine.h"
#include "engine/Image.h"
#include "engine/Scene.h"
#include "engine/Text.h"
#include "game/Statics.h"
#include "support/FixtureLevel.h"

namespace {

// The object of that name, shown or not (the run's display shows once the run starts).
eng::Ref<eng::SceneObject> named(const eng::Scene& s, const std::string& name) {
    for (auto& o : s.objects(true))
        if (o->name() == name) return o;
    return {};
}

struct Box {
    float left, right, bottom, top;
};

Box boxOf(const eng::Scene& s, const char* name) {
    auto o = named(s, name);
    EXPECT_TRUE(o) << name;
    if (!o) return {};
    const eng::Vec3 p = o->position();
    const auto* w = o->getComponent<eng::Image>() ? static_cast<const eng::Widget*>(o->getComponent<eng::Image>().get())
                                                  : o->getComponent<eng::Text>().get();
    return {p.x - w->size.x / 2, p.x + w->size.x / 2, p.y - w->size.y / 2, p.y + w->size.y / 2};
}

// `over` drawn with its alpha on an opaque `under`.
eng::Color blend(eng::Color over, eng::Color under) {
    const float a = over.a;
    return {over.r * a + under.r * (1 - a), over.g * a + under.g * (1 - a), over.b * a + under.b * (1 - a), 1};
}

}  // namespace

TEST(LevelHud, TheTopRowNamesTheCampaignsLevelAndNoLevelPlayedOnItsOwn) {
    struct Case {
        const char* scene;
        std::optional<std::string> label;
    };
    const Case cases[] = {
        {"1", "LEVEL 1"},        {"7", "LEVEL 7"},
        {"56", "LEVEL 56"},      {"1000", std::nullopt},  // a level file played on its own
        {"Daily", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.scene);
        game::resetStatics();
        eng::Engine engine;
        engine.scenes().add(c.scene, [](eng::Scene& s) {
            testing_support::buildFixtureLevel(s);
            content::addPauseMenu(s);
        });
        engine.start();
        engine.frame(1.0f / 60);
        const eng::Scene& s = engine.scene();
        auto label = named(s, "HudLevel");
        ASSERT_EQ(bool(label), c.label.has_value());
        if (!c.label) {
            EXPECT_FALSE(named(s, "HudLevelPlate"));
            continue;
        }
        const auto text = label->getComponent<eng::Text>();
        EXPECT_EQ(text->text, *c.label);
        EXPECT_EQ(app::UiStyle::roleOf(text->fontSize, false), app::UiStyle::Role::Title);
        // Centred in the row, on a plate that keeps the caption's padding, between the pause
        // button and the coin counter, all above the progress bar.
        const Box plate = boxOf(s, "HudLevelPlate"), caption = boxOf(s, "HudLevel");
        const Box pause = boxOf(s, "PauseButton"), coin = boxOf(s, "CoinCounter"), bar = boxOf(s, "ProgressBack");
        EXPECT_FLOAT_EQ((plate.left + plate.right) / 2, 270);
        EXPECT_FLOAT_EQ((caption.left + caption.right) / 2, 270);
        EXPECT_GE(caption.left - plate.left, app::UiStyle::kPadding);
        EXPECT_GT(plate.left, pause.right);
        EXPECT_LT(plate.right, coin.left);
        for (const Box& inRow : {plate, pause, coin}) EXPECT_GT(inRow.bottom, bar.top);
        // White on the plate reads at 4.5:1 over the brightest sky.
        const eng::Color plateColour = named(s, "HudLevelPlate")->getComponent<eng::Image>()->color;
        for (const eng::Color sky : {eng::Color{1, 1, 1, 1}, eng::Color{0.55f, 0.75f, 0.95f, 1}})
            EXPECT_GE(app::UiStyle::contrast(text->color, blend(plateColour, sky)), app::UiStyle::kMinContrast);
    }
}
