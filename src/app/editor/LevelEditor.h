#pragma once
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/desktop/Font.h"
#include "app/desktop/Screenshot.h"
#include "app/editor/LevelView3D.h"
#include "content/editor/LevelDocument.h"
#include "content/editor/VerdictWorker.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;
struct SDL_FRect;
union SDL_Event;

namespace app {

/// The level editor's window: the track seen from above (distance to the right, lanes down)
/// with the tower heights along it below, a bar of the things that can be placed, and the
/// level's errors and the autoplayer's verdict at the bottom.
///
/// Mouse: a click picks an object (Shift adds or takes away), a drag moves the picked ones, a
/// click on the empty track places the chosen thing; the wheel scrolls along the track, with
/// Ctrl it zooms; the right button puts the placing tool away. Keys: 0 … 9 and - choose what
/// to place; arrows move the picked objects on the grid (Shift: further); Ctrl+Z undo, Ctrl+Y
/// or Ctrl+Shift+Z redo, Ctrl+C and Ctrl+V copy and paste at the pointer, Ctrl+D duplicates,
/// Delete deletes, Ctrl+A picks all, Ctrl+S saves; + and - (keypad too) change the picked
/// ones' height, count or length, C their colour; K the tower's colour, T the turn, [ and ]
/// shorten and lengthen the track; F2 names the level (type, Enter keeps the name, Escape
/// drops it); F5 test-plays from the start, F6 from the pointer; Escape drops the pick. A line
/// at the foot of the window says as much.
///
/// The 3D view at the right shows the level as the game draws it, around the picked objects
/// (else the distance under the pointer, in the top or the side view), the picked ones ringed
/// and a dragged one where it would land: drag in it (either button) to orbit, the wheel over
/// it zooms; V hides and shows it.
class LevelEditor {
public:
    struct Options {
        int width = 1280, height = 720;
        /// With a file: render `frames` frames, write a PNG of the last and exit.
        std::filesystem::path screenshot;
        int frames = 0;
        /// Plays a level in the game's window and returns when the player closes it.
        std::function<void(const content::Level&)> testPlay;
    };

    /// Null when no window can be opened; `why` says what failed.
    static std::unique_ptr<LevelEditor> open(content::LevelDocument document, content::VerdictWorker::Play play,
                                             Options options, std::string& why);
    ~LevelEditor();
    LevelEditor(const LevelEditor&) = delete;
    LevelEditor& operator=(const LevelEditor&) = delete;

    /// Runs until the window is closed; the exit code (1 when a screenshot could not be written).
    int run();
    /// One frame: the pending input, the verdict asked for, the window drawn (not yet shown).
    void frame();
    void present();
    const content::LevelDocument& document() const { return doc_; }
    /// What the window shows now (the frame drawn last).
    Screenshot capture() const;
    /// Where the 3D view is in the window (empty while it is hidden).
    SDL_FRect view3DArea() const;
    /// Blocks until the 3D view's scene of the level as it stands is built (for tools and
    /// tests); the next frame shows it.
    void waitForView3D();
    /// The 3D view, null when there is none.
    const LevelView3D* view3D() const { return view3D_.get(); }
    /// Where a distance along the track and a lane are drawn in the window.
    float xOf(float at) const;
    float yOf(float lane) const;

private:
    LevelEditor(content::LevelDocument document, content::VerdictWorker::Play play, Options options);

    void handle(const SDL_Event& e);
    void key(int sym, unsigned mods);
    /// A key while the level's title is being typed (F2).
    void nameKey(int sym);
    void press(float x, float y, bool shift);
    void release(float x, float y);
    void adjust(int by);
    void cycleColour();
    /// Steps the level's turn (none, right, right1, left) and tower colour, and lengthens the track.
    void changeLevel(int turn, int colour, float length);
    void testPlayFrom(float at);
    void askVerdict();
    /// Closing: with unsaved changes the player is asked to save them, drop them, or stay.
    bool mayQuit();
    void draw();
    void drawTrack();
    void drawObject(const content::LevelObject& o, float shiftAt, float shiftLane, bool picked, bool faulty);
    void drawProfile();
    void drawBars();
    /// Brings the 3D view up to date: the scene again when the level changed, the picture when
    /// the level or the camera did.
    void updateView3D();
    void drawView3D();
    /// Over the 3D view's picture: a box round each picked object (at the place it is dragged
    /// to, in its colour, while a drag goes on).
    void drawMarks3D(const SDL_FRect& area);
    bool inView3D(float x, float y) const;
    bool writeScreenshot();

    float atOf(float x) const;
    float laneOf(float y) const;

    void fill(float x, float y, float w, float h, unsigned rgba);
    void frame(float x, float y, float w, float h, unsigned rgba);
    void line(float x0, float y0, float x1, float y1, unsigned rgba);
    /// Draws text with its top left at (x, y); returns its width.
    float text(const std::string& s, float x, float y, int pixels, unsigned rgba);
    SDL_Texture* glyphTexture(char32_t ch, int pixels);

    content::LevelDocument doc_;
    content::VerdictWorker worker_;
    Options options_;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<Font> font_;
    std::map<std::pair<char32_t, int>, SDL_Texture*> glyphs_;

    // The view: the distance at the left edge and the pixels per unit along and across.
    float scroll_ = -4, scale_ = 7, laneScale_ = 34;
    int tool_ = -1;  // index into the placing tools, -1: picking
    std::string colour_ = "red";
    std::vector<content::LevelObject> clipboard_;
    float pointerX_ = 0, pointerY_ = 0;
    bool dragging_ = false;
    float dragAt_ = 0, dragLane_ = 0;  // where the drag began on the track
    std::string status_;
    std::string asked_;  // the text of the version last given to the worker
    std::vector<content::LevelDocument::Problem> problems_;
    std::string problemsOf_;  // the text `problems_` belong to
    bool quit_ = false;
    std::optional<std::string> naming_;  // the title being typed, from F2 until Enter or Escape

    // The 3D view (null when no GL context could be had: `view3DWhy_` says why).
    std::unique_ptr<LevelView3D> view3D_;
    std::string view3DWhy_;
    SDL_Texture* view3DTexture_ = nullptr;
    bool show3D_ = true;
    LevelView3D::Orbit orbit_;
    bool orbiting_ = false;
    float followAt_ = 12, followLane_ = 0;  // the track point the camera orbits
    std::string builtOf_;                   // the text the 3D scene was last asked for with
    struct Shown {
        std::uint64_t scene = 0;  // the view's number for the scene drawn
        float at = 0, lane = 0;
        LevelView3D::Orbit orbit;
        int width = 0, height = 0;
        bool operator==(const Shown&) const = default;
    } shown_;
    std::uint64_t nextCameraDraw_ = 0;  // SDL ticks: camera moves redraw no sooner
    std::vector<std::uint8_t> view3DPixels_;
};

}  // namespace app
