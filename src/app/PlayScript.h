#pragma once
// PlayScript: a player's input for the window, written down ahead: mouse clicks and key
// presses at given moments, and screenshots, for walk-through tests of the real program
// (`ghostline --play FILE`). The events go into SDL's own queue, so they take the path a
// real mouse and keyboard take; while a script plays, every frame advances the game by
// exactly 1/60 s whatever the machine's speed, so a script replays the same game.
//
// One command a line, `#` starts a comment; SECONDS counts game time from the first frame:
//   SECONDS click X Y          left button down at window pixel (X, Y), top left origin;
//                              up two frames later
//   SECONDS key NAME [HOLD]    a key by SDL's name ("W", "Return", "Escape", "F"), held
//                              HOLD seconds (default two frames)
//   SECONDS shot FILE          saves that frame as a PNG
//   SECONDS quit               ends the program (exit status 0)
// Lines may come in any order. A bad line is an error naming the file and the line.
#include <cstdint>
#include <string>
#include <vector>

union SDL_Event;

namespace app {

class PlayScript {
public:
    static constexpr double kStep = 1.0 / 60.0;

    /// Reads `path`; false with `error` naming the file and line when it cannot.
    bool load(const std::string& path, std::string& error);

    /// Pushes into SDL's queue what happens at frame `frame` (0 = the first frame).
    void pushEvents(uint64_t frame) const;
    /// The screenshots to save at `frame`.
    void shotsAt(uint64_t frame, std::vector<std::string>& out) const;
    /// True when the script ends the program at or before `frame`.
    bool quitAt(uint64_t frame) const;

private:
    enum class Kind : uint8_t { MouseDown, MouseUp, KeyDown, KeyUp, Shot, Quit };
    struct Step {
        uint64_t frame;
        Kind kind;
        int x = 0, y = 0;
        int32_t key = 0;  ///< SDL_Keycode
        std::string file;
    };
    std::vector<Step> steps_;
};

}  // namespace app
