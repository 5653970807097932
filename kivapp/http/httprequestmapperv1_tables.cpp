#include "kivapp/http/httprequestmapperv1.h"

#include "base/http/httpresponse.h"
#include "base/tables/colonnalist.h"
#include "base/tables/kdtabdati.h"
#include "base/tables/kdtadapter.h"
#include "base/tables/rigalist.h"
#include "base/tables/tableconverters.h"
#include "base/tables/tablehtmlwriter.h"
#include "base/tables/tablejsonwriter.h"
#include "kivapp/contbase/journal/journaltransactions.h"
#include "system/cstringconversione.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

#include <memory>

namespace {

// The table's XML name as a field name: letters, digits and "_" only.
QString safeName(const QString& name)
{
    QString safe = name;
    safe.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9_]")), QStringLiteral("_"));
    return safe.isEmpty() ? QStringLiteral("Table") : safe;
}

// Columns were named but none of them exists: the output has no columns,
// rather than every column as an empty choice would give.
bool noneOfTheNamed(KDTabDati* table, const QStringList& columns)
{
    return !columns.isEmpty()
        && JsScripts::KDTAdapter::getTableColumns(table, columns).length() == 0;
}

// The page that carries the table is XML: only the character references
// of XML itself.
QString xmlReferences(QString text)
{
    return text.replace(QLatin1String("&nbsp;"), QLatin1String("&#160;"));
}

} // namespace

QString HttpRequestMapperV1::tableToJSON(KivCartella* document, const QString& name,
    const ColonnaList& columns, RigaList* rows, const QStringList& shown, bool keepEmpty) const
{
    KDTabDati table(document, 0);
    table.SetNameXML(safeName(name));
    table.GetVisteList().SetVista(columns);
    if (rows)
        table.SetRighe(rows);
    return tableToJSON(&table, shown, keepEmpty);
}

QString HttpRequestMapperV1::tableToJSON(
    KDTabDati* table, QStringList columns, bool keepEmpty) const
{
    if (!table)
        return QStringLiteral("[]");
    if (noneOfTheNamed(table, columns)) {
        QJsonArray rows;
        for (int i = 0; i < table->GetNrRighe(KDTabDati::ListaBase); ++i)
            rows.append(QJsonObject());
        return QString::fromUtf8(QJsonDocument(rows).toJson(QJsonDocument::Indented));
    }
    const QString json = JsScripts::TableConverters::tableToJSon(table, columns, keepEmpty);
    return json.isEmpty() ? QStringLiteral("[]") : json;
}

QString HttpRequestMapperV1::tableToHtml(KivCartella* document, const QString& name,
    const ColonnaList& columns, RigaList* rows, const QStringList& shown) const
{
    KDTabDati table(document, 0);
    table.SetNameXML(safeName(name));
    table.GetVisteList().SetVista(columns);
    if (rows)
        table.SetRighe(rows);
    return tableToHtml(&table, shown);
}

QString HttpRequestMapperV1::tableToHtml(KDTabDati* table, QStringList columns) const
{
    if (!table)
        return QString();
    using JsScripts::TableConverters;
    if (noneOfTheNamed(table, columns))
        return xmlReferences(TableConverters::htmlPageStart(table->GetNameXML(), false)
            + QLatin1String("<table></table>") + TableConverters::htmlPageEnd());
    return xmlReferences(TableConverters::tableToHtml(table, columns, false));
}

void HttpRequestMapperV1::answerJournalJson(HttpResponse& response, KivCartella* document,
    const QSharedPointer<JournalTransactions>& journal, const QStringList& shown) const
{
    // The columns are chosen now, from a table of the journal's columns
    // alone; the rows are read in place from the shared journal, which a
    // rebuild of the document's journal replaces but never changes.
    KDTabDati columnsOf(document, 0);
    columnsOf.SetNameXML(QStringLiteral("Journal"));
    if (journal)
        columnsOf.GetVisteList().SetVista(journal->columns);
    RigaList* rows = journal ? &journal->lines : nullptr;
    auto writer = std::make_shared<JsScripts::TableJsonWriter>(&columnsOf, shown, rows, false);
    response.setStatus(200, "ok");
    response.setHeader("Content-Type", "application/json; charset=utf-8");
    bool more = true;
    response.setBodySource([writer, journal, more](QByteArray& part) mutable {
        // About 64 K characters a part: small beside the journal, large
        // beside a row.
        if (!more)
            return true;
        QString text;
        more = writer->next(text, 64 * 1024);
        part += text.toUtf8();
        return true;
    });
}

bool HttpRequestMapperV1::answerJournalHtml(HttpResponse& response, KivCartella* document,
    const QSharedPointer<JournalTransactions>& journal, const QStringList& shown,
    const QString& title, const QString& menus, bool navigation) const
{
    KDTabDati columnsOf(document, 0);
    columnsOf.SetNameXML(QStringLiteral("Journal"));
    if (journal)
        columnsOf.GetVisteList().SetVista(journal->columns);
    // The page of every answer and, inside it, the table's own page are
    // written at once; only the table is made while it is sent.
    using JsScripts::TableConverters;
    const QString empty = htmlTemplatePage(title, QString(), navigation);
    const QString pageEnd = QStringLiteral("</body></html>\n");
    const QString tail = TableConverters::htmlPageEnd() + pageEnd;
    if (noneOfTheNamed(&columnsOf, shown) || !empty.endsWith(pageEnd))
        return false;
    RigaList* rows = journal ? &journal->lines : nullptr;
    auto writer = std::make_shared<JsScripts::TableHtmlWriter>(&columnsOf, shown, rows);
    response.setStatus(200, "ok");
    response.setHeader("Content-Type", "text/html; charset=utf-8");
    response.write(CStringConversione::XMLCharsOnly(empty.left(empty.size() - pageEnd.size())
        + menus + TableConverters::htmlPageStart(columnsOf.GetNameXML(), false))
                       .toUtf8());
    bool more = true;
    bool ended = false;
    response.setBodySource([writer, journal, more, ended, tail](QByteArray& part) mutable {
        if (ended)
            return true;
        if (!more) {
            part += tail.toUtf8();
            ended = true;
            return true;
        }
        QString text;
        more = writer->next(text, 64 * 1024);
        // As the pages answered whole: what XML cannot hold is left out.
        part += CStringConversione::XMLCharsOnly(xmlReferences(text)).toUtf8();
        return true;
    });
    return true;
}
