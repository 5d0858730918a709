/*
 * Wraps one runRender call to fill a ReportLine. The run writes its messages to a stream over
 * KeptMessages, from which the line's message is taken afterwards, while the facts are filled in
 * by the run itself. Time and peak memory are read last, so they cover the whole run.
 */
#include "reportedrun.h"

#include "outputfile.h"
#include "renderrun.h"
#include "report.h"
#include "runreport.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>

int runReported(
    const RenderOptions& options, std::ostream& trace, std::ostream& errors, ProgressLine* progress)
{
    const auto started = std::chrono::steady_clock::now();
    KeptMessages kept(errors);
    std::ostream messages(&kept);
    ReportLine line;
    line.file = options.file;
    line.exitStatus = runRender(options, trace, messages, progress, &line.facts);
    line.message = kept.text(options.file);
    // -o - is written through a temporary: standard output is the output.
    line.outputs = options.output == kStdStream ? std::vector<std::string>(line.exitStatus == 0, kStdStream)
                                                : filesWritten();
    line.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    line.peakMemoryKb = peakMemoryKb();
    if (!addToReport(options.report, reportLine(line))) {
        reportFileError(errors, options.report, std::strerror(errno));
        // A run that ended with 0 now gives 1; a higher status is kept.
        return std::max(line.exitStatus, 1);
    }
    return line.exitStatus;
}
