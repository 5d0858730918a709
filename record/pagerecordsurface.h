#pragma once
// The surface a raster page's pass draws on when the page is drawn later, in bands: it keeps
// every drawing operation in a PageRecord and answers the pass exactly as a QPainterSurface
// on the page would, its widths and heights measured in a TextFace on a device of the
// page's resolution.

#include "pagerecord.h"
#include "textface.h"

#include <QImage>

#include <functional>

class PageRecordSurface final : public DrawingSurface {
public:
    // Records into `record`, which the caller keeps for the surface's life, for a page
    // of `dotsPerMeter` with `device` and the clip box `clip`, as QPainterSurface's
    // constructor does. newSheet calls `newSheet` (which may clear the record) and records
    // the state that carries over.
    PageRecordSurface(PageRecord& record, const SurfaceDevice& device, QRect clip, int dotsPerMeter,
        std::function<void()> newSheet = {});

    void setStartFont(const QString& face, int32_t height);

    int32_t deviceCaps(DeviceCap cap) const override;
    DevicePoint penPosition() const override;
    void moveTo(DevicePoint p) override;
    void lineTo(DevicePoint p) override;
    void setPenWidth(int32_t width) override;
    int32_t textOut(DevicePoint at, std::string_view text) override;
    int32_t setFontSize(int32_t points) override;
    void textOutRotated(DevicePoint at, std::string_view text, int32_t escapement) override;
    void setBrushColor(Rgb color) override;
    DeviceRect clipBox() const override;
    void fillRect(const DeviceRect& r) override;
    // Lets whatever `newSheet` throws through.
    void newSheet() override;

private:
    static QImage measuringDevice(int dotsPerMeter);
    void begin();

    PageRecord& m_record;
    SurfaceDevice m_device;
    QRect m_clip;
    std::function<void()> m_newSheet;
    QImage m_measuringDevice; // a pixel at the page's resolution: fonts resolve on it
    TextFace m_textFace; // the page's: its widths and rows are those the page draws
    DevicePoint m_pen;
    int32_t m_penWidth = 1;
    Rgb m_brush = clWhite;
    QString m_face;
    int32_t m_startHeight = 0;
    bool m_startFontSet = false;
    std::optional<int32_t> m_fontPoints;
};
