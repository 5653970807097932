/*
 * Drives the favourites editor through its buttons, mouse and drops. The dialog holds two lists:
 * the pending one, which the view shows and the edits change, and the applied one, which
 * GetFilesList() returns and which changes on Apply or on accepting the dialog. Many tests compare
 * both to show which step moves a change from one to the other. CStart, ToolMgr and the handler
 * for file addresses are set up once for the class, while each test gets a new folder and an empty
 * record of opened addresses.
 */
#include "base/services/impostazionibase.h"
#include "base/services/toolmgr.h"
#include "devtools/testregistry.h"
#include "system/cstart.h"
#include "tests/support/filedialoganswer.h"
#include "tests/support/modalanswer.h"
#include "ui/panels/dlgfileslist.h"

#include <QDesktopServices>
#include <QDialogButtonBox>
#include <QDir>
#include <QDropEvent>
#include <QFile>
#include <QListView>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include <memory>

namespace {

// Takes the place of the desktop's file manager. QDesktopServices calls the handler's slot by its
// name, so this class needs Q_OBJECT and `open` has to stay a slot.
class BrowserRecorder : public QObject
{
    Q_OBJECT
public slots:
    void open(const QUrl& url) { urls << url; }

public:
    QList<QUrl> urls;
};

// Compares the whole caption, including the ampersand of its shortcut key, and gives null when no
// button matches.
QPushButton* button(const DlgFilesList& dialog, const char* text)
{
    for (QPushButton* candidate : dialog.findChildren<QPushButton*>()) {
        if (candidate->text() == QLatin1String(text))
            return candidate;
    }
    return nullptr;
}

QPushButton* standard(const DlgFilesList& dialog, QDialogButtonBox::StandardButton which)
{
    return dialog.findChild<QDialogButtonBox*>()->button(which);
}

QListView* view(const DlgFilesList& dialog)
{
    return dialog.findChild<QListView*>(QStringLiteral("files"));
}

// Reads the paths from the view's model, and so the pending list with edits not yet applied. The
// display text would hold just the file names.
QStringList shown(const DlgFilesList& dialog)
{
    QStringList result;
    const QAbstractItemModel* model = view(dialog)->model();
    for (int row = 0; row < model->rowCount(); ++row)
        result << model->index(row, 0).data(QFileListModel::PathRole).toString();
    return result;
}

// Drops local files on the list at a point of its viewport.
bool dropFiles(QListView* list, const QStringList& files, const QPoint& at)
{
    QMimeData data;
    QList<QUrl> urls;
    for (const QString& file : files)
        urls << QUrl::fromLocalFile(file);
    data.setUrls(urls);
    // Plays a whole drag of enter, move and drop, sent to the viewport, where an item view
    // receives its drag events. The mime data is owned here and merely pointed to by the events,
    // so it has to outlive all three.
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(list->viewport(), &enter);
    QDragMoveEvent move(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(list->viewport(), &move);
    QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    // Cleared first, so that an accepted event afterwards means the view took the drop.
    drop.ignore();
    QApplication::sendEvent(list->viewport(), &drop);
    return drop.isAccepted();
}

// Counts the information boxes and closes each one.
int countBoxesWhile(const std::function<void()>& action, QString* text = nullptr)
{
    int boxes = 0;
    QTimer timer;
    // While a message box blocks the action, its event loop still runs this timer, which counts
    // the box and closes it. Without it the action would never return. Modal widgets of another
    // kind are left open, and with several boxes `text` keeps the last one.
    QObject::connect(&timer, &QTimer::timeout, [&boxes, text]() {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            ++boxes;
            if (text)
                *text = box->text();
            box->done(QMessageBox::Ok);
        }
    });
    timer.start(5);
    // Runs to its end before the count is returned; the timer stops with this function.
    action();
    return boxes;
}

} // namespace

// The favourites editor on real files in a temporary folder, offscreen.
class DlgFilesListTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void modelShowsNamesAndMarksMissingFiles();
    void sixteenApplyAndSeventeenAreRefused();
    void doubleClickWithSeventeenWarnsTwice();
    void drops_data();
    void drops();
    void duplicateOrFolderDropAddsNothing();
    void addMayDuplicate();
    void movesStopAtTheEnds();
    void doubleClickAppliesAndAccepts();
    void cancelAfterApplyKeepsTheApplied();
    void enabledStates();

private:
    QStringList makeFiles(int count);

    std::unique_ptr<CStart> m_start;
    std::unique_ptr<QTemporaryDir> m_dir;
    // Registered as a handler by address, so it must stay alive until cleanupTestCase has taken it
    // out.
    BrowserRecorder m_browser;
};

void DlgFilesListTest::initTestCase()
{
    m_start = std::make_unique<CStart>();
    ToolMgr::Start();
    // From here on, opening a local address is recorded and starts no program on the desktop.
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &m_browser, "open");
}

void DlgFilesListTest::cleanupTestCase()
{
    // Undone in the reverse order of the setup, with CStart released last.
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
    ToolMgr::Stop();
    m_start.reset();
}

void DlgFilesListTest::init()
{
    // Runs before each test. Assigning the new folder deletes the previous one together with its
    // files.
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_browser.urls.clear();
}

QStringList DlgFilesListTest::makeFiles(int count)
{
    QStringList files;
    for (int i = 0; i < count; ++i) {
        // Numbers are padded to two digits, from f00.ac2 on. The files are empty, as the tests
        // need them to exist and not to be readable documents.
        QFile file(m_dir->filePath(QStringLiteral("f%1.ac2").arg(i, 2, 10, QLatin1Char('0'))));
        if (file.open(QIODevice::WriteOnly))
            files << file.fileName();
    }
    return files;
}

void DlgFilesListTest::modelShowsNamesAndMarksMissingFiles()
{
    const QStringList files { makeFiles(1).first(), m_dir->filePath(QStringLiteral("gone.ac2")) };
    QFileListModel model(files, nullptr);
    const QModelIndex present = model.index(0);
    const QModelIndex missing = model.index(1);
    QCOMPARE(present.data(Qt::DisplayRole).toString(), QStringLiteral("f00.ac2"));
    QCOMPARE(present.data(Qt::ToolTipRole).toString(), files.at(0));
    // A file that exists sets no colour of its own, so the view's normal text colour applies; a
    // missing one is red.
    QVERIFY(!present.data(Qt::ForegroundRole).isValid());
    QCOMPARE(missing.data(Qt::ToolTipRole).toString(),
        QStringLiteral("File \"%1\" doesn't exist").arg(files.at(1)));
    QCOMPARE(missing.data(Qt::ForegroundRole).value<QBrush>().color(), QColor(Qt::red));
    QCOMPARE(missing.data(QFileListModel::PathRole).toString(), files.at(1));
    QCOMPARE(missing.data(Qt::EditRole).toString(), files.at(1));
    // A row can be dragged but takes no drop. The empty index, meaning the list itself, is the one
    // that does, so dropped files land between rows and never on one.
    QCOMPARE(
        model.flags(present), Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemIsDragEnabled);
    QCOMPARE(model.flags(QModelIndex()), Qt::ItemFlags(Qt::ItemIsDropEnabled));
    QVERIFY(model.mimeTypes().endsWith(QStringLiteral("text/uri-list")));
    // Existence is asked again on every call.
    QFile(files.at(1)).open(QIODevice::WriteOnly);
    QVERIFY(!missing.data(Qt::ForegroundRole).isValid());
}

void DlgFilesListTest::sixteenApplyAndSeventeenAreRefused()
{
    const QStringList files = makeFiles(17);
    // Fifteen files and the one added next make 16, the largest number Apply lets through.
    DlgFilesList dialog(files.mid(0, 15));
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Favorites"));
    dialog.AddFile(files.at(15));
    QVERIFY(standard(dialog, QDialogButtonBox::Apply)->isEnabled());
    QCOMPARE(countBoxesWhile([&]() { standard(dialog, QDialogButtonBox::Apply)->click(); }), 0);
    QCOMPARE(dialog.GetFilesList().size(), 16);
    // Applying makes both lists equal, so there is nothing left to apply.
    QVERIFY(!standard(dialog, QDialogButtonBox::Apply)->isEnabled());

    dialog.AddFile(files.at(16));
    QString text;
    QCOMPARE(
        countBoxesWhile([&]() { standard(dialog, QDialogButtonBox::Apply)->click(); }, &text), 1);
    QCOMPARE(text, QStringLiteral("Can't have more than 16 files in the list"));
    // The refused Apply leaves the applied list at its former 16 while the pending one holds 17.
    QCOMPARE(dialog.GetFilesList().size(), 16);
    dialog.show();
    // Open applies as well, so it meets the same limit: one box, and the dialog stays open.
    QCOMPARE(countBoxesWhile([&]() { standard(dialog, QDialogButtonBox::Open)->click(); }), 1);
    QVERIFY(dialog.isVisible());
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    // AddFile() puts a file at the front, hence the sixteenth before the first fifteen.
    QCOMPARE(dialog.GetFilesList(), QStringList({ files.at(15) }) + files.mid(0, 15));
}

void DlgFilesListTest::doubleClickWithSeventeenWarnsTwice()
{
    const QStringList files = makeFiles(17);
    DlgFilesList dialog(files);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QListView* list = view(dialog);
    const QPoint at = list->visualRect(list->model()->index(0, 0)).center();
    const int boxes = countBoxesWhile([&]() {
        // The view accepts a double click only on the item that was pressed before, so a plain
        // click goes first.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, at);
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    });
    // Two boxes are expected for the one double click, and the dialog remains open with its
    // applied list unchanged.
    QCOMPARE(boxes, 2);
    QVERIFY(dialog.isVisible());
    QCOMPARE(dialog.GetFilesList(), files);
}

void DlgFilesListTest::drops_data()
{
    QTest::addColumn<QString>("where");
    QTest::addColumn<QList<int>>("order");

    // Rows 0..2 hold the first files, 3..5 the dropped ones.
    QTest::newRow("below the rows") << "below" << QList<int> { 0, 1, 2, 3, 4, 5 };
    // Dropped above the first row, the files go to the end just as they do below the rows.
    QTest::newRow("above the first row") << "first" << QList<int> { 0, 1, 2, 3, 4, 5 };
    // Here they are put in before row 2: the rows 0, 1, 2 become 0, 1, 3, 4, 5, 2.
    QTest::newRow("just above the third row") << "third" << QList<int> { 0, 1, 3, 4, 5, 2 };
}

void DlgFilesListTest::drops()
{
    QFETCH(QString, where);
    QFETCH(QList<int>, order);

    const QStringList files = makeFiles(6);
    DlgFilesList dialog(files.mid(0, 3));
    // Large enough to leave empty space under three rows, which the drop below the rows needs.
    dialog.resize(500, 400);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QListView* list = view(dialog);
    QPoint at;
    if (where == QLatin1String("below")) {
        at = QPoint(20, list->viewport()->height() - 5);
    } else {
        const QRect row
            = list->visualRect(list->model()->index(where == QLatin1String("first") ? 0 : 2, 0));
        // One pixel under the row's upper edge still counts as above the row, not on it.
        at = QPoint(row.center().x(), row.top() + 1);
    }
    QVERIFY(dropFiles(list, files.mid(3), at));
    QStringList expected;
    for (int index : order)
        expected << files.at(index);
    QCOMPARE(shown(dialog), expected);
    QVERIFY(standard(dialog, QDialogButtonBox::Apply)->isEnabled());
    // A drop changes the pending list alone; the applied one keeps its three files.
    QCOMPARE(dialog.GetFilesList(), files.mid(0, 3));
}

void DlgFilesListTest::duplicateOrFolderDropAddsNothing()
{
    const QStringList files = makeFiles(2);
    DlgFilesList dialog(files);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QListView* list = view(dialog);
    const QPoint below(20, list->viewport()->height() - 5);
    // A file already listed, a folder and a path that doesn't exist. The drop is accepted all the
    // same, although none of the three is added.
    QVERIFY(dropFiles(list, { files.at(1), m_dir->path(), m_dir->filePath("gone.ac2") }, below));
    QCOMPARE(shown(dialog), files);
    QVERIFY(!standard(dialog, QDialogButtonBox::Apply)->isEnabled());
    // A drop of nothing but an address on the web is no file either.
    QMimeData web;
    web.setUrls({ QUrl(QStringLiteral("https://www.kivara.org/a.ac2")) });
    auto* model = qobject_cast<QFileListModel*>(list->model());
    // Row -1 with an empty parent is how a view reports a drop on its free area. The model answers
    // true even when it takes nothing.
    QVERIFY(model->dropMimeData(&web, Qt::CopyAction, -1, 0, QModelIndex()));
    QCOMPARE(shown(dialog), files);
}

void DlgFilesListTest::addMayDuplicate()
{
    const QStringList files = makeFiles(2);
    ToolMgr::impostazioniBase->OpenFileLastDirectory = m_dir->path();
    DlgFilesList dialog(files);
    // Has to be in place before the click, which opens the file dialog and waits for it.
    answerFileDialogs(&dialog, { files.at(1) }, 1);
    button(dialog, "&Add...")->click();
    // Add inserts at the front and, unlike a drop, does not look for duplicates: from 0, 1 the
    // list becomes 1, 0, 1.
    QCOMPARE(shown(dialog), QStringList({ files.at(1), files.at(0), files.at(1) }));
    QCOMPARE(dialog.GetCurrentFile(), files.at(1));
    QCOMPARE(view(dialog)->selectionModel()->selectedIndexes().value(0).row(), 0);
    // Cleaned before comparing, so that a closing slash in the stored folder makes no difference.
    QCOMPARE(QDir::cleanPath(ToolMgr::impostazioniBase->OpenFileLastDirectory), m_dir->path());
    QVERIFY(standard(dialog, QDialogButtonBox::Apply)->isEnabled());
}

void DlgFilesListTest::movesStopAtTheEnds()
{
    const QStringList files = makeFiles(3);
    DlgFilesList dialog(files);
    QListView* list = view(dialog);
    list->setCurrentIndex(list->model()->index(0, 0));
    // On the first row Move Up does nothing; it neither wraps around nor changes the order.
    button(dialog, "Move &Up")->click();
    QCOMPARE(shown(dialog), files);
    button(dialog, "Move &Down")->click();
    QCOMPARE(shown(dialog), QStringList({ files.at(1), files.at(0), files.at(2) }));
    // The current row goes along with the moved file, so pressing the button again carries the
    // same file further.
    QCOMPARE(list->currentIndex().row(), 1);
    QCOMPARE(dialog.GetCurrentFile(), files.at(0));
    button(dialog, "Move &Down")->click();
    QCOMPARE(list->currentIndex().row(), 2);
    button(dialog, "Move &Down")->click();
    // The first file went from 0, 1, 2 over 1, 0, 2 to 1, 2, 0. The third press found it at the
    // end and changed nothing.
    QCOMPARE(shown(dialog), QStringList({ files.at(1), files.at(2), files.at(0) }));
    QCOMPARE(dialog.GetFilesList(), files);
}

void DlgFilesListTest::doubleClickAppliesAndAccepts()
{
    const QStringList files = makeFiles(3);
    DlgFilesList dialog(files);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QListView* list = view(dialog);
    list->setCurrentIndex(list->model()->index(2, 0));
    // Leaves an unapplied change, the order 0, 2, 1, for the double click to apply.
    button(dialog, "Move &Up")->click();
    const QPoint at = list->visualRect(list->model()->index(1, 0)).center();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QVERIFY(!dialog.isVisible());
    QCOMPARE(dialog.GetFilesList(), QStringList({ files.at(0), files.at(2), files.at(1) }));
    // Row 1 holds the third file after the move, so that is the one reported as chosen.
    QCOMPARE(dialog.GetCurrentFile(), files.at(2));
}

void DlgFilesListTest::cancelAfterApplyKeepsTheApplied()
{
    const QStringList files = makeFiles(3);
    DlgFilesList dialog(files);
    QListView* list = view(dialog);
    list->setCurrentIndex(list->model()->index(0, 0));
    button(dialog, "&Remove")->click();
    standard(dialog, QDialogButtonBox::Apply)->click();
    list->setCurrentIndex(list->model()->index(0, 0));
    button(dialog, "&Remove")->click();
    // Set before exec(), which blocks until the dialog is closed. A modal without a button box is
    // not the one meant and gets false.
    answerModal([](QWidget* modal) {
        auto* box = modal->findChild<QDialogButtonBox*>();
        if (!box)
            return false;
        box->button(QDialogButtonBox::Cancel)->click();
        return true;
    });
    QCOMPARE(dialog.exec(), int(QDialog::Rejected));
    // The first removal was applied and lasts; the second was still pending and is lost with
    // Cancel, which leaves the second and third file.
    QCOMPARE(dialog.GetFilesList(), files.mid(1));
}

void DlgFilesListTest::enabledStates()
{
    const QStringList files = makeFiles(2);
    DlgFilesList dialog(files);
    QPushButton* open = standard(dialog, QDialogButtonBox::Open);
    QPushButton* folder = button(dialog, "&Open file location...");
    QVERIFY(!open->isEnabled());
    QVERIFY(!button(dialog, "Move &Up")->isEnabled());
    QVERIFY(!button(dialog, "Move &Down")->isEnabled());
    QVERIFY(!folder->isEnabled());
    // Remove is enabled without a selection, because it then falls back on the current row.
    QVERIFY(button(dialog, "&Remove")->isEnabled());
    QVERIFY(!standard(dialog, QDialogButtonBox::Apply)->isEnabled());
    QCOMPARE(dialog.GetCurrentFile(), QString());

    QListView* list = view(dialog);
    list->setCurrentIndex(list->model()->index(1, 0));
    QVERIFY(open->isEnabled());
    QVERIFY(button(dialog, "Move &Up")->isEnabled());
    // Enabled although this is the last row: the move buttons follow the selection, not the
    // position, and a move past the end simply has no effect.
    QVERIFY(button(dialog, "Move &Down")->isEnabled());
    QVERIFY(folder->isEnabled());
    folder->click();
    // The address opened is that of the folder, not of the file in it.
    QCOMPARE(m_browser.urls, QList<QUrl>({ QUrl::fromLocalFile(m_dir->path()) }));

    // A path in a folder that is gone offers no folder to open.
    DlgFilesList gone({ m_dir->filePath(QStringLiteral("no/such.ac2")) });
    view(gone)->setCurrentIndex(view(gone)->model()->index(0, 0));
    // Open does not ask whether the file exists; the button for the location does depend on the
    // folder being there.
    QVERIFY(standard(gone, QDialogButtonBox::Open)->isEnabled());
    QVERIFY(!button(gone, "&Open file location...")->isEnabled());

    // Remove with nothing selected removes the current row.
    list->selectionModel()->clearSelection();
    // Clearing the selection disables Open but keeps the current row at 1, so Remove takes out the
    // second file and the first is left.
    QVERIFY(!open->isEnabled());
    button(dialog, "&Remove")->click();
    QCOMPARE(shown(dialog), files.mid(0, 1));
    QVERIFY(standard(dialog, QDialogButtonBox::Apply)->isEnabled());
}

KIVARA_REGISTER_TEST(DlgFilesListTest)

#include "tst_dlgfileslist.moc"
