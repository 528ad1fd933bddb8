// Memory for the pixels of large images. A fresh block makes the kernel hand out and clear each of
// its pages on first touch, which for a full-screen image costs more than painting it; large blocks
// ask for huge pages, which cuts those faults and the misses of the address cache across the image.
#pragma once

#include <QImage>
#include <QSize>

#include <cstddef>
#include <memory>

namespace dovrik {

struct PixelBlock {
    static constexpr std::size_t HugePage = std::size_t{2} << 20;

    PixelBlock() = default;
    ~PixelBlock();
    PixelBlock(const PixelBlock&) = delete;
    PixelBlock& operator=(const PixelBlock&) = delete;

    // At least bytes; null when the memory is not there. Pages never touched cost no memory.
    static std::shared_ptr<PixelBlock> allocate(std::size_t bytes);

    unsigned char* data = nullptr;
    std::size_t capacity = 0;
};

// A 32-bit RGB image of size over block's memory, which must hold it, and which it keeps while any
// copy of the image lives.
QImage imageOver(const std::shared_ptr<PixelBlock>& block, QSize size);

// A 32-bit RGB image of size in a block of its own; its pixels are not set. Throws std::bad_alloc
// when the memory is not there.
QImage newRgb32Image(QSize size);

} // namespace dovrik
