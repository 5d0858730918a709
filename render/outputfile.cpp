#include "outputfile.h"

#include "outputs.h"
#include "report.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

void throwFileError(const std::string& path, int error) { throw OutputError(path, std::strerror(error)); }

OutputFile::OutputFile(const std::string& path)
    : m_path(path)
    , m_fd(::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666))
{
    if (m_fd < 0)
        throwFileError(m_path, errno);
}

OutputFile::~OutputFile()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

void OutputFile::write(std::string_view bytes)
{
    if (!writeAll(m_fd, bytes.data(), bytes.size()))
        throwFileError(m_path, errno);
}

void OutputFile::close()
{
    const int fd = m_fd;
    m_fd = -1;
    if (::close(fd) != 0)
        throwFileError(m_path, errno);
}
