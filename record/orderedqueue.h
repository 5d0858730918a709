#pragma once
// The items of an ordered pipeline (orderedpipeline.h) being made and those made and not
// yet taken, in slots by index: at most `window` at once. A thread is woken only when what
// it waits for has come (a slot for the next item, the item wanted), and after the lock is
// let go: an item costs a wake-up or two, not one of every thread.

#include <condition_variable>
#include <exception>
#include <mutex>
#include <optional>
#include <vector>

template <typename Item> class OrderedQueue {
public:
    // Items 0 to `count` - 1, at most `window` of them made and not taken.
    OrderedQueue(int count, int window)
        : m_count(count)
        , m_slots(size_t(window))
    {
    }

    // The next item to make, once there is a slot for it; none when all are given out or
    // the run stopped.
    std::optional<int> next()
    {
        std::unique_lock lock(m_mutex);
        ++m_makersWaiting;
        m_slotFree.wait(lock, [&] { return m_stopped || m_next >= m_count || m_next < m_taken + window(); });
        --m_makersWaiting;
        if (m_stopped || m_next >= m_count)
            return std::nullopt;
        const int i = m_next++;
        if (m_next == m_count && m_makersWaiting > 0) { // the last item: the others stop
            lock.unlock();
            m_slotFree.notify_all();
        }
        return i;
    }

    void made(int i, Item item)
    {
        bool wanted = false;
        {
            std::lock_guard lock(m_mutex);
            m_slots[slot(i)] = std::move(item);
            wanted = m_wanted == i;
        }
        if (wanted)
            m_itemMade.notify_one();
    }

    // Item `i` once made; none when the run stopped.
    std::optional<Item> wait(int i)
    {
        std::optional<Item> item;
        bool makerWaits = false;
        {
            std::unique_lock lock(m_mutex);
            m_wanted = i;
            m_itemMade.wait(lock, [&] { return m_stopped || m_slots[slot(i)].has_value(); });
            m_wanted = -1;
            if (m_stopped)
                return std::nullopt;
            item = std::move(m_slots[slot(i)]);
            m_slots[slot(i)].reset();
            ++m_taken;
            makerWaits = m_makersWaiting > 0;
        }
        if (makerWaits)
            m_slotFree.notify_one(); // one slot: one item more to make
        return item;
    }

    // Stops the run; the first error handed to it is kept.
    void stop(std::exception_ptr error)
    {
        {
            std::lock_guard lock(m_mutex);
            if (!m_error)
                m_error = error;
            m_stopped = true;
        }
        m_slotFree.notify_all();
        m_itemMade.notify_all();
    }

    std::exception_ptr error()
    {
        std::lock_guard lock(m_mutex);
        return m_error;
    }

private:
    int window() const { return int(m_slots.size()); }
    size_t slot(int i) const { return size_t(i) % m_slots.size(); }

    std::mutex m_mutex;
    std::condition_variable m_slotFree; // the making threads wait on it
    std::condition_variable m_itemMade; // the taking thread waits on it
    const int m_count;
    int m_next = 0;
    int m_taken = 0;
    int m_wanted = -1; // the item the taking thread waits for
    int m_makersWaiting = 0;
    bool m_stopped = false;
    std::exception_ptr m_error;
    std::vector<std::optional<Item>> m_slots;
};
