/*
 * Adapts one table to Qt's item model: rows and cells are read from the table when asked for, and
 * view positions are turned into field numbers through vista, the model's own copy of a view. An
 * edit passes from setData to setCampoDati, which writes to the table and files an undo step with
 * the document. The views hear of changes by the way back: the table's signals reach the kdt
 * slots, which send the matching Qt signals. A reset or a change of column count must therefore
 * replace vista between the begin and end of a model reset.
 */
#include "base/models/kivtablemodel.h"

#include "base/document/kivcartella.h"
#include "base/models/kivsortfilterproxymodel.h"
#include "base/services/waittooltypeahead.h"
#include "base/tables/kdtabdati.h"
#include "base/tables/rigalist.h"
#include "base/undo/contenitoreundo.h"
#include "base/undo/operazioneundo.h"
#include "base/undo/storiaundo.h"
#include "system/languagedll.h"

#include <atomic>

namespace {

// A number per model for the process's lifetime: an address could be reused
// by a later model, and should not leave the process.
quint64 nextClipboardId()
{
    static std::atomic<quint64> counter { 0 };
    // The first number is 1. A paste compares it with the number stored on the clipboard to tell
    // whether the cells came from this same model.
    return ++counter;
}

} // namespace

KivTableModel::KivTableModel(QObject* parent)
    : QAbstractTableModel(parent)
    , clipboardId(nextClipboardId())
{
}

KivTableModel::KivTableModel(KDTabDati* table, QObject* parent)
    : QAbstractTableModel(parent)
    , clipboardId(nextClipboardId())
{
    setTabDati(table);
}

KivTableModel::~KivTableModel()
{
    // Deleting the proxy fires its destroyed signal, whose handler writes to the proxy member, so
    // this has to happen here while the model's members still exist. A null proxy is harmless.
    delete proxy;
}

// Later calls return the existing proxy and ignore their parent argument.
KivSortfilterProxyModel* KivTableModel::createSortFilterProxy(QObject* parent)
{
    if (proxy)
        return proxy;
    proxy = new KivSortfilterProxyModel(parent);
    // The proxy's Qt parent may delete it before the model goes; clearing the pointer then keeps
    // the destructor from deleting it a second time.
    connect(proxy, &QObject::destroyed, this, [this]() { proxy = nullptr; });
    proxy->setSourceKivTableModel(this);
    return proxy;
}

int KivTableModel::getNumeroRigaTabDati(int row) const
{
    // An idle proxy keeps the source order, so the row passes through unchanged. While it sorts or
    // filters, a row outside the proxy gives -1, which callers must expect.
    if (proxy && proxy->isFilteringOrSorting())
        return proxy->mapRowToModel(row);
    return row;
}

void KivTableModel::setStringFilter(const QString& text)
{
    if (!proxy)
        return;
    proxy->setStringFilter(text);
    emit layoutChanged();
}

// A null table detaches the model: vista keeps its old content, but rowCount and columnCount
// answer 0.
void KivTableModel::setTabDati(KDTabDati* newTable)
{
    // The old table's signals must stop first, or its changes would be relayed as changes of the
    // new one. This also keeps the slots from running twice when the same table is set again.
    if (table)
        disconnect(table, nullptr, this, nullptr);
    table = newTable;
    if (!table)
        return;
    connect(table, &KDTabDati::BeginInsertRows, this, &KivTableModel::kdtBeginInsertRows);
    connect(table, &KDTabDati::BeginRemoveRows, this, &KivTableModel::kdtBeginRemoveRows);
    connect(table, &KDTabDati::BeginResetTable, this, &KivTableModel::kdtBeginResetTable);
    connect(table, &KDTabDati::FieldDataChanged, this, &KivTableModel::kdtFieldDataChanged);
    connect(table, &KDTabDati::EndInsertRows, this, &KivTableModel::kdtEndInsertRows);
    connect(table, &KDTabDati::EndRemoveRows, this, &KivTableModel::kdtEndRemoveRows);
    connect(table, &KDTabDati::EndResetTable, this, &KivTableModel::kdtEndResetTable);
    connect(table, &KDTabDati::HeaderDataChanged, this, &KivTableModel::kdtHeaderDataChanged);
    connect(table, &KDTabDati::ResetTable, this, &KivTableModel::kdtResetTable);
    connect(table, &KDTabDati::RowDataChanged, this, &KivTableModel::kdtRowDataChanged);
    connect(table, &KDTabDati::ColumnDataChanged, this, &KivTableModel::kdtColumnDataChanged);
    connect(table, &KDTabDati::AllDataChanged, this, &KivTableModel::kdtAllDataChanged);
    retakeDefaultView();
}

// Needs a table. It changes the number of columns without telling the views, so the reset slots
// call it inside a begin and end pair.
void KivTableModel::retakeDefaultView()
{
    ColonneVisteContainer& viste = table->GetVisteList();
    const int nr = viste.GetDefaultNrVista();
    vista = viste.GetVista(nr);
    viste.SetDefaultNrVista(nr);
}

// Counts the stored rows only; rowCount may add the empty bottom line. Code that reads or signals
// real rows has to use this count.
int KivTableModel::tableRowCount() const
{
    return table ? table->GetNrRighe(KDTabDati::ListaBase) : 0;
}

// Gives the table's own row, not a copy. The empty bottom line has no stored row and gives null
// too. Edits in this model work on a copy taken with RigaGet instead.
const TipoRiga* KivTableModel::rowAt(int row) const
{
    if (!table || row < 0 || row >= tableRowCount())
        return nullptr;
    return table->GetRigheMap(KDTabDati::ListaBase)->at(row);
}

KivCartella* KivTableModel::document() const
{
    return table ? table->GetCartella() : nullptr;
}

TabDatiPosition KivTableModel::cellPosition(
    int row, int ncd, TabDatiPosition::SourceRequest kind) const
{
    return TabDatiPosition(table ? table->GetId() : 0, KDTabDati::ListaBase, row, ncd, kind);
}

// Takes ownership in both cases: callers release their pointer into this call, so without a
// document to keep the step the container has to be deleted here.
void KivTableModel::fileUndo(ContenitoreUndo* container)
{
    if (KivCartella* cartella = document())
        cartella->GetStoriaUndo().AggiungiRilasciaOperazioneUndo(container);
    else
        delete container;
}

int KivTableModel::rowCount(const QModelIndex& parent) const
{
    // A valid parent means a cell, and cells of a flat table have no children.
    if (!table || parent.isValid())
        return 0;
    const int n = tableRowCount();
    // The extra line is offered only where typing may create a row. With 5 stored rows an
    // unprotected table of this kind reports 6, and row 5 is the empty line.
    const bool bottomLine = !table->IsTabProtetta()
        && (table->IsSalvaConRighe() || table->GetId() == KivDataUnit::IdTabellaTesti);
    return bottomLine ? n + 1 : n;
}

int KivTableModel::columnCount(const QModelIndex& parent) const
{
    if (!table || parent.isValid())
        return 0;
    return vista.length();
}

bool KivTableModel::isEmptyBottomLine(int row) const
{
    return row >= tableRowCount();
}

void KivTableModel::setVistaAttuale(int nrVista)
{
    if (!table)
        return;
    vista = table->GetVisteList().GetVista(nrVista);
    table->GetVisteList().SetDefaultNrVista(nrVista);
}

int KivTableModel::getNrVistaAttuale() const
{
    return table ? vista.GetNrVista() : 0;
}

TipoColonna KivTableModel::retrieveColonna(int column) const
{
    return vista.GetColonnaAtPosition(column);
}

TipoRiga KivTableModel::retrieveRiga(int row) const
{
    TipoRiga riga;
    if (table)
        table->RigaGet(row, riga);
    return riga;
}

// Takes a field number, not a view position. Both copies are changed: vista for what is shown now,
// the stored view so that the value is still there when vista is next taken from the table.
void KivTableModel::SetColonnaParametro(int ncd, TipoColonna::colParam param, const QString& value)
{
    if (!table)
        return;
    vista.SetColonnaParametro(ncd, param, value);
    table->GetVisteList().SetColonnaParametro(vista.GetNrVista(), ncd, param, value);
    if (KivCartella* cartella = document())
        cartella->SetModified(true);
}

QModelIndex KivTableModel::indexNcd(int row, int ncd) const
{
    // In a table with no rows, row 0 is valid only if there is an empty bottom line; otherwise
    // index returns an invalid index.
    if (row < 0 || row >= tableRowCount())
        row = 0;
    const int pos = vista.GetPosizioneInLista(ncd);
    if (pos < 0)
        return QModelIndex();
    return index(row, pos);
}

bool KivTableModel::getCampoDati(int row, int column, QString& out) const
{
    // Cleared first, so a caller that ignores a false result from the checks below reads an empty
    // text and not its old content.
    out.clear();
    if (!table)
        return false;
    const TipoColonna colonna = vista.GetColonnaAtPosition(column);
    if (!colonna.IsValid())
        return false;
    return table->CampoDatiGet(row, colonna.GetNrCampoDati(), out);
}

// Expects text already in internal form; setData and the paste convert it beforehand. Without undo
// nothing is filed and no row is appended: the paste uses this and records whole rows in a
// container of its own.
bool KivTableModel::setCampoDati(int row, int column, QString& text, bool undo)
{
    if (!table)
        return false;
    const TipoColonna colonna = vista.GetColonnaAtPosition(column);
    if (!colonna.IsValid())
        return false;
    const int ncd = colonna.GetNrCampoDati();
    const TabDatiPosition position = cellPosition(row, ncd, TabDatiPosition::SourceEdit);
    if (!undo)
        return table->CampoDatiSet(position, text);

    // Held by a unique pointer so that a refused write drops the step together with anything the
    // append put in it.
    auto container
        = std::make_unique<ContenitoreUndo>(document(), AppText(AppText::UNDO_MODIFICA, -1));
    bool appended = false;
    if (row >= tableRowCount()) {
        // Only the row just past the end can be appended; further down the
        // table refuses the write below.
        appended
            = row == tableRowCount() && table->RigaAppendSePossibileConUndo(container.get(), ncd);
        if (appended)
            emit RigaAppendedOnSetCampoDati();
    }
    // The row and the modified flag are taken after a possible append but before the write, as
    // undo has to bring back the state just before the cell changed.
    TipoRiga before;
    table->RigaGet(row, before);
    const bool wasModified = table->IsModified();
    if (!table->CampoDatiSet(position, text)) {
        // Takes the appended row out again, so that a refused value does not leave an empty row
        // behind.
        if (appended)
            table->RigheDelete(row, 1);
        return false;
    }
    // Recorded only after the write succeeded. It follows the append in the same container, so one
    // undo reverts both.
    OperazioneUndo* op = container->AddUndo(TipoOpUndo::Modify, table, row, 0, ncd);
    op->SalvaRiga(before, row);
    op->modificato = wasModified;
    fileUndo(container.release());
    if (KivCartella* cartella = document())
        cartella->ChangeNotifyAfterCommand(true);
    return true;
}

bool KivTableModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (role == Qt::EditRole) {
        if (!table)
            return false;
        // The user types on while the value is checked.
        const WaitToolTypeAhead typing;
        const TipoColonna colonna = vista.GetColonnaAtPosition(index.column());
        QString text = value.toString();
        if (colonna.IsValid()) {
            // The editor delivers text in the active language's input form, whereas the table
            // stores the internal form.
            text = colonna.GetDefCampo().ConvertiFromInputDati(
                text, LanguageDll::GetInstance()->GetActiveLanguageModule());
        }
        return setCampoDati(index.row(), index.column(), text, true);
    }
    // For this role the value is a style number, not a font, and it applies to the whole row. The
    // empty bottom line is refused, having no row to carry a style.
    if (role == Qt::FontRole) {
        if (!table || !rowAt(index.row()))
            return false;
        TipoRiga riga;
        table->RigaGet(index.row(), riga);
        auto container
            = std::make_unique<ContenitoreUndo>(document(), AppText(AppText::UNDO_RIGHESTILE, -1));
        OperazioneUndo* op = container->AddUndo(TipoOpUndo::Modify, table, index.row(), 0);
        // The old row and the modified flag must be saved before stileNr changes and the document
        // is marked modified, or undo would restore the new state.
        op->SalvaRiga(riga, index.row());
        op->modificato = table->IsModified();
        fileUndo(container.release());
        riga.stileNr = value.toInt();
        table->RigaSet(index.row(), riga);
        if (KivCartella* cartella = document()) {
            cartella->SetModified(true);
            cartella->ChangeNotifyAfterCommand(true);
        }
        return true;
    }
    return QAbstractTableModel::setData(index, value, role);
}

bool KivTableModel::setHeaderData(
    int section, Qt::Orientation orientation, const QVariant& value, int role)
{
    if (orientation == Qt::Vertical && role == FitHeightRole) {
        if (!table || !rowAt(section))
            return false;
        TipoRiga riga;
        table->RigaGet(section, riga);
        riga.altezzaDaContenuto = value.toBool();
        // Writes to the row map directly, with no undo step and without marking the document
        // modified here.
        table->GetRigheMap(KDTabDati::ListaBase)->RigaSet(section, riga);
        return true;
    }
    return QAbstractTableModel::setHeaderData(section, orientation, value, role);
}

bool KivTableModel::insertRows(int row, int count, const QModelIndex&)
{
    if (!table)
        return false;
    // A row past the end is brought back to it: with 5 rows, 9 becomes 5. No beginInsertRows is
    // called here, because the table's own signals lead to kdtBeginInsertRows and a second call
    // would announce the rows twice.
    table->RigheInsert(qMin(row, tableRowCount()), count);
    return true;
}

bool KivTableModel::removeRows(int row, int count, const QModelIndex&)
{
    // Deletion runs through the document, which files the undo step, so a table without a document
    // refuses it.
    KivCartella* cartella = document();
    if (!table || !cartella)
        return false;
    cartella->TabDatiRigheDeleteConUndoEConNotify(table, row, count, true);
    cartella->ChangeNotifyAfterCommand(true);
    return true;
}

Qt::ItemFlags KivTableModel::flags(const QModelIndex& index) const
{
    // Any non-empty block reason takes away editing but leaves the cell selectable, so it can
    // still be copied. The paste asks this for each cell through isIndexEditable.
    if (!data(index, BlockReasonRole).toString().isEmpty())
        return Qt::ItemIsSelectable | Qt::ItemIsDragEnabled | Qt::ItemIsEnabled;
    return QAbstractTableModel::flags(index) | Qt::ItemIsEditable;
}

bool KivTableModel::isIndexEditable(const QModelIndex& index) const
{
    return flags(index).testFlag(Qt::ItemIsEditable);
}

int KivTableModel::getNextVisibleRowIndexInVista(int row) const
{
    // At the last row the same row comes back, which callers read as the end. With 5 rows, 3 gives
    // 4 and 4 gives 4; -1 gives 0, the first row, or stays -1 when the table is empty.
    return row + 1 < tableRowCount() ? row + 1 : row;
}

int KivTableModel::getPreviousVisibleRowIndexInVista(int row) const
{
    return row > 0 ? row - 1 : row;
}

int KivTableModel::getLastVisibleRow() const
{
    const int n = tableRowCount();
    // Unlike the next-row step above, this counts the empty bottom line. Without rows or bottom
    // line the result is -1.
    if (table && rowCount() > n)
        return rowCount() - 1;
    return n - 1;
}

int KivTableModel::getNextVisibleColumnIndexInVista(int column) const
{
    for (int c = column + 1; c < vista.length(); ++c) {
        if (vista.GetColonnaAtPosition(c).IsVisible())
            return c;
    }
    return column;
}

int KivTableModel::getPreviousVisibleColumnIndexInVista(int column) const
{
    // A position past the end is cut to the view's length: in a view of 4 columns, 9 starts the
    // search at 3. The paste relies on this when its last step went beyond the last column.
    for (int c = qMin(column, vista.length()) - 1; c >= 0; --c) {
        if (vista.GetColonnaAtPosition(c).IsVisible())
            return c;
    }
    return column;
}

int KivTableModel::getLastVisibleColumn() const
{
    for (int c = vista.length() - 1; c >= 0; --c) {
        if (vista.GetColonnaAtPosition(c).IsVisible())
            return c;
    }
    return -1;
}

void KivTableModel::kdtBeginInsertRows(int first, int count)
{
    // Qt wants the last row inclusive, the table gives a count: first 3 and count 2 become rows 3
    // to 4.
    beginInsertRows(QModelIndex(), first, count <= 0 ? first : first + count - 1);
}

void KivTableModel::kdtEndInsertRows()
{
    endInsertRows();
}

void KivTableModel::kdtBeginRemoveRows(int first, int count)
{
    beginRemoveRows(QModelIndex(), first, count <= 0 ? first : first + count - 1);
}

void KivTableModel::kdtEndRemoveRows()
{
    endRemoveRows();
}

void KivTableModel::kdtBeginResetTable()
{
    beginResetModel();
}

void KivTableModel::kdtEndResetTable()
{
    // The view is taken again while the reset begun in kdtBeginResetTable is still open, so views
    // that read the model after endResetModel find the new columns.
    retakeDefaultView();
    endResetModel();
}

void KivTableModel::kdtResetTable()
{
    beginResetModel();
    retakeDefaultView();
    endResetModel();
}

void KivTableModel::kdtFieldDataChanged(int row, int ncd)
{
    const int pos = vista.GetPosizioneInLista(ncd);
    // The field has no column in this view, so the whole row is announced as changed instead.
    if (pos < 0) {
        kdtRowDataChanged(row, 1);
        return;
    }
    emit dataChanged(index(row, pos), index(row, pos));
}

void KivTableModel::kdtRowDataChanged(int row, int count)
{
    if (!table || count < 1 || vista.length() == 0)
        return;
    emit dataChanged(index(row, 0), index(row + count - 1, vista.length() - 1));
}

void KivTableModel::kdtColumnDataChanged(int ncd)
{
    const int pos = vista.GetPosizioneInLista(ncd);
    if (pos < 0) {
        kdtAllDataChanged();
        return;
    }
    // The bottom row is inclusive, so an empty table would give -1 here; the check keeps that
    // invalid range from being sent.
    if (tableRowCount() > 0)
        emit dataChanged(index(0, pos), index(tableRowCount() - 1, pos));
}

void KivTableModel::kdtAllDataChanged()
{
    if (!table)
        return;
    const int r = tableRowCount() - 1;
    if (r < 0)
        return;
    if (vista.length() > 0)
        emit dataChanged(index(0, 0), index(r, vista.length() - 1));
    emit headerDataChanged(Qt::Vertical, 0, r);
}

// For the vertical header, first is a row number; for the horizontal one it is a field number,
// with 0 standing for the whole header.
void KivTableModel::kdtHeaderDataChanged(Qt::Orientation orientation, int first, int count)
{
    if (!table)
        return;
    if (orientation == Qt::Vertical) {
        emit headerDataChanged(Qt::Vertical, first, first + count - 1);
        return;
    }
    const ColonnaList copia = table->GetVisteList().GetVista(0);
    // Views cannot learn of a different number of columns from a header signal, so that case
    // becomes a full reset, with vista replaced inside it.
    if (copia.length() != vista.length()) {
        beginResetModel();
        vista = copia;
        endResetModel();
        return;
    }
    vista = copia;
    const int pos = first != 0 ? vista.GetPosizioneInLista(first) : -1;
    // Reached for field 0 and for a field that the view does not show.
    if (pos >= 0)
        emit headerDataChanged(Qt::Horizontal, pos, pos);
    else
        emit headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
}
