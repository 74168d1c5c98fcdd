#include "content/scenes/PlayerLevelPages.h"

#include <algorithm>
#include <system_error>

#include "content/scenes/PlayerLevelDoor.h"
#include "content/scenes/UiKit.h"
#include "engine/Button.h"
#include "engine/Engine.h"
#include "engine/Scene.h"

namespace content {

namespace {

constexpr float kHeadingY = 800, kFirstRowY = 700, kRowPitch = 122;
constexpr eng::Vec2 kRow{470, 104};
constexpr float kLook = 1;  // seconds between looks at the folder

eng::Ref<eng::Text> line(eng::Scene& scene, const eng::Ref<eng::SceneObject>& parent, std::string name, eng::Vec2 at,
                         std::string text, float fontSize) {
    auto t = ui::label(scene, parent, std::move(name), at, std::move(text), fontSize)->getComponent<eng::Text>();
    t->size.x = kRow.x - 30;
    return t;
}

}  // namespace

std::string PlayerLevelPages::stamp() const {
    // Each level file's name, size and time of change: a save in the editor changes one.
    const auto* door = engine().findSystem<PlayerLevelDoor>();
    std::string out;
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(PlayerLevels::folder(door->dataDir), ec)) {
        if (e.path().extension() != ".json") continue;
        out += e.path().filename().string() + ":" + std::to_string(e.file_size(ec)) + ":" +
               std::to_string(static_cast<long long>(e.last_write_time(ec).time_since_epoch().count())) + "\n";
    }
    return out;
}

void PlayerLevelPages::fill() {
    const auto* door = engine().findSystem<PlayerLevelDoor>();
    stamp_ = stamp();
    entries_ = PlayerLevels::list(door->dataDir);
    for (auto& page : list->morePages) {
        page->setActive(false);
        scene().destroy(*page);
    }
    list->morePages.clear();
    rows_.clear();
    for (int first = 0; first == 0 || first < static_cast<int>(entries_.size()); first += kRows) addPage(first);
    list->show(list->page());
}

void PlayerLevelPages::addPage(int first) {
    eng::Scene& s = scene();
    const auto* door = engine().findSystem<PlayerLevelDoor>();
    auto page = s.create("MyLevelsPage" + std::to_string(list->morePages.size() + 1), grid);
    list->morePages.push_back(page);
    line(s, page, "MyLevelsTitle", {270, kHeadingY}, "MY LEVELS", 40);
    if (entries_.empty()) {
        line(s, page, "MyLevelsNone", {270, 620}, "No levels of your own yet", 26);
        line(s, page, "MyLevelsHint", {270, 570},
             door->edit ? "Press EDIT to make one" : "Make one in the desktop game's editor", 22);
        return;
    }
    const int last = std::min(first + kRows, static_cast<int>(entries_.size()));
    for (int i = first; i < last; ++i) {
        const PlayerLevels::Entry& e = entries_[static_cast<std::size_t>(i)];
        const float y = kFirstRowY - kRowPitch * static_cast<float>(i - first);
        auto row = ui::button(s, page, "MyLevel" + std::to_string(i + 1), {270, y}, kRow,
                              e.publishable() ? playColor : brokenColor);
        auto button = row->getComponent<eng::Button>();
        button->bind(self(), "play", i + 1);
        button->interactable = e.publishable();
        auto title = line(s, row, "Title", {270, y + 18}, e.title, 28);
        auto detail =
            line(s, row, "Detail", {270, y - 24},
                 e.publishable() ? e.file.filename().string() : PlayerLevels::shortReason(e.problems.front()), 20);
        if (!e.publishable()) title->color.a = detail->color.a = 0.6f;
        rows_.push_back(row);
    }
}

void PlayerLevelPages::onFrame() {
    sinceLook_ += time().unscaledDeltaTime;
    if (sinceLook_ < kLook) return;
    sinceLook_ = 0;
    if (stamp() != stamp_) fill();
}

void PlayerLevelPages::play(int number) {
    const PlayerLevels::Entry& e = entries_.at(static_cast<std::size_t>(number - 1));
    if (!e.publishable()) return;
    engine().system<PlayerLevelDoor>().chosen = e.file;
    engine().scenes().load("MyLevel");
}

void PlayerLevelPages::edit() {
    const auto& door = engine().system<PlayerLevelDoor>();
    if (!door.edit) return;
    editLine->text = door.edit();
    editLine->object().setActive(true);
}

const eng::Operations& PlayerLevelPages::operations() const {
    static const eng::Operations ops =
        eng::Operations().add("play", &PlayerLevelPages::play).add("edit", &PlayerLevelPages::edit);
    return ops;
}

}  // namespace content
