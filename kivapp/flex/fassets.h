#pragma once

#include "kivapp/flex/flex.h"
#include "system/carrotonda.h"

#include <QLatin1String>
#include <QString>

class CalcJournalParam;
class ColonnaList;
class Rinomina_Parametri;
class RigaList;

namespace Report {
class CssStyleSheet;
class DocumentNode;
}

// The engine of fixed-asset registers (type 400/150): the assets (Items)
// with their settings and balances, their value changes (Transactions), the
// amortisation and transaction type codes, and the computed Journal. The
// change hooks keep each asset's four variations and four values up to date;
// amounts are exact decimals, written with the document's amount rounding,
// a zero stored as an empty cell. GUI thread only.
class FAssets : public Flex
{
    Q_OBJECT

public:
    static constexpr int IdItems = 110;
    static constexpr int IdTransactions = 103;
    static constexpr int IdAmortisationType = 201;
    static constexpr int IdTransactionType = 200;
    static constexpr int IdJournal = 111;

    // The codes of the predefined rows the logic compares against.
    static constexpr QLatin1String amrtNessuno { "00", 2 };
    static constexpr QLatin1String amrtCompleto { "01", 2 };
    static constexpr QLatin1String amrtImporto { "02", 2 };
    static constexpr QLatin1String amrtSuStorico { "10", 2 };
    static constexpr QLatin1String amrtSuContabile { "11", 2 };
    static constexpr QLatin1String changeInitial { "01", 2 };
    static constexpr QLatin1String changeAmrtNormal { "35", 2 };
    static constexpr QLatin1String changeAmrtSupplemental { "36", 2 };

    FAssets(KivCartella* cartella, const OpzioniCreaCartella& opzioni);

    bool CreateAllDataUnits(const OpzioniCreaCartella& opzioni) override;
    // Group totals after every command that changed the document.
    void ChangeNotifyAfterCommand(bool ricalcola) override;
    // Adds the row's new contribution to its asset, then the common reaction.
    bool ChangeNotifyCampoAfter(const TabDatiPosition& posizione) override;
    // Takes the row's contribution off its asset; always true.
    bool ChangeNotifyCampoBefore(const TabDatiPosition& posizione) override;
    void ChangeNotifyTestValore_Pulisci(const TabDatiPosition& posizione, QString& valore) override;
    // The asset, amortisation type and transaction type of a movement; the
    // amortisation type of an asset (its own, not its group's).
    void RecuperaInfo(InfoMessages& info, const TabDatiPosition& posizione) override;
    void GetSmartFillsAttribute(
        const TabDatiPosition& posizione, SmartFillAttribute& attributo) override;
    void GetSmartFills(const TabDatiPosition& posizione, const QString& testo, int posizioneCursore,
        bool filtra, KivPairModel& model) override;
    // A code row whose code exists is not taken; an empty row only after a
    // row with data.
    bool MergeDatiAddRiga(KDTabDati& tabella, TipoRiga& riga) override;
    // Every balance rebuilt from the rows, then the group totals; a cancel
    // stops with "Recalculation interrupted".
    void RicalcolaTutto() override;
    // Not offered by this type.
    bool Rinomina_IsAvailable(const TabDatiPosition& posizione) override;
    bool Rinomina(const TabDatiPosition& posizione, const QString& nuovoTesto) override;
    // False for a document without one of the five tables.
    bool VerifyLettoTuttoDaFile() override;

    // Group rows of Items get the sums of their members, except of the
    // purchase columns.
    virtual void RicalcolaTotali();

    KDTabDati* CreateTabDatiItems();
    KDTabDati* CreateTabDatiTransactions();
    KDTabDati* CreateTabDatiAmortisationType();
    KDTabDati* CreateTabDatiTransactionType();
    KDTabDati* CreateTabDatiJournal();
    ColonnaList CreateCampiItems();
    // The four balance columns only with balances (the journal).
    ColonnaList CreateCampiTransactions(bool conSaldi);

    void ChangeNotifyTabItems(bool after, const TabDatiPosition& posizione);
    // The hook work of the Transactions table.
    void ChangeNotifyTabJournal(bool after, const TabDatiPosition& posizione);
    bool Rinomina_Gruppo(Rinomina_Parametri& parametri);

    // Every asset's initial value and every transaction, in date order
    // (undated first, equal dates in table order), each variation also split
    // into its increase and decrease.
    RigaList CreateJournalList();
    // The running balances of the chosen assets written into their
    // movements, and the outputs of the period split.
    void CreateJournal_CalcolaProgressivi(RigaList& movimenti, CalcJournalParam& param);
    // Refills the Journal: each asset's movements, a totals row and an empty
    // row. Always true.
    bool ShowJournal();
    // Reports, but changes nothing.
    void VerificaStrutturaGruppi(KDTabDati* tabella, int ncdGruppo, int ncdAppartiene);

    // Books the depreciation due at the date (yyyyMMdd) as new Transactions
    // rows, one undo step; nothing for an empty date, and nothing when the
    // recomputation before it was interrupted.
    void CreateAmortisationRows(QString data, bool mensile);
    // The asset's value of the column, else that of its group, of the
    // group's group and so on; empty for an unknown asset or a loop.
    QString CreateAmortisationRows_GetItemOrGroupValue(QString itemId, int ncd);

    // Asks the period and shows the report by asset in the preview.
    void ShowItemsReport();
    static void ShowItemsReport_ApplyStyle(Report::CssStyleSheet& stile);
    static void ShowItemsReport_PrintHeader(Report::DocumentNode& documento);
    static void ShowItemsReport_PrintFooter(Report::DocumentNode& documento);
    // The report of the period over the register as it stands; the rows are
    // those of Items, computed on copies.
    void ShowItemsReport_Crea(const CalcJournalParam& periodo, Report::DocumentNode& documento,
        Report::CssStyleSheet& stile);
    // The report rows of the period, before they are laid out.
    RigaList ShowItemsReport_Righe(const CalcJournalParam& periodo);

    KDTabDati* tabItems = nullptr;
    KDTabDati* tabTransactions = nullptr;
    KDTabDati* tabAmortisationType = nullptr;
    KDTabDati* tabTransactionType = nullptr;
    KDTabDati* tabJournal = nullptr;

private:
    // Whether the last recomputation ran to its end.
    bool ricalcoloCompleto = true;
    CArrotonda arrotondaImporto() const;
    KDTabDati* createViewsTable(
        int id, const TextDef& nome, const ColonnaList& campi, bool chiave, bool journal);
    KDTabDati* createCodeTable(
        int id, const TextDef& nome, const QList<QPair<QString, int>>& righe);
};
