/*
 * Plays scenario scripts on headless engines and reduces the result to an exit code. run_scenarios
 * takes the files one after another, in a child process each where fork is available;
 * run_scenario_file reads and parses one, builds its engine and hands both to a Runner. The Runner
 * executes the lines in order, finding objects by selector and reaching their fields and methods
 * through the class registry. A mistake in the script is thrown as ScriptError and ends that file,
 * while an unmet expectation is only counted and the script goes on. The current line and the
 * frame time are state shared by the Runner's methods.
 */
#include "drivers/ScenarioRunner.h"

#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <limits>

#include "drivers/Scenario.h"
#include "launch/EngineSetup.h"
#include "platform/ads_sdk/MobileAdsSdk.h"
#include "platform/core/Engine.h"
#include "platform/core/Registry.h"
#include "platform/input/Input.h"
#include "platform/placement_net/PlacementNetwork.h"

namespace wc {

// Builds the text that the dump command prints. The two halves of "active" are the object's own
// flag and the effective one, so an object that is switched on under an inactive parent reads
// "self/no".
std::string describe_object(const Engine& engine, const GameObject& o) {
    std::string out = "object \"" + o.name() + "\" tag " + o.tag() + " layer " + std::to_string(o.layer()) + " active " +
                      (o.active_self() ? "self" : "no") + "/" + (o.active_in_hierarchy() ? "hierarchy" : "no");
    Vec3 p = o.transform().position();
    out += " at (" + std::to_string(p.x) + ", " + std::to_string(p.y) + ", " + std::to_string(p.z) + ")\n";
    for (auto& c : o.components()) {
        out += "  " + c->class_info().name + (c->enabled() ? "" : " (disabled)") + "\n";
        // Values pass through the same write() that "expect field" compares, so a dump shows what
        // an expectation would see, in JSON form with strings in quotes.
        for (const FieldInfo* f : c->class_info().all_fields()) out += "    " + f->name + " = " + f->write(*c).dump() + "\n";
    }
    // Each engine system may append its own lines about the object after the component fields.
    for (auto& s : engine.systems()) s->describe(o, out);
    return out;
}

namespace fs = std::filesystem;

namespace {

// A script error ends the file with exit code 2.
struct ScriptError {
    std::string message;
};

// Gives a script word its type. Quotes force a string, so "5" in quotes stays text while a bare 5
// becomes a number; a bare none becomes null, and a bare word that fits no other form is a string.
Json word_to_json(const ScenarioWord& w) {
    if (w.quoted) return w.text;
    const std::string& t = w.text;
    if (t == "true") return true;
    if (t == "false") return false;
    if (t == "none") return nullptr;
    long long i;
    // Whole numbers are tried before decimals so that 5 stays an integer in the JSON instead of
    // turning into a floating-point value.
    if (parse_whole(t, std::numeric_limits<long long>::min(), std::numeric_limits<long long>::max(), i)) return i;
    double d;
    if (parse_decimal(t, d)) return d;
    return t;
}

// The parts of "Component.member" or "Component.member[k]", as split by field_path.
struct FieldPath {
    std::string component;
    std::string field;
    // -1 means that no index was written; field_path refuses negative ones, so the two cannot be
    // confused.
    long index = -1;
};

// Plays one scenario on one engine. It is also the RefResolver handed to field reads and method
// calls, which is how a selector written as a value becomes an object.
class Runner : public RefResolver {
public:
    Runner(const Scenario& scenario, Engine& engine, double& frame_time)
        : scenario_(scenario), engine_(engine), frame_time_(frame_time) {}

    int run() {
        for (const ScenarioLine& line : scenario_.lines) {
            // Must be set before execute: w(), record and check_pace all read the current line
            // through this pointer.
            line_ = &line;
            try {
                execute(line);
            } catch (const ScriptError& e) {
                // The first script error ends the file without the summary line below, whatever
                // the expectations gave before it.
                std::fprintf(stderr, "%s:%d: script error: %s\n", scenario_.file.c_str(), line.number, e.message.c_str());
                return kScenarioScriptError;
            }
        }
        std::printf("%s: %d expectation(s) met, %d failed\n", scenario_.file.c_str(), passed_, failed_);
        return failed_ ? kScenarioFailed : kScenarioPassed;
    }

    // Selectors as reference values (set, call arguments).
    GameObject* resolve(const std::string& text, std::string& error) override {
        // Prefabs are accepted only here, as values. select() does not know the prefix, so a
        // command cannot use a prefab as its target. The cast is needed because the interface
        // returns a non-const pointer.
        if (text.rfind("prefab:", 0) == 0) return const_cast<GameObject*>(engine_.content.prefab(text.substr(7), error));
        try {
            GameObject* o = select(text);
            if (!o) error = "\"" + text + "\" selects no object";
            return o;
        } catch (const ScriptError& e) {
            // The exception stops here and becomes an error text, so it does not unwind through
            // the field read or method call that asked. The Set and Call commands then raise it
            // again as a script error.
            error = e.message;
            return nullptr;
        }
    }
    ContentLibrary* content() override { return &engine_.content; }

private:
    // Being noreturn lets functions such as select() end in this call without returning a value.
    [[noreturn]] void script_error(const std::string& message) { throw ScriptError{message}; }

    const std::string& w(size_t i) const { return line_->word(i); }

    // ---- selectors ----

    static std::pair<std::string, long> split_index(const std::string& text, const std::string& what) {
        // "Enemy#2" gives {"Enemy", 2}, and "Enemy" alone gives index 0, the first match. Trailing
        // characters, as in "#2x", and negative indexes are script errors.
        size_t hash = text.find('#');
        if (hash == std::string::npos) return {text, 0};
        char* end = nullptr;
        long k = std::strtol(text.c_str() + hash + 1, &end, 10);
        if (*end != '\0' || k < 0) throw ScriptError{"bad index in " + what + " selector \"" + text + "\""};
        return {text.substr(0, hash), k};
    }

    // None when the selector is well formed but matches nothing; a script error when it is malformed.
    GameObject* select(const std::string& sel) {
        if (size_t at = sel.rfind('@'); at != std::string::npos) {
            GameObject* owner = select(sel.substr(0, at));
            // A missing owner is passed on as "no match", which lets "expect exists" answer false
            // for the whole chain. A missing component or field on an owner that was found is a
            // script error instead.
            if (!owner) return nullptr;
            FieldPath path = field_path(sel.substr(at + 1));
            Component& c = component_of(*owner, path.component);
            const FieldInfo& f = field_of(c, path.field);
            if (!f.target) script_error(path.component + "." + path.field + " is not a reference field");
            // A reference may point to an object or to a component; a component stands for the
            // object it sits on. An empty reference fails both casts and ends as "no match".
            Object* target = f.target(c, path.index);
            if (auto* o = dynamic_cast<GameObject*>(target)) return o;
            if (auto* comp = dynamic_cast<Component*>(target)) return &comp->game_object();
            return nullptr;
        }
        if (!sel.empty() && sel[0] == '/') {
            std::string path = sel.substr(1);
            size_t slash = path.find('/');
            std::string head = path.substr(0, slash);
            // For "/A/B/C" the head is "A" and "B/C" is looked up below it. Several roots may
            // share a name, so when one lacks the child path the search goes on to the next.
            for (GameObject* root : engine_.world.roots()) {
                if (root->name() != head) continue;
                if (slash == std::string::npos) return root;
                if (Transform* t = root->transform().find(path.substr(slash + 1))) return &t->game_object();
            }
            return nullptr;
        }
        if (sel.rfind("name:", 0) == 0) return engine_.world.find_any(sel.substr(5));
        if (sel.rfind("tag:", 0) == 0) {
            auto [tag, k] = split_index(sel.substr(4), "tag");
            auto all = engine_.world.find_all_with_tag(tag);
            // An index past the end is "no match", not an error: with three tagged objects, #2 is
            // the last and #3 selects nothing.
            return size_t(k) < all.size() ? all[size_t(k)] : nullptr;
        }
        if (sel.rfind("type:", 0) == 0) {
            auto [type, k] = split_index(sel.substr(5), "type");
            const ClassInfo* info = Registry::instance().find(type);
            if (!info) script_error("no component class called \"" + type + "\"");
            // The index counts objects, not components: two components of the class on one object
            // take one place. Only neighbouring entries are compared, so this relies on the world
            // listing an object's components together.
            std::vector<GameObject*> objects;
            for (Component* c : engine_.world.find_components(*info))
                if (objects.empty() || objects.back() != &c->game_object()) objects.push_back(&c->game_object());
            return size_t(k) < objects.size() ? objects[size_t(k)] : nullptr;
        }
        script_error("bad selector \"" + sel + "\" (use /A/B, name:X, tag:T[#k], type:C[#k] or SEL@Component.field)");
    }

    // For commands that cannot go on without an object: "no match" becomes a script error here,
    // where select() would return null.
    GameObject& require(const std::string& sel) {
        GameObject* o = select(sel);
        if (!o) script_error("\"" + sel + "\" selects no object");
        return *o;
    }

    // "Health.items[2]" gives component "Health", field "items" and index 2. Both sides of the
    // first dot must be non-empty. The call command uses the same split, with a method name in the
    // field's place.
    FieldPath field_path(const std::string& text) {
        size_t dot = text.find('.');
        if (dot == std::string::npos || dot == 0 || dot + 1 == text.size())
            script_error("expected Component.member, got \"" + text + "\"");
        FieldPath p{text.substr(0, dot), text.substr(dot + 1), -1};
        if (size_t open = p.field.find('['); open != std::string::npos) {
            char* end = nullptr;
            p.index = std::strtol(p.field.c_str() + open + 1, &end, 10);
            // The number must end exactly at a closing bracket that is the last character. The
            // check has to come before the field is shortened below, because end points into that
            // string.
            if (*end != ']' || end[1] != '\0' || p.index < 0) script_error("bad index in \"" + text + "\"");
            p.field = p.field.substr(0, open);
        }
        return p;
    }

    // Tells two mistakes apart: a class name the registry does not know, which is probably a typo,
    // and a known class that this object does not carry.
    Component& component_of(GameObject& object, const std::string& name) {
        const ClassInfo* info = Registry::instance().find(name);
        if (!info) script_error("no component class called \"" + name + "\"");
        Component* c = object.get_component(*info);
        if (!c) script_error("object \"" + object.name() + "\" has no " + name);
        return *c;
    }

    const FieldInfo& field_of(Component& c, const std::string& name) {
        const FieldInfo* f = c.class_info().find_field(name);
        if (!f) script_error(c.class_info().name + " has no field \"" + name + "\"");
        return *f;
    }

    // ---- expectations ----

    static bool compare(double a, const std::string& op, double b) {
        // The tolerance absorbs the error of float values widened to double, such as 0.1f against
        // 0.1. It also means that 1.00005 is both "== 1" and "> 1", since the strict comparisons
        // have no slack.
        if (op == "==") return std::abs(a - b) <= 1e-4;
        if (op == "!=") return std::abs(a - b) > 1e-4;
        if (op == "<") return a < b;
        if (op == "<=") return a <= b + 1e-9;
        if (op == ">") return a > b;
        if (op == ">=") return a >= b - 1e-9;
        // Not reached from expect_value, which passes the operator through check_op first.
        return false;
    }

    void check_op(const std::string& op) {
        if (op != "==" && op != "!=" && op != "<" && op != "<=" && op != ">" && op != ">=")
            script_error("unknown comparison \"" + op + "\" (use == != < <= > >=)");
    }

    // Counts the result and reports a failure without throwing, so one run can show every unmet
    // expectation up to the end of the script or its first script error.
    void record(bool ok, const std::string& what, const std::string& expected, const std::string& actual) {
        if (ok) {
            ++passed_;
            return;
        }
        ++failed_;
        std::fprintf(stderr, "%s:%d: FAILED %s: expected %s, actual %s\n", scenario_.file.c_str(), line_->number,
                     what.c_str(), expected.c_str(), actual.c_str());
    }

    // Two numbers may be compared with any operator, other values only with == and !=. Values of
    // different types are simply unequal, but ordering them is a script error: "expect event X >
    // 0" ends the file when the event has no value, because the actual value is then null.
    void expect_value(const std::string& what, const Json& actual, const std::string& op, const ScenarioWord& word) {
        check_op(op);
        Json expected = word_to_json(word);
        bool ok;
        if (expected.is_number() && actual.is_number()) {
            ok = compare(actual.get<double>(), op, expected.get<double>());
        } else if (op == "==" || op == "!=") {
            bool equal = expected.is_string() && actual.is_string()
                             ? expected.get<std::string>() == actual.get<std::string>()
                             : expected == actual;
            ok = op == "==" ? equal : !equal;
        } else {
            script_error("\"" + op + "\" compares numbers only");
        }
        record(ok, what, op + " " + (word.quoted ? "\"" + word.text + "\"" : word.text),
               actual.is_null() ? "none" : actual.dump());
    }

    void expect(const ScenarioLine& line) {
        const std::string& kind = w(1);
        size_t n = line.words.size();
        // The count includes "expect" and the kind, which the message leaves out: need(6) reports
        // that four words are taken.
        auto need = [&](size_t words) {
            if (n != words) script_error("\"expect " + kind + "\" takes " + std::to_string(words - 2) + " word(s)");
        };
        if (kind == "pref") {
            need(6);
            const std::string& type = w(2);
            const std::string& key = w(3);
            Json actual;
            if (type == "int") actual = engine_.prefs.get_int(key);
            else if (type == "float") actual = engine_.prefs.get_float(key);
            else if (type == "string") actual = engine_.prefs.get_string(key);
            else script_error("pref type must be int, float or string");
            // The whole word is passed, not just its text, because its quotes decide the type: a
            // string pref holding 5 equals a quoted "5" but not a bare 5.
            expect_value("pref " + key, actual, w(4), line.words[5]);
        } else if (kind == "field") {
            need(6);
            GameObject& object = require(w(2));
            FieldPath path = field_path(w(3));
            Component& c = component_of(object, path.component);
            Json actual = field_of(c, path.field).write(c);
            if (path.index >= 0) {
                // Indexing something that is not an array, or past its end, is a mistake in the
                // script and ends the file; it does not count as a failed expectation.
                if (!actual.is_array()) script_error(path.field + " is not an array");
                if (size_t(path.index) >= actual.size())
                    script_error(path.field + " has " + std::to_string(actual.size()) + " item(s)");
                actual = actual[size_t(path.index)];
            }
            expect_value(w(2) + " " + w(3), actual, w(4), line.words[5]);
        } else if (kind == "active" || kind == "exists") {
            need(4);
            // Checked before use, since the comparison below would take any other word, such as
            // "yes", for false.
            if (w(3) != "true" && w(3) != "false") script_error("expected true or false");
            // Whether an object exists is a question; whether a missing one is active is a mistake in the script.
            GameObject* o = kind == "exists" ? select(w(2)) : &require(w(2));
            bool actual = kind == "exists" ? o != nullptr : o->active_in_hierarchy();
            record(actual == (w(3) == "true"), kind + " " + w(2), w(3), actual ? "true" : "false");
        } else if (kind == "timescale") {
            need(4);
            expect_value("timescale", engine_.time.time_scale(), w(2), line.words[3]);
        } else if (kind == "time") {
            need(4);
            expect_value("time", engine_.time.time(), w(2), line.words[3]);
        } else if (kind == "event") {
            need(5);
            auto v = engine_.analytics.last_value(w(2));
            // An event without a value becomes null, so "expect event X == none" holds for it.
            expect_value("event " + w(2), v ? Json(*v) : Json(nullptr), w(3), line.words[4]);
        } else if (kind == "events") {
            need(5);
            expect_value("events " + w(2), engine_.analytics.count(w(2)), w(3), line.words[4]);
        } else if (kind == "log" || kind == "nolog") {
            need(3);
            bool found = engine_.log.contains(w(2));
            bool ok = kind == "log" ? found : !found;
            record(ok, kind + " \"" + w(2) + "\"", kind == "log" ? "a line containing it" : "no line containing it",
                   found ? "found" : "not found");
        } else {
            script_error("unknown expectation \"" + kind + "\"");
        }
    }

    // ---- commands ----

    // A line that would run for longer than a few minutes is refused once its pace is known, with
    // the time it would have taken: a script is a test, not a soak.
    static constexpr double kMaxLineSeconds = 300;
    static constexpr double kPaceSeconds = 2;  // wall time measured before the projection is trusted

    void check_pace(std::chrono::steady_clock::time_point start, long long done, double total) {
        const double spent = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (spent < kPaceSeconds || done <= 0) return;
        // Average cost so far times the frames of the whole line. If the first 500 of 100000
        // frames took 2 s, that is 4 ms a frame and 400 s in total, over the limit of 300, so the
        // line is refused. The callers ask after every frame, so a line that slows down later is
        // caught too.
        const double projected = spent / double(done) * total;
        if (projected <= kMaxLineSeconds) return;
        char what[160];
        // snprintf cuts the message to the buffer, so a long word from the script cannot overrun
        // it.
        std::snprintf(what, sizeof what,
                      "%s %s would take about %.0f minutes (%.2f ms a frame); a line may run for %.0f minutes at most",
                      line_->words[0].text.c_str(), w(1).c_str(), projected / 60, spent / double(done) * 1000,
                      kMaxLineSeconds / 60);
        script_error(what);
    }

    void run_frames(long long count) {
        const auto start = std::chrono::steady_clock::now();
        for (long long i = 0; i < count; ++i) {
            engine_.step(frame_time_);
            check_pace(start, i + 1, double(count));
        }
    }

    // Frames until `seconds` of scaled time have passed. The game may change the time scale
    // meanwhile, so the frame count is checked as it goes as well as up front.
    void run_seconds(double seconds) {
        // The target is in game time, so at time scale 0.5 a line of 10 seconds needs about 20
        // seconds' worth of frames.
        const double target = engine_.time.time() + seconds;
        const auto start = std::chrono::steady_clock::now();
        long long frames = 0;
        // The small slack counts the target as reached when the clock falls short of it by
        // rounding alone, which would otherwise cost one more frame.
        while (engine_.time.time() < target - 1e-9) {
            double scale = engine_.time.time_scale();
            // At scale 0 the clock stands still and the loop would not end. The test is inside the
            // loop because a step may let the game pause itself.
            if (scale <= 0) script_error("seconds at time scale 0 would never end; use frames");
            // Frames still needed at the present scale. The parser's limit of 1e6 seconds is 6e7
            // frames at 60 Hz and scale 1, which passes, but 1.2e8 at scale 0.5, which is over
            // kMaxFrames and refused.
            double left = (target - engine_.time.time()) / (frame_time_ * scale);
            if (frames + left > double(ScenarioLimits::kMaxFrames))
                script_error("seconds " + w(1) + " would take more than " + std::to_string(ScenarioLimits::kMaxFrames) +
                             " frames at time scale " + std::to_string(scale) + "; use fewer seconds");
            engine_.step(frame_time_);
            ++frames;
            check_pace(start, frames, double(frames) + left);
        }
    }

    // Carries out one line. The word indexes are not checked here; they rest on the parser having
    // enforced each command's word count. Commands with optional words look at words.size()
    // themselves.
    void execute(const ScenarioLine& line) {
        Input* input = engine_.system<Input>();
        switch (line.command) {
            case ScenarioCommand::Seed: engine_.random.seed(uint64_t(whole_word(1))); break;
            // Writes through the reference, so the new step length holds for all later frames and
            // seconds lines. kMinFps keeps the divisor away from zero.
            case ScenarioCommand::Fps: frame_time_ = 1.0 / real_word(1); break;
            case ScenarioCommand::Platform:
                if (!parse_platform(w(1), engine_.device.platform)) script_error("platform must be android, ios or desktop");
                break;
            case ScenarioCommand::Reachable: engine_.device.network_reachable = bool_word(1); break;
            case ScenarioCommand::Timescale: engine_.time.set_time_scale(float(real_word(1))); break;
            case ScenarioCommand::Quality: engine_.device.graphics_quality = int(whole_word(1)); break;
            case ScenarioCommand::Pref: {
                const std::string& type = w(1);
                if (type == "int") engine_.prefs.set_int(w(2), int32_t(whole_word(3)));
                else if (type == "float") engine_.prefs.set_float(w(2), float(real_word(3)));
                else if (type == "string") engine_.prefs.set_string(w(2), w(3));
                else script_error("pref type must be int, float or string");
                break;
            }
            case ScenarioCommand::Load: load(w(1)); break;
            case ScenarioCommand::Frames: run_frames(whole_word(1)); break;
            case ScenarioCommand::Seconds: run_seconds(real_word(1)); break;
            case ScenarioCommand::Call: {
                GameObject& object = require(w(1));
                FieldPath path = field_path(w(2));
                Component& c = component_of(object, path.component);
                const MethodInfo* m = c.class_info().find_method(path.field);
                if (!m) script_error(path.component + " has no method \"" + path.field + "\"");
                Json args = Json::array();
                // Words 0 to 2 are the command, the selector and the method; the rest become
                // arguments, each typed by word_to_json.
                for (size_t i = 3; i < line.words.size(); ++i) args.push_back(word_to_json(line.words[i]));
                std::string error;
                if (!m->call(c, args, *this, error)) script_error(error);
                break;
            }
            case ScenarioCommand::Set: {
                GameObject& object = require(w(1));
                FieldPath path = field_path(w(2));
                Component& c = component_of(object, path.component);
                const FieldInfo& f = field_of(c, path.field);
                if (path.index >= 0) script_error("set takes a whole field, not an item");
                std::string error;
                // Passing *this lets a reference field take a selector or a "prefab:" name as its
                // new value.
                if (!f.read(c, word_to_json(line.words[3]), *this, error)) script_error(w(2) + ": " + error);
                break;
            }
            case ScenarioCommand::Teleport: {
                GameObject& object = require(w(1));
                Vec3 p(float(real_word(2)), float(real_word(3)), float(real_word(4)));
                // Five words place the object at X Y Z and seven add the position of SEL2: "1 0 0
                // rel" an object at (5, 2, 0) lands on (6, 2, 0). Six words are refused.
                if (line.words.size() > 5) {
                    if (line.words.size() != 7 || w(5) != "rel") script_error("expected teleport SEL X Y Z [rel SEL2]");
                    p += require(w(6)).transform().position();
                }
                object.transform().set_position(p);
                // Systems are told only after the position is set, so what they read from the
                // object is already the new place.
                for (auto& s : engine_.systems()) s->object_teleported(object);
                break;
            }
            case ScenarioCommand::Activate: require(w(1)).set_active(bool_word(2)); break;
            case ScenarioCommand::Destroy: engine_.world.destroy_immediate(&require(w(1))); break;
            case ScenarioCommand::Axis:
                if (!Input::has_axis(w(1))) script_error("no axis called \"" + w(1) + "\" (Horizontal, Vertical)");
                input->set_axis(w(1), float(real_word(2)));
                break;
            case ScenarioCommand::Button:
            case ScenarioCommand::Key:
                // Only button names are checked against a known set; a key name goes to the input
                // system as it stands.
                if (line.command == ScenarioCommand::Button && !Input::has_button(w(1)))
                    script_error("no button called \"" + w(1) + "\" (Jump, Fire1)");
                if (w(2) != "down" && w(2) != "up") script_error("expected down or up");
                if (line.command == ScenarioCommand::Button) input->set_button(w(1), w(2) == "down");
                else input->set_key(w(1), w(2) == "down");
                break;
            case ScenarioCommand::Touch:
                // The finger is an optional last word, and finger 0 is used without it. Untouch
                // has the same default, so a plain touch and a plain untouch belong together.
                input->set_touch(line.words.size() > 3 ? int(real_word(3)) : 0,
                                 Vec2(float(real_word(1)), float(real_word(2))));
                break;
            case ScenarioCommand::Untouch: input->release_touch(line.words.size() > 1 ? int(real_word(1)) : 0); break;
            case ScenarioCommand::Expect: expect(line); break;
            case ScenarioCommand::Ad: ad_command(line); break;
            case ScenarioCommand::Dump: dump(require(w(1))); break;
        }
    }

    // "ad close" closes the full-screen ad on screen; "ad NAME VALUE" changes a setting of both networks.
    void ad_command(const ScenarioLine& line) {
        auto* sdk = engine_.system<MobileAdsSdk>();
        auto* net = engine_.system<PlacementNetwork>();
        if (w(1) == "close") {
            if (line.words.size() != 2) script_error("\"ad close\" takes no value");
            // Both networks are told to close, since the script does not say which one has the ad
            // on screen.
            sdk->close_shown_ad();
            net->close_shown();
            return;
        }
        if (line.words.size() != 3) script_error("expected ad close | ad SETTING VALUE");
        std::string error;
        // Both networks must accept the setting. If the first refuses it, the second is not asked,
        // and the error text is from whichever refused.
        if (!sdk->settings.set(w(1), w(2), error) || !net->settings.set(w(1), w(2), error)) script_error(error);
    }

    void load(const std::string& what) {
        std::string error;
        bool ok;
        // A name ending in ".json" is a file path; anything else is looked up among the engine's
        // scenes by name.
        if (what.size() > 5 && what.compare(what.size() - 5, 5, ".json") == 0) {
            fs::path path = what;
            if (path.is_relative()) {
                // A relative path is tried beside the script first, so a script and its scenes can
                // be moved together. If nothing is there, the path is left relative to the working
                // directory.
                fs::path beside = fs::path(scenario_.file).parent_path() / what;
                if (fs::exists(beside)) path = beside;
            }
            ok = engine_.scenes.load_file_now(path.string(), error);
        } else {
            int index = engine_.scenes.index_of(what);
            if (index < 0) script_error("no scene \"" + what + "\"");
            ok = engine_.scenes.load_now(index, error);
        }
        if (!ok) script_error(error);
    }

    void dump(GameObject& o) { std::printf("%s", describe_object(engine_, o).c_str()); }

    // The parser has checked each command's numbers against their range.
    long long whole_word(size_t i) {
        // Lines keep their words as text, so the number is converted again on use. The full range
        // is allowed here, and the narrowing casts in execute rely on the parser's tighter bounds.
        long long n;
        if (!parse_whole(w(i), std::numeric_limits<long long>::min(), std::numeric_limits<long long>::max(), n))
            script_error("expected a whole number, got \"" + w(i) + "\"");
        return n;
    }
    double real_word(size_t i) {
        double d;
        if (!parse_decimal(w(i), d)) script_error("expected a number, got \"" + w(i) + "\"");
        return d;
    }
    bool bool_word(size_t i) {
        if (w(i) != "true" && w(i) != "false") script_error("expected true or false, got \"" + w(i) + "\"");
        return w(i) == "true";
    }

    // The scenario, the engine and the frame time are borrowed and must outlive the Runner.
    const Scenario& scenario_;
    Engine& engine_;
    double& frame_time_;
    const ScenarioLine* line_ = nullptr;
    int passed_ = 0;
    int failed_ = 0;
};

}  // namespace

// Runs one script from reading to exit code. An unreadable file, a parse error and an engine that
// fails to start all return kScenarioScriptError, the same code as a mistake found while running.
int run_scenario_file(const std::string& path, const Options& options) {
    std::string text;
    std::string error;
    if (!read_scenario_file(path, text, error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return kScenarioScriptError;
    }
    Scenario scenario;
    if (!parse_scenario(text, path, scenario, error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return kScenarioScriptError;
    }
    Options run = options;
    // Declared before the engine so that it is destroyed after it: the engine's data directory
    // must outlast the engine.
    TempDir temp;
    // Without a data_dir each script starts in a directory of its own. One given in the options is
    // used as it is, by every file of the run.
    if (run.data_dir.empty()) run.data_dir = temp.make("wildclan-scenario");
    auto engine = make_engine(run, /*headless=*/true);
    if (!engine->ok()) {
        std::fprintf(stderr, "%s\n", engine->error().c_str());
        return kScenarioScriptError;
    }
    engine->log.set_limit(0);  // a script may look for any line it caused, however long it ran
    // The starting step, 1/60 s unless the options give a rate. The Runner holds a reference to
    // this variable, and the fps command changes it.
    double frame_time = 1.0 / options.fps.value_or(60.0);
    Runner runner(scenario, *engine, frame_time);
    return runner.run();
}

// Runs the files strictly in turn and prints the totals. A child process for each keeps a crash,
// or any global state a script leaves behind, from reaching the next file.
int run_scenarios(const std::vector<std::string>& files, const Options& options) {
    int passed = 0, failed = 0;
    bool script_error = false;
    for (const std::string& file : files) {
#ifdef __EMSCRIPTEN__
        // WebAssembly has no processes: each script runs here, on an engine of its own.
        int code = run_scenario_file(file, options);
#else
        // Text still buffered at the fork would be copied into the child and printed twice, once
        // by each process.
        std::fflush(stdout);
        std::fflush(stderr);
        pid_t pid = fork();
        if (pid == 0) {
            int code = run_scenario_file(file, options);
            std::fflush(stdout);
            std::fflush(stderr);
            // _exit skips the exit handlers and static destructors inherited from the parent. It
            // does not flush stdio either, hence the two flushes before it.
            _exit(code);
        }
        int status = 0;
        // Stays in force when the fork or the wait fails or the child dies from a signal, so those
        // cases are reported as script errors, not as passes.
        int code = kScenarioScriptError;
        if (pid > 0 && waitpid(pid, &status, 0) == pid) {
            if (WIFEXITED(status)) code = WEXITSTATUS(status);
            else std::fprintf(stderr, "%s: the scenario crashed (signal %d)\n", file.c_str(), WTERMSIG(status));
        } else if (pid < 0) {
            std::fprintf(stderr, "%s: cannot start a process for the scenario\n", file.c_str());
        }
#endif
        if (code == kScenarioPassed) ++passed;
        else ++failed;
        if (code == kScenarioScriptError) script_error = true;
    }
    std::printf("%d passed, %d failed\n", passed, failed);
    // A script error outranks a failed expectation. With three passes, one failure and one script
    // error the line above prints "3 passed, 2 failed" and the result is kScenarioScriptError. An
    // empty list of files passes.
    return script_error ? kScenarioScriptError : failed ? kScenarioFailed : kScenarioPassed;
}

}  // namespace wc
