// The viewer on a real display (Xvfb with QT_SCALE_FACTOR, or a headless Wayland compositor
// at an output scale): the view on the screen is Qt's own drawing of the page at the
// device's resolution, the page keeps its size in logical pixels, and the windows open at a
// sane size. Run once per display and ratio; each run prints its figures.

#include "Unit2.h"
#include "heldkeys.h"
#include "layoutscale.h"
#include "qpaintersurface.h"
#include "viewertest.h"
#include "vnckeyboard.h"

#include <QApplication>
#include <QFile>
#include <QGuiApplication>
#include <QPainter>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <cmath>
#include <iostream>
#include <memory>
#include <string_view>

namespace {

// "Sg" large enough for its grey edges to count, and a rule of 50 mm under it; placed so
// that every pass draws the same (margins carry over from one pass to the next).
constexpr const char* kPage = "LM 10\r\nTM 5\r\nXP 0\r\nYP 0\r\nTS 60\r\nTX Sg\r\nXP 0\r\nYP 30\r\nLL 50\r\n";

bool onWayland() { return QGuiApplication::platformName() == QLatin1String("wayland"); }

// The whole window as the display shows it, in device pixels. A Wayland client cannot read
// the screen: the compositor's screenshot client does, and the window covers the output
// (one window, tiled, without borders).
QImage windowOnScreen(QWidget& window)
{
    if (!onWayland())
        return window.screen()->grabWindow(window.winId()).toImage();
    QTemporaryDir dir;
    const QString shot = dir.filePath(QStringLiteral("shot.png"));
    if (QProcess::execute(QStringLiteral("grim"), { shot }) != 0)
        return {};
    return QImage(shot);
}

int greyLevel(QRgb p) { return qGray(p); }

// Pixels neither near black nor near white: the anti-aliased edges of lines and letters.
int greyEdges(const QImage& image, const QRect& area)
{
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            n += greyLevel(image.pixel(x, y)) > 24 && greyLevel(image.pixel(x, y)) < 231;
    return n;
}

int differences(const QImage& a, QPoint at, const QImage& b, const QRect& area)
{
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            n += (a.pixel(at + QPoint(x, y)) & 0xffffff) != (b.pixel(x, y) & 0xffffff);
    return n;
}

// The longest run of dark pixels in a row of `area`.
int longestDarkRun(const QImage& image, const QRect& area)
{
    int longest = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        int run = 0;
        for (int x = area.left(); x <= area.right(); ++x) {
            run = greyLevel(image.pixel(x, y)) < 128 ? run + 1 : 0;
            longest = std::max(longest, run);
        }
    }
    return longest;
}

class ScreenTest : public ViewerTest {
protected:
    void SetUp() override { showPage(kPage); }

    // Opens the main window on a command file holding `bytes` and shows it.
    void showPage(std::string_view bytes)
    {
        form.reset();
        openFile(bytes);
        showActive();
        // The compositor tiles the one window over the whole output, a little after it
        // is shown.
        if (onWayland()) {
            ASSERT_TRUE(QTest::qWaitFor([&] { return form->size() == form->screen()->size(); }));
        }
        ratio = form->devicePixelRatio();
        std::cout << "platform " << QGuiApplication::platformName().toStdString() << ", device pixel ratio "
                  << ratio << "\n";
    }

    // Qt's own drawing of the view at the device's resolution: the painter's lines and
    // glyphs, no fast path.
    QImage qtsDrawing() const
    {
        form->pageView().drawing = DrawingSettings::withFastPaths(false);
        QImage image = form->PaintBox1->grab().toImage();
        form->pageView().drawing = DrawingSettings::withFastPaths(true);
        return image;
    }

    // The part of the view that no scroll bar covers (they lie over its right and bottom
    // edges), in device pixels, a pixel in from each edge: at a fractional ratio an edge
    // pixel is shared with the next control.
    QRect inner() const
    {
        const PaintBox& box = *form->PaintBox1;
        const int right = box.mapFrom(form->Panel1, form->ScrollBar2->geometry().topLeft()).x();
        const int bottom = box.mapFrom(form->Panel1, form->ScrollBar1->geometry().topLeft()).y();
        const QRect visible(0, 0, std::min(right, box.width()), std::min(bottom, box.height()));
        return QRect(QPoint(0, 0), (QSizeF(visible.size()) * ratio).toSize()).adjusted(1, 1, -2, -2);
    }

    // How the view on the screen compares with Qt's drawing of it.
    struct Match {
        int differing = -1; // pixels; -1: the screenshot did not hold the view
        int pixels = 0;
        int greyOnScreen = 0;
        int greyInQts = 0;
    };

    // The box may sit a fraction of a pixel off the device's grid at a fractional ratio;
    // its image lands on the nearest whole pixel, so the closest match within a pixel is
    // taken.
    Match matchWithQtsDrawing() const
    {
        const QImage expected = qtsDrawing();
        const QRect area = inner();
        const QPointF at = QPointF(form->PaintBox1->mapTo(form.get(), QPoint(0, 0))) * ratio;
        Match match;
        match.pixels = area.width() * area.height();
        QPoint bestAt;
        QImage shown;
        // The compositor shows a new frame a little after the client has drawn it.
        for (int attempt = 0; attempt < 50 && match.differing != 0; ++attempt) {
            if (attempt > 0)
                QTest::qWait(100);
            shown = windowOnScreen(*form);
            for (int dy = -1; dy <= 1; ++dy) {
                for (int dx = -1; dx <= 1; ++dx) {
                    const QPoint p(int(std::floor(at.x())) + dx, int(std::floor(at.y())) + dy);
                    if (!shown.rect().contains(QRect(p + area.topLeft(), area.size())))
                        continue;
                    const int d = differences(shown, p, expected, area);
                    if (match.differing < 0 || d < match.differing) {
                        match.differing = d;
                        bestAt = p;
                    }
                }
            }
        }
        if (match.differing >= 0)
            match.greyOnScreen = greyEdges(shown, area.translated(bestAt));
        match.greyInQts = greyEdges(expected, area);
        return match;
    }

    qreal ratio = 1;
};

// The view's pixels on the screen are those of Qt's drawing at the device's resolution.
TEST_F(ScreenTest, TheViewIsQtsOwnDrawingAtTheDevicesResolution)
{
    ASSERT_EQ(qtsDrawing().size(), (QSizeF(form->PaintBox1->size()) * ratio).toSize());
    const Match match = matchWithQtsDrawing();
    std::cout << "ratio " << ratio << ": grey edge pixels on the screen " << match.greyOnScreen
              << ", in Qt's drawing " << match.greyInQts << "; pixels that differ " << match.differing
              << " of " << match.pixels << "\n";
    EXPECT_EQ(match.differing, 0);
    EXPECT_EQ(match.greyOnScreen, match.greyInQts);
}

// The samples: small text in tables, Cyrillic, rotated text, many lines; every fast path
// has its part in them.
TEST_F(ScreenTest, TheSamplesAreQtsOwnDrawing)
{
    for (const char* name : { "form.txt", "letter.txt", "chart.txt" }) {
        SCOPED_TRACE(name);
        QFile sample(QStringLiteral(TESSAGLYPH_SOURCE_DIR "/examples/") + QLatin1String(name));
        ASSERT_TRUE(sample.open(QIODevice::ReadOnly));
        showPage(sample.readAll().toStdString());
        const Match match = matchWithQtsDrawing();
        std::cout << name << ": pixels that differ " << match.differing << " of " << match.pixels << "\n";
        EXPECT_EQ(match.differing, 0);
    }
}

// Millimetres are those of the screen's logical resolution at every ratio: a rule of 50 mm
// is as many logical pixels long as at ratio 1, each of them `ratio` device pixels.
TEST_F(ScreenTest, ThePageKeepsItsSizeInLogicalPixels)
{
    EXPECT_EQ(form->PaintBox1->logicalDpiX(), 96);
    EXPECT_EQ(Drawer->MmToPixelsX(50), 50 * 96 * 10 / 254);
    const QImage drawn = qtsDrawing();
    const int run = longestDarkRun(drawn, inner());
    std::cout << "a rule of 50 mm: " << run << " device pixels\n";
    EXPECT_NEAR(run, Drawer->MmToPixelsX(50) * ratio, 2);
}

// The layout rule holds in logical pixels on the window as the display sized it.
TEST_F(ScreenTest, TheControlsFollowTheLayoutRule)
{
    const LayoutScale scale
        = formScalingFor(StoredLayout { 120, 16, QStringLiteral("MS Sans Serif"), -13 }, form->logicalDpiY())
              .controls;
    EXPECT_EQ(form->Button2->geometry(), scale.edges({ 192, 8, 75, 25 }));
    EXPECT_EQ(form->SpeedButton6->geometry(), scale.edges({ 464, 8, 25, 25 }));
    EXPECT_EQ(form->Button1->geometry(), scale.edges({ 504, 8, 75, 25 }));
    const int W = form->Panel1->width();
    const int H = form->Panel1->height();
    std::cout << "window " << form->width() << "x" << form->height() << ", view panel " << W << "x" << H
              << "\n";
    EXPECT_EQ(form->PaintBox1->geometry(), QRect(1, 1, W - 16, H - 2));
    EXPECT_EQ(form->ScrollBar1->geometry(), QRect(0, H - 16, W - 16, scale.apply(16)));
    EXPECT_EQ(form->ScrollBar2->geometry(), QRect(W - 16, 0, scale.apply(16), H - 16));
}

// An arrow click steps 1 % of the extent, a click in the trough 10 %, at every ratio.
TEST_F(ScreenTest, ScrollStepsAreOneAndTenPercentOfTheExtent)
{
    Drawer->Extent = 1000;
    ScrollBar& bar = *form->ScrollBar1;
    QStyleOptionSlider option;
    option.initFrom(&bar);
    option.orientation = Qt::Horizontal;
    option.minimum = bar.minimum();
    option.maximum = bar.maximum();
    option.sliderPosition = option.sliderValue = bar.value();
    option.pageStep = bar.pageStep();
    option.singleStep = bar.singleStep();
    const auto centre = [&](QStyle::SubControl part) {
        return bar.style()->subControlRect(QStyle::CC_ScrollBar, &option, part, &bar).center();
    };
    QTest::mouseClick(&bar, Qt::LeftButton, {}, centre(QStyle::SC_ScrollBarAddLine));
    EXPECT_EQ(Drawer->ScrollX, 10);
    QTest::mouseClick(&bar, Qt::LeftButton, {}, centre(QStyle::SC_ScrollBarAddPage));
    EXPECT_EQ(Drawer->ScrollX, 110);
}

// Keys handed to the window as a platform plugin hands them on (Qt's window system
// interface, below the platform): the arrows scroll, the digits choose the copies.
TEST_F(ScreenTest, KeysFromTheWindowSystemScrollAndChooseCopies)
{
    Drawer->Extent = 1000;
    QWindow* window = form->windowHandle();
    QTest::keyClick(window, Qt::Key_Down);
    EXPECT_EQ(form->ScrollBar2->value(), 1);
    EXPECT_EQ(Drawer->ScrollY, 10);
    QTest::keyClick(window, Qt::Key_Right);
    EXPECT_EQ(form->ScrollBar1->value(), 1);
    QTest::keyClick(window, Qt::Key_3, Qt::NoModifier);
    EXPECT_TRUE(form->SpeedButton3->isChecked());
}

// Real keys from the compositor's keyboard, as a user types them: on Wayland through the
// VNC server that the test session starts on the compositor (its keys reach Qt 6.4 whole,
// where those of the virtual-keyboard client wtype arrive as releases alone). On X the held
// key test types real keys with xdotool.
class CompositorKeysTest : public ScreenTest {
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        if (!onWayland())
            GTEST_SKIP() << "on X the held key test types real keys";
        const QString socket = qEnvironmentVariable("TESSAGLYPH_VNC_SOCKET");
        if (socket.isEmpty())
            GTEST_SKIP() << "no keyboard on the compositor: wayvnc is not installed or did not start";
        keyboard = std::make_unique<VncKeyboard>(socket);
        ASSERT_TRUE(keyboard->connected()) << keyboard->error().toStdString();
        ASSERT_TRUE(QTest::qWaitFor([&] { return QGuiApplication::focusWindow() == form->windowHandle(); }))
            << "the window never got the keyboard";
        Drawer->Extent = 1000;
        settle();
    }
    std::unique_ptr<VncKeyboard> keyboard;
};

TEST_F(CompositorKeysTest, ArrowsScrollAndDigitsChooseCopies)
{
    for (uint32_t keysym : { 0xff54u, 0xff53u, 0x33u }) { // Down, Right, 3
        keyboard->key(keysym, true);
        keyboard->key(keysym, false);
    }
    EXPECT_TRUE(QTest::qWaitFor([&] { return form->SpeedButton3->isChecked(); }));
    EXPECT_EQ(form->ScrollBar2->value(), 1);
    EXPECT_EQ(form->ScrollBar1->value(), 1);
    EXPECT_EQ(Drawer->ScrollY, 10);
}

// The compositor sends one press and one release; Qt repeats the key in between. The bar
// steps on each repeat and the view is repainted once, at the release.
TEST_F(CompositorKeysTest, AHeldArrowStepsOnEachRepeatAndRepaintsOnceAtTheRelease)
{
    PaintCounter paints(*form->PaintBox1);
    keyboard->key(0xff53, true); // Right
    EXPECT_TRUE(QTest::qWaitFor([&] { return form->ScrollBar1->value() >= 3; }));
    EXPECT_EQ(paints.count, 0);
    keyboard->key(0xff53, false);
    EXPECT_TRUE(QTest::qWaitFor([&] { return paints.count > 0; }));
    settle();
    EXPECT_EQ(paints.count, 1);
    EXPECT_EQ(Drawer->ScrollX, form->ScrollBar1->value() * 10);
}

// A held key as Qt repeats it itself where the window system sends one press and one
// release (Wayland): a release and a press, both marked as repeats, per repeat. The bar
// steps on each press; the view is repainted once, at the real release.
TEST_F(ScreenTest, AKeyHeldOnTheClientsOwnRepeatRepaintsOnceAtTheRelease)
{
    Drawer->Extent = 1000;
    QWindow* window = form->windowHandle();
    settle();
    PaintCounter paints(*form->PaintBox1);
    qt_handleKeyEvent(window, QEvent::KeyPress, Qt::Key_Right, Qt::NoModifier);
    for (int i = 0; i < 3; ++i) {
        qt_handleKeyEvent(window, QEvent::KeyRelease, Qt::Key_Right, Qt::NoModifier, QString(), true);
        qt_handleKeyEvent(window, QEvent::KeyPress, Qt::Key_Right, Qt::NoModifier, QString(), true);
    }
    settle();
    EXPECT_EQ(form->ScrollBar1->value(), 4);
    EXPECT_EQ(paints.count, 0);
    qt_handleKeyEvent(window, QEvent::KeyRelease, Qt::Key_Right, Qt::NoModifier);
    EXPECT_TRUE(QTest::qWaitFor([&] { return paints.count > 0; }));
    EXPECT_EQ(paints.count, 1);
    EXPECT_EQ(Drawer->ScrollX, 40);
}

// The keyboard extension is asked for on X alone; elsewhere the request is a no-op.
TEST_F(ScreenTest, DetectableAutoRepeatIsUsedOnXOnly)
{
    EXPECT_EQ(detectableAutoRepeat(), QGuiApplication::platformName() == QLatin1String("xcb"));
}

// The editor opens at its stated size in logical pixels, inside the screen.
TEST_F(ScreenTest, TheEditorOpensAtItsSizeOnTheScreen)
{
    TForm2 editor;
    Form2 = &editor;
    QRect shownAt;
    bool active = false;
    QTimer::singleShot(0, [&] {
        active = QTest::qWaitForWindowActive(&editor);
        shownAt = editor.geometry();
        editor.close();
    });
    QTest::mouseClick(form->Button1, Qt::LeftButton);
    Form2 = nullptr;
    EXPECT_TRUE(active);
    const QRect screen = form->screen()->geometry();
    std::cout << "editor " << shownAt.width() << "x" << shownAt.height() << " on a screen of "
              << screen.width() << "x" << screen.height() << "\n";
    EXPECT_GE(shownAt.width(), 400);
    EXPECT_GE(shownAt.height(), 300);
    EXPECT_LE(shownAt.width(), screen.width());
    EXPECT_LE(shownAt.height(), screen.height());
}

} // namespace
