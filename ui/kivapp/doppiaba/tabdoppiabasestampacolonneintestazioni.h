#pragma once

#include "base/values/listacontcampo.h"
#include "ui/dialogs/tabwidgetbase.h"

class ColonnaReport;
class KivPairModel;
class QCheckBox;
class QComboBox;
class QLineEdit;

// The "Headers and Options" page of a report column: each of its three
// header rows is a keyword the report replaces when it prints ("<none>",
// "<columnname>", "<period>") or a free text, plus whether the column is
// visible and printed as a total column. Edits the column in place, on each
// change of a header choice and on OK; the properties dialog's caller
// applies the column only after OK.
class TabDoppiabaseStampaColonneIntestazioni : public TabWidgetBase
{
    Q_OBJECT

public:
    static constexpr const char* KeyNone = "<none>";
    static constexpr const char* KeyColumnName = "<columnname>";
    static constexpr const char* KeyPeriod = "<period>";
    // Stands for a free text; never stored.
    static constexpr const char* KeyText = "<text>";

    TabDoppiabaseStampaColonneIntestazioni(ColonnaReport& colonna, QWidget* parent);

    void CreaListaIntestazioni();

public slots:
    void AggiornaDatiDialog() override;
    bool LeggiDatiDialog() override;
    void EvSelChange_ComboBox1();
    void EvSelChange_ComboBox2();
    void EvSelChange_ComboBox3();

private:
    void sceltaCambiata(int riga);
    QString& intestazione(int riga);

    ColonnaReport& colonna;
    ListaContCampo listaIntestazioni;
    KivPairModel* modelli[3] = {};
    QComboBox* combo[3] = {};
    QLineEdit* campo[3] = {};
    QCheckBox* visibleCheckBox = nullptr;
    QCheckBox* onlyTotalCheckBox = nullptr;
};
