// The editor's window driven as a player would: keys and clicks place, move, undo, save and
// test-play; the verdict comes from the play function on the worker's thread.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>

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
