#pragma once
// Rectangles that paint over whatever lies under them (a text's opaque cell, a fill), kept to
// ask whether a rectangle lies wholly under one of them. The hiding pass fills it from its
// last operation back, so what it holds is what comes later.
//
// The area is cut into strips of columns; a cover is kept in each strip it crosses, at most
// kPerStrip in a strip: one that lies under another kept there is not kept again, and when
// a strip is full the smallest of its covers gives way to a larger one. A rectangle is
// looked for in the strip of its left edge, which every cover holding it crosses. So a
// question costs at most kPerStrip tests, however many covers were added, and a page of
// labels written again and again at the same few places keeps every one of them.

#include <QRect>

#include <cstdint>
#include <vector>

class Covers {
public:
    static constexpr int kStrips = 32;
    static constexpr int kPerStrip = 32;

    // Covers within `area`.
    explicit Covers(const QRect& area);

    void add(const QRect& cover);
    // Whether `r` (within the area) lies wholly under a cover added.
    bool hides(const QRect& r) const;

private:
    // A rectangle by its edges, right and bottom exclusive: tested inline, as often as a band
    // has operations.
    struct Box {
        int left;
        int top;
        int right;
        int bottom;
        bool holds(const Box& b) const
        {
            return left <= b.left && top <= b.top && b.right <= right && b.bottom <= bottom;
        }
        int64_t area() const { return int64_t { right - left } * (bottom - top); }
    };
    static Box boxOf(const QRect& r) { return { r.left(), r.top(), r.right() + 1, r.bottom() + 1 }; }
    int stripOf(int x) const;

    QRect m_area;
    int m_stripWidth = 1;
    std::vector<std::vector<Box>> m_strips;
};
