// Links from a row to a file or a web page, kept in the column "DocLink"
// relative to the document's folder. Only web addresses and files with an
// extension the settings call secure are handed to the desktop.
#include "ui/tableview/tabdatiview.h"

#include "base/document/kivcartella.h"
#include "base/files/tipofile.h"
#include "base/models/kivtablemodel.h"
#include "base/services/appcommonfiletypes.h"
#include "base/services/appmsg.h"
#include "base/services/impostazionibase.h"
#include "base/services/msgmgr.h"
#include "base/services/toolmgr.h"
#include "base/tables/kdtabdati.h"
#include "base/tables/tiporiga.h"
#include "system/systemmsg.h"
#include "ui/widgets/kivtableview.h"

#include <QDesktopServices>
#include <QFileDialog>
#include <QFileInfo>
#include <QUrl>

namespace {

// storeLink writes this field and currentLink reads it back, so both must use the same number.
constexpr int NcdDocLink = 1027;
constexpr int ExtractId = 1000;

const QString& linkSection()
{
    static const QString section = QStringLiteral("CONTA");
    return section;
}

const QString& linkGroup()
{
    static const QString group = QStringLiteral("LINKDOC_LASTDIR");
    return group;
}

// Adding and removing are limited to tables 103 and 106; LinkOpenEnabled accepts a wider set.
bool takesLinks(int tableId)
{
    return tableId == 103 || tableId == 106;
}

} // namespace

// Resolves an extract to the table its rows came from, so that links can be opened from it too.
// With id 1000, a copy id of 0 and an origin id of 103 the result is 103; with origin 105 it stays
// 1000. Without a table it is 0, which LinkOpenEnabled does not accept.
int TabDatiView::linkTableId() const
{
    KDTabDati* table = GetTabDati();
    if (!table)
        return 0;
    if (table->GetId() == ExtractId) {
        const int source = table->GetIdTabellaCopia() > 0 ? table->GetIdTabellaCopia()
                                                          : table->GetIdTabellaOrigine();
        if (source == 100 || source == 101 || source == 103 || source == 110)
            return source;
    }
    return table->GetId();
}

// An empty result stands for both "no row" and "row without a link"; callers treat the two alike.
// The empty bottom line is ruled out before the row is read from the model.
QString TabDatiView::currentLink() const
{
    const QModelIndex current = tbvVista->currentIndex();
    if (!model || !current.isValid() || model->isEmptyBottomLine(current.row()))
        return QString();
    return model->retrieveRiga(current.row()).CampoDatiGetString(NcdDocLink);
}

// Tests the table's own id, not linkTableId, so an extract can open links but cannot be given new
// ones.
bool TabDatiView::LinkAddEnabled()
{
    KDTabDati* table = GetTabDati();
    const QModelIndex current = tbvVista->currentIndex();
    if (!table || !model || !takesLinks(table->GetId()) || !current.isValid())
        return false;
    // The empty bottom line qualifies because LinkAdd appends a real row for it; an existing row
    // must be unprotected.
    return model->isEmptyBottomLine(current.row())
        || model->retrieveRiga(current.row()).protezione == TipoRiga::NonProtetta;
}

bool TabDatiView::LinkOpenEnabled()
{
    const int id = linkTableId();
    const bool carries = id == 103 || id == 106 || id == 111 || id == 120;
    return carries && tbvVista->currentIndex().isValid() && !currentLink().isEmpty();
}

bool TabDatiView::LinkRemoveEnabled()
{
    KDTabDati* table = GetTabDati();
    return table && takesLinks(table->GetId()) && tbvVista->currentIndex().isValid()
        && !currentLink().isEmpty();
}

// Reads the whole row, changes one field in the local copy and saves the row back through the
// undo-aware call. An empty link clears the field. The change is announced after the save has
// succeeded, never on a false return.
bool TabDatiView::storeLink(const QString& link)
{
    KDTabDati* table = GetTabDati();
    KivCartella* cartella = table ? table->GetCartella() : nullptr;
    const int row = currentRow();
    if (!cartella || row < 0)
        return false;
    TipoRiga riga;
    if (!table->RigaGet(row, riga))
        return false;
    riga.CampoDatiSet(NcdDocLink, link);
    if (!cartella->TabDatiSalvaRigaConUndoEConNotify(table, row, riga))
        return false;
    cartella->ChangeNotifyAfterCommand(true);
    return true;
}

void TabDatiView::LinkAdd()
{
    KDTabDati* table = GetTabDati();
    KivCartella* cartella = table ? table->GetCartella() : nullptr;
    if (!cartella || !LinkAddEnabled())
        return;
    const int row = currentRow();
    // Asked before the file dialog, so the user does not pick a file for a cell that cannot be
    // edited. LinkAddEnabled has already ruled out a null model.
    if (!tableCheckBeforeEdit(model->indexNcd(row, NcdDocLink)))
        return;
    QString start;
    const QString existing = currentLink();
    // The dialog starts at the file already linked, or else in the folder remembered from the last
    // choice.
    if (!existing.isEmpty()) {
        start = cartella->absoluteFilePath(existing);
    } else {
        QString last;
        cartella->SysKey_GetValue(last, linkSection(), linkGroup(), QString());
        start = cartella->absoluteFilePath(last);
    }
    const QString filter
        = AppCommonFileTypes(AppCommonFileTypes::SecureExtensions).FileFilterString();
    const QString chosen = QFileDialog::getOpenFileName(this, QString(), start, filter);
    // Cancelling leaves the table untouched: the new row is appended after this point.
    if (chosen.isEmpty())
        return;
    // A link to a file of another kind is refused when it is opened.
    if (model->isEmptyBottomLine(row))
        addNewLine();
    cartella->SysKey_SetValue(TipoFile::EstraiPath(chosen), linkSection(), linkGroup(), QString());
    storeLink(cartella->relativeFilePath(chosen));
}

void TabDatiView::LinkOpen()
{
    if (LinkOpenEnabled())
        LinkOpen(currentLink());
}

void TabDatiView::LinkOpen(QString filePath)
{
    filePath = filePath.trimmed();
    KDTabDati* table = GetTabDati();
    if (filePath.isEmpty() || !table)
        return;
    // Case-sensitive on purpose: anything else is taken for a file path and
    // must pass the extension check.
    if (filePath.startsWith(QLatin1String("http://"))
        || filePath.startsWith(QLatin1String("https://"))) {
        QDesktopServices::openUrl(QUrl(filePath, QUrl::TolerantMode));
        return;
    }
    KivCartella* cartella = table->GetCartella();
    const QString path = cartella ? cartella->absoluteFilePath(filePath) : filePath;
    // Without settings the result is false, so no file is opened.
    const bool secure = ToolMgr::impostazioniBase
        && ToolMgr::impostazioniBase->IsSecureFileExt(TipoFile::EstraiEstensione(path));
    if (!secure) {
        if (ToolMgr::msgMgr)
            ToolMgr::msgMgr->Aggiungi(
                path, QString(AppMsg(AppMsg::CANNOTOPENLINK_UNSECUREEXT, -1)), nullptr);
        return;
    }
    // Also false for a folder, which gets the same message as a missing file.
    if (!QFileInfo(path).isFile()) {
        if (ToolMgr::msgMgr)
            ToolMgr::msgMgr->Aggiungi(SystemMsg(SystemMsg::ERR_FILENONTROVATO, -1), path, cartella);
        return;
    }
    QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

void TabDatiView::LinkRemove()
{
    KDTabDati* table = GetTabDati();
    if (!table || !LinkRemoveEnabled())
        return;
    // LinkRemoveEnabled needs a non-empty currentLink, which in turn needs a model and a real row,
    // so model can be used here without a further test.
    if (!tableCheckBeforeEdit(model->indexNcd(currentRow(), NcdDocLink)))
        return;
    storeLink(QString());
}
