#include "app/editor/LevelEditor.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "app/desktop/Screenshot.h"
#include "content/levels/LevelCheck.h"
#include "game/ui/CubeLook.h"

namespace app {

namespace {

using content::LevelObject;
using content::ObjectKind;

constexpr float kBarHeight = 44, kStatusHeight = 118, kProfileHeight = 120;

// What the bar offers to place, with the key that picks it.
struct Tool {
    ObjectKind kind;
    const char* label;
    int key;
};
constexpr Tool kTools[] = {
    {ObjectKind::Cube, "1 cube", SDLK_1},         {ObjectKind::Wall, "2 wall", SDLK_2},
    {ObjectKind::Water, "3 water", SDLK_3},       {ObjectKind::Coin, "4 coin", SDLK_4},
    {ObjectKind::Magnet, "5 magnet", SDLK_5},     {ObjectKind::SpeedPad, "6 speed", SDLK_6},
    {ObjectKind::Marker, "7 marker", SDLK_7},     {ObjectKind::Rotator, "8 decor", SDLK_8},
    {ObjectKind::Ladder, "9 ladder", SDLK_9},     {ObjectKind::Finish, "0 finish", SDLK_0},
    {ObjectKind::Ending, "- ending", SDLK_MINUS},
};

unsigned rgb(eng::Color c, unsigned alpha = 255) {
    auto byte = [](float v) { return static_cast<unsigned>(std::clamp(v, 0.0f, 1.0f) * 255 + 0.5f); };
    return byte(c.r) << 24 | byte(c.g) << 16 | byte(c.b) << 8 | alpha;
}

unsigned kindColour(const LevelObject& o) {
    switch (o.kind) {
        case ObjectKind::Cube: return rgb(game::CubeLook::standardColour(o.color).value_or(eng::Color{1, 1, 1, 1}));
        case ObjectKind::Wall: return 0xb9b2a8ff;
        case ObjectKind::Water: return 0x3d8fe0c0;
        case ObjectKind::Coin: return 0xffd23aff;
        case ObjectKind::Magnet: return 0xe8484aff;
        case ObjectKind::SpeedPad: return 0x42d07aff;
        case ObjectKind::Marker: return 0x7fe3f0ff;
        case ObjectKind::Ladder: return 0xf0a040ff;
        case ObjectKind::Finish: return 0xffffffff;
        case ObjectKind::Ending: return 0xc070f0ff;
        case ObjectKind::Out:
        case ObjectKind::BigCb: return 0xa0703cff;
        case ObjectKind::Up: return 0x808080ff;
        default: return 0x9aa4b0ff;  // decorations
    }
}

std::string number(float v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", static_cast<double>(v));
    return buf;
}

std::string describe(const LevelObject& o) {
    std::string s = std::string(content::kindName(o.kind)) + " at " + number(o.at);
    if (o.lane != 0) s += ", lane " + number(o.lane);
    if (o.kind == ObjectKind::Cube) s += ", " + o.color;
    if (o.kind == ObjectKind::Wall) s += ", height " + number(o.height);
    if (o.kind == ObjectKind::Water) s += ", length " + number(o.length);
    if (!o.tag.empty()) s += ", " + o.tag;
    if (o.count > 1) s += ", " + std::to_string(o.count) + " every " + number(o.spacing);
    return s;
}

}  // namespace

LevelEditor::LevelEditor(content::LevelDocument document, content::VerdictWorker::Play play, Options options)
    : doc_(std::move(document)), worker_(std::move(play)), options_(std::move(options)) {}

std::unique_ptr<LevelEditor> LevelEditor::open(content::LevelDocument document, content::VerdictWorker::Play play,
                                               Options options, std::string& why) {
    std::unique_ptr<LevelEditor> e(new LevelEditor(std::move(document), std::move(play), std::move(options)));
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return why = SDL_GetError(), nullptr;
    const std::string title = "Tower Rider level editor - " + e->doc_.file().filename().string();
    e->window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, e->options_.width,
                                  e->options_.height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!e->window_) return why = SDL_GetError(), nullptr;
    e->renderer_ = SDL_CreateRenderer(e->window_, -1, 0);
    if (!e->renderer_) return why = SDL_GetError(), nullptr;
    SDL_SetRenderDrawBlendMode(e->renderer_, SDL_BLENDMODE_BLEND);
    e->font_ = Font::open();
    // The editor goes on without its 3D view where no GL context can be had.
    e->view3D_ = LevelView3D::open(e->view3DWhy_);
    e->status_ = e->doc_.problems().empty() ? "F5 plays the level, F6 from the pointer" : "the file has errors";
    return e;
}

LevelEditor::~LevelEditor() {
    for (auto& [key, texture] : glyphs_) SDL_DestroyTexture(texture);
    if (view3DTexture_) SDL_DestroyTexture(view3DTexture_);
    view3D_.reset();
    font_.reset();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    // Video stays up for the life of the process: quitting it would unload the X and GL
    // libraries SDL opened, stranding what they keep for good.
}

void LevelEditor::frame() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) handle(e);
    askVerdict();
    draw();
}

int LevelEditor::run() {
    int frames = 0;
    while (!quit_) {
        SDL_Event e;
        // Waiting for input keeps an idle editor off the CPU; the verdict wakes it twice a second,
        // a camera move the 3D view has still to show sooner.
        const bool view3DBehind = view3D_ && show3D_ && (nextCameraDraw_ > 0 || view3D_->behind());
        if (options_.screenshot.empty() && SDL_WaitEventTimeout(&e, view3DBehind ? 20 : 500)) handle(e);
        frame();
        ++frames;
        if (!options_.screenshot.empty() && frames >= std::max(options_.frames, 1)) {
            // A picture shows the verdict and the 3D view of the level as it is: wait for them.
            worker_.waitForLatest();
            waitForView3D();
            draw();
            return writeScreenshot() ? 0 : 1;
        }
        present();
        if (options_.frames > 0 && frames >= options_.frames) break;
    }
    return 0;
}

bool LevelEditor::mayQuit() {
    // A scripted run (a picture, a frame count) has nobody to ask.
    if (!doc_.dirty() || !options_.screenshot.empty() || options_.frames > 0) return true;
    const SDL_MessageBoxButtonData buttons[] = {{SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, 0, "Save"},
                                                {0, 1, "Don't save"},
                                                {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, 2, "Cancel"}};
    const SDL_MessageBoxData box{SDL_MESSAGEBOX_WARNING,
                                 window_,
                                 "Tower Rider level editor",
                                 "The level has changes that are not saved.",
                                 3,
                                 buttons,
                                 nullptr};
    int chosen = 2;
    if (SDL_ShowMessageBox(&box, &chosen) != 0) chosen = 2;
    if (chosen == 0) {
        std::string error;
        if (doc_.save(error)) return true;
        status_ = "not saved: " + error;
        return false;
    }
    return chosen == 1;
}

void LevelEditor::present() { SDL_RenderPresent(renderer_); }

Screenshot LevelEditor::capture() const {
    Screenshot shot;
    SDL_GetRendererOutputSize(renderer_, &shot.width, &shot.height);
    shot.rgba.resize(static_cast<std::size_t>(shot.width) * static_cast<std::size_t>(shot.height) * 4);
    if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ABGR8888, shot.rgba.data(), shot.width * 4) != 0)
        shot = {};
    return shot;
}

bool LevelEditor::writeScreenshot() {
    const Screenshot shot = capture();
    std::string error;
    if (shot.rgba.empty())
        error = SDL_GetError();
    else if (shot.writePng(options_.screenshot, error))
        return true;
    std::fprintf(stderr, "towerrider: cannot write %s: %s\n", options_.screenshot.c_str(), error.c_str());
    return false;
}

void LevelEditor::askVerdict() {
    const std::string now = doc_.text();
    if (now != problemsOf_) problems_ = doc_.problems(), problemsOf_ = now;
    // A level that breaks a rule is played too: where its run is lost says as much as the error.
    if (now == asked_) return;
    asked_ = now;
    worker_.request(doc_.level());
}

// ---------------------------------------------------------------- input

void LevelEditor::handle(const SDL_Event& e) {
    switch (e.type) {
        case SDL_QUIT: quit_ = mayQuit(); break;
        case SDL_KEYDOWN:
            if (naming_)
                nameKey(e.key.keysym.sym);
            else
                key(e.key.keysym.sym, e.key.keysym.mod);
            break;
        case SDL_TEXTINPUT:
            if (naming_) *naming_ += e.text.text;
            break;
        case SDL_MOUSEMOTION:
            if (orbiting_)
                orbit_ = orbit_.turned(-0.4f * (static_cast<float>(e.motion.x) - pointerX_),
                                       0.3f * (static_cast<float>(e.motion.y) - pointerY_));
            pointerX_ = static_cast<float>(e.motion.x), pointerY_ = static_cast<float>(e.motion.y);
            break;
        case SDL_MOUSEBUTTONDOWN:
            if (inView3D(static_cast<float>(e.button.x), static_cast<float>(e.button.y))) {
                // Either button turns the camera about the point it looks at.
                orbiting_ = true;
                pointerX_ = static_cast<float>(e.button.x), pointerY_ = static_cast<float>(e.button.y);
                break;
            }
            if (e.button.button == SDL_BUTTON_LEFT)
                press(static_cast<float>(e.button.x), static_cast<float>(e.button.y),
                      (SDL_GetModState() & KMOD_SHIFT) != 0);
            if (e.button.button == SDL_BUTTON_RIGHT) tool_ = -1;
            break;
        case SDL_MOUSEBUTTONUP:
            if (orbiting_) {
                orbiting_ = false;
                break;
            }
            if (e.button.button == SDL_BUTTON_LEFT)
                release(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
            break;
        case SDL_MOUSEWHEEL:
            if (inView3D(pointerX_, pointerY_)) {
                orbit_ = orbit_.zoomed(e.wheel.y > 0 ? 0.85f : 1 / 0.85f);
            } else if (SDL_GetModState() & KMOD_CTRL) {
                // Zoom about the pointer, so the place under it stays under it.
                const float at = atOf(pointerX_);
                scale_ = std::clamp(scale_ * (e.wheel.y > 0 ? 1.25f : 0.8f), 1.0f, 60.0f);
                scroll_ = at - (pointerX_ - 60) / scale_;
            } else {
                scroll_ -= static_cast<float>(e.wheel.y - e.wheel.x) * 40 / scale_;
            }
            break;
        default: break;
    }
}

void LevelEditor::nameKey(int sym) {
    switch (sym) {
        case SDLK_RETURN:
        case SDLK_KP_ENTER: {
            // One step of the history, as the level's other settings are.
            content::Level level = doc_.level();
            level.title = *naming_;
            if (level.title != doc_.level().title) doc_.changeLevel(level);
            status_ = "the level is called " + level.title;
            naming_.reset();
            break;
        }
        case SDLK_ESCAPE: naming_.reset(); break;
        case SDLK_BACKSPACE:
            // A whole letter goes, not a byte of it.
            while (!naming_->empty() && (static_cast<unsigned char>(naming_->back()) & 0xC0) == 0x80)
                naming_->pop_back();
            if (!naming_->empty()) naming_->pop_back();
            break;
        default: break;  // the letters come as text
    }
}

void LevelEditor::key(int sym, unsigned mods) {
    const bool ctrl = (mods & KMOD_CTRL) != 0, shift = (mods & KMOD_SHIFT) != 0;
    if (ctrl) {
        switch (sym) {
            case SDLK_z: shift ? doc_.redo() : doc_.undo(); break;
            case SDLK_y: doc_.redo(); break;
            case SDLK_a: doc_.selectAll(); break;
            case SDLK_d: doc_.copySelection(2); break;
            case SDLK_c:
                clipboard_.clear();
                for (std::size_t i : doc_.selection()) clipboard_.push_back(doc_.level().objects[i]);
                status_ = std::to_string(clipboard_.size()) + " copied";
                break;
            case SDLK_v:
                if (!clipboard_.empty()) {
                    // The first copied object lands under the pointer, the rest keep their places to it.
                    const float by = atOf(pointerX_) - clipboard_.front().at;
                    std::vector<std::size_t> pasted;
                    doc_.startGroup();
                    for (LevelObject o : clipboard_) o.at += by, pasted.push_back(doc_.place(o));
                    doc_.endGroup();
                    for (std::size_t i : pasted) doc_.select(i, true);
                }
                break;
            case SDLK_s: {
                std::string error;
                status_ = doc_.save(error) ? "saved " + doc_.file().string() : "not saved: " + error;
                break;
            }
            case SDLK_q: quit_ = mayQuit(); break;
            default: break;
        }
        return;
    }
    for (std::size_t i = 0; i < std::size(kTools); ++i)
        if (sym == kTools[i].key && !(sym == SDLK_MINUS && !doc_.selection().empty())) {
            tool_ = static_cast<int>(i);
            return;
        }
    const float along = shift ? 5 : content::LevelDocument::kAtStep;
    const float across = shift ? 0.65f : content::LevelDocument::kLaneStep;
    switch (sym) {
        case SDLK_LEFT: doc_.moveSelection(-along, 0); break;
        case SDLK_RIGHT: doc_.moveSelection(along, 0); break;
        case SDLK_UP: doc_.moveSelection(0, -across); break;
        case SDLK_DOWN: doc_.moveSelection(0, across); break;
        case SDLK_DELETE:
        case SDLK_BACKSPACE: doc_.deleteSelection(); break;
        case SDLK_PLUS:
        case SDLK_EQUALS:
        case SDLK_KP_PLUS: adjust(1); break;
        case SDLK_MINUS:
        case SDLK_KP_MINUS: adjust(-1); break;
        case SDLK_c: cycleColour(); break;
        case SDLK_v: show3D_ = !show3D_, orbiting_ = false; break;
        case SDLK_k: changeLevel(0, 1, 0); break;
        case SDLK_t: changeLevel(1, 0, 0); break;
        case SDLK_LEFTBRACKET: changeLevel(0, 0, -5); break;
        case SDLK_RIGHTBRACKET: changeLevel(0, 0, 5); break;
        case SDLK_ESCAPE: tool_ = -1, doc_.clearSelection(); break;
        case SDLK_PAGEUP: scroll_ -= 80 / scale_ * 10; break;
        case SDLK_PAGEDOWN: scroll_ += 80 / scale_ * 10; break;
        case SDLK_F2: naming_ = doc_.level().title; break;
        case SDLK_F5: testPlayFrom(0); break;
        case SDLK_F6:
            // Over the 3D view, the place it looks at: the top view's distances lie under it.
            testPlayFrom(std::max(0.0f, inView3D(pointerX_, pointerY_) ? followAt_ : atOf(pointerX_)));
            break;
        default: break;
    }
}

void LevelEditor::press(float x, float y, bool shift) {
    if (y < kBarHeight) {
        // The tool bar: the buttons are as wide as the window shares out.
        int w = 0;
        SDL_GetWindowSize(window_, &w, nullptr);
        const int i = static_cast<int>(x / (static_cast<float>(w) / static_cast<float>(std::size(kTools))));
        tool_ = tool_ == i ? -1 : std::clamp(i, 0, static_cast<int>(std::size(kTools)) - 1);
        return;
    }
    const float at = atOf(x), lane = laneOf(y);
    if (auto hit = doc_.objectAt(at, lane, 8 / std::min(scale_, laneScale_) + 0.4f)) {
        const bool picked = std::binary_search(doc_.selection().begin(), doc_.selection().end(), *hit);
        if (shift || !picked) doc_.select(*hit, shift);
        dragging_ = true, dragAt_ = at, dragLane_ = lane;
        return;
    }
    if (tool_ < 0) {
        if (!shift) doc_.clearSelection();
        return;
    }
    LevelObject o = LevelObject::withDefaults(kTools[tool_].kind);
    o.at = at, o.lane = lane;
    if (o.kind == ObjectKind::Cube) o.color = colour_;
    if (o.kind == ObjectKind::Wall) o.height = 1;
    if (o.kind == ObjectKind::Water) o.length = 4;
    if (o.kind == ObjectKind::Magnet) o.tag = "Magnet";
    if (o.kind == ObjectKind::Marker) o.tag = "stright";
    if (o.kind == ObjectKind::Rotator) o.lane = lane < 0 ? -4 : 4, o.y = 1.5f, o.size = 1.2f;
    doc_.place(o);
}

void LevelEditor::release(float x, float y) {
    if (!dragging_) return;
    dragging_ = false;
    const float byAt = atOf(x) - dragAt_, byLane = laneOf(y) - dragLane_;
    if (std::abs(byAt) >= content::LevelDocument::kAtStep / 2 || std::abs(byLane) >= content::LevelDocument::kLaneStep)
        doc_.moveSelection(byAt, byLane);
}

void LevelEditor::adjust(int by) {
    doc_.startGroup();
    for (std::size_t i : doc_.selection()) {
        LevelObject o = doc_.level().objects[i];
        switch (o.kind) {
            case ObjectKind::Wall: o.height = std::clamp(o.height + static_cast<float>(by), 1.0f, 20.0f); break;
            case ObjectKind::Water: o.length = std::clamp(o.length + static_cast<float>(by), 1.0f, 40.0f); break;
            case ObjectKind::Ladder: o.steps = std::clamp(o.steps + by, 1, 7); break;
            case ObjectKind::Cube:
            case ObjectKind::Coin: o.count = std::clamp(o.count + by, 1, 200); break;
            default: continue;
        }
        doc_.change(i, o);
    }
    doc_.endGroup();
}

void LevelEditor::cycleColour() {
    const auto& names = game::CubeLook::colourNames();
    auto next = [&names](const std::string& c) {
        auto it = std::find(names.begin(), names.end(), c);
        return it == names.end() || it + 1 == names.end() ? names.front() : *(it + 1);
    };
    colour_ = next(colour_);
    doc_.startGroup();
    for (std::size_t i : doc_.selection()) {
        LevelObject o = doc_.level().objects[i];
        if (o.kind != ObjectKind::Cube) continue;
        o.color = next(o.color);
        colour_ = o.color;
        doc_.change(i, o);
    }
    doc_.endGroup();
}

void LevelEditor::changeLevel(int turn, int colour, float length) {
    content::Level level = doc_.level();
    const auto& names = game::CubeLook::colourNames();
    if (colour) {
        auto it = std::find(names.begin(), names.end(), level.color);
        level.color = it == names.end() || it + 1 == names.end() ? names.front() : *(it + 1);
    }
    const float total = std::max(level.length() + length, content::TrackLayout::kCorner + 20);
    const content::TrackPiece* had = level.turn();
    // No turn, then each kind of turn in order; the turn can only stand at the corner.
    int kind = had ? static_cast<int>(had->turn) + 1 : 0;
    kind = (kind + turn) % 4;
    using Piece = content::TrackPiece;
    if (kind == 0) {
        level.track = {{Piece::Kind::Straight, total}};
    } else {
        Piece corner{Piece::Kind::Turn};
        corner.turn = static_cast<content::TurnKind>(kind - 1);
        if (had) corner.areaBefore = had->areaBefore, corner.areaAfter = had->areaAfter;
        level.track = {{Piece::Kind::Straight, content::TrackLayout::kCorner},
                       corner,
                       {Piece::Kind::Straight, total - content::TrackLayout::kCorner}};
    }
    doc_.changeLevel(level);
}

void LevelEditor::testPlayFrom(float at) {
    if (!options_.testPlay) return;
    content::Level level = doc_.level();
    if (at > 0) {
        // From a point: what lies before it is gone, and the tower holds what it could have
        // gathered by then.
        level.startCubes = std::clamp(content::LevelCheck::reachableCubes(level.expanded(), at), 1, 10);
        std::erase_if(level.objects, [at](const LevelObject& o) {
            const bool end =
                o.kind == ObjectKind::Ladder || o.kind == ObjectKind::Finish || o.kind == ObjectKind::Ending;
            return !end && o.at < at;
        });
    }
    // The game's components keep static fields: nothing else plays while the player does.
    worker_.pause();
    SDL_HideWindow(window_);
    options_.testPlay(level.expanded());
    SDL_ShowWindow(window_);
    SDL_RaiseWindow(window_);
    worker_.resume();
    status_ = at > 0 ? "played from " + number(at) : "played from the start";
}

// ---------------------------------------------------------------- drawing

float LevelEditor::xOf(float at) const { return 60 + (at - scroll_) * scale_; }
float LevelEditor::atOf(float x) const { return (x - 60) / scale_ + scroll_; }

float LevelEditor::yOf(float lane) const {
    int h = 0;
    SDL_GetWindowSize(window_, nullptr, &h);
    const float middle = kBarHeight + (static_cast<float>(h) - kBarHeight - kStatusHeight - kProfileHeight) / 2;
    return middle + lane * laneScale_;
}
float LevelEditor::laneOf(float y) const { return (y - yOf(0)) / laneScale_; }

void LevelEditor::fill(float x, float y, float w, float h, unsigned c) {
    SDL_SetRenderDrawColor(renderer_, c >> 24 & 255, c >> 16 & 255, c >> 8 & 255, c & 255);
    const SDL_FRect r{x, y, std::max(w, 1.0f), std::max(h, 1.0f)};
    SDL_RenderFillRectF(renderer_, &r);
}

void LevelEditor::frame(float x, float y, float w, float h, unsigned c) {
    SDL_SetRenderDrawColor(renderer_, c >> 24 & 255, c >> 16 & 255, c >> 8 & 255, c & 255);
    for (float grow : {0.0f, 1.0f}) {
        const SDL_FRect r{x - grow, y - grow, w + 2 * grow, h + 2 * grow};
        SDL_RenderDrawRectF(renderer_, &r);
    }
}

void LevelEditor::line(float x0, float y0, float x1, float y1, unsigned c) {
    SDL_SetRenderDrawColor(renderer_, c >> 24 & 255, c >> 16 & 255, c >> 8 & 255, c & 255);
    SDL_RenderDrawLineF(renderer_, x0, y0, x1, y1);
}

SDL_Texture* LevelEditor::glyphTexture(char32_t ch, int pixels) {
    auto [it, added] = glyphs_.try_emplace({ch, pixels}, nullptr);
    if (!added) return it->second;
    const Glyph& g = font_->glyph(ch, pixels);
    if (g.width == 0 || g.height == 0) return nullptr;
    std::vector<std::uint32_t> px(g.alpha.size());
    for (std::size_t i = 0; i < px.size(); ++i) px[i] = 0xffffff00u | g.alpha[i];
    it->second = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA8888, SDL_TEXTUREACCESS_STATIC, g.width, g.height);
    if (!it->second) return nullptr;
    SDL_UpdateTexture(it->second, nullptr, px.data(), g.width * 4);
    SDL_SetTextureBlendMode(it->second, SDL_BLENDMODE_BLEND);
    return it->second;
}

float LevelEditor::text(const std::string& s, float x, float y, int pixels, unsigned c) {
    if (!font_) return 0;
    float pen = x;
    for (char32_t ch : decodeUtf8(s)) {
        const Glyph& g = font_->glyph(ch, pixels);
        if (SDL_Texture* t = glyphTexture(ch, pixels)) {
            SDL_SetTextureColorMod(t, c >> 24 & 255, c >> 16 & 255, c >> 8 & 255);
            SDL_SetTextureAlphaMod(t, c & 255);
            const SDL_FRect r{pen + static_cast<float>(g.left), y + static_cast<float>(g.top),
                              static_cast<float>(g.width), static_cast<float>(g.height)};
            SDL_RenderCopyF(renderer_, t, nullptr, &r);
        }
        pen += static_cast<float>(g.advance);
    }
    return pen - x;
}

void LevelEditor::draw() {
    SDL_SetRenderDrawColor(renderer_, 0x1d, 0x22, 0x2b, 255);
    SDL_RenderClear(renderer_);
    drawTrack();
    std::vector<bool> faulty(doc_.level().objects.size());
    for (const auto& p : problems_)
        if (p.object) faulty[*p.object] = true;
    const auto& picked = doc_.selection();
    const float byAt = dragging_ ? atOf(pointerX_) - dragAt_ : 0,
                byLane = dragging_ ? laneOf(pointerY_) - dragLane_ : 0;
    for (std::size_t i = 0; i < doc_.level().objects.size(); ++i) {
        const bool on = std::binary_search(picked.begin(), picked.end(), i);
        drawObject(doc_.level().objects[i], on ? byAt : 0, on ? byLane : 0, on, faulty[i]);
    }
    if (auto v = worker_.latest(); v && !v->won() && asked_ == doc_.text()) {
        // Where the autoplayer's run was lost.
        const float x = xOf(v->at), y = yOf(v->lane);
        for (float d : {-1.0f, 0.0f, 1.0f}) {
            line(x - 9 + d, y - 9, x + 9 + d, y + 9, 0xff4040ff);
            line(x - 9 + d, y + 9, x + 9 + d, y - 9, 0xff4040ff);
        }
        text("lost here", x + 12, y - 22, 14, 0xff6060ff);
    }
    drawView3D();
    drawProfile();
    drawBars();
}

// ---------------------------------------------------------------- the 3D view

SDL_FRect LevelEditor::view3DArea() const {
    if (!show3D_) return {0, 0, 0, 0};
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    const float width = std::round(static_cast<float>(w) * 0.4f);
    return {static_cast<float>(w) - width, kBarHeight, width,
            std::max(static_cast<float>(h) - kBarHeight - kStatusHeight - kProfileHeight, 0.0f)};
}

bool LevelEditor::inView3D(float x, float y) const {
    const SDL_FRect r = view3DArea();
    return x >= r.x && x < r.x + r.w && y >= r.y && y < r.y + r.h;
}

void LevelEditor::updateView3D() {
    const SDL_FRect area = view3DArea();
    if (!view3D_ || area.w < 1 || area.h < 1) return;
    // The camera follows the picked objects, else the distance along the track under the pointer.
    const auto& picked = doc_.selection();
    if (!picked.empty()) {
        float at = 0, lane = 0;
        for (std::size_t i : picked) at += doc_.level().objects[i].at, lane += doc_.level().objects[i].lane;
        followAt_ = at / static_cast<float>(picked.size()), followLane_ = lane / static_cast<float>(picked.size());
    } else if (!dragging_) {
        // The top view left of the panel and the side view below share the distance axis.
        int h = 0;
        SDL_GetWindowSize(window_, nullptr, &h);
        const bool top = pointerY_ > kBarHeight && pointerY_ < area.y + area.h && pointerX_ < area.x;
        const bool side = pointerY_ >= area.y + area.h && pointerY_ < static_cast<float>(h) - kStatusHeight;
        if (top || side) followAt_ = std::round(std::max(atOf(pointerX_), 0.0f)), followLane_ = 0;
    }
    // The scene is built again on the view's own thread; the picture shows it once it is in.
    if (const std::string text = doc_.text(); text != builtOf_) view3D_->build(doc_.level()), builtOf_ = text;
    Shown now{view3D_->update(), followAt_, followLane_, orbit_, static_cast<int>(area.w), static_cast<int>(area.h)};
    if (now == shown_ || now.scene == 0) {
        nextCameraDraw_ = 0;
        return;
    }
    // A new scene shows at once; a moving camera redraws at most every so often (twice what a
    // picture costs, at least 80 ms), so that orbiting or pointing never holds editing up.
    const std::uint64_t start = SDL_GetTicks64();
    if (now.scene == shown_.scene && options_.screenshot.empty() && start < nextCameraDraw_) return;
    view3D_->draw(now.at, now.lane, now.orbit, now.width, now.height, view3DPixels_);
    int tw = 0, th = 0;
    if (view3DTexture_) SDL_QueryTexture(view3DTexture_, nullptr, nullptr, &tw, &th);
    if (tw != now.width || th != now.height) {
        if (view3DTexture_) SDL_DestroyTexture(view3DTexture_);
        view3DTexture_ =
            SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STREAMING, now.width, now.height);
    }
    if (view3DTexture_) SDL_UpdateTexture(view3DTexture_, nullptr, view3DPixels_.data(), now.width * 4);
    shown_ = now;
    nextCameraDraw_ = SDL_GetTicks64() + std::max<std::uint64_t>(80, 2 * (SDL_GetTicks64() - start));
}

void LevelEditor::waitForView3D() {
    if (view3D_) view3D_->waitForBuild();
}

void LevelEditor::drawView3D() {
    const SDL_FRect area = view3DArea();
    if (area.w < 1 || area.h < 1) return;
    updateView3D();
    if (view3D_ && shown_.scene > 0) {
        // In the top view: the place the 3D camera looks at.
        const float x = xOf(shown_.at), y = yOf(shown_.lane);
        line(x, yOf(-2.9f), x, yOf(2.9f), 0x8fc4ffc0);
        frame(x - 5, y - 5, 10, 10, 0x8fc4ffff);
        text("3D", x + 4, yOf(2.9f) - 14, 11, 0x8fc4ffff);
    }
    fill(area.x, area.y, area.w, area.h, 0x0b0e13ff);
    if (view3DTexture_ && view3D_) {
        SDL_RenderCopyF(renderer_, view3DTexture_, nullptr, &area);
        drawMarks3D(area);
        text("3D: drag to orbit, wheel to zoom, V hides", area.x + 8, area.y + 6, 12, 0x20252eff);
    } else {
        text("no 3D view: " + view3DWhy_, area.x + 10, area.y + 10, 13, 0xa0a8b0ff);
    }
    fill(area.x, area.y, 2, area.h, 0x566070ff);
}

void LevelEditor::drawMarks3D(const SDL_FRect& area) {
    const auto& picked = doc_.selection();
    if (picked.empty() || shown_.scene == 0) return;
    // Drawn over the picture, not into it: a pick or a drag changes no scene and redraws no
    // picture. The ring is light on a dark rim, so that it reads on every colour the game has.
    std::vector<SDL_Vertex> ghost, rim, ring;
    auto colour = [](unsigned c) {
        return SDL_Color{static_cast<Uint8>(c >> 24), static_cast<Uint8>(c >> 16 & 255),
                         static_cast<Uint8>(c >> 8 & 255), static_cast<Uint8>(c & 255)};
    };
    auto quad = [&area](std::vector<SDL_Vertex>& into, const std::array<eng::Vec2, 4>& p, SDL_Color c) {
        for (std::size_t i : {0u, 1u, 2u, 0u, 2u, 3u}) into.push_back({{area.x + p[i].x, area.y + p[i].y}, c, {0, 0}});
    };
    auto thick = [&quad](std::vector<SDL_Vertex>& into, eng::Vec2 a, eng::Vec2 b, float width, SDL_Color c) {
        const eng::Vec2 d = b - a;
        const float length = std::hypot(d.x, d.y);
        if (length < 0.01f) return;
        // Across the line, and a little past its ends so that corners close.
        const eng::Vec2 n = eng::Vec2{-d.y, d.x} * (width / 2 / length), t = d * (width / 2 / length);
        quad(into, {a - t + n, b + t + n, b + t - n, a - t - n}, c);
    };
    const float byAt = dragging_ ? atOf(pointerX_) - dragAt_ : 0,
                byLane = dragging_ ? laneOf(pointerY_) - dragLane_ : 0;
    for (std::size_t i : picked) {
        LevelObject o = doc_.level().objects[i];
        o.at += byAt, o.lane += byLane;
        // Dragged, it stands where it would land, in its own colour, until the drop builds it there.
        const unsigned c = kindColour(o);
        for (const LevelView3D::Box& box : LevelView3D::boxesOf(doc_.level(), o)) {
            if (dragging_)
                for (const auto& f : view3D_->faces(box)) quad(ghost, f, colour((c & 0xffffff00u) | 0xb0u));
            const auto edges = view3D_->edges(box);
            // The ring stands just outside the outline, so that none of the object is hidden.
            eng::Vec2 middle;
            for (const auto& [a, b] : edges) middle = middle + (a + b) * (0.5f / static_cast<float>(edges.size()));
            for (auto [a, b] : edges) {
                const eng::Vec2 d = b - a, off = a - middle;
                eng::Vec2 out{-d.y, d.x};
                const float length = std::hypot(out.x, out.y);
                if (length < 0.01f) continue;
                if (out.x * off.x + out.y * off.y < 0) out = out * -1.0f;
                out = out * (3 / length);
                a = a + out, b = b + out;
                thick(rim, a, b, 4, colour(0x101418ffu));
                thick(ring, a, b, 2, colour(0xfff6d0ffu));
            }
        }
    }
    const SDL_Rect clip{static_cast<int>(area.x), static_cast<int>(area.y), static_cast<int>(area.w),
                        static_cast<int>(area.h)};
    SDL_RenderSetClipRect(renderer_, &clip);
    for (const auto* v : {&ghost, &rim, &ring})
        if (!v->empty()) SDL_RenderGeometry(renderer_, nullptr, v->data(), static_cast<int>(v->size()), nullptr, 0);
    SDL_RenderSetClipRect(renderer_, nullptr);
}

void LevelEditor::drawTrack() {
    const content::Level& level = doc_.level();
    const float length = level.length();
    // The ground the runner can reach, slice by slice (it narrows after the turn).
    for (float at = 0; at < length; at += 0.5f) {
        const auto [lo, hi] = level.laneBand(at);
        fill(xOf(at), yOf(lo), 0.5f * scale_ + 1, (hi - lo) * laneScale_, 0x3a4350ff);
    }
    fill(xOf(0), yOf(-2.5f), length * scale_, 1, 0x566070ff);
    fill(xOf(0), yOf(2.5f), length * scale_, 1, 0x566070ff);
    // The grid: a thin line every 5 units, a label every 10.
    int w = 0;
    SDL_GetWindowSize(window_, &w, nullptr);
    const float step = scale_ < 3 ? 50 : 10;
    for (float at = std::ceil(std::max(scroll_, 0.0f) / step) * step; at <= length && xOf(at) < static_cast<float>(w);
         at += step) {
        line(xOf(at), yOf(-2.6f), xOf(at), yOf(2.6f), 0x4a5565ff);
        text(number(at), xOf(at) + 2, yOf(-2.6f) - 18, 12, 0x8090a0ff);
    }
    if (const content::TrackPiece* turn = level.turn()) {
        const float corner = content::TrackLayout::kCorner;
        fill(xOf(corner - turn->areaBefore), yOf(-2.5f), (turn->areaBefore + turn->areaAfter) * scale_, 5 * laneScale_,
             0xe0a03028);
        text(std::string("turn ") + std::string(content::turnName(turn->turn)), xOf(corner) - 20, yOf(2.6f) + 4, 13,
             0xe0b050ff);
    }
}

void LevelEditor::drawObject(const LevelObject& o, float shiftAt, float shiftLane, bool picked, bool faulty) {
    const unsigned c = kindColour(o);
    const float lane = o.lane + shiftLane;
    for (int copy = 0; copy < o.count; ++copy) {
        const float at = o.at + shiftAt + static_cast<float>(copy) * o.spacing;
        float x = xOf(at), y = yOf(lane), w = 1, h = 1;  // in track units, centred
        switch (o.kind) {
            case ObjectKind::Wall: w = std::max(o.length, 0.3f), h = o.width; break;
            case ObjectKind::Water: w = o.length, h = o.width, x = xOf(at + o.length / 2); break;
            case ObjectKind::SpeedPad: w = o.length, h = o.width; break;
            case ObjectKind::Coin: w = h = 0.6f; break;
            case ObjectKind::Marker:
            case ObjectKind::Finish:
            case ObjectKind::Ending: w = 0.3f, h = 4; break;
            case ObjectKind::Ladder: {
                const float len = static_cast<float>(o.steps) * o.depth;
                w = len, h = 4, x = xOf(at + len / 2);
                break;
            }
            case ObjectKind::Up: w = o.length, h = o.width; break;
            default: w = h = std::max(o.size, 0.6f); break;
        }
        const float pw = std::max(w * scale_, 3.0f), ph = std::max(h * laneScale_, 3.0f);
        fill(x - pw / 2, y - ph / 2, pw, ph, c);
        if (o.kind == ObjectKind::Ladder)
            for (int s = 1; s < o.steps; ++s)
                line(x - pw / 2 + static_cast<float>(s) * o.depth * scale_, y - ph / 2,
                     x - pw / 2 + static_cast<float>(s) * o.depth * scale_, y + ph / 2, 0x00000080);
        if (o.kind == ObjectKind::Wall) text(number(o.height), x + pw / 2 + 2, y - 8, 13, 0xe0e0e0ff);
        if (o.stack > 1) text("x" + std::to_string(o.stack), x - pw / 2, y + ph / 2, 11, 0xe0e0e0ff);
        if (faulty) frame(x - pw / 2 - 3, y - ph / 2 - 3, pw + 6, ph + 6, 0xff3030ff);
        if (picked) frame(x - pw / 2 - 1, y - ph / 2 - 1, pw + 2, ph + 2, 0xffffffff);
    }
}

void LevelEditor::drawProfile() {
    // The side view: every wall's height against the tallest tower that can reach it.
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    const content::Level laidOut = doc_.level().expanded();
    const float length = laidOut.length();
    std::vector<std::pair<float, float>> tower;  // (x, cubes) across the view
    for (float at = std::max(scroll_, 0.0f); at <= length && xOf(at) < static_cast<float>(w); at += 8 / scale_)
        tower.emplace_back(xOf(at), static_cast<float>(content::LevelCheck::reachableCubes(laidOut, at)));
    // Scaled to the tallest tower or wall, so that neither leaves the strip.
    float tallest = 4;
    for (const auto& [x, cubes] : tower) tallest = std::max(tallest, cubes);
    for (const auto& o : laidOut.objects)
        if (o.kind == ObjectKind::Wall) tallest = std::max(tallest, o.height);
    const float bottom = static_cast<float>(h) - kStatusHeight - 8, unit = (kProfileHeight - 30) / tallest;
    fill(0, bottom - kProfileHeight + 8, static_cast<float>(w), kProfileHeight - 8, 0x161a21ff);
    text("tower that can get here (line) and walls (bars), in cubes; top " + number(tallest), 8,
         bottom - kProfileHeight + 10, 12, 0x8090a0ff);
    for (std::size_t i = 1; i < tower.size(); ++i)
        line(tower[i - 1].first, bottom - tower[i - 1].second * unit, tower[i].first, bottom - tower[i].second * unit,
             0x60d090ff);
    for (const auto& o : laidOut.objects)
        if (o.kind == ObjectKind::Wall) fill(xOf(o.at) - 2, bottom - o.height * unit, 4, o.height * unit, 0xb9b2a8ff);
}

void LevelEditor::drawBars() {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    const float cell = static_cast<float>(w) / static_cast<float>(std::size(kTools));
    fill(0, 0, static_cast<float>(w), kBarHeight, 0x11151bff);
    for (std::size_t i = 0; i < std::size(kTools); ++i) {
        const float x = static_cast<float>(i) * cell;
        LevelObject sample = LevelObject::withDefaults(kTools[i].kind);
        sample.color = colour_;
        if (static_cast<int>(i) == tool_) fill(x + 2, 4, cell - 4, kBarHeight - 8, 0x35506eff);
        fill(x + 8, 15, 14, 14, kindColour(sample));
        text(kTools[i].label, x + 28, 13, 14, 0xe8ecf0ff);
    }
    // The status: the file, the pick, the verdict and the errors.
    const float top = static_cast<float>(h) - kStatusHeight;
    fill(0, top, static_cast<float>(w), kStatusHeight, 0x11151bff);
    const std::string title = naming_ ? "title: " + *naming_ + "_" : doc_.level().title;
    std::string head = doc_.file().filename().string() + (doc_.dirty() ? " (not saved)" : "") + "  -  " + title +
                       "  -  tower " + doc_.level().color + "  -  " + std::to_string(doc_.level().objects.size()) +
                       " objects";
    if (doc_.selection().size() == 1)
        head += "  -  picked: " + describe(doc_.level().objects[doc_.selection()[0]]);
    else if (!doc_.selection().empty())
        head += "  -  " + std::to_string(doc_.selection().size()) + " picked";
    text(head, 10, top + 8, 14, 0xe8ecf0ff);
    std::string verdict;
    unsigned verdictColour = 0xa0a8b0ff;
    if (auto v = worker_.latest(); v && asked_ == doc_.text() && !worker_.busy()) {
        verdict = (v->won() ? "Can be won: " : "Not won (" + v->result + " at " + number(std::round(v->at)) + "): ") +
                  "tallest tower " + std::to_string(v->tallest) + ", " + std::to_string(v->coins) + " coins, step " +
                  v->step;
        verdictColour = v->won() ? 0x70e090ff : 0xff7070ff;
    } else {
        verdict = "The autoplayer is playing this version...";
    }
    text(verdict, 10, top + 30, 15, verdictColour);
    float y = top + 54;
    for (std::size_t i = 0; i < problems_.size() && i < 3; ++i, y += 18)
        text(problems_[i].error.text(), 10, y, 13, 0xff8080ff);
    if (problems_.size() > 3) text("... " + std::to_string(problems_.size() - 3) + " more", 10, y, 13, 0xff8080ff);
    if (naming_)
        text("type the level's name: Enter keeps it, Escape drops it", 10, y, 13, 0xffd070ff);
    else if (problems_.empty())
        text(status_, 10, y, 13, 0xa0a8b0ff);
    // The keys, for a first look; three problems and more take its room.
    if (problems_.size() <= 2)
        text(
            "click: pick or place   drag: move   arrows, + -, C: change the picked   Del: delete   Ctrl+Z/Y: "
            "undo/redo   Ctrl+S: save   F2: name   T: turn   K: tower colour   [ ]: length   F5/F6: play",
            10, top + kStatusHeight - 20, 12, 0x707a88ff);
}

}  // namespace app
