#include "outlineorigin.h"

void resetOutlineOrigin(const QRawFont& font)
{
    if (!font.isValid())
        return;
    // A copy at another size is a font of the face made afresh; it goes again at once.
    QRawFont other = font;
    other.setPixelSize(font.pixelSize() > 1 ? font.pixelSize() - 1 : font.pixelSize() + 1);
}
