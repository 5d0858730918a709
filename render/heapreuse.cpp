#include "heapreuse.h"

#include <malloc.h>

void keepFreedPageBuffers()
{
    // glibc's largest mmap threshold on 64 bits; both settings are hints, and a C library
    // that refuses them leaves the defaults, which are only slower.
    constexpr int kFromHeapUpTo = 32 * 1024 * 1024;
    constexpr int kKeptWhenFreed = 64 * 1024 * 1024;
    mallopt(M_MMAP_THRESHOLD, kFromHeapUpTo);
    mallopt(M_TRIM_THRESHOLD, kKeptWhenFreed);
}
