// The device pixels of a zoomed surface and of a sprite copy, against the plain formulas: the
// first device pixel of logical V is floor(V * Scale), and a sprite copy fills each logical
// pixel's device block with the frame's pixel, the transparent colour leaving what was there.
#include "platform/DXDraw.h"

#include "platform/ImageList.h"

#include <cmath>
#include <gtest/gtest.h>
#include <random>
#include <vector>

namespace {

// The zooms of the window's steps and of full screen (quarter steps from 1), and a few others.
std::vector<qreal> Scales() {
    std::vector<qreal> Result{1.1, 1.3, 2.6};
    for (int Quarters = 4; Quarters <= 24; ++Quarters) {
        Result.push_back(Quarters / 4.0);
    }
    return Result;
}

int Formula(int V, qreal Scale) { return Scale == 1 ? V : static_cast<int>(std::floor(V * Scale)); }

TEST(DXDrawMappingTest, DevicePositionsFollowTheFormulaInsideAndOutsideTheSurface) {
    const QSize Sizes[] = {{400, 400}, {120, 120}, {40, 30}, {1, 1}, {0, 0}, {7, 300}};
    for (const qreal Scale : Scales()) {
        for (const QSize Size : Sizes) {
            TDirectDrawSurface Surface(Size.width(), Size.height(), Scale);
            const int Far = std::max(Size.width(), Size.height()) + 40;
            for (int V = -40; V <= Far; ++V) {
                ASSERT_EQ(Surface.DevicePos(V), Formula(V, Scale)) << Scale << " " << V;
            }
        }
    }
}

TEST(DXDrawMappingTest, DevicePositionsFollowANewScaleAndTheFarthestCoordinates) {
    TDirectDrawSurface Surface(400, 400);
    for (const qreal Scale : Scales()) {
        Surface.SetScale(Scale);
        for (int V = 0; V <= 402; ++V) {
            ASSERT_EQ(Surface.DevicePos(V), Formula(V, Scale)) << Scale << " " << V;
        }
        ASSERT_EQ(Surface.DevicePos(100000), Formula(100000, Scale));
        ASSERT_EQ(Surface.DevicePos(-100000), Formula(-100000, Scale));
    }
}

// The copy as a loop over every device pixel of the surface.
void ReferenceDraw(const TPictureCollectionItem& Item, QImage& Image, const TDirectDrawSurface& S,
                   int X, int Y, int Frame) {
    const QRect Source = Item.FrameRect(Frame);
    for (int Row = std::max(Y, 0); Row < std::min(Y + Source.height(), S.Height()); ++Row) {
        for (int Col = std::max(X, 0); Col < std::min(X + Source.width(), S.Width()); ++Col) {
            const QRgb Pixel =
                Item.Picture.pixel(Source.left() + Col - X, Source.top() + Row - Y) | 0xFF000000u;
            if (Item.Transparent && Pixel == ToQRgb(Item.TransparentColor)) {
                continue;
            }
            for (int DY = S.DevicePos(Row); DY < S.DevicePos(Row + 1); ++DY) {
                for (int DX = S.DevicePos(Col); DX < S.DevicePos(Col + 1); ++DX) {
                    Image.setPixel(DX, DY, Pixel);
                }
            }
        }
    }
}

TEST(DXDrawMappingTest, SpriteCopiesMatchThePixelLoopAtEveryZoom) {
    std::mt19937 Random(35);
    QImage Picture(45, 26, QImage::Format_RGB32);
    for (int Y = 0; Y < Picture.height(); ++Y) {
        for (int X = 0; X < Picture.width(); ++X) {
            // A third of the pixels in the transparent colour, so that runs of every length occur.
            Picture.setPixel(X, Y, Random() % 3 == 0 ? ToQRgb(clYellow) : Random() | 0xFF000000u);
        }
    }
    for (const qreal Scale : Scales()) {
        for (const bool Transparent : {false, true}) {
            TDXImageList List;
            TPictureCollectionItem& Item = List.Add("STRIP", Picture, 15, 13);
            Item.Transparent = Transparent;
            Item.TransparentColor = clYellow;
            TDirectDrawSurface Surface(40, 30, Scale);
            // Busy ground, different in every device pixel, to show what a transparent pixel keeps.
            for (int Y = 0; Y < Surface.Image().height(); ++Y) {
                for (int X = 0; X < Surface.Image().width(); ++X) {
                    Surface.WritableImage().setPixel(X, Y, qRgb(X * 7, Y * 5, X ^ Y));
                }
            }
            QImage Expected = Surface.Image().copy();
            const int Places[][3] = {{3, 4, 0}, {-5, -6, 1}, {30, 22, 5}, {12, 9, 4}, {39, 0, 2}};
            for (const auto& P : Places) {
                ReferenceDraw(Item, Expected, Surface, P[0], P[1], P[2]);
                Item.Draw(Surface, P[0], P[1], P[2]);
            }
            ASSERT_EQ(Surface.Image(), Expected) << Scale << " " << Transparent;
        }
    }
}

} // namespace
