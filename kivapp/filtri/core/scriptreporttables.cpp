/*
 * Runs the program's own journal and report calculations on an engine or document and hands the
 * result to the script engines. The two journals fill the caller's column and row lists, and the
 * two reports return a table pointer. A null engine or document ends each call at once with false
 * or null.
 */
#include "kivapp/filtri/core/scriptreporttables.h"

#include "base/tables/kdtabdati.h"
#include "kivapp/contbase/contbase.h"
#include "kivapp/contbase/journal/clientifornitorigiornale.h"
#include "kivapp/contbase/parametri/datiselezionaperiodo.h"
#include "kivapp/contbase/parametri/prospettoparam.h"
#include "kivapp/contbase/parametri/riassuntoiva_parametri.h"
#include "kivapp/contbase/vatsummary/riassuntoiva.h"
#include "kivapp/doppiaba/accountingreportdoppia.h"
#include "kivapp/doppiaba/contdoppia.h"
#include "kivapp/filtri/core/scriptaccountingqueries.h"
#include "kivapp/invoices/journalinvoices.h"

namespace {

// A period is given as soon as one bound is; the other stays open.
void setPeriod(DatiSelezionaPeriodo& period, const QString& start, const QString& end)
{
    if (start.isEmpty() && end.isEmpty())
        return;
    // An empty bound is written too, over whatever the parameters held.
    period.csPeriodo_DataInizio = start;
    period.csPeriodo_DataFine = end;
    period.periodoSpecificato = true;
}

// The accounts report whose result the document keeps.
class PublishedReport : public AccountingReportDoppia
{
public:
    using AccountingReportDoppia::AccountingReportDoppia;

    // To be called after Esegui(), as accountsReport() does.
    KDTabDati* publish() { return calcolo.CreateDataUnitFromTabContiCalcolaSerie(); }
};

} // namespace

bool ScriptReportTables::customersSuppliersJournal(
    ContBase* engine, int originType, int accountType, ColonnaList& columns, RigaList& rows)
{
    if (!engine)
        return false;
    // The customers' and suppliers' journals get the VAT lines the script's
    // own journal has; the flag is not saved with their settings.
    engine->datiBaseConta.Clienti.journalParam.addVatInfo = true;
    engine->datiBaseConta.Fornitori.journalParam.addVatInfo = true;
    // The flags above must be set before the journal is run, and they stay set on the engine
    // afterwards.
    ClientiFornitoriGiornale giornale(engine);
    // The journal pointer is tested even after a successful run, because it is dereferenced below.
    if (!giornale.EseguiNuovo() || !giornale.journal)
        return false;
    columns = giornale.journal->columns;
    rows = ScriptAccountingQueries::filterLines(giornale.journal->lines, originType, accountType);
    return true;
}

bool ScriptReportTables::invoiceJournal(
    KivCartella* document, bool suppliers, ColonnaList& columns, RigaList& rows)
{
    if (!document)
        return false;
    JournalInvoices fatture(document);
    rows = suppliers ? fatture.ContBase_LoadSuppliers(QString(), QString())
                     : fatture.ContBase_LoadCustomers(QString(), QString());
    // When there is no table the rows are already filled, so the caller must go by the returned
    // value and not by the lists.
    KDTabDati* tabella = fatture.GetTabDati();
    if (!tabella)
        return false;
    columns = tabella->GetVisteList().GetListaCampi();
    return true;
}

KDTabDati* ScriptReportTables::accountsReport(
    ContBase* engine, const QString& startDate, const QString& endDate, bool& doubleEntry)
{
    // Set on every path, so the caller can tell two null results apart: false means no
    // double-entry engine, true means that the report gave no table.
    doubleEntry = engine && engine->GetContDoppia();
    if (!doubleEntry)
        return nullptr;
    ProspettoParam param;
    setPeriod(param.paramContiPeriodo.periodo, startDate, endDate);
    PublishedReport report(engine, param);
    report.Esegui();
    return report.publish();
}

KDTabDati* ScriptReportTables::vatReport(
    ContBase* engine, const QString& startDate, const QString& endDate)
{
    if (!engine)
        return nullptr;
    RiassuntoIva_Parametri param;
    setPeriod(param.periodo, startDate, endDate);
    RiassuntoIva riassunto(engine, param, QString());
    // The table is the engine's own member, so a pointer from an earlier call does not keep that
    // call's figures.
    return riassunto.PreparaRiassuntoIva_Calcola() ? engine->tabRiassuntoIva : nullptr;
}
