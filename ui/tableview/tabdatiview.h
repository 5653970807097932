#pragma once

#include "base/document/marksdetails.h"
#include "base/services/appmsg.h"
#include "base/services/apptext.h"
#include "base/tables/colonnalist.h"
#include "base/tables/posizione.h"
#include "base/tables/tiporiga.h"
#include "ui/tableview/kivunitview.h"
#include "base/models/tabviewselection.h"

#include <QItemSelection>
#include <QList>
#include <QPair>
#include <QPointer>
#include <QString>

class KDTabDati;
class KivDataUnit;
class KivDelegate;
class KivLabel;
class KivLineEdit;
class KivTableModel;
class KivTableFloatingToolbar;
class KivTableView;
class QAction;
class QComboBox;
class QFrame;
class QHBoxLayout;
class QLineEdit;
class QMenu;
class QPrinter;
class QPushButton;
class QVBoxLayout;
class ConvertTo_Parametri;
class StileModifica;
class StruCampiChiaviSort;
class StruRigheEstrai;
struct StruFindReplace;
struct beforeQKeyEvent;
struct beforeQEvent;

// The spreadsheet editor of one table of a document, one tab of its window:
// a grid over the table's model with the cell delegate, above it one link
// per column view of the table and the favourites buttons. It keeps the
// view, the cell and the scroll position in the document, and reports its
// position and selection to the window. GUI thread only.
class TabDatiView : public KivUnitView
{
    Q_OBJECT

public:
    // The key group of the view state in the document's system keys.
    static const QString SysKeyGroup;

    // The table's favourites actions (extract, sort) run their favourite in
    // the window of the table's document, and the find commands open the
    // find-and-replace dialog of the active document window; both stand
    // above the table view, so the program sets them at start-up. A default
    // name, when given, is the favourite a plain click runs. Without a maker
    // the favourites actions are plain actions with no effect; without a
    // find dialog the find commands open nothing.
    using FavouritesActionMaker = QAction* (*)(KivDataUnit* table, const QString& id,
        const QString& defaultName, const QString& defaultDescr, QWidget* parent);
    static void SetFavouritesActionMaker(FavouritesActionMaker maker);
    using FindDialog = void (*)(const StruFindReplace& request);
    static void SetFindDialog(FindDialog dialog);

    TabDatiView(KDTabDati* table, QWidget* parent);
    ~TabDatiView() override;

    // A stored width (tenths of a millimetre) in pixels and back, each
    // division truncated; shown widths are kept within a sane pixel range.
    static int columnWidthToPixels(int width, int dpi, int zoom);
    static int pixelsToColumnWidth(int pixels, int dpi, int zoom);

    KDTabDati* GetTabDati() const;
    KivTableModel* GetKivTableModel() const { return model; }
    KivDelegate* GetKivDelegate() const { return delegate; }
    KivTableView* GetTableView() const { return tbvVista; }
    const QList<KivLabel*>& GetViewLabels() const { return vistaLabels; }
    int currentRow() const;
    TipoColonna currentColumn() const;

    void resetData() override;
    int GetCurrentStile() override;
    void RifareVisualizzazione() override;
    void RifareZoom() override;
    bool OpenHelp() override;
    TabDatiSelection GetPrintableSelection() override;
    void SysKey_SetSysKeyConValoriVariabili() override;
    void SysKey_SetSysKeyConValoriVariabili(const QString& key);
    void SysKey_SetVaribiliConValoriSysKey() override;
    void retranslateUi() override;
    QList<QMenu*> GetDataUnitMenus() const override { return menus; }
    QMenu* GetDataMenu() const override { return dataMenu; }
    QMenu* GetEditMenu() const override { return editMenu; }
    QMenu* GetFormatMenu() const override { return formatMenu; }

    // Position and selection.
    virtual Posizione GetCurrentPosition();
    virtual bool IsCurrentPosition(int row, int ncd);
    virtual bool IsInCurrentSelection(int row, int ncd);
    TabViewSelection GetTabViewSelection() const;
    TabDatiSelection GetTabDatiSelection();
    QList<QPair<int, int>> GetTabDatiSelectionList() const;
    virtual QString GetHeader() const;
    virtual bool IsTabClosable() const;
    virtual void SetFocusOnFirstVisibleCell() const;
    virtual void SetCurrentPosition(int row, int ncd);
    virtual void SetCurrentPosition(const Posizione& pos);
    virtual void SetSelection(const Posizione& pos, QItemSelectionModel::SelectionFlags flags);
    bool colonnaProtetta(int column) const;
    bool cellaProtetta(int row, int column) const;
    bool colonneProtette(int first, int end) const;
    bool colonnaVisibile(int column) const;
    bool campoVisibile(int ncd) const;
    // Count and sum of the selected numbers, as last computed.
    QPair<QString, int> selectionSum() const { return { sommaSelezione, contaSelezione }; }

    // Column views.
    void aggiornaVisteWidget();
    void setVistaWidgetVisible(bool visible);
    virtual void setVista(int nrVista);
    virtual void ShowVista(int nrVista);
    void aggiornaComboViste(QComboBox* combo);
    ColonnaList currentColumnList() const;
    void SalvaParametriVisteNeiPreferiti();
    void LeggiParametriVisteDaiPreferiti();

    // The document window's edit bar: bound, it shows the current cell and
    // edits it; null unbinds it.
    void editBarSetEdit(KivLineEdit* edit);
    void editBarReset();
    KivLineEdit* GetEditBar() const;

public slots:
    // Copy from above: the selection takes the values of the row just above
    // it, as one undo step; the variant copies the current cell from the row
    // above and moves right. Rename asks for a new code and lets the engine
    // change it everywhere.
    void CampoRiprendiDaSopra();
    void CampoRiprendiDaSopraPoiNext();
    void CampoRinomina();
    // Row styles of the selected rows, the document's default style, marks
    // and the page break of one row.
    void setStile(const StileModifica& change);
    void StileSetBold();
    void StileSetItalic();
    void StileSet8Points();
    void StileSet10Points();
    void StileSet12Points();
    void StileSet12PointsBold();
    void StileSet14Points();
    void StileSet14PointsBold();
    void StileSetDefault();
    void StileModificaDefault();
    void SetMarkColor(QColor toSet, MarksDetails::colorTypes detail);
    void FindNextMark();
    void TogglePageBreak();
    // The engine's command of the current cell, fed with the text being typed
    // and the completion entry chosen; true when the engine ran one.
    bool EseguiMacro();
    bool EseguiMacro(QString inputText, QString listBoxDescriptionText);
    bool EseguiMacroEnabled(QString& macroText);

private:
    // Undoes the edit bar's typing and closes a cell editor without storing.
    void leaveEditingForCopy();

signals:
    void currentChanged();
    void headerChanged();
    void gotoTab(bool next);
    void ShowKivDataUnitRequested(int tabDati, int row, int ncd);
    void SchedaContoRequested(int tabDati, int row, int ncd, QString text);
    void DocInvoiceOpenRequested(int tabDati, int row, int ncd, QString text);
    // The document window opens the file properties at that page.
    void ManageTagsRequested(int page);

public slots:
    // The shared print preview shows the table through a report creator
    // that it owns from then on.
    void Anteprima() override;
    void CloseAndCommitEditor() override;
    void EditCopy() override;
    void EditCut() override;
    void EditInsert() override;
    void EditPaste() override;
    void SelectAll() override;
    // The page set-up of the current column view; true when confirmed.
    bool FormatoPaginaModifica() override;
    void RecuperaInfo(InfoMessages& info) override;
    // Undo and redo the document's last command when it concerns this table;
    // the menu texts name it.
    void Redo() override;
    bool RedoEnabled(QString& text) override;
    void Undo() override;
    bool UndoEnabled(QString& text) override;
    // Prints on the printer chosen in the print dialog, the selection when
    // the user keeps the selection range; without a printer, a message.
    void Stampa() override;
    // The tables setup of the document for this table; the columns setup of
    // the current view, which forgets copied cells and rows.
    void ListaTabelleModifica();
    void ListaCampiModifica();

    // Rows into the document's extract table: those with the current cell's
    // value (or the selected whole rows), or those a filter record keeps;
    // the window is asked to show the result. Null when none was made.
    KDTabDati* RigheEstraiStessoContentuto();
    KDTabDati* RigheEstrai(StruRigheEstrai& structEstr, int rigaOrigine = -1);
    // The format's dialog on the options, with the selection's bounds; false
    // to stop (cancelled, several blocks, an existing file not to replace).
    bool RigheEsportaDialogo(ConvertTo_Parametri& parametri);
    void RigheEsportaHtml();
    void RigheEsportaExcel();
    void RigheEsportaPdf();
    void RigheEsportaJCsv();
    void RigheEsportaXml();
    void RigheEsportaOds();
    void RigheEsportaTxt();
    void RigheEsportaLatex();
    void RigheImporta();

    // Links of a row to a file or web page (column "DocLink").
    bool LinkAddEnabled();
    bool LinkOpenEnabled();
    bool LinkRemoveEnabled();
    void LinkAdd();
    void LinkOpen();
    void LinkOpen(QString filePath);
    void LinkRemove();

    virtual void aggiornaViste();
    virtual void aggiornaColonneVista();
    void vistaClicked();
    void vistaClicked(KivLabel* label);
    void comboVisteIndexChanged(int index);
    virtual void columnMouseResized(int column, int newSize);
    void delegateEditorClosed();
    void delegateEditorCreated();

    // Every key the grid receives passes here first.
    void TableBeforeKeyPress(beforeQKeyEvent& beforeEvent);
    // True when the cell may be edited; otherwise tells the user why.
    bool tableCheckBeforeEdit(QModelIndex index) const;
    void editBarUpdate();

    // Empty rows before or after the selection; a count below 1 asks for
    // it, or takes the rows of a whole-row selection.
    void RigheInsert(bool dopo, int nrRighe = -1);
    void RigheInsert() { RigheInsert(false, -1); }
    void RigheAdd() { RigheInsert(true, -1); }
    // As many rows as the selection spans, after it, without asking.
    void RigheAddOne();
    void RigaAppendedOnEdit();
    // The rows go to the rows buffer first, so that they can be pasted back.
    void RigheDelete();
    void RigheCut() { RigheDelete(); }
    // The selected rows to the rows buffer, the selected cells to the
    // clipboard.
    void RigheCopyAction();
    // The buffered rows, mapped onto this table, inserted at the row (the
    // selection's first row below 0); true when rows were pasted.
    bool RighePaste(int insertDaRiga = -1);
    void RigheDuplica();
    void RigheProtezioneImposta(TipoRiga::TipoProtezione toSet);
    void RigheProtezioneMettere() { RigheProtezioneImposta(TipoRiga::Protetta); }
    void RigheProtezioneTogliere() { RigheProtezioneImposta(TipoRiga::NonProtetta); }
    // Sorts the rows by the criterion, as one undo step; a criterion asking
    // for a row range takes the selected rows when several are selected.
    void RigheSort(StruCampiChiaviSort& scs);
    // Row heights fitted to the rows' texts (the selected rows or all), or
    // all back to the plain height; one undo step.
    void RigaCalcolaAltezza();
    void RigheCalcolaAltezza();
    void RigheAzzeraAltezza();

    // Go to a row by number, to the row a row was copied from, or to the
    // row copied from `row` of the origin table.
    void VaiAllaRiga();
    void VaiAllaRigaCollegata();
    void VaiAllaRigaCollegata(int currentRiga);
    void setIndexAllaRigaCollegata(int row, int ncd);

    // Find and replace from the current cell, through the selected area or
    // the table. The parameterless forms repeat the program's shared request
    // and store it back, so that its positions advance.
    // Open the find-and-replace dialog on the current cell's value.
    void TestoFind();
    void TestoReplace();
    void TestoFindNext();
    void TestoFindPrevious();
    bool TestoFindNext(StruFindReplace& datiFiRe, bool toPrevious, bool selectFoundIndex);
    int TestoFindAll(StruFindReplace& datiFiRe);
    bool TestoReplace(StruFindReplace& datiFiRe);
    int TestoReplaceAll(StruFindReplace& datiFiRe);

    // Cell clipboard: paste, optionally into newly inserted rows; empty the
    // selected cells as one undo step named by `textId`.
    void EditPaste(bool insertRows);
    void eliminaContenutoSelezioneConUndo(AppText::TextId textId);

    // Enabling and checked states of the view's actions.
    void AggiornaActions();
    void AggiornaEditActions();
    void AggiornaDataActions();
    void AggiornaFormatActions();
    void AggiornaUndoRedoActions();
    void preferitiAggiornaActions();

    // Context menus and clicks of the grid and its headers.
    void tableContextMenu(const QPoint& point);
    void tableVertHeaderContextMenu(const QPoint& point);
    void tableHorizHeaderContextMenu(const QPoint& point);
    void tableClicked(const QModelIndex& index);
    void tableBeforeDoubleClick(const QModelIndex& index, beforeQEvent& event);
    void tableHeaderDoubleClick(int row);

protected slots:
    // The frame round the cells last copied goes when the clipboard or the
    // table's rows change.
    virtual void ClipboardAreaReset();
    void ClipboardAreaUpdate();
    virtual void addNewLine();
    // Commands on the current cell's value: its card (or the attachment
    // shown), its external editor, the invoice it names.
    void schedaVisualizzaTriggered();
    void editFloatingTriggered();
    void apriDocInvoiceTriggered();
    // Decides whether the floating tool bar shows beside the painted current
    // cell, and with which of its two commands.
    void tbrFloatingUpdate(bool& showFloatingBar);

    // The edit bar's editing cycle: it starts when the bar takes the focus
    // and ends by OK, reset, leaving or a chosen completion.
    void editBarCellEditorTextChanged(QString text);
    void editBarCellEditorClickOk(QEvent* e);
    void editBarCellEditorClickReset();
    void editBarCellEditorGotFocus();
    void editBarCellEditorInitialize(QModelIndex index);
    void editBarCellEditorEditingFinished();
    void editBarCellEditorLeaveEdit();
    void editBarCellEditorCompletionDone();

private:
    void CreateActions();
    void CreateMenues();
    void connectActionSources();
    QAction* newAction(const char* name, const char* icon = nullptr);
    // Fills the copied-rows buffer with the rows of the copied area.
    void RigheCopyWorker();
    void rowHeightsWorker(int first, int last, bool reset);
    // A refusal for the message list, on the table when one is given.
    static void postMessage(AppMsg::TextId id, KDTabDati* table);
    // Lays the table (or its selection) out for the printer and prints it.
    bool printSelectionOn(QPrinter* printer, bool selectionOnly);
    // Exports: the write error with the file's name, the overwrite question.
    void reportWriteError(const QString& fileName) const;
    bool confirmOverwrite(const QString& path, const QString& shown);
    void exportRows(int format);
    void exportText(bool latex);
    // The field 1027 link of the current row and the shown table's id for
    // links (an extraction's source for the tables that carry links).
    QString currentLink() const;
    int linkTableId() const;
    bool storeLink(const QString& link);

    void stepHistory(bool redo);
    // The cells last copied, in column positions of view `nrVista`; -1 for
    // none.
    struct CopiedArea
    {
        int nrVista = -1;
        int firstRow = -1;
        int lastRow = -1;
        int firstColumn = -1;
        int lastColumn = -1;
    };
    void setupClipboard();
    void EditCopyWorker();
    CopiedArea copiedArea;

protected slots:
    virtual void tableSelectionChanged(
        const QItemSelection& selected, const QItemSelection& deselected);
    void modelDataHasChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;

private:
    void setupForm();
    void startEdit(beforeQKeyEvent& beforeEvent, const QModelIndex& current);
    void moveFrom(const QModelIndex& from, int direction);
    void selectNeighbourVistaLabel(bool next);
    bool editBarKeyPress(QKeyEvent* event);
    void storeEditBarText(const QModelIndex& cell);
    QString currentValueForCommand() const;
    void SetKivTableModel(KDTabDati* table);
    int logicalDpi() const;

    QVBoxLayout* verticalLayout = nullptr;
    QFrame* topFrame = nullptr;
    QHBoxLayout* hlyListaViste = nullptr;
    QLineEdit* txtFiltro = nullptr;
    QPushButton* selectFavoriteButton = nullptr;
    QPushButton* editFavoriteButton = nullptr;
    QPushButton* refreshReportButton = nullptr;
    KivTableView* tbvVista = nullptr;
    // The current cell while the model is reset, put back when it still exists.
    int rigaPrimaDelReset = -1;
    int colonnaPrimaDelReset = -1;

    // The view's commands, in the order of their declaration; the menus
    // Edit, Data and Format, in this order.
    QList<QMenu*> menus;
    QMenu* editMenu = nullptr;
    QMenu* dataMenu = nullptr;
    QMenu* exportRowsMenu = nullptr;
    QMenu* formatMenu = nullptr;
    KivTableFloatingToolbar* floatingToolbar = nullptr;
    QAction* undoAction = nullptr;
    QAction* redoAction = nullptr;
    QAction* cutAction = nullptr;
    QAction* copyAction = nullptr;
    QAction* pasteAction = nullptr;
    QAction* insertCellsAction = nullptr;
    QAction* selectAllAction = nullptr;
    QAction* copyFromAboveAction = nullptr;
    QAction* executeAction = nullptr;
    QAction* insertRowsAction = nullptr;
    QAction* addRowAction = nullptr;
    QAction* addRowsAction = nullptr;
    QAction* duplicateRowsAction = nullptr;
    QAction* copyRowsAction = nullptr;
    QAction* deleteRowsAction = nullptr;
    QAction* pasteRowsAction = nullptr;
    QAction* protectRowsAction = nullptr;
    QAction* unprotectRowsAction = nullptr;
    QAction* findAction = nullptr;
    QAction* findNextAction = nullptr;
    QAction* findPreviousAction = nullptr;
    QAction* replaceAction = nullptr;
    QAction* renameAction = nullptr;
    QAction* gotoAction = nullptr;
    QAction* gotoOriginAction = nullptr;
    QAction* extractAction = nullptr;
    QAction* sortAction = nullptr;
    QAction* exportExcelAction = nullptr;
    QAction* exportHtmlAction = nullptr;
    QAction* exportJCsvAction = nullptr;
    QAction* exportPdfAction = nullptr;
    QAction* exportXmlAction = nullptr;
    QAction* exportOdsAction = nullptr;
    QAction* exportTxtAction = nullptr;
    QAction* importRowsAction = nullptr;
    QAction* columnsSetupAction = nullptr;
    QAction* tablesSetupAction = nullptr;
    QAction* styleDefaultAction = nullptr;
    QAction* style8Action = nullptr;
    QAction* style10Action = nullptr;
    QAction* style12Action = nullptr;
    QAction* style14Action = nullptr;
    QAction* style12BoldAction = nullptr;
    QAction* style14BoldAction = nullptr;
    QAction* boldAction = nullptr;
    QAction* italicAction = nullptr;
    QAction* modifyDefaultStyleAction = nullptr;
    QAction* rowHeightAction = nullptr;
    QAction* allRowHeightsAction = nullptr;
    QAction* resetRowHeightsAction = nullptr;
    QAction* pageBreakAction = nullptr;
    QAction* extractRowsAction = nullptr;
    QAction* openInvoiceAction = nullptr;
    QAction* cardAction = nullptr;
    QAction* externalEditorAction = nullptr;

    KivLabel* selectedVistaLabel = nullptr;
    QPointer<KivLineEdit> editBar;
    bool editorOpen = false;
    // The edit bar edits a cell: it listens for the end of the edit, not
    // for the focus.
    bool editBarEditing = false;
    QString sommaSelezione;
    int contaSelezione = 0;
    KivTableModel* model = nullptr;
    KivDelegate* delegate = nullptr;
    QList<KivLabel*> vistaLabels;

    // Quick sort and text filter of the rows, through the model's
    // sort-and-filter proxy when it has one; without it they do nothing.
public slots:
    // Ascending, then descending, then back to the table's order.
    void filterToggleQuickSort(int column);

protected slots:
    void filterTextChanged(QString text);

    // The favourites buttons of a table made by a favourite: choose another
    // favourite of the same command, edit it, run it again. The requests go
    // to the document window, queued, after the view state is written.
public slots:
    void preferitiAggiornaMenu();
    void preferitiAggiornaWidgets();
    void preferitiAggiornaClicked();
    void preferitoModificaClicked();
    // The menu's id is not used: the table's own command is asked.
    void preferitoClicked(QString classePreferito, QString nomePreferito);

signals:
    void PreferitoAggiornaRequested(QString id, QString nome);
    void PreferitoModificaRequested(QString id, QString nome);
    void PreferitoVisualizzaRequested(QString id, QString nome);

private:
    class MenuPreferiti* menuPreferiti = nullptr;
};
