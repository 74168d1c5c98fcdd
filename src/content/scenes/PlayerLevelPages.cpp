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

constexpr float kHeadingY = 800, kFirstRowY = 700, kRowPitch = 122, kRowHeight = 104;
constexpr float kMargin = 16;     // between a row and the card's edge
constexpr float kTextInset = 30;  // a row's text is this much narrower than the row
constexpr float kLetter = 12.2f;  // the width a letter of the problem line takes, at most
constexpr float kLook = 1;        // seconds between looks at the folder

eng::Ref<eng::Text> line(eng::Scene& scene, const eng::Ref<eng::SceneObject>& parent, std::string name, eng::Vec2 at,
                         std::string text, float fontSize, float width) {
    auto t = ui::label(scene, parent, std::move(name), at, std::move(text), fontSize)->getComponent<eng::Text>();
    t->size.x = width;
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

float PlayerLevelPages::rowWidth() const { return list->grid->size.x - 2 * kMargin; }

void PlayerLevelPages::fill() {
    const auto* door = engine().findSystem<PlayerLevelDoor>();
    stamp_ = stamp();
    // Rows as wide as the card the list has now (it widens in a wide window).
    width_ = rowWidth();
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
    const float x = list->grid->object().position().x, text = width_ - kTextInset;
    line(s, page, "MyLevelsTitle", {x, kHeadingY}, "MY LEVELS", 40, text);
    if (entries_.empty()) {
        line(s, page, "MyLevelsNone", {x, 620}, "No levels of your own yet", 26, text);
        line(s, page, "MyLevelsHint", {x, 570},
             door->edit ? "Press EDIT to make one" : "Make one in the desktop game's editor", 22, text);
        return;
    }
    // A problem is cut only where the row has no room for it.
    const auto letters = static_cast<std::size_t>(text / kLetter);
    const int last = std::min(first + kRows, static_cast<int>(entries_.size()));
    for (int i = first; i < last; ++i) {
        const PlayerLevels::Entry& e = entries_[static_cast<std::size_t>(i)];
        const float y = kFirstRowY - kRowPitch * static_cast<float>(i - first);
        auto row = ui::button(s, page, "MyLevel" + std::to_string(i + 1), {x, y}, {width_, kRowHeight},
                              e.publishable() ? playColor : brokenColor);
        auto button = row->getComponent<eng::Button>();
        button->bind(self(), "play", i + 1);
        button->interactable = e.publishable();
        auto title = line(s, row, "Title", {x, y + 18}, e.title, 28, text);
        auto detail =
            line(s, row, "Detail", {x, y - 24},
                 e.publishable() ? e.file.filename().string() : PlayerLevels::shortReason(e.problems.front(), letters),
                 20, text);
        if (!e.publishable()) title->color.a = detail->color.a = 0.6f;
        rows_.push_back(row);
    }
}

void PlayerLevelPages::onStart() {
    if (rowWidth() != width_) fill();
}

void PlayerLevelPages::onFrame() {
    // The window turned or resized: the list has laid its card out again.
    if (rowWidth() != width_) fill();
    // The line EDIT gave follows the editor: it may have closed, or stopped at once.
    const auto& door = engine().system<PlayerLevelDoor>();
    if (door.editorNews && editLine->object().activeSelf())
        if (std::string news = door.editorNews(); !news.empty() && news != editLine->text) editLine->text = news;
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
