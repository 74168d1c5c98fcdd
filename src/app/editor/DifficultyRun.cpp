#include "app/editor/DifficultyRun.h"

#include <poll.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <sstream>
#include <thread>

#include "app/LevelFileRun.h"
#include "app/editor/HumanHands.h"
#include "app/headless/HeadlessRunner.h"
#include "content/editor/DifficultyCurve.h"
#include "content/levels/ContentDir.h"
#include "content/scenes/BuildList.h"
#include "content/scenes/LevelScene.h"
#include "engine/Hash.h"
#include "game/Statics.h"

namespace app {

namespace {

using Run = content::DifficultyReport::Run;

struct Job {
    int level;  // index into the levels
    std::uint64_t seed;
};

// One run as a line on the pipe: "index won coins step tallest at".
std::string encode(std::size_t index, const Run& r) {
    std::ostringstream s;
    s << index << ' ' << r.won << ' ' << r.coins << ' ' << r.step << ' ' << r.tallest << ' ' << r.at << '\n';
    return s.str();
}

Run play(const content::Level& level, const Job& job, const DifficultyOptions& options) {
    HeadlessOptions headless;
    headless.contentDir = options.contentDir;
    headless.seed = job.seed;
    headless.attempts = 1;
    game::resetStatics();
    HumanHands hands(options.skill, job.seed);
    std::uint64_t errorLines = 0;
    const LevelResult r =
        playLevel(level, headless, errorLines, [&hands](eng::Engine& engine) { hands.apply(engine); });
    Run run;
    run.won = r.result == "won";
    run.coins = r.coins, run.step = content::stepNumber(r.step), run.tallest = r.tallest;
    run.at = level.distanceAt(r.position);
    return run;
}

bool writeAll(int fd, const std::string& text) {
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

}  // namespace

bool playDifficultyRuns(const DifficultyOptions& options, std::vector<Run>& runs,
                        const std::function<void(int, int)>& progress, std::string& error) {
    std::vector<std::string> files = options.files;
    if (files.empty())
        for (int n = 1; n <= content::kLevelCount; ++n)
            files.push_back(content::LevelScene::file(n, options.contentDir / "levels").string());
    std::vector<content::Level> levels;
    std::vector<std::string> names;
    for (const auto& f : files) {
        std::ostringstream problems;
        auto level = loadLevelFile(f, problems);
        if (!level) return error = problems.str(), false;
        levels.push_back(std::move(*level));
        names.push_back(std::filesystem::path(f).filename().string());
    }
    return playDifficultyRuns(levels, names, options, runs, progress, error);
}

bool playDifficultyRuns(const std::vector<content::Level>& levels, const std::vector<std::string>& names,
                        const DifficultyOptions& options, std::vector<Run>& runs,
                        const std::function<void(int, int)>& progress, std::string& error) {
    std::vector<Job> jobs;
    runs.clear();
    for (std::size_t l = 0; l < levels.size(); ++l)
        for (int i = 0; i < options.runs; ++i) {
            // A seed of each run's own, the same for the same options and file name, wherever the
            // level stands in the list: one level's rows can be played again on their own.
            const std::uint64_t seed =
                eng::fnv1a(std::to_string(options.seed) + ":" + names[l] + ":" + std::to_string(i));
            jobs.push_back({static_cast<int>(l), seed});
            Run r;
            r.level = static_cast<int>(l) + 1;
            r.name = names[l];
            r.seed = seed;
            r.length = levels[l].length();
            runs.push_back(r);
        }
    const int workers = std::max(
        1, std::min<int>(options.jobs > 0 ? options.jobs : static_cast<int>(std::thread::hardware_concurrency()),
                         static_cast<int>(jobs.size())));
    // Each worker is handed one job at a time on a socket of its own and answers with a line per
    // run, so that a worker whose runs are short is given more of them.
    std::vector<pid_t> pids;
    std::vector<int> pipes;
    std::size_t next = 0;
    auto hand = [&](int fd) {
        if (next < jobs.size()) {
            const std::string line = std::to_string(next++) + "\n";
            if (::send(fd, line.data(), line.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(line.size())) return;
        }
        ::shutdown(fd, SHUT_WR);  // no more: the worker ends
    };
    std::fflush(nullptr);
    for (int w = 0; w < workers; ++w) {
        int fds[2];
        if (::socketpair(AF_UNIX, SOCK_STREAM, 0, fds) != 0) return error = "cannot make a socket pair", false;
        const pid_t pid = ::fork();
        if (pid < 0) return error = "cannot start a player process", false;
        if (pid == 0) {
            ::close(fds[0]);
            for (int fd : pipes) ::close(fd);
            std::string in;
            char buf[256];
            for (ssize_t n; (n = ::read(fds[1], buf, sizeof buf)) != 0;) {
                if (n < 0 && errno == EINTR) continue;
                if (n < 0) ::_exit(1);
                in.append(buf, static_cast<std::size_t>(n));
                for (std::size_t nl; (nl = in.find('\n')) != std::string::npos; in.erase(0, nl + 1)) {
                    const std::size_t j = std::stoul(in.substr(0, nl));
                    if (!writeAll(fds[1],
                                  encode(j, play(levels[static_cast<std::size_t>(jobs[j].level)], jobs[j], options))))
                        ::_exit(1);
                }
            }
            ::_exit(0);
        }
        ::close(fds[1]);
        pids.push_back(pid);
        pipes.push_back(fds[0]);
        hand(fds[0]);
    }
    int done = 0;
    std::vector<std::string> partial(pipes.size());
    std::size_t open = pipes.size();
    while (open > 0) {
        std::vector<pollfd> wait;
        for (int fd : pipes)
            if (fd >= 0) wait.push_back({fd, POLLIN, 0});
        if (::poll(wait.data(), wait.size(), -1) < 0 && errno != EINTR) break;
        for (std::size_t p = 0; p < pipes.size(); ++p) {
            if (pipes[p] < 0) continue;
            pollfd probe{pipes[p], POLLIN, 0};
            if (::poll(&probe, 1, 0) <= 0) continue;
            char buf[4096];
            const ssize_t n = ::read(pipes[p], buf, sizeof buf);
            if (n <= 0) {
                ::close(pipes[p]);
                pipes[p] = -1;
                --open;
                continue;
            }
            partial[p].append(buf, static_cast<std::size_t>(n));
            for (std::size_t nl; (nl = partial[p].find('\n')) != std::string::npos; partial[p].erase(0, nl + 1)) {
                std::istringstream line(partial[p].substr(0, nl));
                std::size_t index = 0;
                Run r;
                if (!(line >> index >> r.won >> r.coins >> r.step >> r.tallest >> r.at) || index >= runs.size())
                    continue;
                runs[index].won = r.won, runs[index].coins = r.coins, runs[index].step = r.step;
                runs[index].tallest = r.tallest, runs[index].at = r.at;
                ++done;
                if (progress) progress(done, static_cast<int>(runs.size()));
                hand(pipes[p]);
            }
        }
    }
    std::string ended;  // how the first player that failed ended
    for (pid_t pid : pids) {
        int status = 0;
        while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
        if (ended.empty() && WIFSIGNALED(status)) ended = "signal " + std::to_string(WTERMSIG(status));
        if (ended.empty() && WIFEXITED(status) && WEXITSTATUS(status) != 0)
            ended = "exit code " + std::to_string(WEXITSTATUS(status));
    }
    if (!ended.empty() || done != static_cast<int>(runs.size()))
        return error = "a player process ended (" + (ended.empty() ? "early" : ended) + ") before its runs were done",
               false;
    return true;
}

int runDifficultyReport(const DifficultyOptions& options) {
    if (options.out.empty()) return std::fputs("towerrider: --difficulty-report needs --out DIR\n", stderr), 2;
    std::vector<Run> runs;
    std::string error;
    int lastShown = -1;
    const bool ok = playDifficultyRuns(
        options, runs,
        [&lastShown](int done, int total) {
            const int percent = done * 100 / total;
            if (percent == lastShown && done != total) return;
            lastShown = percent;
            std::fprintf(stderr, "\rdifficulty report: %d of %d runs (%d%%)", done, total, percent);
            if (done == total) std::fputc('\n', stderr);
        },
        error);
    if (!ok) return std::fprintf(stderr, "towerrider: %s\n", error.c_str()), 1;
    content::DifficultyReport report;
    for (const Run& r : runs) report.add(r);
    // The shipped campaign at the curve's skill is held to the curve it is tuned by.
    using Curve = content::DifficultyCurve;
    const bool campaign = options.files.empty() && options.skill == Curve::kSkill;
    if (campaign) {
        std::vector<double> wanted;
        for (int n = 1; n <= content::kLevelCount; ++n) wanted.push_back(Curve::target(n, content::kLevelCount));
        report.setWanted(wanted, Curve::kBand);
    }
    char title[96];
    std::snprintf(title, sizeof title, "Difficulty at skill %.2f, %d runs per level",
                  static_cast<double>(options.skill), options.runs);
    if (!report.write(options.out, title, error)) return std::fprintf(stderr, "towerrider: %s\n", error.c_str()), 1;
    std::printf("%s", report.csv().c_str());
    if (int easier = report.firstEasier(0.15)) std::printf("level %d is easier than the one before it\n", easier);
    if (campaign) {
        const auto problems = Curve::problems(report.rows());
        for (const auto& p : problems) std::printf("%s\n", p.c_str());
        if (problems.empty()) std::printf("the campaign keeps the difficulty curve\n");
    }
    std::printf("report written to %s\n", options.out.c_str());
    return 0;
}

}  // namespace app
