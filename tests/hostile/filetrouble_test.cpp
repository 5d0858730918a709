// The wrong kind of file named on the command line: what the user reads in the error box
// (the message with its full stop) and the error number, and that nothing waits forever.

#include "errors.h"
#include "errortext.h"
#include "hostiletest.h"
#include "otheruser.h"

#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <filesystem>

namespace {

struct Refusal {
    int number = 0;
    std::string boxText;
};

// What constructing the drawer from `path` reports; number 0 when it succeeded.
Refusal refusalOf(const std::string& path)
{
    try {
        tdrawer drawer(path);
    } catch (const EInOutError& e) {
        return { e.ErrorCode, withFullStop(e.what()) };
    }
    return {};
}

// A Unix socket bound at `path`; it stays as a file of its own kind after the close.
void makeSocketFile(const std::string& path)
{
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address {};
    address.sun_family = AF_UNIX;
    path.copy(address.sun_path, sizeof address.sun_path - 1);
    ASSERT_EQ(::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0) << path;
    ::close(fd);
}

} // namespace

TEST(FileTrouble, TheUserReadsWhatIsWrong)
{
    ScratchDir dir;
    std::filesystem::create_directory(dir.path("folder"));
    makeSocketFile(dir.path("socket"));
    struct Row {
        const char* name;
        std::string path;
        int number;
        const char* boxText;
    } const rows[] = {
        { "empty path", "", 2, "File not found." },
        { "missing file, its name not UTF-8", dir.path("\xFF\xFE\x80.cmd"), 2, "File not found." },
        { "missing directory, its name not UTF-8", dir.path("\xC3\x28/page.cmd"), 3, "Invalid filename." },
        { "a directory", dir.path("folder"), 5, "File access denied." },
        { "a character device without end", "/dev/zero", 5, "File access denied." },
        { "a character device that reads as empty", "/dev/null", 5, "File access denied." },
        { "a character device of random bytes", "/dev/urandom", 5, "File access denied." },
        { "a Unix socket", dir.path("socket"), 5, "File access denied." },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const Refusal refusal = refusalOf(row.path);
        EXPECT_EQ(refusal.number, row.number);
        EXPECT_EQ(refusal.boxText, row.boxText);
    }
}

// The number the user is told, read by a user the file's modes bind.
TEST(FileTrouble, FileWithoutReadPermission)
{
    ScratchDir dir;
    ASSERT_EQ(::chmod(dir.path("").c_str(), 0755), 0);
    const std::string path = dir.write("locked.cmd", "LM 10\r\n");
    ASSERT_EQ(::chmod(path.c_str(), 0), 0);
    const int number = asAnotherUser([&path] {
        const Refusal refusal = refusalOf(path);
        return refusal.boxText == "File access denied." ? refusal.number : 99;
    });
    EXPECT_EQ(number, 5);
}

TEST(FileTrouble, HugeSparseFileEndedEarlyByCtrlZ)
{
    // A terabyte on paper, one line in fact: the reader must not size its memory by the file.
    ScratchDir dir;
    const std::string path = dir.write("huge.cmd", "LM 10\r\n\x1A");
    ASSERT_EQ(::truncate(path.c_str(), off_t { 1 } << 40), 0);
    tdrawer drawer(path);
    ASSERT_EQ(drawer.Lines.size(), 1u);
    EXPECT_EQ(drawer.Lines[0], "LM 10");
}
