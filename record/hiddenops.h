#pragma once
// The hiding pass: which of a band's texts and fills later output paints over. A text's
// opaque cell and a fill paint every pixel they cover with the brush, whatever was there,
// so a text or fill whose marks within the clip box all lie under a later one's cover need
// not be drawn. The band player passes over what the pass marks; pages that draw over
// themselves many times, labels written on labels, cost then about what they show.
//
// The pass reads the band as the player does (bandreading.h), measures each text in the
// font the player's surface will draw it in, on the band's device, and looks for covers
// from the last operation back (Covers). Lines are never marked: most cost less to draw
// than to look over, and a page of millions of them would make the pass large. It costs a
// reading of the band, a measure of each text, and at most Covers::kPerStrip tests for each
// text and fill, in memory of two rectangles for each.

#include "pagerecord.h"

#include <QRect>
#include <QString>

#include <cstddef>
#include <optional>
#include <vector>

class QPaintDevice;

// The marks of a band's texts and fills, in the order drawn (lines are not counted).
struct HiddenOps {
    std::vector<bool> hidden; // one for each text and fill that touches the band
    size_t count = 0; // of those hidden
};

// How the band's surface measures text: the resolution its sizes in points are taken at,
// the device its fonts resolve on, and the face it starts in (its painter's).
struct BandFaces {
    int32_t fontDpi = 96;
    const QPaintDevice* device = nullptr;
    QString startFace;
};

// A band of more texts and fills than this (a page of millions of labels at a low
// resolution) is not looked over: the reaches would take more memory than they save time.
inline constexpr size_t kMostLookedOver = size_t(1) << 16;

// The texts and fills of band `band` of `record` whose marks within `clip` a later text's
// cell or fill paints over; none for a band of kMostLookedOver or more. `clip` is the band
// surface's clip box. Throws as readBand does.
std::optional<HiddenOps> hiddenOps(
    const PageRecord& record, int band, const QRect& clip, const BandFaces& faces);
