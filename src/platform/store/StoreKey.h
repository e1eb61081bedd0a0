#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace wc {

// A key of the store, declared once with the kind of value it holds and what it reads as while the
// store holds no such value, so a misspelt key fails to build instead of reading 0:
//     inline constexpr wc::FloatKey kHealth{"Healthh"};
// The name is what the file keeps; changing it loses what players have saved under it.
template <class T>
struct StoreKey {
    std::string_view name;
    T fallback{};
};

using IntKey = StoreKey<int32_t>;
using FloatKey = StoreKey<float>;
using StringKey = StoreKey<std::string_view>;

// One key per number from a stem: kUnlocked[3] is "unlock3". n is written in plain decimal.
template <class T>
struct NumberedKeys {
    std::string_view stem;
    T fallback{};

    // A key with its own copy of the name; it converts to a StoreKey for the store's calls, which
    // end before the key does.
    struct Key {
        std::string name;
        T fallback;
        operator StoreKey<T>() const { return {name, fallback}; }
    };
    Key operator[](int64_t n) const { return {std::string(stem) + std::to_string(n), fallback}; }
};

using NumberedIntKeys = NumberedKeys<int32_t>;

// Three float keys that hold a position.
struct PositionKeys {
    FloatKey x, y, z;
};

}  // namespace wc
