#pragma once
// --timeout and --max-memory: a file's run that passes its time or its memory ends with
// a message and an exit status of its own, its outputs not written.

#include "options.h"

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

// Watches the run of options.file from a thread of its own while it lives. When the run
// passes a limit, it says so on standard error ("FILE: stopped after N s",
// "FILE: needs more than N MB"), adds the report's line, removes the outputs being
// written and ends the process with kExitTimeout or kExitMemory. The memory watched is
// the process's resident memory, every few milliseconds.
class LimitWatch {
public:
    explicit LimitWatch(const RenderOptions& options);
    ~LimitWatch();
    LimitWatch(const LimitWatch&) = delete;
    LimitWatch& operator=(const LimitWatch&) = delete;

private:
    void watch();
    [[noreturn]] void end(int status, const std::string& message);

    const RenderOptions& m_options;
    const std::chrono::steady_clock::time_point m_started = std::chrono::steady_clock::now();
    std::mutex m_mutex;
    std::condition_variable m_ended;
    bool m_ending = false;
    std::thread m_thread;
};
