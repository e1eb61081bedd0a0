/*
 * Ties a component to its object, world and engine, and hands a behaviour's sequences and delayed
 * calls to that engine's scheduler. Whatever goes through engine() needs an owner that is in a
 * world. Switching a component on or off stores the flag first, then tells the world.
 */
#include "platform/core/Component.h"

#include <cassert>

#include "platform/core/Engine.h"
#include "platform/core/Registry.h"

namespace wc {

Transform& Component::transform() const { return owner_->transform(); }

Engine& Component::engine() const {
    assert(owner_ && owner_->world() && "a template's component has no engine");
    return owner_->world()->engine();
}

// Without a world, as in a template, only the flag changes; copies take it along.
void Component::set_enabled(bool enabled) {
    if (enabled == enabled_) return;
    enabled_ = enabled;
    if (owner_ && owner_->world()) owner_->world()->sync_component(*this);
}

bool Component::is_active_and_enabled() const { return enabled_ && owner_ && owner_->active_in_hierarchy(); }

nlohmann::json Component::display_value() const { return nullptr; }

void Component::on_animator_move() { animator_move_declined_ = true; }

// The flag is cleared first because the base hook sets it: an override that does not call the base
// leaves it false, and this returns true.
bool Component::send_animator_move() {
    animator_move_declined_ = false;
    on_animator_move();
    return !animator_move_declined_;
}

// Goes through the stored scheduler, since engine() needs an owner in a world; -1 means there is
// no sequence to stop.
Behaviour::~Behaviour() {
    if (first_sequence_ >= 0) scheduler_->stop_all(*this);
}

void Behaviour::start_sequence(Sequence sequence) { engine().scheduler.start(*this, std::move(sequence)); }
void Behaviour::stop_all_sequences() { engine().scheduler.stop_all(*this); }
int Behaviour::live_sequence_count() const { return engine().scheduler.live_count(*this); }

// The -1 stands where the repeating form passes its interval.
void Behaviour::invoke(const std::string& method, float delay) { engine().scheduler.invoke(*this, method, delay, -1); }
void Behaviour::invoke_repeating(const std::string& method, float delay, float rate) {
    engine().scheduler.invoke(*this, method, delay, rate);
}
void Behaviour::cancel_invoke() { engine().scheduler.cancel_invoke(*this); }
void Behaviour::cancel_invoke(const std::string& method) { engine().scheduler.cancel_invoke(*this, method); }
bool Behaviour::is_invoking(const std::string& method) const { return engine().scheduler.is_invoking(*this, method); }
bool Behaviour::is_invoking() const { return engine().scheduler.is_invoking(*this); }
void Behaviour::schedule(TypedCall call, float delay, float rate) { engine().scheduler.invoke(*this, call, delay, rate); }
void Behaviour::cancel_scheduled(TypedCall call) { engine().scheduler.cancel_invoke(*this, call); }
bool Behaviour::is_scheduled(TypedCall call) const { return engine().scheduler.is_invoking(*this, call); }

}  // namespace wc
