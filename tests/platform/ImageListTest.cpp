/*
 * Checks a list of named pictures that are cut into equal frames and drawn onto a surface. The
 * first tests go through TDXImageList: adding, looking up by name, and failing to load. The later
 * ones fill a TPictureCollectionItem by hand, without a list, to check the frame arithmetic and
 * then the drawing. The drawing tests share a fixture that turns the surface into text, so one
 * string comparison covers every pixel. Each test builds its own objects, so the order of the
 * tests does not matter.
 */
#include "platform/ImageList.h"

#include "platform/DXDraw.h"

#include <gtest/gtest.h>
#include <string>

namespace {

// The fill is needed because a new QImage holds uninitialised pixels. At 0 x 0 the image is null
// and the fill does nothing.
QImage Picture(int Width, int Height, TColor Color = clWhite) {
    QImage Result(Width, Height, QImage::Format_RGB32);
    Result.fill(ToQRgb(Color));
    return Result;
}

TEST(ImageListTest, FindImageIgnoresCase) {
    TDXImageList List;
    TPictureCollectionItem& Pors = List.Add("PORS", Picture(108, 30), 108, 30);
    TPictureCollectionItem& Light = List.Add("light", Picture(600, 18), 60, 18);
    // Comparing addresses shows that the lookup returns the list's own item, not an equal one.
    EXPECT_EQ(List.FindImage("Pors"), &Pors);
    EXPECT_EQ(List.FindImage("pors"), &Pors);
    EXPECT_EQ(List.FindImage("PORS"), &Pors);
    // This name was added in lower case, so folding only the name asked for to lower or upper case
    // is not enough for both items.
    EXPECT_EQ(List.FindImage("LIGHT"), &Light);
    EXPECT_EQ(List.Count(), 2);
    EXPECT_EQ(&List.Item(1), &Light);
}

TEST(ImageListTest, AnAbsentNameRaisesWithTheNameAsAsked) {
    TDXImageList List;
    List.Add("PORS", Picture(4, 4), 0, 0);
    // POR and PORSS are one letter short and one letter long of the stored name, so a prefix match
    // in either direction would fail here.
    for (const std::string Name : {"Engine", "POR", "PORSS", ""}) {
        try {
            List.FindImage(Name);
            // Reached only if nothing was thrown. ADD_FAILURE does not stop the test, so the
            // remaining names are still tried.
            ADD_FAILURE() << "found '" << Name << "'";
        } catch (const EPictureCollectionError& Error) {
            EXPECT_EQ(std::string(Error.what()), "Image '" + Name + "' not found");
        }
    }
}

// Callers may hold on to the reference from Add. A hundred further additions would expose storage
// that moves its elements when it grows.
TEST(ImageListTest, ItemsKeepTheirAddressesAsTheListGrows) {
    TDXImageList List;
    TPictureCollectionItem* First = &List.Add("FIRST", Picture(2, 2), 0, 0);
    for (int I = 0; I < 100; ++I) {
        List.Add("N" + std::to_string(I), Picture(1, 1), 0, 0);
    }
    EXPECT_EQ(List.FindImage("first"), First);
    EXPECT_EQ(First->Name, "FIRST");
}

TEST(ImageListTest, AddKeepsTheSettingsAndStoresRgb32) {
    TDXImageList List;
    // The source has 24-bit pixels, so the RGB32 format expected below can only come from a
    // conversion in Add.
    QImage Source(20, 10, QImage::Format_RGB888);
    Source.fill(QColor(1, 2, 3));
    const TPictureCollectionItem& Item = List.Add("X", Source, 10, 10, false);
    EXPECT_EQ(Item.Picture.format(), QImage::Format_RGB32);
    // The last pixel of the 20 x 10 picture, which a conversion that stopped short would miss.
    EXPECT_EQ(FromQRgb(Item.Picture.pixel(19, 9)), RGB(1, 2, 3));
    EXPECT_EQ(Item.PatternWidth, 10);
    EXPECT_EQ(Item.PatternHeight, 10);
    EXPECT_EQ(Item.SkipWidth, 0);
    EXPECT_EQ(Item.SkipHeight, 0);
    EXPECT_TRUE(Item.Transparent);
    EXPECT_EQ(Item.TransparentColor, clBlack);
    EXPECT_FALSE(Item.SystemMemory);
    // The fifth argument sets SystemMemory, and leaving it out gives true.
    EXPECT_TRUE(List.Add("Y", Source, 0, 0).SystemMemory);
}

TEST(ImageListTest, AResourceThatCannotBeLoadedRaisesAClearError) {
    TDXImageList List;
    try {
        List.AddFromResource("ENGINE", ":/no/such/picture.png", 0, 0);
        ADD_FAILURE() << "loaded a missing picture";
    } catch (const EPictureCollectionError& Error) {
        const std::string Message = Error.what();
        EXPECT_NE(Message.find("ENGINE"), std::string::npos) << Message;
        EXPECT_NE(Message.find(":/no/such/picture.png"), std::string::npos) << Message;
    }
    // A failed load must not leave a half-made entry behind.
    EXPECT_EQ(List.Count(), 0);
}

// The table rows are filled by position: six inputs first, then the three expected results.
// Reordering the fields would silently change what each row means.
struct TFrameCase {
    int PictureWidth, PictureHeight, PatternWidth, PatternHeight, SkipWidth, SkipHeight;
    int FrameWidth, FrameHeight, FrameTotal;
};

class ImageListTest_Frame : public ::testing::TestWithParam<TFrameCase> {};

TEST_P(ImageListTest_Frame, FrameSizeAndTotalFollowPatternAndSkip) {
    const TFrameCase& C = GetParam();
    TPictureCollectionItem Item;
    Item.Picture = Picture(C.PictureWidth, C.PictureHeight);
    Item.PatternWidth = C.PatternWidth;
    Item.PatternHeight = C.PatternHeight;
    Item.SkipWidth = C.SkipWidth;
    Item.SkipHeight = C.SkipHeight;
    EXPECT_EQ(Item.FrameWidth(), C.FrameWidth);
    EXPECT_EQ(Item.FrameHeight(), C.FrameHeight);
    EXPECT_EQ(Item.FrameTotal(), C.FrameTotal);
}

// Each direction is counted alone as picture size div (pattern + skip), and the two counts are
// multiplied. For 105 x 45 with 20 x 20 frames that is 5 * 2 = 10. A pattern larger than the
// picture keeps its frame size but has a total of 0.
INSTANTIATE_TEST_SUITE_P(
    Entries, ImageListTest_Frame,
    ::testing::Values(TFrameCase{226, 229, 226, 229, 0, 0, 226, 229, 1}, // one frame
                      TFrameCase{226, 229, 0, 0, 0, 0, 226, 229, 1},     // 0 x 0: the whole picture
                      TFrameCase{600, 18, 60, 18, 0, 0, 60, 18, 10},     // a strip
                      TFrameCase{50, 50, 25, 50, 0, 0, 25, 50, 2},       //
                      TFrameCase{200, 20, 20, 0, 0, 0, 20, 20, 10},      // height from the picture
                      TFrameCase{105, 45, 20, 20, 0, 0, 20, 20, 10},     // leftovers are no frame
                      TFrameCase{100, 50, 20, 20, 5, 0, 20, 20, 8},      // 100 div 25 = 4, 2 rows
                      TFrameCase{100, 50, 20, 20, 0, 5, 20, 20, 10},     // 5 columns, 50 div 25
                      TFrameCase{100, 50, 20, 20, 5, 5, 20, 20, 8},      //
                      TFrameCase{10, 10, 20, 20, 0, 0, 20, 20, 0},       // larger than the picture
                      TFrameCase{0, 0, 0, 0, 0, 0, 0, 0, 0}));           // no picture at all

// Frames start 25 pixels apart, 20 of pattern and 5 of skip, which gives 4 columns and 2 rows.
// Frame 7 is row 1, column 3, so it starts at 75, 25.
TEST(ImageListTest_Frame, FramesRunLeftToRightThenTopToBottomAcrossSkips) {
    TPictureCollectionItem Item;
    Item.Picture = Picture(100, 50);
    Item.PatternWidth = 20;
    Item.PatternHeight = 20;
    Item.SkipWidth = 5;
    Item.SkipHeight = 5;
    EXPECT_EQ(Item.FrameRect(0), QRect(0, 0, 20, 20));
    EXPECT_EQ(Item.FrameRect(3), QRect(75, 0, 20, 20));
    EXPECT_EQ(Item.FrameRect(4), QRect(0, 25, 20, 20));
    EXPECT_EQ(Item.FrameRect(7), QRect(75, 25, 20, 20));
    EXPECT_TRUE(Item.FrameRect(8).isEmpty());
    EXPECT_TRUE(Item.FrameRect(-1).isEmpty());
}

// A 2-frame strip of 3 x 2 frames: frame 0 red, frame 1 green, each with a black top-left pixel.
class ImageListTest_ItemDraw : public ::testing::Test {
protected:
    // The gray background differs from both frame colours and from the black key, so a skipped
    // pixel can be told from a drawn black one.
    ImageListTest_ItemDraw()
        : Surface(6, 5) {
        Item.Picture = Picture(6, 2, clRed);
        for (int X = 3; X < 6; ++X) {
            Item.Picture.setPixel(X, 0, ToQRgb(clGreen));
            Item.Picture.setPixel(X, 1, ToQRgb(clGreen));
        }
        Item.Picture.setPixel(0, 0, ToQRgb(clBlack));
        Item.Picture.setPixel(3, 0, ToQRgb(clBlack));
        Item.PatternWidth = 3;
        Item.PatternHeight = 2;
        Surface.Fill(clGray);
    }

    // One letter for each pixel and a bar after each row, the last included. An unexpected colour
    // becomes a question mark and so fails the comparison.
    QString Rows() const {
        QString Result;
        for (int Y = 0; Y < Surface.Height(); ++Y) {
            for (int X = 0; X < Surface.Width(); ++X) {
                const TColor C = Surface.Pixels(X, Y);
                Result += C == clRed     ? 'r'
                          : C == clGreen ? 'g'
                          : C == clGray  ? '.'
                          : C == clBlack ? 'k'
                                         : '?';
            }
            Result += '|';
        }
        return Result;
    }

    TPictureCollectionItem Item;
    TDirectDrawSurface Surface;
};

TEST_F(ImageListTest_ItemDraw, DrawsTheFrameAtItsCornerSkippingTransparentPixels) {
    Item.Draw(Surface, 1, 2, 1);
    // The frame's black corner falls on 1, 2 and is left gray, so row 2 shows two green pixels and
    // row 3 shows three.
    EXPECT_EQ(Rows(), "......|......|..gg..|.ggg..|......|");
}

TEST_F(ImageListTest_ItemDraw, ClipsAtEveryEdge) {
    Item.Draw(Surface, -1, -1, 0);
    Item.Draw(Surface, 4, 4, 1);
    // At -1, -1 only the lower row's last two pixels remain. At 4, 4 only the upper row's first
    // two do, and the black one is skipped.
    EXPECT_EQ(Rows(), "rr....|......|......|......|.....g|");
}

TEST_F(ImageListTest_ItemDraw, FramesOutsideTheStripAndFarPositionsDrawNothing) {
    Item.Draw(Surface, 0, 0, 2);
    Item.Draw(Surface, 0, 0, -1);
    // Adding the frame width of 3 to this position exceeds the range of int, so clipping must not
    // depend on that sum in 32 bits.
    Item.Draw(Surface, 2147483647, 0, 0);
    Item.Draw(Surface, -2147483647, -2147483647, 0);
    EXPECT_EQ(Rows(), "......|......|......|......|......|");
}

TEST_F(ImageListTest_ItemDraw, OpaqueOrOtherKeyColour) {
    Item.Transparent = false;
    Item.Draw(Surface, 0, 0, 0);
    Item.Transparent = true;
    Item.TransparentColor = clGreen;
    Item.Draw(Surface, 3, 3, 1);
    // The opaque draw writes the black corner as k. With green as the key, frame 1 loses all its
    // green and only its black pixel lands, at 3, 3.
    EXPECT_EQ(Rows(), "krr...|rrr...|......|...k..|......|");
}

} // namespace
