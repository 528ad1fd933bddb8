#include "MemoryBudget.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <optional>
#include <thread>
#include <vector>

using namespace dovrik;

namespace {

// Long enough for a thread that could go on to have done so; a wait that ends early only lets a
// fault pass unseen, never fails a sound budget.
void giveTime()
{
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
}

// Until count requests have come and wait, however slowly their threads start; a request served
// at once never waits, and then the test's own check fails rather than the wait going on for good.
void waitUntilWaiting(const MemoryBudget& budget, std::size_t count)
{
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (budget.waiting() < count && std::chrono::steady_clock::now() < giveUp)
        std::this_thread::yield();
}

TEST(MemoryBudget, LeasesThatFitAreGrantedAtOnceAndGiveBackWhenTheyGo)
{
    MemoryBudget budget(100);
    {
        MemoryBudget::Lease first = budget.reserve(60);
        const MemoryBudget::Lease second = budget.reserve(40);
        EXPECT_EQ(budget.held(), 100u);
        {
            // A lease moved on is given back once, by its new holder.
            const MemoryBudget::Lease moved = std::move(first);
            EXPECT_EQ(moved.bytes(), 60u);
        }
        EXPECT_EQ(budget.held(), 40u);
    }
    EXPECT_EQ(budget.held(), 0u);
}

TEST(MemoryBudget, ARequestThatDoesNotFitWaitsForALeaseToGo)
{
    MemoryBudget budget(100);
    std::optional<MemoryBudget::Lease> first(budget.reserve(70));
    std::atomic<bool> granted = false;
    std::thread waiting([&] {
        const MemoryBudget::Lease second = budget.reserve(50);
        granted = true;
    });
    giveTime();
    EXPECT_FALSE(granted);
    first.reset();
    waiting.join();
    EXPECT_TRUE(granted);
    EXPECT_EQ(budget.held(), 0u);
}

// An image larger than the whole budget is still made, alone.
TEST(MemoryBudget, ARequestLargerThanTheBudgetRunsAloneOnceTheOthersAreDone)
{
    MemoryBudget budget(100);
    std::optional<MemoryBudget::Lease> small(budget.reserve(10));
    std::atomic<bool> granted = false;
    std::thread large([&] {
        const MemoryBudget::Lease lease = budget.reserve(1000);
        granted = true;
        EXPECT_EQ(budget.held(), 1000u);
    });
    giveTime();
    EXPECT_FALSE(granted);
    small.reset();
    large.join();
    EXPECT_TRUE(granted);
}

// Small requests that came later never pass a large one that waits, which could otherwise wait for
// as long as they keep coming.
TEST(MemoryBudget, RequestsAreServedInTheOrderTheyCame)
{
    MemoryBudget budget(100);
    std::optional<MemoryBudget::Lease> held(budget.reserve(60));
    std::atomic<int> order = 0;
    std::atomic<int> largeAt = -1;
    std::atomic<int> smallAt = -1;
    std::thread large([&] {
        const MemoryBudget::Lease lease = budget.reserve(80);
        largeAt = order++;
    });
    waitUntilWaiting(budget, 1);
    // Beside the held 60 the small request fits, beside the large one's 80 it does not: it is served
    // only once the large one has been served and let go, so the order it was served in shows.
    std::thread small([&] {
        const MemoryBudget::Lease lease = budget.reserve(30);
        smallAt = order++;
    });
    // The small request waits only for the large one before it.
    waitUntilWaiting(budget, 2);
    giveTime();
    EXPECT_EQ(smallAt, -1) << "a small request passed a large one that came first";
    held.reset();
    large.join();
    small.join();
    EXPECT_LT(largeAt, smallAt);
}

TEST(MemoryBudget, ManyThreadsTogetherNeverHoldMoreThanTheBudget)
{
    constexpr std::size_t Total = 1000;
    MemoryBudget budget(Total);
    std::atomic<std::size_t> inUse = 0;
    std::atomic<bool> exceeded = false;
    std::vector<std::thread> threads;
    for (std::size_t t = 0; t < 16; ++t)
        threads.emplace_back([&, t] {
            for (std::size_t i = 0; i < 200; ++i) {
                const std::size_t bytes = 1 + (t * 37 + i * 101) % 400;
                const MemoryBudget::Lease lease = budget.reserve(bytes);
                if (inUse.fetch_add(bytes) + bytes > Total)
                    exceeded = true;
                std::this_thread::yield();
                inUse.fetch_sub(bytes);
            }
        });
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_FALSE(exceeded);
    EXPECT_EQ(budget.held(), 0u);
}

} // namespace
