#pragma once

#include "ui/dialogs/tabwidgetbase.h"

#include <set>

class ContCampo;
class QPushButton;
class QTableWidget;
class QTableWidgetItem;

// The "Texts" page: for every field number from 1 to the highest one of the
// keys, the key and the editable text of the same number. With key editing
// on, keys can be added, removed and renamed. The maps are written only on
// LeggiDatiDialog, renumbered 1, 2, 3 ... in row order; an emptied text
// removes its field. GUI thread only.
class TabTesti : public TabWidgetBase
{
    Q_OBJECT

public:
    TabTesti(ContCampo& chiavi, ContCampo& testi, QWidget* parent);

    void SetKeyAddDeleteEnabled(bool enabled);
    // False, after telling the user, for an empty key or one that another
    // row than `riga` (-1: none) already uses; letter case counts.
    bool VerificaChiave(const QString& chiave, int riga);

public slots:
    void AggiornaDatiDialog() override;
    bool LeggiDatiDialog() override;

signals:
    void testoChanged();

protected slots:
    void AggiungiChiave();
    void EliminaChiave();
    void RinominaChiave(QTableWidgetItem* item);
    std::set<int> ChiaviSelezionate();
    void AggiornaDati() { }

private:
    void aggiungiRiga(const QString& chiave, const QString& testo);

    ContCampo& chiavi;
    ContCampo& testi;
    bool chiaviModificabili = true;
    QTableWidget* tabella;
    QPushButton* aggiungi;
    QPushButton* elimina;
};

// The document's free texts in the file-properties dialog.
class TabKivCartellaTesti : public TabTesti
{
    Q_OBJECT

public:
    using TabTesti::TabTesti;
};
