// The names under which the settings file and dovrik-render's options write the values of an
// enumeration (view modes, depth syntaxes). Plain C++.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

namespace dovrik {

template <typename Value> struct NamedValue {
    Value value;
    std::string_view name;
};

// The name of value in names; the first row's for a value the table lacks.
template <typename Value, std::size_t Size>
constexpr std::string_view nameOf(const std::array<NamedValue<Value>, Size>& names, Value value)
{
    for (const NamedValue<Value>& entry : names)
        if (entry.value == value)
            return entry.name;
    return names[0].name;
}

} // namespace dovrik
