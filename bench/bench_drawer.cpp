// The drawer's speed: the reader's throughput on a generated 100 MiB command file beside
// a plain memchr line split of the same bytes, and the render pass per line on a surface
// that draws nothing.

#include "nullsurface.h"
#include "reader.h"
#include "udrawer.h"

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <string>

namespace {

// A small fast generator, so that every run makes the same file.
class Random {
public:
    uint32_t next(uint32_t bound)
    {
        m_state ^= m_state << 13;
        m_state ^= m_state >> 17;
        m_state ^= m_state << 5;
        return m_state % bound;
    }

private:
    uint32_t m_state = 2463534242u;
};

// Texts of a form in code page 866: a title, a framed table row, a frame line.
const char* const kTexts[] = {
    "\x88\xE2\xAE\xA3\xAE \xAF\xAE \xE0\xA0\xA7\xA4\xA5\xAB\xE3", // Итого по разделу
    "\xBA \x8D\xA0\xA8\xAC\xA5\xAD\xAE\xA2\xA0\xAD\xA8\xA5 \xB3 \x8A\xAE\xAB-\xA2\xAE \xBA", // ║ Наименование
                                                                                             // │ Кол-во ║
    "\xC9\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xD1\xCD\xCD\xCD\xCD\xCD\xCD\xBB",
    "Invoice 2024-117, page 3",
};

// One realistic command line, without its line end: mostly positions and lines, some text.
std::string commandLine(Random& random)
{
    static const char* const kNumbered[] = { "XP", "YP", "LL", "LR", "LD", "LU", "ML", "MR", "MD", "MU" };
    const uint32_t kind = random.next(100);
    const std::string number = std::to_string(random.next(280));
    if (kind < 60)
        return std::string(kNumbered[random.next(10)]) + " " + number;
    if (kind < 75)
        return std::string(kind % 2 ? "TX " : "TL ") + kTexts[random.next(4)];
    if (kind < 80)
        return "BT " + std::string(kTexts[random.next(4)]) + " " + kTexts[random.next(4)];
    if (kind < 84)
        return "TB " + std::to_string(random.next(30));
    if (kind < 87)
        return kind % 2 ? "SP" : "RP";
    if (kind < 89)
        return "TS " + std::to_string(8 + random.next(10));
    if (kind < 91)
        return "TD " + std::to_string(random.next(4) * 90);
    if (kind < 93)
        return std::string("TT ") + kTexts[random.next(4)];
    if (kind < 95)
        return kind % 2 ? "LM 15" : "TM 10";
    if (kind < 98)
        return "# " + std::string(kTexts[random.next(4)]);
    return kind % 2 ? "" : "FF";
}

// The generated command file: made on first use, removed when the program ends.
class CommandFile {
public:
    static constexpr size_t kSize = size_t { 100 } << 20;

    CommandFile()
    {
        char name[] = "/tmp/bench-drawer-XXXXXX";
        const int fd = ::mkstemp(name);
        if (fd < 0)
            throw std::runtime_error("cannot create the command file");
        path = name;
        Random random;
        while (bytes.size() < kSize)
            bytes += commandLine(random) + "\r\n";
        bytes.resize(kSize);
        for (size_t done = 0; done < bytes.size();) {
            const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
            if (n <= 0)
                throw std::runtime_error("cannot write the command file");
            done += static_cast<size_t>(n);
        }
        ::close(fd);
    }
    CommandFile(const CommandFile&) = delete;
    CommandFile& operator=(const CommandFile&) = delete;
    ~CommandFile() { std::remove(path.c_str()); }

    std::string path;
    std::string bytes;
};

const CommandFile& commandFile()
{
    static const CommandFile file;
    return file;
}

// The lines and their total length found by splitting at CR with memchr.
struct Split {
    size_t lines = 0;
    size_t lineBytes = 0;
};

void splitAtCr(const char* p, const char* end, Split& split, size_t& pending)
{
    while (const auto* cr = static_cast<const char*>(std::memchr(p, '\r', static_cast<size_t>(end - p)))) {
        ++split.lines;
        split.lineBytes += pending + static_cast<size_t>(cr - p);
        pending = 0;
        p = cr + 1;
    }
    pending += static_cast<size_t>(end - p);
}

void setBytes(benchmark::State& state)
{
    state.SetBytesProcessed(
        static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(CommandFile::kSize));
}

// The whole reader: open, read, split, cut, filter, convert, store.
void ReaderFromFile(benchmark::State& state)
{
    const CommandFile& file = commandFile();
    for (auto _ : state) {
        tdrawer drawer(file.path);
        benchmark::DoNotOptimize(drawer.Lines.size());
    }
    setBytes(state);
}

// The floor for the above: the same reads of the same file, lines found by memchr alone.
void MemchrSplitFromFile(benchmark::State& state)
{
    const CommandFile& file = commandFile();
    std::string buffer(256 * 1024, '\0');
    for (auto _ : state) {
        const int fd = ::open(file.path.c_str(), O_RDONLY);
        Split split;
        size_t pending = 0;
        ssize_t n;
        while ((n = ::read(fd, buffer.data(), buffer.size())) > 0)
            splitAtCr(buffer.data(), buffer.data() + n, split, pending);
        ::close(fd);
        benchmark::DoNotOptimize(split);
    }
    setBytes(state);
}

// The reader's line handling alone, on bytes already in memory, into a list whose memory
// is reused from one iteration to the next: what remains is splitting, cutting, filtering,
// converting and copying. ReaderFromFile also pays for the list's fresh memory.
void ReaderInMemory(benchmark::State& state)
{
    const std::string& bytes = commandFile().bytes;
    CommandList lines;
    const auto read = [&] {
        lines.clear();
        CommandFileParser parser(lines);
        parser.feed(bytes.data(), bytes.size());
        parser.finish();
    };
    read(); // the list's memory, touched once outside the timing
    for (auto _ : state) {
        read();
        benchmark::DoNotOptimize(lines.size());
    }
    setBytes(state);
    state.counters["lines"] = static_cast<double>(lines.size());
}

void MemchrSplitInMemory(benchmark::State& state)
{
    const std::string& bytes = commandFile().bytes;
    for (auto _ : state) {
        Split split;
        size_t pending = 0;
        splitAtCr(bytes.data(), bytes.data() + bytes.size(), split, pending);
        benchmark::DoNotOptimize(split);
    }
    setBytes(state);
}

// One render pass of range(0) lines of mixed commands; reports the time per line.
void RenderPass(benchmark::State& state)
{
    const auto count = static_cast<size_t>(state.range(0));
    tdrawer drawer;
    Random random;
    while (drawer.Lines.size() < count)
        drawer.Lines.append(commandLine(random));
    NullSurface surface;
    for (auto _ : state)
        drawer.Draw(surface);
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * state.range(0));
    // Shown as seconds per line with an SI prefix ("52.4ns").
    state.counters["time_per_line"] = benchmark::Counter(static_cast<double>(count),
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

} // namespace

BENCHMARK(ReaderFromFile)->Unit(benchmark::kMillisecond);
BENCHMARK(MemchrSplitFromFile)->Unit(benchmark::kMillisecond);
BENCHMARK(ReaderInMemory)->Unit(benchmark::kMillisecond);
BENCHMARK(MemchrSplitInMemory)->Unit(benchmark::kMillisecond);
BENCHMARK(RenderPass)->Arg(100'000)->Arg(1'000'000)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
