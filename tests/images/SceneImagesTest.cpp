// Every picture's size, frames and format, the list the image list is filled from, and the
// generator's output matching what is committed.
#include "images/SceneImages.h"

#include "ImagesTestSupport.h"

#include <QDir>

#include <algorithm>
#include <gtest/gtest.h>
#include <ostream>
#include <string>

namespace {

// The expected values are written out here rather than taken from SceneImages, so that the list is
// checked against something independent.
struct TPictureCase {
    const char* Name;
    int Width;
    int Height;
    int FrameWidth;
    int FrameHeight;
    int Frames;
    bool SystemMemory;
};

// The order counts: the list test compares entry by entry, so a picture added or moved in
// SceneImages has to change here as well.
constexpr TPictureCase SceneCases[] = {
    {"ENGINE", 226, 229, 226, 229, 1, true},  {"PORS", 108, 30, 108, 30, 1, true},
    {"LIGHT", 600, 18, 60, 18, 10, true},     {"ARROWIN", 50, 50, 25, 50, 2, true},
    {"EXPLOHIGH", 200, 20, 20, 20, 10, true}, {"EXPLOMED", 200, 20, 20, 20, 10, true},
    {"EXPLOINC", 200, 20, 20, 20, 10, false}, {"EXPLOCOMP", 200, 20, 20, 20, 10, false},
};
// Kept out of SceneCases because the glyph has no entry in SceneImages.
constexpr TPictureCase GlyphCase{"GLYPH", 30, 30, 30, 30, 1, false};

void PrintTo(const TPictureCase& Case, std::ostream* Out) { *Out << Case.Name; }

std::string CaseName(const ::testing::TestParamInfo<TPictureCase>& Info) { return Info.param.Name; }

class SceneImagesTest_Picture : public ::testing::TestWithParam<TPictureCase> {};

TEST_P(SceneImagesTest_Picture, LoadsAsOpaqueRgbWithItsSizeAndFrames) {
    const TPictureCase& Case = GetParam();
    // Opened directly instead of through LoadPicture, whose conversion to RGB32 would hide an
    // alpha channel in the file.
    const QImage Raw(QString(":/images/%1.png").arg(Case.Name));
    ASSERT_FALSE(Raw.isNull()) << Case.Name;
    EXPECT_FALSE(Raw.hasAlphaChannel()) << "24-bit RGB, no alpha";
    EXPECT_EQ(Raw.width(), Case.Width);
    EXPECT_EQ(Raw.height(), Case.Height);
    // Frames tile the picture exactly, one row high.
    EXPECT_EQ(Raw.width() % Case.FrameWidth, 0);
    // Integer division rounds down, 605 / 60 being 10 as well, so it needs the remainder check
    // before it.
    EXPECT_EQ(Raw.width() / Case.FrameWidth, Case.Frames);
    EXPECT_EQ(Raw.height(), Case.FrameHeight);
}

// The committed file is exactly what the generator draws today.
TEST_P(SceneImagesTest_Picture, IsTheGeneratorsOutput) {
    // main sets the folder before the tests run; without the option the comparison is skipped, not
    // failed.
    if (GeneratedDir().isEmpty()) {
        GTEST_SKIP() << "run through ctest, which draws the pictures first";
    }
    const TPictureCase& Case = GetParam();
    const QString Path = QDir(GeneratedDir()).filePath(QString(Case.Name) + ".png");
    const QImage Generated(Path);
    ASSERT_FALSE(Generated.isNull()) << "missing " << Path.toStdString();
    const QImage Committed = LoadPicture(Case.Name);
    // FirstDifference expects pictures of one size, so a mismatch has to end the test here.
    ASSERT_EQ(Generated.size(), Committed.size());
    EXPECT_FALSE(Generated.hasAlphaChannel());
    // Both sides are RGB32 by now, so pixels are compared and not file bytes; a different PNG
    // compression does not matter.
    EXPECT_EQ(FirstDifference(Generated.convertToFormat(QImage::Format_RGB32), Committed), "")
        << Case.Name << " differs from the generator's output; rebuild target carb-images-update";
}

// gtest expands these when it is initialised, so the TEST_P further down also runs for all nine
// pictures.
INSTANTIATE_TEST_SUITE_P(Scene, SceneImagesTest_Picture, ::testing::ValuesIn(SceneCases), CaseName);
INSTANTIATE_TEST_SUITE_P(Button, SceneImagesTest_Picture, ::testing::Values(GlyphCase), CaseName);

TEST(SceneImages, ListTheEightPicturesInTheImageListsOrder) {
    // Has to be an ASSERT, as the loop uses the same index for both arrays.
    ASSERT_EQ(SceneImages.size(), std::size(SceneCases));
    for (std::size_t I = 0; I < SceneImages.size(); ++I) {
        const TSceneImage& Entry = SceneImages[I];
        const TPictureCase& Case = SceneCases[I];
        SCOPED_TRACE(Case.Name);
        EXPECT_STREQ(Entry.Name, Case.Name);
        EXPECT_EQ(std::string(Entry.ResourcePath), std::string(":/images/") + Case.Name + ".png");
        EXPECT_EQ(Entry.PatternWidth, Case.FrameWidth);
        EXPECT_EQ(Entry.PatternHeight, Case.FrameHeight);
        EXPECT_EQ(Entry.SystemMemory, Case.SystemMemory);
        EXPECT_FALSE(QImage(Entry.ResourcePath).isNull());
    }
    EXPECT_FALSE(QImage(GlyphResource).isNull());
}

// Black is the scene's transparent colour; a picture must not hold colours so close to it that
// they would show as a dark fringe nobody meant.
TEST_P(SceneImagesTest_Picture, HasNoNearBlackPixels) {
    const QImage Picture = LoadPicture(GetParam().Name);
    // Looks at the strongest channel: 11, 11, 11 is counted, while 12, 0, 0 is not.
    const int NearBlack = CountPixels(Picture, Picture.rect(), [](QRgb Pixel) {
        return !IsBlack(Pixel) && std::max({qRed(Pixel), qGreen(Pixel), qBlue(Pixel)}) < 12;
    });
    EXPECT_EQ(NearBlack, 0);
}

} // namespace
