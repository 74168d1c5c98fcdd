// The HUD of a run: its top row names the campaign's level between the pause button and the
// coins, readable on any sky, with the progress bar under the row, its start and end marked.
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

// The fixture level under `sceneName`, with its extras, one frame in.
const eng::Scene& startLevel(eng::Engine& engine, const std::string& sceneName) {
    game::resetStatics();
    engine.scenes().add(sceneName, [](eng::Scene& s) {
        testing_support::buildFixtureLevel(s);
        content::addPauseMenu(s);
    });
    engine.start();
    engine.frame(1.0f / 60);
    return engine.scene();
}

constexpr eng::Color kSkies[] = {{1, 1, 1, 1}, {0.55f, 0.75f, 0.95f, 1}};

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
        eng::Engine engine;
        const eng::Scene& s = startLevel(engine, c.scene);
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
        for (const eng::Color sky : kSkies)
            EXPECT_GE(app::UiStyle::contrast(text->color, blend(plateColour, sky)), app::UiStyle::kMinContrast);
    }
}

TEST(LevelHud, TheProgressBarsStartAndEndAreMarkedOnScreen) {
    eng::Engine engine;
    const eng::Scene& s = startLevel(engine, "1");
    const Box bar = boxOf(s, "ProgressBack");
    const float barMiddle = (bar.bottom + bar.top) / 2;
    struct Mark {
        const char* plate;
        const char* sign;
        float barEnd;  // the end of the bar the mark closes
    };
    for (const Mark& m :
         {Mark{"ProgressStart", "ProgressStartTick", bar.left}, Mark{"ProgressEnd", "ProgressEndCheck", bar.right}}) {
        SCOPED_TRACE(m.plate);
        auto plate = named(s, m.plate), sign = named(s, m.sign);
        ASSERT_TRUE(plate);
        ASSERT_TRUE(sign);
        // Under the bar, so a wide window keeps them beside it rather than at its edges.
        EXPECT_EQ(plate->parent().get(), named(s, "ProgressBack").get());
        EXPECT_EQ(sign->parent().get(), plate.get());
        const Box mark = boxOf(s, m.plate), inner = boxOf(s, m.sign);
        // Touching its end of the bar from outside, standing taller than the bar, on the screen.
        EXPECT_FLOAT_EQ(m.barEnd == bar.left ? mark.right : mark.left, m.barEnd);
        EXPECT_FLOAT_EQ((mark.bottom + mark.top) / 2, barMiddle);
        EXPECT_GT(mark.top, bar.top);
        EXPECT_LT(mark.bottom, bar.bottom);
        EXPECT_GE(mark.left, 0);
        EXPECT_LE(mark.right, 540);
        EXPECT_GE(inner.left, mark.left);
        EXPECT_LE(inner.right, mark.right);
        EXPECT_GE(inner.bottom, mark.bottom);
        EXPECT_LE(inner.top, mark.top);
        // The sign reads on its plate, and the plate on the sky, at 4.5:1.
        const eng::Color plateColour = plate->getComponent<eng::Image>()->color;
        const eng::Color signColour = sign->getComponent<eng::Image>()->color;
        for (const eng::Color sky : kSkies) {
            const eng::Color behind = blend(plateColour, sky);
            EXPECT_GE(app::UiStyle::contrast(signColour, behind), app::UiStyle::kMinContrast);
            EXPECT_GE(app::UiStyle::contrast(behind, sky), app::UiStyle::kMinContrast);
        }
    }
}
