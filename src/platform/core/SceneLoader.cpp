/*
 * Turns a JSON content document into a set of linked game objects, and keeps a library of prefab
 * templates built the same way. A build has two passes: the first walks the nodes, creates or
 * clones objects and attaches components while queueing their field values; the second reads those
 * values once all roots exist, so a reference may point to an object later in the file. Library
 * and build call each other, since a node may copy a prefab whose own file is built here. A failed
 * step stores one message and ends the build, and the caller's set grows only on success.
 */
#include "platform/core/SceneLoader.h"

#include <algorithm>
#include <iterator>
#include <string_view>

#include "platform/core/JsonFile.h"
#include "platform/core/Registry.h"

namespace wc {

using nlohmann::json;

namespace {

// An object hierarchy deeper than this is refused (the content's deepest is 7).
constexpr int kMaxHierarchyDepth = 32;
// Places and scales farther out than this are no world the physics and the camera can hold.
constexpr double kMaxCoordinate = 1e6;
// Classes an object holds at most one of: a second entry would only set the first one's fields again.
// (Colliders, sounds and behaviours may come several to an object.)
constexpr std::string_view kOncePerObject[] = {"Rigidbody", "Terrain", "NavMeshAgent", "Animator", "Camera"};
// The keys each level of a content file may hold: any other is a misspelling whose data would be lost.
constexpr std::string_view kDocumentKeys[] = {"objects"};
constexpr std::string_view kObjectKeys[] = {"name",     "tag",   "layer",  "active",     "position",
                                            "rotation", "scale", "prefab", "components", "children"};
constexpr std::string_view kComponentKeys[] = {"type", "enabled", "fields"};

// A field value waiting for the second pass. The component and value pointers aim into the object
// set under construction and into the parsed document, so neither may go away before the queue has
// been read.
struct PendingField {
    Component* component;
    const FieldInfo* field;
    const json* value;
    // The JSON location, kept for error messages because the walk that knew it is over by the
    // second pass.
    std::string where;
};

// Resolves references against the roots of one build, so it is complete only once the last root
// has been added. A null result comes with the reason in error.
class FileResolver : public RefResolver {
public:
    FileResolver(std::vector<GameObject*>& roots, ContentLibrary& library) : roots_(roots), library_(library) {}

    GameObject* resolve(const std::string& text, std::string& error) override {
        if (text.rfind("prefab:", 0) == 0) {
            // The prefix is 7 characters long, so "prefab:wolf" asks for "wolf". This may load and
            // build that prefab on the spot.
            const GameObject* p = library_.prefab(text.substr(7), error);
            // The interface wants a mutable pointer, but this is the library's shared template: a
            // change made through it would show up in copies taken afterwards.
            return const_cast<GameObject*>(p);
        }
        if (text.empty() || text[0] != '/') {
            error = "reference \"" + text + "\" must be a path from a root (\"/Root/Child\") or \"prefab:NAME\"";
            return nullptr;
        }
        // "/World/Player/Hand" becomes "World/Player/Hand": the head is "World", and "Player/Hand"
        // is searched from that root's transform. Without a second slash, substr takes the whole
        // text and the root itself is the answer.
        std::string path = text.substr(1);
        size_t slash = path.find('/');
        std::string head = path.substr(0, slash);
        for (GameObject* root : roots_) {
            if (root->name() != head) continue;
            if (slash == std::string::npos) return root;
            if (Transform* t = root->transform().find(path.substr(slash + 1))) return &t->game_object();
        }
        error = "no object at path \"" + text + "\" in this file";
        return nullptr;
    }
    ContentLibrary* content() override { return &library_; }

private:
    std::vector<GameObject*>& roots_;
    ContentLibrary& library_;
};

// One Builder serves one document, as its counters, roots and queued fields are not reset. The
// object pointers it holds stay valid while the set grows, because the set owns the objects
// through unique_ptr.
class Builder {
public:
    Builder(const std::string& file, ContentLibrary& library, ObjectSet& out, std::atomic<float>* progress)
        : file_(file), library_(library), out_(out), progress_(progress) {}

    bool build(const json& document) {
        if (!document.is_object()) return fail("", "a JSON object with \"objects\"");
        if (!document.contains("objects") || !document["objects"].is_array()) return fail("/objects", "an array of objects");
        if (!known_keys(document, kDocumentKeys, "", "a content file")) return false;
        const json& objects = document["objects"];
        // Counted before building starts so that progress has a fixed total. A prefab copy counts
        // as one node, however many objects its template holds.
        for (auto& node : objects) total_ += count_nodes(node);
        for (size_t i = 0; i < objects.size(); ++i) {
            const std::string where = "/objects/" + std::to_string(i);
            GameObject* root = build_node(objects[i], where, nullptr, 1);
            if (!root) return false;
            // Paths from a root ("/World/Player") would reach only the first of two.
            for (GameObject* other : roots_)
                if (other->name() == root->name())
                    return fail(where, "a second root object named \"" + root->name() + "\"", false);
            roots_.push_back(root);
        }
        FileResolver resolver(roots_, library_);
        for (auto& p : fields_) {
            std::string error;
            if (!p.field->read(*p.component, *p.value, resolver, error)) return fail(p.where, error, false);
        }
        return true;
    }

    const std::string& error() const { return error_; }

private:
    // Counts no deeper than building goes.
    static size_t count_nodes(const json& node, int depth = 1) {
        // A malformed node counts too; build_node reports it later. Children of a node at depth 32
        // are not visited, which bounds this recursion before the nesting has been checked.
        size_t n = 1;
        if (depth < kMaxHierarchyDepth && node.is_object() && node.contains("children") && node["children"].is_array())
            for (auto& c : node["children"]) n += count_nodes(c, depth + 1);
        return n;
    }

    // The result is false in every case, so callers can write "return fail(...)"; functions that
    // return a pointer add ", nullptr" to replace it. A message reads like "scenes/Play.json:
    // /objects/0/tag: expected a string", and an empty location is shown as "/".
    bool fail(const std::string& where, const std::string& what, bool expected = true) {
        error_ = file_ + ": " + (where.empty() ? "/" : where) + ": " + (expected ? "expected " : "") + what;
        return false;
    }

    // Names the first key of `node` that is not one of `keys`, with the keys it may hold.
    template <size_t N>
    bool known_keys(const json& node, const std::string_view (&keys)[N], const std::string& where, const std::string& what) {
        // The node must be a JSON object, since key() throws on an array's iterator; the callers
        // check that first.
        for (auto it = node.begin(); it != node.end(); ++it) {
            if (std::find(std::begin(keys), std::end(keys), it.key()) != std::end(keys)) continue;
            std::string known;
            for (std::string_view k : keys) known += std::string(known.empty() ? "" : ", ") + "\"" + std::string(k) + "\"";
            return fail(where + "/" + it.key(), "no key \"" + it.key() + "\" on " + what + " (it takes " + known + ")",
                        false);
        }
        return true;
    }

    // The scene path ("/World/Player") the object at `node` gets, for messages.
    static std::string path_in_scene(const json& node, const GameObject* parent) {
        // Climbs from the parent to the root and puts each name in front: for a parent "Player"
        // under "World" the path goes from "/Player" to "/World/Player".
        std::string path;
        for (const Transform* t = parent ? &parent->transform() : nullptr; t; t = t->parent())
            path = "/" + t->game_object().name() + path;
        // These keys have not been checked when the message is composed, so a missing or
        // non-string value counts as empty instead of throwing.
        auto text = [&](const char* key) {
            return node.contains(key) && node[key].is_string() ? node[key].get<std::string>() : "";
        };
        const std::string name = text("name");
        return path + "/" + (name.empty() ? "(a copy of prefab \"" + text("prefab") + "\")" : name);
    }

    // Runs once for each object node. Override entries are part of total_ but do not come through
    // here, so the ratio can stay below 1 until build_objects stores the final 1.
    void report_progress() {
        ++built_;
        if (progress_ && total_) progress_->store(float(built_) / float(total_));
    }

    bool read_vec3(const json& node, const char* key, const std::string& where, Vec3& out) {
        // An absent key is a success that leaves the output alone, so the caller presets the value
        // it wants to keep.
        if (!node.contains(key)) return true;
        std::string error;
        // Three floats are written from out.x onwards, which relies on Vec3 keeping its components
        // adjacent. The range check looks at the JSON values and applies to rotation as well as to
        // position and scale.
        if (!read_floats(node[key], &out.x, 3, error) || !Range{-kMaxCoordinate, kMaxCoordinate}.check(node[key], error))
            return fail(where + "/" + key, error, false);
        return true;
    }

    // `depth` counts this object: 1 for a root. Building recurses once per level.
    GameObject* build_node(const json& node, const std::string& where, GameObject* parent, int depth) {
        if (!node.is_object()) return fail(where, "an object"), nullptr;
        if (!known_keys(node, kObjectKeys, where, "object \"" + path_in_scene(node, parent) + "\"")) return nullptr;
        // A root has depth 1, so depth 32 is still built and 33 is refused. A prefab's own file is
        // counted separately, starting again at 1.
        if (depth > kMaxHierarchyDepth)
            return fail(where, "objects nested more than " + std::to_string(kMaxHierarchyDepth) + " deep", false), nullptr;
        GameObject* object = nullptr;
        if (node.contains("prefab")) {
            if (!node["prefab"].is_string()) return fail(where + "/prefab", "a prefab name"), nullptr;
            std::string error;
            const GameObject* tmpl = library_.prefab(node["prefab"].get<std::string>(), error);
            if (!tmpl) return fail(where + "/prefab", error, false), nullptr;
            // The node's other keys are applied on top of this copy.
            object = clone_tree(*tmpl, out_);
        } else {
            out_.push_back(std::make_unique<GameObject>());
            object = out_.back().get();
        }
        // Linked before the children are built, because their error messages climb the parent
        // chain to name the object.
        if (parent) object->transform().set_parent(&parent->transform(), false);
        report_progress();

        // Only a prefab copy may leave the name out; it then keeps the one it was cloned with.
        if (node.contains("name")) {
            if (!node["name"].is_string()) return fail(where + "/name", "a string"), nullptr;
            object->set_name(node["name"].get<std::string>());
        } else if (!node.contains("prefab")) {
            return fail(where, "a \"name\""), nullptr;
        }
        if (node.contains("tag")) {
            if (!node["tag"].is_string()) return fail(where + "/tag", "a string"), nullptr;
            std::string tag = node["tag"].get<std::string>();
            if (!library_.project().has_tag(tag))
                return fail(where + "/tag", "a tag from the project's tag list, got \"" + tag + "\""), nullptr;
            object->set_tag(tag);
        }
        if (node.contains("layer")) {
            const json& layer = node["layer"];
            // A value that is neither text nor an integer becomes -1, so true, -1 and 32 all end
            // in the same range error below.
            int index = layer.is_string()           ? library_.project().layer_index(layer.get<std::string>())
                        : layer.is_number_integer() ? layer.get<int>()
                                                    : -1;
            if (index < 0 || index >= 32) return fail(where + "/layer", "a layer name from the project or 0..31"), nullptr;
            object->set_layer(index);
        }
        if (node.contains("active")) {
            if (!node["active"].is_boolean()) return fail(where + "/active", "true or false"), nullptr;
            object->set_active(node["active"].get<bool>());
        }
        Transform& t = object->transform();
        // Preset from the transform, so a key missing from the node writes back the value the
        // object already had.
        Vec3 position = t.local_position(), euler = t.local_euler_angles(), scale = t.local_scale();
        if (!read_vec3(node, "position", where, position) || !read_vec3(node, "scale", where, scale) ||
            !read_vec3(node, "rotation", where, euler))
            return nullptr;
        t.set_local_position(position);
        t.set_local_scale(scale);
        // Written only when the file gives it, so that a copy's rotation is not set again from the
        // Euler angles read out above.
        if (node.contains("rotation")) t.set_local_euler_angles(euler);

        if (node.contains("components") && !build_components(*object, node["components"], where + "/components"))
            return nullptr;
        if (node.contains("children")) {
            const json& children = node["children"];
            if (!children.is_array()) return fail(where + "/children", "an array"), nullptr;
            for (size_t i = 0; i < children.size(); ++i) {
                std::string at = where + "/children/" + std::to_string(i);
                // An override is looked up among the objects that exist by now: those the prefab
                // brought and siblings listed earlier.
                if (children[i].is_object() && children[i].contains("override")) {
                    if (!override_child(*object, children[i], at)) return nullptr;
                } else if (!build_node(children[i], at, object, depth + 1)) {
                    return nullptr;
                }
            }
        }
        return object;
    }

    // {"override": "Child/Path", "components": [...]} under a prefab's copy sets fields of an object the
    // prefab already holds, instead of adding a child.
    bool override_child(GameObject& parent, const json& node, const std::string& where) {
        const json& path = node["override"];
        if (!path.is_string()) return fail(where + "/override", "the path of an object inside this one");
        // The path starts below the parent and has no leading slash, unlike a reference:
        // "Body/Hand", not "/Wolf/Body/Hand".
        Transform* target = parent.transform().find(path.get<std::string>());
        if (!target)
            return fail(where + "/override",
                        "no object \"" + path.get<std::string>() + "\" inside \"" + parent.name() + "\"", false);
        // Keys such as "position" or "name" are refused here, as they would otherwise be dropped
        // without a word.
        for (auto it = node.begin(); it != node.end(); ++it)
            if (it.key() != "override" && it.key() != "components")
                return fail(where + "/" + it.key(), "only \"components\" beside \"override\"", false);
        // An override without components is accepted and changes nothing.
        return !node.contains("components") ||
               build_components(target->game_object(), node["components"], where + "/components");
    }

    bool build_components(GameObject& object, const json& list, const std::string& where) {
        if (!list.is_array()) return fail(where, "an array of components");
        std::vector<const ClassInfo*> listed;
        for (size_t i = 0; i < list.size(); ++i) {
            const json& entry = list[i];
            std::string at = where + "/" + std::to_string(i);
            if (!entry.is_object() || !entry.contains("type") || !entry["type"].is_string())
                return fail(at, "{\"type\": class name, \"fields\": {...}}");
            std::string type = entry["type"].get<std::string>();
            if (!known_keys(entry, kComponentKeys, at, "a " + type + " component of \"" + object.name() + "\""))
                return false;
            const ClassInfo* info = Registry::instance().find(type);
            if (!info) return fail(at + "/type", "a known component class, got \"" + type + "\"");
            // Only entries of this list are compared. A Rigidbody entry on a copy that already has
            // a Rigidbody is the first one here, so it is allowed and sets that component's
            // fields.
            if (std::find(std::begin(kOncePerObject), std::end(kOncePerObject), type) != std::end(kOncePerObject) &&
                std::find(listed.begin(), listed.end(), info) != listed.end())
                return fail(at + "/type", "a second " + type + " on one object", false);
            // The n-th entry of a class sets the fields of the object's n-th component of it (a
            // prefab's, overridden by the scene); past those, it adds one more.
            const long nth = std::count(listed.begin(), listed.end(), info);
            // Added after the count, so the first entry of a class gets nth 0.
            listed.push_back(info);
            Component* component = nullptr;
            long seen = 0;
            // Take two entries of one class on a copy that holds one such component: the first has
            // nth 0 and meets it, the second has nth 1, finds nothing and adds a component. Since
            // seen rises with each match, at most one component is picked. Classes are compared by
            // address, so a derived class does not match.
            for (auto& c : object.components())
                if (&c->class_info() == info && seen++ == nth) component = c.get();
            if (!component) {
                if (!info->create) return fail(at + "/type", "a class that can be created, \"" + type + "\" is abstract");
                component = object.add_component(info->create());
            }
            if (entry.contains("enabled")) {
                if (!entry["enabled"].is_boolean()) return fail(at + "/enabled", "true or false");
                component->set_enabled(entry["enabled"].get<bool>());
            }
            // An entry may end here: adding a component or switching it on or off needs no fields.
            if (!entry.contains("fields")) continue;
            const json& fields = entry["fields"];
            if (!fields.is_object()) return fail(at + "/fields", "an object of field values");
            for (auto it = fields.begin(); it != fields.end(); ++it) {
                // An unknown field name fails at once. Only reading the value waits, as it may
                // refer to an object not built yet.
                const FieldInfo* field = info->find_field(it.key());
                if (!field)
                    return fail(at + "/fields/" + it.key(),
                                "a field of " + type + ", it has none called \"" + it.key() + "\"", false);
                fields_.push_back({component, field, &it.value(), at + "/fields/" + it.key()});
            }
        }
        return true;
    }

    // The label, library and set belong to the caller and are held by reference, so a Builder must
    // not outlive the call that made it.
    const std::string& file_;
    ContentLibrary& library_;
    ObjectSet& out_;
    std::atomic<float>* progress_;
    std::vector<GameObject*> roots_;
    std::vector<PendingField> fields_;
    std::string error_;
    size_t total_ = 0, built_ = 0;
};

}  // namespace

bool build_objects(const json& document, const std::string& file_label, ContentLibrary& library, ObjectSet& out,
                   std::string& error, std::atomic<float>* progress) {
    // Objects are built aside, so a document that fails halfway adds nothing to out; the partial
    // objects are destroyed with this set.
    ObjectSet built;
    Builder builder(file_label, library, built, progress);
    if (!builder.build(document)) {
        error = builder.error();
        return false;
    }
    // Moving the owners does not move the objects, so pointers between them stay good. They are
    // appended behind whatever out already held.
    for (auto& o : built) out.push_back(std::move(o));
    if (progress) progress->store(1.0f);
    return true;
}

// Only the document itself comes from this path; the prefabs it names still come from the library.
bool build_objects_from_file(const std::string& path, ContentLibrary& library, ObjectSet& out, std::string& error,
                             std::atomic<float>* progress) {
    json document;
    if (!read_json_file(path, document, error)) return false;
    return build_objects(document, path, library, out, error, progress);
}

bool build_objects_from_content(const std::string& relative, ContentLibrary& library, ObjectSet& out, std::string& error,
                                std::atomic<float>* progress) {
    json document;
    if (!library.read(relative, document, error)) return false;
    return build_objects(document, library.path_of(relative), library, out, error, progress);
}

bool ContentLibrary::read(const std::string& relative, json& out, std::string& error, const char* what) const {
    // A given document wins over a file with the same path. No lock is needed for the lookup, as
    // given_ is const.
    if (auto it = given_.find(relative); it != given_.end()) {
        out = it->second;
        return true;
    }
    if (content_dir_.empty()) {
        error = relative + ": cannot open the " + what + ": the engine was given no such document and no content folder";
        return false;
    }
    return read_json_file(path_of(relative), out, error, what);
}

// The lock is held for the whole load. Nested prefabs come back here on the same thread, through
// build_node or a "prefab:" reference, which is why the mutex is recursive; another thread waits
// until the load is over.
const GameObject* ContentLibrary::prefab(const std::string& name, std::string& error) {
    std::lock_guard lock(mutex_);
    // Loaded templates stay in the map and its nodes do not move, so a returned pointer remains
    // valid while more prefabs are loaded.
    if (auto it = prefabs_.find(name); it != prefabs_.end()) return it->second.front().get();
    // The name becomes part of a file path: "animals/wolf" reads prefabs/animals/wolf.json, while
    // "../wolf" would leave the folder and is refused.
    if (name.empty() || name.find("..") != std::string::npos || name[0] == '/') {
        error = "prefab name \"" + name + "\" must be a plain name under prefabs/";
        return nullptr;
    }
    // If wolf's file uses pack and pack's file uses wolf, the inner request finds wolf still in
    // loading_ and fails instead of recursing without end.
    if (loading_.count(name)) {
        error = "prefab \"" + name + "\" contains itself";
        return nullptr;
    }
    loading_.insert(name);
    ObjectSet set;
    std::string relative = "prefabs/" + name + ".json";
    std::string path = path_of(relative);
    json document;
    bool ok = read(relative, document, error);
    if (ok && (!document.is_object() || !document.contains("objects") || !document["objects"].is_array() ||
               document["objects"].size() != 1)) {
        error = path + ": /objects: expected exactly one object in a prefab";
        ok = false;
    }
    ok = ok && build_objects(document, path, *this, set, error);
    // Taken out on failure too. Nothing is cached then, so a later request reads the document
    // again.
    loading_.erase(name);
    if (!ok) return nullptr;
    // With exactly one entry in "objects" and parents stored before children, the front of the set
    // is the template's root.
    return (prefabs_[name] = std::move(set)).front().get();
}

}  // namespace wc
