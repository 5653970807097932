/*
 * Tests that JsQmlView::exec() blocks until its window is closed or hidden, and then returns the
 * empty text. As exec() does not return by itself, each test first queues a zero timer that acts
 * on the window from within the event loop.
 */
#include "devtools/testregistry.h"
#include "kivapp/filtri/ifilter.h"
#include "kivapp/filtri/jsscripts/jsqmlview.h"

#include <QGuiApplication>
#include <QJSEngine>
#include <QQmlEngine>
#include <QTest>
#include <QTimer>

using JsScripts::JsQmlView;

// The empty Qt Quick window of add-ons.
class JsQmlViewTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void execWaitsUntilClosedAndGivesTheEmptyText();
    void execEndsWhenHidden();
};

// Qt Test calls this before the first test function, so the variable is set before any of the
// tests makes a window.
void JsQmlViewTest::initTestCase()
{
    // No graphics stack on the test machines.
    qputenv("QT_QUICK_BACKEND", "software");
}

void JsQmlViewTest::execWaitsUntilClosedAndGivesTheEmptyText()
{
    JsQmlView view(QStringLiteral("Title"), QStringLiteral(":/x.qml"),
        FilterContext(nullptr, QString(), -1, QString()), QStringLiteral("x"));
    // Both variables start with the value the checks below reject, so a timer that never ran
    // cannot pass. The lambda may capture them by reference because it runs inside exec().
    bool wasShown = false;
    Qt::WindowModality modality = Qt::ApplicationModal;
    QTimer::singleShot(0, &view, [&]() {
        wasShown = view.isVisible();
        modality = view.modality();
        view.close();
    });
    QCOMPARE(view.exec(QStringLiteral("{\"a\":1}")), QString());
    QVERIFY(wasShown);
    // A plain window with no title of its own: other windows stay usable.
    QCOMPARE(modality, Qt::NonModal);
    QCOMPARE(view.title(), QString());
    QCOMPARE(view.result(), QString());

    QJSEngine engine;
    const QJSValue wrapped = engine.newQObject(&view);
    // newQObject() gives an object without a parent to the engine's garbage collector. The view
    // lives on the stack, so it must be handed back to C++ or it would be deleted twice.
    QQmlEngine::setObjectOwnership(&view, QQmlEngine::CppOwnership);
    QVERIFY(wrapped.property(QStringLiteral("qmlObject")).isUndefined());
}

void JsQmlViewTest::execEndsWhenHidden()
{
    JsQmlView view(QStringLiteral("T"), QString(), FilterContext(nullptr, QString(), -1, QString()),
        QString());
    QTimer::singleShot(0, &view, [&]() { view.hide(); });
    QCOMPARE(view.exec(), QString());
    QVERIFY(!view.isVisible());
}

KIVARA_REGISTER_TEST(JsQmlViewTest)
#include "tst_jsqmlview.moc"
