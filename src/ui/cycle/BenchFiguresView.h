#pragma once

// The cycle window's figures on the test bench: the last complete cycle's figures (the rows of
// BenchFigures) and a bar of where its fuel's energy goes (BenchBalanceParts).

#include "engine/bench/BenchEngine.h"

#include <QStringList>
#include <QWidget>

#include <vector>

class QLabel;

class TBenchBalanceBar : public QWidget {
    Q_OBJECT
public:
    explicit TBenchBalanceBar(QWidget* Parent = nullptr);
    // None: waiting for a complete cycle.
    void SetCycle(const TBenchCycle* Cycle);
    void SetZoom(qreal Zoom);
    // The label of each part when last painted, in BenchBalanceParts' order ("" where none fitted).
    const QStringList& Labels() const { return FLabels; }

protected:
    void paintEvent(QPaintEvent* Event) override;

private:
    bool FHas = false;
    TBenchCycle FCycle;
    qreal FZoom = 1;
    QStringList FLabels;
};

class TBenchFiguresView : public QWidget {
    Q_OBJECT
public:
    explicit TBenchFiguresView(QWidget* Parent = nullptr);
    // The last complete cycle; none before the first.
    void SetCycle(const TBenchCycle* Cycle);
    void SetZoom(qreal Zoom);

    // A row's name and its value as shown ("—" where the cycle gives none), by BenchFigures' order.
    QString Name(std::size_t Row) const;
    QString Value(std::size_t Row) const;
    // The balance's parts as shown: «на тормоз 33,5 %» and so on, in BenchBalanceParts' order.
    QStringList BalanceTexts() const;
    TBenchBalanceBar* Bar() const { return FBar; }

private:
    void Retranslate();
    void ShowValues();

    bool FHas = false;
    TBenchCycle FCycle;
    QLabel* FTitle;
    std::vector<QLabel*> FNames, FValues;
    QLabel* FBalanceTitle;
    std::vector<QLabel*> FParts;
    QStringList FPartTexts;
    TBenchBalanceBar* FBar;
};
