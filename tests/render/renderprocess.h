#pragma once
// Runs the built tessaglyph-render on command files written for the test, and reads back
// what it wrote: PNG images, PDF pages rasterised with pdftoppm, page counts from pdfinfo.

#include <QByteArray>
#include <QImage>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>
#include <string>
#include <vector>

struct RenderRun {
    int exitCode = -1;
    std::string out; // stdout
    std::string err; // stderr
};

class RenderFixture {
public:
    RenderFixture();

    // Writes a command file of `lines`, each ended by CR LF; a line given as text in UTF-8
    // is stored in code page 866. Returns its path.
    QString commandFile(const QString& name, const QStringList& lines);
    // The path of a file `name` in the fixture's directory.
    QString path(const QString& name) const;

    // Writes `bytes` as they are to file `name`; returns its path.
    QString rawFile(const QString& name, const QByteArray& bytes);

    // Runs tessaglyph-render with `args`, `input` on its standard input.
    RenderRun run(const QStringList& args, const QByteArray& input = {}) const;
    // Runs `wrapper` (a program and its first arguments) with tessaglyph-render and `args`
    // after them, as `faketime TIME tessaglyph-render ARGS` would be.
    RenderRun runWrapped(const QStringList& wrapper, const QStringList& args) const;
    // Starts tessaglyph-render with `args` and returns at once; the run is the caller's.
    std::unique_ptr<QProcess> start(const QStringList& args) const;
    // The environment of the following runs: the test's, with the offscreen platform and a
    // runtime folder of the fixture's, and the changes made here.
    void setEnv(const QString& name, const QString& value) { m_env.insert(name, value); }
    void unsetEnv(const QString& name) { m_env.remove(name); }
    // The following runs may write files of at most `bytes` bytes (RLIMIT_FSIZE).
    void limitFileSize(long bytes) { m_fileSizeLimit = bytes; }
    // The following runs write their standard output to the file `path`, not to RenderRun.
    void sendStandardOutputTo(const QString& path) { m_stdoutFile = path; }

    // Page `page` (from 1) of a PDF rasterised at `dpi` in grey, cut to `area` in pixels
    // of that resolution (the whole page when `area` is null).
    QImage rasterisePdf(const QString& pdf, int page, int dpi, QRect area = QRect()) const;
    // The page count pdfinfo reports, or -1.
    int pdfPages(const QString& pdf) const;
    // The size of the first page in points as pdfinfo reports it ("595 x 842"), or empty.
    QString pdfPageSize(const QString& pdf) const;

private:
    QTemporaryDir m_dir;
    QProcessEnvironment m_env;
    long m_fileSizeLimit = -1; // none
    QString m_stdoutFile; // none: read into RenderRun::out
};
