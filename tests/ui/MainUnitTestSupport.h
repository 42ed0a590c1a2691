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
    TCarbEngine& Engine() { return *Form->FEngine; }
    const TPictureCollectionItem* Image(const char* Name) { return Form->ImgList->FindImage(Name); }
    TColor ScreenPixel(int X, int Y) { return Form->MainScreen->Surface().Pixels(X, Y); }
    TColor PVPixel(int X, int Y) { return Form->PV->Surface().Pixels(X, Y); }
    // The frame a sprite shows.
    static int Frame(const TImageSprite& Sprite) {
        return Sprite.FirstFrame + static_cast<int>(Sprite.FramePos);
    }

    std::unique_ptr<TMainForm> Form;
};
