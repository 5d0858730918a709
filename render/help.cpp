#include "options.h"

const char* helpText()
{
    return R"(Usage: tessaglyph-render [OPTIONS] FILE

Reads the drawing-command file FILE exactly as the viewer does (same reader, same
filters, same code-page conversion), runs the render pass on a real Qt surface and
writes the result.

Options:
  -o, --output PATH   write the result to PATH:
                        .png  a screen-like surface: pages are drawn over one
                              another, as in the view (with --as printer: a
                              printer-like surface whose image holds the last sheet)
                        .pdf  a printer-like surface: raster-printer technology,
                              one sheet per FF, A4 portrait (with --as screen: all
                              pages drawn over one another on one sheet)
                      Without it nothing is written.
      --trace         print one line per surface operation to stdout (the trace
                      format is described in docs/trace.md)
      --as screen|printer
                      the surface kind: screen (FF does nothing, no offsets) or
                      printer (FF starts a new sheet). Default: printer for a .pdf
                      output, screen otherwise
      --dpi N         the surface resolution in device units per inch, both axes
                      and for the font sizes, 1 to 1200. Default: 96 on a screen,
                      600 on a printer
      --offset X,Y    printer only: the unprintable strip at the left and top
                      edges (the same at the right and bottom) in device units; the
                      drawing origin and the clip box are the printable area.
                      Default: 0,0
      --passes N      run N passes in a row on one drawer; the drawing state carries
                      over as in the viewer, and every pass runs even when an earlier
                      one ended in an error. On a printer each pass after the first
                      starts on a new sheet. Default: 1
      --scroll X,Y    ScrollX and ScrollY in device units, set before the first
                      pass. Default: 0,0
      --font FACE     the face of the font each pass starts with (10 points at the
                      resolution). Default: Courier New
  -h, --help          show this help and exit
      --version       show the version and exit

The surface is an A4 portrait page as Qt's page size A4 gives it at the resolution
(793 x 1123 at 96 dpi, 4958 x 7017 at 600 dpi), white before the first pass.

Exit status: 0 when every pass ran; 1 when FILE could not be read, a pass raised an
error or the output could not be written (the message goes to stderr as
"tessaglyph-render: FILE: MESSAGE."); 2 on bad usage.
)";
}
