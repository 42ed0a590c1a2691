#pragma once

// Engines and probes for the chart window's tests.

#include "engine/CarbEngine.h"
#include "platform/Application.h"
#include "platform/DXDraw.h"
#include "support/ErrorReportGuard.h"
#include "ui/chart/GraphUnit.h"

#include <QApplication>
#include <QCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QCoreApplication>
#include <QFont>
#include <QLegend>
#include <QLegendMarker>
#include <QLineSeries>
#include <QRadioButton>
#include <QStringList>
#include <QTest>
#include <QValueAxis>

#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <ostream>
#include <vector>

inline void PrintTo(const QString& Text, std::ostream* Out) {
    *Out << '"' << Text.toStdString() << '"';
}

inline void PrintTo(const QRect& Rect, std::ostream* Out) {
    *Out << Rect.x() << ", " << Rect.y() << ", " << Rect.width() << " x " << Rect.height();
}

// How many engines a sweep made and freed.
struct TEngineCounts {
    int Made = 0;
    int Freed = 0;
};

class TCountedEngine : public TCarbEngine {
public:
    explicit TCountedEngine(TEngineCounts& Counts)
        : FCounts(Counts) {
        ++FCounts.Made;
    }
    ~TCountedEngine() override { ++FCounts.Freed; }

private:
    TEngineCounts& FCounts;
};

// Runs Fault after call FaultCall of Process, outside the step's own guard.
class TFaultingEngine : public TCountedEngine {
public:
    using TFault = std::function<void(TCarbEngine&)>;

    TFaultingEngine(TEngineCounts& Counts, TFault Fault, int FaultCall = 300)
        : TCountedEngine(Counts)
        , FFault(std::move(Fault))
        , FFaultCall(FaultCall) {}

    bool Process(Extended Dt) override {
        ++FCalls;
        const bool Result = TCarbEngine::Process(Dt);
        if (FFault && FCalls == FFaultCall) {
            FFault(*this);
        }
        return Result;
    }

private:
    TFault FFault;
    int FFaultCall;
    int FCalls = 0;
};

// Start gives a chosen result without running a cycle.
class TFixedEngine : public TCarbEngine {
public:
    TFixedEngine(bool Started, Extended Efficiency)
        : FStarted(Started)
        , FResult(Efficiency) {}

    bool Start() override {
        FBlocked = true;
        FEfficiency = FResult;
        return FStarted;
    }

private:
    bool FStarted;
    Extended FResult;
};

// Reads what the chart shows.
inline QCategoryAxis* BottomAxisOf(const TGraphForm& Form) {
    const auto Axes = Form.Chart1->chart()->axes(Qt::Horizontal);
    return Axes.isEmpty() ? nullptr : qobject_cast<QCategoryAxis*>(Axes.constFirst());
}

inline QValueAxis* LeftAxisOf(const TGraphForm& Form) {
    const auto Axes = Form.Chart1->chart()->axes(Qt::Vertical);
    return Axes.isEmpty() ? nullptr : qobject_cast<QValueAxis*>(Axes.constFirst());
}

inline QStringList LegendTexts(const TGraphForm& Form) {
    QStringList Texts;
    for (const QLegendMarker* Marker : Form.Chart1->chart()->legend()->markers()) {
        Texts << Marker->label();
    }
    return Texts;
}

inline std::vector<double> PlottedValues(const TGraphForm& Form) {
    std::vector<double> Values;
    for (const QPointF& Point : Form.DataSeries->points()) {
        Values.push_back(Point.y());
    }
    return Values;
}

inline std::vector<double> PlottedX(const TGraphForm& Form) {
    std::vector<double> Xs;
    for (const QPointF& Point : Form.DataSeries->points()) {
        Xs.push_back(Point.x());
    }
    return Xs;
}

// Where the bottom axis puts each label: at the X its category ends.
inline std::vector<double> LabelPositions(const TGraphForm& Form) {
    std::vector<double> Xs;
    QCategoryAxis* Axis = BottomAxisOf(Form);
    for (const QString& Label : Axis->categoriesLabels()) {
        Xs.push_back(Axis->endValue(Label));
    }
    return Xs;
}

// A click on the button's indicator, as the user makes it.
inline void ClickButton(QRadioButton* Button) {
    QTest::mouseClick(Button, Qt::LeftButton, Qt::NoModifier, QPoint(6, Button->height() / 2));
}

// The program's font, set before the window is made.
struct TProgramFont {
    TProgramFont() { QApplication::setFont(QFont(QString::fromLatin1(DefaultFontName), 8)); }
};

// A shown form whose error reports are collected instead of shown.
class TGraphFormTest : public ::testing::Test {
protected:
    TProgramFont Font;
    TGraphForm Form;
    QStringList Reports;
    TErrorReportGuard ReportGuard{[this](const QString& Text) { Reports << Text; }};

    void SetUp() override {
        Form.show();
        QCoreApplication::processEvents();
    }
};
