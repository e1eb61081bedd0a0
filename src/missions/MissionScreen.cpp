/*
 * Holds the helpers the missions share for the play screen, saved positions and tagged objects.
 * Those that write to the screen go through screen(), which caches its result between calls, and
 * do nothing when it finds none. The counting helpers keep no state: the list and both totals
 * belong to the calling mission.
 */
#include "missions/MissionScreen.h"

#include "creatures/player_clan_members.h"
#include "missions/TextTyper.h"
#include "missions/text_typer.h"

namespace mission {

playscreen* screen(wc::World& world) {
    // Kept while it lives and stays active: a search of every component, every frame, costs more
    // the more creatures the world holds.
    static wc::Ref<playscreen> kept;
    // A kept screen from another world, or one switched off, is not reused; the search below then
    // replaces it. When that finds nothing, the next call searches again.
    if (playscreen* s = kept.get(); s && s->game_object().world() == &world && s->game_object().active_in_hierarchy())
        return s;
    kept = world.find_object_of_type<playscreen>();
    return kept.get();
}

bool play_failed(wc::World& world) {
    playscreen* s = screen(world);
    // A world without a play screen counts as not failed, so a mission there can still be won.
    return s && s->has_failed();
}

void set_objective(wc::World& world, const std::string& text) {
    if (playscreen* s = screen(world); s && s->objtext) s->objtext->text = text;
}

void give_hint_to_text_typer(wc::World& world, const std::string& hint) {
    playscreen* s = screen(world);
    if (!s || !s->objtext) return;
    if (auto* typer = s->objtext->get_component<text_typer>()) typer->message = hint;
}

void give_hint_to_TextTyper(wc::World& world, const std::string& hint) {
    playscreen* s = screen(world);
    if (!s || !s->objtext) return;
    if (auto* typer = s->objtext->get_component<TextTyper>()) typer->textToType = hint;
}

void place_at(wc::GameObject* object, const wc::GameObject* point, bool with_rotation) {
    if (!object || !point) return;
    // World positions are used here, unlike in the save and restore pair below, so the two objects
    // may have different parents.
    object->transform().set_position(point->transform().position());
    if (with_rotation) object->transform().set_rotation(point->transform().rotation());
}

void save_position(const wc::GameObject* object, const wc::PositionKeys& keys) {
    if (!object) return;
    wc::Vec3 p = object->transform().local_position();
    auto& prefs = object->world()->engine().prefs;
    prefs.set(keys.x, p.x);
    prefs.set(keys.y, p.y);
    prefs.set(keys.z, p.z);
}

void restore_position(wc::GameObject* object, const wc::PositionKeys& keys) {
    if (!object) return;
    auto& prefs = object->world()->engine().prefs;
    object->transform().set_local_position({prefs.get(keys.x), prefs.get(keys.y), prefs.get(keys.z)});
}

// Neither pointer is checked, so callers must make sure both objects exist first.
float distance(const wc::GameObject* a, const wc::GameObject* b) {
    return wc::distance(a->transform().position(), b->transform().position());
}

void join_clan(wc::GameObject* member) {
    if (!member) return;
    if (auto* m = member->get_component<player_clan_members>()) m->iswithplayer = true;
}

void count_tagged(wc::World& world, const std::string& tag, std::vector<wc::Ref<wc::GameObject>>& found) {
    found.clear();
    for (wc::GameObject* o : world.find_all_with_tag(tag)) found.emplace_back(o);
}

void count_drops(wc::World& world, const std::string& tag, const std::string& suffix, bool open,
                 std::vector<wc::Ref<wc::GameObject>>& found, int& points_counter, int& level_) {
    // The list is refreshed even when `open` is false, but the old total stays, so a drop that
    // happened meanwhile is counted at the next open call if it still shows.
    count_tagged(world, tag, found);
    int now = int(found.size());
    if (now >= points_counter || !open) return;
    // Several may vanish between two calls: going from 5 to 3 adds 2. If the number then rises to
    // 4 the total stays 3, and a fall back to 3 adds nothing.
    level_ += points_counter - now;
    set_objective(world, std::to_string(now) + suffix);
    if (playscreen* s = screen(world)) s->objscreenon_byme(2, false);
    points_counter = now;
}

}  // namespace mission
