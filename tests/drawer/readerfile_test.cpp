// Reading the command file from disk: the path as its own bytes, what is refused, the
// error numbers and messages, and that nothing stays open after a failure.

#include "drawertest.h"
#include "errors.h"
#include "otheruser.h"
#include "reader.h"

#include <gtest/gtest.h>

#include <dirent.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

// A fresh directory, removed with everything in it at the end of the test.
class TempDir {
public:
    // mkdtemp writes the generated name over the six X in place, which is why it gets the string's
    // own writable buffer. The directory it makes is open to its owner alone.
    TempDir()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "drawer-test-XXXXXX").string();
        if (!::mkdtemp(pattern.data()))
            throw std::runtime_error("mkdtemp failed");
        m_path = pattern;
    }
    // A copy would remove the directory at its own end while the original still uses it.
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    ~TempDir()
    {
        std::error_code ignored;
        // Removing entries needs write and search permission on the directory, so the owner's
        // rights are restored first. The error_code overloads report failures without throwing,
        // which matters in a destructor.
        std::filesystem::permissions(m_path, std::filesystem::perms::owner_all, ignored);
        std::filesystem::remove_all(m_path, ignored);
    }
    // The path of `name` in the directory, as bytes.
    std::string path(const std::string& name) const { return m_path + "/" + name; }
    std::string write(const std::string& name, const std::string& bytes) const
    {
        const std::string p = path(name);
        // Binary mode keeps CR, LF and Ctrl-Z as given. The unnamed stream is destroyed at the end
        // of the statement, so the file is closed and complete before its path is returned.
        std::ofstream(p, std::ios::binary) << bytes;
        return p;
    }

private:
    std::string m_path;
};

// The count includes the entries "." and ".." and the descriptor that opendir itself holds. This
// surplus is the same at each call, so compare two counts and don't read one as an absolute
// number.
size_t openDescriptors()
{
    size_t n = 0;
    if (DIR* d = ::opendir("/proc/self/fd")) {
        while (::readdir(d))
            ++n;
        ::closedir(d);
    }
    return n;
}

// The drawer is gone when this returns, so a descriptor count taken afterwards sees what reading
// left behind.
std::vector<std::string> readFile(const std::string& path)
{
    tdrawer drawer(path);
    return entries(drawer.Lines);
}

struct ErrorRow {
    const char* name;
    std::string path;
    int number;
    const char* message;
};

// The drawer lives inside the try block and is destroyed before the second count, also when no
// error came. An exception of another type is not caught here and fails the test that called.
void expectError(const ErrorRow& row)
{
    SCOPED_TRACE(row.name);
    const size_t before = openDescriptors();
    try {
        tdrawer drawer(row.path);
        ADD_FAILURE() << "no error, " << drawer.Lines.size() << " lines";
    } catch (const EInOutError& e) {
        EXPECT_EQ(e.ErrorCode, row.number);
        EXPECT_STREQ(e.what(), row.message);
    }
    EXPECT_EQ(openDescriptors(), before) << "a descriptor stayed open";
}

} // namespace

TEST(ReaderFile, ReadsLinesFromDisk)
{
    TempDir dir;
    // The empty line and the one with two leading blanks fall to the filters, \x80 and \xE0 are
    // converted to \xC0 and \xF0, and the text after Ctrl-Z is not read.
    const std::string path = dir.write("page.cmd",
        "LM 10\r\n\r\n  skipped\r\nTX \x80\xE0\r\n\x1A"
        "TX after");
    EXPECT_EQ(readFile(path), (std::vector<std::string> { "LM 10", "TX \xC0\xF0" }));
}

TEST(ReaderFile, FileEqualsOneFeedAcrossReadChunks)
{
    // Lines of varying length put CR LF pairs and long lines across every read boundary.
    std::string bytes;
    // Line lengths run from 3 to 1502 characters, so some exceed the limit of 1024. Every third
    // line ends in CR alone, the others in CR LF. The first 1500 lines make 1,131,250 bytes, so
    // the lengths begin a second round before the loop ends.
    for (int i = 0; bytes.size() < 1'200'000; ++i) {
        bytes += "TX " + std::string(static_cast<size_t>(i % 1500), static_cast<char>('a' + i % 26));
        bytes += i % 3 ? "\r\n" : "\r";
    }
    CommandList expected;
    CommandFileParser parser(expected);
    // One feed of the whole text gives the expected lines, so a difference points to how the file
    // is read in chunks and not to the splitting rules.
    parser.feed(bytes.data(), bytes.size());
    parser.finish();

    TempDir dir;
    EXPECT_EQ(readFile(dir.write("big.cmd", bytes)), entries(expected));
}

TEST(ReaderFile, PathIsTakenAsItsOwnBytes)
{
    // A Linux file name may hold any byte but NUL and the slash. The content of a command file is
    // converted, its path must not be: with a single byte changed the open would miss the file
    // just written.
    struct Row {
        const char* name;
        std::string fileName;
    } const rows[] = {
        { "code page 1251 name", "\xCF\xF0\xE8\xEC\xE5\xF0.cmd" },
        { "UTF-8 name", "\xD0\x9F\xD1\x80\xD0\xB8\xD0\xBC\xD0\xB5\xD1\x80.cmd" },
        { "blanks and quotes", "a \"b\" c.cmd" },
        { "not valid UTF-8", "\xFF\xFE.cmd" },
    };
    TempDir dir;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const std::string path = dir.write(row.fileName, "XP 1\r\n");
        EXPECT_EQ(readFile(path), std::vector<std::string> { "XP 1" });
    }
}

TEST(ReaderFile, FailuresGiveNumberAndMessage)
{
    TempDir dir;
    const std::string file = dir.write("plain.cmd", "LM 1\r\n");
    std::filesystem::create_directory(dir.path("sub"));
    // The target is relative to the link's own directory, so the link points to itself and
    // following it cannot end.
    std::filesystem::create_symlink("loop", dir.path("loop"));
    // A missing last name gives 2, while a missing or unusable directory before it gives 3, though
    // Linux reports ENOENT for a missing name in either place. Linux lets a directory be opened
    // for reading, so a successful open does not prove a file. 36 and 40 are Linux's ENAMETOOLONG
    // and ELOOP, passed on with a general message; 300 characters exceed the usual limit of 255
    // for one name.
    const ErrorRow rows[] = {
        { "missing file", dir.path("missing.cmd"), 2, "File not found" },
        { "missing file, relative", "no-such-file-here.cmd", 2, "File not found" },
        { "empty path", "", 2, "File not found" },
        { "missing directory on the path", dir.path("nodir/page.cmd"), 3, "Invalid filename" },
        { "two missing directories", dir.path("a/b/page.cmd"), 3, "Invalid filename" },
        { "a file used as a directory", file + "/page.cmd", 3, "Invalid filename" },
        { "trailing slash after a file", file + "/", 3, "Invalid filename" },
        { "a directory", dir.path("sub"), 5, "File access denied" },
        { "the root directory", "/", 5, "File access denied" },
        { "a device that never ends", "/dev/zero", 5, "File access denied" },
        { "name too long", dir.path(std::string(300, 'n')), 36, "I/O error 36" },
        { "symbolic link loop", dir.path("loop"), 40, "I/O error 40" },
    };
    for (const ErrorRow& row : rows)
        expectError(row);
}

namespace {

// The error number a read of `path` raises as a user without root's privileges, 0 for
// none, 99 for another message.
int accessErrorOf(const std::string& path)
{
    // Root may read files whatever their mode, so under root the rows below would prove nothing
    // without the change of user.
    return asAnotherUser([&path] {
        try {
            tdrawer drawer(path);
            return 0;
        } catch (const EInOutError& e) {
            // The value 99 keeps a wrong message apart from a wrong number, which comes back as
            // itself.
            return e.what() == std::string("File access denied") ? e.ErrorCode : 99;
        }
    });
}

} // namespace

TEST(ReaderFile, NoPermissionIsAccessDenied)
{
    // mkdtemp gives the directory mode 0700, so the other user could not reach any file in it;
    // 0755 opens the way and leaves the modes set below to decide.
    TempDir dir;
    ::chmod(dir.path("").c_str(), 0755);
    const std::string locked = dir.write("locked.cmd", "LM 1\r\n");
    ::chmod(locked.c_str(), 0);
    std::filesystem::create_directory(dir.path("closed"));
    // The file is written while its directory is still open, because with mode 0 an ordinary owner
    // could not create it any more.
    const std::string inClosed = dir.write("closed/page.cmd", "LM 1\r\n");
    ::chmod(dir.path("closed").c_str(), 0);
    // This is the control: reading it without an error shows that the 5 in the other rows comes
    // from their modes and not from the directory above.
    const std::string readable = dir.write("open.cmd", "LM 1\r\n");
    ::chmod(readable.c_str(), 0644);

    struct Row {
        const char* name;
        std::string path;
        int number;
    } const rows[] = {
        { "file without read permission", locked, 5 },
        { "directory without search permission", inClosed, 5 },
        { "readable file, as the same user", readable, 0 },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(accessErrorOf(row.path), row.number);
    }
}

TEST(ReaderFile, FifoWithoutWriterReadsAsEmpty)
{
    TempDir dir;
    const std::string path = dir.path("fifo");
    // Stop here if the FIFO can't be made, as the read below would then fail for a missing file.
    ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
    const size_t before = openDescriptors();
    // An ordinary open of a FIFO for reading waits until a writer comes, so a reader that opened
    // it that way would hang here. Without a writer a read reports the end at once, hence no
    // lines.
    EXPECT_TRUE(readFile(path).empty());
    EXPECT_EQ(openDescriptors(), before);
}

TEST(ReaderFile, SuccessLeavesNothingOpen)
{
    TempDir dir;
    // Ctrl-Z stops the reading before the end of the file, and this early way out must close the
    // file too.
    const std::string path = dir.write("page.cmd",
        "LM 1\r\nXP 2\x1A"
        "rest");
    const size_t before = openDescriptors();
    EXPECT_EQ(readFile(path).size(), 2u);
    EXPECT_EQ(openDescriptors(), before);
}

TEST(ReaderFile, SymbolicLinkToAFileIsFollowed)
{
    TempDir dir;
    dir.write("target.cmd", "YP 3\r\n");
    // The target is resolved against the link's directory, not the working directory. A check of
    // the file type has to look at what the link leads to, or this path would be refused.
    std::filesystem::create_symlink("target.cmd", dir.path("link.cmd"));
    EXPECT_EQ(readFile(dir.path("link.cmd")), std::vector<std::string> { "YP 3" });
}
