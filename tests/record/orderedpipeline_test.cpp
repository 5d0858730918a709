// The ordered pipeline: every item taken once, in order, whatever the number of threads; the
// first error of a run, made or taken, carried to the caller only once no thread is making
// any more of the run's items; and the threads kept for the next run.

#include "orderedpipeline.h"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// What a run did: the items taken, in the order taken, and the makes begun and ended.
struct RunSeen {
    std::vector<int> taken;
    std::atomic<int> begun = 0;
    std::atomic<int> ended = 0;
    std::string error; // what the run let through
};

// Runs `count` items on `pipeline`; the make of item `makeFails` and the take of item
// `takeFails` throw (-1: none).
void runOn(OrderedPipeline<std::string>& pipeline, int count, int makeFails, int takeFails, RunSeen& run)
{
    try {
        pipeline.run(
            count,
            [&](int i, int worker) {
                ++run.begun;
                EXPECT_GE(worker, 0);
                EXPECT_LT(worker, pipeline.threads());
                struct Ended {
                    std::atomic<int>& ended;
                    ~Ended() { ++ended; }
                } ended { run.ended };
                if (i == makeFails)
                    throw std::runtime_error("make " + std::to_string(i));
                return std::to_string(i);
            },
            [&](const std::string& item, int i) {
                EXPECT_EQ(item, std::to_string(i));
                if (i == takeFails)
                    throw std::runtime_error("take " + std::to_string(i));
                run.taken.push_back(i);
            });
    } catch (const std::runtime_error& e) {
        run.error = e.what();
    }
}

std::vector<int> upTo(int count)
{
    std::vector<int> items;
    for (int i = 0; i < count; ++i)
        items.push_back(i);
    return items;
}

struct PipelineCase {
    const char* name;
    int count;
    int makeFails;
    int takeFails;
    std::string error;
};

const PipelineCase kRuns[] = {
    { "no items", 0, -1, -1, "" },
    { "one item", 1, -1, -1, "" },
    { "fewer items than threads", 2, -1, -1, "" },
    { "many more items than slots", 200, -1, -1, "" },
    { "the first item's make throws", 50, 0, -1, "make 0" },
    { "a later item's make throws", 50, 37, -1, "make 37" },
    { "the last item's make throws", 50, 49, -1, "make 49" },
    { "a take throws", 50, -1, 3, "take 3" },
    { "the last take throws", 50, -1, 49, "take 49" },
    { "a make throws after a take threw", 50, 30, 10, "take 10" },
};

} // namespace

TEST(OrderedPipeline, TakesEachItemInOrderAndCarriesTheFirstError)
{
    for (const int threads : { 1, 2, 3, 7 }) {
        SCOPED_TRACE(threads);
        OrderedPipeline<std::string> pipeline(threads);
        for (const PipelineCase& c : kRuns) {
            SCOPED_TRACE(c.name);
            RunSeen run;
            runOn(pipeline, c.count, c.makeFails, c.takeFails, run);
            EXPECT_EQ(run.error, c.error);
            EXPECT_EQ(run.begun.load(), run.ended.load()); // no make of the run goes on
            if (c.error.empty())
                EXPECT_EQ(run.taken, upTo(c.count));
            else if (c.error.starts_with("take"))
                EXPECT_EQ(run.taken, upTo(c.takeFails)); // every item before the failed take
            else // some of the items before the failed make, in order
                EXPECT_EQ(run.taken, upTo(std::min(int(run.taken.size()), c.makeFails)));
        }
    }
}

// A run after one that failed, on the same threads, makes and takes every item.
TEST(OrderedPipeline, KeptThreadsRunAgainAfterAnError)
{
    for (const int threads : { 1, 2, 3 }) {
        SCOPED_TRACE(threads);
        OrderedPipeline<std::string> pipeline(threads);
        for (const int makeFails : { 5, -1, 0, -1 }) {
            SCOPED_TRACE(makeFails);
            RunSeen run;
            runOn(pipeline, 40, makeFails, -1, run);
            EXPECT_EQ(run.error.empty(), makeFails < 0);
            if (makeFails < 0) {
                EXPECT_EQ(run.taken, upTo(40));
            }
        }
    }
}

// Pipelines made and dropped, with and without a run, leave no thread: each thread that
// began a make ended it, and dropping a pipeline returns once its threads are joined.
TEST(OrderedPipeline, LeavesNoThreadBehind)
{
    std::atomic<int> alive = 0;
    for (const int runs : { 0, 1, 2 }) {
        SCOPED_TRACE(runs);
        {
            OrderedPipeline<int> pipeline(4);
            for (int r = 0; r < runs; ++r)
                pipeline.run(
                    16,
                    [&](int i, int) {
                        thread_local struct Alive {
                            std::atomic<int>* counter = nullptr;
                            ~Alive()
                            {
                                if (counter)
                                    --*counter;
                            }
                        } mark;
                        if (!mark.counter) {
                            mark.counter = &alive;
                            ++alive;
                        }
                        return i;
                    },
                    [](const int&, int) {});
        }
        EXPECT_EQ(alive.load(), 0); // every thread that made an item has ended
    }
}
