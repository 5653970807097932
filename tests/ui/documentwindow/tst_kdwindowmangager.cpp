/*
 * Checks which window the manager creates for a document, where it is placed, how it is titled and
 * which one becomes current. The tests fill a fresh WindowFixture with documents from
 * DocumentBuilder and look at the window or at the QMdiSubWindow around it, since position, size
 * and the maximised state belong to that frame. A stored placement has to be in the document's
 * system keys before the window is created, because it is applied at that moment. Numbers in
 * titles are refreshed on activation, so the tests switch windows before reading them.
 */
#include "base/document/kivcartella.h"
#include "devtools/testregistry.h"
#include "kivapp/cambi/storicocambi.h"
#include "kivapp/cassa/contcassa.h"
#include "kivapp/doppiaba/contdoppia.h"
#include "kivapp/flex/fgeneral.h"
#include "kivapp/flex/finventory.h"
#include "kivapp/flex/flex.h"
#include "tests/support/windowfixture.h"
#include "ui/kivapp/contbase/cassabasewindow.h"
#include "ui/kivapp/contbase/doppiabasewindow.h"
#include "ui/kivapp/flex/finventorybasewindow.h"
#include "ui/tableview/tabdatiview.h"
#include "ui/widgets/kivtabwidget.h"

#include <QSignalSpy>
#include <QTest>

namespace {

// Table 100 has one row, which the test that moves to row 0 and column 10 needs; table 110 is
// empty. The builder is returned and not a finished document, so that a caller can still set an
// engine.
DocumentBuilder plainBook()
{
    DocumentBuilder builder;
    builder.systemKeys()
        .table(100, QStringLiteral("Items"))
        .row({ { 10, QStringLiteral("a") } })
        .table(110, QStringLiteral("Notes"));
    return builder;
}

// Matches values to keys by position: the maximised flag, then left, top, right and bottom. A list
// that is too short leaves the remaining keys unset.
void storePlacement(KivCartella* documento, const QStringList& valori)
{
    const QStringList chiavi { QStringLiteral("IsMaximized"), QStringLiteral("PosLeft"),
        QStringLiteral("PosTop"), QStringLiteral("PosRight"), QStringLiteral("PosBottom") };
    for (int i = 0; i < chiavi.size() && i < valori.size(); ++i) {
        // A null string leaves its key out altogether, while an empty one is stored as an empty
        // value. The data rows use "" for the maximised flag and so do store it.
        if (!valori.at(i).isNull())
            documento->SysKey_SetValue(valori.at(i), KivDataWindow::SysKeySection,
                KivDataWindow::SysKeyGroup, chiavi.at(i));
    }
}

// Gives a factory and not a finished engine, because an engine is constructed with the document it
// belongs to, which does not exist yet when the test data is listed.
template <typename Engine> DocumentBuilder::EngineMaker makeEngine()
{
    return
        [](KivCartella* c, const OpzioniCreaCartella& o) -> KivAction* { return new Engine(c, o); };
}

} // namespace

// Lets the maker travel through QTest::addColumn and QFETCH, which pass values by meta-type. The
// macro has to stand at global scope, hence its place after the unnamed namespace.
Q_DECLARE_METATYPE(DocumentBuilder::EngineMaker)

class KDWindowMangagerTest : public QObject
{
    Q_OBJECT

private slots:
    void windowsCascadeFromTheOriginAndWrapAfterFive();
    void aMaximisedCurrentWindowMakesTheNextMaximised();
    void storedPlacementIsAppliedOnlyWhenSane_data();
    void storedPlacementIsAppliedOnlyWhenSane();
    void cyclingWrapsAroundTheCreationOrder();
    void cyclingFromAForeignSubWindow();
    void windowsOfOneDocumentAreNumberedOnActivation();
    void windowClassFollowsTheEngine_data();
    void windowClassFollowsTheEngine();
    void showKivWindowReusesTheFirstWindowAndMovesToTheCell();
    void closedDocumentsGetNoWindow();
};

void KDWindowMangagerTest::windowsCascadeFromTheOriginAndWrapAfterFive()
{
    WindowFixture f;
    QList<QPoint> origini;
    // The shift is 20 pixels a window in both directions: the fifth window lies at 80, 80 and the
    // sixth starts again at 0, 0. The documents are all different, so the cascade counts windows
    // of the area and not of one document.
    for (int i = 0; i < 6; ++i) {
        KivDataWindow* window = f.manager->createNewKivWindow(f.add(plainBook()));
        QVERIFY(window);
        QMdiSubWindow* cornice = WindowFixture::frame(window);
        QVERIFY(cornice);
        QCOMPARE(cornice->size(), QSize(780, 460));
        QVERIFY(!cornice->isMaximized());
        origini.append(cornice->pos());
    }
    const QList<QPoint> attese { { 0, 0 }, { 20, 20 }, { 40, 40 }, { 60, 60 }, { 80, 80 },
        { 0, 0 } };
    QCOMPARE(origini, attese);
}

void KDWindowMangagerTest::aMaximisedCurrentWindowMakesTheNextMaximised()
{
    WindowFixture f;
    KivDataWindow* primo = f.manager->createNewKivWindow(f.add(plainBook()));
    // The rule looks at the current window, so the first one has to be both maximised and active
    // before the second is created.
    WindowFixture::frame(primo)->showMaximized();
    f.area->setActiveSubWindow(WindowFixture::frame(primo));
    // A stored small, normal placement is not even read.
    KivCartella* secondo = f.add(plainBook());
    storePlacement(secondo,
        { QString(), QStringLiteral("5"), QStringLiteral("5"), QStringLiteral("300"),
            QStringLiteral("200") });
    KivDataWindow* window = f.manager->createNewKivWindow(secondo);
    QVERIFY(WindowFixture::frame(window)->isMaximized());
}

void KDWindowMangagerTest::storedPlacementIsAppliedOnlyWhenSane_data()
{
    // A null geometry means: whatever the area gives a new sub-window, never
    // the stored rectangle.
    QTest::addColumn<QStringList>("keys");
    QTest::addColumn<QRect>("geometry");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<bool>("maximised");
    // The default size at the first cascade position, expected where the stored keys are
    // incomplete or unusable.
    const QRect cascata(0, 0, 780, 460);
    // Right and bottom are inclusive: 30 to 529 makes a width of 500, and 40 to 339 a height of
    // 300.
    QTest::newRow("inside the area") << QStringList { "", "30", "40", "529", "339" }
                                     << QRect(30, 40, 500, 300) << QSize() << false;
    QTest::newRow("15 pixels wide")
        << QStringList { "", "30", "40", "44", "339" } << QRect() << QSize() << false;
    // Refusing the rectangle must not discard the maximised flag stored beside it.
    QTest::newRow("15 pixels wide, maximised")
        << QStringList { "1", "30", "40", "44", "339" } << QRect() << QSize() << true;
    // 5000 to 5399 is 400 wide and 5000 to 5199 is 200 high; that size is used while the position
    // is dropped.
    QTest::newRow("outside the area keeps only its size") << QStringList { "", "5000", "5000",
        "5399", "5199" } << QRect() << QSize(400, 200) << false;
    // Four values for five keys, so PosBottom is never stored.
    QTest::newRow("a key missing")
        << QStringList { "", "30", "40", "529" } << cascata << QSize() << false;
    // The right edge lies left of the left one: 10 - 300 + 1 gives a width of -289.
    QTest::newRow("inverted") << QStringList { "", "300", "300", "10", "10" } << QRect() << QSize()
                              << false;
    // The two edges are the limits of a 32-bit int, and the width between them, 4294967296, does
    // not fit into one.
    QTest::newRow("huge coordinates") << QStringList { "", "-2147483648", "0", "2147483647", "400" }
                                      << cascata << QSize() << false;
    // A coordinate that is no number reads as 0.
    QTest::newRow("not a number") << QStringList { "", "x", "0", "400", "400" }
                                  << QRect(0, 0, 401, 401) << QSize() << false;
}

void KDWindowMangagerTest::storedPlacementIsAppliedOnlyWhenSane()
{
    QFETCH(QStringList, keys);
    QFETCH(QRect, geometry);
    QFETCH(QSize, size);
    QFETCH(bool, maximised);
    WindowFixture f;
    KivCartella* documento = f.add(plainBook());
    storePlacement(documento, keys);
    KivDataWindow* window = f.manager->createNewKivWindow(documento);
    QMdiSubWindow* cornice = WindowFixture::frame(window);
    QCOMPARE(cornice->isMaximized(), maximised);
    // The geometry of a maximised frame comes from the area and says nothing about the stored
    // values, so the test ends here.
    if (maximised)
        return;
    // A default QRect and a default QSize are both invalid, which is how a data row leaves a check
    // out.
    if (geometry.isValid()) {
        QCOMPARE(cornice->geometry(), geometry);
    } else if (size.isValid()) {
        QCOMPARE(cornice->size(), size);
        QVERIFY(cornice->x() < 5000);
    } else {
        QVERIFY(cornice->width() >= 20 && cornice->height() >= 10);
        QVERIFY(cornice->width() != 15);
    }
}

// The order is that of creation, not of last use. From the third window, next leads to the first
// and then the second; previous goes back to the first and wraps to the third.
void KDWindowMangagerTest::cyclingWrapsAroundTheCreationOrder()
{
    WindowFixture f;
    QList<KivDataWindow*> windows;
    for (int i = 0; i < 3; ++i)
        windows.append(f.manager->createNewKivWindow(f.add(plainBook())));
    f.manager->setCurrentKivWindow(windows.at(2));
    QCOMPARE(f.manager->currentKivWindow(), windows.at(2));
    f.manager->activateNextKivWindow();
    QCOMPARE(f.manager->currentKivWindow(), windows.at(0));
    f.manager->activateNextKivWindow();
    QCOMPARE(f.manager->currentKivWindow(), windows.at(1));
    f.manager->activatePreviousKivWindow();
    QCOMPARE(f.manager->currentKivWindow(), windows.at(0));
    f.manager->activatePreviousKivWindow();
    QCOMPARE(f.manager->currentKivWindow(), windows.at(2));
}

void KDWindowMangagerTest::cyclingFromAForeignSubWindow()
{
    WindowFixture f;
    QList<KivDataWindow*> windows;
    for (int i = 0; i < 3; ++i)
        windows.append(f.manager->createNewKivWindow(f.add(plainBook())));
    // A plain widget in the area that the manager did not create: it can be active, but it counts
    // neither as the current window nor in the list.
    QMdiSubWindow* estranea = f.area->addSubWindow(new QWidget);
    estranea->show();
    f.area->setActiveSubWindow(estranea);
    QVERIFY(!f.manager->currentKivWindow());
    QCOMPARE(f.manager->listKivWindows().size(), 3);
    f.manager->activateNextKivWindow();
    // With no window of its own active, the manager moves as if it stood on the first one: next
    // gives index 1, and previous further down wraps from 0 to 2.
    QCOMPARE(f.manager->currentKivWindow(), windows.at(1));
    // The foreign window is activated again because the step before has made a document window
    // current.
    f.area->setActiveSubWindow(estranea);
    f.manager->activatePreviousKivWindow();
    QCOMPARE(f.manager->currentKivWindow(), windows.at(2));
}

void KDWindowMangagerTest::windowsOfOneDocumentAreNumberedOnActivation()
{
    WindowFixture f;
    KivCartella* documento = f.add(plainBook());
    KivCartella* altro = f.add(plainBook());
    KivDataWindow* primo = f.manager->createNewKivWindow(documento);
    KivDataWindow* secondo = f.manager->createNewKivWindow(documento);
    KivDataWindow* estraneo = f.manager->createNewKivWindow(altro);
    // Adds the " (*)" at the end of the document's titles. The other document stays unmodified and
    // has one window, so its title is the bare caption.
    documento->SetModified(true);
    f.manager->setCurrentKivWindow(secondo);
    f.manager->setCurrentKivWindow(estraneo);
    QCOMPARE(primo->GetWindowIndex(), 1);
    QCOMPARE(secondo->GetWindowIndex(), 2);
    const QString caption = documento->GetTestoCaption(false);
    QCOMPARE(primo->windowTitle(), caption + QStringLiteral(":1 (*)"));
    QCOMPARE(secondo->windowTitle(), caption + QStringLiteral(":2 (*)"));
    QCOMPARE(estraneo->windowTitle(), altro->GetTestoCaption(false));

    // Left with one window, the document's window drops its number.
    delete WindowFixture::frame(secondo);
    // The deleted frame took secondo with it as its child, so that pointer must not be used any
    // more. The two switches trigger the renumbering, and index 0 stands for a window without a
    // number.
    f.manager->setCurrentKivWindow(primo);
    f.manager->setCurrentKivWindow(estraneo);
    QCOMPARE(primo->GetWindowIndex(), 0);
    QCOMPARE(primo->windowTitle(), caption + QStringLiteral(" (*)"));
}

void KDWindowMangagerTest::windowClassFollowsTheEngine_data()
{
    QTest::addColumn<DocumentBuilder::EngineMaker>("engine");
    QTest::addColumn<QByteArray>("windowClass");
    QTest::newRow("double entry") << makeEngine<ContDoppia>() << QByteArray("DoppiaBaseWindow");
    QTest::newRow("income and expense") << makeEngine<ContCassa>() << QByteArray("CassaBaseWindow");
    QTest::newRow("inventory") << makeEngine<FInventory>() << QByteArray("FInventoryBaseWindow");
    QTest::newRow("simple table") << makeEngine<FGeneral>() << QByteArray("FGeneralBaseWindow");
    QTest::newRow("other flexible type") << makeEngine<Flex>() << QByteArray("FlexBaseWindow");
    QTest::newRow("exchange rates")
        << makeEngine<StoricoCambi>() << QByteArray("CambiBaseWindow");
    // The maker is empty, so no engine is set and the base window class is expected.
    QTest::newRow("any other engine")
        << DocumentBuilder::EngineMaker() << QByteArray("KivDataWindow");
}

void KDWindowMangagerTest::windowClassFollowsTheEngine()
{
    QFETCH(DocumentBuilder::EngineMaker, engine);
    QFETCH(QByteArray, windowClass);
    WindowFixture f;
    DocumentBuilder builder = plainBook();
    if (engine)
        builder.engine(engine);
    KivDataWindow* window = f.manager->createNewKivWindow(f.add(builder));
    QVERIFY(window);
    // className() names the exact class. A check by inheritance would also accept a derived window
    // where the base class is expected.
    QCOMPARE(QByteArray(window->metaObject()->className()), windowClass);
    // The accounting window is available for double entry and for income and expense; for the
    // other engines in the table it must be null.
    QCOMPARE(f.manager->currentContaWindow() != nullptr,
        windowClass == "DoppiaBaseWindow" || windowClass == "CassaBaseWindow");
}

void KDWindowMangagerTest::showKivWindowReusesTheFirstWindowAndMovesToTheCell()
{
    WindowFixture f;
    KivCartella* documento = f.add(plainBook());
    // Table 110 is the second one, so seeing it first proves that the start table is respected and
    // not simply the order of tables.
    documento->SetTabellaIniziale(110);
    KivDataWindow* primo = f.manager->showKivWindow(documento);
    QVERIFY(primo);
    QCOMPARE(primo->CurrentTabDatiView()->GetKivDataUnit()->GetId(), 110);
    QCOMPARE(primo->tabWidget()->count(), 2);
    KivDataWindow* secondo = f.manager->createNewKivWindow(documento);
    QVERIFY(secondo != primo);
    // The first window is returned although the second was created later, and it becomes current
    // again.
    QCOMPARE(f.manager->showKivWindow(documento), primo);
    QCOMPARE(f.manager->currentKivWindow(), primo);
    QCOMPARE(f.manager->showKivWindow(documento, 100, 0, 10), primo);
    QCOMPARE(primo->CurrentTabDatiView()->GetKivDataUnit()->GetId(), 100);
    QVERIFY(primo->IsCurrentPosition(100, 0, 10));
    // Still two tabs: going to a cell in table 100 switches to its existing tab and does not add
    // another.
    QCOMPARE(primo->tabWidget()->count(), 2);
}

void KDWindowMangagerTest::closedDocumentsGetNoWindow()
{
    WindowFixture f;
    // Never listed with the document manager.
    std::unique_ptr<KivCartella> estraneo = plainBook().build();
    QVERIFY(!f.manager->createNewKivWindow(estraneo.get()));
    QVERIFY(!f.manager->showKivWindow(estraneo.get()));
    QVERIFY(!f.manager->showKivWindow(estraneo.get(), 100));
    QVERIFY(!f.manager->createNewKivWindow(nullptr));
    // Not even an empty frame may remain in the area after the refused calls.
    QVERIFY(f.area->subWindowList().isEmpty());
    // Refused without a word: the caller decides what to tell the user.
    QCOMPARE(f.messageTexts(), QStringList());
}

KIVARA_REGISTER_TEST(KDWindowMangagerTest)
#include "tst_kdwindowmangager.moc"
