#include "platform/Sprites.h"

#include "platform/DXDraw.h"
#include "platform/ImageList.h"
#include "runtime/Extended.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>

namespace {

// Beyond this magnitude a real has no fraction left and no whole number of interest to a sprite.
constexpr Extended TruncLimit = 4611686018427387904.0L; // 2^62

// Trunc that gives nothing, instead of raising, for NaN, infinities and huge values.
std::optional<std::int64_t> SafeTrunc(Extended Value) {
    if (!(std::fabs(Value) < TruncLimit)) {
        return std::nullopt;
    }
    return static_cast<std::int64_t>(Value); // cuts toward zero
}

// Pos less Span times (Trunc(Pos) div Span).
Extended WrapIntoSpan(Extended Pos, int Span) {
    if (const auto Whole = SafeTrunc(Pos)) {
        return Pos - static_cast<Extended>(Span) * static_cast<Extended>(*Whole / Span);
    }
    // So large that the real is a whole number: the remainder is exact.
    return std::fmod(Pos, static_cast<Extended>(Span));
}

} // namespace

// ---- TImageSprite ----

TImageSprite::TImageSprite(TSpriteEngine& Parent)
    : FParent(Parent) {}

TImageSprite::~TImageSprite() = default;

int TImageSprite::Z() const { return FZ; }

void TImageSprite::SetZ(int Value) {
    if (Value == FZ) {
        return;
    }
    FParent.RemoveFromDrawOrder(*this);
    FZ = Value;
    FParent.InsertInDrawOrder(*this);
}

void TImageSprite::Dead() { FDead = true; }

bool TImageSprite::IsDead() const { return FDead; }

void TImageSprite::DoMove(double MoveCount) {
    // Each step stores its result in the double field and the next step reads it from there;
    // the arithmetic itself is done in extended precision.
    FramePos =
        static_cast<double>(static_cast<Extended>(FramePos) +
                            static_cast<Extended>(FrameSpeed) * static_cast<Extended>(MoveCount));
    if (std::isnan(FramePos)) {
        FramePos = 0; // nothing sensible to wrap or clamp; start the animation over
    }
    if (Looping) {
        if (FrameSpan > 0 && std::isfinite(FramePos)) {
            FramePos = static_cast<double>(WrapIntoSpan(FramePos, FrameSpan));
            if (FramePos < 0) {
                FramePos = static_cast<double>(static_cast<Extended>(FramePos) + FrameSpan);
            }
        } else {
            FramePos = 0;
        }
        return;
    }
    if (FramePos >= FrameSpan) {
        FramePos = static_cast<double>(FrameSpan) - 1;
        FrameSpeed = 0;
    }
    if (FramePos < 0) {
        FramePos = 0;
        FrameSpeed = 0;
    }
}

void TImageSprite::DoDraw(TDirectDrawSurface& Surface) {
    if (ImageEntry == nullptr) {
        return;
    }
    const auto Left = SafeTrunc(X);
    const auto Top = SafeTrunc(Y);
    const auto Offset = SafeTrunc(FramePos);
    if (!Left || !Top || !Offset) {
        return;
    }
    const std::int64_t Frame = FirstFrame + *Offset;
    if (Frame < 0 || Frame >= ImageEntry->FrameTotal()) {
        return;
    }
    // Centred in the bounds; C++ division truncates like the classic div.
    const std::int64_t DrawX = *Left + (std::int64_t{Width} - ImageEntry->FrameWidth()) / 2;
    const std::int64_t DrawY = *Top + (std::int64_t{Height} - ImageEntry->FrameHeight()) / 2;
    constexpr std::int64_t IntMin = std::numeric_limits<int>::min();
    constexpr std::int64_t IntMax = std::numeric_limits<int>::max();
    ImageEntry->Draw(Surface, static_cast<int>(std::clamp(DrawX, IntMin, IntMax)),
                     static_cast<int>(std::clamp(DrawY, IntMin, IntMax)), static_cast<int>(Frame));
}

TSpriteEngine& TImageSprite::Parent() { return FParent; }

// ---- TSpriteEngine ----

TSpriteEngine::TSpriteEngine(TDXDraw& Surface)
    : FSurface(Surface) {}

TSpriteEngine::~TSpriteEngine() = default;

TImageSprite& TSpriteEngine::AddImageSprite() {
    FSprites.push_back(std::make_unique<TImageSprite>(*this));
    TImageSprite& Sprite = *FSprites.back();
    InsertInDrawOrder(Sprite);
    return Sprite;
}

void TSpriteEngine::InsertInDrawOrder(TImageSprite& Sprite) {
    // Before the first sprite whose Z is not smaller: the newest of equal Z is drawn first.
    const auto Place =
        std::lower_bound(FDrawOrder.begin(), FDrawOrder.end(), Sprite.Z(),
                         [](const TImageSprite* Other, int Z) { return Other->Z() < Z; });
    FDrawOrder.insert(Place, &Sprite);
}

void TSpriteEngine::RemoveFromDrawOrder(TImageSprite& Sprite) {
    const auto Place = std::find(FDrawOrder.begin(), FDrawOrder.end(), &Sprite);
    if (Place != FDrawOrder.end()) {
        FDrawOrder.erase(Place);
    }
}

void TSpriteEngine::MoveSprites(double MoveCount) {
    for (const auto& Sprite : FSprites) {
        if (Sprite->Moved) {
            Sprite->DoMove(MoveCount);
        }
    }
}

void TSpriteEngine::DrawSprites() {
    if (!FSurface.Initialized()) {
        return;
    }
    TDirectDrawSurface& Back = FSurface.Surface();
    Back.Canvas().Release();
    for (TImageSprite* Sprite : FDrawOrder) {
        if (Sprite->Visible && Overlaps(*Sprite, Back.Width(), Back.Height())) {
            Sprite->DoDraw(Back);
        }
    }
}

bool TSpriteEngine::Overlaps(const TImageSprite& Sprite, int SurfaceWidth, int SurfaceHeight) {
    const auto Left = SafeTrunc(Sprite.X);
    const auto Top = SafeTrunc(Sprite.Y);
    if (!Left || !Top) {
        return false;
    }
    return (*Left < SurfaceWidth) && (*Left + Sprite.Width > 0) && (*Top < SurfaceHeight) &&
           (*Top + Sprite.Height > 0);
}

void TSpriteEngine::RemoveDeadSprites() {
    std::erase_if(FDrawOrder, [](const TImageSprite* Sprite) { return Sprite->IsDead(); });
    std::erase_if(FSprites, [](const auto& Sprite) { return Sprite->IsDead(); });
}

int TSpriteEngine::Count() const { return static_cast<int>(FSprites.size()); }

const std::vector<TImageSprite*>& TSpriteEngine::DrawOrder() const { return FDrawOrder; }

TImageSprite& TSpriteEngine::Sprite(int Index) {
    return *FSprites.at(static_cast<std::size_t>(Index));
}

TDXDraw& TSpriteEngine::Surface() { return FSurface; }

// ---- TDXSpriteEngine ----

TDXSpriteEngine::TDXSpriteEngine(TDXDraw& Surface)
    : Engine(Surface) {}
