// A drawing thread keeps the sizes of faces it has used; a size taken again must measure
// exactly as it did when first taken on a thread that had none, whatever came between:
// other sizes, other devices, more sizes than are kept.

#include "facesizes.h"
#include "textface.h"

#include <QImage>

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

namespace {

struct Measure {
    int ascent = 0;
    int cellHeight = 0;
    int32_t width = 0;
    int drawn = 0;
    bool operator==(const Measure&) const = default;
};

QImage deviceAt(int dpi)
{
    QImage image(8, 8, QImage::Format_RGB32);
    const int perMeter = int(dpi / 0.0254 + 0.5);
    image.setDotsPerMeterX(perMeter);
    image.setDotsPerMeterY(perMeter);
    return image;
}

Measure measure(const QString& face, int dpi, int points)
{
    const QImage device = deviceAt(dpi);
    TextFace text(dpi);
    text.setStartFont(face, 0, device);
    text.setFontSize(points, device);
    const std::string sample = "Wide, narrow; \xC0\xFF";
    return { text.ascent(), text.cellHeight(), text.textWidth(sample), text.drawnWidth(sample) };
}

// The measure on a thread of its own, whose list is empty.
Measure measuredFresh(const QString& face, int dpi, int points)
{
    Measure m;
    std::thread([&] { m = measure(face, dpi, points); }).join();
    return m;
}

} // namespace

TEST(FaceSizes, ASizeTakenAgainMeasuresAsOnAFreshThread)
{
    struct Case {
        QString face;
        int dpi;
        int points;
    };
    std::vector<Case> cases;
    for (const QString& face : { QStringLiteral("DejaVu Sans Mono"), QStringLiteral("Liberation Mono") })
        for (const int dpi : { 96, 600 })
            for (const int points : { 6, 10, 24 })
                cases.push_back({ face, dpi, points });
    for (int points = 1; points <= int(FaceSizes::kMostKept) + 8; ++points) // more than are kept
        cases.push_back({ QStringLiteral("DejaVu Sans Mono"), 300, points });

    std::vector<Measure> fresh;
    for (const Case& c : cases)
        fresh.push_back(measuredFresh(c.face, c.dpi, c.points));
    for (int round = 0; round < 2; ++round) {
        for (size_t i = 0; i < cases.size(); ++i) {
            const size_t at = round == 0 ? i : cases.size() - 1 - i;
            const Case& c = cases[at];
            SCOPED_TRACE(c.face.toStdString() + " at " + std::to_string(c.dpi) + " dpi, "
                + std::to_string(c.points) + " points, round " + std::to_string(round));
            EXPECT_EQ(measure(c.face, c.dpi, c.points), fresh[at]);
        }
    }
}
