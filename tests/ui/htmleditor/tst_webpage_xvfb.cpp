/*
 * Loads an editable page into a shown web view, then asks the engine for its HTML and checks that
 * the paragraph and the contenteditable attribute came through.
 */
#include "tests/support/xvfbtest.h"

#include <QEventLoop>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QWebEnginePage>
#include <QWebEngineView>

// The web engine on a real window server, as the HTML editor uses it.
class WebPageXvfbTest : public QObject
{
    Q_OBJECT

private slots:
    void editablePageLoadsAndReadsBack();
};

void WebPageXvfbTest::editablePageLoadsAndReadsBack()
{
    QWebEngineView view;
    view.resize(400, 300);
    view.show();
    QSignalSpy loaded(&view, &QWebEngineView::loadFinished);
    view.setHtml(QStringLiteral("<html contenteditable=\"true\"><body><p>one</p></body></html>"));
    QVERIFY(loaded.wait(60000));
    QCOMPARE(loaded.first().first().toBool(), true);

    QString html;
    QEventLoop loop;
    // toHtml answers through a callback, so the local loop waits for it. After 30 seconds the
    // timer ends the wait, html stays empty and the checks below fail.
    QTimer::singleShot(30000, &loop, &QEventLoop::quit);
    view.page()->toHtml([&](const QString& text) {
        html = text;
        loop.quit();
    });
    loop.exec();
    QVERIFY2(html.contains(QLatin1String("<p>one</p>")), qPrintable(html));
    QVERIFY(html.contains(QLatin1String("contenteditable=\"true\"")));
}

KIVARA_REGISTER_XVFB_TEST(WebPageXvfbTest)
#include "tst_webpage_xvfb.moc"
