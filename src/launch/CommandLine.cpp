/*
 * Turns argv into Options, with the strict number parsers and the help texts that go with it.
 * parse_command_line walks the arguments once; value() takes a flag's operand, and integer() and
 * real() build on it, using parse_whole and parse_decimal for the syntax and number_text for the
 * bounds in messages. The first failure ends the walk with one message in `error`. Checks that
 * involve two flags wait until the walk is over, so the order of the flags does not matter to
 * them. Ad settings are tried out here but kept as text, to be applied once an engine exists.
 */
#include "launch/CommandLine.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "platform/ads_sdk/AdSettings.h"

namespace wc {

const char* usage_text() {
    return "usage: wildclan [options]\n"
           "  (no options)             open the game window on the menu\n"
           "  --headless               simulate without a window\n"
           "  --scene N|NAME|FILE.json start on this scene or scene file (headless)\n"
           "  --frames N | --seconds S stop after N frames or S simulated seconds\n"
           "  --autoplay [--mission N] let the built-in bot play the missions (N from 0)\n"
           "  --autoplay-journal       the same, printing the coins and clears shown, for the kill test\n"
           "  --mission N              the mission the play scene opens\n"
           "  --monkey                 drive random valid controls (soak runs)\n"
           "  --monkey-journal         the same, writing journal keys for the kill test\n"
           "  --scenario FILE...       run scenario scripts; ends with 'N passed, N failed'\n"
           "  --analytics              print the analytics event table and exit\n"
           "  --list-systems           print the engine's systems in frame order and exit\n"
           "  --data-dir DIR           where prefs.db and analytics.db live\n"
           "  --content-dir DIR        where project.json and the scenes live\n"
           "  --seed N  --fps N        random seed and headless frame rate (default 1 and 60)\n"
           "  --platform android|ios|desktop  --reachable true|false  --quality 0..5\n"
           "  --ad-settings FILE       simulated ad networks' settings (JSON)\n"
           "  --ad-latency S  --ad-fill-rate R  --ad-failure-rate R  --ad-seconds S\n"
           "  --ad-rewarded-choice finish|skip|fail   how the simulated networks behave\n"
           "  --ad-frequency-cap S     seconds at least between two full-screen ads not asked for (0: none)\n"
           "  --screenshot FILE.png    save the window after --frames N frames\n"
           "  --click-on PATH@FRAME    window: click on a control or an object in the world at that frame\n"
           "  --drag-on PATH@FRAME     window: drag across a control from its left to its right end from that frame\n"
           "  --dump PATH              window: print an object's fields when the run ends\n"
           "  --no-sound               the window plays no sound (the game runs as with sound)\n"
           "  --fixed-render-scale     the window draws the 3D view at the picture setting's scale even\n"
           "                           where slow frames on a screen of many pixels would lower it\n"
           "  --record FILE            write what enters the simulation, frame by frame, to FILE\n"
           "  --replay FILE            play a recording again (headless: at full speed; window: Space\n"
           "                           pauses, + and - change the speed) and compare the final state\n"
           "  --replay-any-build       play a recording of other sources or content anyway\n"
           "  --replay-speed X         window replays start at X times the recorded pace (1/8 to 64)\n"
           "  --fps-log                print frame time percentiles at exit (headless: simulation cost)\n"
           "  --verbose                print the debug log\n";
}

const char* no_window_advice() {
    return "the game needs a window: --headless runs without one (--headless --autoplay lets the bot play)";
}

namespace {

std::string number_text(double v) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", v);
    return text;
}

}  // namespace

// A variable that is set but empty counts as unset, otherwise the folder would become "/wildclan"
// at the root. With neither variable the result is relative to the working directory.
std::string default_data_dir() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/wildclan";
    if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.local/share/wildclan";
    return ".wildclan";
}

// `out` may be overwritten even when the result is false, so callers should use it only after
// true.
bool parse_decimal(const std::string& text, double& out) {
    // strtod also takes "inf", "nan" and hex, which no flag or script line means.
    if (text.empty() || text.find_first_not_of("0123456789+-.eE") != std::string::npos) return false;
    // strtod sets errno on a range error but does not clear it on success, so an old ERANGE would
    // make a good number fail.
    errno = 0;
    char* end = nullptr;
    out = std::strtod(text.c_str(), &end);
    // The character filter still lets through text such as "1-2" or "12e"; strtod stops early
    // there and `end` is not at the terminator. "1e999" is read to its end but overflows, which
    // the last two tests catch.
    return *end == '\0' && end != text.c_str() && std::isfinite(out) && errno != ERANGE;
}

// The filter also refuses leading blanks, which strtoll would skip. As in parse_decimal, `out` may
// hold a refused number: "9" with a maximum of 8 leaves 9 there and returns false.
bool parse_whole(const std::string& text, long long min, long long max, long long& out) {
    if (text.empty() || text.find_first_not_of("0123456789+-") != std::string::npos) return false;
    errno = 0;
    char* end = nullptr;
    // Base 10 is fixed, so "010" is ten and not octal eight.
    out = std::strtoll(text.c_str(), &end, 10);
    return *end == '\0' && end != text.c_str() && errno != ERANGE && out >= min && out <= max;
}

// Fills `o` as it goes: after a false return it keeps whatever the flags before the bad one set. A
// repeated single-valued flag overwrites the earlier value, while clicks, drags, dumps, scenario
// files and ad settings add up in the order given.
bool parse_command_line(int argc, char** argv, Options& o, std::string& error) {
    // Leaves out the program name, so argc must be at least 1.
    std::vector<std::string> args(argv + 1, argv + argc);
    for (size_t i = 0; i < args.size(); ++i) {
        // This refers to the element and not to the index, so it still names the flag in messages
        // after value() has moved `i` on to the operand.
        const std::string& a = args[i];
        // Takes the next argument as the operand and steps over it, so the loop does not read it
        // as a flag. An argument that starts with "--" is never an operand: "--record --verbose"
        // fails with "--record needs a value". A single dash passes, so "-5" reaches the number
        // check and is refused there by range. An empty string counts as a value.
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size() || args[i + 1].rfind("--", 0) == 0) {
                error = a + " needs a value";
                return false;
            }
            out = args[++i];
            return true;
        };
        // Adds the syntax and range checks to value(). With "--mission 9" the message is:
        // --mission: expected a whole number from 0 to 8, got "9".
        auto integer = [&](long long min, long long max, long long& out) {
            std::string text;
            if (!value(text)) return false;
            if (!parse_whole(text, min, max, out)) {
                error = a + ": expected a whole number from " + std::to_string(min) + " to " + std::to_string(max) +
                        ", got \"" + text + "\"";
                return false;
            }
            return true;
        };
        // A number above `min` (or from it, when `min_allowed`) and at most `max`.
        auto real = [&](double min, bool min_allowed, double max, double& out) {
            std::string text;
            if (!value(text)) return false;
            // The lower bound is either included or not: "--seconds 0" is refused because min is 0
            // and not allowed, while "--fps 1" passes because kMinFps is allowed. The upper bound
            // is always included.
            if (!parse_decimal(text, out) || out < min || (out == min && !min_allowed) || out > max) {
                error = a + ": expected a number " + (min_allowed ? "from " : "above ") + number_text(min) +
                        (min_allowed ? " to " : " and at most ") + number_text(max) + ", got \"" + text + "\"";
                return false;
            }
            return true;
        };
        long long n;
        double d;
        std::string s;
        // The two journal flags switch on their mode as well, so --monkey-journal works without
        // --monkey.
        if (a == "--headless") o.headless = true;
        else if (a == "--autoplay") o.autoplay = true;
        else if (a == "--monkey") o.monkey = true;
        else if (a == "--monkey-journal") o.monkey = o.monkey_journal = true;
        else if (a == "--autoplay-journal") o.autoplay = o.autoplay_journal = true;
        else if (a == "--analytics") o.analytics = true;
        else if (a == "--list-systems") o.list_systems = true;
        else if (a == "--verbose") o.verbose = true;
        else if (a == "--fps-log") o.fps_log = true;
        else if (a == "--no-sound") o.no_sound = true;
        else if (a == "--fixed-render-scale") o.fixed_render_scale = true;
        else if (a == "--help" || a == "-h") o.help = true;
        else if (a == "--mission") {
            // The range check comes before the cast, so the narrowing to int cannot lose anything.
            if (!integer(0, 8, n)) return false;
            o.mission = int(n);
        } else if (a == "--scene") {
            if (!value(o.scene)) return false;
        } else if (a == "--frames") {
            if (!integer(0, 1LL << 40, n)) return false;
            o.frames = n;
        } else if (a == "--seconds") {
            if (!real(0, false, kMaxRunSeconds, d)) return false;
            o.seconds = d;
        } else if (a == "--scenario") {
            while (i + 1 < args.size() && args[i + 1].rfind("--", 0) != 0) o.scenarios.push_back(args[++i]);
            // The loop above stops at the next argument that starts with "--", so "--scenario
            // a.json b.json --verbose" gives two files and then a flag.
            if (o.scenarios.empty()) {
                error = "--scenario needs at least one file";
                return false;
            }
        } else if (a == "--data-dir") {
            if (!value(o.data_dir)) return false;
            // An empty folder name would quietly mean the player's own data folder.
            if (o.data_dir.empty()) {
                error = "--data-dir: expected a folder, got \"\"";
                return false;
            }
        } else if (a == "--content-dir") {
            if (!value(o.content_dir)) return false;
        } else if (a == "--screenshot") {
            if (!value(o.screenshot)) return false;
        } else if (a == "--click-on" || a == "--drag-on") {
            if (!value(s)) return false;
            // Splits at the last '@', so the path may contain one itself: "a@b@30" is path "a@b"
            // at frame 30. "@30" has no path and "a@" has no frame, and both are refused.
            size_t at = s.rfind('@');
            long long frame = 0;
            if (at == std::string::npos || at == 0 || !parse_whole(s.substr(at + 1), 0, 1LL << 40, frame)) {
                error = a + ": expected PATH@FRAME, got \"" + s + "\"";
                return false;
            }
            (a == "--click-on" ? o.clicks_on : o.drags_on).push_back({s.substr(0, at), frame});
        } else if (a == "--record") {
            if (!value(o.record)) return false;
        } else if (a == "--replay") {
            if (!value(o.replay)) return false;
        } else if (a == "--replay-any-build") {
            o.replay_any_build = true;
        } else if (a == "--replay-speed") {
            if (!real(0.125, true, 64, d)) return false;
            o.replay_speed = d;
        } else if (a == "--dump") {
            if (!value(s)) return false;
            o.dumps.push_back(s);
        } else if (a == "--seed") {
            // The range keeps the seed non-negative and within long long, so the cast to uint64_t
            // keeps its value.
            if (!integer(0, (1LL << 62), n)) return false;
            o.seed = uint64_t(n);
        } else if (a == "--fps") {
            if (!real(kMinFps, true, kMaxFps, d)) return false;
            o.fps = d;
        } else if (a == "--platform") {
            if (!value(s)) return false;
            // Checked here because make_engine passes the name to parse_platform without looking
            // at a result.
            if (s != "android" && s != "ios" && s != "desktop") {
                error = "--platform: expected android, ios or desktop, got \"" + s + "\"";
                return false;
            }
            o.platform = s;
        } else if (a == "--reachable") {
            if (!value(s)) return false;
            if (s != "true" && s != "false") {
                error = "--reachable: expected true or false, got \"" + s + "\"";
                return false;
            }
            o.reachable = s == "true";
        } else if (a == "--quality") {
            if (!integer(0, 5, n)) return false;
            o.quality = int(n);
        } else if (a == "--ad-settings") {
            if (!value(o.ad_settings_file)) return false;
        } else if (a == "--ad-latency" || a == "--ad-fill-rate" || a == "--ad-failure-rate" || a == "--ad-seconds" ||
                   a == "--ad-rewarded-choice" || a == "--ad-frequency-cap") {
            if (!value(s)) return false;
            // A scratch object that only tests the value, so a bad one is reported with its flag
            // before any engine is built.
            AdSettings check;
            std::string what;
            // The setting's name is the flag's without "--ad-", but for --ad-seconds, which sets "ad_seconds".
            const std::string name = a == "--ad-seconds" ? "ad_seconds" : a.substr(5);
            // Dropping the five characters of "--ad-" turns "--ad-fill-rate" into "fill-rate".
            if (!check.set(name, s, what)) {
                error = a + ": " + what;
                return false;
            }
            // Kept as text and in order, because configure_ad_networks has to apply these after
            // the settings files for the flags to win.
            o.ad_settings.emplace_back(name, s);
        } else {
            error = "unknown option \"" + a + "\" (see --help)";
            return false;
        }
    }
    // The journal variants are covered too, since they set autoplay or monkey.
    if (!o.replay.empty() && (!o.record.empty() || o.autoplay || o.monkey || !o.scenarios.empty())) {
        error = "--replay plays a recording on its own: not with --record, --autoplay, --monkey or --scenario";
        return false;
    }
    // This asks whether --frames was given, not whether it is above zero.
    if (!o.screenshot.empty() && !o.frames) {
        error = "--screenshot needs --frames N";
        return false;
    }
    return true;
}

}  // namespace wc
