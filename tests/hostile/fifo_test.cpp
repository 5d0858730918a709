// A named pipe given as the command file. Without a writer the start-up must not wait
// for one: the pipe reads as empty. With a writer, the reader takes everything until
// the writer closes, however much it sends.

#include "hostiletest.h"
#include "reader.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <thread>

namespace {

// A pipe at `path` with a writer attached. A reader end is held open meanwhile, since
// opening the writer end waits for a reader; it never reads, so it takes nothing away.
class FifoWriter {
public:
    explicit FifoWriter(const std::string& path)
        : m_keeper(::open(path.c_str(), O_RDONLY | O_NONBLOCK))
        , m_writer(::open(path.c_str(), O_WRONLY))
    {
    }
    FifoWriter(const FifoWriter&) = delete;
    FifoWriter& operator=(const FifoWriter&) = delete;
    ~FifoWriter()
    {
        closeWriter();
        ::close(m_keeper);
    }
    bool ok() const { return m_keeper >= 0 && m_writer >= 0; }
    void send(const std::string& bytes)
    {
        for (size_t done = 0; done < bytes.size();) {
            const ssize_t n = ::write(m_writer, bytes.data() + done, bytes.size() - done);
            if (n <= 0)
                return;
            done += static_cast<size_t>(n);
        }
    }
    void closeWriter()
    {
        if (m_writer >= 0)
            ::close(m_writer);
        m_writer = -1;
    }

private:
    int m_keeper;
    int m_writer;
};

} // namespace

TEST(Fifo, WithoutAWriterReadsAsEmpty)
{
    ScratchDir dir;
    const std::string path = dir.path("fifo");
    ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
    CommandList lines;
    readCommandFile(path, lines);
    EXPECT_TRUE(lines.empty());
}

TEST(Fifo, WithAWriterReadsAllItSends)
{
    std::string big;
    while (big.size() < 300'000) // several times what a pipe holds
        big += "LL 1\r\n";
    struct Row {
        const char* name;
        std::string bytes;
        bool sendsWhileRead;
        size_t lines;
    } const rows[] = {
        { "writer sent and closed before the open", "LM 10\r\nTX hello\r\n", false, 2 },
        { "writer sends while the reader reads", "LM 10\r\nTX hello\r\n", true, 2 },
        { "writer sends more than the pipe holds", big, true, 50'000 },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ScratchDir dir;
        const std::string path = dir.path("fifo");
        ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
        FifoWriter writer(path);
        ASSERT_TRUE(writer.ok());
        std::thread sender;
        if (row.sendsWhileRead) {
            sender = std::thread([&] {
                writer.send(row.bytes);
                writer.closeWriter();
            });
        } else {
            writer.send(row.bytes);
            writer.closeWriter();
        }
        CommandList lines;
        readCommandFile(path, lines);
        if (sender.joinable())
            sender.join();
        EXPECT_EQ(lines.size(), row.lines);
    }
}
