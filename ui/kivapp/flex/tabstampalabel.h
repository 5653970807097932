#pragma once

#include "ui/dialogs/tabwidgetbase.h"

class KivAction;
class KivPairModel;
class QCheckBox;
class QComboBox;
class QPushButton;
class QSpinBox;
struct StruStampaEtichette;

// The print options of labels: start position, copies, warning, format,
// table and selected rows.
class TabStampaLabel : public TabWidgetBase
{
    Q_OBJECT

public:
    TabStampaLabel(KivAction* application, StruStampaEtichette& parametri, QWidget* parent);

    QSpinBox* startPosHorizontalSpinBox = nullptr;
    QSpinBox* startPosVerticalSpinBox = nullptr;
    QSpinBox* copiesCountSpinBox = nullptr;
    QCheckBox* warnTextExceedLabelCheckBox = nullptr;
    QComboBox* labelFormatComboBox = nullptr;
    QPushButton* labelFormatButton = nullptr;
    QComboBox* tableComboBox = nullptr;
    QCheckBox* selectedRowsOnlyCheckBox = nullptr;

signals:
    void tabDatiIdChanged(int id);

public slots:
    void AggiornaDatiDialog() override;
    bool LeggiDatiDialog() override;
    void CmdModificaFormati();
    void TabDatiIdChanged();

private:
    void CaricaListaTabelle();
    void CaricaListaFormati(const QString& nome);

    KivAction* application;
    StruStampaEtichette& parametri;
    KivPairModel* modelloTabelle;
    KivPairModel* modelloFormati;
};
