#pragma once
// An event whose listeners content attaches: a button's click, a slider's change, a scene event.
// In content it is one binding or an array of them; raising it calls each in order.
#include <vector>

#include "platform/ui/Binding.h"

namespace wc {

class BoundEvent {
public:
    void invoke(Engine& engine) const;

private:
    friend struct FieldCodec<BoundEvent>;
    std::vector<Binding> listeners_;
};

template <>
struct FieldCodec<BoundEvent> {
    static constexpr bool is_reference = true;
    static const char* type_name() { return "event"; }
    static bool read(const Json& j, BoundEvent& out, RefResolver& resolver, std::string& error) {
        if (j.is_null()) {
            out.listeners_.clear();
            return true;
        }
        if (j.is_string()) {
            BoundEvent e;
            e.listeners_.resize(1);
            if (!FieldCodec<Binding>::read(j, e.listeners_[0], resolver, error)) return false;
            out = std::move(e);
            return true;
        }
        if (!j.is_array()) {
            error = "expected a binding or an array of bindings, got " + json_type_name(j);
            return false;
        }
        return FieldCodec<std::vector<Binding>>::read(j, out.listeners_, resolver, error);
    }
    static Json write(const BoundEvent& e) { return FieldCodec<std::vector<Binding>>::write(e.listeners_); }
    static void remap(BoundEvent& e, const RemapFn& map) { FieldCodec<std::vector<Binding>>::remap(e.listeners_, map); }
    static Object* target(const BoundEvent& e, long index) {
        return FieldCodec<std::vector<Binding>>::target(e.listeners_, index < 0 ? 0 : index);
    }
    static constexpr bool has_references() { return true; }
};

}  // namespace wc
