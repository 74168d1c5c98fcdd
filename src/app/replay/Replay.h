#pragma once
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Input.h"
#include "engine/PrefStore.h"
#include "engine/Random.h"
#include "engine/Vec2.h"

namespace app {

/// One run of one level as the player's input made it (buttons are pressed by the pointer,
/// so the pointer is all there is), and what the run showed, so it can be
/// played again frame for frame. The run starts when the level's scene is built and ends
/// when the next scene replaces it (or the game ends).
///
/// The file is text, one record a line:
///
///     towerrider-replay 2
///     level 3
///     level-file 5b1f0c2a9e3d4477          hash of the level's file when it was recorded
///     random 0x853c49e6748fea9b 0xda3e39cb94b95bdb
///     frame-time 0.0166666675
///     clock 12.5 750                       game time and frame count before the first frame
///     screen 540 960
///     sensitivity 90
///     pointer 270 480 0 0                  the pointer as the frame before the run saw it:
///                                          held, and held by a button
///     store 2                              the store as the run found it, then its entries
///     int "Totalscore" 120
///     text "name" "Rider"
///     frames 1834
///     dt 0.02                              frame time of the frames after it (until the next dt)
///     sensitivity 135                      the drag sensitivity from here on (changed in the level)
///     back                                 "back" pressed for the next frame
///     focus-lost                           the window lost the focus before the next frame
///     run 120 270 480 0                    120 frames with the pointer at (270, 480), not held
///     report "frame 60: ..."               what the run showed, line by line
///     end
class Replay {
public:
    static constexpr int kVersion = 2;
    /// A replay file over this size is refused unread (an hour of play is about 5 MB).
    static constexpr std::size_t kMaxFileSize = 64u * 1024u * 1024u;
    /// About four and a half hours at 60 frames a second.
    static constexpr std::uint64_t kMaxFrames = 1'000'000;
    /// Every store the game can read fits: each of its entries takes more than a byte of its file.
    static constexpr std::size_t kMaxStoreEntries = eng::PrefStore::maxFileSize;

    /// The input of one frame: its time step and what was handed to the engine.
    struct Frame {
        float dt = 0;
        eng::Input::Feed input;
        /// The drag sensitivity the frame steered with: the player may change it in a level.
        float sensitivity = 90.0f;
        bool operator==(const Frame&) const = default;
    };

    int version = kVersion;
    int level = 0;
    std::uint64_t levelFile = 0;
    eng::Random::State random;
    float frameTime = 1.0f / 60.0f;
    double startTime = 0;
    std::uint64_t startFrame = 0;
    eng::Vec2 screen{540, 960};
    float sensitivity = 90.0f;
    eng::Vec2 pointer;
    bool held = false;
    bool captured = false;
    std::map<std::string, eng::PrefStore::Value, std::less<>> store;
    std::vector<Frame> frames;
    std::vector<std::string> report;

    /// The file's text.
    std::string text() const;
    /// Reads a replay's text; false with `error` saying what is wrong (never throws).
    static bool parse(std::string_view text, Replay& out, std::string& error);
    /// Reads a replay file; false with `error` naming the file and the problem.
    static bool load(const std::filesystem::path& file, Replay& out, std::string& error);
    /// Writes the file safely (a crash leaves the old file or the new one); a run the reader
    /// would refuse (too many frames, too big a file) is not written and `error` says why.
    bool save(const std::filesystem::path& file, std::string& error) const;

    /// A hash as the 16 hexadecimal digits the files use.
    static std::string hex(std::uint64_t value);
};

}  // namespace app
