#include "RemovedOnSignal.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <climits>
#include <csignal>
#include <mutex>

#include <fcntl.h>
#include <unistd.h>

namespace dovrik {

namespace {

constexpr std::array TerminationSignals{SIGHUP,  SIGINT,  SIGQUIT, SIGTERM, SIGPIPE,   SIGALRM,
                                        SIGUSR1, SIGUSR2, SIGXCPU, SIGXFSZ, SIGVTALRM, SIGPROF};

// The handler reads the slots while the program may be changing one: a slot's name counts only
// while its state says Held, and the state is an atomic that a handler may read.
enum SlotState : int { Free, Filling, Held };
static_assert(std::atomic<int>::is_always_lock_free);

struct Slot {
    std::atomic<int> state{Free};
    // A child forked while the file is being written must not remove its parent's file.
    pid_t owner = 0;
    int folder = -1;
    char name[NAME_MAX + 1] = {};
};

std::array<Slot, 8> slots;

// Which handlers are ours, and how many RemovedOnSignal need them; not touched by the handler.
std::mutex handlersMutex;
int users = 0;
std::array<bool, TerminationSignals.size()> installed{};

void removeFilesAndReraise(int signal)
{
    const pid_t self = ::getpid();
    for (Slot& slot : slots)
        if (slot.state.load(std::memory_order_acquire) == Held && slot.owner == self)
            ::unlinkat(slot.folder, slot.name, 0);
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
        action.sa_flags = SA_RESETHAND;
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

} // namespace

RemovedOnSignal::RemovedOnSignal()
{
    const std::lock_guard lock(handlersMutex);
    if (users++ == 0)
        installHandlers();
}

RemovedOnSignal::~RemovedOnSignal()
{
    clearFile();
    const std::lock_guard lock(handlersMutex);
    if (--users == 0)
        restoreHandlers();
}

void RemovedOnSignal::setFile(int folder, std::string_view name)
{
    clearFile();
    if (name.size() > NAME_MAX)
        return;
    for (std::size_t i = 0; i < slots.size(); ++i) {
        int expected = Free;
        if (!slots[i].state.compare_exchange_strong(expected, Filling, std::memory_order_acquire))
            continue;
        Slot& slot = slots[i];
        slot.owner = ::getpid();
        slot.folder = folder;
        *std::copy(name.begin(), name.end(), slot.name) = '\0';
        slot.state.store(Held, std::memory_order_release);
        slot_ = static_cast<int>(i);
        return;
    }
}

void RemovedOnSignal::clearFile()
{
    if (slot_ >= 0)
        slots[static_cast<std::size_t>(slot_)].state.store(Free, std::memory_order_release);
    slot_ = -1;
}

} // namespace dovrik
