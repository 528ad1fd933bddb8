/*
 * Issues vzeroupper on x86 processors that have AVX, and does nothing elsewhere.
 */
#include "VectorState.h"

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#endif

namespace dovrik {

#if defined(__x86_64__) || defined(__i386__)

namespace {

// Compiled for AVX whatever the build's flags, so the processor must be checked first.
__attribute__((target("avx"))) void zeroUpperHalves()
{
    _mm256_zeroupper();
}

} // namespace

void releaseUpperVectorState()
{
    static const bool hasAvx = __builtin_cpu_supports("avx");
    if (hasAvx)
        zeroUpperHalves();
}

#else

void releaseUpperVectorState()
{
}

#endif

} // namespace dovrik
