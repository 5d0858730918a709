#include "options.h"

const char* helpText()
{
    return R"(Usage: tessaglyph-render [OPTIONS] FILE...

Reads the drawing-command file FILE exactly as the viewer does (same reader, same
filters, same code-page conversion), runs the render pass on a real Qt surface and
writes the result. FILE - is standard input.

Options:
  -o, --output PATH   write the result to PATH:
                        .png  a screen-like surface: pages are drawn over one
                              another, as in the view (with --as printer: a
                              printer-like surface whose image holds the last sheet)
                        .pdf  a printer-like surface: raster-printer technology,
                              one sheet per FF, A4 portrait (with --as screen: all
                              pages drawn over one another on one sheet)
                        .svg  a printer-like surface at true size in millimetres,
                              one file per sheet: page.svg, page-2.svg, ...; text
                              stays text in the face named, lines stay lines
                      In PATH, %d is the sheet's number from 1 (%03d: three digits
                      with leading zeros): each sheet goes to a file of its own, and
                      a .png output becomes printer-like unless --as says otherwise.
                      %f is the command file's name without directory and extension;
                      %% and any other % are a percent sign. PATH - is standard
                      output (needs --format). Without -o nothing is written.
      --format png|pdf
                      the format written to standard output with -o -
      --check         report every line that would stop a pass, as
                      FILE:LINE: MESSAGE, then "FILE: N entries, M errors, S sheets,
                      extent E mm"; the pass runs on a printer-like surface that
                      draws nothing (text 0.6 of its size a character). LINE counts
                      every line of the file up to the Ctrl-Z that ends it, dropped
                      lines included; a line ends at CR or CR LF, not at a lone LF.
                      Exit status 1 when a line would stop a pass
      --check=all     the same, and warn of lines that a pass ignores though they
                      look like commands (an unknown two-letter command, a command
                      not in column 1); warnings do not change the exit status
      --print         print through the print system, as the viewer's Print does
                      without its dialog: A4 portrait at the printer's resolution,
                      text starting at the viewer's 8 points, the job named after
                      FILE. A job that a stopped queue takes waits there: exit
                      status 0, with a note on stderr. Not with --passes, --scroll
                      or --trace
      --printer NAME  print to the printer NAME. Default: the system's default,
                      or the first printer when there is no default
      --copies N      the copies the print system makes, 1 to 9999 (9999 is the
                      print system's usual limit). Default: 1
      --trace         print one line per surface operation to stdout (the trace
                      format is described in docs/trace.md)
      --as screen|printer
                      the surface kind: screen (FF does nothing, no offsets) or
                      printer (FF starts a new sheet). Default: printer for a .pdf
                      or .svg output and a .png output with %d, screen otherwise
      --dpi N         the surface resolution in device units per inch, both axes
                      and for the font sizes, 1 to 2400. Default: 96 on a screen,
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
                      resolution, 8 with --print). Default: Courier New
  -h, --help          show this help and exit
      --version       show the version and exit

Several FILEs are converted side by side, one run per core; the output name must
hold %f, and no two files may give the same name. A failed file does not stop the
others.

The surface is an A4 portrait page as Qt's page size A4 gives it at the resolution
(793 x 1123 at 96 dpi, 4958 x 7017 at 600 dpi), white before the first pass.

Examples:
  tessaglyph-render --check=all page.txt
  tessaglyph-render -o page.svg page.txt
  tessaglyph-render -o 'sheet-%03d.png' page.txt
  tessaglyph-render --print --printer office --copies 2 page.txt
  generator | tessaglyph-render -o - --format pdf - > page.pdf
  tessaglyph-render -o 'out/%f.pdf' *.txt

Exit status: 0 when every pass ran; 1 when FILE could not be read, a pass raised an
error, the output could not be written or the printer refused (the message goes to
stderr as "tessaglyph-render: FILE: MESSAGE."); 2 on bad usage. With several FILEs,
the worst status of them.
)";
}
