#include "PixelBlock.h"

#include <cstdlib>
#include <new>

#include <sys/mman.h>

namespace dovrik {

namespace {

constexpr qsizetype BytesPerPixel = 4;

// The image's hold on the block, dropped when its last copy goes.
void releaseImage(void* holder)
{
    delete static_cast<std::shared_ptr<PixelBlock>*>(holder);
}

} // namespace

PixelBlock::~PixelBlock()
{
    std::free(data);
}

std::shared_ptr<PixelBlock> PixelBlock::allocate(std::size_t bytes)
{
    const std::size_t alignment = bytes >= HugePage ? HugePage : 64;
    const std::size_t capacity = (bytes + alignment - 1) / alignment * alignment;
    auto block = std::make_shared<PixelBlock>();
    block->data = static_cast<unsigned char*>(std::aligned_alloc(alignment, capacity));
    if (block->data == nullptr)
        return nullptr;
    block->capacity = capacity;
    if (alignment == HugePage)
        madvise(block->data, capacity, MADV_HUGEPAGE);
    return block;
}

QImage imageOver(const std::shared_ptr<PixelBlock>& block, QSize size)
{
    return QImage(block->data, size.width(), size.height(), qsizetype{size.width()} * BytesPerPixel,
                  QImage::Format_RGB32, &releaseImage, new std::shared_ptr<PixelBlock>(block));
}

QImage newRgb32Image(QSize size)
{
    const auto bytes = static_cast<std::size_t>(size.width()) * static_cast<std::size_t>(size.height()) *
                       static_cast<std::size_t>(BytesPerPixel);
    const std::shared_ptr<PixelBlock> block = PixelBlock::allocate(bytes == 0 ? 1 : bytes);
    if (!block)
        throw std::bad_alloc();
    return imageOver(block, size);
}

} // namespace dovrik
