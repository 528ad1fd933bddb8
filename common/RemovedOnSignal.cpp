#include "RemovedOnSignal.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <climits>
#include <csignal>
#include <cstdint>
#include <mutex>

#include <fcntl.h>
#include <unistd.h>

namespace dovrik {

namespace {

constexpr std::array TerminationSignals{SIGHUP,  SIGINT,  SIGQUIT, SIGTERM, SIGPIPE,   SIGALRM,
                                        SIGUSR1, SIGUSR2, SIGXCPU, SIGXFSZ, SIGVTALRM, SIGPROF};

// The handler reads the slots while other threads may be changing them: a slot's name counts only
// while its state says Held. The state's upper bits count the slot's uses, so that a handler that
// copied a name can tell whether the slot was freed and filled again meanwhile.
enum SlotState : std::uint32_t { Free, Filling, Held };
constexpr std::uint32_t StateBits = 2;
constexpr std::uint32_t StateMask = (1U << StateBits) - 1;
static_assert(std::atomic<std::uint32_t>::is_always_lock_free);
static_assert(std::atomic<void*>::is_always_lock_free);

} // namespace

struct RemovedOnSignal::Slot {
    std::atomic<std::uint32_t> state{Free};
    // A child forked while the file is being written must not remove its parent's file.
    pid_t owner = 0;
    int folder = -1;
    char name[NAME_MAX + 1] = {};
};

namespace {

using Slot = RemovedOnSignal::Slot;

// The slots come in blocks that are added as more files are open at once and never freed, so that
// a handler may walk them at any moment without a lock and without allocating: a block is whole
// before it is published, and stays.
struct Block {
    std::array<Slot, 32> slots;
    std::atomic<Block*> next{nullptr};
};

Block firstBlock;
// Only one thread adds a block at a time; finding a free slot needs no lock.
std::mutex growthMutex;

// Which handlers are ours, and how many RemovedOnSignal need them; not touched by the handler.
std::mutex handlersMutex;
int users = 0;
std::array<bool, TerminationSignals.size()> installed{};

void removeFilesAndReraise(int signal)
{
    const pid_t self = ::getpid();
    for (Block* block = &firstBlock; block; block = block->next.load(std::memory_order_acquire)) {
        for (Slot& slot : block->slots) {
            const std::uint32_t state = slot.state.load(std::memory_order_acquire);
            if ((state & StateMask) != Held || slot.owner != self)
                continue;
            // Another thread may free the slot and fill it anew while this one reads it: the copy
            // counts only when the slot is still in the same use afterwards.
            char name[NAME_MAX + 1];
            std::copy(std::begin(slot.name), std::end(slot.name), name);
            const int folder = slot.folder;
            std::atomic_thread_fence(std::memory_order_acquire);
            if (slot.state.load(std::memory_order_relaxed) == state)
                ::unlinkat(folder, name, 0);
        }
    }
    // SA_RESETHAND has put the default action back, and the signal is blocked while this handler
    // runs: raised again, it ends the process as soon as the handler returns.
    ::raise(signal);
}

void installHandlers()
{
    for (std::size_t i = 0; i < TerminationSignals.size(); ++i) {
        struct sigaction current {};
        ::sigaction(TerminationSignals[i], nullptr, &current);
        installed[i] = (current.sa_flags & SA_SIGINFO) == 0 && current.sa_handler == SIG_DFL;
        if (!installed[i])
            continue;
        struct sigaction action {};
        action.sa_handler = removeFilesAndReraise;
        sigemptyset(&action.sa_mask);
        // The C library spells SA_RESETHAND as an unsigned constant with the top bit set, and
        // sa_flags is an int: the bit is what counts.
        action.sa_flags = static_cast<int>(SA_RESETHAND);
        ::sigaction(TerminationSignals[i], &action, nullptr);
    }
}

// A handler that the program put in place of ours meanwhile stays.
void restoreHandlers()
{
    for (std::size_t i = 0; i < TerminationSignals.size(); ++i) {
        struct sigaction current {};
        if (!installed[i] || ::sigaction(TerminationSignals[i], nullptr, &current) != 0 ||
            (current.sa_flags & SA_SIGINFO) != 0 || current.sa_handler != removeFilesAndReraise)
            continue;
        struct sigaction standard {};
        standard.sa_handler = SIG_DFL;
        sigemptyset(&standard.sa_mask);
        ::sigaction(TerminationSignals[i], &standard, nullptr);
    }
}

// Takes a free slot of block for filling; nullptr when all are in use.
Slot* claimIn(Block& block)
{
    for (Slot& slot : block.slots) {
        std::uint32_t state = slot.state.load(std::memory_order_relaxed);
        if ((state & StateMask) == Free &&
            slot.state.compare_exchange_strong(state, (state & ~StateMask) | Filling,
                                               std::memory_order_acquire))
            return &slot;
    }
    return nullptr;
}

// A free slot, taken for filling; a block more when every slot is in use.
Slot& claimSlot()
{
    for (;;) {
        Block* last = &firstBlock;
        for (Block* block = &firstBlock; block; block = block->next.load(std::memory_order_acquire)) {
            if (Slot* slot = claimIn(*block))
                return *slot;
            last = block;
        }
        const std::lock_guard lock(growthMutex);
        // Another thread may have added one since the walk; its slots are tried first.
        if (!last->next.load(std::memory_order_acquire))
            last->next.store(new Block, std::memory_order_release);
    }
}

} // namespace

// The slot is taken before any file exists, so that a block that cannot be allocated fails the
// writer before it creates a file no handler would know.
RemovedOnSignal::RemovedOnSignal() : slot_(&claimSlot())
{
    const std::lock_guard lock(handlersMutex);
    if (users++ == 0)
        installHandlers();
}

RemovedOnSignal::~RemovedOnSignal()
{
    clearFile();
    const std::uint32_t state = slot_->state.load(std::memory_order_relaxed);
    slot_->state.store((state & ~StateMask) | Free, std::memory_order_release);
    const std::lock_guard lock(handlersMutex);
    if (--users == 0)
        restoreHandlers();
}

void RemovedOnSignal::setFile(int folder, std::string_view name)
{
    clearFile();
    if (name.size() > NAME_MAX)
        return;
    // The new use's count is seen before any byte of the new name, by a handler that copies the old.
    std::atomic_thread_fence(std::memory_order_release);
    slot_->owner = ::getpid();
    slot_->folder = folder;
    *std::copy(name.begin(), name.end(), slot_->name) = '\0';
    const std::uint32_t state = slot_->state.load(std::memory_order_relaxed);
    slot_->state.store((state & ~StateMask) | Held, std::memory_order_release);
}

void RemovedOnSignal::clearFile()
{
    const std::uint32_t state = slot_->state.load(std::memory_order_relaxed);
    if ((state & StateMask) != Held)
        return;
    // Taken still, but in another use: a handler that copied the name before sees the change.
    slot_->state.store(((state & ~StateMask) + (1U << StateBits)) | Filling, std::memory_order_release);
}

} // namespace dovrik
