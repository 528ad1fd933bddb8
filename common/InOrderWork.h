// Items worked on by several threads whose results are taken one by one in the items' order: the
// bands of an image written one after another, a batch's images reported line by line. Plain C++.
#pragma once

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <exception>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>
#include <variant>
#include <vector>

namespace dovrik {

// Each thread that works has a State of its own, made in that thread at its first item and kept for
// the items after (the fonts a surface draws with belong to the thread that made them); the caller
// lends its own.
template <class State, class Result> class InOrderWork {
public:
    using Work = std::function<Result(State&, std::size_t)>;

    // Works on the items 0 to count - 1 with jobs threads in all, the caller's among them: it works
    // in next(). So that results wait in memory for their turn only a few at a time, no item is
    // started while more than jobs items are done or being worked on ahead of the one next() takes:
    // enough that every thread has an item while the caller uses a result.
    InOrderWork(std::size_t count, std::size_t jobs, State& callerState, Work work)
        : count_(count), window_(std::max<std::size_t>(jobs, 1) + 1),
          helpers_(std::min(std::max<std::size_t>(jobs, 1), std::max<std::size_t>(count_, 1)) - 1),
          work_(std::move(work)), slots_(window_), own_(callerState)
    {
        threads_.reserve(helpers_);
        for (std::size_t i = 0; i < helpers_; ++i)
            threads_.emplace_back([this] { help(); });
    }

    // Items started are finished first; those not started never are.
    ~InOrderWork()
    {
        {
            const std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        room_.notify_all();
        for (std::thread& helper : threads_)
            helper.join();
    }

    InOrderWork(const InOrderWork&) = delete;
    InOrderWork& operator=(const InOrderWork&) = delete;

    // The next item's result, or what its work threw, thrown again; called once for each item.
    // While another thread works on the next item, the caller works on one further on, if there is
    // one.
    Result next()
    {
        std::unique_lock lock(mutex_);
        const std::size_t item = taken_;
        for (;;) {
            if (std::optional<Outcome>& ready = slotOf(item)) {
                Outcome outcome = std::move(*ready);
                ready.reset();
                take(lock);
                if (auto* failure = std::get_if<std::exception_ptr>(&outcome))
                    std::rethrow_exception(*failure);
                return std::move(std::get<Result>(outcome));
            }
            if (next_ == item)
                break;
            // Only this thread makes room, so none comes while it waits: its item is the one thing
            // to wait for.
            if (mayStart())
                workAhead(lock, [this]() -> State& { return own_; });
            else
                resultReady_.wait(lock);
        }
        ++next_;
        // An item of little work is done holding the lock, which the helpers, asleep meanwhile,
        // seldom ask for: taking it once an item rather than twice is what keeps the caller about
        // as fast as one thread alone.
        const bool alone = !worthWaking();
        if (!alone)
            lock.unlock();
        const Clock::time_point start = alone ? Clock::time_point() : startClock();
        try {
            Result result = work_(own_, item);
            if (!lock.owns_lock())
                lock.lock();
            alone ? countAlone() : timed(start);
            take(lock);
            return result;
        } catch (...) {
            if (!lock.owns_lock())
                lock.lock();
            alone ? countAlone() : timed(start);
            take(lock);
            throw;
        }
    }

private:
    using Outcome = std::variant<Result, std::exception_ptr>;

    // The items in flight lie within one window past taken_, so that each has a slot of its own.
    std::optional<Outcome>& slotOf(std::size_t item) { return slots_[item % window_]; }

    // Taking an item makes room for one more, so one waiting helper at most can start: waking the
    // others would only have them take the lock to find nothing to do.
    void take(std::unique_lock<std::mutex>& lock)
    {
        ++taken_;
        const bool wake = mayStart() && worthWaking();
        lock.unlock();
        if (wake)
            room_.notify_one();
    }

    bool mayStart() const { return next_ < count_ && next_ < taken_ + window_; }

    // Waking a thread costs the waker a system call and the woken one a pass through the scheduler;
    // for items of less work than that (a batch's empty lines) the threads would spend their time
    // waking each other, so the helpers go to sleep and the caller works alone, as fast as one
    // thread. Items of more work wake them again.
    using Clock = std::chrono::steady_clock;
    static constexpr std::chrono::nanoseconds WorthWaking{10'000};
    // While the helpers work, every item is timed: its work is worth their waking, and the clock's
    // two readings cost little beside it. Without helpers nothing is timed.
    Clock::time_point startClock() const { return helpers_ > 0 ? Clock::now() : Clock::time_point(); }

    // While the caller works alone, reading the clock for each item would cost more than an empty
    // one; the clock is read once in every AloneWindow items instead, and their mean work decides.
    // The window counts every item, so that no pattern of the items (an empty line between any two)
    // can hide the work from it; real work wakes the helpers within two windows.
    static constexpr std::size_t AloneWindow = 8;

    void countAlone()
    {
        if (helpers_ == 0 || ++aloneDone_ % AloneWindow != 0)
            return;
        const Clock::time_point now = Clock::now();
        // A window's mean is not one item out of the way, and decides alone.
        if (aloneSince_ != Clock::time_point())
            itemWork_ =
                std::min<std::chrono::nanoseconds>((now - aloneSince_) / AloneWindow, 2 * WorthWaking);
        // A window that began before the helpers last slept is not the caller's alone.
        aloneSince_ = worthWaking() ? Clock::time_point() : now;
    }

    // Keeps a running mean of the last few timed items' work, each counted as at most twice the
    // bar, so that one item out of the way (or a thread the system held up) does not decide: it
    // takes three long ones in a row to wake the helpers.
    void timed(Clock::time_point start)
    {
        if (start == Clock::time_point())
            return;
        const auto took = std::min<std::chrono::nanoseconds>(Clock::now() - start, 2 * WorthWaking);
        itemWork_ = (itemWork_ * 3 + took) / 4;
    }

    bool worthWaking() const { return itemWork_ >= WorthWaking; }

    // Works on the next item not started, whose outcome waits for its turn; the caller is woken
    // only when it is the one it waits for.
    template <class StateOf> void workAhead(std::unique_lock<std::mutex>& lock, const StateOf& stateOf)
    {
        const std::size_t item = next_++;
        // When the threads are at work, one that finds more room than it takes passes the wake on.
        const bool wake = mayStart() && worthWaking();
        lock.unlock();
        if (wake)
            room_.notify_one();
        const Clock::time_point start = startClock();
        Outcome outcome = [&]() -> Outcome {
            try {
                return work_(stateOf(), item);
            } catch (...) {
                return std::current_exception();
            }
        }();
        lock.lock();
        timed(start);
        slotOf(item).emplace(std::move(outcome));
        if (item == taken_)
            resultReady_.notify_one();
    }

    void help()
    {
        std::optional<State> state;
        std::unique_lock lock(mutex_);
        for (;;) {
            room_.wait(lock,
                       [this] { return stopping_ || next_ == count_ || (mayStart() && worthWaking()); });
            if (stopping_ || next_ == count_)
                return;
            workAhead(lock, [&state]() -> State& { return state ? *state : state.emplace(); });
        }
    }

    const std::size_t count_;
    const std::size_t window_;
    const std::size_t helpers_;
    const Work work_;
    std::mutex mutex_;
    // The caller waits on resultReady_ for the item it takes next, helpers on room_ for an item
    // they may start.
    std::condition_variable resultReady_;
    std::condition_variable room_;
    // Items below next_ have been started; those below taken_ have been handed out by next().
    std::size_t next_ = 0;
    std::size_t taken_ = 0;
    // The outcomes of items done ahead of taken_, each in the slot of its item.
    std::vector<std::optional<Outcome>> slots_;
    bool stopping_ = false;
    // Until items show how long they take, they are taken for worth waking for.
    std::chrono::nanoseconds itemWork_ = WorthWaking;
    // The caller's items while the helpers sleep, and when the window that counts them began (none
    // before its first reading).
    std::size_t aloneDone_ = 0;
    Clock::time_point aloneSince_;
    State& own_;
    std::vector<std::thread> threads_;
};

} // namespace dovrik
