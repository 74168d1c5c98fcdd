#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Engine.h"

namespace game {

/// The player's own settings, kept in a settings.json the front-end names: sound and music volume,
/// window (fullscreen, vsync, size, place, maximised), pointer sensitivity, the cube palette and
/// the ghosts. Read at start; every change from the settings panel writes the file at once,
/// atomically (a crash leaves the old file or the new one). A file that cannot be read gives the
/// defaults and one error line.
///
/// It lives with the engine (`engine.system<UserSettings>()`), so the settings panel, the
/// level's cube look and the front-end all see the same values.
class UserSettings : public eng::Engine::System {
public:
    struct Values {
        float volume = 1;    ///< 0 … 1, on top of the game's own mute
        float music = 0.6f;  ///< the music's level, 0 … 1, under `volume`
        bool fullscreen = false;
        bool vsync = true;
        int width = 540, height = 960;  ///< the window's inside when neither maximised nor fullscreen
        bool maximised = false;
        /// Where the window was last (its inside's top-left corner), once it has been anywhere.
        bool placed = false;
        int x = 0, y = 0;
        float sensitivity = 1;  ///< drag sensitivity factor, 0.25 … 4
        std::string palette = "standard";
        bool ghosts = true;  ///< a ghost of the best run runs beside the player in levels already won
        bool operator==(const Values&) const = default;
    };

    /// Palette names: the game's colours, and one told apart under the common colour-vision
    /// deficiencies.
    static constexpr const char* kStandard = "standard";
    static constexpr const char* kColourSafe = "colour-safe";
    /// The window sizes the panel steps through.
    static const std::vector<std::pair<int, int>>& windowSizes();
    /// Those of `windowSizes` that fit in `room` (the largest window the display takes); the
    /// smallest alone when none does.
    static std::vector<std::pair<int, int>> offeredSizes(std::pair<int, int> room);
    /// The largest window the player's display takes, as the front-end finds it (none headless).
    std::pair<int, int> windowRoom() const { return room_; }
    void setWindowRoom(std::pair<int, int> room) { room_ = room; }

    explicit UserSettings(eng::Engine& engine) : engine_(&engine) {}
    void tick(float /*dt*/) override {}

    /// Reads `file`. A missing file gives the defaults quietly; an unreadable one gives the
    /// defaults with one error line (the file is left for the next save to replace).
    void open(std::filesystem::path file);
    const std::filesystem::path& file() const { return file_; }
    const Values& values() const { return values_; }
    /// Changes the values through `edit`, keeps them within their ranges and writes the file
    /// (when one is open and anything changed); one error line when the write fails.
    void change(const std::function<void(Values&)>& edit);
    /// Takes in what the player did outside the panel (moved or resized the window): the values
    /// change at once, the file is written by `save` (or the next `change`), not on every step
    /// of a drag.
    void remember(const std::function<void(Values&)>& edit);
    /// Writes what `remember` took in, if anything.
    void save();
    /// Grows with every change, so the front-end can tell when to apply them again.
    std::uint64_t version() const { return version_; }

    static std::string toText(const Values& v);
    /// False with `error` for anything but a JSON object whose known keys hold values of
    /// the right kind and range.
    static bool parse(std::string_view text, Values& out, std::string& error);

private:
    static void clamp(Values& v);
    void write();

    eng::Engine* engine_;
    std::filesystem::path file_;
    Values values_;
    std::uint64_t version_ = 0;
    bool unsaved_ = false;
    std::pair<int, int> room_{16384, 16384};
};

}  // namespace game
