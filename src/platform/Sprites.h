#pragma once

#include <memory>
#include <vector>

class TDXDraw;
class TDirectDrawSurface;
class TPictureCollectionItem;
class TSpriteEngine;

// A sprite showing frames of an image-list entry.
class TImageSprite {
public:
    explicit TImageSprite(TSpriteEngine& Parent);
    virtual ~TImageSprite();
    TImageSprite(const TImageSprite&) = delete;
    TImageSprite& operator=(const TImageSprite&) = delete;

    double X = 0;
    double Y = 0;
    int Width = 0;
    int Height = 0;
    const TPictureCollectionItem* ImageEntry = nullptr;
    int FirstFrame = 0;
    int FrameSpan = 0;
    double FramePos = 0;
    double FrameSpeed = 0;
    bool Looping = false;
    bool Visible = true;
    bool Moved = true;

    int Z() const;
    // A new Z moves the sprite to its place in the parent's drawing order.
    void SetZ(int Value);
    void Dead();
    bool IsDead() const;
    // Advances the animation by MoveCount frames' worth of FrameSpeed.
    virtual void DoMove(double MoveCount);
    virtual void DoDraw(TDirectDrawSurface& Surface);
    TSpriteEngine& Parent();

private:
    TSpriteEngine& FParent;
    int FZ = 0;
    bool FDead = false;
};

// The root of the sprites: owns them and keeps them in drawing order (ascending Z).
class TSpriteEngine {
public:
    explicit TSpriteEngine(TDXDraw& Surface);
    ~TSpriteEngine();
    TSpriteEngine(const TSpriteEngine&) = delete;
    TSpriteEngine& operator=(const TSpriteEngine&) = delete;

    TImageSprite& AddImageSprite();
    void MoveSprites(double MoveCount);
    void DrawSprites();
    void RemoveDeadSprites();
    int Count() const;
    const std::vector<TImageSprite*>& DrawOrder() const;
    // In creation order.
    TImageSprite& Sprite(int Index);
    TDXDraw& Surface();

private:
    friend class TImageSprite;
    void InsertInDrawOrder(TImageSprite& Sprite);
    void RemoveFromDrawOrder(TImageSprite& Sprite);
    // Whether the sprite's bounds meet the surface's rectangle.
    static bool Overlaps(const TImageSprite& Sprite, int SurfaceWidth, int SurfaceHeight);

    TDXDraw& FSurface;
    std::vector<std::unique_ptr<TImageSprite>> FSprites;
    std::vector<TImageSprite*> FDrawOrder;
};

// The component a form holds: a sprite engine bound to a drawing surface.
class TDXSpriteEngine {
public:
    explicit TDXSpriteEngine(TDXDraw& Surface);
    TSpriteEngine Engine;
};
