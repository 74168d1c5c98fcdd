#include "content/editor/PlayerLevels.h"

#include <algorithm>
#include <system_error>

#include "content/levels/LevelCheck.h"

namespace content {

std::string PlayerLevels::shortReason(const LevelError& problem, std::size_t width) {
    std::string text = (problem.line > 0 ? "line " + std::to_string(problem.line) + ": " : "") + problem.message;
    if (text.size() <= width) return text;
    std::size_t cut = width - 3;
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;  // not inside a letter
    text = text.substr(0, cut) + "...";
    return text;
}

std::filesystem::path PlayerLevels::folder(const std::filesystem::path& dataDir) { return dataDir / "levels"; }

std::vector<PlayerLevels::Entry> PlayerLevels::list(const std::filesystem::path& dataDir) {
    std::vector<Entry> out;
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(folder(dataDir), ec)) {
        if (e.path().extension() != ".json" || !e.is_regular_file(ec)) continue;
        Entry entry{e.path(), e.path().stem().string(), {}};
        LevelLoad load = LevelLoader::loadFile(e.path());
        entry.problems = load.ok() ? LevelCheck::check(*load.level) : load.errors;
        if (load.level && !load.level->title.empty()) entry.title = load.level->title;
        out.push_back(std::move(entry));
    }
    std::sort(out.begin(), out.end(), [](const Entry& a, const Entry& b) { return a.file < b.file; });
    return out;
}

std::filesystem::path PlayerLevels::newFile(const std::filesystem::path& dataDir) {
    std::error_code ec;
    for (int n = 1;; ++n) {
        auto file = folder(dataDir) / ("level-" + std::to_string(n) + ".json");
        if (!std::filesystem::exists(file, ec) && !ec) return file;
        if (ec) return file;  // an unreadable folder: saving there will say why
    }
}

}  // namespace content
