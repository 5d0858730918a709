#pragma once
// The sizes of faces a drawing thread has used: each one's font, measures and the glyphs
// looked up at it, kept so that a text face made again for each band of a page, or a page
// whose texts change size from one to the next, looks each glyph up once a thread and not
// once a text. Loading a face at a size and measuring its glyphs costs more than drawing
// them from the glyph caches.
//
// Each drawing thread has a list of its own (forThisThread()), used by no other, of at most
// kMostKept sizes, the one used longest ago dropped first. The main thread's is emptied when
// the application ends, before Qt's fonts go.

#include "textface.h"

#include <QString>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

class FaceSizes {
public:
    static constexpr size_t kMostKept = 32;

    // What a size is made of: the face and its cell for an em, the font resolution and the
    // height asked for, and the device measured on.
    struct Key {
        QString face;
        double cellPerEm;
        int32_t fontDpi;
        int32_t height;
        int devType;
        int dpiX;
        int dpiY;
        bool operator==(const Key&) const = default;
    };

    // The calling thread's list.
    static FaceSizes& forThisThread();

    // The size kept for `key`; null when there is none.
    std::shared_ptr<TextFace::Size> find(const Key& key);
    // Keeps `size` for `key`, which has none kept.
    void keep(const Key& key, std::shared_ptr<TextFace::Size> size);
    // Drops every size.
    void clear() { m_sizes.clear(); }

private:
    std::vector<std::pair<Key, std::shared_ptr<TextFace::Size>>> m_sizes; // used longest ago first
};
