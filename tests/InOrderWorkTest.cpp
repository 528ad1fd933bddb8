#include "InOrderWork.h"

#include "TableRows.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <set>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

using namespace dovrik;

namespace {

// Remembers the thread that made it, so that work done with it in another thread shows.
struct ThreadState {
    std::thread::id maker = std::this_thread::get_id();
};

// Which items take long; the others return at once.
enum class Pace { EveryThird, FirstOnly, None };

struct WorkCase {
    const char* name;
    std::size_t count;
    std::size_t jobs;
    Pace pace = Pace::EveryThird;
};

const WorkCase WorkCases[] = {
    {"NoItems", 0, 3},
    {"OneItemManyJobs", 1, 4},
    {"OneJob", 9, 1},
    {"TwoJobs", 40, 2},
    {"MoreJobsThanItems", 3, 8},
    // The others pile up behind the first, as far as the window lets them.
    {"SlowFirstItem", 300, 6, Pace::FirstOnly},
    {"ManyThreads", 600, 64},
    {"ManyThreadsQuickItems", 20000, 64, Pace::None},
};

bool slow(Pace pace, std::size_t item)
{
    return pace == Pace::EveryThird ? item % 3 == 0 : pace == Pace::FirstOnly && item == 0;
}

class InOrderWorkTest : public testing::TestWithParam<WorkCase> {};

// Items of uneven cost finish out of order on several threads; the caller still gets every result
// once, in the items' order, each worked on with a state made in the thread that used it, in no
// more threads than jobs, and never more than jobs + 1 items ahead of the caller.
TEST_P(InOrderWorkTest, ResultsComeInOrderFromThreadsOfTheirOwn)
{
    const WorkCase& row = GetParam();
    std::mutex mutex;
    std::set<std::thread::id> threads;
    std::atomic<std::size_t> returned = 0;
    std::atomic<bool> aheadOfWindow = false;
    std::atomic<bool> foreignState = false;
    ThreadState callerState;
    {
        InOrderWork<ThreadState, std::string> work(
            row.count, row.jobs, callerState, [&](ThreadState& state, std::size_t item) {
                if (state.maker != std::this_thread::get_id())
                    foreignState = true;
                // taken_ counts an item a moment before next()
                // returns it, hence the one to spare.
                if (item >= returned + row.jobs + 2)
                    aheadOfWindow = true;
                {
                    const std::lock_guard lock(mutex);
                    threads.insert(std::this_thread::get_id());
                }
                if (slow(row.pace, item))
                    std::this_thread::sleep_for(
                        std::chrono::milliseconds(row.pace == Pace::FirstOnly ? 50 : 2));
                return "item " + std::to_string(item);
            });
        for (std::size_t i = 0; i < row.count; ++i) {
            EXPECT_EQ(work.next(), "item " + std::to_string(i));
            ++returned;
        }
    }
    EXPECT_FALSE(foreignState);
    EXPECT_FALSE(aheadOfWindow);
    EXPECT_LE(threads.size(), row.jobs);
}

INSTANTIATE_TEST_SUITE_P(Rows, InOrderWorkTest, testing::ValuesIn(WorkCases), RowName);

// What an item's work throws reaches the caller at that item's turn, whichever thread worked on it;
// the items after it still come.
TEST(InOrderWorkFailure, ReachesTheCallerAtItsTurn)
{
    for (const std::size_t failing : {0u, 1u, 5u}) {
        int none = 0;
        InOrderWork<int, std::size_t> work(8, 3, none, [failing](int&, std::size_t item) {
            if (item == failing)
                throw std::runtime_error("item " + std::to_string(item) + " failed");
            return item * 10;
        });
        for (std::size_t i = 0; i < 8; ++i) {
            if (i == failing) {
                try {
                    work.next();
                    ADD_FAILURE() << "item " << i << " did not fail";
                } catch (const std::runtime_error& error) {
                    EXPECT_EQ(std::string(error.what()), "item " + std::to_string(i) + " failed");
                }
            } else {
                EXPECT_EQ(work.next(), i * 10);
            }
        }
    }
}

struct PaceCase {
    const char* name;
    std::size_t count;
    // Whether an item takes long; the others take no time.
    bool (*isLong)(std::size_t item);
};

// Items of no work leave the helpers asleep and the caller working alone; items that take long
// must wake them again, whatever their pattern: else a batch of empty lines followed by real ones,
// or of real lines with an empty one between each two, would render on one thread.
const PaceCase PaceCases[] = {
    {"LongItemsAfterQuickOnes", 10200, [](std::size_t item) { return item >= 5000 && item < 5200; }},
    {"LongItemsBetweenQuickOnes", 400, [](std::size_t item) { return item % 2 == 1; }},
};

class InOrderWorkPace : public testing::TestWithParam<PaceCase> {};

TEST_P(InOrderWorkPace, LongItemsAreSharedOut)
{
    const PaceCase& row = GetParam();
    std::mutex mutex;
    std::set<std::thread::id> longItemThreads;
    int none = 0;
    InOrderWork<int, std::size_t> work(row.count, 4, none, [&](int&, std::size_t item) {
        if (row.isLong(item)) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            const std::lock_guard lock(mutex);
            longItemThreads.insert(std::this_thread::get_id());
        }
        return item;
    });
    for (std::size_t i = 0; i < row.count; ++i)
        ASSERT_EQ(work.next(), i);
    EXPECT_GT(longItemThreads.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Rows, InOrderWorkPace, testing::ValuesIn(PaceCases), RowName);

struct StopCase {
    const char* name;
    std::size_t jobs;
    std::size_t taken;
    bool quickItems;
};

const StopCase StopCases[] = {
    {"TwoJobsEarly", 2, 2, false},
    {"ManyJobsMidway", 16, 500, false},
    {"ManyJobsQuickItemsMidway", 16, 5000, true},
};

class InOrderWorkStop : public testing::TestWithParam<StopCase> {};

// A caller that stops taking results (its write failed) ends the work at once: items started are
// finished, those not started never are.
TEST_P(InOrderWorkStop, LeavesTheItemsNotStarted)
{
    const StopCase& row = GetParam();
    std::atomic<std::size_t> worked = 0;
    {
        int none = 0;
        InOrderWork<int, int> work(10000, row.jobs, none, [&](int&, std::size_t) {
            ++worked;
            if (!row.quickItems)
                std::this_thread::sleep_for(std::chrono::microseconds(200));
            return 0;
        });
        for (std::size_t i = 0; i < row.taken; ++i)
            work.next();
    }
    EXPECT_LE(worked.load(), row.taken + row.jobs + 1);
}

INSTANTIATE_TEST_SUITE_P(Rows, InOrderWorkStop, testing::ValuesIn(StopCases), RowName);

} // namespace
