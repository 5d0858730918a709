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
    ~CanvasScope() { m_drawer.Canvas = nullptr; }
    CanvasScope(const CanvasScope&) = delete;
    CanvasScope& operator=(const CanvasScope&) = delete;

private:
    tdrawer& m_drawer;
};

} // namespace

void tdrawer::attachCanvas(DrawingSurface& canvas)
{
    Canvas = &canvas;
    PixelsPerInchX = canvas.deviceCaps(DeviceCap::LogPixelsX);
    PhysicalOffsetX = canvas.deviceCaps(DeviceCap::PhysicalOffsetX);
    PixelsPerInchY = canvas.deviceCaps(DeviceCap::LogPixelsY);
    PhysicalOffsetY = canvas.deviceCaps(DeviceCap::PhysicalOffsetY);
}

void tdrawer::Draw(DrawingSurface& canvas)
{
    attachCanvas(canvas);
    const CanvasScope scope(*this);
    ClearPage(clWhite);
    MoveToXY(0, 0);
    canvas.setPenWidth(2);

    const size_t n = Lines.size();
    for (size_t i = 0; i < n; ++i) {
        const std::string_view line = Lines[i];
        if (line.empty() || line[0] == '#')
            continue;
        const Command* command = findCommand(line);
        if (!command)
            continue;
        CommandArg arg;
        arg.text = argumentText(line, command->arg);
        if (command->arg == ArgKind::Number)
            arg.number = StrToInt(arg.text); // a malformed number ends the pass here
        arg.lastEntry = i + 1 == n;
        command->run(*this, arg);
    }
}
