/*
 * A list ordered by use: find() moves a hit to the back and keep() appends there, so the front is
 * what to drop when the list is full.
 */
#include "facesizes.h"

#include <QCoreApplication>
#include <QThread>

#include <algorithm>

namespace {

void clearMainThreadSizes() { FaceSizes::forThisThread().clear(); }

} // namespace

FaceSizes& FaceSizes::forThisThread()
{
    thread_local FaceSizes sizes;
    thread_local bool registered = false;
    // Fonts must not outlive the application: the main thread's thread-local storage ends
    // after it.
    if (!registered) {
        registered = true;
        const QCoreApplication* app = QCoreApplication::instance();
        if (app != nullptr && QThread::currentThread() == app->thread())
            qAddPostRoutine(clearMainThreadSizes);
    }
    return sizes;
}

std::shared_ptr<TextFace::Size> FaceSizes::find(const Key& key)
{
    const auto it
        = std::find_if(m_sizes.begin(), m_sizes.end(), [&](const auto& kept) { return kept.first == key; });
    if (it == m_sizes.end())
        return nullptr;
    // With A, B, C kept, a hit on B leaves A, C, B, so the hit is read from the back.
    std::rotate(it, it + 1, m_sizes.end()); // the most recently used goes last
    return m_sizes.back().second;
}

void FaceSizes::keep(const Key& key, std::shared_ptr<TextFace::Size> size)
{
    // Dropping first holds the list to 32; a caller still sharing the dropped size keeps it alive.
    if (m_sizes.size() >= kMostKept)
        m_sizes.erase(m_sizes.begin());
    m_sizes.emplace_back(key, std::move(size));
}
