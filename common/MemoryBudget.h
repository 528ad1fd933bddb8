// The memory that the images of one run may hold at once, whatever the number of threads that
// paint them: a thread whose image would go past it waits until enough is given back, rather than
// asking the system for more. Plain C++.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <mutex>

namespace dovrik {

class MemoryBudget {
public:
    // A part of the budget, held until the lease goes.
    class Lease {
    public:
        Lease() = default;
        Lease(const Lease&) = delete;
        Lease& operator=(const Lease&) = delete;
        Lease(Lease&& other) noexcept;
        Lease& operator=(Lease&& other) noexcept;
        ~Lease();

        // What the lease holds; the tests check that a move hands it over.
        std::size_t bytes() const { return bytes_; }

    private:
        friend class MemoryBudget;
        Lease(MemoryBudget& budget, std::size_t bytes) : budget_(&budget), bytes_(bytes) {}

        MemoryBudget* budget_ = nullptr;
        std::size_t bytes_ = 0;
    };

    explicit MemoryBudget(std::size_t bytes) : bytes_(bytes) {}
    MemoryBudget(const MemoryBudget&) = delete;
    MemoryBudget& operator=(const MemoryBudget&) = delete;

    // Waits until bytes more fit in the budget, and holds them. A request larger than the whole
    // budget waits until nothing else is held and then runs alone, so that an image too large for
    // the budget is still made, one at a time. Requests are served in the order they come, so that
    // small ones never keep a large one waiting for good.
    Lease reserve(std::size_t bytes);

    // The whole budget, what the leases hold together now, and how many requests wait. The program
    // only reserves and lets go; the tests read these to check the accounting and the order.
    std::size_t bytes() const { return bytes_; }
    std::size_t held() const;
    std::size_t waiting() const;

private:
    void giveBack(std::size_t bytes);

    const std::size_t bytes_;
    mutable std::mutex mutex_;
    std::condition_variable changed_;
    std::size_t held_ = 0;
    std::uint64_t nextTicket_ = 0; // the order in which requests came
    std::uint64_t serving_ = 0;    // the request that is served next
};

} // namespace dovrik
