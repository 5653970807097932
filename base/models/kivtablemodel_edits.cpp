// Commands of the table model that change several cells or whole rows, each
// recorded as one undo step, and the queries that go with them.
#include "base/models/kivtablemodel.h"

#include "base/document/datibasecartella.h"
#include "base/document/kivcartella.h"
#include "base/services/appmsg.h"
#include "base/services/waittool.h"
#include "base/services/waittoolaccess.h"
#include "base/tables/kdtabdati.h"
#include "base/tables/rigalist.h"
#include "base/tables/stilemodifica.h"
#include "base/undo/contenitoreundo.h"
#include "base/undo/operazioneundo.h"
#include "base/undo/storiaundo.h"
#include "system/cstringnumero.h"

#include <QSet>

#include <algorithm>

namespace {

// False once the user asked to stop.
bool advance(WaitToolAccess& progress)
{
    // With no wait tool the first test already decides, so Step() is never reached through a
    // missing tool and the work simply goes on.
    return !progress.GetWaitTool() || progress->Step();
}

// Both ends are inclusive and last < first means no rows. The default 0..-1 therefore makes a loop
// from first to last run zero times.
struct RowSpan
{
    int first = 0;
    int last = -1;
};

// The rows from the top to the bottom of a selection; empty for none.
RowSpan spanOf(const QItemSelection& selection)
{
    // INT_MAX lets the first range set the top through qMin. An empty selection keeps INT_MAX..-1,
    // so callers test last >= first before they compute a row count. Ranges over rows 2-3 and 7-9
    // give 2..9, which also takes in the unselected rows 4-6; loops over the span filter those out
    // with containsRow.
    RowSpan span { INT_MAX, -1 };
    for (const QItemSelectionRange& range : selection) {
        span.first = qMin(span.first, range.top());
        span.last = qMax(span.last, range.bottom());
    }
    return span;
}

bool isSingleCellOrNothing(const QItemSelection& selection)
{
    return selection.isEmpty()
        || (selection.size() == 1 && selection.first().width() == 1
            && selection.first().height() == 1);
}

// Columns are ignored: one selected cell is enough for its row to count.
bool containsRow(const QItemSelection& selection, int row)
{
    for (const QItemSelectionRange& range : selection) {
        if (row >= range.top() && row <= range.bottom())
            return true;
    }
    return false;
}

} // namespace

bool KivTableModel::insertRowsConUndo(int row, int count, const QModelIndex& current)
{
    if (!table)
        return false;
    // A row past the end is pulled back to an append: row 12 in a table of 10 rows becomes 10.
    const int first = qMin(row, tableRowCount());
    const int cursorNcd = vista.GetColonnaAtPosition(current.column()).GetNrCampoDati();
    auto container
        = std::make_unique<ContenitoreUndo>(document(), AppText(AppText::UNDO_RIGHEINSERISCI, -1));
    // The step is added before the rows exist. If insertRows then fails, the early return destroys
    // the container and no undo step is filed.
    container->AddUndo(TipoOpUndo::Insert, table, first, count, cursorNcd);
    if (!insertRows(first, count))
        return false;
    fileUndo(container.release());
    if (KivCartella* cartella = document())
        cartella->ChangeNotifyAfterCommand(true);
    return true;
}

void KivTableModel::resetCellsConUndo(QList<QModelIndex> cells, AppText::TextId text)
{
    if (!table || cells.isEmpty())
        return;
    if (cells.size() == 1) {
        // An ordinary edit, with its own step.
        if (isIndexEditable(cells.first()))
            setData(cells.first(), QString(), Qt::EditRole);
        return;
    }
    // Sorting puts the cells of a row next to each other, so the loop below reads and writes each
    // row once. Cells (3,1), (1,2), (3,0) become (1,2), (3,0), (3,1): two row writes instead of
    // three.
    std::sort(cells.begin(), cells.end(), [](const QModelIndex& a, const QModelIndex& b) {
        return a.row() != b.row() ? a.row() < b.row() : a.column() < b.column();
    });
    auto container = std::make_unique<ContenitoreUndo>(document(), AppText(text, -1));
    // Read once before any row is written, so every operation in the container carries the state
    // from before the command.
    const bool wasModified = table->IsModified();
    WaitToolAccess progress(AppMsg(AppMsg::PREPARADATI, -1), cells.size());

    QSet<int> saved;
    int pendingRow = -1;
    int pendingNcd = 0;
    TipoRiga pending;
    // Closes the row being collected: saves its old content for undo, then writes the changed
    // copy. The loop calls it at each change of row, and once more after the end for the last row.
    // With pendingRow still -1 there is nothing to close.
    auto finish = [&](bool last) {
        if (pendingRow < 0)
            return;
        if (!saved.contains(pendingRow)) {
            // The old content has to be read from the table again, because pending already has its
            // fields emptied. This works only as long as RigaSet comes after SalvaRiga.
            TipoRiga current;
            table->RigaGet(pendingRow, current);
            OperazioneUndo* op = last
                ? container->AddUndo(TipoOpUndo::Modify, table, pendingRow, 1)
                : container->AddUndo(TipoOpUndo::Modify, table, pendingRow, 0, pendingNcd);
            op->SalvaRiga(current, pendingRow);
            op->modificato = wasModified;
            saved.insert(pendingRow);
        }
        table->RigaSet(cellPosition(pendingRow, 0, TabDatiPosition::SourceDelete), pending, false);
    };

    const int n = tableRowCount();
    for (const QModelIndex& cell : qAsConst(cells)) {
        const TipoColonna colonna = vista.GetColonnaAtPosition(cell.column());
        // Indexes past the stored rows, cells that can't be edited and positions without a valid
        // column are skipped without touching the pending row.
        if (cell.row() >= n || !isIndexEditable(cell) || !colonna.IsValid())
            continue;
        if (cell.row() != pendingRow) {
            finish(false);
            pendingRow = cell.row();
            pendingNcd = colonna.GetNrCampoDati();
            table->RigaGet(pendingRow, pending);
        }
        QString empty;
        table->CampoDatiSetValoriRiga(pending,
            cellPosition(cell.row(), colonna.GetNrCampoDati(), TabDatiPosition::SourceNone), empty);
        // A stop keeps what has been done: finish(true) below still writes the row in progress
        // with the cells emptied so far, and they stay undoable.
        if (!advance(progress))
            break;
    }
    finish(true);
    fileUndo(container.release());
    if (KivCartella* cartella = document())
        cartella->ChangeNotifyAfterCommand(true);
}

void KivTableModel::resetRowsConUndo(QList<QModelIndex> cells, AppText::TextId text)
{
    if (!table || cells.isEmpty())
        return;
    auto container = std::make_unique<ContenitoreUndo>(document(), AppText(text, -1));
    const bool wasModified = table->IsModified();
    WaitToolAccess progress(AppMsg(AppMsg::PREPARADATI, -1), cells.size());
    QSet<int> done;
    const int n = tableRowCount();
    for (const QModelIndex& cell : qAsConst(cells)) {
        const int r = cell.row();
        // The cells only name rows here. Several cells of one row must clear it once, since a
        // second pass would save the already cleared row as its old content.
        if (r >= n || done.contains(r))
            continue;
        done.insert(r);
        TipoRiga riga;
        table->RigaGet(r, riga);
        OperazioneUndo* op = container->AddUndo(TipoOpUndo::Modify, table, r, 1);
        op->SalvaRiga(riga, r);
        op->modificato = wasModified;
        riga.clearData();
        table->RigaSet(r, riga);
    }
    fileUndo(container.release());
    if (KivCartella* cartella = document())
        cartella->ChangeNotifyAfterCommand(true);
}

// Changes the style of the selected rows as one operation and returns the progress object still
// alive, so the caller decides how long it lasts. Its total is twice the selected rows: for 5
// adjacent rows that is 10 steps, of which at most 6 are used here, 5 in the loop and one at the
// end.
std::unique_ptr<WaitToolAccess> KivTableModel::setStileRiga(
    int cursorRow, const QItemSelection& selection, const StileModifica& change)
{
    const RowSpan span = spanOf(selection);
    // Without the test an empty selection, INT_MAX..-1, would give a negative count.
    const int selectedRows = span.last >= span.first ? span.last - span.first + 1 : 0;
    auto progress = std::make_unique<WaitToolAccess>(
        AppText(AppText::WAIT_OPERAZIONEINCORSO, -1), 2LL * selectedRows);
    if (!table)
        return progress;
    auto container
        = std::make_unique<ContenitoreUndo>(document(), AppText(AppText::UNDO_RIGHESTILE, -1));
    OperazioneUndo* op = container->AddUndo(TipoOpUndo::ModifyStyle, table, cursorRow, 0);
    // Must be read before SetModified(true) below, or undo would record the table as already
    // modified.
    op->modificato = table->IsModified();
    RigaList* righe = table->GetRigheMap(KDTabDati::ListaBase);
    const int n = tableRowCount();
    for (int r = span.first; r <= span.last && r < n; ++r) {
        // Rows in the gaps between ranges are left alone, but still advance the progress.
        if (containsRow(selection, r)) {
            TipoRiga riga;
            righe->RigaGet(r, riga);
            op->SalvaRiga(riga, r);
            riga.stileNr = change.Applica(riga.stileNr);
            righe->RigaSet(r, riga);
        }
        // Stopping leaves the rows done so far changed, and they are filed for undo as usual.
        if (!advance(*progress))
            break;
    }
    if (selectedRows > 0)
        table->NotifyViewHeaderDataChanged(Qt::Vertical, span.first, selectedRows);
    table->SetModified(true);
    fileUndo(container.release());
    if (KivCartella* cartella = document())
        cartella->ChangeNotifyAfterCommand(true);
    advance(*progress);
    return progress;
}

void KivTableModel::setProtezioneRighe(int first, int last, TipoRiga::TipoProtezione protection)
{
    KivCartella* cartella = document();
    if (!table)
        return;
    std::unique_ptr<ContenitoreUndo> container;
    OperazioneUndo* op = nullptr;
    // Undo is recorded only while the history is active. Otherwise op stays null and the rows are
    // changed without saving them.
    if (cartella && cartella->GetStoriaUndo().isActiveUndo()) {
        container = std::make_unique<ContenitoreUndo>(cartella,
            AppText(protection != TipoRiga::NonProtetta ? AppText::UNDO_RIGHEPROTEGGI
                                                        : AppText::UNDO_RIGHESPROTEGGI,
                -1));
        op = container->AddUndo(TipoOpUndo::Modify, table, first, 0);
        op->modificato = table->IsModified();
    }
    WaitToolAccess progress(AppText(AppText::WAIT_OPERAZIONEINCORSO, -1), last - first + 1);
    RigaList* righe = table->GetRigheMap(KDTabDati::ListaBase);
    const int n = tableRowCount();
    bool changed = false;
    for (int r = qMax(first, 0); r <= last && r < n; ++r) {
        advance(progress);
        TipoRiga riga;
        righe->RigaGet(r, riga);
        // Rows that already have this protection are neither saved nor written, so the undo
        // operation holds just the rows that really changed.
        if (riga.protezione == protection)
            continue;
        if (op)
            op->SalvaRiga(riga, r);
        riga.protezione = protection;
        righe->RigaSet(r, riga);
        changed = true;
    }
    // When no row changed, the container is dropped here: no empty undo step appears and the table
    // is not marked as modified.
    if (!changed)
        return;
    table->SetModified(true);
    table->NotifyViewHeaderDataChanged(Qt::Vertical, first, last - first + 1);
    if (container)
        fileUndo(container.release());
}

void KivTableModel::setMarks(const QItemSelection& selection, const QModelIndex& current,
    const QColor& colour, MarksDetails::colorTypes type)
{
    KivCartella* cartella = document();
    if (!table || !cartella)
        return;
    RowSpan span = spanOf(selection);
    QItemSelection rows = selection;
    // With one cell or nothing selected, the command applies to the current row, so both the span
    // and the row filter are replaced together.
    if (isSingleCellOrNothing(selection)) {
        span = RowSpan { current.row(), current.row() };
        rows = QItemSelection(index(current.row(), 0), index(current.row(), 0));
    }
    const int n = tableRowCount();
    MarksDefinition& marks = cartella->GetDatiBase().marksDefinition;
    RigaList* righe = table->GetRigheMap(KDTabDati::ListaBase);

    // Sets the colour unless every row has it already: then it goes.
    QColor newColour;
    // newColour stays invalid when the colour is to be removed. For red on rows red, red, blue,
    // the third differs and all become red; repeating the command finds no difference and removes
    // red from all. An invalid colour passed in skips the search and removes too.
    if (colour.isValid()) {
        for (int r = span.first; r <= span.last && r < n; ++r) {
            if (!containsRow(rows, r))
                continue;
            if (marks.getMarkDetails(righe->at(r)->GetMarkID()).getColor(type) != colour) {
                newColour = colour;
                break;
            }
        }
    }
    // The loop sets the modified flag after each row, so reading it there would record true from
    // the second row on.
    const bool wasModified = table->IsModified();
    auto container
        = std::make_unique<ContenitoreUndo>(cartella, AppText(AppText::UNDO_RIGHEMARKS, -1));
    for (int r = span.first; r <= span.last && r < n; ++r) {
        if (!containsRow(rows, r))
            continue;
        TipoRiga riga;
        righe->RigaGet(r, riga);
        // This is a local copy, and only the entry for the given type changes in it. The row then
        // gets the id of a matching definition, so other rows that use the old definition keep
        // their colours.
        MarksDetails details = marks.getMarkDetails(riga.GetMarkID());
        if (newColour.isValid())
            details.colors.insert(type, newColour);
        else
            details.colors.remove(type);
        const int id = marks.findOrAdd(details);
        OperazioneUndo* op = container->AddUndo(TipoOpUndo::Modify, table, r, 0);
        op->SalvaRiga(riga, r);
        op->modificato = wasModified;
        riga.SetMarkID(id);
        righe->RigaSet(r, riga);
        table->SetModified(true);
    }
    fileUndo(container.release());
    if (span.last >= span.first)
        table->NotifyViewHeaderDataChanged(Qt::Vertical, span.first, span.last - span.first + 1);
}

int KivTableModel::findNextMark(int row) const
{
    const int n = tableRowCount();
    KivCartella* cartella = document();
    if (n == 0 || !cartella)
        return row;
    const MarksDefinition& marks = cartella->GetDatiBase().marksDefinition;
    // The row after the given one first, every row once, the given row
    // last of all left out: a start of -1 (no current cell) or n (the
    // bottom line) reaches row n-1 and row 0 too.
    const int start = (((row + 1) % n) + n) % n;
    // With 5 rows and row 3 the order is 4, 0, 1, 2, and row 3 is skipped. From -1 it starts at 0,
    // and from 5 at 1, ending with row 0. If nothing is found, the given row is returned.
    for (int step = 0; step < n; ++step) {
        const int r = (start + step) % n;
        if (r == row)
            continue;
        const int id = rowAt(r)->GetMarkID();
        if (id > 0 && marks.exists(id))
            return r;
    }
    return row;
}

bool KivTableModel::isNewPageStart(int row) const
{
    const TipoRiga* riga = rowAt(row);
    return riga && riga->nuovaPagina;
}

void KivTableModel::setNewPageStart(int row, bool flag)
{
    if (!table || row < 0 || row >= tableRowCount())
        return;
    TipoRiga riga;
    table->RigaGet(row, riga);
    auto container
        = std::make_unique<ContenitoreUndo>(document(), AppText(AppText::UNDO_DEFAULT, -1));
    OperazioneUndo* op = container->AddUndo(TipoOpUndo::Modify, table, row, 0);
    // The row is saved while the local copy still has the old flag; the flag is changed only
    // afterwards.
    op->SalvaRiga(riga, row);
    op->modificato = table->IsModified();
    fileUndo(container.release());
    riga.nuovaPagina = flag;
    table->RigaSet(row, riga);
    if (KivCartella* cartella = document())
        cartella->ChangeNotifyAfterCommand(true);
}

bool KivTableModel::isRigaProtetta(int row) const
{
    const TipoRiga* riga = rowAt(row);
    return riga && riga->protezione != TipoRiga::NonProtetta;
}

KivTableModel::RowLook KivTableModel::rowLook(int row) const
{
    // A row without data gets the default look instead of a null access.
    const TipoRiga* riga = rowAt(row);
    return riga ? RowLook { riga->stileNr, riga->altezzaDaContenuto } : RowLook();
}

QPair<QString, int> KivTableModel::sumSelection(const QList<QModelIndex>& cells) const
{
    // Empty text is the answer for fewer than two cells only; a real sum is never empty, because
    // an empty result becomes "0" below.
    if (!table || cells.size() < 2)
        return { QString(), 0 };
    QString sum;
    int count = 0;
    for (const QModelIndex& cell : cells) {
        const TipoColonna colonna = vista.GetColonnaAtPosition(cell.column());
        if (!colonna.IsValid() || !colonna.IsVisible())
            continue;
        const TipoValoreCampo tipo = colonna.GetDefCampo().tipo;
        if (tipo != TVC_NUMERO && tipo != TVC_IMPORTO)
            continue;
        QString value;
        table->CampoDatiGet(cell.row(), colonna.GetNrCampoDati(), value);
        sum = CStringNumero::ImportoAddiziona(sum, value, colonna.GetDefCampo().arrotonda);
        // Empty cells don't count: values 10, empty and 5 give a count of 2. Cells in hidden or
        // non-numeric columns were skipped earlier.
        if (!value.isEmpty())
            ++count;
    }
    if (sum.isEmpty())
        sum = QStringLiteral("0");
    return { sum, count };
}

void KivTableModel::copyValues(const QModelIndex& from, const QModelIndex& to)
{
    QString value;
    getCampoDati(from.row(), from.column(), value);
    setCampoDati(to.row(), to.column(), value, true);
}
