#pragma once

#include "platform/Colors.h"
#include "runtime/Exception.h"

#include <QImage>
#include <QRect>
#include <QString>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

class TDirectDrawSurface;

// An image lookup that found nothing: "Image 'NAME' not found".
class EPictureCollectionError : public Exception {
public:
    using Exception::Exception;
};

// One picture of the list, cut into equal frames.
class TPictureCollectionItem {
public:
    std::string Name;
    QImage Picture; // RGB32
    int PatternWidth = 0;
    int PatternHeight = 0;
    int SkipWidth = 0;
    int SkipHeight = 0;
    bool Transparent = true;
    TColor TransparentColor = clBlack;
    bool SystemMemory = false;

    // The pattern size, or the picture's size when the pattern size is 0.
    int FrameWidth() const;
    int FrameHeight() const;
    int FrameTotal() const;
    // Frames are numbered left to right, then top to bottom.
    QRect FrameRect(int Frame) const;
    // Draws the frame with its top-left corner at (X, Y); clipped; an unknown frame draws nothing.
    void Draw(TDirectDrawSurface& Dest, int X, int Y, int Frame) const;
};

class TDXImageList {
public:
    TDXImageList();
    ~TDXImageList();
    TDXImageList(const TDXImageList&) = delete;
    TDXImageList& operator=(const TDXImageList&) = delete;

    TPictureCollectionItem& Add(std::string Name, QImage Picture, int PatternWidth,
                                int PatternHeight, bool SystemMemory = true);
    // Loads a picture from a resource (":/..." or a file path); throws when it cannot be loaded.
    TPictureCollectionItem& AddFromResource(std::string Name, const QString& ResourcePath,
                                            int PatternWidth, int PatternHeight,
                                            bool SystemMemory = true);
    // Case-insensitive (ASCII) lookup; throws EPictureCollectionError when absent, never null.
    TPictureCollectionItem* FindImage(std::string_view Name) const;
    int Count() const;
    TPictureCollectionItem& Item(int Index);

private:
    // Items are held by pointer so their addresses stay put while the list grows.
    std::vector<std::unique_ptr<TPictureCollectionItem>> FItems;
};
