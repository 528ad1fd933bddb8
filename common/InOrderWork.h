// Items worked on by several threads whose results are taken one by one in the items' order: the
// bands of an image written one after another, a batch's images reported line by line. Plain C++.
#pragma once

#include <algorithm>
#include <condition_variable>
#include <cstddef>
#include <exception>
#include <functional>
#include <map>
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
        : count_(count), window_(std::max<std::size_t>(jobs, 1) + 1), work_(std::move(work)),
          own_(callerState)
    {
        const std::size_t threads = std::min(std::max<std::size_t>(jobs, 1), count_);
        const std::size_t helpers = threads > 0 ? threads - 1 : 0;
        helpers_.reserve(helpers);
        for (std::size_t i = 0; i < helpers; ++i)
            helpers_.emplace_back([this] { help(); });
    }

    // Items started are finished first; those not started never are.
    ~InOrderWork()
    {
        {
            const std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        changed_.notify_all();
        for (std::thread& helper : helpers_)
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
            if (const auto ready = ready_.find(item); ready != ready_.end()) {
                Outcome outcome = std::move(ready->second);
                ready_.erase(ready);
                take(lock);
                if (auto* failure = std::get_if<std::exception_ptr>(&outcome))
                    std::rethrow_exception(*failure);
                return std::move(std::get<Result>(outcome));
            }
            if (next_ == item)
                break;
            if (mayStart())
                workAhead(lock, [this]() -> State& { return own_; });
            else
                changed_.wait(lock);
        }
        ++next_;
        lock.unlock();
        try {
            Result result = work_(own_, item);
            lock.lock();
            take(lock);
            return result;
        } catch (...) {
            if (!lock.owns_lock())
                lock.lock();
            take(lock);
            throw;
        }
    }

private:
    using Outcome = std::variant<Result, std::exception_ptr>;

    void take(std::unique_lock<std::mutex>& lock)
    {
        ++taken_;
        lock.unlock();
        changed_.notify_all();
    }

    bool mayStart() const { return next_ < count_ && next_ < taken_ + window_; }

    // Works on the next item not started, whose outcome waits for its turn.
    template <class StateOf> void workAhead(std::unique_lock<std::mutex>& lock, const StateOf& stateOf)
    {
        const std::size_t item = next_++;
        lock.unlock();
        Outcome outcome = [&]() -> Outcome {
            try {
                return work_(stateOf(), item);
            } catch (...) {
                return std::current_exception();
            }
        }();
        lock.lock();
        ready_.emplace(item, std::move(outcome));
        changed_.notify_all();
    }

    void help()
    {
        std::optional<State> state;
        std::unique_lock lock(mutex_);
        for (;;) {
            changed_.wait(lock, [this] { return stopping_ || next_ == count_ || mayStart(); });
            if (stopping_ || next_ == count_)
                return;
            workAhead(lock, [&state]() -> State& { return state ? *state : state.emplace(); });
        }
    }

    const std::size_t count_;
    const std::size_t window_;
    const Work work_;
    std::mutex mutex_;
    std::condition_variable changed_;
    // Items below next_ have been started; those below taken_ have been handed out by next().
    std::size_t next_ = 0;
    std::size_t taken_ = 0;
    std::map<std::size_t, Outcome> ready_;
    bool stopping_ = false;
    State& own_;
    std::vector<std::thread> helpers_;
};

} // namespace dovrik
