#pragma once

#include "platform/Application.h"
#include "runtime/Random.h"
#include "ui/main/MainUnit.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QToolButton>

#include <gtest/gtest.h>
#include <memory>

// A main window whose frame timer is stopped: the test ticks it by hand.
class MainFormTest : public ::testing::Test {
protected:
    void SetUp() override {
        Form = std::make_unique<TMainForm>();
        Form->Timer->SetEnabled(false);
        RandSeed(12345);
    }
    void TearDown() override { Form.reset(); }

    void Tick(int Count = 1) {
        for (int I = 0; I < Count; ++I) {
            Form->TimerTimer(Form->Timer, 0);
        }
    }
    // Ticks until the engine is in Stroke at the end of a tick; false after Limit ticks.
    bool TickUntil(TStroke Stroke, int Limit = 2000) {
        for (int I = 0; I < Limit; ++I) {
            Tick();
            if (Form->FEngine->FStroke == Stroke) {
                return true;
            }
        }
        return false;
    }
    // The real frame timer in the event loop, as if the application were active, on a clock
    // that moves on a frame's interval whenever the timer reads it: every turn of the loop finds
    // a tick due, however fast or loaded the machine.
    void RunFrameTimer() {
        Form->Timer->SetClock([this] { return FClock += Form->Timer->Interval; });
        Form->Timer->SetActiveProbe([] { return true; });
        Form->Timer->SetEnabled(true);
    }
    // The window's figures and traces as a fresh start (or a reset) leaves them: calibrating,
    // nothing measured yet, every trace at its resting point.
    void ExpectFiguresAtRest() {
        EXPECT_TRUE(Form->FCalibrating);
        EXPECT_EQ(Form->FBurnEnergy, 1.0L);
        EXPECT_EQ(Form->FEfficiency, 0);
        EXPECT_EQ(Form->FMaxPressure, 0);
        EXPECT_EQ(Form->FMaxVolume, 0);
        for (int I = 0; I < 50; ++I) {
            EXPECT_EQ(Form->FPVPoints[I], (TPoint{10, 110}));
            EXPECT_EQ(Form->FPistonTrace[I], 160);
            EXPECT_EQ(Form->FTempTrace[I], 240);
        }
    }
    TCarbEngine& Engine() { return *Form->FEngine; }
    const TPictureCollectionItem* Image(const char* Name) { return Form->ImgList->FindImage(Name); }
    TColor ScreenPixel(int X, int Y) { return Form->MainScreen->Surface().Pixels(X, Y); }
    TColor PVPixel(int X, int Y) { return Form->PV->Surface().Pixels(X, Y); }
    // The frame a sprite shows.
    static int Frame(const TImageSprite& Sprite) {
        return Sprite.FirstFrame + static_cast<int>(Sprite.FramePos);
    }

    std::unique_ptr<TMainForm> Form;
    qint64 FClock = 0; // RunFrameTimer's milliseconds
};
