#pragma once

#include "ui/dialogs/tabwidgetbase.h"

class MarginiStampa;
class QCheckBox;
class QDoubleSpinBox;

// The "Margins" page of report dialogs: the four page margins, header and
// footer heights in centimetres, and whether the margins widen to the
// printer's printable area. Every box is read back as whole millimetres,
// cut toward zero. The binding width is left alone. Never refuses OK. GUI
// thread only.
class TabMargini : public TabWidgetBase
{
    Q_OBJECT

public:
    TabMargini(MarginiStampa& margini, QWidget* parent);

protected slots:
    void AggiornaDatiDialog() override;
    bool LeggiDatiDialog() override;

private:
    QDoubleSpinBox* spinBox(const char* name);

    MarginiStampa& margini;
    QDoubleSpinBox* topDoubleSpinBox;
    QDoubleSpinBox* bottomDoubleSpinBox;
    QDoubleSpinBox* leftDoubleSpinBox;
    QDoubleSpinBox* rightDoubleSpinBox;
    QDoubleSpinBox* headerDoubleSpinBox;
    QDoubleSpinBox* footerDoubleSpinBox;
    QCheckBox* margAdattaCheckBox;
};
