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

private:
    TEngineOptions FOptions;
    TEnergyBalance FBalance;

    void Retranslate();
};
