#pragma once
// A thread, kept for the run, that writes one sheet while the pass records the next.

#include <condition_variable>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>

class SheetWriter {
public:
    SheetWriter();
    // Lets the sheet being written end first.
    ~SheetWriter();
    SheetWriter(const SheetWriter&) = delete;
    SheetWriter& operator=(const SheetWriter&) = delete;

    // Starts `write` once the sheet before is written; lets through what that one threw.
    void start(std::function<void()> write);

    // Waits for the sheet being written; lets through what its writing threw.
    void wait();

private:
    void run();

    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::function<void()> m_write; // the sheet being written
    std::exception_ptr m_error;
    bool m_ending = false;
    std::thread m_thread;
};
