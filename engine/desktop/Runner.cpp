// The desktop program: options, booting the library, the real-time loop and the scripted mode.
#include "engine/desktop/Runner.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "engine/base/Log.h"
#include "engine/desktop/Driver.h"
#include "engine/desktop/OffscreenView.h"
#include "engine/desktop/SceneDump.h"
#include "engine/desktop/Window.h"
#include "engine/jni/JniHelper.h"
#include "engine/platform/AudioEngine.h"
#include "engine/platform/Clock.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/SdlAudioBackend.h"
#include "engine/scene/Director.h"

namespace eng::desktop {
namespace {

// Turns a command line into one run of the game. Options and script are parsed before anything
// starts; then the library is started, a view is chosen and launching is finished. After that
// either a Driver plays the script with fixed frames or the real-time loop runs, both working on
// the Director singleton and stopping when it has ended. The dump and the last screenshot are
// written while the scene is still there, and the teardown follows in a fixed order.
volatile std::sig_atomic_t g_stopRequested = 0;

// Only sets a flag, since a signal handler may do very little. The real-time loop reads it before
// each frame and leaves the normal way, so the dump and the teardown still happen.
void onStopSignal(int) { g_stopRequested = 1; }

bool parseCount(const std::string& text, long lo, long hi, long& out) {
    char* end = nullptr;
    // strtol sets errno on overflow but never clears it, so an older error would otherwise make a
    // good number fail.
    errno = 0;
    long v = std::strtol(text.c_str(), &end, 10);
    // The whole text must be the number: "12a" leaves end at the "a" and is refused. Both limits
    // are allowed values, and out keeps its old value on failure.
    if (text.empty() || errno != 0 || *end != '\0' || v < lo || v > hi) return false;
    out = v;
    return true;
}

bool parseSeconds(const std::string& text, double& out) {
    char* end = nullptr;
    errno = 0;
    double v = std::strtod(text.c_str(), &end);
    // Written as !(v >= 0) so that NaN, which strtod accepts as text and which fails every
    // comparison, is refused too. Infinity is caught by the upper limit.
    if (text.empty() || errno != 0 || *end != '\0' || !(v >= 0) || v > 1e7) return false;
    out = v;
    return true;
}

// Splits at the first "x": "720x1280" gives "720" and "1280". A missing number is an empty text,
// which parseCount refuses, and "1x2x3" fails because "2x3" is not a whole number. Both sides are
// at least 1 on success, so a zero width can stand for "no size given".
bool parseFrameSize(const std::string& text, Size& out) {
    size_t x = text.find('x');
    long w = 0, h = 0;
    if (x == std::string::npos || !parseCount(text.substr(0, x), 1, 16384, w) ||
        !parseCount(text.substr(x + 1), 1, 16384, h))
        return false;
    out = Size(static_cast<float>(w), static_cast<float>(h));
    return true;
}

bool hasDisplay() {
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    // A variable that is set but empty counts as no display.
    return (x11 && *x11) || (wayland && *wayland);
}

bool readWholeFile(const std::string& path, std::string& text) {
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return false;
    char buffer[65536];
    size_t n;
    text.clear();
    while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) {
        text.append(buffer, n);
        // Bounds the memory used when the path names something huge or endless.
        if (text.size() > kMaxScriptLine * static_cast<size_t>(kMaxScriptCommands)) break;
    }
    // fread returns 0 at the end of the file as well as on an error; ferror tells them apart.
    bool ok = !std::ferror(f);
    std::fclose(f);
    return ok;
}

void runRealTime(const Options& options) {
    Director* director = Director::getInstance();
    // The steady clock never jumps when the system time is changed, so the time limit stays right.
    const auto start = std::chrono::steady_clock::now();
    long frames = 0;
    while (!director->isEnded() && !g_stopRequested) {
        // The view is asked for anew on each pass and may be absent in a headless run. Its events
        // are polled before mainLoop, so that the coming frame can react to them.
        if (GLView* view = director->getOpenGLView()) {
            if (view->windowShouldClose()) break;
            view->pollEvents();
        }
        director->mainLoop();
        AudioEngine::update(director->getDeltaTime());
        ++frames;
        // Limits are checked after a frame has run, and a negative one is off. With a limit of 3
        // the loop leaves after the third frame.
        if (options.frames >= 0 && frames >= options.frames) break;
        if (options.seconds >= 0 &&
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() >= options.seconds)
            break;
    }
}

} // namespace

std::string usage() {
    return "usage: tessarin [--headless] [--frames N | --seconds S] [--script FILE] [--dump OUT.json]\n"
           "                [--size WxH] [--writable DIR] [--offscreen] [--screenshot OUT.png]\n"
           "  --headless      no window, even when a display is there\n"
           "  --frames N      quit after N frames of the real-time loop\n"
           "  --seconds S     quit after S seconds of the real-time loop\n"
           "  --script FILE   play a script of input events and time steps with fixed 1/60 s frames\n"
           "                  (the format is in engine/desktop/README.md), then quit\n"
           "  --dump OUT.json write the scene tree and the store as JSON when quitting\n"
           "  --size WxH      the frame size in pixels (default 720x1280)\n"
           "  --writable DIR  where the game keeps its files (default $TESSARIN_WRITABLE_DIR or\n"
           "                  ~/.local/share/tessarin/)\n"
           "  --offscreen     draw with no display and no window (EGL's surfaceless platform)\n"
           "  --screenshot OUT.png  draw offscreen and write the last frame as PNG; with --script also\n"
           "                  the frame after each command that ran frames, as OUT-LINE.png\n";
}

bool parseOptions(const std::vector<std::string>& args, Options& options, std::string& error) {
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // Takes the next argument as the value and moves i onto it, so that the loop goes on
        // behind it and does not read the value as an option. A value is taken as it is, even when
        // it starts with dashes.
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) {
                error = arg + " needs a value";
                return false;
            }
            out = args[++i];
            return true;
        };
        std::string v;
        if (arg == "--help" || arg == "-h") {
            // Parsing goes on, so a bad option after --help is still reported as an error.
            options.help = true;
        } else if (arg == "--headless") {
            options.headless = true;
        } else if (arg == "--offscreen") {
            options.offscreen = true;
        } else if (arg == "--screenshot") {
            if (!value(options.screenshot)) return false;
            // A screenshot needs drawn pixels, so it turns offscreen drawing on by itself.
            options.offscreen = true;
        } else if (arg == "--frames") {
            long n = 0;
            if (!value(v)) return false;
            // The upper limit of 2^30 fits an int, so the cast below loses nothing. The comma
            // expression sets the message and then returns false.
            if (!parseCount(v, 0, 1L << 30, n)) return error = "--frames takes a count of frames", false;
            options.frames = static_cast<int>(n);
        } else if (arg == "--seconds") {
            if (!value(v)) return false;
            if (!parseSeconds(v, options.seconds)) return error = "--seconds takes a number of seconds", false;
        } else if (arg == "--script") {
            if (!value(options.script)) return false;
        } else if (arg == "--dump") {
            if (!value(options.dump)) return false;
        } else if (arg == "--writable") {
            if (!value(options.writable)) return false;
        } else if (arg == "--size") {
            if (!value(v)) return false;
            if (!parseFrameSize(v, options.frameSize)) return error = "--size takes WIDTHxHEIGHT in pixels", false;
        } else {
            error = "unknown option " + arg;
            return false;
        }
    }
    return true;
}

std::string stepScreenshotPath(const std::string& screenshot, int line) {
    char number[16];
    // Four digits keep the files in script order when sorted by name; a line number above 9999
    // simply gets longer.
    std::snprintf(number, sizeof number, "-%04d", line);
    std::filesystem::path path(screenshot);
    std::string ext = path.extension().string();
    if (ext.empty()) ext = ".png";
    path.replace_extension();
    return path.string() + number + ext;
}

bool playScript(const std::vector<ScriptCommand>& commands, std::string& error,
                const std::function<bool(const ScriptCommand&)>& afterFrames) {
    using K = ScriptCommand::Kind;
    Driver driver;
    for (const ScriptCommand& cmd : commands) {
        if (Director::getInstance()->isEnded()) break; // the game quit (its quit dialog): the rest is moot
        // Comparing this count after the command shows whether frames ran, whatever the kind of
        // command. A Down only sends its event and leaves it unchanged, while a Tap steps two
        // frames.
        const uint64_t framesBefore = Director::getInstance()->getTotalFrames();
        switch (cmd.kind) {
        case K::Step: driver.step(cmd.frames); break;
        case K::Wait: driver.wait(cmd.seconds); break;
        case K::Tap: driver.tap(cmd.point, cmd.id); break;
        case K::TapNode:
            if (!driver.tapNode(cmd.text)) {
                error = "line " + std::to_string(cmd.line) + ": no node at \"" + cmd.text + "\"";
                return false;
            }
            break;
        case K::Down: driver.down(cmd.id, cmd.point); break;
        case K::Move: driver.move(cmd.id, cmd.point); break;
        case K::Up: driver.up(cmd.id, cmd.point); break;
        case K::Cancel: driver.cancel(cmd.id, cmd.point); break;
        case K::Drag: driver.drag(cmd.point, cmd.to, cmd.frames, cmd.id); break;
        case K::Key: driver.key(cmd.key); break;
        case K::KeyDown: driver.keyDown(cmd.key); break;
        case K::KeyUp: driver.keyUp(cmd.key); break;
        case K::Background: driver.enterBackground(); break;
        case K::Foreground: driver.enterForeground(); break;
        // Once the clock is fixed, Driver::step advances it together with the frames.
        case K::Clock: Clock::setFixed(cmd.seconds); break;
        case K::Dump:
            if (!writeStateJson(cmd.text)) {
                error = "line " + std::to_string(cmd.line) + ": cannot write " + cmd.text;
                return false;
            }
            break;
        case K::Log: log("script: %s", cmd.text.c_str()); break;
        }
        // The callback comes last in the condition, so it is called only when frames ran.
        if (afterFrames && Director::getInstance()->getTotalFrames() != framesBefore && !afterFrames(cmd)) {
            // A message the callback has already set is kept; this one only fills the gap.
            if (error.empty()) error = "line " + std::to_string(cmd.line) + ": cannot go on";
            return false;
        }
    }
    return true;
}

int runDesktop(int argc, char** argv, AppInitHook hook) {
    Options options;
    std::string error;
    // Skips the program name. With an argc of 0 both ends are argv, which gives an empty list and
    // not a reversed range.
    std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
    if (!parseOptions(args, options, error)) {
        std::fprintf(stderr, "tessarin: %s\n%s", error.c_str(), usage().c_str());
        return 2;
    }
    if (options.help) {
        std::fputs(usage().c_str(), stdout);
        return 0;
    }

    // Read the script before anything starts, so that a typo costs nothing.
    std::vector<ScriptCommand> commands;
    if (!options.script.empty()) {
        std::string text;
        if (!readWholeFile(options.script, text)) {
            std::fprintf(stderr, "tessarin: cannot read the script %s\n", options.script.c_str());
            return 2;
        }
        if (!parseScript(text, commands, error)) {
            std::fprintf(stderr, "tessarin: %s: %s\n", options.script.c_str(), error.c_str());
            return 2;
        }
    }

    // Done before the hook runs, so that the application starts with this folder already set. The
    // path is made absolute so that it does not depend on the working directory later.
    if (!options.writable.empty()) {
        std::error_code ec;
        std::filesystem::create_directories(options.writable, ec);
        FileUtils::getInstance()->setWritablePath(std::filesystem::absolute(options.writable, ec).string());
    }

    std::signal(SIGINT, onStopSignal);
    std::signal(SIGTERM, onStopSignal);

    // The delegate says what drawing context it needs before any view with one is made.
    if (!startApplication(hook)) return 1;

    // The width alone tells whether --size was given, because parseFrameSize sets both sides or
    // neither.
    const Size frame = options.frameSize.width > 0 ? options.frameSize : Size(720.f, 1280.f);
    GLView* view = nullptr;
    OffscreenView* offscreen = nullptr;
    const char* forced = std::getenv("TESSARIN_HEADLESS");
    // The order of the branches is the order of precedence: offscreen beats headless, and a window
    // is tried only when no script is given and a display is there.
    if (options.offscreen) {
        // Asked for explicitly (screenshots): no display needed, and no silent fallback to headless.
        std::string why;
        offscreen = OffscreenView::create("Tessarin", frame, &why);
        if (!offscreen) {
            std::fprintf(stderr, "tessarin: cannot draw offscreen: %s\n", why.c_str());
            return 1;
        }
        view = offscreen;
        log("desktop: drawing offscreen at %gx%g", frame.width, frame.height);
    } else if (options.headless || (forced && std::string(forced) == "1")) {
        log("desktop: running headless, as asked");
    } else if (!options.script.empty()) {
        // A script is meant for checks and its frames are not real time, so it never opens a window.
        log("desktop: running headless for the script");
    } else if (!hasDisplay()) {
        log("desktop: no display; running headless");
    } else {
        view = createWindowView("Tessarin", frame);
        if (!view) log("desktop: no window could be opened; running headless");
    }
    // Sound goes to the speakers only with a window: headless and offscreen runs keep the recorder.
    const bool withSound = view && !offscreen;
    if (withSound) {
        // When no device can be opened, the backend set before stays in use and the game runs on.
        if (auto audio = SdlAudioBackend::open()) AudioEngine::setBackend(std::move(audio));
    }
    // Without a window, a requested size still needs a view to carry it. With no --size the view
    // stays null, and finishLaunching leaves the director's view alone.
    if (!view && options.frameSize.width > 0) view = GLView::create("Tessarin", frame);

    if (!finishLaunching(view)) return 1;

    int status = 0;
    if (!options.script.empty()) {
        std::function<bool(const ScriptCommand&)> afterFrames;
        // Otherwise afterFrames stays empty, and playScript skips the step.
        if (offscreen && !options.screenshot.empty()) {
            afterFrames = [&](const ScriptCommand& cmd) {
                const std::string path = stepScreenshotPath(options.screenshot, cmd.line);
                if (offscreen->saveScreenshot(path)) return true;
                // This is the same string that playScript got by reference, so it finds the
                // message already set and reports this one.
                error = "line " + std::to_string(cmd.line) + ": cannot write the screenshot " + path;
                return false;
            };
        }
        if (!playScript(commands, error, afterFrames)) {
            std::fprintf(stderr, "tessarin: %s: %s\n", options.script.c_str(), error.c_str());
            status = 1;
        }
    } else {
        runRealTime(options);
    }
    // Also written after a script has failed, so that the state at the failing line can be looked
    // at. It has to come before the purge.
    if (!options.dump.empty() && !writeStateJson(options.dump)) status = 1;
    if (offscreen && !options.screenshot.empty() && !offscreen->saveScreenshot(options.screenshot)) {
        std::fprintf(stderr, "tessarin: cannot write the screenshot %s\n", options.screenshot.c_str());
        status = 1;
    }

    Director* director = Director::getInstance();
    // The view ends first, while the director is still whole: OffscreenView::end takes its
    // renderer away from the director and frees it with the context current.
    if (GLView* v = director->getOpenGLView()) v->end();
    director->purge();
    if (withSound) AudioEngine::setBackend(nullptr); // closes the device
    // The Java part goes before the engine's singletons; late callbacks from its threads are dropped.
    JniHelper::shutdown();
    return status;
}

} // namespace eng::desktop
