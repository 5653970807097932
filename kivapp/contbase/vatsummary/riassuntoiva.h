#pragma once

#include "base/commands/strucalcolalivelli.h"
#include "base/tables/rigalist.h"
#include "kivapp/contbase/parametri/riassuntoiva_parametri.h"
#include "system/carrotonda.h"
#include "system/cdecimal.h"

#include <QHash>
#include <QSet>
#include <QString>

#include <array>
#include <memory>
#include <utility>
#include <vector>

class ContBase;
class TipoMovBase;

// The VAT summary: fills the engine's VAT report table (111) with the VAT
// rows of the transactions of a period, totalled per account, VAT code, rate
// and due or recoverable VAT (or the user's VAT-code groups), each row with
// its recoverable or due VAT and a running balance, also in the second
// currency of a multi-currency double-entry file. Made, run once and
// dropped by its caller; GUI thread only.
class RiassuntoIva
{
public:
    // A non-empty codes text replaces the record's own list of codes.
    RiassuntoIva(ContBase* contBase, const RiassuntoIva_Parametri& parametri, QString codici);
    virtual ~RiassuntoIva() = default;

    // False, with nothing changed, when the file lacks the transactions, the
    // VAT codes or the VAT report table.
    bool PreparaRiassuntoIva_Calcola();
    // The same, always true.
    bool PreparaRiassuntoIva();

    void PreparaTabella();
    void RigheCodIva_Prepara();
    void ListaGruppi_Add_GruppiPredefiniti();
    void ListaGruppi_Add_GruppiUtenti();
    void RigheIvaPrepocess_Estrai();
    void RigheIvaPrepocess_RiprendiPartitaIVA();
    void RigheIvaPrepocess_Calcola();
    void RigheIvaPrepocess_CopiaInTabRiassuntoIva();
    void FaiTotaliFinali();
    void FaiTotaliFinali_CalcolaRiportoMov();

    // The group of a VAT row at a level (1 account, 2 code, 3 rate, 4 the
    // code's parent); with walk, disabled levels pass to the next.
    QString ListaGruppi_GetGruppo(bool walk, int livello, const QString& codice,
        const QString& conto, QString& descrizione) const;
    void ListaGruppi_Add(const QString& gruppo, const QString& descrizione, const QString& parent,
        bool tieni, bool rigaVuota, const QString& chiaveSort);
    void ListaGruppi_Add_Codice(const QString& codice, int rigaCodice);
    void ListaGruppi_Add_Perc(const QString& codice, const QString& aliquota);
    void ListaGruppi_Add_Conto(const QString& codice, const QString& conto);
    void RigheIvaPrepocess_RiprendiPartitaIVA_Conto(
        const QString& conto, QString& partitaIva) const;

private:
    // The three row steps after the extraction, each row once: its VAT
    // number, its amounts, and its move into the table (a large book's rows
    // do not stay in the processor's caches between passes).
    void prepareRowsInOnePass();
    // The fields the row steps give a row, written in one pass over its
    // fields as CampoDatiSet would write them one after the other: a row
    // copied from a transaction shares its fields until then, and each field
    // added one by one would move the fields after it.
    struct RowWrites
    {
        void set(int ncd, const QString& testo);
        // spare: room kept for fields written later.
        void applyTo(TipoRiga& riga, int spare);

        std::array<ContCampo::Rif, 8> campi;
        std::array<QString, 8> testi;
        int n = 0;
    };
    // What the row steps share over the rows of one pass.
    struct RowSteps
    {
        explicit RowSteps(RiassuntoIva& riassunto);
        ~RowSteps();
        void takeVatNumber(TipoRiga& riga);
        // meno: the row's VAT code had a leading minus. The amounts go into
        // scritture; only a row that does not post is written at once.
        void computeAmounts(TipoRiga& riga, int i, bool meno, RowWrites& scritture);
        // The row's group and keep marker; codice: the row's VAT code, clean.
        void groupFields(const TipoRiga& riga, const QString& codice, RowWrites& scritture);
        // With its group fields.
        void moveIntoTable(std::unique_ptr<TipoRiga>& riga, const QString& codice);
        // The row as it is, numbered as the table's next.
        void append(std::unique_ptr<TipoRiga>& riga);

        RiassuntoIva& riassunto;
        ContBase* contBase;
        // Null when the engine fills no transactions.
        std::unique_ptr<TipoMovBase> movimento;
        bool doppia;
        bool divisa2;
        RigaList* tabella;
        // Without any account's VAT number no row takes one.
        bool conPartiteIva = false;
        QHash<QString, QString> partitaIvaDelConto;
        // A row's group depends on its code and, with the account level, its
        // account: each pair's group is made once, its text shared by the
        // rows.
        QHash<std::pair<QString, QString>, QString> gruppoDelCodice;
    };

    // FaiTotaliFinali; with proteggi every row kept is protected in the same
    // pass (a large table's rows leave the processor's caches between
    // passes).
    void finishTotals(bool proteggi);
    // The group-totals calculator's columns and settings.
    void setUpTotals(StruCalcolaLivelli& calcolo) const;
    const TipoRiga* codeRow(const QString& codice) const;
    // ListaGruppi_GetGruppo with the description only when asked for.
    QString groupOf(bool walk, int livello, const QString& codice, const QString& conto,
        QString* descrizione) const;

    ContBase* contBase;
    RigaList righeIva;
    RigaList righeCodIva;
    // The first row of righeCodIva of each code, looked up for every VAT row.
    QHash<QString, int> rigaDelCodice;
    RigaList righeGruppi;
    // The Group codes of righeGruppi, looked up for every VAT row.
    QSet<QString> gruppiPresenti;
    CArrotonda arrotonda;
    RiassuntoIva_Parametri parametri;
    // What the pass that moved the VAT rows into the table read of them, for
    // the group totals and the balances: a large book's texts lie apart in
    // memory, and each would be read again.
    struct RigheLette
    {
        // The total columns, ascending.
        QList<int> colonne;
        // Row k's amount of column c at k * colonne.size() + c, each the
        // value its text reads as.
        std::vector<CDecimal> importi;
        // Whether row k had a recoverable or due text.
        std::vector<char> conSaldo;
        std::vector<const TipoRiga*> righe;
        // Whether row k, without a group code, had a keep marker; -1 for a
        // row with a group code.
        std::vector<signed char> tenuta;
        // Their codes as the group totals read them.
        StruCalcolaLivelli::RowCodes codici;
        int primoNrUnico = 0;
        // The amounts read of a row without a group code, with whether it is
        // kept; null for a row not among them or with a group code, which
        // the group totals may give other values.
        const CDecimal* importiDi(const TipoRiga& riga, bool& conSaldoDi, bool& tenutaDi) const;
        // Asks for them ahead of importiDi.
        void prefetch(const TipoRiga& riga) const;
        // The row's place among the rows read, -1 for none.
        qint64 indexOf(const TipoRiga& riga) const;
    };
    RigheLette lette;
};
