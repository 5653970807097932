// Document routes: the open documents, a document's page, its tables and
// their rows and cells, its information, messages and previous years.
#include "kivapp/http/httprequestmapperv1.h"

#include "base/document/gruppiapplicazioni.h"
#include "base/document/kivcartella.h"
#include "base/document/structfaistatistica.h"
#include "base/files/tipofile.h"
#include "base/http/httprequest.h"
#include "base/http/httpresponse.h"
#include "base/services/msgmgr.h"
#include "base/services/tipomessaggio.h"
#include "base/services/toolmgr.h"
#include "base/storage/kivcartmgr.h"
#include "base/tables/colonnalist.h"
#include "base/tables/kdtabdati.h"
#include "base/tables/kdtadapter.h"
#include "base/tables/rigalist.h"
#include "base/tables/tableconverters.h"
#include "base/tables/tiporiga.h"
#include "kivapp/contbase/contbase.h"
#include "kivapp/http/httpdocreference.h"
#include "kivapp/http/httpurl.h"
#include "system/languagedll.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSet>

namespace {

QString docsEsc(const QString& text)
{
    return text.toHtmlEscaped();
}

// A link target of these pages: the path parts from "doc", the request's
// token and, on a page with navigation, "navigation".
QString docsTarget(const QString& url, const QStringList& parts, bool navigation)
{
    // Starts from the request's URL only to keep its token: the path is replaced as a whole, and
    // items such as format or columns are dropped so they don't carry over to another page.
    // navigation is added last, since keepOnlyToken would take it away again.
    HttpUrl target = HttpUrl::fromString(url);
    target.parts = parts;
    target.keepOnlyToken();
    if (navigation)
        target.setQueryItem(QStringLiteral("navigation"), QStringLiteral("true"));
    return target.toString();
}

QString docsJson(const QJsonArray& array)
{
    return QString::fromUtf8(QJsonDocument(array).toJson(QJsonDocument::Indented));
}

// Gives an empty string beyond the last part, so a missing part reads as one not given. A path
// that starts with a slash has an empty part 0: in /doc/F/table/T/3/Date the column Date is part
// 6.
QString docsPathPart(HttpRequestMapperV1& mapper, HttpRequest& request, int n)
{
    const QStringList parts = mapper.getReqPath(request).split(QLatin1Char('/'));
    return n < parts.size() ? parts.at(n) : QString();
}

// The type of a document in the program's source language.
QString docsType(KivCartella* document)
{
    LanguageDll* languages = LanguageDll::GetInstance();
    return GruppiApplicazioni::GetAppDescrizione(document->GetDatiBase().GetTipo(),
        languages ? languages->GetSourceCodeLanguage() : nullptr);
}

// Takes cells that are HTML already, since some hold links; plain text must go through docsEsc
// before it comes here.
QString docsTableRow(const QStringList& cells)
{
    QString row = QStringLiteral("<tr>");
    for (const QString& cell : cells)
        row += QStringLiteral("<td>") + cell + QStringLiteral("</td>");
    return row + QStringLiteral("</tr>");
}

// Escapes the names itself and leaves the table open: the caller adds the rows and then the
// closing tag.
QString docsTableHead(const QStringList& names)
{
    QString row = QStringLiteral("<table><tr>");
    for (const QString& name : names)
        row += QStringLiteral("<th>") + docsEsc(name) + QStringLiteral("</th>");
    return row + QStringLiteral("</tr>");
}

// The names are fixed and not translated. A value outside the four levels falls out of the switch
// and is given as Info.
const char* levelName(TipoMessaggio::Level level)
{
    switch (level) {
    case TipoMessaggio::Debug:
        return "Debug";
    case TipoMessaggio::Info:
        return "Info";
    case TipoMessaggio::Warning:
        return "Warning";
    case TipoMessaggio::Error:
        return "Error";
    }
    return "Info";
}

} // namespace

// The one filter for the tables these routes show. The count in handlerDoc, the list in
// handlerDocTables and the lookup in handlerDocTable all go through it, so a table left out here
// is also not found when asked for by name. A new route over tables has to start from this list to
// keep that rule. A null document gives an empty list.
QList<KDTabDati*> HttpRequestMapperV1::servedTables(KivCartella* document)
{
    QList<KDTabDati*> tables;
    if (!document)
        return tables;
    // The system keys hold the file's settings, its password verifier too.
    for (KDTabDati* table : document->GetTabDatiList(false, false))
        if (table->IsVisibile() && table->GetId() != KivCartella::IdTabellaSysKey)
            tables << table;
    return tables;
}

// Frames a finished HTML body; htmlTemplatePage escapes the title, so callers pass it raw. The
// document's menu is put in front only with navigation, and section tells which of its entries is
// shown plain.
void HttpRequestMapperV1::answerDocPage(HttpRequest& request, HttpResponse& response,
    KivCartella* document, const QString& section, const QString& title, const QString& body)
{
    const bool navigation = getReqShowNavigation(request);
    const QString menu = navigation
        ? htmlTemplateMenuDoc(document, section, urlStartDir(getReqUrl(request), 3, false))
        : QString();
    answerHtml(response, htmlTemplatePage(title, menu + body, navigation));
}

// The caller builds both forms and this picks one, so rows and body have to be kept in step; the
// JSON answer leaves out section, title and body.
void HttpRequestMapperV1::answerDocRows(HttpRequest& request, HttpResponse& response,
    KivCartella* document, const QJsonArray& rows, const QString& section, const QString& title,
    const QString& body)
{
    if (getReqDataFormat(request) == QLatin1String("json"))
        answerJsonText(response, docsJson(rows));
    else
        answerDocPage(request, response, document, section, title, body);
}

void HttpRequestMapperV1::handlerDocuments(HttpRequest& request, HttpResponse& response)
{
    const QString url = getReqUrl(request);
    const bool navigation = getReqShowNavigation(request);
    QJsonArray list;
    QString body = docsTableHead({ QStringLiteral("File"), QStringLiteral("Type") });
    // Without a document manager the answer is an empty list, not an error.
    const QList<KivCartella*> documents
        = ToolMgr::cartMgr ? ToolMgr::cartMgr->GetListaCartelle() : QList<KivCartella*>();
    for (KivCartella* document : documents) {
        // A document without a name cannot be asked for.
        if (!document || document->GetNomeFile().isEmpty())
            continue;
        const QString name = TipoFile::EstraiFileName(document->GetNomeFile(), false);
        const QString type = docsType(document);
        list.append(
            QJsonObject { { QStringLiteral("name"), name }, { QStringLiteral("type"), type } });
        body += docsTableRow(
            { htmlLink(docsTarget(url, { QStringLiteral("doc"), name }, navigation), name),
                docsEsc(type) });
    }
    body += QStringLiteral("</table>");
    if (getReqDataFormat(request) == QLatin1String("json")) {
        answerJsonText(response, docsJson(list));
        return;
    }
    answerHtml(response, htmlTemplatePage(QStringLiteral("Documents"), body, navigation));
}

void HttpRequestMapperV1::handlerDoc(HttpRequest& request, HttpResponse& response)
{
    const HttpDocReference reference(getReqDoc(request));
    if (!checkDocument(reference, response, "404 not found"))
        return;
    KivCartella* document = reference.document();
    const QString type = docsType(document);
    // The count is sent as text and taken from servedTables, so it agrees with the number of
    // entries that handlerDocTables lists.
    if (getReqDataFormat(request) == QLatin1String("json")) {
        answerJson(response,
            QJsonObject { { QStringLiteral("name"), reference.fileName() },
                { QStringLiteral("type"), type },
                { QStringLiteral("tables"), QString::number(servedTables(document).size()) } });
        return;
    }
    // The document's own page is its content menu, with or without navigation.
    const QString body
        = htmlTemplateMenuDoc(document, QString(), urlStartDir(getReqUrl(request), 2, false))
        + QStringLiteral("<p>") + docsEsc(type) + QStringLiteral("</p>");
    answerHtml(response,
        htmlTemplatePage(QStringLiteral("Document: %1").arg(reference.fileName()), body,
            getReqShowNavigation(request)));
}

void HttpRequestMapperV1::handlerDocTables(HttpRequest& request, HttpResponse& response)
{
    const HttpDocReference reference(getReqDoc(request));
    if (!checkDocument(reference, response, "404 not found"))
        return;
    KivCartella* document = reference.document();
    const QString url = getReqUrl(request);
    const bool navigation = getReqShowNavigation(request);
    QJsonArray list;
    QString body = docsTableHead(
        { QStringLiteral("Table"), QStringLiteral("Header"), QStringLiteral("Rows") });
    for (KDTabDati* table : servedTables(document)) {
        // Counts the base list, the one handlerDocTable checks row numbers against: 120 rows means
        // valid numbers 0 to 119.
        const QString rows = QString::number(table->GetNrRighe(KDTabDati::ListaBase));
        list.append(QJsonObject { { QStringLiteral("name"), table->GetNameXML() },
            { QStringLiteral("header"), table->GetHeader() }, { QStringLiteral("rows"), rows } });
        // Uses the document name as it was asked for, not reference.fileName(): with a name such
        // as F_previous the link must lead to the same year's file.
        const QString target = docsTarget(url,
            { QStringLiteral("doc"), getReqDoc(request), QStringLiteral("table"),
                table->GetNameXML() },
            navigation);
        body += docsTableRow(
            { htmlLink(target, table->GetNameXML()), docsEsc(table->GetHeader()), rows });
    }
    body += QStringLiteral("</table>");
    answerDocRows(request, response, document, list, QStringLiteral("tables"),
        QStringLiteral("Document: %1 - Tables").arg(reference.fileName()), body);
}

// Narrows down step by step and answers at the level where the path stops: the whole table, one
// row, or one cell. A table, row or column that can't be found gives a 404 naming it. A cell is
// answered as plain text whatever the format asked for.
void HttpRequestMapperV1::handlerDocTable(HttpRequest& request, HttpResponse& response)
{
    const HttpDocReference reference(getReqDoc(request));
    if (!checkDocument(reference, response, "404 not found"))
        return;
    KivCartella* document = reference.document();
    const QString name = getReqItem(request);
    KDTabDati* table = nullptr;
    // The comparison heeds case, and as the loop runs to its end, the last of several tables with
    // the same XML name would win.
    for (KDTabDati* candidate : servedTables(document))
        if (candidate->GetNameXML() == name)
            table = candidate;
    if (!table) {
        answer(response, 404, "404 not found", QByteArray(),
            QStringLiteral("404 Table not found: '%1'").arg(name));
        return;
    }
    const QString rowText = getReqValue(request);
    const QString column = docsPathPart(*this, request, 6);
    const QStringList columns = getReqColumns(request, table);
    const bool json = getReqDataFormat(request) == QLatin1String("json");
    const QString url = getReqUrl(request);
    if (rowText.isEmpty()) {
        if (json) {
            answerJsonText(response, tableToJSON(table, columns, false));
            return;
        }
        const bool navigation = getReqShowNavigation(request);
        QString body;
        if (navigation)
            body += htmlTemplateMenuTableViews(
                        table, QString::fromUtf8(request.getParameter("view")), url)
                + htmlTemplateMenuTableDataFormatsLinks(url);
        body += tableToHtml(table, columns);
        answerDocPage(request, response, document, QStringLiteral("table"),
            QStringLiteral("Document: %1 - Table: %2").arg(reference.fileName(), name), body);
        return;
    }
    // Nine digits at most keep toInt within an int, as 999999999 is below 2147483647; signs and
    // letters don't match. Whatever fails becomes -1, which the range check below turns into the
    // same 404 as a row beyond the end.
    static const QRegularExpression digits(QStringLiteral("^[0-9]{1,9}$"));
    const int row = digits.match(rowText).hasMatch() ? rowText.toInt() : -1;
    if (row < 0 || row >= table->GetNrRighe(KDTabDati::ListaBase)) {
        answer(response, 404, "404 not found", QByteArray(),
            QStringLiteral("404 Row not found: '%1'").arg(rowText));
        return;
    }
    // Success is told by the return value and not by the text, so an empty cell is answered as
    // empty while an unknown column is a 404.
    if (!column.isEmpty()) {
        QString value;
        if (!JsScripts::KDTAdapter::CampoDatiGet(table, row, column, value)) {
            answer(response, 404, "404 not found", QByteArray(),
                QStringLiteral("404 Column not found: '%1'").arg(column));
            return;
        }
        answerText(response, value);
        return;
    }
    if (json) {
        answerJsonText(
            response, JsScripts::TableConverters::tableRowToJSon(table, row, columns, false));
        return;
    }
    // tableToHtml draws a RigaList, so the row goes into a list of one that lives until the page
    // is built. The range check above makes at(row) valid, as it counted the same base list.
    RigaList one;
    one.AddRiga(*table->GetRigheMap(KDTabDati::ListaBase)->at(row), false);
    answerDocPage(request, response, document, QStringLiteral("table"),
        QStringLiteral("Document: %1 - Table: %2 - Row %3")
            .arg(reference.fileName(), name, rowText),
        tableToHtml(document, name, table->GetVisteList().GetListaCampi(), &one, columns));
}

// Both routes share one body; handlerDocInfo tells them apart by the section of the request.
void HttpRequestMapperV1::handlerDocInfos(HttpRequest& request, HttpResponse& response)
{
    handlerDocInfo(request, response);
}

// Serves three depths in one pass over the rows: everything, one section, or a single id, whose
// value is answered as plain text straight from the loop.
void HttpRequestMapperV1::handlerDocInfo(HttpRequest& request, HttpResponse& response)
{
    const HttpDocReference reference(getReqDoc(request));
    if (!checkDocument(reference, response, "404 not found"))
        return;
    KivCartella* document = reference.document();
    // On "infos" every section; on "info" the one named, or every one.
    const bool one = getReqSection(request) == QLatin1String("info");
    const QString section = one ? getReqItem(request) : QString();
    const QString id = one ? getReqValue(request) : QString();
    const QSharedPointer<StructFaiStatistica> statistics = getStatistics(document);
    // rows refers into the object that statistics holds, so the shared pointer has to stay in
    // scope until the loop is done.
    const RigaList& rows = statistics->righe;
    const QString url = getReqUrl(request);
    QJsonArray list;
    QString body = docsTableHead({ QStringLiteral("Section"), QStringLiteral("Id"),
        QStringLiteral("Description"), QStringLiteral("Value") });
    for (int i = 0; i < rows.count(); ++i) {
        const TipoRiga* row = rows.at(i);
        const QString rowSection = row->CampoDatiGetString(StructFaiStatistica::NcdSectionXml);
        const QString rowId = row->CampoDatiGetString(StructFaiStatistica::NcdIdXml);
        // A row without an id can't be linked to or asked for, so it is left out of the list as
        // well.
        if (rowId.isEmpty() || (!section.isEmpty() && rowSection != section))
            continue;
        const QString value = row->CampoDatiGetString(StructFaiStatistica::NcdValueXml);
        if (!id.isEmpty()) {
            if (rowId == id) {
                answerText(response, value);
                return;
            }
            // Once an id is asked for, rows that don't match add nothing to the list, so running
            // off the end of the loop means the id wasn't found.
            continue;
        }
        const QString description = row->CampoDatiGetString(StructFaiStatistica::NcdDescription);
        list.append(QJsonObject { { QStringLiteral("section"), rowSection },
            { QStringLiteral("id"), rowId }, { QStringLiteral("description"), description },
            { QStringLiteral("value"), value } });
        // Built without navigation, as the target answers with a bare value and not with a page.
        const QString target = docsTarget(url,
            { QStringLiteral("doc"), getReqDoc(request), QStringLiteral("info"), rowSection,
                rowId },
            false);
        // The page shows NcdValue, while the JSON and the single value above use NcdValueXml.
        body += docsTableRow({ docsEsc(rowSection), htmlLink(target, rowId), docsEsc(description),
            docsEsc(row->CampoDatiGetString(StructFaiStatistica::NcdValue)) });
    }
    body += QStringLiteral("</table>");
    // A found id has returned already, so an id that gets here is unknown; section A with id B is
    // then named 'A/B' in the 404. A section without rows is a 404 too, but a request for
    // everything that finds no rows gives an empty table.
    if (!id.isEmpty() || (!section.isEmpty() && list.isEmpty())) {
        answer(response, 404, "404 not found", QByteArray(),
            QStringLiteral("404 Info not found: '%1'")
                .arg(id.isEmpty() ? section : section + QLatin1Char('/') + id));
        return;
    }
    answerDocRows(request, response, document, list, QStringLiteral("infos"),
        QStringLiteral("Document: %1 - Info").arg(reference.fileName()), body);
}

void HttpRequestMapperV1::handlerDocMessages(HttpRequest& request, HttpResponse& response)
{
    const HttpDocReference reference(getReqDoc(request));
    if (!checkDocument(reference, response, "404 not found"))
        return;
    KivCartella* document = reference.document();
    QJsonArray list;
    QString body = docsTableHead({ QStringLiteral("Level"), QStringLiteral("Position"),
        QStringLiteral("Value"), QStringLiteral("Message") });
    if (ToolMgr::msgMgr) {
        for (const auto& entry : ToolMgr::msgMgr->GetListaMessaggiConId(document)) {
            const TipoMessaggio& message = entry.second;
            const QString level = QLatin1String(levelName(message.level));
            const QString position = message.FormattaRigaColonna(false).trimmed();
            list.append(QJsonObject { { QStringLiteral("level"), level },
                { QStringLiteral("position"), position },
                { QStringLiteral("value"), message.valore },
                { QStringLiteral("text"), message.testo } });
            body += docsTableRow(
                { level, docsEsc(position), docsEsc(message.valore), docsEsc(message.testo) });
        }
    }
    body += QStringLiteral("</table>");
    answerDocRows(request, response, document, list, QStringLiteral("messages"),
        QStringLiteral("Document: %1 - Messages").arg(reference.fileName()), body);
}

// Walks back one year at a time and must release what it opens: current is either the document
// itself, which is not released here, or a year this handler has to give back.
void HttpRequestMapperV1::handlerDocPreviousYears(HttpRequest& request, HttpResponse& response)
{
    const QString name = getReqDoc(request);
    const HttpDocReference reference(name);
    if (!checkDocument(reference, response, "404 not found"))
        return;
    KivCartella* document = reference.document();
    const QString url = getReqUrl(request);
    const bool navigation = getReqShowNavigation(request);
    QJsonArray list;
    QString body = docsTableHead({ QStringLiteral("Name"), QStringLiteral("File") });
    // The chain is walked once, each file read once: it ends at a file
    // already listed (by its canonical path), at a year that needs a
    // password, and after 99 years.
    QSet<QString> seen { HttpDocReference::CanonicalPath(document) };
    KivCartella* current = document;
    for (int back = 1; back <= 99; ++back) {
        bool locked = false;
        // The earlier year is fetched before current is released, because PreviousYear is given
        // current to start from. With two earlier years B and C the steps are: B opened; C opened,
        // B released; null returned, C released.
        KivCartella* year = HttpDocReference::PreviousYear(current, seen, locked);
        if (current != document)
            KivCartMgr::RilasciaRiferimento(current);
        current = year;
        if (!year)
            break;
        // Gives F_previous for the first year back, then F_p2, F_p3 and so on; the same names
        // serve as the document part of the links.
        const QString yearName
            = name + (back == 1 ? QStringLiteral("_previous") : QStringLiteral("_p%1").arg(back));
        const QString file = TipoFile::EstraiFileName(year->GetNomeFile(), false);
        list.append(
            QJsonObject { { QStringLiteral("name"), yearName }, { QStringLiteral("file"), file } });
        body += docsTableRow(
            { htmlLink(docsTarget(url, { QStringLiteral("doc"), yearName }, navigation), yearName),
                docsEsc(file) });
    }
    // Holds a year only when the walk stops at the limit of 99; after a break current is null and
    // the last year has been released inside the loop.
    if (current && current != document)
        KivCartMgr::RilasciaRiferimento(current);
    body += QStringLiteral("</table>");
    answerDocRows(request, response, document, list, QStringLiteral("previousyears"),
        QStringLiteral("Document: %1 - Previous Years").arg(reference.fileName()), body);
}
