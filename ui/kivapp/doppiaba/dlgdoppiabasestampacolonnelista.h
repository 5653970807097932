#pragma once

#include "kivapp/contbase/periodseries/colonnareport.h"
#include "ui/dialogs/dlgbase.h"

#include <QList>
#include <QMap>

class ContBase;
class ListaColonneReport;
class QDialogButtonBox;
class QPushButton;
class QStandardItemModel;
class QTableView;

// "Columns": the columns of one group of a report's column list, one row
// each with name, visibility, headers and colours; they are reordered,
// removed, added through the column chooser and edited in the column
// properties dialog. The list given is changed in place by Add, the moves
// and OK, so callers pass a copy and take it back only after OK. A save
// puts the group's columns back into the places the group held in the list
// (columns beyond them after its last), so an unchanged list keeps its
// order.
class DlgDoppiabaseStampaColonneLista : public DlgBase
{
    Q_OBJECT

public:
    // Item roles of a row's column 0.
    enum Ruolo {
        RuoloId = Qt::UserRole,
        RuoloNcd = Qt::UserRole + 1,
        RuoloIntestazione1 = Qt::UserRole + 2,
        RuoloIntestazione2 = Qt::UserRole + 3,
        RuoloIntestazione3 = Qt::UserRole + 4,
        RuoloTestoPeriodo = Qt::UserRole + 5,
        RuoloSoloTotale = Qt::UserRole + 6,
    };

    DlgDoppiabaseStampaColonneLista(
        ContBase* contBase, ListaColonneReport& lista, const QString& gruppo, QWidget* parent);

    QTableView* table() const { return tableViewColumns; }
    QStandardItemModel* model() const { return modello; }

protected slots:
    void AggiornaDatiDialog();
    bool LeggiDatiDialog();
    void CaricaListaColonne();
    void CmSectionMoved(int logicalIndex, int oldVisualIndex, int newVisualIndex);
    void EliminaColonna();
    ColonnaReport GetColonna(int index);
    QString GetIntestazioneUnica(const ColonnaReport& colonna);
    void InserisciColonna(int index);
    void ModificaListaColonne();
    void ModificaProprietaColonna();
    void SalvaListaColonne();
    void SalvaListaColonne(const QMap<int, int>& listaOrdinamento);
    void SpostaGiu();
    void SpostaSu();

private:
    void aggiungiRiga(const ColonnaReport& colonna);
    void mostraColori(int riga, const ColonnaReport& colonna, bool dopoModifica);
    void rendiCorrente(int riga);
    void ricarica();
    // Key: the row's place as shown; value: the model row.
    QMap<int, int> ordineMostrato() const;

    ContBase* contBase;
    ListaColonneReport& lista;
    QString gruppo;
    QStandardItemModel* modello = nullptr;
    QList<ColonnaReport> colonneGruppo;
    QTableView* tableViewColumns = nullptr;
    QPushButton* pushButtonEditColumn = nullptr;
    QPushButton* pushButtonAddColumn = nullptr;
    QPushButton* pushButtonRemoveColumn = nullptr;
    QPushButton* pushButtonUp = nullptr;
    QPushButton* pushButtonDown = nullptr;
    QDialogButtonBox* buttonBox = nullptr;
};
