/*
 * Runs the windowed game: start() brings up video, engine, settings store, fonts, window, GL-side
 * objects and first scene in that order, then run() repeats frame() until it returns false. Each
 * frame drains the events into the engine's input and application state, ticks the engine, draws
 * the world and queues the UI, and takes any screenshots before the swap. The engine keeps using
 * the store, the mixer and the application backend owned here, so the teardown order matters as
 * much as the start-up order. The drawable size is shared state as well: syncDisplaySize() keeps
 * the engine's Display equal to what the renderers use.
 */
#include "app/WindowApp.h"

#include "app/Screenshot.h"
#include "app/StartupClock.h"
#ifdef __EMSCRIPTEN__
#include "app/BrowserPage.h"
#endif

#include "menus/PlayerPreferences.h"
#include "platform/audio/AudioSystem.h"
#include "platform/input/InputState.h"
#include "platform/render/Application.h"
#include "platform/render/Display.h"
#include "platform/render/RenderWorld.h"
#include "platform/scene/AssetRegistry.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneManager.h"
#include "platform/store/SettingsLocation.h"
#include "platform/store/SqliteSettingsStore.h"
#include "platform/store/SyncedSettingsStore.h"
#include "platform/ui/Canvas.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>

namespace app {

// Opens nothing yet; start() does that and can report failure. The map_ member takes its level
// from options_, which works because options_ is declared, and so initialised, before it.
WindowApp::WindowApp(AppOptions options, std::string firstScene)
    : options_(std::move(options)), firstScene_(std::move(firstScene)) {}

// Also runs after a start() that failed halfway, so each step has to cope with parts that were
// never created; resetting an empty pointer does nothing.
WindowApp::~WindowApp() {
    // The engine's objects (and their voices) go before the GL context and the mixer.
    engine_.reset();
    // The engine was given a plain pointer to this store, so the store may go only once the engine
    // is gone.
    store_.reset();
    mixer_.close();
}

// Lines go to the engine's log, stamped with its frame and time, while an engine exists. Before it
// is built, and once the destructor has reset it, they go to stderr instead.
void WindowApp::log(const std::string& line) {
    if (engine_) {
        engine_->log().write(line, engine_->time().frameCount, engine_->time().time);
    } else {
        std::fprintf(stderr, "ghostline: %s\n", line.c_str());
    }
}

// Stops at the first failing step with the reason in `error`; whatever was already opened stays
// for the destructor to release. frame() relies on a start() that returned true.
bool WindowApp::start(std::string& error) {
    if (!options_.assets.empty()) engine::AssetRegistry::instance().setRoot(options_.assets);
    // Before the window opens: a bad script is a message, not a window that flashes.
    if (!options_.play.empty()) {
        if (!play_.load(options_.play, error)) return false;
        playing_ = true;
    }

    // SDL's video first: it starts loading the GL driver on a thread, and the settings and
    // the font below need neither, so they overlap that load.
    SdlInput::configureSdl();
    if (!window_.startVideo(error)) return false;

    // The engine next, on its in-memory store, so that the file store can report its
    // faults (a corrupt file moved aside) through the engine's log from the start.
    engine_ = std::make_unique<engine::Engine>(engine::EngineConfig{options_.seed, nullptr});
    engine_->log().setEcho(options_.echoLog);
    std::optional<std::filesystem::path> profile;
    if (!options_.profile.empty()) profile = options_.profile;
    // `profile` stays unset without the option, which leaves the choice of place to resolve(). The
    // callback captures this object and goes through log(), so the engine has to exist by now.
    store_ = engine::SqliteSettingsStore::open(engine::SettingsLocation::resolve(profile),
                                               [this](std::string_view line) {
                                                   log(std::string(line));
                                                   // The player's progress is at stake: say so without --log too.
                                                   if (!options_.echoLog)
                                                       std::fprintf(stderr, "ghostline: %.*s\n",
                                                                    static_cast<int>(line.size()), line.data());
                                               });
#ifdef __EMSCRIPTEN__
    // The page's profile folder lives in memory: each write is copied to the browser's storage.
    store_ = std::make_unique<engine::SyncedSettingsStore>(std::move(store_), &BrowserPage::syncProfile);
#endif
    // Replaces the in-memory store the engine was built with. Ownership stays with store_.
    engine_->setSettings(store_.get());
    StartupClock::mark("store");
    if (!fonts_.open(FontLibrary::kDefaultFont, error)) return false;
    StartupClock::mark("fonts");

    WindowConfig wc;
    wc.width = options_.width;
    wc.height = options_.height;
    // Only a request: the driver may refuse it, so the log line below and the pacing in frame()
    // ask window_.vsync() for the outcome.
    wc.vsync = !options_.uncapped;
    if (!window_.open(wc, error)) return false;
    log("window: " + std::to_string(window_.drawableWidth()) + " x " + std::to_string(window_.drawableHeight()) +
        ", OpenGL " + window_.glDescription() + (window_.vsync()       ? ", vsync"
         : options_.uncapped ? ", uncapped"
                             : ", no vsync: paced to 60 Hz"));

    // Handed over before create(), so that problems met while creating can already be logged.
    auto report = [this](const std::string& line) { log(line); };
    textures_.setReporter(report);
    scene_.setReporter(report);
    scene_.create();
    if (!ui_.create(error)) return false;
    StartupClock::mark("shaders");

    // The sound device opens after the first frame (see openAudio); what starts playing
    // before then waits for it.
    mixer_.setReporter(report);
    mixer_.hold();
    // The audio system gets a pointer to the mixer although no device is open yet; openAudio()
    // takes it back if opening fails.
    engine_->subsystem<engine::AudioSystem>().setOutput(&mixer_);

    auto& application = engine_->subsystem<engine::ApplicationState>();
    // The handler and the backend are in place before the preferences are applied, so a
    // full-screen request made there reaches the window. Each switch changes the drawable size,
    // hence the sync.
    application_.setFullscreenHandler([this](bool on) {
        window_.setFullscreen(on);
        syncDisplaySize();
    });
    application.setBackend(&application_);
    application.setPlatform(engine::RuntimePlatform::Desktop);
    game::PlayerPreferences::apply(*engine_);
    // Display holds the real size before the first scene loads, so its objects never start with a
    // stale one.
    syncDisplaySize();

    std::string first = firstScene_.empty() ? engine_->scenes().sceneNameAt(0) : firstScene_;
    if (first.empty()) {
        // A build list that could not be read says why; an empty one lists none.
        const auto& buildErrors = engine_->scenes().errors();
        // The newest build-list error is reported if there is one; otherwise the list was read but
        // names no scene.
        error = "no scene to start: " + (buildErrors.empty() ? engine::AssetRegistry::instance().root() +
                                                                   "/scenes/build.json lists none"
                                                             : buildErrors.back());
        return false;
    }
    std::string sceneError;
    if (!engine_->scenes().loadSceneNow(first, &sceneError)) {
        error = "cannot start scene '" + first + "': " + sceneError;
        return false;
    }
    StartupClock::mark("scene");
    // Counter ticks per second: every time in frame() is a tick difference divided by this, giving
    // seconds.
    counterFrequency_ = static_cast<double>(SDL_GetPerformanceFrequency());
    lastCounter_ = SDL_GetPerformanceCounter();
    started_ = true;
    return true;
}

// A failure here is logged and does not end the game. Detaching the mixer stops the audio system
// from using an output that never opened.
void WindowApp::openAudio() {
    std::string error;
    if (!mixer_.open(error)) {
        engine_->subsystem<engine::AudioSystem>().setOutput(nullptr);
        log("audio: " + error);
    }
}

void WindowApp::syncDisplaySize() {
    window_.refreshSize();
    engine_->subsystem<engine::Display>().setSize(window_.drawableWidth(), window_.drawableHeight());
}

void WindowApp::handleEvent(const SDL_Event& e) {
    // Input sees each event first and an event it takes ends here. Key presses go on regardless,
    // so F3 and F11 work even when the input has taken them.
    if (input_.handle(e, engine_->subsystem<engine::InputState>(), window_.sdlWindow(), window_.drawableWidth(),
                      window_.drawableHeight()) &&
        e.type != SDL_KEYDOWN)
        return;
    switch (e.type) {
        case SDL_QUIT: quit_ = true; break;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_SIZE_CHANGED: syncDisplaySize(); break;
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                    engine_->subsystem<engine::ApplicationState>().setFocused(true);
                    break;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    // Key and button releases that happen while another window has the focus may
                    // never arrive, so everything held is let go now; otherwise it would stay
                    // down.
                    input_.releaseAll(engine_->subsystem<engine::InputState>());
                    engine_->subsystem<engine::ApplicationState>().setFocused(false);
                    break;
                case SDL_WINDOWEVENT_MINIMIZED:
                    engine_->subsystem<engine::ApplicationState>().setPaused(true);
                    break;
                case SDL_WINDOWEVENT_RESTORED:
                    engine_->subsystem<engine::ApplicationState>().setPaused(false);
                    break;
                default: break;
            }
            break;
        case SDL_KEYDOWN:
            // Holding the key sends repeated presses, which would flip the mode again and again.
            if (e.key.repeat) break;
            if (e.key.keysym.sym == SDLK_F11) {
                window_.toggleFullscreen();
                syncDisplaySize();
                // Stores the mode the window reports after the toggle, not the one asked for.
                game::PlayerPreferences::noteFullscreen(*engine_, window_.fullscreen());
            } else if (e.key.keysym.sym == SDLK_F3) {
                showFrameTime_ = !showFrameTime_;
            }
            break;
        default: break;
    }
}

// framesRun_ is the zero-based index of the current frame until it is incremented after drawing;
// from there on, framesRun_ - 1 names the frame just drawn.
bool WindowApp::frame() {
    const uint64_t begin = SDL_GetPerformanceCounter();
    double interval = static_cast<double>(begin - lastCounter_) / counterFrequency_;
    lastCounter_ = begin;
    // The first frame after loading has no real interval yet: give it one refresh.
    if (framesRun_ == 0) interval = 1.0 / 60.0;
    // A played script counts frames, not the machine's time.
    if (playing_) {
        interval = PlayScript::kStep;
        // Comes before the poll loop, so that events the script puts in SDL's queue are handled in
        // this same frame.
        play_.pushEvents(framesRun_);
    }

    SDL_Event e;
    while (SDL_PollEvent(&e)) handleEvent(e);

    engine_->tick(static_cast<float>(interval));
    if (options_.map) map_.update(*engine_);

    const int w = window_.drawableWidth(), h = window_.drawableHeight();
    scene_.render(engine_->subsystem<engine::RenderWorld>(), w, h, static_cast<float>(engine_->time().unscaledTime));
    ui_.begin(w, h);
    if (!options_.map) uiRenderer_.draw(*engine_, h);
    if (showFrameTime_) drawOverlay();
    drawNotice();
    ui_.end();

    const uint64_t end = SDL_GetPerformanceCounter();
    // `end` is taken before the swap, so the CPU time leaves out waiting for vsync and the sleep
    // below.
    stats_.add(static_cast<double>(end - begin) / counterFrequency_, interval);
    ++framesRun_;

    // Zero means no limit. With 3, the third call raises framesRun_ to 3, takes the screenshot and
    // returns false.
    bool lastFrame = options_.frames && framesRun_ >= options_.frames;
    // Must happen before the swap, after which the back buffer's contents are undefined.
    if (lastFrame && !options_.screenshot.empty()) {
        std::string error;
        if (!saveScreenshot(options_.screenshot, error)) log(error);
    }
    if (playing_) playScriptStep();
    // Set after the check above, so an end that comes only from the script does not write the
    // --screenshot file; the script's own shots are already saved.
    if (playing_ && play_.quitAt(framesRun_ - 1)) lastFrame = true;
    if (framesRun_ == 1) StartupClock::mark("drawn");
    window_.swap();
    if (framesRun_ == 1) {
        StartupClock::mark("first-frame");
        // A run that ends here has nothing to play.
        if (!lastFrame) openAudio();
    }
    if (!window_.vsync() && !options_.uncapped && !playing_ && !lastFrame) {  // no wait before quitting
        const double spent = static_cast<double>(SDL_GetPerformanceCounter() - begin) / counterFrequency_;
        // A frame that took 6 ms leaves 10.67 ms of the 16.67, cut to SDL_Delay(10): whole
        // milliseconds, rounded down.
        if (spent < 1.0 / 60.0) SDL_Delay(static_cast<Uint32>((1.0 / 60.0 - spent) * 1000.0));
    }
    // Read after the tick, so the frame in which the game asks to quit is still drawn and shown.
    if (application_.quitRequested()) quit_ = true;
    return !quit_ && !lastFrame;
}

// Used for texts drawn outside the canvases, so they grow with the game's UI: 2560 x 1440 gives 2.
float WindowApp::canvasScale() const {
    const engine::Vec2 screen(static_cast<float>(window_.drawableWidth()), static_cast<float>(window_.drawableHeight()));
    return engine::Canvas::scaleWithScreen(screen, {1280, 720}, 0.5f);
}

void WindowApp::drawOverlay() {
    stats_.format(overlayText_, sizeof(overlayText_));
    // Scaled with the canvas (readable but never larger than the game's own texts), and at
    // the top centre: the objective and the countdown sit top left, the pause button top right.
    const float size = std::max(10.0f, 15 * canvasScale());
    const RenderStats& rs = scene_.stats();
    char line2[128];
    std::snprintf(line2, sizeof(line2), "draws %u  meshes %u (culled %u)  particles %u  lamps %u  shadow maps %u",
                  rs.drawCalls + ui_.drawCalls(), rs.instances, rs.culled, rs.particles, rs.lights, rs.shadowMaps);
    // At 1280 x 720 the size is 15, so the panel is 540 pixels wide, starts at x = 370 and is 39
    // high, enough for two lines set 18 apart.
    const float width = 36 * size;
    const float left = (static_cast<float>(window_.drawableWidth()) - width) / 2;
    ui_.rect({left, 4, left + width, 4 + 2.6f * size}, {0, 0, 0, 0.6f});
    TextStyle style;
    style.pixelSize = size;
    style.color = {0.6f, 1.0f, 0.6f, 1};
    style.wrap = false;
    fonts_.drawText(ui_, overlayText_, {left + 6, 6, left + width, 6 + size * 1.3f}, style);
    fonts_.drawText(ui_, line2, {left + 6, 6 + size * 1.2f, left + width, 6 + size * 2.5f}, style);
}

void WindowApp::drawNotice() {
    const std::string_view notice = engine_->subsystem<engine::ApplicationState>().notice();
    if (notice.empty()) return;
    const float scale = canvasScale();
    const float size = std::max(12.0f, 24 * scale);
    const float w = static_cast<float>(window_.drawableWidth()), h = static_cast<float>(window_.drawableHeight());
    // At 1280 x 720 the box is 900 x 67.2 pixels, from x = 190 to 1090 and ending 24 above the
    // bottom edge. In a narrow window the w - 20 limit wins and leaves 10 pixels on either side.
    const float width = std::min(w - 20, 900 * scale), height = 2.8f * size;
    const PixelRect box{(w - width) / 2, h - 24 * scale - height, (w + width) / 2, h - 24 * scale};
    ui_.rect(box, {0.05f, 0.07f, 0.1f, 0.88f});
    TextStyle style;
    style.pixelSize = size;
    style.color = {1, 0.85f, 0.3f, 1};
    style.align = TextAlign::MiddleCenter;
    fonts_.drawText(ui_, notice, {box.x0 + 12, box.y0 + 4, box.x1 - 12, box.y1 - 4}, style);
}

void WindowApp::playScriptStep() {
    // The list is a reused member, so the previous frame's names have to go first.
    shots_.clear();
    play_.shotsAt(framesRun_ - 1, shots_);
    for (const std::string& file : shots_) {
        std::string error;
        if (!saveScreenshot(file, error)) log(error);
    }
}

bool WindowApp::saveScreenshot(const std::string& path, std::string& error) {
    return Screenshot::save(path, window_.drawableWidth(), window_.drawableHeight(), error);
}

int WindowApp::run() {
    std::string error;
    if (!start(error)) {
        std::fprintf(stderr, "ghostline: %s\n", error.c_str());
        return 1;
    }
    // frame() does all the work in the condition, and its last call has already drawn and swapped.
    while (frame()) {
    }
    // Printed even if the window was closed early; the count is of frames measured, not of those
    // asked for.
    if (options_.frames)
        std::printf("ghostline: %llu frames, cpu %.3f ms a frame on average, wall %.3f ms\n",
                    static_cast<unsigned long long>(stats_.frames()), stats_.totalAverageCpuMs(),
                    stats_.totalAverageIntervalMs());
    return 0;
}

}  // namespace app
