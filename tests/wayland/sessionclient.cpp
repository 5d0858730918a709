// A window shown and painted as a client of the test's Wayland session, which then says
// whether any EGL driver was loaded into the process: the session's windows draw through
// shared-memory buffers, and what a driver would load differs from machine to machine.
#include <QApplication>
#include <QFile>
#include <QPainter>
#include <QTest>
#include <QWidget>

#include <cstdio>

namespace {

class PaintedWidget : public QWidget {
public:
    bool painted = false;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter(this).fillRect(rect(), Qt::white);
        painted = true;
    }
};

// The mapped files that belong to an EGL driver rather than to libglvnd's dispatch library.
QList<QByteArray> eglDrivers()
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly))
        return { "(cannot read /proc/self/maps)" };
    QList<QByteArray> found;
    for (const QByteArray& line : maps.readAll().split('\n')) {
        const qsizetype slash = line.indexOf('/');
        if (slash < 0)
            continue;
        const QByteArray path = line.mid(slash);
        if ((path.contains("/dri/") || path.contains("libEGL_")) && !found.contains(path))
            found.append(path);
    }
    return found;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    PaintedWidget window;
    window.resize(320, 200);
    window.show();
    if (!QTest::qWaitForWindowExposed(&window)) {
        std::printf("FAIL: the window was never exposed\n");
        return 1;
    }
    QTest::qWait(200);
    if (!window.painted) {
        std::printf("FAIL: the window was never painted\n");
        return 1;
    }
    const QList<QByteArray> drivers = eglDrivers();
    for (const QByteArray& driver : drivers)
        std::printf("FAIL: an EGL driver was loaded: %s\n", driver.constData());
    if (drivers.isEmpty())
        std::printf("shown and painted, no EGL driver loaded\n");
    return drivers.isEmpty() ? 0 : 1;
}
