// Card, journal, VAT report and accounting report routes: the answers that
// are tables.
#include "kivapp/http/httprequestmapperv1.h"

#include "base/document/kivcartella.h"
#include "base/http/httprequest.h"
#include "base/http/httpresponse.h"
#include "base/tables/colonnalist.h"
#include "base/tables/kdtabdati.h"
#include "base/tables/rigalist.h"
#include "base/tables/tiporiga.h"
#include "kivapp/contbase/contbase.h"
#include "kivapp/contbase/journal/journalaccountindex.h"
#include "kivapp/contbase/journal/journalcompute.h"
#include "kivapp/contbase/journal/journaltransactions.h"
#include "kivapp/contbase/parametri/prospettoparam.h"
#include "kivapp/contbase/parametri/riassuntoiva_parametri.h"
#include "kivapp/doppiaba/accountingreportdoppia.h"
#include "kivapp/http/httpdocreference.h"

#include <QTextStream>

#include <memory>


// Answers the requests whose result is a table: account and VAT cards, the journal, the VAT report
// and the accounting report. The card handlers go through answerCard, where the chosen journal
// lines are turned into rows by JournalCompute; the journal handler writes the journal's own
// lines. Both report handlers first make a table and then leave the output to answerReport. In
// each route the document is checked before its engine is used, and a helper that returns false
// ends the request. JSON is decided on before any page is built.
void HttpRequestMapperV1::handlerDocAccountCard(HttpRequest& request, HttpResponse& response)
{
    answerCard(request, response, false, 1, QStringLiteral("accountcard"),
        QStringLiteral("AccountCard"), QStringLiteral("Document: %1 - Account Card - %2"));
}

void HttpRequestMapperV1::handlerDocBudgetCard(HttpRequest& request, HttpResponse& response)
{
    answerCard(request, response, false, 2, QStringLiteral("budgetcard"),
        QStringLiteral("BudgetCard"), QStringLiteral("Document: %1 - Budget Card : %2"));
}

// Origin type 3 makes answerCard ask for a projection start as well.
void HttpRequestMapperV1::handlerDocProjectionCard(HttpRequest& request, HttpResponse& response)
{
    answerCard(request, response, false, 3, QStringLiteral("projectioncard"),
        QStringLiteral("ProjectionCard"), QStringLiteral("Document: %1 - Projection Card : %2"));
}

// VAT has a card for origin type 1 only, and the flag selects the VAT computation and menus.
void HttpRequestMapperV1::handlerDocVatCard(HttpRequest& request, HttpResponse& response)
{
    answerCard(request, response, true, 1, QStringLiteral("vatcard"), QStringLiteral("VatCard"),
        QStringLiteral("Document: %1 - Vat Card - %2"));
}

// Rows and columns start empty and are filled only if there is an engine, a journal, an item and,
// for a projection, a start date. When one is missing the request still succeeds: JSON is written
// from an empty table, and the page shows what applies.
void HttpRequestMapperV1::answerCard(HttpRequest& request, HttpResponse& response, bool vat,
    int originType, const QString& section, const QString& tableName, const QString& title)
{
    const QString item = getReqItem(request);
    const QString url = getReqUrl(request);
    const bool navigation = getReqShowNavigation(request);
    const QString format = getReqDataFormat(request);
    const HttpDocReference reference(getReqDoc(request));
    if (!checkDocument(reference, response, "404 not found"))
        return;
    KivCartella* document = reference.document();
    ContBase* engine = httpEngineOf(document);

    RigaList rows;
    ColonnaList columns;
    QString projectionStart;
    if (engine) {
        // An account card without an item does not ask for the journal: no
        // 503 while it is rebuilt, unlike the VAT card.
        QSharedPointer<JournalTransactions> journal;
        if ((vat || !item.isEmpty()) && !readJournal(engine, response, journal))
            return;
        // A projection start that names no day leaves the card empty.
        if (originType == 3)
            projectionStart = getReqProjectionStartDate(request, engine);
        // The journal is tested too because an account card without an item never fetched it.
        if (!item.isEmpty() && journal && (originType != 3 || !projectionStart.isEmpty())) {
            // The period is read for a card that is computed only.
            HttpPeriodEntry period;
            if (!readPeriod(request, engine, response, period))
                return;
            JournalCompute compute(journal);
            Param_JournalCompute_Balance query;
            // The query must be complete before selectCardLines, which uses it to choose the
            // lines; the card is then computed from the same query and those lines.
            query.originType = originType;
            query.query = item;
            if (originType == 3)
                query.projectionStart = projectionStart;
            QList<int> lines;
            if (!selectCardLines(request, response, engine, compute, query, vat, period, lines))
                return;
            rows = vat ? compute.Get_VatCard(query, lines) : compute.Get_AccountCard(query, lines);
            // The columns are taken together with the rows, so a card that was not computed has
            // neither.
            columns = journal->columns;
        }
    }
    // A null table is passed because cards and journal have a column list and no KDTabDati.
    const QStringList shown = getReqColumns(request, nullptr);
    // JSON ignores the navigation setting and the title.
    if (format == QLatin1String("json")) {
        answerJsonText(response, tableToJSON(document, tableName, columns, &rows, shown, false));
        return;
    }
    QString body;
    QTextStream out(&body);
    if (navigation) {
        out << htmlTemplateMenuDoc(document, section, urlStartDir(url, 3, false))
            << (vat ? htmlMenusDocVat(document, item, url)
                    : htmlMenusDocAccount(document, item, url));
    }
    // Navigation and content are independent: without navigation an item gives the bare table, and
    // without an item only the top menus can appear.
    if (!item.isEmpty()) {
        if (navigation) {
            out << htmlTemplateMenuPeriod(document, parameter(request, "period"), url);
            if (originType == 3)
                out << htmlTemplateMenuProjectionStart(
                    document, parameter(request, "projectionstart"), url);
        }
        // Without a projection start there is nothing to show, so the table and the menus that act
        // on it are left out. The menu for choosing a start has been written already.
        if (originType != 3 || !projectionStart.isEmpty()) {
            if (navigation)
                out << htmlTemplateMenuJournalViews(document, parameter(request, "columns"), url)
                    << htmlTemplateMenuTableDataFormatsLinks(url);
            out << tableToHtml(document, tableName, columns, &rows, shown);
        }
    }
    out.flush();
    answerHtml(response, htmlTemplatePage(title.arg(reference.fileName(), item), body, navigation));
}

// The journal is always asked for here, whereas a card may do without it. JSON and HTML each have
// a writer of their own, and the general table writer at the end serves when the HTML one
// declines.
void HttpRequestMapperV1::handlerDocJournal(HttpRequest& request, HttpResponse& response)
{
    const QString url = getReqUrl(request);
    const bool navigation = getReqShowNavigation(request);
    const QString format = getReqDataFormat(request);
    const HttpDocReference reference(getReqDoc(request));
    if (!checkDocument(reference, response, "not found"))
        return;
    KivCartella* document = reference.document();
    ContBase* engine = httpEngineOf(document);
    QSharedPointer<JournalTransactions> journal;
    if (!readJournal(engine, response, journal))
        return;
    const QStringList shown = getReqColumns(request, nullptr);
    if (format == QLatin1String("json")) {
        answerJournalJson(response, document, journal, shown);
        return;
    }
    // The journal's own rows are read, never changed: the writers copy them
    // into their temporary table.
    RigaList none;
    // A missing journal is shown as an empty table. The pointer refers to the journal's list or to
    // the local one, and both live until the end of the method.
    RigaList* rows = journal ? &journal->lines : &none;
    const ColonnaList columns = journal ? journal->columns : ColonnaList();
    QString body;
    if (navigation) {
        body += htmlTemplateMenuDoc(document, QStringLiteral("journal"), urlStartDir(url, 3, true));
        body += htmlTemplateMenuJournalViews(document, parameter(request, "columns"), url);
        body += htmlTemplateMenuTableDataFormatsLinks(url);
    }
    const QString title = QStringLiteral("Document: %1 - Journal").arg(reference.fileName());
    // The body goes in with the menus already in it. True means that the whole page has been
    // answered; on false the table is appended here and the page sent as one string.
    if (answerJournalHtml(response, document, journal, shown, title, body, navigation))
        return;
    body += tableToHtml(document, QStringLiteral("Journal"), columns, rows, shown);
    answerHtml(response, htmlTemplatePage(title, body, navigation));
}

// Without an engine the table stays null, which answerReport takes as no report: an empty JSON
// body or a page without a table.
void HttpRequestMapperV1::handlerDocVatReport(HttpRequest& request, HttpResponse& response)
{
    const HttpDocReference reference(getReqDoc(request));
    if (!checkDocument(reference, response, "not found", QStringLiteral(".")))
        return;
    KivCartella* document = reference.document();
    ContBase* engine = httpEngineOf(document);

    // The summary is made into the book's own VAT report table, as the
    // program's VAT report makes it: the table keeps the last one made.
    KDTabDati* table = nullptr;
    if (engine) {
        HttpPeriodEntry period;
        if (!readPeriod(request, engine, response, period))
            return;
        RiassuntoIva_Parametri parameters;
        parameters.includiMov = false;
        // One bound is enough to set the period. With neither, the parameters keep their own
        // default.
        if (!period.start.isEmpty() || !period.end.isEmpty())
            parameters.periodo.SetPeriodo(period.start, period.end);
        table = engine->FaiRiassuntoIva(parameters);
    }
    // The page has its top links even without navigation.
    answerReport(request, response, document, table != nullptr, table, QStringLiteral("vatreport"),
        QString(), QStringLiteral("Document: %1 - Vat Report").arg(reference.fileName()), true);
}

// Only a double-entry engine gives a report. Otherwise JSON gets a 404, while the HTML page is
// still sent, without the report and its menus.
void HttpRequestMapperV1::handlerDocAccountingReport(HttpRequest& request, HttpResponse& response)
{
    const QString subdivision = parameter(request, "subdivision");
    const QString url = getReqUrl(request);
    const HttpDocReference reference(getReqDoc(request));
    if (!checkDocument(reference, response, "404 not found"))
        return;
    KivCartella* document = reference.document();
    ContBase* engine = httpEngineOf(document);

    // Declared outside the block because the table used at the end is obtained from the report,
    // which must therefore live until answerReport returns.
    std::unique_ptr<AccountingReportDoppia> report;
    if (engine && engine->IsDoppia()) {
        HttpPeriodEntry period;
        if (!readPeriod(request, engine, response, period))
            return;
        ProspettoParam parameters;
        if (!period.start.isEmpty() || !period.end.isEmpty())
            parameters.paramContiPeriodo.periodo.SetPeriodo(period.start, period.end);
        // The subdivision becomes a number of months: "M" gives 1, "S" 6 and "Y" 12. Any other
        // text gives 3, also a lower-case "m". When it is absent, both parameters keep their
        // defaults.
        if (!subdivision.isEmpty()) {
            parameters.paramContiPeriodo.tipoSuddivisione = 1;
            if (subdivision == QLatin1String("M"))
                parameters.paramContiPeriodo.contiPeriodiNrMesi = 1;
            else if (subdivision == QLatin1String("S"))
                parameters.paramContiPeriodo.contiPeriodiNrMesi = 6;
            else if (subdivision == QLatin1String("Y"))
                parameters.paramContiPeriodo.contiPeriodiNrMesi = 12;
            else
                parameters.paramContiPeriodo.contiPeriodiNrMesi = 3;
        }
        parameters.opzioneSaldoZero = true;
        report = std::make_unique<AccountingReportDoppia>(engine, parameters);
        // The report has to be run before its table is fetched below.
        report->Esegui();
    }
    if (!report && getReqDataFormat(request) == QLatin1String("json")) {
        answer(response, 404, "404 not found", QByteArray(),
            QStringLiteral("404 Not a double-entry file: '%1'").arg(reference.fileName()));
        return;
    }
    KDTabDati* table = report ? report->GetTabContiPeriodo() : nullptr;
    // The subdivision menu is built in any case, but answerReport shows it only for a report that
    // was made and with navigation on.
    answerReport(request, response, document, report != nullptr, table, QStringLiteral("accreport"),
        htmlTemplateMenuSubdivision(document, subdivision, url),
        QStringLiteral("Document: %1 - Accounting Report").arg(reference.fileName()),
        getReqShowNavigation(request));
}

// Shared ending of both reports. The flag and the table are separate: a report that was made but
// has no table still gets its menus on the page. The last parameter controls the page frame alone,
// so the VAT report can keep its top links while the menus follow the request.
void HttpRequestMapperV1::answerReport(HttpRequest& request, HttpResponse& response,
    KivCartella* document, bool made, KDTabDati* table, const QString& section, const QString& menu,
    const QString& title, bool pageNavigation)
{
    const QString url = getReqUrl(request);
    const bool navigation = getReqShowNavigation(request);
    if (getReqDataFormat(request) == QLatin1String("json")) {
        // No report: an empty body.
        answerJsonText(response,
            made ? tableToJSON(table, getReqColumns(request, table), false) : QString());
        return;
    }
    QString body;
    if (navigation)
        body += htmlTemplateMenuDoc(document, section, urlStartDir(url, 3, true));
    // Menus that act on the report, such as period and views, make no sense without one, so only
    // the document menu is left then.
    if (made) {
        if (navigation) {
            body += htmlTemplateMenuPeriod(document, parameter(request, "period"), url);
            body += menu;
            body += htmlTemplateMenuTableViews(table, parameter(request, "view"), url);
            body += htmlTemplateMenuTableDataFormatsLinks(url);
        }
        // The columns are resolved against this table, which is why the request is read again here
        // rather than once at the top.
        if (table)
            body += tableToHtml(table, getReqColumns(request, table));
    }
    answerHtml(response, htmlTemplatePage(title, body, pageNavigation));
}
