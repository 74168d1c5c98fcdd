// The editor's window driven as a player would: keys and clicks place, move, undo, save and
// test-play; the verdict comes from the play function on the worker's thread.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>

#include "app/desktop/Screenshot.h"
#include "app/editor/LevelEditor.h"
#include "content/levels/LevelLoader.h"

using namespace content;

namespace {

void push(const SDL_Event& e) { SDL_PushEvent(const_cast<SDL_Event*>(&e)); }

void key(SDL_Keycode sym, Uint16 mod = 0) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = sym;
    e.key.keysym.mod = mod;
    push(e);
}

void click(float x, float y, float toX, float toY) {
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = static_cast<int>(x), e.button.y = static_cast<int>(y);
    push(e);
    e.type = SDL_MOUSEMOTION;
    e.motion.x = static_cast<int>(toX), e.motion.y = static_cast<int>(toY);
    push(e);
    e.type = SDL_MOUSEBUTTONUP;
    e.button.x = static_cast<int>(toX), e.button.y = static_cast<int>(toY);
    push(e);
}

void move(float x, float y) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = static_cast<int>(x), e.motion.y = static_cast<int>(y);
    push(e);
}

// The 3D view's pixels that `match` takes (red, green, blue); with `ground`, only those of its
// lower half, where the camera sees the track rather than the sky.
template <class Match>
int pixelsOf(const app::Screenshot& shot, const SDL_FRect& area, Match match, bool ground = false) {
    int n = 0;
    for (int y = static_cast<int>(area.y + (ground ? area.h / 2 : 0)); y < static_cast<int>(area.y + area.h); ++y)
        for (int x = static_cast<int>(area.x); x < static_cast<int>(area.x + area.w); ++x) {
            const std::size_t i =
                (static_cast<std::size_t>(y) * static_cast<std::size_t>(shot.width) + static_cast<std::size_t>(x)) * 4;
            n += match(int{shot.rgba[i]}, int{shot.rgba[i + 1]}, int{shot.rgba[i + 2]}) ? 1 : 0;
        }
    return n;
}

// The track's light grey top, the blank level's red cubes and a purple one placed in the test.
bool track(int r, int g, int b) { return std::min({r, g, b}) > 160 && std::max({r, g, b}) - std::min({r, g, b}) < 40; }
bool red(int r, int g, int b) { return r > 140 && g < 90 && b < 90; }
bool purple(int r, int g, int b) { return r > 80 && b > r && g < r * 2 / 3 && b - g > 80; }

struct Editor {
    std::filesystem::path file;
    std::vector<Level> played;
    std::atomic<int> verdicts{0};
    std::unique_ptr<app::LevelEditor> editor;

    explicit Editor(const std::string& name) {
        const auto dir = std::filesystem::path(testing::TempDir()) / ("editor-" + std::to_string(getpid()) + name);
        std::filesystem::remove_all(dir);
        file = dir / "levels" / "mine.json";
        app::LevelEditor::Options options;
        options.frames = 2;
        options.testPlay = [this](const Level& level) { played.push_back(level); };
        std::string why;
        editor = app::LevelEditor::open(
            LevelDocument::open(file),
            [this](const Level&) {
                ++verdicts;
                LevelVerdict v;
                v.result = "won";
                return v;
            },
            options, why);
        // The display's real pointer off every window: a window of another test opening or
        // closing over the editor would otherwise hand it the real pointer's place in between
        // the test's own moves (the warp is synced, so the next frame has all it causes).
        SDL_Rect screen;
        if (editor && SDL_GetDisplayBounds(0, &screen) == 0)
            SDL_WarpMouseGlobal(screen.x + screen.w - 1, screen.y + screen.h - 1);
    }
    // The input's frame, then the one that shows the scene the 3D view built meanwhile.
    void edited() {
        editor->frame();
        editor->waitForView3D();
        editor->frame();
    }
};

}  // namespace

TEST(LevelEditor, PlacesMovesUndoesSavesAndTestPlaysFromTheKeysAndTheMouse) {
    Editor ed("place");
    if (!ed.editor) GTEST_SKIP() << "no window here";
    const std::size_t before = ed.editor->document().level().objects.size();
    auto& e = *ed.editor;
    key(SDLK_2);  // the wall
    click(e.xOf(60), e.yOf(0.5f), e.xOf(60), e.yOf(0.5f));
    // Dragged four units on and a lane back to the middle.
    click(e.xOf(60), e.yOf(0.5f), e.xOf(64), e.yOf(0));
    key(SDLK_EQUALS);  // one cube higher
    key(SDLK_d, KMOD_LCTRL);
    key(SDLK_z, KMOD_LCTRL);  // the copy goes again
    key(SDLK_s, KMOD_LCTRL);
    key(SDLK_F5);
    // From the pointer: what lies before it is gone, the tower starts with what it could hold.
    SDL_Event move{};
    move.type = SDL_MOUSEMOTION;
    move.motion.x = static_cast<int>(e.xOf(40)), move.motion.y = static_cast<int>(e.yOf(0));
    push(move);
    key(SDLK_F6);
    EXPECT_EQ(e.run(), 0);

    const auto& objects = e.document().level().objects;
    ASSERT_EQ(objects.size(), before + 1);
    EXPECT_EQ(objects.back().kind, ObjectKind::Wall);
    EXPECT_EQ(objects.back().at, 64);
    EXPECT_EQ(objects.back().lane, 0);
    EXPECT_EQ(objects.back().height, 2);
    EXPECT_FALSE(e.document().dirty());
    LevelLoad saved = LevelLoader::loadFile(ed.file, LevelLoader::Rows::AsWritten);
    ASSERT_TRUE(saved.ok());
    EXPECT_EQ(saved.level->objects.size(), before + 1);
    ASSERT_EQ(ed.played.size(), 2u);
    EXPECT_EQ(ed.played[0].objects.size(), e.document().level().expanded().objects.size());
    EXPECT_EQ(ed.played[0].startCubes, 1);
    EXPECT_EQ(ed.played[1].startCubes, 4);  // the start cube and the row of three at 12 … 18
    for (const auto& o : ed.played[1].objects) {
        const bool end = o.kind == ObjectKind::Ladder || o.kind == ObjectKind::Finish || o.kind == ObjectKind::Ending;
        EXPECT_TRUE(end || o.at >= 39.5f) << kindName(o.kind) << " at " << o.at;
    }
}

TEST(LevelEditor, TheTurnTheTowerColourAndTheTrackLengthChangeFromTheKeysAndUndoAsOne) {
    Editor ed("level");
    if (!ed.editor) GTEST_SKIP() << "no window here";
    auto& e = *ed.editor;
    const Level before = e.document().level();
    key(SDLK_t);
    key(SDLK_t);  // right, then right1
    key(SDLK_k);
    key(SDLK_RIGHTBRACKET);
    key(SDLK_RIGHTBRACKET);
    key(SDLK_z, KMOD_LCTRL);  // the second lengthening goes again
    EXPECT_EQ(e.run(), 0);
    const Level& after = e.document().level();
    ASSERT_TRUE(after.turn());
    EXPECT_EQ(after.turn()->turn, TurnKind::right1);
    EXPECT_EQ(after.track.front().length, game::TrackLayout::kCorner);
    // A turned track reaches at least 20 past the corner.
    EXPECT_EQ(after.length(), std::max(before.length(), game::TrackLayout::kCorner + 20) + 5);
    EXPECT_NE(after.color, before.color);
    EXPECT_EQ(after.objects.size(), before.objects.size());
}

TEST(LevelEditor, The3DViewDrawsTheLevelAsTheGameDoesAndShowsEveryEditUndoAndRedo) {
    Editor ed("view3d");
    if (!ed.editor) GTEST_SKIP() << "no window here";
    auto& e = *ed.editor;
    auto edited = [&ed] { ed.edited(); };
    edited();  // the window's own first events (the pointer entering it) are in
    const SDL_FRect area = e.view3DArea();
    ASSERT_GT(area.w, 100);
    ASSERT_GT(area.h, 100);
    ASSERT_LT(e.xOf(60), area.x);  // the top view's track stays within the pointer's reach
    // A moving camera redraws the view a little later, never holding the editor up: wait for it.
    auto frameUntil = [&e](auto seen) {
        for (int i = 0; i < 500; ++i, SDL_Delay(10))
            if (e.frame(), seen(e.capture())) return true;
        return false;
    };
    // Under the pointer: the start's red cubes on the track.
    move(e.xOf(15), e.yOf(0));
    EXPECT_TRUE(frameUntil([&](const app::Screenshot& s) { return pixelsOf(s, area, red) > 300; }));
    EXPECT_GT(pixelsOf(e.capture(), area, track, true), 2000);
    // Over the side view below, at the ladder: its purple step comes close.
    move(e.xOf(106), area.y + area.h + 60);
    EXPECT_TRUE(frameUntil([&](const app::Screenshot& s) { return pixelsOf(s, area, purple) > 300; }));

    // A purple cube placed further on, and picked: the camera looks at it.
    key(SDLK_1);
    for (int i = 0; i < 3; ++i) key(SDLK_c);  // red, blue, green, purple
    click(e.xOf(60), e.yOf(0), e.xOf(60), e.yOf(0));
    edited();
    ASSERT_EQ(e.document().level().objects.back().color, "purple");
    const int placed = pixelsOf(e.capture(), area, purple);
    // Undone, the pointer left at the same place keeps the camera where it was.
    key(SDLK_z, KMOD_LCTRL);
    edited();
    const int none = pixelsOf(e.capture(), area, purple);  // the far ladder's purple step
    EXPECT_GT(placed, none + 300);
    key(SDLK_y, KMOD_LCTRL);
    edited();
    EXPECT_EQ(pixelsOf(e.capture(), area, purple), placed);

    // Dragging in the view orbits the camera, the wheel zooms it out: the cube looks smaller
    // (and the ladder turns out of sight).
    const std::string text = e.document().text();
    const float cx = area.x + area.w / 2, cy = area.y + area.h / 2;
    SDL_Event drag{};
    drag.type = SDL_MOUSEBUTTONDOWN;
    drag.button.button = SDL_BUTTON_RIGHT;
    drag.button.x = static_cast<int>(cx), drag.button.y = static_cast<int>(cy);
    push(drag);
    move(cx + 150, cy);
    drag.type = SDL_MOUSEBUTTONUP;
    push(drag);
    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    wheel.wheel.y = -1;
    for (int i = 0; i < 4; ++i) push(wheel);
    EXPECT_TRUE(frameUntil([&](const app::Screenshot& s) {
        const int seen = pixelsOf(s, area, purple);
        return seen < placed / 2 && seen > 10;
    }));
    EXPECT_EQ(e.document().text(), text);  // the camera is no edit

    key(SDLK_v);  // hidden: the top view has the whole window
    e.frame();
    EXPECT_EQ(e.view3DArea().w, 0);
}

// The light core of the ring that marks a picked object in the 3D view.
bool ring(int r, int g, int b) { return r > 250 && std::abs(g - 246) <= 4 && std::abs(b - 208) <= 6; }

// Where the ring's pixels are: their count and the middle of the box round them.
struct Seen {
    int count = 0;
    float x = 0, y = 0;
};
Seen ringIn(const app::Screenshot& shot, const SDL_FRect& area) {
    Seen s;
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (int y = static_cast<int>(area.y); y < static_cast<int>(area.y + area.h); ++y)
        for (int x = static_cast<int>(area.x); x < static_cast<int>(area.x + area.w); ++x) {
            const std::size_t i =
                (static_cast<std::size_t>(y) * static_cast<std::size_t>(shot.width) + static_cast<std::size_t>(x)) * 4;
            if (!ring(shot.rgba[i], shot.rgba[i + 1], shot.rgba[i + 2])) continue;
            ++s.count;
            x0 = std::min(x0, static_cast<float>(x)), x1 = std::max(x1, static_cast<float>(x));
            y0 = std::min(y0, static_cast<float>(y)), y1 = std::max(y1, static_cast<float>(y));
        }
    s.x = (x0 + x1) / 2, s.y = (y0 + y1) / 2;
    return s;
}

TEST(LevelEditor, The3DViewMarksThePickedObjectOfEveryKindAndColourWithoutBuildingTheSceneAgain) {
    Editor ed("marks");
    if (!ed.editor) GTEST_SKIP() << "no window here";
    auto& e = *ed.editor;
    auto edited = [&ed] { ed.edited(); };
    edited();
    ASSERT_TRUE(e.view3D());
    const SDL_FRect area = e.view3DArea();
    // Where the middle of the picked object's box shows in the picture drawn last.
    auto expected = [&e, &area] {
        const auto& o = e.document().level().objects[e.document().selection().at(0)];
        float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
        for (const auto& box : app::LevelView3D::boxesOf(e.document().level(), o))
            for (const auto& edge : e.view3D()->edges(box))
                for (const auto& p : edge)
                    x0 = std::min(x0, p.x), x1 = std::max(x1, p.x), y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
        return Seen{1, area.x + (x0 + x1) / 2, area.y + (y0 + y1) / 2};
    };
    const struct Case {
        SDL_Keycode tool;
        const char* colour;  // a cube's, chosen by C before it is placed
    } cases[] = {{SDLK_1, "blue"}, {SDLK_1, "green"}, {SDLK_1, "purple"}, {SDLK_1, "orange"},
                 {SDLK_1, "pink"}, {SDLK_1, "cyan"},  {SDLK_1, "yellow"}, {SDLK_1, "red"},
                 {SDLK_2, ""},     {SDLK_3, ""},      {SDLK_4, ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(content::kindName(c.tool == SDLK_1   ? ObjectKind::Cube
                                                   : c.tool == SDLK_2 ? ObjectKind::Wall
                                                   : c.tool == SDLK_3 ? ObjectKind::Water
                                                                      : ObjectKind::Coin)) +
                     " " + c.colour);
        if (*c.colour) key(SDLK_c);  // nothing is picked: the next colour to place
        key(c.tool);
        click(e.xOf(60), e.yOf(0), e.xOf(60), e.yOf(0));
        edited();
        ASSERT_EQ(e.document().selection().size(), 1u);
        if (*c.colour) {
            ASSERT_EQ(e.document().level().objects.back().color, c.colour);
        }
        const std::uint64_t scenes = e.view3D()->scenesAsked();
        const Seen picked = ringIn(e.capture(), area), where = expected();
        EXPECT_GT(picked.count, 80);
        EXPECT_NEAR(picked.x, where.x, 12);
        EXPECT_NEAR(picked.y, where.y, 12);
        if (std::string(c.colour) == "purple") {
            std::string error;  // for a person to look at
            e.capture().writePng("editor-3d-marked.png", error);
        }

        key(SDLK_ESCAPE);  // the pick dropped: the mark goes at the next frame
        e.frame();
        EXPECT_EQ(ringIn(e.capture(), area).count, 0);
        click(e.xOf(60), e.yOf(0), e.xOf(60), e.yOf(0));  // picked again
        e.frame();
        EXPECT_GT(ringIn(e.capture(), area).count, 80);
        EXPECT_EQ(e.view3D()->scenesAsked(), scenes);  // neither needed a scene of its own

        key(SDLK_DELETE);
        edited();
        EXPECT_EQ(e.view3D()->scenesAsked(), scenes + 1);
    }
}

TEST(LevelEditor, ADraggedObjectShowsInThe3DViewWhereItWouldLandWhileTheDragGoesOn) {
    Editor ed("dragged");
    if (!ed.editor) GTEST_SKIP() << "no window here";
    auto& e = *ed.editor;
    auto edited = [&ed] { ed.edited(); };
    edited();
    const SDL_FRect area = e.view3DArea();
    key(SDLK_2);  // a wall
    click(e.xOf(60), e.yOf(0), e.xOf(60), e.yOf(0));
    edited();
    const Seen before = ringIn(e.capture(), area);
    ASSERT_GT(before.count, 80);
    const std::uint64_t scenes = e.view3D()->scenesAsked();

    // Held and moved across the track (the camera looks along it from behind): the mark goes
    // with the pointer, no scene is built until the drop.
    SDL_Event down{};
    down.type = SDL_MOUSEBUTTONDOWN;
    down.button.button = SDL_BUTTON_LEFT;
    down.button.x = static_cast<int>(e.xOf(60)), down.button.y = static_cast<int>(e.yOf(0));
    push(down);
    move(e.xOf(60), e.yOf(1.5f));
    e.frame();
    const Seen held = ringIn(e.capture(), area);
    EXPECT_GT(held.count, 80);
    EXPECT_GT(held.x, before.x + 10);  // to the runner's right (1.5 units: some 20 pixels)
    EXPECT_EQ(e.view3D()->scenesAsked(), scenes);
    EXPECT_EQ(e.document().level().objects.back().lane, 0);
    std::string error;  // for a person to look at
    e.capture().writePng("editor-3d-dragged.png", error);

    SDL_Event up = down;
    up.type = SDL_MOUSEBUTTONUP;
    up.button.y = static_cast<int>(e.yOf(1.5f));
    push(up);
    edited();
    EXPECT_NEAR(e.document().level().objects.back().lane, 1.5f, 0.06f);
    EXPECT_EQ(e.view3D()->scenesAsked(), scenes + 1);
}

TEST(LevelEditor, F2NamesTheLevelAsOneStepOfTheHistoryAndItsKeysPlaceNothing) {
    Editor ed("name");
    if (!ed.editor) GTEST_SKIP() << "no window here";
    auto& e = *ed.editor;
    auto type = [](SDL_Keycode sym, const char* text) {
        key(sym);
        SDL_Event t{};
        t.type = SDL_TEXTINPUT;
        std::snprintf(t.text.text, sizeof t.text.text, "%s", text);
        push(t);
    };
    const Level before = e.document().level();
    ASSERT_EQ(before.title, "My level");
    key(SDLK_F2);
    for (int i = 0; i < 5; ++i) key(SDLK_BACKSPACE);  // "My "
    type(SDLK_v, "v");                                // V would hide the 3D view, 2 choose the wall
    type(SDLK_SPACE, " ");
    type(SDLK_2, "2");
    type(SDLK_e, "\xc3\xa9");  // a letter of two bytes, taken back whole
    key(SDLK_BACKSPACE);
    key(SDLK_RETURN);
    click(e.xOf(70), e.yOf(0), e.xOf(70), e.yOf(0));  // the empty track: nothing to place
    e.frame();
    EXPECT_EQ(e.document().level().title, "My v 2");
    EXPECT_EQ(e.document().level().objects.size(), before.objects.size());
    EXPECT_GT(e.view3DArea().w, 0);
    EXPECT_TRUE(e.document().dirty());
    key(SDLK_z, KMOD_LCTRL);
    e.frame();
    EXPECT_EQ(e.document().level().title, "My level");

    // Escape drops what was typed.
    key(SDLK_F2);
    type(SDLK_x, "x");
    key(SDLK_ESCAPE);
    e.frame();
    EXPECT_EQ(e.document().level().title, "My level");
}

// F6 plays from the pointer's distance; over the 3D view, whose panel hides the top view's
// distances, from the place the view looks at.
TEST(LevelEditor, F6OverThe3DViewPlaysFromThePlaceItLooksAt) {
    Editor ed("f6");
    if (!ed.editor) GTEST_SKIP() << "no window here";
    auto& e = *ed.editor;
    ed.edited();
    key(SDLK_1);
    click(e.xOf(50), e.yOf(0), e.xOf(50), e.yOf(0));  // a cube at 50, under the 3D view's panel's distances
    key(SDLK_ESCAPE);
    move(e.xOf(40), e.yOf(0));  // the top view at 40: the 3D view looks there
    e.frame();
    const SDL_FRect area = e.view3DArea();
    ASSERT_GT(area.w, 0);
    move(area.x + area.w / 2, area.y + area.h / 2);
    key(SDLK_F6);
    e.frame();
    ASSERT_EQ(ed.played.size(), 1u);
    EXPECT_EQ(ed.played[0].startCubes, 4);  // the start cube and the row of three at 12 … 18
    bool cube = false;
    for (const auto& o : ed.played[0].objects) {
        const bool end = o.kind == ObjectKind::Ladder || o.kind == ObjectKind::Finish || o.kind == ObjectKind::Ending;
        EXPECT_TRUE(end || o.at >= 39.5f) << kindName(o.kind) << " at " << o.at;
        cube = cube || (o.kind == ObjectKind::Cube && o.at == 50);
    }
    EXPECT_TRUE(cube);
}
