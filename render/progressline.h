#pragma once
// The progress of a long run on a terminal: one line of standard error, rewritten a few
// times a second once the run has taken longer than a moment, and cleared at its end and
// before every message, so that messages keep lines of their own. Where standard error is
// not a terminal nothing at all is written.

#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <ostream>
#include <streambuf>
#include <string>

class ProgressLine {
public:
    enum class Mode {
        Off, // not a terminal: nothing is ever written
        Show, // a terminal: the line is shown
        // a terminal whose line belongs to another run (the batch that started this one):
        // every message starts by clearing it
        ClearBeforeMessages,
    };
    struct Timing {
        std::chrono::milliseconds delay { 1000 }; // quiet for this long from the start
        std::chrono::milliseconds interval { 250 }; // then rewritten at most this often
    };
    using Clock = std::function<std::chrono::steady_clock::time_point()>;

    ProgressLine(std::ostream& out, Mode mode, Timing timing, Clock clock = &std::chrono::steady_clock::now);
    ~ProgressLine(); // clears the line
    ProgressLine(const ProgressLine&) = delete;
    ProgressLine& operator=(const ProgressLine&) = delete;

    // The mode for standard error as it is now, and the timing, whose delay a test may set
    // in milliseconds with TESSAGLYPH_RENDER_PROGRESS_DELAY_MS.
    static Mode modeForStderr();
    static Timing timingFromEnvironment();

    bool shows() const { return m_mode == Mode::Show; }

    // What the line tells; a total of 0 leaves that part out, and a batch's line tells
    // its files only.
    void setSheets(size_t sheets) { m_sheets = sheets; }
    void setLines(size_t done, size_t total)
    {
        m_linesDone = done;
        m_linesTotal = total;
    }
    void setFiles(size_t done, size_t total)
    {
        m_filesDone = done;
        m_filesTotal = total;
    }
    // Writes the line when it is due.
    void update();
    // Removes the line from the terminal.
    void clear();

    // The stream for messages: `out` itself when nothing is shown, else a stream that
    // clears the line before each line of a message.
    std::ostream& messages();

    // The text of the line.
    std::string text() const;

private:
    class ClearingBuffer;
    std::ostream& m_out;
    const Mode m_mode;
    const Timing m_timing;
    const Clock m_clock;
    const std::chrono::steady_clock::time_point m_start;
    std::chrono::steady_clock::time_point m_lastWrite;
    bool m_shown = false;
    bool m_written = false;
    size_t m_sheets = 0;
    size_t m_linesDone = 0;
    size_t m_linesTotal = 0;
    size_t m_filesDone = 0;
    size_t m_filesTotal = 0;
    std::unique_ptr<ClearingBuffer> m_buffer;
    std::unique_ptr<std::ostream> m_messages;
};
