// How the C library's allocator keeps the large blocks of painted bands and their rows. Plain C++.
#pragma once

namespace dovrik {

// Has blocks of a megabyte or more, a band's pixels and encoded rows, go back to the system as soon
// as they are freed. glibc otherwise raises the size it maps blocks from to the largest block freed,
// after which such blocks come from each thread's heap and stay resident there once freed: a PNG
// painted on 8 threads held 70 MB more than its bands needed. Called once, first thing in main.
void returnLargeBlocksWhenFreed();

} // namespace dovrik
