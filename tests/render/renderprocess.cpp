/*
 * Runs the renderer and the PDF tools as child processes and gives the tests their exit codes and
 * output. The fixture writes input files into its own folder, and most calls then go through
 * runProcess, which waits for the child to end; start instead hands back a running process. The
 * PDF helpers use neither the fixture's file size limit nor its output file, so those settings
 * touch the renderer alone.
 */
#include "renderprocess.h"

#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStringEncoder>

#include <gtest/gtest.h>

#include <sys/resource.h>

namespace {

// ASCII as it is (ICU's IBM866 would turn DEL into 0x1C), the rest through the code page.
QByteArray toCp866(const QString& text)
{
    QStringEncoder encoder("IBM866");
    QByteArray bytes;
    for (const QChar c : text)
        bytes
            += c.unicode() < 0x80 ? QByteArray(1, char(c.unicode())) : QByteArray(encoder.encode(QString(c)));
    // The encoder remembers a failure, so one check after the loop covers the whole text.
    EXPECT_FALSE(encoder.hasError()) << text.toStdString();
    return bytes;
}

// The environment of a test's programs: no display, and a runtime folder of their own.
QProcessEnvironment testEnvironment(const QString& runtimeDir)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("XDG_RUNTIME_DIR", runtimeDir);
    return env;
}

// Runs `program` to its end; fails the test when it cannot start or hangs.
RenderRun runProcess(const QString& program, const QStringList& args, const QProcessEnvironment& env,
    const QByteArray& input = {}, long fileSizeLimit = -1, const QString& stdoutFile = {})
{
    QProcess process;
    process.setProcessEnvironment(env);
    // With a file set, the output goes there and r.out stays empty.
    if (!stdoutFile.isEmpty())
        process.setStandardOutputFile(stdoutFile);
    if (fileSizeLimit >= 0) {
        // Runs in the child before the program starts, so the test process keeps its own limit.
        // Zero is a real limit; only a negative value means none.
        process.setChildProcessModifier([fileSizeLimit] {
            const rlimit limit { rlim_t(fileSizeLimit), rlim_t(fileSizeLimit) };
            ::setrlimit(RLIMIT_FSIZE, &limit);
        });
    }
    process.start(program, args);
    RenderRun r;
    const bool started = process.waitForStarted();
    if (started) {
        process.write(input);
        // Closed even when there is no input: a program reading standard input to its end would
        // otherwise wait until the timeout.
        process.closeWriteChannel();
    }
    if (!started || !process.waitForFinished(120000)) {
        ADD_FAILURE() << program.toStdString() << " did not run to its end";
        process.kill();
        // Waits for the killed child, so that it is gone before the QProcess is destroyed.
        process.waitForFinished();
        return r;
    }
    // -1 stands for an end by a signal, which no normal exit code can be mistaken for.
    r.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    r.out = process.readAllStandardOutput().toStdString();
    r.err = process.readAllStandardError().toStdString();
    return r;
}

} // namespace

// m_env takes its folder from m_dir, so m_dir has to be declared before m_env in the class.
RenderFixture::RenderFixture()
    : m_env(testEnvironment(m_dir.path()))
{
    EXPECT_TRUE(m_dir.isValid());
}

QString RenderFixture::path(const QString& name) const { return m_dir.filePath(name); }

// The last line gets its CR LF too; an empty list gives an empty file.
QString RenderFixture::commandFile(const QString& name, const QStringList& lines)
{
    QByteArray bytes;
    for (const QString& line : lines)
        bytes += toCp866(line) + "\r\n";
    QFile file(path(name));
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    return file.fileName();
}

RenderRun RenderFixture::run(const QStringList& args, const QByteArray& input) const
{
    return runProcess(
        QStringLiteral(TESSAGLYPH_RENDER_PATH), args, m_env, input, m_fileSizeLimit, m_stdoutFile);
}

// The wrapper's first entry is the program to start, so the list must not be empty; the renderer's
// path and arguments follow the wrapper's own.
RenderRun RenderFixture::runWrapped(const QStringList& wrapper, const QStringList& args) const
{
    return runProcess(wrapper.first(), wrapper.mid(1) << QStringLiteral(TESSAGLYPH_RENDER_PATH) << args,
        m_env, {}, m_fileSizeLimit, m_stdoutFile);
}

// Applies neither the file size limit nor the output file; waiting for the end is left to the
// caller.
std::unique_ptr<QProcess> RenderFixture::start(const QStringList& args) const
{
    auto process = std::make_unique<QProcess>();
    process->setProcessEnvironment(m_env);
    process->start(QStringLiteral(TESSAGLYPH_RENDER_PATH), args);
    EXPECT_TRUE(process->waitForStarted());
    return process;
}

// Replaces a file of that name; its folder must already exist.
QString RenderFixture::rawFile(const QString& name, const QByteArray& bytes)
{
    QFile file(path(name));
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    return file.fileName();
}

// The same page as first and last, with -singlefile, gives the fixed name raster.png, which the
// next call overwrites. The area is in pixels at the given dpi.
QImage RenderFixture::rasterisePdf(const QString& pdf, int page, int dpi, QRect area) const
{
    const QString prefix = path("raster");
    QStringList args { "-gray", "-png", "-singlefile", "-r", QString::number(dpi), "-f",
        QString::number(page), "-l", QString::number(page) };
    if (!area.isNull())
        args << "-x" << QString::number(area.x()) << "-y" << QString::number(area.y()) << "-W"
             << QString::number(area.width()) << "-H" << QString::number(area.height());
    const RenderRun r = runProcess("pdftoppm", args << pdf << prefix, testEnvironment(m_dir.path()));
    EXPECT_EQ(r.exitCode, 0) << "pdftoppm: " << r.err;
    return QImage(prefix + ".png");
}

int RenderFixture::pdfPages(const QString& pdf) const
{
    const RenderRun r = runProcess("pdfinfo", { pdf }, testEnvironment(m_dir.path()));
    const QString out = QString::fromStdString(r.out);
    for (const QString& line : out.split('\n')) {
        if (line.startsWith("Pages:"))
            return line.mid(6).trimmed().toInt();
    }
    // No page count was printed; -1 matches no real count.
    return -1;
}

// From "Page size: 595 x 842 pts (A4)" it returns "595 x 842".
QString RenderFixture::pdfPageSize(const QString& pdf) const
{
    const RenderRun r = runProcess("pdfinfo", { pdf }, testEnvironment(m_dir.path()));
    for (const QString& line : QString::fromStdString(r.out).split('\n')) {
        if (line.startsWith("Page size:"))
            return line.mid(10).trimmed().section(" pts", 0, 0);
    }
    return {};
}
