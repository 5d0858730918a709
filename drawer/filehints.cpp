#include "filehints.h"

#include <array>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The first bytes of programs, images, documents and archives that users mistake for
// their page.
constexpr std::array<std::string_view, 10> kMagic {
    std::string_view("\x7f"
                     "ELF",
        4), // a program or library
    std::string_view("\x89PNG", 4), std::string_view("\xff\xd8\xff", 3), // JPEG
    std::string_view("GIF8", 4), std::string_view("%PDF", 4), std::string_view("%!PS", 4),
    std::string_view("\x1f\x8b", 2), // gzip
    std::string_view("PK\x03\x04", 4), // zip, and the office formats
    std::string_view("\xfd"
                     "7zXZ",
        5), // xz
    std::string_view("BZh", 3), // bzip2
};

// `read` is what the reader reads of `head`; a PNG's signature holds a Ctrl-Z.
bool looksBinary(std::string_view head, std::string_view read)
{
    if (read.find('\0') != std::string_view::npos)
        return true;
    for (const std::string_view magic : kMagic) {
        if (head.substr(0, magic.size()) == magic)
            return true;
    }
    return false;
}

// The length of the UTF-8 sequence that `lead` starts, 0 where it starts none.
size_t sequenceLength(unsigned char lead)
{
    if (lead >= 0xC2 && lead <= 0xDF)
        return 2;
    if (lead >= 0xE0 && lead <= 0xEF)
        return 3;
    if (lead >= 0xF0 && lead <= 0xF4)
        return 4;
    return 0;
}

// Whether `head` is UTF-8 with at least one character above ASCII. A sequence cut off by
// the end of `head` counts as whole: the caller may have read only the file's start.
// Overlong forms and surrogates are not told apart: code page 866 text meets the rule
// only by chance, a few letters at most.
bool looksUtf8(std::string_view head)
{
    bool wide = false;
    for (size_t i = 0; i < head.size();) {
        const auto lead = static_cast<unsigned char>(head[i]);
        if (lead < 0x80) {
            ++i;
            continue;
        }
        const size_t length = sequenceLength(lead);
        if (length == 0)
            return false;
        for (size_t k = 1; k < length && i + k < head.size(); ++k) {
            if ((static_cast<unsigned char>(head[i + k]) & 0xC0) != 0x80)
                return false;
        }
        wide = true;
        i += length;
    }
    return wide;
}

} // namespace

std::vector<FileHint> fileHints(std::string_view head)
{
    const std::string_view read = head.substr(0, head.find('\x1a')); // the file ends at Ctrl-Z
    if (looksBinary(head, read))
        return { FileHint::NotCommandText };
    std::vector<FileHint> hints;
    if (read.find('\n') != std::string_view::npos && read.find('\r') == std::string_view::npos)
        hints.push_back(FileHint::NoCarriageReturns);
    if (looksUtf8(read))
        hints.push_back(FileHint::Utf8Text);
    return hints;
}

std::string fileHintText(FileHint hint)
{
    switch (hint) {
    case FileHint::NoCarriageReturns:
        return "lines end at CR or CR LF: this file has none, so it is one line";
    case FileHint::Utf8Text:
        return "the text looks like UTF-8; the reader takes the DOS code page 866";
    case FileHint::NotCommandText:
        return "this does not look like a drawing-command file";
    }
    return {};
}

std::string fileHeadOf(const std::string& path)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        return {};
    std::string head;
    struct stat st { };
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) {
        head.resize(kFileHintBytes);
        const ssize_t n = ::pread(fd, head.data(), head.size(), 0);
        head.resize(n > 0 ? static_cast<size_t>(n) : 0);
    }
    ::close(fd);
    return head;
}
