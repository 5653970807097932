#pragma once

#include "ui/dialogs/tabwidgetbase.h"

class FormatoEtichette;
class QCheckBox;
class QDoubleSpinBox;
class QSpinBox;

// One label sheet format. Lengths are shown in centimetres, stored in
// tenths of a millimetre.
class TabPageSettingsLabel : public TabWidgetBase
{
    Q_OBJECT

public:
    TabPageSettingsLabel(FormatoEtichette& formato, QWidget* parent);

    QDoubleSpinBox* pageLeftMarginSpinBox = nullptr;
    QDoubleSpinBox* pageRightMarginSpinBox = nullptr;
    QDoubleSpinBox* pageTopMarginSpinBox = nullptr;
    QDoubleSpinBox* pageBottomMarginSpinBox = nullptr;
    QSpinBox* numberColumnsSpinBox = nullptr;
    QSpinBox* numberRowsSpinBox = nullptr;
    QCheckBox* printLandscapeCheckBox = nullptr;
    QCheckBox* arrangeLabelsRightToLeftCheckBox = nullptr;
    QDoubleSpinBox* labelLeftMarginSpinBox = nullptr;
    QDoubleSpinBox* labelRightMarginSpinBox = nullptr;
    QDoubleSpinBox* labelTopMarginSpinBox = nullptr;
    QDoubleSpinBox* labelBottomMarginSpinBox = nullptr;
    QCheckBox* textCenterHoriziontallyCheckBox = nullptr;
    QCheckBox* textCenterVerticallyCheckBox = nullptr;
    QDoubleSpinBox* fontBaseSizeSpinBox = nullptr;
    QCheckBox* fontSizeReduceToFitCheckBox = nullptr;
    QDoubleSpinBox* fontMinSizeSpinBox = nullptr;

public slots:
    void AggiornaDatiDialog() override;
    bool LeggiDatiDialog() override;

private:
    FormatoEtichette& formato;
};
