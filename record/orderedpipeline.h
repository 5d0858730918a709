#pragma once
// An ordered pipeline: threads that make items 0 to n - 1, several at once, and the calling
// thread, which takes each in order as soon as it and those before it are made. The threads
// are kept from run to run: a run starts no thread. At most two items a thread are made and
// not yet taken at once (OrderedQueue), so a run holds no more than that however many items
// it has.

#include "orderedqueue.h"

#include <algorithm>
#include <condition_variable>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

template <typename Item> class OrderedPipeline {
public:
    // What is made of item `i` on the thread `worker` (0 to threads - 1, each thread one of
    // them, so that it may keep things of its own).
    using Make = std::function<Item(int i, int worker)>;
    // What is done with item `i`, on the calling thread.
    using Take = std::function<void(const Item& item, int i)>;

    // `threads` threads (the calling one alone, as worker 0, for 1). Throws std::system_error.
    explicit OrderedPipeline(int threads)
        : m_pool(std::make_unique<Pool>())
    {
        m_pool->threads = std::max(1, threads);
        if (m_pool->threads == 1)
            return;
        try {
            for (int t = 0; t < m_pool->threads; ++t)
                m_pool->running.emplace_back([pool = m_pool.get(), t] { pool->work(t); });
        } catch (...) {
            m_pool->end();
            throw;
        }
    }
    // Stops and joins the threads.
    ~OrderedPipeline() { m_pool->end(); }
    OrderedPipeline(const OrderedPipeline&) = delete;
    OrderedPipeline& operator=(const OrderedPipeline&) = delete;

    int threads() const { return m_pool->threads; }

    // Makes items 0 to `count` - 1 with `make` and calls `take` with each, in order. Lets
    // through the first of what `make` or `take` throws, once every thread has stopped
    // making the run's items. One run at a time.
    void run(int count, const Make& make, const Take& take)
    {
        if (m_pool->threads == 1) {
            for (int i = 0; i < count; ++i)
                take(make(i, 0), i);
            return;
        }
        OrderedQueue<Item> queue(count, 2 * m_pool->threads);
        m_pool->start({ &make, &queue });
        try {
            takeInOrder(queue, count, take);
        } catch (...) { // the threads stop first; then it goes on
            queue.stop(std::current_exception());
        }
        m_pool->waitUntilDone();
        if (const std::exception_ptr error = queue.error())
            std::rethrow_exception(error);
    }

private:
    // The run being made, as the threads see it.
    struct Job {
        const Make* make = nullptr;
        OrderedQueue<Item>* queue = nullptr;
    };

    struct Pool {
        int threads = 1;
        std::mutex mutex;
        std::condition_variable changed;
        Job job;
        uint64_t runs = 0; // given to the threads so far
        int making = 0; // threads not yet done with the run
        bool ending = false;
        std::vector<std::jthread> running;

        void work(int worker)
        {
            uint64_t seen = 0;
            for (;;) {
                Job j;
                {
                    std::unique_lock lock(mutex);
                    changed.wait(lock, [&] { return ending || runs != seen; });
                    if (ending)
                        return;
                    seen = runs;
                    j = job;
                }
                try {
                    while (const std::optional<int> i = j.queue->next())
                        j.queue->made(*i, (*j.make)(*i, worker));
                } catch (...) { // handed to the calling thread, which lets it through
                    j.queue->stop(std::current_exception());
                }
                std::lock_guard lock(mutex);
                if (--making == 0)
                    changed.notify_all();
            }
        }

        // Hands `run` to every thread.
        void start(const Job& run)
        {
            std::lock_guard lock(mutex);
            job = run;
            making = threads;
            ++runs;
            changed.notify_all();
        }

        // Returns once no thread makes any more of the run's items.
        void waitUntilDone()
        {
            std::unique_lock lock(mutex);
            changed.wait(lock, [&] { return making == 0; });
        }

        void end()
        {
            {
                std::lock_guard lock(mutex);
                ending = true;
                changed.notify_all();
            }
            running.clear();
        }
    };

    // Takes the items as they come, until the run stops.
    static void takeInOrder(OrderedQueue<Item>& queue, int count, const Take& take)
    {
        for (int i = 0; i < count; ++i) {
            const std::optional<Item> item = queue.wait(i);
            if (!item)
                return;
            take(*item, i);
        }
    }

    std::unique_ptr<Pool> m_pool;
};
