// The state of the processor's vector registers between one library's code and the next. Plain C++.
#pragma once

namespace dovrik {

// Marks the upper halves of the AVX registers unused. Code built for AVX that ends without saying so
// (some of the toolkit's painting does) leaves them in use, and on the x86 processors that track it
// every SSE instruction after that, zlib's and our own pixel loops included, waits on them: zlib then
// took twice as long on painted rows. Does nothing on processors without AVX.
void releaseUpperVectorState();

} // namespace dovrik
