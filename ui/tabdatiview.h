#pragma once

#include "base/app/apptext.h"
#include "base/tables/colonnalist.h"
#include "base/tables/posizione.h"
#include "ui/kivunitview.h"
#include "ui/tabviewselection.h"

#include <QItemSelection>
#include <QList>
#include <QPair>
#include <QString>

class ActionPreferiti;
class KDTabDati;
class KivDelegate;
class KivLabel;
class KivTableModel;
class KivTableFloatingToolbar;
class KivTableView;
class QAction;
class QComboBox;
class QFrame;
class QHBoxLayout;
class QLineEdit;
class QMenu;
class QPushButton;
class QVBoxLayout;
struct StruFindReplace;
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

    TabDatiView(KDTabDati* table, QWidget* parent);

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

signals:
    void currentChanged();
    void headerChanged();
    void SchedaContoRequested(int tabDati, int row, int ncd, QString text);

public slots:
    void Anteprima() override { }
    void CloseAndCommitEditor() override;
    void EditCopy() override;
    void EditCut() override;
    void EditInsert() override;
    void EditPaste() override;
    void SelectAll() override;
    void FormatoPaginaModifica() override { }
    void RecuperaInfo(InfoMessages& info) override;
    // Undo and redo the document's last command when it concerns this table;
    // the menu texts name it.
    void Redo() override;
    bool RedoEnabled(QString& text) override;
    void Undo() override;
    bool UndoEnabled(QString& text) override;
    void Stampa() override { }

    virtual void aggiornaViste();
    virtual void aggiornaColonneVista();
    void vistaClicked();
    void vistaClicked(KivLabel* label);
    void comboVisteIndexChanged(int index);
    virtual void columnMouseResized(int column, int newSize);
    void delegateEditorClosed();
    void delegateEditorCreated();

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

private:
    void CreateActions();
    void CreateMenues();
    void connectActionSources();
    QAction* newAction(const char* name, const char* icon = nullptr);
    // Commands whose work the program does not do yet say so.
    void notImplemented();
    // Fills the copied-rows buffer with the rows of the copied area.
    void RigheCopyWorker();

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
    void showEvent(QShowEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;

private:
    void setupForm();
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
    ActionPreferiti* extractAction = nullptr;
    ActionPreferiti* sortAction = nullptr;
    QAction* exportExcelAction = nullptr;
    QAction* exportHtmlAction = nullptr;
    QAction* exportJCsvAction = nullptr;
    QAction* exportPdfAction = nullptr;
    QAction* exportXmlAction = nullptr;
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
    bool editorOpen = false;
    QString sommaSelezione;
    int contaSelezione = 0;
    KivTableModel* model = nullptr;
    KivDelegate* delegate = nullptr;
    QList<KivLabel*> vistaLabels;
};
