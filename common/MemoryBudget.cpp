/*
 * Grants shares of one budget in ticket order: reserve() blocks until its turn and enough room
 * coincide, and destroying the lease gives the bytes back and wakes the waiters.
 */
#include "MemoryBudget.h"

#include <utility>

namespace dovrik {

MemoryBudget::Lease::Lease(Lease&& other) noexcept
    : budget_(std::exchange(other.budget_, nullptr)), bytes_(std::exchange(other.bytes_, 0))
{
}

MemoryBudget::Lease& MemoryBudget::Lease::operator=(Lease&& other) noexcept
{
    // What this lease held passes to other, and returns to the budget only when other goes.
    std::swap(budget_, other.budget_);
    std::swap(bytes_, other.bytes_);
    return *this;
}

MemoryBudget::Lease::~Lease()
{
    if (budget_)
        budget_->giveBack(bytes_);
}

MemoryBudget::Lease MemoryBudget::reserve(std::size_t bytes)
{
    std::unique_lock lock(mutex_);
    const std::uint64_t ticket = nextTicket_++;
    changed_.wait(lock, [&] {
        // An oversized lease leaves held_ above bytes_ (150 of 100), where the subtraction alone
        // would wrap around and admit anything.
        return ticket == serving_ && (held_ == 0 || (held_ <= bytes_ && bytes <= bytes_ - held_));
    });
    held_ += bytes;
    ++serving_;
    lock.unlock();
    // The request after this one may fit as well.
    changed_.notify_all();
    return Lease(*this, bytes);
}

std::size_t MemoryBudget::held() const
{
    const std::lock_guard lock(mutex_);
    return held_;
}

std::size_t MemoryBudget::waiting() const
{
    const std::lock_guard lock(mutex_);
    return static_cast<std::size_t>(nextTicket_ - serving_);
}

void MemoryBudget::giveBack(std::size_t bytes)
{
    {
        const std::lock_guard lock(mutex_);
        held_ -= bytes;
    }
    // Only the waiter whose ticket is served can proceed, and notify_one might wake another.
    changed_.notify_all();
}

} // namespace dovrik
