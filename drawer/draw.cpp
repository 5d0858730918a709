// The render pass.

#include "commands.h"
#include "numbers.h"
#include "udrawer.h"

void tdrawer::Draw(DrawingSurface& canvas)
{
    Canvas = &canvas;
    PixelsPerInchX = canvas.deviceCaps(DeviceCap::LogPixelsX);
    PhysicalOffsetX = canvas.deviceCaps(DeviceCap::PhysicalOffsetX);
    PixelsPerInchY = canvas.deviceCaps(DeviceCap::LogPixelsY);
    PhysicalOffsetY = canvas.deviceCaps(DeviceCap::PhysicalOffsetY);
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
            arg.number = StrToInt(arg.text);  // a malformed number ends the pass here
        arg.lastEntry = i + 1 == n;
        command->run(*this, arg);
    }
}
