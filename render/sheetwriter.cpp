/*
 * Runs one write at a time on a background thread. One mutex guards the job, its error and the
 * ending flag, and a set m_write means busy. An error waits until the next start() or wait()
 * rethrows it.
 */
#include "sheetwriter.h"

#include <utility>

SheetWriter::SheetWriter()
    : m_thread([this] { run(); })
{
}

SheetWriter::~SheetWriter()
{
    {
        std::lock_guard lock(m_mutex);
        m_ending = true;
        m_changed.notify_all();
    }
    m_thread.join();
}

void SheetWriter::start(std::function<void()> write)
{
    wait();
    std::lock_guard lock(m_mutex);
    m_write = std::move(write);
    m_changed.notify_all();
}

void SheetWriter::wait()
{
    std::unique_lock lock(m_mutex);
    m_changed.wait(lock, [&] { return !m_write; });
    if (m_error)
        std::rethrow_exception(std::exchange(m_error, nullptr));
}

void SheetWriter::run()
{
    std::unique_lock lock(m_mutex);
    for (;;) {
        m_changed.wait(lock, [&] { return m_ending || m_write; });
        // Ending alone does not drop a job: the thread leaves only when none is set.
        if (!m_write)
            return;
        lock.unlock();
        std::exception_ptr error;
        try {
            m_write();
        } catch (...) { // the pass learns of it at the next sheet or at the end
            error = std::current_exception();
        }
        lock.lock();
        m_error = error;
        // Cleared only now, so no new job replaces the one running.
        m_write = nullptr;
        m_changed.notify_all();
    }
}
