/*
 * Draws a one-line progress text on a stream and keeps messages from mixing with it. Callers set
 * the counts and then call update(), which rewrites the line once the clock says it is due. What
 * is written to messages() passes through ClearingBuffer, which calls clear() and then hands the
 * characters on to the same stream.
 */
#include "progressline.h"

#include <cstdlib>
#include <unistd.h>

namespace {

// Back to the start of the line and erase to its end.
constexpr const char* kClearLine = "\r\033[K";

} // namespace

// Passes everything on to the stream of the terminal, clearing the progress line before
// the first character of every line.
class ProgressLine::ClearingBuffer : public std::streambuf {
public:
    explicit ClearingBuffer(ProgressLine& line)
        : m_line(line)
    {
    }

protected:
    int_type overflow(int_type c) override
    {
        if (traits_type::eq_int_type(c, traits_type::eof()))
            return traits_type::not_eof(c);
        const char ch = traits_type::to_char_type(c);
        return xsputn(&ch, 1) == 1 ? c : traits_type::eof();
    }
    std::streamsize xsputn(const char* s, std::streamsize n) override
    {
        if (n <= 0)
            return 0;
        if (m_atLineStart)
            m_line.clear();
        // Kept between calls because a line may come in pieces: after "a", the piece "b\n" clears
        // nothing, but its newline makes the next piece clear first.
        m_atLineStart = s[n - 1] == '\n';
        return m_line.m_out.rdbuf()->sputn(s, n);
    }
    int sync() override
    {
        m_line.m_out.flush();
        return 0;
    }

private:
    ProgressLine& m_line;
    bool m_atLineStart = true;
};

ProgressLine::ProgressLine(std::ostream& out, Mode mode, Timing timing, Clock clock)
    : m_out(out)
    , m_mode(mode)
    , m_timing(timing)
    , m_clock(std::move(clock))
    , m_start(m_clock())
{
    if (m_mode != Mode::Off) {
        m_buffer = std::make_unique<ClearingBuffer>(*this);
        m_messages = std::make_unique<std::ostream>(m_buffer.get());
        // Flushes after each output operation, which reaches the underlying stream through sync().
        m_messages->setf(std::ios::unitbuf);
    }
}

ProgressLine::~ProgressLine() { clear(); }

ProgressLine::Mode ProgressLine::modeForStderr()
{
    if (::isatty(STDERR_FILENO) != 1)
        return Mode::Off;
    const char* batch = std::getenv("TESSAGLYPH_RENDER_IN_BATCH");
    return batch && *batch ? Mode::ClearBeforeMessages : Mode::Show;
}

ProgressLine::Timing ProgressLine::timingFromEnvironment()
{
    Timing timing;
    // For tests only: they cannot wait a second for the line to appear.
    if (const char* delay = std::getenv("TESSAGLYPH_RENDER_PROGRESS_DELAY_MS"); delay && *delay)
        timing.delay = std::chrono::milliseconds(std::strtol(delay, nullptr, 10));
    return timing;
}

std::string ProgressLine::text() const
{
    std::string line = "tessaglyph-render:";
    if (m_filesTotal == 0)
        line += " sheets " + std::to_string(m_sheets);
    if (m_linesTotal > 0)
        line += (m_filesTotal == 0 ? ", lines " : " lines ") + std::to_string(m_linesDone) + "/"
            + std::to_string(m_linesTotal);
    if (m_filesTotal > 0)
        line += " files " + std::to_string(m_filesDone) + "/" + std::to_string(m_filesTotal);
    return line;
}

void ProgressLine::update()
{
    if (m_mode != Mode::Show)
        return;
    const auto now = m_clock();
    if (now - m_start < m_timing.delay)
        return;
    // m_lastWrite means nothing before the first write, hence m_written. With the default timing,
    // updates at 900, 1000, 1200 and 1250 ms write at 1000 and 1250 only.
    if (m_written && now - m_lastWrite < m_timing.interval)
        return;
    m_out << kClearLine << text() << std::flush;
    m_lastWrite = now;
    m_written = true;
    m_shown = true;
}

void ProgressLine::clear()
{
    // In ClearBeforeMessages the line on the terminal is another process's, so m_shown cannot tell
    // whether there is one and the erase is written regardless.
    if (m_shown || m_mode == Mode::ClearBeforeMessages)
        m_out << kClearLine << std::flush;
    m_shown = false;
}

std::ostream& ProgressLine::messages() { return m_messages ? *m_messages : m_out; }
