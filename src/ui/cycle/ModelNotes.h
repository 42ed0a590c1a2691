#pragma once

// The cycle window's line on the model: the model and gas in force, and where the specified
// model departs from the physics it teaches, one short sentence each with the reason.

#include "analysis/EnergyBalance.h"
#include "engine/EngineOptions.h"

#include <QLabel>

class TModelNotes : public QLabel {
    Q_OBJECT
public:
    explicit TModelNotes(QWidget* Parent);

    // The options of the engine watched and the balance of its last complete cycle (an empty
    // balance before the first).
    void Show(TEngineOptions Options, const TEnergyBalance& Balance);

    // The notes alone, one per line: which figure departs and why.
    static QStringList Notes(TEngineOptions Options, const TEnergyBalance& Balance);

    // The notes take only the room left under the balance, never squeezing its rows.
    bool hasHeightForWidth() const override { return false; }
    QSize minimumSizeHint() const override { return {0, 0}; }
    // Room for the caption and both notes, which the window keeps from its first showing.
    QSize sizeHint() const override { return {0, fontMetrics().lineSpacing() * 5}; }

private:
    TEngineOptions FOptions;
    TEnergyBalance FBalance;

    void Retranslate();
};
