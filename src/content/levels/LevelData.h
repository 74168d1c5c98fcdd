#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Color.h"
#include "engine/Quat.h"
#include "engine/Vec3.h"
#include "game/run/TrackLayout.h"

namespace content {

using game::TrackLayout;

/// How the single turn of a level turns; the names are the marker tags.
enum class TurnKind { right, right1, left };

/// One piece of track: a straight run, or the turn at the layout's corner.
struct TrackPiece {
    enum class Kind { Straight, Turn };
    Kind kind = Kind::Straight;
    float length = 0;  ///< straight runs
    TurnKind turn = TurnKind::right;
    float areaBefore = 3;  ///< the turn area reaches this far before the corner ...
    float areaAfter = 5;   ///< ... and this far after it
    int line = 0;
};

/// What a level file can put on the track. The file names are in `kindName`.
enum class ObjectKind {
    Cube,      ///< a collectable cube (tag "towerbuild"), possibly a stack of them
    Wall,      ///< "Barriere" of a height
    Water,     ///< "water" pool
    Coin,      ///< "Coin"
    SpeedPad,  ///< "SpeedUp"
    Magnet,    ///< one of the magnet pickups "Magnet", "mag1", "MagNetFull"
    Out,       ///< "out": switches the level's second big cube off
    BigCb,     ///< "bigcb": switches the level's big cube off
    Up,        ///< "up": the crash detector stops the run on it
    Marker,    ///< a "stright" marker
    Rotator,   ///< decoration spinning about its up axis
    Rotate,    ///< decoration spinning about its forward axis
    Ring,      ///< a "P2" ring, dressed with the ring shape the player picked
    Finish,    ///< "Finish"
    Ladder,    ///< the finish steps "1x" ... "7x"
    Ending,    ///< "Ending", the end point of the progress bar
};

/// One object on the track, placed by distance along the track and offset across it.
struct LevelObject {
    ObjectKind kind = ObjectKind::Cube;
    int line = 0;
    float at = 0;         ///< distance along the track from the start line
    float lane = 0;       ///< offset to the runner's right of the centre line
    float y = 0;          ///< height above the track (decorations, pickups)
    float width = 0;      ///< across the track (walls, water, "up")
    float length = 0;     ///< along the track (water, "up")
    float height = 0;     ///< walls (whole cubes), "up" objects
    std::string color;    ///< cubes
    int stack = 1;        ///< cubes standing on each other (the bottom one carries the rest)
    bool follow = false;  ///< coins: fly to the rider once a "mag1" pickup is taken
    std::string tag;      ///< magnet pickups and markers
    float speed = 0;      ///< Rotator: degrees per second
    float size = 1;       ///< decorations; the big cube of "out"/"bigcb"
    int steps = 7;        ///< ladder steps
    float depth = 2;      ///< ladder: depth of one step
    // "out" and "bigcb": where their big cube stands.
    float targetAt = 0, targetLane = 0;
    // A row as the file gives it: `count` copies, one every `spacing` units from `at` on (cubes
    // and coins). A level read for play has its rows laid out, one object per copy.
    int count = 1;
    float spacing = 2;

    /// An object of `kind` with the sizes it has when its file does not give them.
    static LevelObject withDefaults(ObjectKind kind);
};

/// Where a track position lies in the world, and which way the track runs there.
struct TrackPose {
    eng::Vec3 position;
    eng::Vec3 forward;
    eng::Vec3 right;
    eng::Quat rotation;
};

/// One level as its file describes it.
struct Level {
    std::string file;
    std::string title;
    std::string color;   ///< the tower's colour
    float speed = 10;    ///< the runner's starting speed
    int startCubes = 1;  ///< cubes the tower holds at the start line
    std::vector<TrackPiece> track;
    std::vector<LevelObject> objects;
    int line = 1;  ///< where the level's top object starts

    /// The turn piece, if the level turns.
    const TrackPiece* turn() const;
    /// Total length of the track pieces.
    float length() const;
    /// The world pose of a track position; `y` is the height above the track.
    TrackPose place(float at, float lane, float y = 0) const;
    /// The distance along the track nearest to a world point.
    float distanceAt(eng::Vec3 world) const;
    /// The lane band the runner can reach at this distance (after the turn it follows world z).
    std::pair<float, float> laneBand(float at) const;
    /// The level with every row laid out as one object per copy, as the game plays it.
    Level expanded() const;
    /// Objects of one kind, in file order.
    std::vector<const LevelObject*> all(ObjectKind kind) const;
};

/// The file name of an object kind ("cube", "wall", ...), and back.
std::string_view kindName(ObjectKind kind);
std::optional<ObjectKind> kindFromName(std::string_view name);
std::string_view turnName(TurnKind kind);
std::optional<TurnKind> turnFromName(std::string_view name);

}  // namespace content
