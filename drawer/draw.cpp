// The render pass.

#include "commands.h"
#include "numbers.h"
#include "udrawer.h"

namespace {

// The surface is the caller's: the drawer lets go of it when the pass ends, however it ends.
class CanvasScope {
public:
    explicit CanvasScope(tdrawer& drawer)
        : m_drawer(drawer)
    {
    }
    // Runs also when a malformed number throws out of the pass, so Canvas never outlives the
    // caller's surface.
    ~CanvasScope() { m_drawer.Canvas = nullptr; }
    CanvasScope(const CanvasScope&) = delete;
    CanvasScope& operator=(const CanvasScope&) = delete;

private:
    tdrawer& m_drawer;
};

} // namespace

void tdrawer::attachCanvas(DrawingSurface& canvas)
{
    // The resolution and offsets are read afresh for each pass, since each may get a different
    // surface.
    Canvas = &canvas;
    PixelsPerInchX = canvas.deviceCaps(DeviceCap::LogPixelsX);
    PhysicalOffsetX = canvas.deviceCaps(DeviceCap::PhysicalOffsetX);
    PixelsPerInchY = canvas.deviceCaps(DeviceCap::LogPixelsY);
    PhysicalOffsetY = canvas.deviceCaps(DeviceCap::PhysicalOffsetY);
}

void tdrawer::Draw(DrawingSurface& canvas) { pass(canvas, nullptr); }

void tdrawer::Draw(DrawingSurface& canvas, const Progress& progress) { pass(canvas, nullptr, &progress); }

void tdrawer::checkingPass(DrawingSurface& canvas, const ErrorReport& report) { pass(canvas, &report); }

// Without `report` the first malformed number ends the pass.
void tdrawer::pass(DrawingSurface& canvas, const ErrorReport* report, const Progress* progress)
{
    // Comes before any drawing call, as it sets Canvas and the device metrics.
    attachCanvas(canvas);
    const CanvasScope scope(*this);
    ClearPage(clWhite);
    MoveToXY(0, 0);
    canvas.setPenWidth(2);

    // With keepDecoded the span views m_decoded, which must stay untouched until the loop ends;
    // without it the span is empty and must not be indexed.
    const std::span<const DecodedEntry> entries
        = keepDecoded ? m_decoded.entriesOf(Lines) : std::span<const DecodedEntry>();
    // Frees a decoding left from an earlier pass; each entry is then decoded as the loop reaches
    // it.
    if (!keepDecoded)
        m_decoded = DecodedCommands();
    const std::span<const Command> commands = commandTable();
    const size_t n = Lines.size();
    for (size_t i = 0; i < n; ++i) {
        // Called at entry 0 and at each multiple of the stride, before the entry is handled; there
        // is no closing call with i equal to n.
        if (progress != nullptr && i % kProgressStride == 0)
            (*progress)(i, n);
        const DecodedEntry entry = keepDecoded ? entries[i] : decodeEntry(Lines[i]);
        if (entry.command == DecodedEntry::kSkip)
            continue;
        if (entry.command == DecodedEntry::kBadNumber) {
            // The same columns decodeEntry rejected, so parsing them again meets the same
            // malformed text.
            const std::string_view text = argumentText(Lines[i], ArgKind::Number);
            if (report == nullptr)
                StrToInt(text); // throws: the pass ends here
            else
                (*report)(i, invalidIntegerMessage(text)); // a check goes on past it
            continue;
        }
        const Command& command = commands[entry.command];
        CommandArg arg;
        arg.number = entry.number;
        // The text is a view into Lines, not a copy, so an operation must not change the list
        // while it uses it.
        if (command.arg == ArgKind::Text || command.arg == ArgKind::LongText)
            arg.text = argumentText(Lines[i], command.arg);
        arg.lastEntry = i + 1 == n;
        command.run(*this, arg);
    }
}
