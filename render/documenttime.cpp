/*
 * Picks a document's time without reading the clock: a valid SOURCE_DATE_EPOCH comes first, then
 * the input's modification time, then 0.
 */
#include "documenttime.h"

#include "options.h"

#include <cstdlib>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// SOURCE_DATE_EPOCH's seconds, when it is a whole number of them.
bool sourceDateEpoch(std::time_t& when)
{
    const char* value = std::getenv("SOURCE_DATE_EPOCH");
    if (!value || !*value)
        return false;
    std::time_t seconds = 0;
    for (const char* c = value; *c; ++c) {
        if (*c < '0' || *c > '9' || seconds > 253402300799) // past 9999-12-31
            return false;
        seconds = seconds * 10 + (*c - '0');
    }
    when = seconds;
    return true;
}

} // namespace

std::time_t documentTime(const std::string& path)
{
    std::time_t when = 0;
    if (sourceDateEpoch(when))
        return when;
    struct stat st { };
    const int got = path == kStdStream ? ::fstat(STDIN_FILENO, &st) : ::stat(path.c_str(), &st);
    // A pipe, a terminal or a failed call gives 0; standard input redirected from a regular file
    // still gives that file's time.
    return got == 0 && S_ISREG(st.st_mode) ? st.st_mtime : 0;
}
