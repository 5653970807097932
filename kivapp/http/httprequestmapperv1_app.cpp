// The lists and the period of an accounting file, and the application's
// own pages: its information, the server's settings and the help.
#include "kivapp/http/httprequestmapperv1.h"

#include "base/document/kivcartella.h"
#include "base/http/httprequest.h"
#include "base/http/httpserver.h"
#include "base/services/cprogrversion.h"
#include "base/services/toolmgr.h"
#include "base/storage/kivcartmgr.h"
#include "kivapp/contbase/contbase.h"
#include "kivapp/http/httpdocreference.h"
#include "kivapp/http/httpurl.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

// Applied to text that goes into a page by hand. Without it a & or < in a description would be
// read as markup; the help page depends on it for route texts such as its file placeholder.
QString appEsc(const QString& text)
{
    return text.toHtmlEscaped();
}

// Needed because the lists answer with a bare array at the top level, while answerJson() is given
// objects in this file. toJson() yields UTF-8, so fromUtf8() loses nothing, and an empty list
// still gives a valid empty array.
QString appJson(const QJsonArray& array)
{
    return QString::fromUtf8(QJsonDocument(array).toJson(QJsonDocument::Indented));
}

// The period codes of the period menu, each with its dates.
const QStringList& appPeriodCodes()
{
    // Built once, on the first call, then shared by reference. The order here is the order of the
    // rows when no period is asked for: the whole, twelve months, four quarters, two halves and
    // the year to date, 20 codes in all.
    static const QStringList codes { QStringLiteral("ALL"), QStringLiteral("M1"),
        QStringLiteral("M2"), QStringLiteral("M3"), QStringLiteral("M4"), QStringLiteral("M5"),
        QStringLiteral("M6"), QStringLiteral("M7"), QStringLiteral("M8"), QStringLiteral("M9"),
        QStringLiteral("M10"), QStringLiteral("M11"), QStringLiteral("M12"), QStringLiteral("Q1"),
        QStringLiteral("Q2"), QStringLiteral("Q3"), QStringLiteral("Q4"), QStringLiteral("S1"),
        QStringLiteral("S2"), QStringLiteral("YTD") };
    return codes;
}

} // namespace

// This and the next three handlers differ only in the DocList value they pass on; checks, formats
// and links are all in answerDocList().
void HttpRequestMapperV1::handlerDocAccountsList(HttpRequest& request, HttpResponse& response)
{
    answerDocList(request, response, DocList::Accounts);
}

void HttpRequestMapperV1::handlerDocGroupsList(HttpRequest& request, HttpResponse& response)
{
    answerDocList(request, response, DocList::Groups);
}

void HttpRequestMapperV1::handlerDocSegmentsList(HttpRequest& request, HttpResponse& response)
{
    answerDocList(request, response, DocList::Segments);
}

void HttpRequestMapperV1::handlerDocVatCodesList(HttpRequest& request, HttpResponse& response)
{
    answerDocList(request, response, DocList::VatCodes);
}

// Loads one list and answers it as a JSON array or as a page with a menu and a table. The switch
// decides the page's section, title and menu and, for groups and VAT codes, another link pattern.
void HttpRequestMapperV1::answerDocList(HttpRequest& request, HttpResponse& response, DocList list)
{
    const HttpDocReference reference(getReqDoc(request));
    // A failed check ends the handler without a further answer, since the check was given the
    // response and the message for it. The document is taken from the reference only after this
    // point.
    if (!checkAccountingDocument(reference, response, "404 not found"))
        return;
    KivCartella* document = reference.document();
    // Read once, before the format is known, so that JSON and page show the same entries in the
    // same order.
    const QList<DocListEntry> entries = docListEntries(document, list);
    // JSON leaves here, before any menu or link is built; its entries carry only the id and the
    // description.
    if (getReqDataFormat(request) == QLatin1String("json")) {
        QJsonArray array;
        for (const DocListEntry& entry : entries)
            array.append(QJsonObject { { QStringLiteral("id"), entry.id },
                { QStringLiteral("description"), entry.description } });
        answerJsonText(response, appJson(array));
        return;
    }
    QString section;
    QString title;
    QString menu;
    // Each entry links to its balance.
    const QString url = getReqUrl(request);
    // Position 2 is the section, counting from 0 after /v1: doc is 0, the file 1, the section 2.
    // So /v1/doc/book/accounts becomes /v1/doc/book/balance.
    const QString balance = urlSetDir(url, 2, QStringLiteral("balance"));
    // Default pattern, kept for accounts and segments. The $1 stays in it as a placeholder: the
    // menu receives the pattern whole, and the table loop below puts each id in its place.
    QString pattern = urlDocSectionItem(balance, QStringLiteral("$1"));
    switch (list) {
    case DocList::Accounts:
        section = QStringLiteral("accounts");
        title = QStringLiteral("Accounts");
        menu = htmlTemplateMenuDocAccountsList(document, QString(), pattern);
        break;
    case DocList::Segments:
        section = QStringLiteral("segments");
        title = QStringLiteral("Segments");
        menu = htmlTemplateMenuDocSegmentsList(document, QString(), pattern);
        break;
    case DocList::Groups:
        section = QStringLiteral("groups");
        title = QStringLiteral("Groups");
        // The Gr= prefix makes the balance read the id as a group and not as an account of the
        // same number: group 10 links to Gr=10. It stands outside $1, so encodePart() does not
        // touch its equals sign. The pattern must be set before the menu is built from it.
        pattern = urlDocSectionItem(balance, QStringLiteral("Gr=$1"));
        menu = htmlTemplateMenuDocGroupsList(document, QString(), pattern);
        break;
    case DocList::VatCodes:
        section = QStringLiteral("vatcodes");
        title = QStringLiteral("Vat Codes");
        // VAT codes have their own balance section, so this pattern starts again from the
        // request's address instead of from the balance address above.
        pattern = urlDocSectionItem(
            urlSetDir(url, 2, QStringLiteral("vatbalance")), QStringLiteral("$1"));
        menu = htmlTemplateMenuDocVatCodesList(document, QString(), pattern);
        break;
    }
    QString body = menu + QStringLiteral("<table><tr><th>Id</th><th>Description</th></tr>");
    for (const DocListEntry& entry : entries) {
        // A fresh copy for each entry, because replace() changes the string in place; working on
        // the pattern itself would leave no $1 for the second row.
        QString target = pattern;
        // The id is encoded for use inside an address, so that a character such as a slash or a
        // space cannot break the path. The link's visible text keeps the id as it is.
        target.replace(QStringLiteral("$1"), HttpUrl::encodePart(entry.id));
        body += QStringLiteral("<tr><td>") + htmlLink(target, entry.id)
            + QStringLiteral("</td><td>") + appEsc(entry.description)
            + QStringLiteral("</td></tr>");
    }
    body += QStringLiteral("</table>");
    // Both values go into one arg() call, which substitutes in a single pass: a file name that
    // contains %2 is not mistaken for the title's place.
    answerDocPage(request, response, document, section,
        QStringLiteral("Document: %1 - %2").arg(reference.fileName(), title), body);
}

// Gives one of three answers: a single date as plain text when the address names it, otherwise the
// file's dates with a list of periods, as JSON or as a page.
void HttpRequestMapperV1::handlerDocPeriod(HttpRequest& request, HttpResponse& response)
{
    const HttpDocReference reference(getReqDoc(request));
    ContBase* const engine = checkAccountingDocument(reference, response, "404 not found");
    if (!engine)
        return;
    KivCartella* document = reference.document();
    // Both dates are read before the branches because all three answers use them. They stay the
    // file's own dates even when the request asks for a narrower period.
    const QString start = engine->StartPeriod(QString());
    const QString end = engine->EndPeriod(QString());
    const QString value = getReqItem(request);
    // A named date is settled first, so the period and format parameters have no effect on it.
    // Names other than startdate and enddate get a 404 that repeats the name.
    if (!value.isEmpty()) {
        if (value == QLatin1String("startdate"))
            answerText(response, start);
        else if (value == QLatin1String("enddate"))
            answerText(response, end);
        else
            answer(response, 404, "404 not found", QByteArray(),
                QStringLiteral("404 Value not found: '%1'").arg(value));
        return;
    }
    const QString period = QString::fromUtf8(request.getParameter("period"));
    QList<HttpPeriodEntry> entries;
    // With no period given, the page works as an overview of all the codes above. Otherwise
    // readPeriods() fills the entries from the request, and when it returns false the handler
    // stops, leaving the response as that call left it.
    if (period.isEmpty()) {
        for (const QString& code : appPeriodCodes())
            entries << getReqPeriodDates(code, engine);
    } else {
        if (!readPeriods(request, engine, response, entries))
            return;
    }
    QJsonArray periods;
    QString table
        = QStringLiteral("<table><tr><th>Period</th><th>Start</th><th>End</th><th>Text</th></tr>");
    // One loop fills both the JSON array and the table, so the two formats cannot drift apart; the
    // one not asked for is simply dropped.
    for (const HttpPeriodEntry& entry : entries) {
        const QString text = httpPeriodText(entry.start, entry.end);
        periods.append(QJsonObject { { QStringLiteral("period"), entry.text },
            { QStringLiteral("startdate"), entry.start }, { QStringLiteral("enddate"), entry.end },
            { QStringLiteral("periodstring"), text } });
        // The four texts are substituted in one pass, so a percent sign with a digit in one of
        // them is left alone. Chained arg() calls would not give that.
        table += QStringLiteral("<tr><td>%1</td><td>%2</td><td>%3</td><td>%4</td></tr>")
                     .arg(appEsc(entry.text), appEsc(entry.start), appEsc(entry.end), appEsc(text));
    }
    table += QStringLiteral("</table>");
    if (getReqDataFormat(request) == QLatin1String("json")) {
        answerJson(response,
            QJsonObject { { QStringLiteral("startdate"), start },
                { QStringLiteral("enddate"), end }, { QStringLiteral("periods"), periods } });
        return;
    }
    // Position 3 is the item after the section, so /v1/doc/book/period gains /startdate or
    // /enddate, the same names the branch above answers. The menu gets the period as it was asked
    // for, empty when none was.
    const QString url = getReqUrl(request);
    const QString body
        = QStringLiteral("<p><strong>Start: </strong>%1 <strong>End: </strong>%2</p>")
              .arg(htmlLink(urlSetDir(url, 3, QStringLiteral("startdate")), start),
                  htmlLink(urlSetDir(url, 3, QStringLiteral("enddate")), end))
        + htmlTemplateMenuPeriod(document, period, url) + table;
    answerDocPage(request, response, document, QStringLiteral("period"),
        QStringLiteral("Document: %1 - Period").arg(reference.fileName()), body);
}

// Shared by the information and settings pages: the same pairs serve as one value, as a JSON
// object or as a table. Names must be unique, since they are object keys and parts of an address
// at once.
void HttpRequestMapperV1::answerValues(HttpRequest& request, HttpResponse& response,
    const QString& title, const QList<QPair<QString, QString>>& values)
{
    // Without a document in the address, the section position holds the value's name:
    // /v1/app/info/version asks for version. A name takes precedence over the format.
    const QString name = getReqSection(request);
    if (!name.isEmpty()) {
        answerNamedValue(response, values, name);
        return;
    }
    if (getReqDataFormat(request) == QLatin1String("json")) {
        QJsonObject object;
        // All values are inserted as strings, so a count of 3 open documents goes out as "3". The
        // object sorts its keys, while the table below keeps the caller's order.
        for (const auto& value : values)
            object.insert(value.first, value.second);
        answerJson(response, object);
        return;
    }
    const QString url = getReqUrl(request);
    QString body = QStringLiteral("<table><tr><th>Name</th><th>Value</th></tr>");
    for (const auto& value : values)
        body += QStringLiteral("<tr><td>") + htmlLink(urlSetDir(url, 2, value.first), value.first)
            + QStringLiteral("</td><td>") + appEsc(value.second) + QStringLiteral("</td></tr>");
    body += QStringLiteral("</table>");
    // There is no document to build a page around, so the general template is used, and the
    // request decides whether the navigation is shown.
    answerHtml(response, htmlTemplatePage(title, body, getReqShowNavigation(request)));
}

void HttpRequestMapperV1::handlerAppInfo(HttpRequest& request, HttpResponse& response)
{
    // The manager may not exist, in which case the count is 0 instead of a null pointer being
    // followed.
    const int documents = ToolMgr::cartMgr ? ToolMgr::cartMgr->GetListaCartelle().size() : 0;
    answerValues(request, response, QStringLiteral("Application Info"),
        { { QStringLiteral("name"), CProgrVersion::GetAppName() },
            { QStringLiteral("version"), CProgrVersion::GetCurrentVersionString() },
            { QStringLiteral("httpserver"), HttpServer::Version() },
            { QStringLiteral("documents"), QString::number(documents) } });
}

void HttpRequestMapperV1::handlerAppSettings(HttpRequest& request, HttpResponse& response)
{
    // Read only, and never the access token.
    HttpServer* server = HttpServer::Instance();
    // Asked once, so that the port and the listening value below describe the same state. Qt's
    // serverPort() gives 0 when a server is not listening, hence the fall back to port().
    const bool listening = server->isListening();
    // A pair added here appears on the page, in the JSON and at its own address, so whatever is
    // listed becomes readable in all three ways.
    answerValues(request, response, QStringLiteral("Settings"),
        { { QStringLiteral("host"), server->host() },
            { QStringLiteral("port"),
                QString::number(listening ? server->serverPort() : server->port()) },
            { QStringLiteral("listening"),
                listening ? QStringLiteral("true") : QStringLiteral("false") } });
}

// Answers from two fixed tables, as JSON or as a page. They are descriptive text only and nothing
// here dispatches on them, so a changed route or parameter has to be edited here by hand.
void HttpRequestMapperV1::handlerHelp(HttpRequest& request, HttpResponse& response)
{
    // Built on the first request and kept, so the texts must not depend on the request.
    // Placeholders are written with plain angle brackets: JSON sends them as they are, the page
    // escapes them.
    static const QList<QPair<QString, QString>> routes {
        { QStringLiteral("/v1/doc"), QStringLiteral("The open documents: file name and type.") },
        { QStringLiteral("/v1/doc/<file>"), QStringLiteral("A document's page: its content.") },
        { QStringLiteral("/v1/doc/<file>/tables"),
            QStringLiteral("The document's tables: XML name, header, row count.") },
        { QStringLiteral("/v1/doc/<file>/table/<table>[/<row>[/<column>]]"),
            QStringLiteral("A table's rows (columns=a,b or view=<view>), one row by its number "
                           "from 0, or one cell by row and column XML name.") },
        { QStringLiteral("/v1/doc/<file>/infos"),
            QStringLiteral("The document's information: section, id, description, value.") },
        { QStringLiteral("/v1/doc/<file>/info/<section>[/<id>]"),
            QStringLiteral("The information of one section, or one value.") },
        { QStringLiteral("/v1/doc/<file>/messages"), QStringLiteral("The document's messages.") },
        { QStringLiteral("/v1/doc/<file>/previousyears"),
            QStringLiteral("The previous years' files, as <file>_previous, <file>_p2...") },
        { QStringLiteral("/v1/doc/<file>/period[/startdate|/enddate]"),
            QStringLiteral("The accounting period and the dates of period=...") },
        { QStringLiteral("/v1/doc/<file>/accounts, groups, segments, vatcodes"),
            QStringLiteral("The lists of an accounting file, each entry linked to its balance.") },
        { QStringLiteral("/v1/doc/<file>/dashboard[/<figure>]"),
            QStringLiteral("Key figures of the book for the period: assets, liabilities, "
                           "expenses, revenues, result, transactions.") },
        { QStringLiteral("/v1/doc/<file>/charts"),
            QStringLiteral("Monthly amounts of the account classes as a bar chart.") },
        { QStringLiteral("/v1/doc/<file>/balance, budget, projection/<account>[/<value>]"),
            QStringLiteral("Balances of an account, a group (Gr=10), a cost centre (.C1), a "
                           "segment (:S1) or classes (BClass=3|4).") },
        { QStringLiteral("/v1/doc/<file>/accountcard, budgetcard, projectioncard/<account>"),
            QStringLiteral("The postings of an account with their running balance.") },
        { QStringLiteral("/v1/doc/<file>/vatbalance, vatbudget, vatprojection, vatcard/<code>"),
            QStringLiteral("VAT totals and card of a VAT code.") },
        { QStringLiteral("/v1/doc/<file>/interest, budgetinterest/<account>"),
            QStringLiteral("Interest of an account at rate=<percent>.") },
        { QStringLiteral("/v1/doc/<file>/accountdescription, vatdescription/<id>[/<column>]"),
            QStringLiteral("The description of an account or VAT code.") },
        { QStringLiteral("/v1/doc/<file>/journal"), QStringLiteral("Every posting.") },
        { QStringLiteral("/v1/doc/<file>/vatreport"), QStringLiteral("The VAT report.") },
        { QStringLiteral("/v1/doc/<file>/accreport"),
            QStringLiteral("Balance sheet and income statement (subdivision=M, Q, S or Y).") },
        { QStringLiteral("/v1/scripts"),
            QStringLiteral("The add-ons installed: id, description, task, whether on.") },
        { QStringLiteral("/v1/doc/<file>/scripts"),
            QStringLiteral("The add-ons for the document's type and properties.") },
        { QStringLiteral("/v1/app/info[/<name>]"),
            QStringLiteral("Program name, version, web server version, open documents.") },
        { QStringLiteral("/v1/app/settings[/<name>]"),
            QStringLiteral("The web server's host and port.") },
        { QStringLiteral("/v1/help"), QStringLiteral("This page.") },
    };
    static const QList<QPair<QString, QString>> parameters {
        { QStringLiteral("token"),
            QStringLiteral("The access token, or the header Authorization: Bearer <token>.") },
        { QStringLiteral("format=json"), QStringLiteral("JSON instead of the page.") },
        { QStringLiteral("navigation=true"), QStringLiteral("The page with its menus.") },
        { QStringLiteral("period"),
            QStringLiteral("Q1, M3, S1, YTD, all, 2024-01-01/2024-03-31 or a list Q1,Q2.") },
        { QStringLiteral("filter"),
            QStringLiteral("A script expression on the row, as "
                           "row.value('Description').indexOf('Rent')>=0.") },
        { QStringLiteral("columns, view"), QStringLiteral("The columns of a table answer.") },
        { QStringLiteral("projectionstart"), QStringLiteral("M7 or 2024-07-01.") },
    };
    if (getReqDataFormat(request) == QLatin1String("json")) {
        QJsonArray array;
        for (const auto& route : routes)
            array.append(QJsonObject { { QStringLiteral("route"), route.first },
                { QStringLiteral("description"), route.second } });
        QJsonArray items;
        for (const auto& item : parameters)
            items.append(QJsonObject { { QStringLiteral("parameter"), item.first },
                { QStringLiteral("description"), item.second } });
        // Both lists go into one object, each under its own key, so a client gets routes and
        // parameters in a single answer.
        answerJson(response,
            QJsonObject {
                { QStringLiteral("routes"), array }, { QStringLiteral("parameters"), items } });
        return;
    }
    QString body = QStringLiteral("<table><tr><th>Route</th><th>Answer</th></tr>");
    // Escaping matters for the fixed texts too: a browser would take an unescaped placeholder for
    // an unknown tag and show nothing in its place.
    for (const auto& route : routes)
        body += QStringLiteral("<tr><td>%1</td><td>%2</td></tr>")
                    .arg(appEsc(route.first), appEsc(route.second));
    body += QStringLiteral("</table><table><tr><th>Parameter</th><th>Meaning</th></tr>");
    for (const auto& item : parameters)
        body += QStringLiteral("<tr><td>%1</td><td>%2</td></tr>")
                    .arg(appEsc(item.first), appEsc(item.second));
    body += QStringLiteral("</table>");
    // Navigation is always on here, unlike in answerValues(), where the request decides.
    answerHtml(response, htmlTemplatePage(QStringLiteral("Help"), body, true));
}
