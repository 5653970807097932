/*
 * Turns table cells, row-list names and column names into the form used outside the program, and
 * back where names are looked up. Cell reads by name first resolve the column to its field number,
 * then read the internal text at a position and convert it by the column's value type. Each call
 * works from its arguments alone, and a null table is answered with an empty or default result.
 * showExtract is the one method that creates something: a selection table, trimmed to the chosen
 * rows and then shown.
 */
#include "base/tables/kdtadapter.h"

#include "base/document/kivcartella.h"
#include "base/services/apptext.h"
#include "base/services/iwindowmanager.h"
#include "base/services/toolmgr.h"
#include "base/tables/campomimetype.h"
#include "base/tables/colonnevistecontainer.h"
#include "base/tables/kdtabdati.h"
#include "base/tables/rigalist.h"
#include "base/tables/tipocolonna.h"
#include "base/tables/tipodefcampo.h"
#include "base/values/tabdatiposition.h"
#include "system/cdate.h"
#include "system/ctime.h"

namespace {

// Both directions of the name lookup take the standard names from here, so a name given out by
// getRowListName is recognised by getRowListId.
QString standardName(AppText::TextId id)
{
    return AppText(id, -1).source();
}

} // namespace

namespace JsScripts {

bool KDTAdapter::CampoDatiGet(KDTabDati* table, int listId, int row, int ncd, QString& out)
{
    out.clear();
    if (!table || !table->ContainsListId(listId) || row < 0)
        return false;
    const TabDatiPosition p(table->GetId(), listId, row, ncd, TabDatiPosition::SourceNone);
    if (!table->CampoDatiGet(p, out)) {
        // Cleared again, since the failed read may have left text behind.
        out.clear();
        return false;
    }
    out = exchangeValue(out, table->GetColonna(ncd).GetDefCampo().tipo);
    return true;
}

bool KDTAdapter::CampoDatiGet(
    KDTabDati* table, int listId, int row, const QString& column, QString& out)
{
    out.clear();
    // One look-up: scripts read cells by name in loops over whole tables.
    const int ncd = table ? table->GetColonnaNcdByXmlName(column) : -1;
    // Covers the null table too, which was given -1 above.
    if (ncd == -1)
        return false;
    return CampoDatiGet(table, listId, row, ncd, out);
}

bool KDTAdapter::CampoDatiGet(KDTabDati* table, int row, const QString& column, QString& out)
{
    return CampoDatiGet(table, KDTabDati::ListaBase, row, column, out);
}

bool KDTAdapter::CampoDatiGet(KDTabDati* table, int row, int ncd, QString& out)
{
    return CampoDatiGet(table, KDTabDati::ListaBase, row, ncd, out);
}

// Reads the cell itself instead of calling CampoDatiGet, whose conversion would already have
// replaced a text attachment by its content.
bool KDTAdapter::CampoDatiGetLegacy(
    KDTabDati* table, int listId, int row, const QString& column, QString& out)
{
    out.clear();
    const int ncd = table ? table->GetColonnaNcdByXmlName(column) : -1;
    if (ncd == -1 || !table->ContainsListId(listId) || row < 0)
        return false;
    const TabDatiPosition p(table->GetId(), listId, row, ncd, TabDatiPosition::SourceNone);
    if (!table->CampoDatiGet(p, out)) {
        out.clear();
        return false;
    }
    const int tipo = table->GetColonna(ncd).GetDefCampo().tipo;
    if (tipo == TVC_DATA || tipo == TVC_ORA)
        out = exchangeValue(out, tipo);
    return true;
}

QString KDTAdapter::exchangeValue(const QString& internal, int valueType)
{
    switch (valueType) {
    case TVC_DATA:
        return CDate::ToIsoDate(internal);
    case TVC_ORA:
        return CTime::ToIsoTime(internal);
    case TVC_MIME: {
        // An empty cell skips the parsing.
        if (internal.isEmpty())
            return internal;
        CampoMimeType mime;
        // A value that is not an attachment stays as it is.
        if (mime.FromJson(internal) && mime.isAttachmentText(QString()))
            return mime.GetAttachmentString(QString());
        return internal;
    }
    default:
        return internal;
    }
}

QString KDTAdapter::getRowListName(KDTabDati* table, int listId)
{
    if (table && table->ContainsListId(listId)) {
        // A list's own name goes before the standard one, even for the three standard lists.
        const QString own = table->GetRigheMap(listId)->nomeXml;
        if (!own.isEmpty())
            return own;
    }
    switch (listId) {
    case KDTabDati::ListaBase:
        return standardName(AppText::RIGALIST_LIST_BASE);
    case KDTabDati::ListaTemplates:
        return standardName(AppText::RIGALIST_LIST_TEMPLATES);
    case KDTabDati::ListaArchivio:
        return standardName(AppText::RIGALIST_LIST_ARCHIVIO);
    default:
        // A list with id 7 and no name of its own becomes "_7", which getRowListId reads back as
        // 7.
        return QLatin1Char('_') + QString::number(listId);
    }
}

int KDTAdapter::getRowListId(KDTabDati* table, const QString& name)
{
    if (table) {
        // Own names are tried first, so a list that calls itself by a standard name is found
        // before the standard list of that name.
        for (int id : table->GetRigheMapId()) {
            if (table->GetRigheMap(id)->nomeXml == name)
                return id;
        }
    }
    if (name == standardName(AppText::RIGALIST_LIST_BASE))
        return KDTabDati::ListaBase;
    if (name == standardName(AppText::RIGALIST_LIST_TEMPLATES))
        return KDTabDati::ListaTemplates;
    if (name == standardName(AppText::RIGALIST_LIST_ARCHIVIO))
        return KDTabDati::ListaArchivio;
    if (name.startsWith(QLatin1Char('_'))) {
        bool ok = false;
        const int id = name.midRef(1).toInt(&ok, 10);
        // Zero and negative numbers are turned down, because 0 is the answer for an unknown name:
        // "_7" gives 7, while "_0", "_-3" and "_x" give 0.
        if (ok && id > 0)
            return id;
    }
    return 0;
}

ColonnaList KDTAdapter::getTableColumns(KDTabDati* table, const QStringList& columns)
{
    if (!table)
        return ColonnaList();
    const ColonnaList& campi = table->GetVisteList().GetListaCampi();
    if (columns.isEmpty())
        return campi;
    ColonnaList scelte;
    for (const QString& nome : columns) {
        const int ncd = table->GetColonnaNcdByXmlName(nome);
        // Unknown names are skipped without a sign, so the result can be shorter than the request,
        // or empty.
        if (ncd != -1)
            scelte.append(table->GetColonna(ncd));
    }
    return scelte;
}

void KDTAdapter::showExtract(
    KDTabDati* table, int listId, const QList<int>& kept, const QString& header)
{
    KivCartella* document = table ? table->GetCartella() : nullptr;
    // The selection table is made by the document; a table without one shows nothing.
    KDTabDati* extract
        = document ? document->CreateTabDatiSelezione(table->GetId(), listId) : nullptr;
    if (!extract)
        return;
    // The views are held in a reset while rows go, so they do not follow each single removal.
    extract->NotifyViewBeginResetTable();
    RigaList* rows = extract->GetRigheMap(KDTabDati::ListaBase);
    // Runs from the end so that a removal does not shift the rows still to be checked. With five
    // rows and 1 and 3 kept, rows 4, 2 and 0 go in that order. The order of kept plays no part,
    // and an empty list leaves no rows.
    for (int i = rows->count() - 1; i >= 0; --i) {
        if (!kept.contains(i))
            rows->DeleteRiga(i);
    }
    extract->NotifyViewEndResetTable(false);
    if (!header.isEmpty())
        extract->SetHeader(header);
    // Only in a window that shows the document already: a script opens none
    // and brings none to the front.
    if (IWindowManager* windows = ToolMgr::GetWinMgr())
        windows->showDataUnitInWindow(document, extract->GetId(), -1, 0);
}

} // namespace JsScripts
