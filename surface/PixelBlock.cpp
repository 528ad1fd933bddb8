#include "PixelBlock.h"

#include <cstdlib>
#include <mutex>
#include <new>
#include <utility>
#include <vector>

#include <sys/mman.h>

namespace dovrik {

namespace {

constexpr qsizetype BytesPerPixel = 4;

// The image's hold on the block, dropped when its last copy goes.
void releaseImage(void* holder)
{
    delete static_cast<std::shared_ptr<PixelBlock>*>(holder);
}

// Large blocks given up, kept for the next large image of about their size: an image painted band by
// band takes a block for each band, and a fresh one would be handed out and cleared page by page.
class FreeBlocks {
public:
    // Past this the blocks go back to the system: a few bands' worth.
    static constexpr std::size_t MaxBytes = std::size_t{32} << 20;

    static FreeBlocks& instance()
    {
        static FreeBlocks blocks;
        return blocks;
    }

    // A kept block of exactly capacity: the bands of one image all ask for the same.
    unsigned char* take(std::size_t capacity)
    {
        const std::lock_guard lock(mutex_);
        for (auto kept = blocks_.begin(); kept != blocks_.end(); ++kept) {
            if (kept->second == capacity) {
                unsigned char* data = kept->first;
                bytes_ -= kept->second;
                blocks_.erase(kept);
                return data;
            }
        }
        return nullptr;
    }

    void give(unsigned char* data, std::size_t capacity)
    {
        {
            const std::lock_guard lock(mutex_);
            if (capacity >= PixelBlock::HugePage && bytes_ + capacity <= MaxBytes) {
                blocks_.emplace_back(data, capacity);
                bytes_ += capacity;
                return;
            }
        }
        std::free(data);
    }

    FreeBlocks(const FreeBlocks&) = delete;
    FreeBlocks& operator=(const FreeBlocks&) = delete;

private:
    FreeBlocks() = default;
    ~FreeBlocks()
    {
        for (const auto& [data, capacity] : blocks_)
            std::free(data);
    }

    std::mutex mutex_;
    std::vector<std::pair<unsigned char*, std::size_t>> blocks_;
    std::size_t bytes_ = 0;
};

} // namespace

PixelBlock::~PixelBlock()
{
    if (data != nullptr)
        FreeBlocks::instance().give(data, capacity);
}

std::shared_ptr<PixelBlock> PixelBlock::allocate(std::size_t bytes)
{
    const std::size_t alignment = bytes >= HugePage ? HugePage : 64;
    const std::size_t capacity = (bytes + alignment - 1) / alignment * alignment;
    auto block = std::make_shared<PixelBlock>();
    if (alignment == HugePage)
        block->data = FreeBlocks::instance().take(capacity);
    if (block->data == nullptr) {
        block->data = static_cast<unsigned char*>(std::aligned_alloc(alignment, capacity));
        if (block->data == nullptr)
            return nullptr;
        if (alignment == HugePage)
            madvise(block->data, capacity, MADV_HUGEPAGE);
    }
    block->capacity = capacity;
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
