// Find and replace over the cells of the table model.
#include "base/models/kivtablemodel.h"

#include "base/document/kivcartella.h"
#include "base/services/apptext.h"
#include "base/services/findmgr.h"
#include "base/services/strufindreplace.h"
#include "base/services/tipomessaggio.h"
#include "base/services/toolmgr.h"
#include "base/services/waittool.h"
#include "base/services/waittoolaccess.h"
#include "base/tables/kdtabdati.h"
#include "base/undo/contenitoreundo.h"
#include "base/undo/operazioneundo.h"
#include "base/undo/storiaundo.h"
#include "system/languagedll.h"

#include <QSet>

namespace {

const LangModule* language()
{
    return LanguageDll::GetInstance()->GetActiveLanguageModule();
}

} // namespace

QRect KivTableModel::searchRange(const StruFindReplace& request, const QRect& area) const
{
    if (request.selectedAreaOnly && area.isValid())
        return area;
    return QRect(0, 0, vista.length(), tableRowCount());
}

bool KivTableModel::campoContieneTesto(
    int row, const TipoColonna& column, StruFindReplace& request) const
{
    if (!table || row < 0 || row >= tableRowCount() || !column.IsValid() || !column.IsVisible())
        return false;
    QString text;
    table->CampoDatiGet(row, column.GetNrCampoDati(), text);
    if (request.textForm == StruFindReplace::EditorText)
        text = column.GetDefCampo().ConvertiPerInputDati(text, language());
    else if (request.textForm == StruFindReplace::DisplayText)
        text = column.GetDefCampo().ConvertiPerOutput(text, column.GetFormato(), language());
    return request.FindTesto(text);
}

bool KivTableModel::writeReplacement(
    int row, const TipoColonna& column, const StruFindReplace& request)
{
    const QString replaced = request.ReplaceTesto(request.lastText);
    QString value = column.GetDefCampo().ConvertiFromInputDati(replaced, language());
    // A text that is no value of the column converts to nothing: keep the
    // cell rather than emptying it.
    if (value.isEmpty() && !replaced.trimmed().isEmpty())
        return false;
    return table->CampoDatiSet(
        cellPosition(row, column.GetNrCampoDati(), TabDatiPosition::SourceEdit), value);
}

bool KivTableModel::testoReplace(
    int row, const TipoColonna& column, StruFindReplace& request, ContenitoreUndo* container)
{
    // The caller compares this cell just before: the replacement works on
    // the text that comparison saw.
    if (!table || !rowAt(row))
        return false;
    if (container) {
        TipoRiga before;
        table->RigaGet(row, before);
        OperazioneUndo* op
            = container->AddUndo(TipoOpUndo::Modify, table, row, 0, column.GetNrCampoDati());
        op->SalvaRiga(before, row);
        op->modificato = table->IsModified();
    }
    // Only the editor form converts back to a value.
    if (request.textForm != StruFindReplace::EditorText)
        return true;
    // A value the table refuses leaves the cell as it was.
    writeReplacement(row, column, request);
    return true;
}

int KivTableModel::testoFindAll(StruFindReplace& request, const QRect& area, bool replace)
{
    if (!table)
        return 0;
    const QRect range = searchRange(request, area);
    QList<TipoColonna> columns;
    for (int c = range.left(); c <= range.right(); ++c) {
        const TipoColonna column = vista.GetColonnaAtPosition(c);
        if (column.IsValid() && column.IsVisible())
            columns.append(column);
    }
    KivCartella* cartella = document();
    WaitToolAccess progress(
        AppText(AppText::WAIT_OPERAZIONEINCORSO, -1), range.bottom() - range.top());
    std::unique_ptr<ContenitoreUndo> container;
    OperazioneUndo* op = nullptr;
    QSet<int> savedRows;
    int count = 0;
    const int n = tableRowCount();
    for (int r = qMax(range.top(), 0); r <= range.bottom() && r < n; ++r) {
        if (replace && table->IsRigaProtetta(r)) {
            if (progress.GetWaitTool() && !progress->Step())
                break;
            continue;
        }
        for (const TipoColonna& column : qAsConst(columns)) {
            if (replace
                && (column.IsUserProtetto() || column.IsVersionProtetto()
                    || column.IsDiSistemaProtetto()))
                continue;
            if (!campoContieneTesto(r, column, request))
                continue;
            ++count;
            if (!replace) {
                if (ToolMgr::findMgr) {
                    ToolMgr::findMgr->Aggiungi(TipoMessaggio(
                        request.lastText, QString(), cartella, table, r, column.GetNrCampoDati()));
                }
                continue;
            }
            if (!container && cartella && cartella->GetStoriaUndo().isActiveUndo()) {
                container = std::make_unique<ContenitoreUndo>(
                    cartella, AppText(AppText::UNDO_SOSTITUISCI, -1));
                op = container->AddUndo(TipoOpUndo::Modify, table, r, 0, column.GetNrCampoDati());
                op->modificato = table->IsModified();
            }
            if (op && !savedRows.contains(r)) {
                TipoRiga before;
                table->RigaGet(r, before);
                op->SalvaRiga(before, r);
                savedRows.insert(r);
            }
            testoReplace(r, column, request, nullptr);
        }
        if (progress.GetWaitTool() && !progress->Step())
            break;
    }
    if (replace && count > 0) {
        if (container)
            fileUndo(container.release());
        if (cartella)
            cartella->ChangeNotifyAfterCommand(true);
    }
    return count;
}

bool KivTableModel::testoFindNext(StruFindReplace& request, const QRect& area, bool backwards) const
{
    const QRect range = searchRange(request, area);
    if (!table || range.isEmpty())
        return false;
    // A start the search puts at the range's first cell is no cell the
    // user stands on: that cell is compared last, so that a match there is
    // not reported as none. A negative start row (no current cell) is kept:
    // its row holds nothing, so a forward search begins at the first cell.
    const bool startTaken = request.startRow >= tableRowCount();
    if (startTaken) {
        request.startRow = range.top();
        request.startColumn = range.left();
    }
    auto matches = [&](int row, int position) {
        return campoContieneTesto(row, vista.GetColonnaAtPosition(position), request);
    };
    // Shown for a long search; it is not advanced.
    const WaitToolAccess progress(
        AppText(AppText::WAIT_OPERAZIONEINCORSO, -1), range.bottom() - range.top());
    const int step = backwards ? -1 : 1;
    int row = request.startRow;
    int column = request.startColumn + step;
    // Bounded by the cells of the range, so that a start outside it ends too;
    // rows outside the range do not count, so every cell of it is reached.
    const qint64 cells = qint64(range.width()) * range.height();
    qint64 visited = 0;
    while (visited < cells) {
        for (; column >= range.left() && column <= range.right(); column += step) {
            if (row == request.startRow && column == request.startColumn)
                break;
            if (row >= range.top() && row <= range.bottom())
                ++visited;
            if (matches(row, column)) {
                request.foundRow = row;
                request.foundColumn = column;
                return true;
            }
        }
        // Back at the start: the search ends there, the user's own cell
        // not compared.
        if (row == request.startRow && column == request.startColumn) {
            if (!startTaken || !matches(row, column))
                return false;
            request.foundRow = row;
            request.foundColumn = column;
            return true;
        }
        // Rows between a start outside the range and the range hold none of
        // its cells: going on in the search's direction, its nearer end comes
        // first.
        row += step;
        if (backwards && (row < range.top() || row > range.bottom()))
            row = range.bottom();
        else if (!backwards && (row > range.bottom() || row < range.top()))
            row = range.top();
        column = backwards ? range.right() : range.left();
    }
    return false;
}
