// A walk over the whole build list as a new player makes it: every scene is opened, every
// button that can be seen is pressed with the pointer where it is drawn, and each press must
// answer with something the player sees (or another scene); no scene is a dead end, and the
// balance only ever drops for a purchase. The player has levels of their own on the list.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <sstream>

#include "content/editor/LevelDocument.h"
#include "content/editor/PlayerLevels.h"
#include "content/levels/LevelWriter.h"
#include "content/levels/Settings.h"
#include "content/scenes/BuildList.h"
#include "content/scenes/PlayerLevelDoor.h"
#include "engine/Button.h"
#include "engine/Engine.h"
#include "engine/Image.h"
#include "engine/MeshRenderer.h"
#include "engine/RawImage.h"
#include "engine/Scene.h"
#include "engine/Text.h"
#include "engine/UiStage.h"
#include "game/Statics.h"
#include "game/level/GameManager.h"
#include "game/level/Loading.h"
#include "game/run/CharactereController.h"
#include "game/ui/LevelList.h"
#include "game/ui/SettingButton.h"
#include "game/ui/SettingItemButton.h"
#include "game/ui/SettingsMenu.h"
#include "game/ui/SettingsMenuItem.h"
#include "reliability/TempDir.h"
#include "support/Pressable.h"
#include "support/ServiceScene.h"

namespace {

constexpr float kDt = 1.0f / 60;
constexpr int kBalance = 5000;
constexpr int kLevelCoins = 37;  // the coins of a won level, waiting to be banked

// A screen to walk: a scene of the build list, brought into one of its states.
struct Screen {
    int index;
    std::string state;
    std::function<void(eng::Engine&)> setUp = [](eng::Engine&) {};
};

bool isLevel(const std::string& scene) {
    return scene != "0" && scene.find_first_not_of("0123456789") == std::string::npos;
}

// The levels share one set of screens: the first, the first with gifts and the last stand for
// them all, and each of the others is only opened.
bool standsForTheLevels(int index) {
    const int first = content::kFirstLevelIndex, last = content::kFirstLevelIndex + content::kLevelCount - 1;
    return index < first || index > last || index == first || index == first + 2 || index == last;
}

game::GameManager& level() { return *game::GameManager::Instance; }

// The player's own levels the walk finds on the list: one that plays and one that does not.
const std::filesystem::path& playerLevels() {
    static const reliability::TempDir data;
    static const bool made = [] {
        const auto folder = content::PlayerLevels::folder(data.path());
        std::filesystem::create_directories(folder);
        std::string error;
        if (!content::LevelWriter::save(content::LevelDocument::blank(), folder / "level-1.json", error)) return false;
        std::ofstream(folder / "level-2.json") << "{";
        return true;
    }();
    EXPECT_TRUE(made);
    return data.path();
}

// Wins the running level with its coins pending and waits for the win screen.
void win(eng::Engine& e) {
    level().gameStart();
    game::CharactereController::state = game::CharactereController::gameState::stop;
    level().currentScore = kLevelCoins;
    level().gameWin();
    level().addLevel();
    e.runFor(6, kDt);
}

void lose(eng::Engine& e) {
    level().gameStart();
    game::CharactereController::state = game::CharactereController::gameState::stop;
    level().gameloose();
    e.runFor(0.5, kDt);
}

std::string pathOf(const eng::SceneObject& o) {
    std::string path = o.name();
    for (auto* p = o.parentPtr(); p; p = p->parentPtr()) path = p->name() + "/" + path;
    return path;
}

std::string describe(const eng::Button& b) { return pathOf(b.object()); }

// The locks and lists a purchase changes.
std::string purchases(const eng::PrefStore& prefs) {
    std::ostringstream out;
    for (const auto& [key, value] : prefs.values())
        if (key.rfind("cubeLock", 0) == 0 || key.rfind("CubeLock", 0) == 0 || key == "UnloackedCharacters")
            out << key << "="
                << (std::holds_alternative<std::int32_t>(value) ? std::to_string(std::get<std::int32_t>(value))
                                                                : std::get<std::string>(value))
                << ";";
    return out.str();
}

class Walk {
public:
    explicit Walk(const Screen& screen) {
        game::resetStatics();
        engine_ = std::make_unique<eng::Engine>();
        eng::Engine& e = *engine_;
        e.log().capture();
        content::loadSettings(e);
        e.settings().set("storePageUrl", "https://store.invalid/app");
        e.settings().set("developerPageUrl", "https://store.invalid/maker");
        e.platform().openUrl = [this](const std::string& url) { opened_.push_back(url); };
        // The player has levels of their own, the first one last played, and an editor to open.
        auto& door = e.system<content::PlayerLevelDoor>();
        door.dataDir = playerLevels();
        door.chosen = content::PlayerLevels::folder(door.dataDir) / "level-1.json";
        door.edit = [] { return "The editor is open"; };
        content::registerBuildList(e.scenes());
        testing_support::holdServices(e);
        e.prefs().setInt("Totalscore", kBalance);
        e.prefs().setInt("current_level", 2);
        // The services start in the loading scene, as at every launch.
        e.start();
        e.frame(kDt);
        e.start(screen.index);
        e.runFor(0.5, kDt);
        screen.setUp(e);
        e.runFor(0.5, kDt);  // menus and panels at rest
    }

    eng::Engine& engine() { return *engine_; }
    const std::string& scene() const { return engine_->scene().name(); }

    /// The buttons a press reaches where they are drawn (a covered button is not among them).
    std::vector<eng::Button*> pressable() const { return testing_support::pressableButtons(*engine_); }
    eng::Button* find(const std::string& path) const {
        for (auto* b : pressable())
            if (describe(*b) == path) return b;
        return nullptr;
    }

    /// Presses and releases the pointer on the button, where the player sees it.
    void press(const eng::Button& b) {
        auto at = engine_->ui().pointOf(b, engine_->screenSize());
        ASSERT_TRUE(at);
        engine_->input().setPointer(*at, true);
        engine_->frame(kDt);
        engine_->input().setPointer(*at, false);
        engine_->frame(kDt);
    }

    /// Everything the player sees: the overlay's widgets and the shown models.
    std::string seen() const {
        std::ostringstream out;
        out << scene() << (engine_->quitRequested() ? " quit" : "") << " opened " << opened_.size() << "\n";
        for (const auto& d : engine_->ui().widgets()) {
            const eng::Widget& w = *d.widget;
            const eng::Vec3 p = w.object().position();
            out << pathOf(w.object()) << " " << std::lround(p.x) << "," << std::lround(p.y) << " a"
                << std::lround(w.color.a * 20);
            if (auto* t = dynamic_cast<const eng::Text*>(&w)) out << " '" << t->text << "'";
            if (auto* i = dynamic_cast<const eng::Image*>(&w))
                out << " " << i->sprite.get() << " f" << std::lround(i->fillAmount() * 100);
            if (auto* r = dynamic_cast<const eng::RawImage*>(&w)) out << " " << r->texture.get();
            out << "\n";
        }
        for (const auto& o : engine_->scene().objects())
            if (auto r = o->getComponent<eng::MeshRenderer>(); r && r->material)
                out << pathOf(*o) << " " << r->material->mainTexture.get() << "\n";
        return out.str();
    }

    /// Runs frames until the player sees a change or a second and a half has passed.
    bool answered(const std::string& before) {
        for (int f = 0; f < 90; ++f) {
            if (seen() != before) return true;
            engine_->frame(kDt);
        }
        return seen() != before;
    }

    /// Runs until the scene is replaced (or two and a half seconds have passed).
    void leave(const std::string& from) {
        for (int f = 0; f < 150 && scene() == from; ++f) engine_->frame(kDt);
        engine_->frame(kDt);
    }

private:
    std::unique_ptr<eng::Engine> engine_;
    std::vector<std::string> opened_;
};

// A settings menu's items, folded out, lie inside the screen clear of every text and every
// other button drawn (in a portrait and a landscape window alike), look like their main
// button, and each takes a press where it is drawn. False for a screen without a menu.
bool expectMenuClear(const eng::Engine& e) {
    std::vector<eng::Button*> items;
    for (const auto& item : e.scene().findComponents<game::SettingsMenuItem>()) items.push_back(item->button.get());
    for (const auto& item : e.scene().findComponents<game::SettingItemButton>())
        items.push_back(item->getComponent<eng::Button>().get());
    if (items.empty()) return false;
    const auto pressable = testing_support::pressableButtons(e);
    const eng::SceneObject& menu = *items.front()->object().parentPtr();
    const auto main = menu.findChild("MainButton");
    auto inMenu = [&](const eng::SceneObject& o) {
        for (const eng::SceneObject* p = &o; p; p = p->parentPtr())
            if (p == &menu) return true;
        return false;
    };
    const eng::Vec2 layout{540, 960};
    for (eng::Vec2 screen : {layout, eng::Vec2{1280, 720}}) {
        SCOPED_TRACE(std::to_string(std::lround(screen.x)) + "x" + std::to_string(std::lround(screen.y)));
        for (eng::Button* item : items) {
            const std::string name = describe(*item);
            EXPECT_NE(std::find(pressable.begin(), pressable.end(), item), pressable.end()) << name << " is covered";
            EXPECT_EQ(item->getComponent<eng::RawImage>()->size, main->getComponent<eng::RawImage>()->size) << name;
            std::optional<eng::UiStage::Placement> at;
            for (const auto& d : e.ui().widgets())
                if (&d.widget->object() == &item->object()) at = eng::UiStage::place(d, screen);
            EXPECT_TRUE(at) << name << " is not drawn";
            if (!at) continue;
            const eng::Vec2 lo = at->centre - at->size * 0.5f, hi = at->centre + at->size * 0.5f;
            EXPECT_TRUE(lo.x >= 0 && lo.y >= 0 && hi.x <= screen.x && hi.y <= screen.y) << name << " leaves the screen";
            for (const auto& d : e.ui().widgets()) {
                const eng::Widget& w = *d.widget;
                const auto* text = dynamic_cast<const eng::Text*>(&w);
                const bool seen = w.color.a > 0.05f && (!text || !text->text.empty());
                const bool covers = w.size.x >= layout.x && w.size.y >= layout.y;
                if (inMenu(w.object()) || !seen || covers || (!text && !d.button)) continue;
                const auto other = eng::UiStage::place(d, screen);
                const eng::Vec2 olo = other.centre - other.size * 0.5f, ohi = other.centre + other.size * 0.5f;
                const bool apart = hi.x <= olo.x || ohi.x <= lo.x || hi.y <= olo.y || ohi.y <= lo.y;
                EXPECT_TRUE(apart) << name << " covers " << pathOf(w.object());
            }
        }
    }
    return true;
}

// A button that lies on a panel in the portrait layout still lies on it in a wide window:
// widgets of a panel keep together instead of keeping to the window's edges.
void expectPanelsHoldTogether(const eng::Engine& e) {
    const eng::Vec2 layout{540, 960}, wide{1280, 720};
    auto inside = [](const eng::UiStage::Placement& in, const eng::UiStage::Placement& out) {
        const eng::Vec2 d = in.centre - out.centre, room = (out.size - in.size) * 0.5f;
        return std::fabs(d.x) <= room.x + 0.5f && std::fabs(d.y) <= room.y + 0.5f;
    };
    for (const auto& panel : e.ui().widgets()) {
        const eng::Widget& p = *panel.widget;
        const bool plate = !panel.button && !dynamic_cast<const eng::Text*>(&p) && p.color.a > 0.5f;
        if (!plate || (p.size.x >= layout.x && p.size.y >= layout.y)) continue;
        for (const auto& d : e.ui().widgets()) {
            if (!d.button || &d.widget->object() != &d.button->object()) continue;
            if (!inside(eng::UiStage::place(d, layout), eng::UiStage::place(panel, layout))) continue;
            EXPECT_TRUE(inside(eng::UiStage::place(d, wide), eng::UiStage::place(panel, wide)))
                << describe(*d.button) << " leaves " << pathOf(p.object()) << " in a wide window";
        }
    }
}

std::vector<Screen> screens() {
    std::vector<Screen> out;
    const auto list = content::buildList();
    for (int i = 0; i < static_cast<int>(list.size()); ++i) out.push_back({i, "as opened"});
    const int first = content::kFirstLevelIndex, last = content::kFirstLevelIndex + content::kLevelCount - 1;
    for (int index : {first, first + 2, last}) {
        out.push_back({index, "won", win});
        out.push_back({index, "lost", lose});
    }
    out.push_back({content::kPlayerLevelIndex, "won", win});
    out.push_back({content::kPlayerLevelIndex, "lost", lose});
    out.push_back({content::kLevelListIndex, "my levels", [](eng::Engine& e) {
                       auto shown = e.scene().findComponent<game::LevelList>();
                       shown->show(shown->levelPages());
                   }});
    out.push_back({first, "rating", [](eng::Engine&) { level().rate(); }});
    out.push_back({first, "running", [](eng::Engine&) { level().gameStart(); }});
    // Every third level's Next opens the gift boxes; the last level's, the stay-tuned screen.
    for (int index : {first + 2, last})
        out.push_back({index, index == last ? "stay tuned" : "gifts", [](eng::Engine& e) {
                           win(e);
                           level().winPanel->findChild("NextButton")->getComponent<eng::Button>()->click();
                       }});
    // And each settings menu folded out.
    const std::size_t plain = out.size();
    for (std::size_t i = 0; i < plain; ++i) {
        // The first level stands for the levels here.
        if (out[i].state != "as opened" || (out[i].index > first && out[i].index <= last)) continue;
        out.push_back({out[i].index, "menu open", [](eng::Engine& e) {
                           if (auto m = e.scene().findComponent<game::SettingsMenu>()) m->ToggleMenu();
                           if (auto m = e.scene().findComponent<game::SettingButton>()) m->ToggleMenu();
                       }});
    }
    return out;
}

}  // namespace

TEST(ScreenWalk, EveryButtonOfEveryScreenAnswersAndNoScreenIsADeadEndOrLosesCoins) {
    std::map<std::string, std::set<std::string>> ways;  // scene -> scenes a player reaches from it
    std::set<std::string> names;
    int menus = 0;  // screens whose settings menu was looked at folded out
    for (const Screen& screen : screens()) {
        Walk look(screen);
        const std::string name = look.scene();
        const std::string where = name + " (" + screen.state + ")";
        SCOPED_TRACE(where);
        names.insert(name);
        if (screen.state == "as opened") {
            const std::string opened = content::buildList()[static_cast<std::size_t>(screen.index)].name;
            names.insert(opened);
            if (opened != name) ways[opened].insert(name);  // a scene that moves on by itself
        }
        if (!standsForTheLevels(screen.index)) {
            EXPECT_TRUE(isLevel(name)) << "a level that does not open";
            continue;
        }
        expectPanelsHoldTogether(look.engine());
        const auto buttons = look.pressable();
        if (buttons.empty()) {
            // A screen with nothing to press moves on by itself (the loading screen).
            look.leave(name);
            EXPECT_NE(look.scene(), name) << "nothing to press and nowhere to go";
            ways[name].insert(look.scene());
            continue;
        }
        // Menus fold out over nothing: every button seen with the menu folded is still pressed
        // where it is drawn.
        if (screen.state == "menu open") {
            menus += expectMenuClear(look.engine()) ? 1 : 0;
            Walk folded(Screen{screen.index, "as opened"});
            for (auto* b : folded.pressable())
                EXPECT_TRUE(look.find(describe(*b))) << describe(*b) << " is covered by the open menu";
        }
        for (std::size_t i = 0; i < buttons.size(); ++i) {
            Walk w(screen);  // each press from the screen as the player met it
            const auto here = w.pressable();
            ASSERT_EQ(here.size(), buttons.size());
            eng::Button& b = *here[i];
            const std::string label = describe(b);
            SCOPED_TRACE(label);
            const int balance = w.engine().prefs().getInt("Totalscore");
            // A player's own level plays on a store of its own: its coins never reach the balance.
            const bool pending = (screen.state == "won" || screen.state == "gifts" || screen.state == "stay tuned") &&
                                 screen.index != content::kPlayerLevelIndex;
            const int owed = screen.state == "won" || screen.state == "gifts" ? kLevelCoins : 0;
            const std::string bought = purchases(w.engine().prefs());
            const std::string before = w.seen();
            w.press(b);
            bool answered = w.answered(before);
            if (!answered) {
                // A choice already made changes nothing: pressed after another choice of the same
                // row, it must.
                const auto row = look.pressable();
                for (std::size_t j = 0; j < row.size() && !answered; ++j) {
                    if (j == i || std::abs(row[j]->object().position().y - buttons[i]->object().position().y) > 1)
                        continue;
                    Walk again(screen);
                    again.press(*again.pressable()[j]);
                    again.engine().runFor(0.5, kDt);
                    eng::Button* same = again.scene() == name ? again.find(label) : nullptr;
                    if (!same) continue;  // that one led elsewhere
                    const std::string chosen = again.seen();
                    again.press(*same);
                    answered = again.answered(chosen);
                }
            }
            EXPECT_TRUE(answered) << "a press that shows nothing";
            if (pending) w.leave(name);
            if (w.scene() != name) {
                ways[name].insert(w.scene());
                names.insert(w.scene());
            }
            const int after = w.engine().prefs().getInt("Totalscore");
            if (purchases(w.engine().prefs()) == bought) {
                EXPECT_GE(after, balance) << "coins gone without a purchase";
            }
            // Leaving a won level, by any way, banks its coins.
            if (pending && w.scene() != name) {
                EXPECT_GE(after, balance + owed) << "the level's coins were lost";
            }
        }
    }
    // Every scene reaches a level.
    for (const std::string& n : names) {
        std::set<std::string> reached{n};
        std::vector<std::string> todo{n};
        bool level = isLevel(n);
        while (!todo.empty() && !level) {
            std::string s = todo.back();
            todo.pop_back();
            for (const std::string& next : ways[s]) {
                level = level || isLevel(next);
                if (reached.insert(next).second) todo.push_back(next);
            }
        }
        EXPECT_TRUE(level) << n << " is a dead end";
    }
    EXPECT_GE(names.size(), content::buildList().size());
    EXPECT_GE(menus, 4);  // at least the start screen, the two shops and the pick ring
}
