// 32-bit signed arithmetic that wraps instead of overflowing. The layout numbers may hold any value
// while the user is still typing, and the image geometry is defined on 32-bit integers; wrapping
// keeps that geometry well-defined. The image size, which setSize judges, is exact in 64 bits.
#pragma once

#include <cstdint>

namespace dovrik {

// What wrapping arithmetic gives for a sum or difference of 32-bit numbers worked out exactly in 64
// bits: the same value modulo 2^32.
constexpr std::int32_t wrapTo32(std::int64_t exact)
{
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(exact));
}

constexpr std::int32_t wrapAdd(std::int32_t a, std::int32_t b)
{
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}

constexpr std::int32_t wrapSub(std::int32_t a, std::int32_t b)
{
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) - static_cast<std::uint32_t>(b));
}

} // namespace dovrik
