// Text on a painter that records (a QPicture, as the print preview keeps its sheets) is kept
// as characters where Qt lays them out to the same glyphs, and as glyph runs elsewhere.
// Over generated pages of text (every byte, sizes and angles) and lines the picture, played, marks what the
// glyph runs drawn straight mark, but for a glyph's edge a pixel aside; and it keeps most of the text as
// characters, a fraction of the size.

#include "ink.h"
#include "qpaintersurface.h"
#include "udrawer.h"

#include <QPainter>
#include <QPicture>

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace {

constexpr int kDpi = 300;
constexpr QSize kPage(700, 500);

// A page of texts at random places, sizes and angles, of random bytes, some with lines
// from where they end.
std::string generatedPage(std::mt19937& random)
{
    auto below = [&](int n) { return int(random() % unsigned(n)); };
    std::string page;
    for (int i = 0, texts = 1 + below(12); i < texts; ++i) {
        page += "XP " + std::to_string(below(55)) + "\r\nYP " + std::to_string(below(40)) + "\r\n";
        page += "TS " + std::to_string(4 + below(30)) + "\r\n";
        std::string text;
        for (int n = 1 + below(20); n > 0; --n) {
            const int b = below(8) == 0 ? 1 + below(255) : 0x20 + below(0xE0);
            text += b == '\r' || b == '\n' ? ' ' : char(b);
        }
        const bool turned = below(3) == 0;
        if (turned)
            page += "TD " + std::to_string(below(8) * 45 + below(2) * 10) + "\r\n";
        page += (turned ? "TT " : below(2) == 0 ? "TX " : "TL ") + text + "\r\n";
        if (below(2) == 0)
            page += "LR " + std::to_string(below(20)) + "\r\nLD " + std::to_string(below(10)) + "\r\n";
    }
    return page;
}

// One pass of `page` through a surface on `painter` (every fast path off: Qt's own glyph runs).
void drawPass(QPainter& painter, const std::string& page)
{
    tdrawer drawer;
    size_t from = 0;
    while (from < page.size()) {
        const size_t end = page.find("\r\n", from);
        drawer.Lines.append(std::string_view(page).substr(from, end - from));
        from = end + 2;
    }
    SurfaceDevice device;
    device.dpiX = device.dpiY = device.fontDpi = kDpi;
    QPainterSurface surface(
        painter, device, QRect(QPoint(0, 0), kPage), Qt::white, {}, DrawingSettings::withFastPaths(false));
    surface.setStartFont("Courier New", fontHeightForPoints(10, kDpi));
    try {
        drawer.Draw(surface);
    } catch (const std::exception&) {
    }
}

QImage whitePage()
{
    QImage image(kPage, QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}

QPicture recorded(const std::string& page)
{
    QPicture picture;
    QPainter recording(&picture);
    drawPass(recording, page);
    return picture;
}

// Where a text is laid out from its characters its glyphs may lie a fraction of a pixel
// from the glyph runs' (see picturetext.h), which changes the grey of an edge pixel here
// and there: at most one pixel in 200 of the ink may find no pixel as dark beside it.
TEST(PictureText, APlayedPictureMarksWhatTheGlyphRunsMark)
{
    std::mt19937 random(20261216);
    for (int i = 0; i < 60; ++i) {
        const std::string page = generatedPage(random);
        SCOPED_TRACE(page);
        QImage straight = whitePage();
        {
            QPainter painter(&straight);
            drawPass(painter, page);
        }
        const QPicture picture = recorded(page);
        QImage played = whitePage();
        {
            QPainter painter(&played);
            painter.drawPicture(0, 0, picture);
        }
        const int ink = inkPixels(straight);
        EXPECT_LE(unmatchedPixels(straight, played, 96), ink / 200);
        EXPECT_LE(unmatchedPixels(played, straight, 96), ink / 200);
    }
}

// A text of letters is kept as its characters and font, a few characters at a time, with
// the painter's state around it under 2 KB, where its glyphs' outlines took about 8 KB; at
// every size and angle.
TEST(PictureText, ALineOfLettersIsKeptInAFewBytes)
{
    const std::string sizes[] = { "TS 6", "TS 9", "TS 24", "TS 72" };
    for (const std::string& size : sizes) {
        for (const char* text : { "TX Description of the row", "TT Description of the row" }) {
            SCOPED_TRACE(size + " " + text);
            const std::string page = "XP 5\r\nYP 5\r\nTD 30\r\n" + size + "\r\n";
            EXPECT_LT(recorded(page + text + "\r\n").size() - recorded(page).size(), 2000);
        }
    }
}

} // namespace
