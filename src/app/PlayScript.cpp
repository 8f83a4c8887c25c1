/*
 * Reads a text script into a flat list of steps, each tied to a frame number, and answers per
 * frame what is due. load() turns seconds into frames of kStep and splits a click or key into a
 * press and a release step. pushEvents() and shotsAt() match the frame exactly, so they must be
 * called once for each frame, with none left out. The steps keep the order of the file, which is
 * also the order of events that fall on one frame.
 */
#include "app/PlayScript.h"

#include "platform/scene/FloatText.h"

#include <SDL.h>

#include <charconv>
#include <cmath>
#include <fstream>
#include <sstream>

namespace app {

namespace {

bool number(const std::string& word, double& out) {
    return engine::parseFloatText(word, out) && std::isfinite(out);
}

// The whole word must be used up: "12" passes, "12px" and "1.5" do not. Negative numbers pass, so
// callers check the sign.
bool whole(const std::string& word, int& out) {
    auto [p, ec] = std::from_chars(word.data(), word.data() + word.size(), out);
    return ec == std::errc() && p == word.data() + word.size();
}

// A day of game time is far beyond any walk-through; it also keeps frame counts exact.
constexpr double kLongest = 24 * 3600;

// Rounds to the nearest frame: 0.5 s is frame 30, and 1.01 s (60.6 frames) is frame 61. Callers
// have already ruled out negative times.
uint64_t toFrame(double seconds) { return static_cast<uint64_t>(std::llround(seconds / PlayScript::kStep)); }

}  // namespace

// A line is checked in full before its steps are added, so a bad line adds none, though steps from
// earlier lines stay in steps_.
bool PlayScript::load(const std::string& path, std::string& error) {
    std::ifstream in(path);
    if (!in) {
        error = "--play: cannot read '" + path + "'";
        return false;
    }
    std::string line;
    int number_ = 0;
    while (std::getline(in, line)) {
        ++number_;
        // The cut applies anywhere in the line, and words split at white space, so file and key
        // names can hold neither '#' nor spaces.
        if (const size_t hash = line.find('#'); hash != std::string::npos) line.resize(hash);
        std::istringstream words(line);
        std::vector<std::string> w;
        for (std::string x; words >> x;) w.push_back(x);
        if (w.empty()) continue;
        auto fail = [&](const std::string& why) {
            error = path + ":" + std::to_string(number_) + ": " + why;
            return false;
        };
        double at = 0;
        if (!number(w[0], at) || at < 0 || at > kLongest)
            return fail("expected the time in seconds (0 to 86400) first, got '" + w[0] + "'");
        const uint64_t frame = toFrame(at);
        // A line with only a time gets an empty verb and ends in the unknown command error.
        const std::string& verb = w.size() > 1 ? w[1] : std::string();
        if (verb == "click") {
            Step down{frame, Kind::MouseDown, 0, 0, 0, {}};
            if (w.size() != 4 || !whole(w[2], down.x) || !whole(w[3], down.y) || down.x < 0 || down.y < 0)
                return fail("click takes two whole, non-negative pixel coordinates: SECONDS click X Y");
            Step up = down;
            // A click at 1.5 s goes down at frame 90 and up at frame 92.
            up.frame = frame + 2;
            up.kind = Kind::MouseUp;
            steps_.push_back(down);
            steps_.push_back(up);
        } else if (verb == "key") {
            if (w.size() != 3 && w.size() != 4) return fail("key takes a name and a hold time: SECONDS key NAME [HOLD]");
            const SDL_Keycode code = SDL_GetKeyFromName(w[2].c_str());
            if (code == SDLK_UNKNOWN) return fail("unknown key '" + w[2] + "' (SDL's names: W, Return, Escape, F1)");
            double hold = 2 * kStep;
            if (w.size() == 4 && (!number(w[3], hold) || hold <= 0 || hold > kLongest))
                return fail("the hold time must be a number of seconds above 0, got '" + w[3] + "'");
            // A hold of 0.5 s is 30 frames. A very short one, such as 0.001 s, rounds to 0 and is
            // raised to 1, so the release never shares the frame of its press.
            const uint64_t held = std::max<uint64_t>(1, toFrame(hold));
            steps_.push_back({frame, Kind::KeyDown, 0, 0, code, {}});
            steps_.push_back({frame + held, Kind::KeyUp, 0, 0, code, {}});
        } else if (verb == "shot") {
            if (w.size() != 3) return fail("shot takes one file name: SECONDS shot FILE.png");
            steps_.push_back({frame, Kind::Shot, 0, 0, 0, w[2]});
        } else if (verb == "quit") {
            if (w.size() != 2) return fail("quit takes nothing more");
            steps_.push_back({frame, Kind::Quit, 0, 0, 0, {}});
        } else {
            return fail("unknown command '" + verb + "' (click, key, shot, quit)");
        }
    }
    return true;
}

void PlayScript::pushEvents(uint64_t frame) const {
    for (const Step& s : steps_) {
        if (s.frame != frame) continue;
        SDL_Event e{};
        switch (s.kind) {
            case Kind::MouseDown:
            case Kind::MouseUp:
                e.type = s.kind == Kind::MouseDown ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
                e.button.button = SDL_BUTTON_LEFT;
                e.button.state = s.kind == Kind::MouseDown ? SDL_PRESSED : SDL_RELEASED;
                e.button.clicks = 1;
                e.button.x = s.x;
                e.button.y = s.y;
                break;
            case Kind::KeyDown:
            case Kind::KeyUp:
                e.type = s.kind == Kind::KeyDown ? SDL_KEYDOWN : SDL_KEYUP;
                e.key.state = s.kind == Kind::KeyDown ? SDL_PRESSED : SDL_RELEASED;
                e.key.keysym.sym = s.key;
                // The script stores only the key code; the scancode is derived so that code
                // reading either field sees the key.
                e.key.keysym.scancode = SDL_GetScancodeFromKey(s.key);
                break;
            case Kind::Shot:
            // This continues the loop over the steps, so no empty event is pushed for them.
            case Kind::Quit: continue;
        }
        SDL_PushEvent(&e);
    }
}

void PlayScript::shotsAt(uint64_t frame, std::vector<std::string>& out) const {
    for (const Step& s : steps_)
        if (s.kind == Kind::Shot && s.frame == frame) out.push_back(s.file);
}

bool PlayScript::quitAt(uint64_t frame) const {
    // Unlike the other steps this one also matches later frames, so the answer stays true once the
    // moment has passed.
    for (const Step& s : steps_)
        if (s.kind == Kind::Quit && s.frame <= frame) return true;
    return false;
}

}  // namespace app
