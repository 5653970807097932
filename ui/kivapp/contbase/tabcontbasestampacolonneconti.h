#pragma once

#include "ui/dialogs/tabwidgetbase.h"

#include <QList>
#include <QString>

class ContCassa;
class QCheckBox;
class QPushButton;
class ReportBilancioPerGruppi_Parametri;

// The "Columns" page under "Accounts" of the income-and-expense statement
// with groups: the usual balance-sheet columns and the notes' description as
// check boxes, added to or removed from the record's column list at each
// toggle; indicators tell of further columns of the part, which the full
// column list editor ("Advanced...") edits. Unchecking removes the column
// with its own settings. GUI thread only.
class TabContBaseStampaColonneConti : public TabWidgetBase
{
    Q_OBJECT

public:
    // One check box of the page: its id, object name, untranslated text,
    // the column and group it controls (null: the page's group) and its
    // place in the part's grid (row -1: the notes).
    struct Casella
    {
        int id;
        const char* nome;
        const char* testo;
        const char* colonna;
        const char* gruppo;
        int riga;
        int colonnaGriglia;
    };

    TabContBaseStampaColonneConti(
        ContCassa* contCassa, ReportBilancioPerGruppi_Parametri& opzioni, QWidget* parent);

    // The group of the page's part: "BALANCE" here.
    QString Gruppo() const { return gruppo; }

public slots:
    void AggiornaDatiDialog() override;
    // Every change is in the list already.
    bool LeggiDatiDialog() override { return true; }
    void CmImpostaColonna(int idCheckBoxSelezionato);
    bool CmImpostaColonna(QString idColonna, QString idGruppo, bool aggiungi);
    void CmVisualizzaElencoColonne(QString idGruppo);
    void CmVisualizzaElencoColonneBilancio();
    void CmVisualizzaElencoColonneCE();
    void CmVisualizzaElencoColonneNote();
    void ControllaColonneDefiniteUtente();

signals:
    void listaColonneChanged();

protected:
    // What sets the twin pages apart: the translation context of the texts,
    // the part's group and title, the object names of its indicator and
    // button, and its boxes, the notes' own among them.
    struct Pagina
    {
        const char* contesto;
        const char* gruppo;
        const char* titolo;
        const char* indicatore;
        const char* pulsante;
        QList<Casella> caselle;
    };

    TabContBaseStampaColonneConti(ContCassa* contCassa, ReportBilancioPerGruppi_Parametri& opzioni,
        const Pagina& pagina, QWidget* parent);

    // The part's "Advanced..." button, which each page connects itself.
    QPushButton* pulsanteParte() const { return groupMoreOptions; }

private:
    void build(const Pagina& pagina);
    // The index of the box with that id, or -1.
    int casella(int id) const;

    ContCassa* contCassa;
    ReportBilancioPerGruppi_Parametri& opzioni;
    QString gruppo;
    QList<Casella> caselle;
    QList<QCheckBox*> boxes;
    QCheckBox* groupMoreColumns = nullptr;
    QCheckBox* notesMoreColumnsCheckBox = nullptr;
    QPushButton* groupMoreOptions = nullptr;
    QPushButton* notesMoreOptionsPushButton = nullptr;
};
