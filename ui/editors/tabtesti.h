#pragma once

#include "ui/dialogs/tabwidgetbase.h"

class ContCampo;
class QPushButton;
class QTableWidget;

// The "Texts" page: for every field number from 1 to the highest one of the
// keys, the key and the editable text of the same number. Keys are read-only
// unless adding and removing them is enabled. Texts are written on
// LeggiDatiDialog; an emptied text removes its field. GUI thread only.
class TabTesti : public TabWidgetBase
{
    Q_OBJECT

public:
    TabTesti(ContCampo& chiavi, ContCampo& testi, QWidget* parent);

    void SetKeyAddDeleteEnabled(bool enabled);

public slots:
    void AggiornaDatiDialog() override;
    bool LeggiDatiDialog() override;

private:
    void addKey();
    void removeKey();

    ContCampo& chiavi;
    ContCampo& testi;
    bool chiaviModificabili = true;
    QTableWidget* tabella;
    QPushButton* aggiungi;
    QPushButton* elimina;
};
