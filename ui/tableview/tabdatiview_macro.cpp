// The command of the current cell: the engine fills the row from what the
// user typed (a row found by its description, a VAT amount, the next date).
#include "ui/tableview/tabdatiview.h"

#include "base/commands/strueseguimacro.h"
#include "base/document/kivaction.h"
#include "base/document/kivcartella.h"
#include "base/models/kivtablemodel.h"
#include "base/services/appmsg.h"
#include "base/tables/kdtabdati.h"
#include "base/values/tabdatiposition.h"
#include "ui/tableview/kivdelegate.h"
#include "ui/widgets/kivcompleter.h"
#include "ui/widgets/kivlineedit.h"
#include "ui/widgets/kivtableview.h"
#include "ui/widgets/smartlistmodel.h"

#include <QApplication>

namespace {

// Both the run and the enabled check build their request here, so the engine is asked about the
// same kind of position in either case.
StruEseguiMacro cellMacro(const KDTabDati* table, int row, int ncd)
{
    StruEseguiMacro macro;
    macro.position
        = TabDatiPosition(table->GetId(), KDTabDati::ListaBase, row, ncd, TabDatiPosition::SourceNone);
    return macro;
}

}

// Collects the typed text, closes whichever editor held it and passes it to the overload below.
// With focus in a line edit that edit supplies the text, plus the completer's chosen entry;
// otherwise the bar's text is used and the list text stays empty.
bool TabDatiView::EseguiMacro()
{
    QString inputText;
    QString listText;
    auto* edit = qobject_cast<KivLineEdit*>(QApplication::focusWidget());
    if (edit) {
        const KivCompleter* completer = edit->getKivCompleter();
        // Without a completer the row is -1, so the test below never reaches a null completer.
        const int chosen = completer ? completer->getCurrentRow() : -1;
        if (chosen >= 0 && completer->getListModel())
            listText = completer->getListModel()->kivGetValue(chosen);
        // The text must be taken before clear() wipes it.
        inputText = edit->text();
        edit->clear();
        // The cell editor goes without storing: the engine writes the row.
        if (edit != editBar) {
            if (QWidget* editor = tbvVista->indexWidget(tbvVista->currentIndex()); editor && delegate)
                emit delegate->closeEditor(editor, QAbstractItemDelegate::NoHint);
        } else {
            // Leaving the bar would store its emptied text into the cell.
            editorOpen = false;
            editBarEditing = false;
            if (model)
                model->editBarIndex = QModelIndex();
        }
        tbvVista->setFocus(Qt::OtherFocusReason);
    } else if (editBar) {
        inputText = editBar->text();
        if (model && model->editBarIndex.isValid())
            tbvVista->update(model->editBarIndex);
    }
    const bool ran = EseguiMacro(inputText, listText);
    // Done whether or not the command ran, since the bar may have been emptied above.
    if (editBar)
        editBarUpdate();
    return ran;
}

// Runs the engine on the current cell, then moves the cursor where the engine asks. False means
// there was no usable cell, the row is protected or the engine declined; in those cases no change
// is announced.
bool TabDatiView::EseguiMacro(QString inputText, QString listBoxDescriptionText)
{
    KDTabDati* table = GetTabDati();
    KivAction* engine = table ? table->GetKivAction() : nullptr;
    if (!table || !engine || !model)
        return false;
    QModelIndex current = tbvVista->currentIndex();
    if (!current.isValid())
        return false;
    const TipoColonna column = model->retrieveColonna(current.column());
    if (!column.IsValid())
        return false;
    if (model->isRigaProtetta(current.row())) {
        postMessage(AppMsg::ERR_RIGHEPROT, table);
        return false;
    }
    const int ncd = column.GetNrCampoDati();
    if (model->isEmptyBottomLine(current.row())) {
        table->RigaAppendSePossibileConUndo(ncd);
        tbvVista->clearSelection();
        // The index is built anew because one obtained before a row was appended should not be
        // relied on afterwards.
        current = model->index(current.row(), current.column());
        tbvVista->setCurrentIndex(current);
    }

    StruEseguiMacro macro = cellMacro(table, current.row(), ncd);
    macro.nrVista = currentColumnList().GetNrVista();
    macro.inputText = inputText;
    macro.listBoxDescriptionText = listBoxDescriptionText;
    // The request also carries the answer: rowAfter and columnAfter are read from it below.
    if (!engine->EseguiMacro(macro))
        return false;

    // A columnAfter of 0 or less keeps the current column, and a negative rowAfter keeps the row.
    // From row 4, column 2, an answer of row 7 and column 0 leads to (7, 2).
    if (macro.columnAfter <= 0) {
        if (macro.rowAfter >= 0)
            tbvVista->setCurrentIndex(model->index(macro.rowAfter, current.column()));
    } else {
        const int row = macro.rowAfter >= 0 ? macro.rowAfter : current.row();
        // columnAfter is not a view column, so it is turned into a position in the current list.
        // If it has none, the cursor stays where it is.
        const int position = currentColumnList().GetPosizioneInLista(macro.columnAfter);
        if (position >= 0)
            tbvVista->setCurrentIndex(model->index(row, position));
    }
    tbvVista->setFocus(Qt::OtherFocusReason);
    if (KivCartella* cartella = table->GetCartella())
        cartella->ChangeNotifyAfterCommand(true);
    return true;
}

// Asks the engine without running anything. macroText is cleared first, so a false return leaves
// it empty.
bool TabDatiView::EseguiMacroEnabled(QString& macroText)
{
    macroText.clear();
    KDTabDati* table = GetTabDati();
    KivAction* engine = table ? table->GetKivAction() : nullptr;
    if (!table || !engine || !model)
        return false;
    const QModelIndex current = tbvVista->currentIndex();
    if (!current.isValid())
        return false;
    const TipoColonna column = model->retrieveColonna(current.column());
    if (!column.IsValid())
        return false;
    StruEseguiMacro macro = cellMacro(table, current.row(), column.GetNrCampoDati());
    macro.nrVista = currentColumnList().GetNrVista();
    if (!engine->EseguiMacroEnabled(macro))
        return false;
    macroText = macro.macroText;
    return true;
}
