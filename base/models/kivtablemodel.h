#pragma once

#include "base/document/marksdetails.h"
#include "base/services/apptext.h"
#include "base/tables/campomimetype.h"
#include "base/tables/colonnalist.h"
#include "base/tables/tipocolonna.h"
#include "base/tables/tiporiga.h"
#include "base/values/tabdatiposition.h"

#include <QAbstractTableModel>
#include <QBrush>
#include <QItemSelection>
#include <QList>
#include <QModelIndex>
#include <QPair>
#include <QRect>
#include <QString>

#include <memory>

class ContenitoreUndo;
class KDTabDati;
class KivCartella;
class KivSortfilterProxyModel;
class QFont;
class StileModifica;
struct StruFindReplace;
class TabViewSelection;
class WaitToolAccess;

// The item model through which a grid shows and edits one table of a
// document: the rows of the table's main list, plus an empty bottom line on
// which a new row is typed, over the columns of one of the table's views (a
// private copy). Cells hold the table's internal text; the model converts it
// for display and for the editor, writes every edit through the table's
// checked write with one undo step, and relays the table's own change signals
// as model signals, so that every view on the table stays current.
//
// GUI thread only. Rows are always read from the table at the moment of the
// call; the roles that need row attributes read the row in place.
class KivTableModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    // Roles the cell delegate, the grid and the clipboard read.
    enum Roles : int {
        ColonnaRole = Qt::UserRole + 1,
        TableIdRole = Qt::UserRole + 2,
        KivActionRole = Qt::UserRole + 3,
        StileRigaRole = Qt::UserRole + 4,
        NewPageRole = Qt::UserRole + 5,
        BlockReasonRole = Qt::UserRole + 6,
        FitHeightRole = Qt::UserRole + 7,
        RawValueRole = Qt::UserRole + 9,
    };

    explicit KivTableModel(QObject* parent = nullptr);
    KivTableModel(KDTabDati* table, QObject* parent);
    ~KivTableModel() override;

    void setTabDati(KDTabDati* table);
    KDTabDati* getTabDati() const { return table; }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    QVariant headerData(
        int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    bool setHeaderData(
        int section, Qt::Orientation orientation, const QVariant& value, int role) override;
    bool insertRows(int row, int count, const QModelIndex& parent = QModelIndex()) override;
    bool removeRows(int row, int count, const QModelIndex& parent = QModelIndex()) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    bool isEmptyBottomLine(int row) const;
    bool isIndexEditable(const QModelIndex& index) const;

    // Copies view nr (0 the default view) in and makes it the table's
    // default view; sends no model signal.
    void setVistaAttuale(int nrVista);
    int getNrVistaAttuale() const;
    TipoColonna retrieveColonna(int column) const;
    TipoRiga retrieveRiga(int row) const;
    // In the current view and in the stored view of the same number; marks
    // the document modified.
    void SetColonnaParametro(int ncd, TipoColonna::colParam param, const QString& value);
    // A row outside the table addresses row 0.
    QModelIndex indexNcd(int row, int ncd) const;

    bool getCampoDati(int row, int column, QString& out) const;
    // With undo a write past the end appends the row first, in the same step.
    bool setCampoDati(int row, int column, QString& text, bool undo);

    int getNextVisibleRowIndexInVista(int row) const;
    int getPreviousVisibleRowIndexInVista(int row) const;
    int getLastVisibleRow() const;
    int getNextVisibleColumnIndexInVista(int column) const;
    int getPreviousVisibleColumnIndexInVista(int column) const;
    int getLastVisibleColumn() const;

    QBrush getBackgroundRole(int row) const;
    CampoMimeType getCampoMime(const QModelIndex& index) const;
    // A text colour readable on the background, as close to `wanted` as the
    // contrast allows.
    static QColor contrastingColor(const QBrush& background, const QColor& wanted);

    // Row edits, each one undo step.
    bool insertRowsConUndo(int row, int count, const QModelIndex& current);
    void resetCellsConUndo(QList<QModelIndex> cells, AppText::TextId text);
    void resetRowsConUndo(QList<QModelIndex> cells, AppText::TextId text);
    // The selection's rows between its top and bottom; the returned guard
    // keeps the progress display until the caller drops it.
    std::unique_ptr<WaitToolAccess> setStileRiga(
        int cursorRow, const QItemSelection& selection, const StileModifica& change);
    void setProtezioneRighe(int first, int last, TipoRiga::TipoProtezione protection);
    // Sets the colour on the selected rows, or removes it when every one has
    // it already; an invalid colour removes it.
    void setMarks(const QItemSelection& selection, const QModelIndex& current, const QColor& colour,
        MarksDetails::colorTypes type);
    int findNextMark(int row) const;
    bool isNewPageStart(int row) const;
    void setNewPageStart(int row, bool flag);
    bool isRigaProtetta(int row) const;
    // What sets a row's height, the header roles' answers read without a
    // variant: a grid's pass over a large table's every row.
    struct RowLook
    {
        int styleNumber = 0;
        bool fitsContent = false;
    };
    RowLook rowLook(int row) const;
    // The sum in internal number form and the number of values added.
    QPair<QString, int> sumSelection(const QList<QModelIndex>& cells) const;
    void copyValues(const QModelIndex& from, const QModelIndex& to);

    // Cell clipboard. The copy puts the range (bounds inclusive, positions of
    // the current view) on the system clipboard as tab-separated text, HTML,
    // RTF, JSON and the program's own form, with the formats that tell a
    // later paste where it came from.
    enum PasteResult : int {
        pasteOk = 0,
        protectedRow = 1,
        protectedTable = 2,
        beyondTableLimits = 3,
    };
    void copyToClipboard(int rowFrom, int rowTo, int colFrom, int colTo);
    // The same over the selection's bounding rectangle; an empty selection
    // still replaces the clipboard, with no row.
    void copyToClipboard(TabViewSelection selection);
    // Writes the clipboard's cells from `current` or the selection's top left
    // corner, repeating the block over a larger selection, as one undo step;
    // `finalIndex` becomes the block's last cell when anything changed.
    // Refusals change nothing.
    int pasteFromClipboard(QModelIndex current, const QItemSelection& selection,
        QModelIndex& finalIndex, bool asNewRows);
    QList<QStringList> pastePrepareFromString(QString text) const;
    // An HTML table or the program's own form, scanned in one pass.
    QList<QStringList> pastePrepareFromHtml(QString html) const;
    // Identifies this model on the clipboard for its lifetime.
    quint64 clipboardIdentity() const { return clipboardId; }

    // Find and replace. The searched range is every table row and view
    // position, or `area` (x view positions, y rows) when the request asks
    // for the selected area and the area is valid. Cells are compared in the
    // request's text form; replacing works on the editor form and leaves
    // blocked cells alone.
    bool campoContieneTesto(int row, const TipoColonna& column, StruFindReplace& request) const;
    // Compares the cell itself, then writes the replacement through the
    // table's checked write; on success the row as it was goes into
    // `container` (may be null). False when nothing changed.
    bool testoReplace(
        int row, const TipoColonna& column, StruFindReplace& request, ContenitoreUndo* container);
    // Every match of the range; when replacing, all of them in one undo step.
    // The number of matches (when replacing, of those the model may change).
    int testoFindAll(StruFindReplace& request, const QRect& area, bool replace);
    // From the request's start position onwards, wrapping round the range;
    // the start cell is compared last. Sets the found position.
    bool testoFindNext(StruFindReplace& request, const QRect& area, bool backwards) const;

    // The sort-and-filter proxy, made on the first request and deleted with
    // the model; null until then.
    KivSortfilterProxyModel* createSortFilterProxy(QObject* parent);
    KivSortfilterProxyModel* getSortFilterProxy() const { return proxy; }
    // The table row of a proxy row while the proxy sorts or filters.
    int getNumeroRigaTabDati(int row) const;
    void setStringFilter(const QString& text);

    // The cell the edit bar is editing shows the edit bar's text.
    QModelIndex editBarIndex;
    QString editBarText;

signals:
    void RigaAppendedOnSetCampoDati();

protected slots:
    void kdtBeginInsertRows(int first, int count);
    void kdtBeginRemoveRows(int first, int count);
    void kdtBeginResetTable();
    void kdtColumnDataChanged(int ncd);
    void kdtFieldDataChanged(int row, int ncd);
    void kdtEndInsertRows();
    void kdtEndRemoveRows();
    void kdtEndResetTable();
    void kdtHeaderDataChanged(Qt::Orientation orientation, int first, int count = 1);
    void kdtResetTable();
    void kdtRowDataChanged(int row, int count = 1);
    void kdtAllDataChanged();

private:
    int tableRowCount() const;
    // The table row in place; null past the end or without a table.
    const TipoRiga* rowAt(int row) const;
    KivCartella* document() const;
    TabDatiPosition cellPosition(int row, int ncd, TabDatiPosition::SourceRequest kind) const;
    void retakeDefaultView();
    QString displayText(const QModelIndex& index, const TipoColonna& column) const;
    QFont cellFont(int row, const TipoColonna& column) const;
    QColor textColour(int row, const TipoColonna& column) const;
    QString blockReason(int row, const TipoColonna& column) const;
    QVariant rowHeaderData(int section, int role) const;
    QVariant columnHeaderData(int section, int role) const;
    QFont headerFont(int section, Qt::Orientation orientation) const;
    MarksDetails markOf(const TipoRiga* row) const;
    void fileUndo(ContenitoreUndo* container);
    QRect searchRange(const StruFindReplace& request, const QRect& area) const;
    bool writeReplacement(int row, const TipoColonna& column, const StruFindReplace& request);

    int nextColumnForPaste(int column) const;

    KDTabDati* table = nullptr;
    // Cleared when the proxy's Qt parent deletes it first.
    KivSortfilterProxyModel* proxy = nullptr;
    ColonnaList vista;
    quint64 clipboardId;
};
