/*
 * Formats error lines, converts the drawer's messages and writes buffers to descriptors.
 */
#include "report.h"

#include "ansi.h"
#include "errortext.h"

#include <cerrno>
#include <unistd.h>

void reportFileError(std::ostream& errors, const std::string& file, const std::string& utf8Message)
{
    errors << "tessaglyph-render: " + file + ": " + withFullStop(utf8Message) + "\n";
}

std::string utf8(std::string_view ansi) { return fromAnsi(ansi).toStdString(); }

bool writeAll(int fd, const char* data, size_t size)
{
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        // write() may take only part: after 300 of 1000 bytes, the next turn offers the remaining
        // 700.
        data += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}
