// Column views of the table view: the view links, switching views, column
// widths, and the view state kept in the document.
#include "ui/tableview/tabdatiview.h"

#include "base/document/ipreferiti.h"
#include "base/document/kivaction.h"
#include "base/document/kivcartella.h"
#include "base/document/parametrivistexml.h"
#include "base/models/kivtablemodel.h"
#include "base/services/apptext.h"
#include "base/services/impostazionibase.h"
#include "base/services/toolmgr.h"
#include "base/tables/kdtabdati.h"
#include "base/undo/contenitoreundo.h"
#include "base/undo/operazioneundo.h"
#include "base/undo/storiaundo.h"
#include "ui/tableview/kivdelegate.h"
#include "ui/widgets/kivlabel.h"
#include "ui/widgets/kivtableview.h"

#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QScreen>
#include <QScrollBar>
#include <QSet>

#include <climits>

// Group under which the view number, row, column and scroll row are stored; the writing and the
// reading method must use the same one.
const QString TabDatiView::SysKeyGroup = QStringLiteral("PARAMSHOWDATAUNIT");

namespace {

const char* const VistaProperty = "nrVista";

// Without settings the zoom is 120 percent. Widths are scaled by this value when shown and scaled
// back when stored.
int zoom()
{
    return ToolMgr::impostazioniBase ? ToolMgr::impostazioniBase->Zoom : 120;
}

bool editWithSingleClick()
{
    return ToolMgr::impostazioniBase && ToolMgr::impostazioniBase->EditWithSingleClick;
}

// Turns a count of visible columns into a list position. With position 1 hidden, ordinal 1 gives
// position 2, because the hidden column is skipped without being counted. The result is -1 when
// fewer columns are visible.
int positionOfVisibleOrdinal(const ColonnaList& vista, int ordinal)
{
    int k = 0;
    for (int i = 0; i < vista.length(); ++i) {
        if (!vista.GetColonnaAtPosition(i).IsVisible())
            continue;
        if (k == ordinal)
            return i;
        ++k;
    }
    return -1;
}

} // namespace

// Falls back to 96 dots per inch while the widget has no screen.
int TabDatiView::logicalDpi() const
{
    const QScreen* s = screen();
    return s ? int(s->logicalDotsPerInchX()) : 96;
}

// A stored width of 254 units is one inch. At 96 dpi and zoom 120 it becomes 254 * 96 / 254 = 96,
// then 96 * 120 / 100 = 115 pixels; each division drops its fraction.
int TabDatiView::columnWidthToPixels(int width, int dpi, int zoom)
{
    // Worked in 64 bits so that a width read from a file cannot wrap.
    const qint64 pixels = qint64(width) * dpi / 254 * zoom / 100;
    return int(qBound<qint64>(INT_MIN, pixels, INT_MAX));
}

// Reverse of columnWidthToPixels, but not exact because of the integer divisions: 115 pixels at 96
// dpi and zoom 120 give 304, then 253 units, where 254 was the start. Do not convert back and
// forth without need, or widths creep. A dpi or zoom of 0 or less gives 0 and avoids dividing by
// zero.
int TabDatiView::pixelsToColumnWidth(int pixels, int dpi, int zoom)
{
    if (dpi <= 0 || zoom <= 0)
        return 0;
    return int(qint64(pixels) * 254 / dpi * 100 / zoom);
}

void TabDatiView::aggiornaViste()
{
    aggiornaVisteWidget();
    aggiornaColonneVista();
}

// Rebuilds the row of links from the table's views, one label for each view number other than 0.
// It touches neither the columns nor the cursor.
void TabDatiView::aggiornaVisteWidget()
{
    KDTabDati* table = GetTabDati();
    if (!table)
        return;
    hlyListaViste->setSpacing(12);
    // The selected label is one of those deleted here, so its pointer must be cleared as well;
    // vistaClicked would otherwise use a destroyed widget.
    qDeleteAll(vistaLabels);
    vistaLabels.clear();
    selectedVistaLabel = nullptr;
    const ColonneVisteContainer& viste = table->GetVisteList();
    for (int i = 0; i < viste.CountViste(); ++i) {
        const int nr = viste.GetNrVistaInSequenza(i, true);
        if (nr == 0)
            continue;
        auto* label = new KivLabel(this);
        vistaLabels.append(label);
        QString name;
        viste.GetNomeVista(nr, name);
        label->setText(name);
        // The label carries its view number as a property, and vistaClicked reads it back from
        // there.
        label->setProperty(VistaProperty, nr);
        label->setTabLinkStyle();
        hlyListaViste->addWidget(label);
        if (nr == model->getNrVistaAttuale()) {
            selectedVistaLabel = label;
            label->setTabLinkSelectedStyle();
        }
        label->show();
        // Queued, so the view switch starts only after the label has finished handling its own
        // click.
        connect(label, &KivLabel::linkClicked, this, QOverload<>::of(&TabDatiView::vistaClicked),
            Qt::QueuedConnection);
    }
}

// Brings the widget in line with the model's current view. All columns are visited, including
// visible ones, because a column hidden under the previous view has to be shown again and given
// its width.
void TabDatiView::aggiornaColonneVista()
{
    if (!model)
        return;
    // Typing opens the editor in any case; a click on an already selected cell does so only if the
    // setting asks for it.
    QAbstractItemView::EditTriggers triggers = QAbstractItemView::AnyKeyPressed;
    if (editWithSingleClick())
        triggers |= QAbstractItemView::SelectedClicked;
    tbvVista->setEditTriggers(triggers);
    QSet<int> wrapping;
    for (int i = 0; i < model->columnCount(); ++i) {
        const TipoColonna colonna = model->retrieveColonna(i);
        // Collected by model column index, hidden columns included, and handed over in one call
        // after the loop.
        if (colonna.IsWordWrap())
            wrapping.insert(i);
        if (colonna.IsValid() && colonna.IsVisible()) {
            tbvVista->showColumn(i);
            tbvVista->setColumnWidth(
                i, columnWidthToPixels(colonna.GetLargUnit(), logicalDpi(), zoom()));
        } else {
            tbvVista->hideColumn(i);
        }
    }
    tbvVista->setWordWrapColumns(wrapping);
}

void TabDatiView::setVistaWidgetVisible(bool visible)
{
    topFrame->setVisible(visible);
}

void TabDatiView::vistaClicked()
{
    vistaClicked(qobject_cast<KivLabel*>(sender()));
}

// The labels are only restyled here. setVista does not rebuild them, so the label pointer is still
// valid when it is remembered at the end.
void TabDatiView::vistaClicked(KivLabel* label)
{
    if (!label || label->getLinkState() != 1)
        return;
    if (selectedVistaLabel)
        selectedVistaLabel->setTabLinkStyle();
    label->setTabLinkSelectedStyle();
    setVista(label->property(VistaProperty).toInt());
    selectedVistaLabel = label;
}

// Switches the view and keeps the cursor on its row and at the same visible place. Row, column and
// the old column list are read first, because after setVistaAttuale the model answers for the new
// view.
void TabDatiView::setVista(int nrVista)
{
    if (!model)
        return;
    const int row = currentRow();
    const TipoColonna current = currentColumn();
    const ColonnaList before
        = model->getTabDati()->GetVisteList().GetVista(model->getNrVistaAttuale());
    // The visible place of the cursor's column: kept across the switch.
    int ordinal = 0;
    // With the cursor on the third column and the second one hidden, one visible column precedes
    // it, so the ordinal is 1 and the cursor lands on the second visible column of the new view.
    const int pos = current.IsValid() ? before.GetPosizioneInLista(current.GetNrCampoDati()) : -1;
    if (pos >= 0) {
        for (int i = 0; i < pos; ++i) {
            if (before.GetColonnaAtPosition(i).IsVisible())
                ++ordinal;
        }
    } else {
        // With no usable current column all visible ones are counted. Three visible columns give
        // ordinal 3, which is past the end of an equally wide view, so the cursor goes to its last
        // visible column.
        for (int i = 0; i < before.length(); ++i) {
            if (before.GetColonnaAtPosition(i).IsVisible())
                ++ordinal;
        }
    }
    model->setVistaAttuale(nrVista);
    aggiornaColonneVista();
    ColonnaList now;
    // Read from the model after the switch, so positions in this list are column indexes of the
    // new view.
    for (int i = 0; i < model->columnCount(); ++i)
        now.append(model->retrieveColonna(i));
    // A new view with fewer visible columns has no such place, and its last visible column is
    // taken.
    const int j = positionOfVisibleOrdinal(now, ordinal);
    SetCurrentPosition(Posizione(j >= 0 ? j : model->getLastVisibleColumn(), row));
    // The copied cells' frame belongs to the view they were copied in; whole
    // copied rows are framed in every view.
    if (delegate && copiedArea.nrVista != -1) {
        // View number -1 has been excluded above and -2 marks whole copied rows, whose frame spans
        // from the column at the left edge to the last visible one. In another view only the
        // delegate's frame is reset; copiedArea is kept, so the frame comes back on returning to
        // its view.
        if (copiedArea.nrVista == nrVista) {
            delegate->setCopiedCells(copiedArea.firstColumn, copiedArea.lastColumn,
                copiedArea.firstRow, copiedArea.lastRow);
        } else if (copiedArea.nrVista == -2) {
            delegate->setCopiedCells(qMax(tbvVista->columnAt(0), 0), model->getLastVisibleColumn(),
                copiedArea.firstRow, copiedArea.lastRow);
        } else {
            delegate->resetCopiedCells();
        }
        tbvVista->viewport()->update();
    }
}

// The order matters: the rebuilt links find the selected one by asking the model for its current
// view.
void TabDatiView::ShowVista(int nrVista)
{
    setVista(nrVista);
    aggiornaVisteWidget();
}

void TabDatiView::aggiornaComboViste(QComboBox* combo)
{
    combo->clear();
    KDTabDati* table = GetTabDati();
    if (!table)
        return;
    const ColonneVisteContainer& viste = table->GetVisteList();
    for (int i = 0; i < viste.CountVisteVisibili(); ++i) {
        // Entry i of the combo box is view i of the visible sequence. comboVisteIndexChanged makes
        // the same call to turn the index back into a view number, so the two must stay alike.
        const int nr = viste.GetNrVistaInSequenza(i, true);
        QString name;
        viste.GetNomeVista(nr, name);
        combo->addItem(name);
        if (nr == model->getNrVistaAttuale())
            combo->setCurrentIndex(i);
    }
    connect(combo, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
        &TabDatiView::comboVisteIndexChanged);
}

void TabDatiView::comboVisteIndexChanged(int index)
{
    KDTabDati* table = GetTabDati();
    if (!table)
        return;
    const int nr = table->GetVisteList().GetNrVistaInSequenza(index, true);
    if (nr == 0)
        return;
    // Lighter than setVista: it changes the columns but neither carries the cursor over nor
    // updates the copied frame.
    model->setVistaAttuale(nr);
    aggiornaColonneVista();
}

// Columns of the view on show, hidden ones included; callers strip what they do not want from
// their own copy. Without a table the list is empty.
ColonnaList TabDatiView::currentColumnList() const
{
    KDTabDati* table = GetTabDati();
    if (!table)
        return ColonnaList();
    return table->GetVisteList().GetVista(model->getNrVistaAttuale());
}

// Called with the new size in pixels after the user has dragged a header edge. The change is
// written to the view's column, made undoable and saved with the preferences.
void TabDatiView::columnMouseResized(int column, int newSize)
{
    KDTabDati* table = GetTabDati();
    if (!table)
        return;
    const TipoColonna colonna = model->retrieveColonna(column);
    if (KivCartella* cartella = table->GetCartella()) {
        auto container
            = std::make_unique<ContenitoreUndo>(cartella, AppText(AppText::UNDO_MODIFICAVISTA, -1));
        OperazioneUndo* op = container->AddUndo(TipoOpUndo::Other, table);
        // The copy of all views is taken before the model is changed below, so undo brings back
        // the old width or visibility.
        op->visteListSalvata = std::make_unique<ColonneVisteContainer>(table->GetVisteList());
        cartella->GetStoriaUndo().AggiungiRilasciaOperazioneUndo(container.release());
    }
    // Dragging a column down to the header's minimum size hides it and leaves its stored width
    // alone, so it can come back at its former size.
    if (newSize <= tbvVista->horizontalHeader()->minimumSectionSize()) {
        model->SetColonnaParametro(colonna.GetNrCampoDati(), TipoColonna::COL_VISIBILE, QString());
        tbvVista->hideColumn(column);
    } else if (colonna.IsValid() && colonna.IsVisible()) {
        // Stored in units independent of screen and zoom, so the column keeps its proportions when
        // either changes.
        model->SetColonnaParametro(colonna.GetNrCampoDati(), TipoColonna::COL_LARGUNIT,
            QString::number(pixelsToColumnWidth(newSize, logicalDpi(), zoom())));
    }
    SalvaParametriVisteNeiPreferiti();
}

// Does nothing unless the table has an action and both identifiers under which its preferences are
// filed.
void TabDatiView::SalvaParametriVisteNeiPreferiti()
{
    KDTabDati* table = GetTabDati();
    if (!table || !table->GetKivAction() || table->GetPreferitiClassId().isEmpty()
        || table->GetPreferitiParamId().isEmpty())
        return;
    IPreferiti preferiti = table->GetKivAction()->PreferitiGetParam(table->GetPreferitiClassId());
    ParametriVisteXML record;
    // The existing record is loaded before the view list is put in, so that writing it back does
    // not start from a blank one. The result is ignored because a first save has no record to
    // find.
    preferiti.GetParametriPreferito(table->GetPreferitiParamId(), record);
    record.SetParamVistaList(table);
    preferiti.SetParametriPreferito(table->GetPreferitiParamId(), record);
    preferiti.Salva(true);
}

void TabDatiView::LeggiParametriVisteDaiPreferiti()
{
    KDTabDati* table = GetTabDati();
    if (!table || !table->GetKivAction() || table->GetPreferitiClassId().isEmpty()
        || table->GetPreferitiParamId().isEmpty())
        return;
    IPreferiti preferiti = table->GetKivAction()->PreferitiGetParam(table->GetPreferitiClassId());
    ParametriVisteXML record;
    // The table's views are touched only if a record was found; otherwise they keep their own
    // settings. The widget is not refreshed here.
    if (preferiti.GetParametriPreferito(table->GetPreferitiParamId(), record))
        record.GetParamVistaList(table);
}

void TabDatiView::SysKey_SetSysKeyConValoriVariabili()
{
    if (KDTabDati* table = GetTabDati())
        SysKey_SetSysKeyConValoriVariabili(table->GetDataID_CsKey1());
}

// Stores the view, the cursor and the scroll row in the document under the given key. The column
// is saved as its position among the visible columns, or -1 without a valid one, so hidden columns
// do not count.
void TabDatiView::SysKey_SetSysKeyConValoriVariabili(const QString& key)
{
    KDTabDati* table = GetTabDati();
    KivCartella* cartella = table ? table->GetCartella() : nullptr;
    if (!cartella)
        return;
    ColonnaList visibili = currentColumnList();
    visibili.TogliColonneNonVisibili();
    const int ncd = currentColumn().GetNrCampoDati();
    const int col = currentColumn().IsValid() ? visibili.GetPosizioneInLista(ncd) : -1;
    cartella->SysKey_SetValue(
        model->getNrVistaAttuale(), key, SysKeyGroup, QStringLiteral("vista"));
    cartella->SysKey_SetValue(currentRow(), key, SysKeyGroup, QStringLiteral("riga"));
    cartella->SysKey_SetValue(col, key, SysKeyGroup, QStringLiteral("col"));
    // The row at the top of the viewport, kept apart from the cursor's row because the two may be
    // far from each other.
    cartella->SysKey_SetValue(tbvVista->rowAt(0), key, SysKeyGroup, QStringLiteral("scrollRiga"));
}

void TabDatiView::SysKey_SetVaribiliConValoriSysKey()
{
    KDTabDati* table = GetTabDati();
    KivCartella* cartella = table ? table->GetCartella() : nullptr;
    if (!cartella)
        return;
    const QString key = table->GetDataID_CsKey1();
    int vista = 0;
    int riga = 0;
    int col = 0;
    int scrollRiga = 0;
    cartella->SysKey_GetValue(vista, key, SysKeyGroup, QStringLiteral("vista"));
    cartella->SysKey_GetValue(riga, key, SysKeyGroup, QStringLiteral("riga"));
    cartella->SysKey_GetValue(col, key, SysKeyGroup, QStringLiteral("col"));
    cartella->SysKey_GetValue(scrollRiga, key, SysKeyGroup, QStringLiteral("scrollRiga"));

    // The stored column counts the visible columns of the view shown now.
    ColonnaList shown;
    for (int i = 0; i < model->columnCount(); ++i)
        shown.append(model->retrieveColonna(i));
    const int position = positionOfVisibleOrdinal(shown, col);
    const int ncd = position >= 0 ? shown.GetColonnaAtPosition(position).GetNrCampoDati() : 0;
    const int column = ncd > 0 ? shown.GetPosizioneInLista(ncd) : -1;

    // Comes before the scrolling and the final positioning, because switching the view moves the
    // cursor and may scroll the table.
    setVista(vista);
    if (scrollRiga >= 0) {
        const QModelIndex top = model->index(scrollRiga, tbvVista->columnAt(0));
        if (top.isValid())
            tbvVista->scrollTo(top, QAbstractItemView::PositionAtTop);
        // If no cell lies at the top left corner after that, the view goes back to the first row.
        if (!tbvVista->indexAt(QPoint(0, 0)).isValid())
            tbvVista->scrollTo(model->index(0, 0), QAbstractItemView::PositionAtTop);
    }
    // Last, so that it overrides the cursor setVista chose. SetCurrentPosition recentres only if
    // the top row moves, so the restored scroll position survives when the cell is already on
    // screen.
    SetCurrentPosition(Posizione(column, riga));
}
