/*
 * Edits a written PDF in place so that its dates and id depend on the content and the given time.
 * The whole file is read into memory, its dates are replaced there, and the id is hashed from that
 * text before the id itself is added. Only two stretches are then written back, each at its own
 * offset: the start up to the first "endobj", whose length is unchanged, and the end from the
 * trailer's closing ">>".
 */
#include "pdfidentity.h"

#include "outputfile.h"
#include "outputs.h"
#include "report.h"

#include <QCryptographicHash>

#include <cerrno>
#include <ctime>
#include <fcntl.h>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The file's descriptor, closed when it goes.
struct Descriptor {
    int fd;
    ~Descriptor()
    {
        if (fd >= 0)
            ::close(fd);
    }
};

std::string readWhole(int fd, const std::string& path)
{
    struct stat st { };
    if (::fstat(fd, &st) != 0)
        throwFileError(path, errno);
    std::string bytes(static_cast<size_t>(st.st_size), '\0');
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::pread(fd, bytes.data() + done, bytes.size() - done, static_cast<off_t>(done));
        if (n < 0 && errno == EINTR)
            continue;
        // A read of nothing means the file ended before the size fstat gave; it sets no errno, so
        // EIO stands in.
        if (n <= 0)
            throwFileError(path, n < 0 ? errno : EIO);
        done += static_cast<size_t>(n);
    }
    return bytes;
}

void writeAt(int fd, const std::string& path, std::string_view bytes, size_t offset)
{
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n
            = ::pwrite(fd, bytes.data() + done, bytes.size() - done, static_cast<off_t>(offset + done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            throwFileError(path, n < 0 ? errno : ENOSPC);
        done += static_cast<size_t>(n);
    }
}

// "YYYYMMDDHHMMSS" of `when` in UTC.
std::string dateDigits(std::time_t when)
{
    std::tm utc {};
    ::gmtime_r(&when, &utc);
    char digits[32];
    std::strftime(digits, sizeof digits, "%Y%m%d%H%M%S", &utc);
    return digits;
}

// Overwrites the digits of each date "(D:YYYYMMDDHHMMSSZ)" of the document information
// (the first object Qt writes) with `digits`.
void setDates(std::string& pdf, const std::string& digits)
{
    const size_t infoEnd = pdf.find("endobj");
    for (const std::string key : { "/CreationDate (D:", "/ModDate (D:" }) {
        const size_t at = pdf.find(key);
        // A date is replaced only if "Z)" follows its 14 digits, so one in another form keeps its
        // bytes and the length never changes.
        if (at == std::string::npos || at > infoEnd || pdf.compare(at + key.size() + 14, 2, "Z)") != 0)
            continue;
        pdf.replace(at + key.size(), 14, digits);
    }
}

} // namespace

void settlePdfIdentity(const std::string& openName, const std::string& path, std::time_t when)
{
    const Descriptor file { ::open(openName.c_str(), O_RDWR | O_CLOEXEC) };
    if (file.fd < 0)
        throwFileError(path, errno);
    std::string pdf = readWhole(file.fd, path);
    setDates(pdf, dateDigits(when));
    // Searched from the end, since the same bytes could occur earlier in the document's content.
    const size_t trailer = pdf.rfind("\ntrailer\n<<");
    const size_t close
        = trailer == std::string::npos ? std::string::npos : pdf.find(">>\nstartxref", trailer);
    // With no /ID left in the file, find gives npos, the largest value, which is not below
    // `close`. One inside the trailer is refused, so a second is never added.
    if (close == std::string::npos || pdf.find("/ID", trailer) < close)
        throw OutputError(path, "The document has no trailer to give its id");
    const std::string id = QCryptographicHash::hash(
        QByteArrayView(pdf.data(), static_cast<qsizetype>(pdf.size())), QCryptographicHash::Md5)
                               .toHex()
                               .toStdString();
    // Only the document information (with the dates) and the trailer's end change.
    writeAt(file.fd, path, std::string_view(pdf).substr(0, pdf.find("endobj")), 0);
    // The id line takes the place of the old ending, which follows it again: 6 + 32 + 3 + 32 + 3 =
    // 76 bytes more. The offset after startxref stays right because the table it points to lies
    // before the trailer.
    writeAt(file.fd, path, "/ID [<" + id + "> <" + id + ">]\n" + pdf.substr(close), close);
}
