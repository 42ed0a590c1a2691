#pragma once

// The cycle window's line on the model: the model and gas in force, and where the specified
// model departs from the physics it teaches, one short sentence each with the reason.

#include "analysis/EnergyBalance.h"
#include "engine/EngineOptions.h"

#include <QLabel>

class QLayout;

class TModelNotes : public QLabel {
    Q_OBJECT
public:
    explicit TModelNotes(QWidget* Parent);

    // The options of the engine watched and the balance of its last complete cycle (an empty
    // balance before the first).
    void Show(TEngineOptions Options, const TEnergyBalance& Balance);

    // The notes alone, one per line: which figure departs and why.
    static QStringList Notes(TEngineOptions Options, const TEnergyBalance& Balance);

    // The notes stand in Column under the balance and wrap at its width, which the widgets above
    // them set.
    void WrapIn(const QLayout* Column) { FColumn = Column; }

    // The notes ask for no width and for a fixed height, so they never squeeze the balance's
    // rows: room for the caption and every note wrapped at the narrowest the column can be,
    // which the window keeps from its first showing (more when the text shown needs it).
    bool hasHeightForWidth() const override { return false; }
    QSize minimumSizeHint() const override;
    QSize sizeHint() const override { return minimumSizeHint(); }

private:
    TEngineOptions FOptions;
    TEnergyBalance FBalance;
    const QLayout* FColumn = nullptr;

    void Retranslate();
    int ColumnWidth() const;
    int TextHeight(const QString& Text, int Width) const;
};
