// The level editor: a frame of its window on the largest shipped level while the autoplayer
// plays it in the background without pause (needs a display: run it under xvfb-run), a frame
// that edits it (the 3D view built and drawn again), and the
// difficulty report's level runs per second on one process and on every core.
#include <SDL2/SDL.h>
#include <benchmark/benchmark.h>

#include <atomic>
#include <memory>
#include <thread>

#include "app/editor/DifficultyRun.h"
#include "app/editor/EditorRun.h"
#include "app/editor/LevelEditor.h"
#include "content/levels/LevelLoader.h"
#include "content/scenes/BuildList.h"
#include "content/scenes/LevelScene.h"
#include "support/Goals.h"

namespace {

// The shipped level with the most objects once its rows are laid out.
std::filesystem::path largestLevel() {
    std::filesystem::path best;
    std::size_t most = 0;
    for (int n = 1; n <= content::kLevelCount; ++n) {
        const auto file = content::LevelScene::file(n);
        content::LevelLoad load = content::LevelLoader::loadFile(file);
        if (load.ok() && load.level->objects.size() > most) most = load.level->objects.size(), best = file;
    }
    return best;
}

// The editor on the largest level, its verdict playing the level again and again, so that it
// runs through every frame measured.
struct EditorWithVerdict {
    std::atomic<bool> stop{false};
    std::atomic<int> plays{0};
    std::unique_ptr<app::LevelEditor> editor;

    explicit EditorWithVerdict(benchmark::State& state) {
        auto play = [this](const content::Level& level) {
            content::LevelVerdict v;
            while (!stop) v = app::playVerdict(level, {}), ++plays;
            return v;
        };
        std::string why;
        editor = app::LevelEditor::open(content::LevelDocument::open(largestLevel()), play, {}, why);
        if (!editor) state.SkipWithError(("no window: " + why).c_str());
    }
    ~EditorWithVerdict() {
        stop = true;
        editor.reset();
    }
};

void BM_EditorFrameWithVerdict(benchmark::State& state) {
    EditorWithVerdict run(state);
    if (!run.editor) return;
    run.editor->frame();  // asks for the verdict
    for (auto _ : state) {
        run.editor->frame();
        run.editor->present();
    }
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["verdict_plays"] = run.plays.load();
}

// The same with every object of the largest level picked: the 3D view rings each one, over the
// picture, every frame.
void BM_EditorFramePickedAll(benchmark::State& state) {
    EditorWithVerdict run(state);
    if (!run.editor) return;
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = SDLK_a, e.key.keysym.mod = KMOD_LCTRL;
    SDL_PushEvent(&e);
    run.editor->frame();
    run.editor->waitForView3D();
    for (auto _ : state) {
        run.editor->frame();
        run.editor->present();
    }
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["picked"] = static_cast<double>(run.editor->document().selection().size());
}

// A frame that edits the largest level (every object a step on and back, in turn): the 3D view
// builds the level's scene again on its thread and draws each one built; the verdict plays.
void BM_EditorEditFrame(benchmark::State& state) {
    EditorWithVerdict run(state);
    if (!run.editor) return;
    auto key = [](SDL_Keycode sym, Uint16 mod) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = sym, e.key.keysym.mod = mod;
        SDL_PushEvent(&e);
    };
    key(SDLK_a, KMOD_LCTRL);
    run.editor->frame();
    bool on = true;
    for (auto _ : state) {
        key(on ? SDLK_RIGHT : SDLK_LEFT, 0);
        on = !on;
        run.editor->frame();
        run.editor->present();
    }
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

// Runs of four shipped levels at the report's default skill, on `range(0)` processes (0: every core).
void BM_ReportRuns(benchmark::State& state) {
    app::DifficultyOptions options;
    for (int n : {1, 10, 20, 30}) options.files.push_back(content::LevelScene::file(n).string());
    options.runs = 24;
    options.jobs = static_cast<int>(state.range(0));
    std::vector<content::DifficultyReport::Run> runs;
    std::string error;
    std::size_t played = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        if (!app::playDifficultyRuns(options, runs, {}, error)) return state.SkipWithError(error.c_str());
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        played += runs.size();
    }
    state.counters["runs_per_second"] = benchmark::Counter(static_cast<double>(played), benchmark::Counter::kIsRate);
    state.counters["processes"] =
        options.jobs > 0 ? options.jobs : static_cast<double>(std::thread::hardware_concurrency());
}

}  // namespace

BENCHMARK(BM_EditorFrameWithVerdict)->Unit(benchmark::kMillisecond)->MinTime(3.0)->UseRealTime();
BENCHMARK(BM_EditorFramePickedAll)->Unit(benchmark::kMillisecond)->MinTime(3.0)->UseRealTime();
BENCHMARK(BM_EditorEditFrame)->Unit(benchmark::kMillisecond)->MinTime(3.0)->UseRealTime();
BENCHMARK(BM_ReportRuns)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(2);

int main(int argc, char** argv) {
    bench::counterFloor("editor at 60 fps with the verdict playing", "BM_EditorFrameWithVerdict", "fps", 60);
    // Every core against one: at least 0.7 of the core count as fast.
    const double cores = std::thread::hardware_concurrency();
    bench::ratioGoal("report on every core against one, times 0.7 x cores", "BM_ReportRuns/0", "BM_ReportRuns/1",
                     1 / (0.7 * cores));
    return bench::runAndCheck(argc, argv);
}
