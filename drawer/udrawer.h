#pragma once
// The drawer: the command list of one drawing-command file, the drawing state that
// carries over from one render pass to the next, the pen operations, and the pass.

#include "commandlist.h"
#include "decodedcommands.h"
#include "filelines.h"
#include "surface.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

// Everything a pass reads and leaves for the next: the command list and the drawing state
// that carries over. One value, so that a copy of it is a drawer's whole state.
struct DrawingState {
    // The device values of the current (or last) surface.
    int32_t PixelsPerInchX = 0;
    int32_t PixelsPerInchY = 0;
    int32_t PhysicalOffsetX = 0;
    int32_t PhysicalOffsetY = 0;
    DevicePoint SavedPos;
    // Device units, never negative; added to every absolute position.
    int32_t LeftMargin = 0;
    int32_t TopMargin = 0;
    CommandList Lines;
    // The largest pen coordinate, X or Y alike, reached so far; a pass never lowers it.
    int32_t Extent = 0;
    // Device units subtracted from every absolute position.
    int32_t ScrollX = 0;
    int32_t ScrollY = 0;
    // Text stored by BT and handed out piece by piece by TB.
    std::string TextBuffer;
    // Degrees, counterclockwise; the direction of TT.
    int32_t TextAngle = 0;
    // Whether a pass keeps Lines decoded for the next (eight bytes an entry, until Lines
    // change): a window repaints over and over; a renderer drawing once can do without.
    bool keepDecoded = true;
};

// The drawer's state is its DrawingState; beside it only the surface of the pass under
// way, the file's line numbers and what the pass keeps decoded.
class tdrawer : public DrawingState {
public:
    // Reads the command file at `path` into Lines. Throws EInOutError when the file cannot
    // be read; no drawer exists then.
    explicit tdrawer(const std::string& path);
    // A drawer with an empty command list, for callers that fill Lines themselves.
    tdrawer() = default;
    // A drawer of its own with `state`: a pass on it leaves the drawer it came from as it was.
    explicit tdrawer(const DrawingState& state)
        : DrawingState(state)
    {
    }
    tdrawer(const tdrawer&) = delete;
    tdrawer& operator=(const tdrawer&) = delete;

    // One render pass of Lines onto `canvas`: clears it to white, puts the pen at the
    // origin and interprets every entry. Throws EConvertError for a malformed number
    // (the pass ends at that line, what was drawn stays) and lets surface errors through.
    void Draw(DrawingSurface& canvas);
    // The same pass, calling `progress` with the entries done and their count before every
    // kProgressStride-th entry: a caller that waits on the pass looks around from there.
    using Progress = std::function<void(size_t done, size_t count)>;
    static constexpr size_t kProgressStride = 1024;
    void Draw(DrawingSurface& canvas, const Progress& progress);
    // A pass for checking a file: like Draw, but an entry whose number is malformed is
    // handed to `report` (its index and the message Draw would raise) and the pass goes on.
    using ErrorReport = std::function<void(size_t entry, const std::string& message)>;
    void checkingPass(DrawingSurface& canvas, const ErrorReport& report);
    // Makes `canvas` the current surface and reads its device values, as a pass starts.
    // The caller keeps the surface alive while it is attached.
    void attachCanvas(DrawingSurface& canvas);

    DrawingState& state() { return *this; }
    const DrawingState& state() const { return *this; }

    // Millimetres to device units of the current surface, truncated toward zero.
    int32_t MmToPixelsX(int32_t mm) const;
    int32_t MmToPixelsY(int32_t mm) const;

    // The pen operations, one per command; distances in millimetres.
    void SetLeftMargin(int32_t mm);
    void SetTopMargin(int32_t mm);
    void MoveToXY(int32_t xMm, int32_t yMm);
    void SetX(int32_t mm);
    void SetY(int32_t mm);
    void LineXInc(int32_t mm);
    void LineXDec(int32_t mm);
    void LineYInc(int32_t mm);
    void LineYDec(int32_t mm);
    void MoveXInc(int32_t mm);
    void MoveXDec(int32_t mm);
    void MoveYInc(int32_t mm);
    void MoveYDec(int32_t mm);
    void SavePos();
    void RestorePos();
    void SetTextSize(int32_t points);
    void TextOutMove(std::string_view text);
    void TextOutStay(std::string_view text);
    void TextOutRotated(std::string_view text);
    void SetTextBuffer(std::string_view text);
    void TextFromBuffer(int32_t count);
    void ClearPage(Rgb color);
    void PageBreak();

    // The surface of the current pass, not owned; none outside a pass.
    DrawingSurface* Canvas = nullptr;
    // The file's line of each entry of Lines as read; it holds while Lines is unchanged.
    FileLineNumbers FileLines;

private:
    DecodedCommands m_decoded; // Lines decoded for the pass
    void pass(DrawingSurface& canvas, const ErrorReport* report, const Progress* progress = nullptr);
    void raiseExtent(int32_t coordinate);
    enum class Axis { X, Y };
    enum class PenAction { Move, Draw };
    void moveBy(Axis axis, int32_t delta, PenAction action);
};
