#pragma once
// What the QPainter surface measures of a face once and keeps: the height of its character
// cell for an em of one unit. Measuring loads the face at a size of its own, which costs
// more than a whole pass of a page, and the view makes a surface at every repaint.
//
// Each drawing thread has a table of its own (forThisThread()), which lives as long as the thread
// and is used by no other. The device is part of the key: the measure is taken on the
// device the surface draws on. (For a face set by pixel size, as the surface sets it, Qt
// gives the same measure on every device; the key keeps that a fact and not a premise.)

#include <QString>

#include <unordered_map>

class QPaintDevice;

class FaceMeasures {
public:
    // The calling thread's table.
    static FaceMeasures& forThisThread();

    // The cell height of `face` for an em of one unit on `device`; 1 when the face has none.
    double cellPerEm(const QString& face, const QPaintDevice& device);

private:
    struct Key {
        QString face;
        int devType;
        int dpiX;
        int dpiY;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        size_t operator()(const Key& k) const noexcept;
    };
    std::unordered_map<Key, double, KeyHash> m_cellPerEm;
};
