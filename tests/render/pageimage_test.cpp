// The image a raster page is drawn on.

#include "pageimage.h"

#include <QPainter>

#include <gtest/gtest.h>

// White, 32-bit and of the size asked for; drawing on it and copying it work as on any
// image, and the memory goes back with the last copy.
TEST(PageImage, AWhitePageOfTheSize)
{
    QImage copy;
    {
        QImage page = pageImage(4961, 301);
        ASSERT_FALSE(page.isNull());
        EXPECT_EQ(page.size(), QSize(4961, 301));
        EXPECT_EQ(page.format(), QImage::Format_RGB32);
        EXPECT_EQ(page.pixel(0, 0), qRgb(255, 255, 255));
        EXPECT_EQ(page.pixel(4960, 300), qRgb(255, 255, 255));
        QPainter(&page).fillRect(QRect(10, 10, 5, 5), Qt::black);
        copy = page;
    }
    EXPECT_EQ(copy.pixel(12, 12), qRgb(0, 0, 0));
    EXPECT_EQ(copy.pixel(9, 9), qRgb(255, 255, 255));
}

TEST(PageImage, NullForASizeOfNothing)
{
    EXPECT_TRUE(pageImage(0, 100).isNull());
    EXPECT_TRUE(pageImage(100, -1).isNull());
}
