#include "LargeBlocks.h"

#if __has_include(<malloc.h>)
#include <malloc.h>
#endif

namespace dovrik {

void returnLargeBlocksWhenFreed()
{
#if defined(M_MMAP_THRESHOLD)
    // A fixed threshold also turns off glibc's raising of it.
    mallopt(M_MMAP_THRESHOLD, 1 << 20);
#endif
}

} // namespace dovrik
