// Prints the speed of the table view's row heights and of painting one
// screen offscreen; meant for a Release build (`make bench`). "--smoke" runs a
// small table so that the test run notices a benchmark that stopped working.
#include "ui/widgets/kivtableview.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QElapsedTimer>
#include <QPixmap>
#include <QScrollBar>

#include <cstdio>

namespace {

// Rows answer their style and wrap flag as the document's table model does.
class BenchModel : public QAbstractTableModel
{
public:
    // Turns counts into row distances by whole-number division: 100,000 rows with 1,000 styled and
    // 100 wrapping give distances of 100 and 1,000, and so do the small table's 2,000, 20 and 2. A
    // count of 0 gives distance 0, which switches that kind of row off.
    BenchModel(int rows, int styled, int wrapping)
        : rows(rows)
        , styleEvery(styled > 0 ? rows / styled : 0)
        , wrapEvery(wrapping > 0 ? rows / wrapping : 0)
    {
    }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override
    {
        return parent.isValid() ? 0 : rows;
    }
    int columnCount(const QModelIndex& parent = QModelIndex()) const override
    {
        return parent.isValid() ? 0 : 8;
    }
    QVariant data(const QModelIndex& index, int role) const override
    {
        if (role != Qt::DisplayRole)
            return QVariant();
        if (index.column() == 3 && wraps(index.row()))
            return QStringLiteral("a description long enough to wrap over several lines of text");
        return QStringLiteral("%1.%2").arg(index.row()).arg(index.column());
    }
    Qt::ItemFlags flags(const QModelIndex& index) const override
    {
        return QAbstractTableModel::flags(index) | Qt::ItemIsEditable;
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        // Rows 1, 101, 201 and so on answer 14. Wrapping rows leave remainder 2 instead, so with
        // main's distances no row is both, and row 0 is neither.
        if (orientation == Qt::Vertical && role == KivTableView::RoleStyleNumber)
            return styleEvery > 0 && section % styleEvery == 1 ? 14 : 0;
        if (orientation == Qt::Vertical && role == KivTableView::RoleWrapHeight)
            return wraps(section);
        return QAbstractTableModel::headerData(section, orientation, role);
    }

private:
    // The distance is tested first because % by 0 is undefined. A distance of 1,000 selects rows
    // 2, 1002, 2002 and so on.
    bool wraps(int row) const { return wrapEvery > 0 && row % wrapEvery == 2; }

    int rows;
    int styleEvery;
    int wrapEvery;
};

} // namespace

int main(int argc, char** argv)
{
    // Has to be set before QApplication is constructed, which picks the platform plugin; no
    // display is then needed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const bool smoke = app.arguments().contains(QStringLiteral("--smoke"));
    const int rows = smoke ? 2000 : 100000;
    const int styled = smoke ? 20 : 1000;
    const int wrapping = smoke ? 2 : 100;

    BenchModel model(rows, styled, wrapping);
    KivTableView view;
    view.setModel(&model);
    // Column 3 is where the model puts its long text, so the two have to change together.
    view.setWordWrapColumns({ 3 });
    view.resize(1000, 700);
    view.show();

    // The first pass measures; later passes find most sections right.
    QElapsedTimer timer;
    timer.start();
    view.updateAllRowHeigths();
    const double first = timer.nsecsElapsed() / 1e6;
    const int passes = smoke ? 2 : 10;
    timer.restart();
    for (int i = 0; i < passes; ++i)
        view.updateAllRowHeigths();
    const double again = timer.nsecsElapsed() / 1e6 / passes;
    std::printf("updateAllRowHeigths, %d rows, %d styled, %d wrapping: first %.2f ms, again %.2f ms"
                " (target < 30 ms)\n",
        rows, styled, wrapping, first, again);

    QPixmap screen(view.size());
    // One paint outside the timing, so that first-time work stays out of the mean.
    view.render(&screen);
    const int paints = smoke ? 3 : 50;
    timer.restart();
    for (int i = 0; i < paints; ++i) {
        // Moves the scroll bar on by 37 for each paint, up to 49 * 37 = 1813; the remainder keeps
        // the value below the row count.
        view.verticalScrollBar()->setValue(i * 37 % rows);
        view.render(&screen);
    }
    const double paint = timer.nsecsElapsed() / 1e6 / paints;
    std::printf("one screen painted offscreen: %.2f ms (target < 10 ms)\n", paint);

    const QModelIndex last = model.index(rows - 1, 0);
    // Row 2 wraps and row 0 is plain at both table sizes, so row 2 ends up taller only if its
    // wrapped text was measured.
    if (view.rowHeight(2) <= view.rowHeight(0) || !last.isValid()) {
        std::fprintf(stderr, "wrapping rows did not grow\n");
        return 1;
    }
    return 0;
}
