#include "app/headless/HeadlessRunner.h"

#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <new>
#include <optional>
#include <set>
#include <sstream>
#include <system_error>
#include <thread>

#include "app/Game.h"
#include "app/LevelFileRun.h"
#include "app/editor/DifficultyRun.h"
#include "app/headless/Autoplayer.h"
#include "app/headless/LevelSession.h"
#include "app/replay/ReplayRecorder.h"
#include "content/editor/DifficultyCurve.h"
#include "content/levels/ContentDir.h"
#include "content/levels/LevelCheck.h"
#include "content/levels/LevelGenerator.h"
#include "content/scenes/BuildList.h"
#include "content/scenes/LevelScene.h"
#include "engine/DataDir.h"
#include "engine/Engine.h"
#include "engine/SafeFile.h"
#include "engine/Scene.h"
#include "game/Statics.h"
#include "game/StoreKeys.h"

namespace app {

namespace {

std::string fixed(double v, int decimals) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*f", decimals, v);
    return buf;
}

// A name NAME.before-fresh, NAME.before-fresh-2 ... that neither the store nor its backup
// has used yet, so that every fresh start keeps what the one before it set aside.
std::string freshSuffix(const std::filesystem::path& dataDir) {
    for (int n = 1;; ++n) {
        const std::string suffix = ".before-fresh" + (n > 1 ? "-" + std::to_string(n) : std::string());
        bool used = false;
        for (const char* name : {eng::DataDir::kStoreFile, "progress.json.bak"})
            used = used || ::access((dataDir / (name + suffix)).c_str(), F_OK) == 0 || errno != ENOENT;
        if (!used) return suffix;
    }
}

// A fresh start keeps the old progress aside rather than deleting it; false (with the reason
// printed) when it could not be, for then the run must not play on it.
bool putStoreAside(const std::filesystem::path& dataDir, std::ostream& out) {
    const std::string suffix = freshSuffix(dataDir);
    for (const char* name : {eng::DataDir::kStoreFile, "progress.json.bak"}) {
        const auto file = dataDir / name;
        if (::access(file.c_str(), F_OK) != 0 && errno == ENOENT) continue;
        const auto aside = dataDir / (name + suffix);
        if (::rename(file.c_str(), aside.c_str()) != 0) {
            out << "cannot put " << file.string() << " aside: " << std::strerror(errno)
                << "; nothing was played, so the store is as it was\n";
            return false;
        }
        out << "kept " << file.filename().string() << " as " << aside.filename().string() << "\n";
    }
    return true;
}

// How the run's progress ended up, for the summary.
std::string saveResult(const eng::PrefStore& prefs, const std::string& inMemoryWhy) {
    if (!inMemoryWhy.empty()) return "progress kept in memory only (" + inMemoryWhy + ")";
    if (prefs.lastSave() == eng::PrefStore::SaveState::Failed)
        return "progress NOT saved (" + prefs.lastSaveError() + ")";
    return "progress saved";
}

}  // namespace

// The head is padded to 16 characters, just enough for "level 12 (try 2)", so the columns line up
// up to there. A first attempt shows no try count.
std::string LevelResult::line() const {
    std::string head = "level " + std::to_string(level) + (attempt > 1 ? " (try " + std::to_string(attempt) + ")" : "");
    char buf[200];
    std::snprintf(buf, sizeof buf, "%-16s %-10s  coins %4d  step %-6s  tallest %2d  frames %6llu  %7.2f s",
                  head.c_str(), result.c_str(), coins, step.c_str(), tallest, static_cast<unsigned long long>(frames),
                  seconds);
    // Every finish contact advances the stored level; more than one skips levels on relaunch.
    return finishes > 1 ? std::string(buf) + "  (" + std::to_string(finishes) + " finish contacts)" : std::string(buf);
}

// A single number sets both ends, so "7" gives 7 to 7. "5-3" fails on the order, "-5" on its empty
// first half, and "1-2-3" because "2-3" is not all digits. On failure first or last may already
// have been overwritten, so callers must not use them.
bool parseLevelRange(const std::string& text, int& first, int& last) {
    auto number = [](const std::string& s, int& v) {
        // These tests come before stoi, which throws on text without digits and on numbers too
        // large for an int; four digits always fit.
        if (s.empty() || s.size() > 4 || s.find_first_not_of("0123456789") != std::string::npos) return false;
        v = std::stoi(s);
        return v >= 1 && v <= content::kLevelCount;
    };
    auto dash = text.find('-');
    if (dash == std::string::npos) return number(text, first) && number(text, last);
    return number(text.substr(0, dash), first) && number(text.substr(dash + 1), last) && first <= last;
}

HeadlessRunner::HeadlessRunner(HeadlessOptions options, std::ostream& out) : options_(std::move(options)), out_(out) {}

int HeadlessRunner::run() {
    if (!options_.levels.empty() && !parseLevelRange(options_.levels, first_, last_)) {
        out_ << "--levels wants A-B with 1 <= A <= B <= " << content::kLevelCount << ", not \"" << options_.levels
             << "\"\n";
        return 2;
    }
    if (!options_.dataDir.empty()) {
        // A folder that cannot be made is reported by the store, and the summary says the run
        // was not saved; one that exists is ours alone while we play.
        std::string error;
        if (!lockDataDir(options_.dataDir, lock_, error)) {
            out_ << "towerrider: " << error << "\n";
            return 1;
        }
        if (options_.fresh && !putStoreAside(options_.dataDir, out_)) return 1;
    }
    auto wallStart = std::chrono::steady_clock::now();
    bool allGood = true;
    for (int run = 1; run <= std::max(1, options_.runs); ++run) allGood = runOnce(run) && allGood;
    double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    // Wall time differs from run to run, so it has a line of its own after the report.
    out_ << "timing: " << fixed(wall > 0 ? totalSeconds_ / wall : 0, 1) << " simulated seconds per wall second ("
         << fixed(wall, 2) << " s of wall time)\n";
    return allGood ? 0 : 1;
}

bool HeadlessRunner::runOnce(int run) {
    auto engine =
        makeGame({options_.dataDir, options_.seed + static_cast<unsigned long long>(run - 1)}, options_.contentDir);
    eng::PrefStore& prefs = engine->prefs();
    std::string inMemory = options_.dataDir.empty() ? "no --data-dir" : "";
    // Playing a range starts the game on its first level, as if the levels before were done.
    // A store that is further on plays the range on a copy: a test run never costs a player
    // the levels they have won.
    if (first_ > 0 && prefs.getInt(game::keys::kCurrentLevel) > first_ - 1 && prefs.saving()) {
        inMemory = "the store is at level " + std::to_string(prefs.getInt(game::keys::kCurrentLevel) + 1) +
                   ", after level " + std::to_string(first_) + "; it is left as it was";
        prefs.keepInMemory();
    }
    if (first_ > 0) prefs.setInt(game::keys::kCurrentLevel, first_ - 1);
    app::ReplayRecorder recorder(*engine, options_.dataDir);  // each level's last run, as in a window

    LevelSession session(*engine, options_);
    const std::string prefix = options_.runs > 1 ? "run " + std::to_string(run) + ": " : "";
    int won = 0, tries = 0;
    bool gaveUp = false;
    std::set<int> played;
    session.onResult = [&](const LevelResult& r) {
        results_.push_back(r);
        out_ << prefix << r.line() << "\n";
        ++tries;
        played.insert(r.level);
        if (r.result == "won") ++won;
        if (r.result == "stuck" || (r.result == "lost" && r.attempt >= options_.attempts)) gaveUp = true;
    };
    session.keepGoing = [&](int nextLevel) {
        return !gaveUp && nextLevel <= (last_ > 0 ? last_ : content::kLevelCount);
    };
    engine->start(content::kLoadingIndex);
    session.play();
    recorder.finish();
    const bool saved = prefs.flush() && (prefs.saving() || !inMemory.empty());

    int asked = last_ > 0 ? last_ - first_ + 1 : static_cast<int>(played.size());
    out_ << prefix << "won " << won << " of " << asked << (asked == 1 ? " level" : " levels") << " in " << tries
         << (tries == 1 ? " try" : " tries") << ", gifts " << session.giftCoins() << ", balance "
         << prefs.getInt(game::keys::kTotalscore) << ", level now " << prefs.getInt(game::keys::kCurrentLevel) + 1
         << ", " << fixed(session.seconds(), 2) << " s simulated in " << session.frames() << " frames, "
         << engine->errorCount() << " error lines, " << saveResult(prefs, inMemory) << "\n";
    totalFrames_ += session.frames();
    totalSeconds_ += session.seconds();
    return won >= asked && !gaveUp && engine->errorCount() == 0 && saved;
}

int runHeadless(const HeadlessOptions& options) {
    HeadlessRunner runner(options, std::cout);
    return runner.run();
}

LevelResult playLevel(const content::Level& level, const HeadlessOptions& options, std::uint64_t& errorLines,
                      const std::function<void(eng::Engine&)>& hands) {
    // The game's own scenes and the level as one more, named so that the loading scene opens
    // it: the level starts as every level does, with the services the loading scene brings.
    auto engine = makeGame({{}, options.seed}, options.contentDir);
    addLevelScene(*engine, level);
    LevelSession session(*engine, options);
    LevelResult last;
    session.onResult = [&](const LevelResult& r) { last = r; };
    session.stopAtWin = true;
    if (hands) session.afterPlayer = [&] { hands(*engine); };
    engine->start(content::kLoadingIndex);
    session.play();
    errorLines = engine->errorCount();
    return last;
}

namespace {

// What `--check-levels` prints for one good level once it is played, and whether it failed.
struct Verdict {
    std::string text;
    int failures = 0;
};

Verdict playChecked(const content::Level& level, const HeadlessOptions& options) {
    Verdict v;
    std::ostringstream out;
    std::uint64_t errorLines = 0;
    // Whichever levels a process played before, this one starts as it would on its own.
    game::resetStatics();
    LevelResult last = playLevel(level, options, errorLines);
    if (last.result == "won") {
        out << level.file << ": won on try " << last.attempt << ", step " << last.step << ", " << last.coins
            << " coins, " << last.tallest << " cubes at most, " << fixed(last.seconds, 1) << " s\n";
    } else {
        float at = level.distanceAt(last.position);
        const content::LevelObject* near = content::LevelScene::objectNear(level, at);
        out << level.file << ":" << (near ? near->line : level.line) << ": the autoplayer did not win ("
            << (last.result.empty() ? "no result" : last.result) << " after " << last.attempt
            << (last.attempt == 1 ? " try" : " tries") << ", at distance " << fixed(at, 1) << ")\n";
        ++v.failures;
    }
    if (errorLines > 0) {
        out << level.file << ": " << errorLines << " error lines while playing\n";
        ++v.failures;
    }
    v.text = out.str();
    return v;
}

bool writeAll(int fd, const void* data, std::size_t size) {
    const char* p = static_cast<const char*>(data);
    while (size > 0) {
        ssize_t n = ::write(fd, p, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        p += n, size -= static_cast<std::size_t>(n);
    }
    return true;
}

// A worker's answer for one level: its index, its failures, the length of its text, then the text.
struct Record {
    std::uint32_t index, failures, length;
};

// A worker process: takes the next level not yet taken until none is left, and sends each verdict.
[[noreturn]] void work(const std::vector<content::Level>& levels, const HeadlessOptions& options,
                       std::atomic<std::uint32_t>& next, int fd) {
    for (std::uint32_t i; (i = next.fetch_add(1)) < levels.size();) {
        Verdict v = playChecked(levels[i], options);
        Record r{i, static_cast<std::uint32_t>(v.failures), static_cast<std::uint32_t>(v.text.size())};
        if (!writeAll(fd, &r, sizeof r) || !writeAll(fd, v.text.data(), v.text.size())) break;
    }
    ::_exit(0);  // the parent's buffers and static objects are not this process's to flush or end
}

// Plays every level and gives the verdicts in their order. The levels are independent, so they
// are shared out to a process per core (the game's components keep static fields, so one
// process plays one level at a time); what a worker did not deliver is played here.
std::vector<std::optional<Verdict>> playAll(const std::vector<content::Level>& levels, const HeadlessOptions& options) {
    std::vector<std::optional<Verdict>> verdicts(levels.size());
    const std::size_t workers = std::min<std::size_t>(std::max(1u, std::thread::hardware_concurrency()), levels.size());
    void* shared = workers > 1 ? ::mmap(nullptr, sizeof(std::atomic<std::uint32_t>), PROT_READ | PROT_WRITE,
                                        MAP_SHARED | MAP_ANONYMOUS, -1, 0)
                               : MAP_FAILED;
    if (shared != MAP_FAILED) {
        static_assert(std::atomic<std::uint32_t>::is_always_lock_free, "the counter is shared between processes");
        auto* next = new (shared) std::atomic<std::uint32_t>(0);
        std::cout.flush();
        std::vector<std::pair<pid_t, int>> started;  // process, read end of its pipe
        for (std::size_t w = 0; w < workers; ++w) {
            int fds[2];
            if (::pipe(fds) != 0) break;
            pid_t pid = ::fork();
            if (pid == 0) {
                ::close(fds[0]);
                for (const auto& s : started) ::close(s.second);
                work(levels, options, *next, fds[1]);
            }
            ::close(fds[1]);
            if (pid < 0) {
                ::close(fds[0]);
                break;
            }
            started.emplace_back(pid, fds[0]);
        }
        // Each pipe is read to its end in turn; a worker whose pipe is full waits for its turn.
        for (const auto& [pid, fd] : started) {
            std::string data;
            char buf[4096];
            for (ssize_t n; (n = ::read(fd, buf, sizeof buf)) != 0;) {
                if (n < 0 && errno == EINTR) continue;
                if (n < 0) break;
                data.append(buf, static_cast<std::size_t>(n));
            }
            ::close(fd);
            int status = 0;
            while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
            }
            for (std::size_t at = 0; data.size() - at >= sizeof(Record);) {
                Record r{};
                std::memcpy(&r, data.data() + at, sizeof r);
                if (r.index >= levels.size() || data.size() - at - sizeof r < r.length) break;
                verdicts[r.index] = Verdict{data.substr(at + sizeof r, r.length), static_cast<int>(r.failures)};
                at += sizeof r + r.length;
            }
        }
        ::munmap(shared, sizeof(std::atomic<std::uint32_t>));
    }
    for (std::size_t i = 0; i < levels.size(); ++i)
        if (!verdicts[i]) verdicts[i] = playChecked(levels[i], options);
    return verdicts;
}

}  // namespace

int checkLevels(const std::vector<std::string>& files, const HeadlessOptions& options) {
    std::vector<std::string> list = files;
    if (list.empty()) {
        const auto folder = (options.contentDir.empty() ? content::ContentDir::find() : options.contentDir) /
                            content::ContentDir::kLevelFolder;
        for (int n = 1; n <= content::kLevelCount; ++n) list.push_back(content::LevelScene::file(n, folder).string());
    }
    int failures = 0;
    std::vector<content::Level> good;
    for (const auto& file : list) {
        content::LevelLoad load = content::LevelLoader::loadFile(file);
        auto errors = load.ok() ? content::LevelCheck::check(*load.level) : load.errors;
        for (const auto& e : errors) std::cout << e.text() << "\n";
        if (errors.empty())
            good.push_back(*load.level);
        else
            ++failures;
    }
    // Each good level is played to its end, from a fresh store, with retries as a player would.
    for (const auto& v : playAll(good, options)) {
        std::cout << v->text;
        failures += v->failures;
    }
    std::cout << list.size() << " level files, " << failures << (failures == 1 ? " failure" : " failures") << "\n";
    return failures == 0 ? 0 : 1;
}

int generateLevels(const std::string& range, std::uint64_t seed, const std::filesystem::path& folder, int runs,
                   int jobs) {
    int first = 0, last = 0;
    if (!parseLevelRange(range, first, last)) {
        std::cout << "--generate-levels wants A-B with 1 <= A <= B <= " << content::kLevelCount << "\n";
        return 2;
    }
    if (folder.empty()) {
        // Never the shipped levels by default: a folder is always named on purpose.
        std::cout << "--generate-levels " << range << " needs the folder to write into, e.g. --generate-levels "
                  << range << " /tmp/levels\n";
        return 2;
    }
    using Curve = content::DifficultyCurve;
    // A measured rate this near the wanted one is kept without trying further variants.
    constexpr double kCloseEnough = 0.1;
    // A few runs first: a variant far off the wanted rate is passed over without the rest.
    constexpr int kScreenRuns = 10;
    constexpr double kScreenBand = 0.3;
    int failures = 0;
    for (int n = first; n <= last; ++n) {
        const std::string name = std::to_string(n) + ".json";
        const double wanted = Curve::target(n, content::kLevelCount);
        std::string kept, error;
        int keptVariant = -1;
        double keptRate = 0;
        for (int variant = 0; variant < content::LevelGenerator::kVariants; ++variant) {
            const std::string text = content::LevelGenerator::generate(n, seed, variant);
            content::LevelLoad load = content::LevelLoader::parse(text, name);
            if (!load.ok() || !content::LevelCheck::check(*load.level).empty()) continue;
            std::uint64_t errorLines = 0;
            const LevelResult result = playLevel(*load.level, HeadlessOptions{}, errorLines);
            if (result.result != "won" || errorLines != 0) continue;
            if (runs == 0) {
                kept = text, keptVariant = variant;
                std::cout << name << ": variant " << variant << ", won at step " << result.step << "\n";
                break;
            }
            // Of the variants the autoplayer wins, the one a person of the curve's skill wins
            // about as often as the level's place asks for, measured on the difficulty report's
            // own runs: the report's row for the level is what it was picked by.
            auto wins = [&](int count) {
                DifficultyOptions human;
                human.runs = count, human.skill = Curve::kSkill, human.jobs = jobs;
                std::vector<content::DifficultyReport::Run> played;
                if (!playDifficultyRuns({*load.level}, {name}, human, played, {}, error)) return -1;
                return static_cast<int>(
                    std::count_if(played.begin(), played.end(), [](const auto& r) { return r.won; }));
            };
            // Kept when no variant comes nearer.
            auto consider = [&](double rate) {
                if (keptVariant < 0 || std::abs(rate - wanted) < std::abs(keptRate - wanted))
                    kept = text, keptVariant = variant, keptRate = rate;
            };
            if (runs > kScreenRuns) {
                const int screened = wins(kScreenRuns);
                if (screened < 0) break;
                const double rate = static_cast<double>(screened) / kScreenRuns;
                if (std::abs(rate - wanted) > kScreenBand) {
                    consider(rate);
                    std::cout << name << ": variant " << variant << ", " << screened << " of " << kScreenRuns
                              << " human-like runs won, too far off\n";
                    continue;
                }
            }
            const int won = wins(runs);
            if (won < 0) break;
            std::cout << name << ": variant " << variant << ", won at step " << result.step << ", " << won << " of "
                      << runs << " human-like runs won (wanted " << fixed(wanted * runs, 1) << ")\n";
            const double rate = static_cast<double>(won) / runs;
            consider(rate);
            if (std::abs(rate - wanted) <= kCloseEnough) break;
        }
        eng::SafeFile::WriteOptions whole;
        whole.backup = false;
        if (!error.empty()) {
            std::cout << name << ": " << error << "\n";
            ++failures;
        } else if (keptVariant < 0) {
            std::cout << name << ": no variant of " << content::LevelGenerator::kVariants
                      << " was won; nothing is written\n";
            ++failures;
        } else if (!eng::SafeFile::write(folder / name, kept, error, whole)) {
            std::cout << (folder / name).string() << ": cannot write the file (" << error << ")\n";
            ++failures;
        } else if (runs > 0) {
            std::cout << name << ": kept variant " << keptVariant << ", " << fixed(keptRate, 2) << " of its runs won\n";
        }
    }
    return failures == 0 ? 0 : 1;
}

}  // namespace app
