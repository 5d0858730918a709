// The reader on any bytes. Fed whole, fed in pieces cut at random places (empty pieces
// included), and now and then read through readCommandFile from a file or a pipe, the
// input must always give the list that the plain model of the format gives.

#include "fuzzsupport.h"
#include "reader.h"
#include "referencereader.h"

#include <algorithm>
#include <random>
#include <string>
#include <sys/mman.h>
#include <unistd.h>

namespace {

// A file in memory, reopened by its /proc path, so that the file path of the reader runs
// without touching the disk.
int g_memFile = -1;

CommandList readInPieces(std::string_view bytes, std::minstd_rand& rng)
{
    CommandList lines;
    CommandFileParser parser(lines);
    // Tiny pieces half the time, so that CR LF pairs and the 1024 cut straddle them.
    const size_t maxPiece = rng() % 2 ? 8 : 2048;
    // Feeding on after the Ctrl-Z, and finishing anyway, must change nothing.
    const bool ignoreEnd = rng() % 4 == 0;
    size_t at = 0;
    bool more = true;
    while (at < bytes.size() && (more || ignoreEnd)) {
        const size_t piece = std::min<size_t>(rng() % (maxPiece + 1), bytes.size() - at);
        more = parser.feed(bytes.data() + at, piece) && more;
        at += piece;
    }
    if (more || ignoreEnd)
        parser.finish();
    return lines;
}

CommandList readThroughPath(const std::string& path)
{
    CommandList lines;
    readCommandFile(path, lines);
    return lines;
}

CommandList readFromMemFile(std::string_view bytes)
{
    FUZZ_CHECK(::ftruncate(g_memFile, 0) == 0);
    FUZZ_CHECK(::pwrite(g_memFile, bytes.data(), bytes.size(), 0) == static_cast<ssize_t>(bytes.size()));
    return readThroughPath("/proc/self/fd/" + std::to_string(g_memFile));
}

// The input waits in a pipe whose writer has gone: the reader takes what is buffered.
CommandList readFromPipe(std::string_view bytes)
{
    int fds[2];
    FUZZ_CHECK(::pipe(fds) == 0);
    FUZZ_CHECK(::write(fds[1], bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size()));
    ::close(fds[1]);
    CommandList lines = readThroughPath("/proc/self/fd/" + std::to_string(fds[0]));
    ::close(fds[0]);
    return lines;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    g_memFile = ::memfd_create("fuzz_reader", MFD_CLOEXEC);
    FUZZ_CHECK(g_memFile >= 0);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const std::vector<std::string> expected = referenceRead(bytes);
    const uint64_t seed = inputSeed(bytes);
    std::minstd_rand rng(static_cast<uint32_t>(seed));

    FUZZ_CHECK(sameEntries(readBytes(bytes), expected));
    FUZZ_CHECK(sameEntries(readInPieces(bytes, rng), expected));
    // One input in 64 also goes through the file path, which costs a 256 KB read buffer.
    switch (seed >> 57) {
    case 0:
        FUZZ_CHECK(sameEntries(readFromMemFile(bytes), expected));
        break;
    case 1:
        if (size <= 65536) // what a pipe holds without a reader
            FUZZ_CHECK(sameEntries(readFromPipe(bytes), expected));
        break;
    default:
        break;
    }
    return 0;
}
