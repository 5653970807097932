#pragma once

#include "base/export/convertto_parametri.h"
#include "base/export/converttobase.h"

#include <QList>
#include <QPointer>

class ContBase;
class ConvertTo_Parametri_ContaBase;
class KDTabDati;
class QTextStream;

namespace Report {
class CssStyleSheet;
class DocumentNode;
} // namespace Report

// The export of a whole accounting file (double entry or income and
// expense) into one file: the tables chosen in the options and the parts
// that exist only in the export (the journal of the export period, the file
// information, the accounts and categories by sub-period, the VAT report by
// sub-period and the account cards). It uses the document's computed tables
// as work tables: the journal, the VAT report and the account card table
// keep what the export put there last, except those the user has open,
// which come back as they were. Main thread; one export each.
class ConvertToContaBase : public ConvertToBase
{
public:
    ConvertToContaBase(KivCartella* cartella, ConvertTo_Parametri::ConvertToTipo tipo);

    // Fills the document and style sheet with the enhanced balance sheet of
    // the engine from one of its favourites. Its report creators live with
    // the windows, so the program sets it once at start-up; without it the
    // PDF export has no enhanced reports.
    using EnhancedReportMaker = void (*)(ContBase* motore, const QString& preferito,
        Report::DocumentNode& documento, Report::CssStyleSheet& stile);
    static void SetEnhancedReportMaker(EnhancedReportMaker maker);
    // What every export runs first: a pending full recalculation of an
    // accounting document runs whole, pending totals or budget the light
    // one; false while its base data still ask for either. True for a
    // document of another kind.
    static bool RunPendingRecalculation(KivCartella* cartella);

    // The tables the user has open; the result tables among them are put
    // back as they were once the export ends, whatever it computed into them.
    void SetTabelleAperte(const QList<KDTabDati*>& tabelle);

    // Null for a document without an accounting engine.
    ContBase* GetContBase() const;
    ConvertTo_Parametri_ContaBase* GetParametriCB() const;

    // Every included part handed to the writer, in the export's order;
    // false at the first part that fails or when the user cancels.
    bool FaiTutto_PreparaTutto();
    bool FaiContiPeriodoXML(QTextStream& out);
    bool FaiRiassuntoIvaPeriodoXML(QTextStream& out);
    bool FaiRiassuntoIvaPeriodo(QTextStream& out);
    bool FaiSchedeConto(QTextStream& out);
    bool FaiSchedeConto_Tutte(QTextStream& out);
    // The number of the view an include item selects on the table; 0, the
    // default view, when it selects none or one the table lacks.
    int GetVistaTabella(int itemId, KDTabDati* tabella) const;
    int GetVistaTabella(KDTabDati* tabella) const;

protected:
    bool FaiTutto(QIODevice* device) override;
    void RicalcolaTutto() override;

private:
    // The part renders into the writer's kept texts.
    template <typename Part> bool addPart(Part part);
    void computeVatReport();
    // The report of an enhanced-report item, handed to the writer.
    void addEnhancedReport(int idItem);
    // The journal table of the export period.
    bool addJournal();
    // Whether the export's reports take the parse the full recalculation
    // keeps for the next journal build: not those after the journal table.
    bool parseWanted() const;

    QList<QPointer<KDTabDati>> tabelleAperte;
};
