// Balance, VAT balance, interest and description routes.
#include "kivapp/http/httprequestmapperv1.h"

#include "base/document/kivcartella.h"
#include "base/http/httprequest.h"
#include "base/http/httpresponse.h"
#include "base/values/contcampo.h"
#include "kivapp/contbase/contbase.h"
#include "kivapp/contbase/journal/journalcompute.h"
#include "kivapp/contbase/journal/journaltransactions.h"
#include "kivapp/http/httpdocreference.h"
#include "system/cstringnumero.h"

#include <QJsonObject>
#include <QRegularExpression>
#include <QTextStream>

namespace {

// Answers the requests for account and VAT balances, interest and descriptions as plain text, JSON
// or an HTML page. The balance handlers only choose a BalanceKind, an origin type and the page
// texts; answerBalance then runs the checks and hands over to answerBalanceData, which answers
// data requests itself or leaves the computed fields for the page. Account and VAT balances share
// that path through the function pointers and flags of BalanceKind. The value tables tie a field
// number to a name and a label, so that single values, JSON and HTML rows agree. Helpers that
// check or read input get the response, and after a failure the caller returns without writing
// more.
struct BalanceValue
{
    // The number given to CampoDatiGet. It is independent of the position in the table: "total" is
    // field 5 and stands before "balance", field 4.
    int field;
    // Serves as JSON key, as link target and as the name a request asks for, compared with exact
    // case. Renaming one changes all three.
    const char* name;
    const char* label;
};

// In the order of the JSON builder and the values table.
const BalanceValue kBalanceValues[] = {
    { 1, "opening", "Opening" },
    { 2, "debit", "Debit" },
    { 3, "credit", "Credit" },
    { 5, "total", "Total" },
    { 4, "balance", "Balance" },
    { 12, "amount", "Amount" },
    { 6, "openingcurrency", "Opening Currency" },
    { 7, "debitcurrency", "Debit Currency" },
    { 8, "creditcurrency", "Credit Currency" },
    { 10, "totalcurrency", "Total Currency" },
    { 9, "balancecurrency", "Balance Currency" },
    { 13, "amountcurrency", "Amount Currency" },
    { 14, "rowcount", "Row Count" },
    { 11, "bclass", "BClass" },
};

// The numbers have a meaning of their own here: field 1 is "taxable", while in the account table
// it is "opening". Use this table only with fields filled by the VAT computation.
const BalanceValue kVatValues[] = {
    { 1, "taxable", "Vat Taxable" },
    { 2, "amount", "Vat Amount" },
    { 3, "notdeductible", "Vat Not Deductible" },
    { 4, "posted", "Vat Posted" },
    { 5, "rowcount", "Row Count" },
};

// Turns the out parameter into a return value for use inside expressions. If CampoDatiGet leaves
// the text untouched, the result is an empty string.
QString field(const ContCampo& fields, int ncd)
{
    QString text;
    fields.CampoDatiGet(ncd, text);
    return text;
}

// The table size is deduced from the array, so a row added to a table reaches both the JSON and
// the HTML without further changes. Values go in as strings, also counts such as "rowcount".
template <std::size_t N>
QJsonObject valuesJson(const ContCampo& fields, const BalanceValue (&values)[N])
{
    QJsonObject object;
    for (const BalanceValue& value : values)
        object.insert(QLatin1String(value.name), field(fields, value.field));
    return object;
}

// The rows of a values table, each label linked to its one value.
template <std::size_t N>
void printValueRows(QTextStream& out, const HttpRequestMapperV1& mapper, const ContCampo& fields,
    const QString& base, const BalanceValue (&values)[N])
{
    for (const BalanceValue& value : values) {
        // The name replaces directory 4 of the URL, and it is the same name that the value lookups
        // compare with. Only the value is escaped here, since the names and labels are constants
        // of the tables.
        out << "<tr><td>"
            << mapper.htmlLink(
                   mapper.urlSetDir(base, 4, QLatin1String(value.name)), QLatin1String(value.label))
            << "</td><td>" << field(fields, value.field).toHtmlEscaped() << "</td></tr>";
    }
}


} // namespace

// Returns false once it has written a 400 answer, and the caller must then stop. The limit is
// inclusive: with maxPeriods 2, two entries pass and three are refused, even if all are readable.
// An empty list passes.
bool httpCheckPeriods(const QList<HttpPeriodEntry>& entries, HttpResponse& response, int maxPeriods)
{
    if (entries.size() > maxPeriods) {
        response.setStatus(400, "Bad Request");
        response.setHeader("Content-Type", "text/plain; charset=utf-8");
        response.write("400 Too many periods", true);
        return false;
    }
    for (const HttpPeriodEntry& entry : entries) {
        // The first unreadable entry ends the check, so the answer names that one even when others
        // follow.
        if (entry.unreadable) {
            response.setStatus(400, "Bad Request");
            response.setHeader("Content-Type", "text/plain; charset=utf-8");
            response.write(QStringLiteral("400 Bad period: '%1'").arg(entry.text).toUtf8(), true);
            return false;
        }
    }
    return true;
}

// The result tells whether the name is known, not whether there is a value: a known but empty
// field gives true and an empty text. An unknown name gives false, which becomes a 404 in
// answerBalanceData.
bool HttpRequestMapperV1::getBalanceValue(ContCampo& balances, const QString& name, QString& out)
{
    out.clear();
    // Handled apart from the table because field 15 is a date that must be converted to XML form,
    // while the table's fields are returned as they are.
    if (name == QLatin1String("projectionstart")) {
        const QString date = field(balances, 15);
        // An empty date skips the conversion and stays empty.
        out = date.isEmpty() ? QString() : CStringNumero::ConvSNumToXMLDate(date);
        return true;
    }
    for (const BalanceValue& value : kBalanceValues) {
        if (name == QLatin1String(value.name)) {
            out = field(balances, value.field);
            return true;
        }
    }
    return false;
}

// Field 15 is not in the table, so the projection start is available as a single value and in the
// HTML table but not in this JSON.
QJsonObject HttpRequestMapperV1::getBalancesJSON(ContCampo& balances)
{
    return valuesJson(balances, kBalanceValues);
}

void HttpRequestMapperV1::printBalancesTable(
    QTextStream& out, const ContCampo& balances, const QString& url) const
{
    // The links to single values must not carry the page's navigation setting along.
    const QString base = urlRemoveQueryItem(url, QStringLiteral("navigation"));
    out << "<table><tr><th>Description</th><th>Value</th></tr>";
    printValueRows(out, *this, balances, base, kBalanceValues);
    const QString projection = field(balances, 15);
    // The row appears only when the computation has filled in a projection start.
    if (!projection.isEmpty()) {
        out << "<tr><td>"
            << htmlLink(urlSetDir(base, 4, QStringLiteral("projectionstart")),
                   QStringLiteral("Projection Start"))
            << "</td><td>" << CStringNumero::ConvSNumToXMLDate(projection).toHtmlEscaped()
            << "</td></tr>";
    }
    out << "</table>";
}

QJsonObject HttpRequestMapperV1::getVatBalancesJSON(ContCampo& fields)
{
    return valuesJson(fields, kVatValues);
}

// Returns true for an unknown name as well, with an empty value. A VAT request for such a name is
// therefore answered with an empty text, where an account request gets a 404.
bool HttpRequestMapperV1::getVatBalanceValue(ContCampo& fields, const QString& name, QString& value)
{
    value.clear();
    for (const BalanceValue& entry : kVatValues) {
        if (name == QLatin1String(entry.name)) {
            value = field(fields, entry.field);
            break;
        }
    }
    return true;
}

void HttpRequestMapperV1::printVatBalancesTable(
    QTextStream& out, const ContCampo& fields, const QString& url) const
{
    const QString base = urlRemoveQueryItem(url, QStringLiteral("navigation"));
    out << "<table><tr><th>Description</th><th>Value</th></tr>";
    printValueRows(out, *this, fields, base, kVatValues);
    out << "</table>";
}

// The initialisers are positional and must follow the declaration of BalanceKind. The value and
// JSON functions are called without an object, the other three through the mapper.
const HttpRequestMapperV1::BalanceKind HttpRequestMapperV1::AccountBalances = {
    &HttpRequestMapperV1::getAccountBalances,
    &HttpRequestMapperV1::getBalanceValue,
    &HttpRequestMapperV1::getBalancesJSON,
    &HttpRequestMapperV1::printBalancesTable,
    &HttpRequestMapperV1::htmlMenusDocAccount,
    true,
    false,
    true,
};

// Every flag is the opposite of the account one, so VAT differs in whether the account is checked,
// in which input is read first and in whether single-period JSON carries its dates.
const HttpRequestMapperV1::BalanceKind HttpRequestMapperV1::VatBalances = {
    &HttpRequestMapperV1::getVatBalances,
    &HttpRequestMapperV1::getVatBalanceValue,
    &HttpRequestMapperV1::getVatBalancesJSON,
    &HttpRequestMapperV1::printVatBalancesTable,
    &HttpRequestMapperV1::htmlMenusDocVat,
    false,
    true,
    false,
};

// Origin type 1 is the current balance, 2 the budget and 3 the projection, for accounts and VAT
// alike. In the title, %1 becomes the file name and %2 the item.
void HttpRequestMapperV1::handlerDocAccountCurrentBalance(
    HttpRequest& request, HttpResponse& response)
{
    answerBalance(request, response, AccountBalances, 1, QStringLiteral("balance"),
        QStringLiteral("Document: %1 - Current Balance - %2"));
}

void HttpRequestMapperV1::handlerDocAccountBudgetBalance(
    HttpRequest& request, HttpResponse& response)
{
    answerBalance(request, response, AccountBalances, 2, QStringLiteral("budget"),
        QStringLiteral("Document: %1 - Budget Balance - %2"));
}

// Type 3 is the one for which answerBalance also reads a projection start.
void HttpRequestMapperV1::handlerDocAccountProjectionBalance(
    HttpRequest& request, HttpResponse& response)
{
    answerBalance(request, response, AccountBalances, 3, QStringLiteral("projection"),
        QStringLiteral("Document: %1 - Projection Balance - %2"));
}

void HttpRequestMapperV1::handlerDocVatCurrentBalance(HttpRequest& request, HttpResponse& response)
{
    answerBalance(request, response, VatBalances, 1, QStringLiteral("vatbalance"),
        QStringLiteral("Document: %1 - Vat Current Balance - %2"));
}

void HttpRequestMapperV1::handlerDocVatBudgetBalance(HttpRequest& request, HttpResponse& response)
{
    answerBalance(request, response, VatBalances, 2, QStringLiteral("vatbudget"),
        QStringLiteral("Document: %1 - Vat Budget Balance - %2"));
}

void HttpRequestMapperV1::handlerDocVatProjectionBalance(
    HttpRequest& request, HttpResponse& response)
{
    answerBalance(request, response, VatBalances, 3, QStringLiteral("vatprojection"),
        QStringLiteral("Document: %1 - Vat Projection Balance - %2"));
}

// The order of the checks decides which error a request with several mistakes gets: document
// first, then the account where the kind asks for it, then periods and projection start in the
// kind's order. Only after these is anything computed.
void HttpRequestMapperV1::answerBalance(HttpRequest& request, HttpResponse& response,
    const BalanceKind& kind, int originType, const QString& section, const QString& title)
{
    const QString item = getReqItem(request);
    const QString url = getReqUrl(request);
    const HttpDocReference reference(getReqDoc(request));
    ContBase* const engine = checkAccountingDocument(reference, response, "404 not found");
    if (!engine)
        return;
    KivCartella* document = reference.document();
    if (kind.checksAccount && !checkAccount(engine, item, response))
        return;
    QString projectionStart;
    // For origin types 1 and 2 this succeeds without reading anything, and projectionStart stays
    // empty.
    const auto readProjection = [&]() {
        return originType != 3 || readProjectionStart(request, engine, response, projectionStart);
    };
    // Exactly one of the two calls applies, before or after the periods. With both inputs bad, a
    // VAT request and an account request thus report different errors.
    if (kind.projectionStartFirst && !readProjection())
        return;
    QList<HttpPeriodEntry> periods;
    if (!readPeriods(request, engine, response, periods))
        return;
    if (!kind.projectionStartFirst && !readProjection())
        return;
    ContCampo fields;
    // True means that the response is already written, be it data or an error. Otherwise fields
    // now holds the balances for the table below.
    if (answerBalanceData(
            request, response, kind, engine, originType, periods, projectionStart, fields))
        return;

    QString body;
    QTextStream out(&body);
    out << htmlTemplateMenuDoc(document, section, urlStartDir(url, 3, false))
        << (this->*kind.menus)(document, item, url);
    // Without an item the page consists of the menus alone, although the balances were computed.
    if (!item.isEmpty()) {
        out << htmlTemplateMenuPeriodWithSequences(document, parameter(request, "period"), url);
        if (originType == 3)
            out << htmlTemplateMenuProjectionStart(
                document, parameter(request, "projectionstart"), url);
        out << htmlTemplateMenuTableDataFormatsLinks(url);
        // A projection without a start date shows the menus for choosing one, but no table.
        if (originType != 3 || !projectionStart.isEmpty())
            (this->*kind.table)(out, fields, url);
    }
    out.flush();
    // Both texts go into one arg call, so a "%2" inside a file name is not taken for the place of
    // the item.
    answerHtml(response, htmlTemplatePage(title.arg(reference.fileName(), item), body, true));
}

// Returns true when it has answered, errors included, and false only when an HTML page is wanted.
// The caller's fields are filled only on the path for at most one period.
bool HttpRequestMapperV1::answerBalanceData(HttpRequest& request, HttpResponse& response,
    const BalanceKind& kind, ContBase* engine, int originType,
    const QList<HttpPeriodEntry>& periods, const QString& projectionStart, ContCampo& fields)
{
    const QString item = getReqItem(request);
    const QString value = getReqValue(request);
    const QString filter = getReqFilter(request);
    // On failure the error answer is already written, so the callers of this lambda just return
    // true.
    const auto compute = [&](const HttpPeriodEntry& entry, ContCampo& out) {
        QString error;
        if ((this->*kind.compute)(out, engine, originType, item, entry.start, entry.end,
                projectionStart, filter, &error))
            return true;
        answerQueryError(response, error);
        return false;
    };
    const auto valueNotFound = [&]() {
        answer(response, 404, "404 not found", QByteArray(),
            QStringLiteral("404 Value not found: '%1'").arg(value));
    };

    // Several periods are always answered as JSON, whatever format was asked for. Two periods with
    // the value "balance" give an object with two keys, the period texts, each holding "balance"
    // and what insertPeriod adds. Nothing is sent until all are computed, so one failure replaces
    // the whole answer.
    if (periods.size() > 1) {
        QJsonObject outer;
        for (const HttpPeriodEntry& entry : periods) {
            // A new container for each period keeps values of the previous one from showing
            // through.
            ContCampo balances;
            if (!compute(entry, balances))
                return true;
            QJsonObject inner;
            if (!value.isEmpty()) {
                QString text;
                if (!kind.value(balances, value, text)) {
                    valueNotFound();
                    return true;
                }
                inner.insert(value, text);
            } else {
                inner = kind.json(balances);
            }
            insertPeriod(inner, entry);
            // The period text is the key, so the same text given twice leaves one entry, the later
            // one.
            outer.insert(entry.text, inner);
        }
        answerJson(response, outer);
        return true;
    }

    // With an empty list, value(0) returns a default entry instead of reading past the end.
    const HttpPeriodEntry entry = periods.value(0);
    if (!compute(entry, fields))
        return true;
    // A named value comes before the data format: the answer is plain text even when JSON was
    // requested.
    if (!value.isEmpty()) {
        QString text;
        if (kind.value(fields, value, text))
            answerText(response, text);
        else
            valueNotFound();
        return true;
    }
    if (getReqDataFormat(request) == QLatin1String("json")) {
        QJsonObject object = kind.json(fields);
        if (kind.datedJson)
            insertPeriod(object, entry);
        answerJson(response, object);
        return true;
    }
    return false;
}

void HttpRequestMapperV1::handlerDocAccountCurrentInterest(
    HttpRequest& request, HttpResponse& response)
{
    answerInterest(request, response, 1, QStringLiteral("interest"));
}

void HttpRequestMapperV1::handlerDocAccountBudgetInterest(
    HttpRequest& request, HttpResponse& response)
{
    answerInterest(request, response, 2, QStringLiteral("budgetinterest"));
}

// Gives the bare amount as text when both a rate and an item are present, otherwise a page for
// choosing them.
void HttpRequestMapperV1::answerInterest(
    HttpRequest& request, HttpResponse& response, int originType, const QString& section)
{
    const QString item = getReqItem(request);
    const QString url = getReqUrl(request);
    const HttpDocReference reference(getReqDoc(request));
    ContBase* const engine = checkAccountingDocument(reference, response, "404 not found");
    if (!engine)
        return;
    KivCartella* document = reference.document();
    // An account that does not exist selects no rows: its interest is zero.
    HttpPeriodEntry period;
    if (!readPeriod(request, engine, response, period))
        return;
    const QString rate = getReqInterest(request);
    const QString filter = getReqFilter(request);
    QString result;
    QString error;
    // The computation runs before that choice, so a query error is reported also where only the
    // page would have been shown.
    if (!getAccountInterest(
            result, engine, originType, item, period.start, period.end, rate, filter, &error)) {
        answerQueryError(response, error);
        return;
    }
    if (!rate.isEmpty() && !item.isEmpty()) {
        answerText(response, result);
        return;
    }
    QString body;
    QTextStream out(&body);
    out << htmlTemplateMenuDoc(document, section, urlStartDir(url, 3, false))
        << htmlMenusDocAccount(document, item, url);
    if (!item.isEmpty())
        out << htmlTemplateMenuPeriod(document, parameter(request, "period"), url);
    // The rates are offered even without an item, unlike the period menu.
    out << htmlTemplateMenuInterestRates(
        rate, urlRemoveQueryItem(url, QStringLiteral("navigation")));
    out.flush();
    const QString title = QStringLiteral("Document: %1 - Current Balance - %2");
    answerHtml(response, htmlTemplatePage(title.arg(reference.fileName(), item), body, true));
}

void HttpRequestMapperV1::handlerDocAccountDescription(HttpRequest& request, HttpResponse& response)
{
    answerDescription(request, response, false);
}

void HttpRequestMapperV1::handlerDocVatDescription(HttpRequest& request, HttpResponse& response)
{
    answerDescription(request, response, true);
}

// With an item the answer is its description as text; without one it is a page of links to choose
// from.
void HttpRequestMapperV1::answerDescription(HttpRequest& request, HttpResponse& response, bool vat)
{
    const QString item = getReqItem(request);
    const QString column = getReqValue(request);
    const QString url = getReqUrl(request);
    const HttpDocReference reference(getReqDoc(request));
    ContBase* const engine = checkAccountingDocument(reference, response, "not found");
    if (!engine)
        return;
    KivCartella* document = reference.document();
    if (!item.isEmpty()) {
        QString text;
        // Without journal transactions no lookup is made and the answer is an empty text, not an
        // error.
        if (getJournalTransactions(engine)) {
            text = vat ? JournalCompute::Get_VatDescription(engine, item, column)
                       : JournalCompute::Get_AccountDescription(engine, item, column);
        }
        answerText(response, text);
        return;
    }
    // From here on the item is empty, since any other has been answered above.
    const QString section
        = vat ? QStringLiteral("vatdescription") : QStringLiteral("accountdescription");
    const QString links = urlRemoveQueryItem(url, QStringLiteral("navigation"));
    QString body = htmlTemplateMenuDoc(document, section, urlStartDir(url, 3, false));
    if (vat) {
        body += htmlMenusDocVat(document, item, links);
    } else {
        // Accounts and groups share the page. Their link patterns differ only in the "Gr=" before
        // "$1", which marks the item as a group.
        body += htmlTemplateMenuDocAccountsList(
            document, item, urlDocSectionItem(links, QStringLiteral("$1")));
        body += htmlTemplateMenuDocGroupsList(document, httpItemAfter(item, QStringLiteral("Gr=")),
            urlDocSectionItem(links, QStringLiteral("Gr=$1")));
    }
    const QString title = vat ? QStringLiteral("Document: %1 - Vat description - %2")
                              : QStringLiteral("Document: %1 - Account description - %2");
    answerHtml(response, htmlTemplatePage(title.arg(reference.fileName(), item), body, true));
}
