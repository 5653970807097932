/*
 * Tests an HTML editor from the inside out: first its static text functions, then the wait that
 * turns a page's callback into a return value, then the dialog with its tabs, kept geometry and
 * zoom, and last the runs and previews that need no visible editor. HTML passes between a page tab
 * and a source tab with a special opening tag that makes it editable, and getText hands it back
 * with a bare one. FakePage stands in for the web page in the waiting tests, so that the moment of
 * the answer is under control. Calls that open a modal box block until it is closed, so its
 * handler is installed beforehand.
 */
#include "devtools/testregistry.h"
#include "tests/support/modalanswer.h"
#include "tests/support/previewtext.h"
#include "tests/support/scopedmanagers.h"
#include "tests/support/windowfixture.h"
#include "ui/editors/htmleditorlibrary.h"
#include "ui/htmleditor/dlghtmleditor.h"

#include <QElapsedTimer>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRandomGenerator>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

#include <functional>

#include <qpa/qwindowsysteminterface.h>

// The HTML editor's texts, its waiting calls and what it does with a text
// without showing it; the editing page itself is tried on a window server.
class DlgHtmlEditorTest : public QObject
{
    Q_OBJECT

private slots:
    void sourceFormatting_data();
    void sourceFormatting();
    void sourceFormattingIsStableOnGeneratedHtml();
    void editableContentReadsBackAsBareHtml_data();
    void editableContentReadsBackAsBareHtml();
    void quickAnswerReturnsAtOnce();
    void answerGivenDuringTheRequestNeedsNoLoop();
    void noAnswerGivesEmptyValueAfterTheTimeout();
    void lateAnswerIsDropped();
    void userInputRunsWhileACallWaits();
    void textModeEditsSourceOnly();
    void sourceTabIsReadWithBareHtml();
    void largeTextIsEditedAsSource();
    void unansweredReadKeepsTheDialogOpen();
    void windowSettings_data();
    void windowSettings();
    void zoomFromTheDefault();
    void scriptRunsAsAddOnWithoutAQuestion();
    void scriptRunStopsEndlessScripts();
    void nonScriptsArePreviewed_data();
    void nonScriptsArePreviewed();
    void brokenHtmlIsNotPreviewed();
    void programReachesTheEditorThroughItsLibrary();
};

// Rows are pairs of input and exact output, so together they fix where line breaks go. Non-empty
// results end with one line break.
void DlgHtmlEditorTest::sourceFormatting_data()
{
    QTest::addColumn<QString>("html");
    QTest::addColumn<QString>("formatted");
    QTest::newRow("document on one line")
        << "<html><head><title>T</title></head><body><p>Hello</p><table><tr><td>1</td></tr>"
           "</table></body></html>"
        << "<html>\n<head><title>T</title>\n</head>\n<body>\n<p>Hello</p>\n<table>\n<tr>\n"
           "<td>1</td></tr></table>\n</body>\n</html>\n";
    // Tag names that begin or end like others must not be mixed up: head is spread over lines in
    // the row above, while thead stays on one line here.
    QTest::newRow("prefixes of longer names")
        << "<body><div>a<br></div><ul><li>x</li><li>y</li></ul><thead></thead></body>"
        << "<body>\n<div>a<br>\n</div>\n<ul>\n<li>x</li>\n<li>y</li>\n</ul>\n<thead></thead>\n"
           "</body>\n";
    // Nothing but white space gives an empty text, without the final line break.
    QTest::newRow("white space only") << " \t\n \r\n " << "";
    QTest::newRow("empty") << "" << "";
    QTest::newRow("fragment markers") << "<!--StartFragment--><b>t</b><!--EndFragment-->"
                                      << "<b>t</b>\n";
    // Lines are trimmed at both ends and blank lines dropped.
    QTest::newRow("plain lines") << "one\n\n  two  " << "one\ntwo\n";
    // A tab is removed wherever it stands, but the two blanks before the "y" stay because they are
    // not at the end of a line.
    QTest::newRow("tabs go, blanks stay") << "<pre>\tx\t</pre><pre>  y</pre>"
                                          << "<pre>x</pre>\n<pre>  y</pre>\n";
    QTest::newRow("carriage returns") << "<p>a</p>\r\n<p>b</p>\r\n" << "<p>a</p>\n<p>b</p>\n";
    // Trimming counts U+00A0 as white space too, so it goes at both ends of the text.
    QTest::newRow("non-breaking space trimmed")
        << QString(QChar(0xA0)) + "<p>a</p>" + QChar(0xA0) << "<p>a</p>\n";
}

void DlgHtmlEditorTest::sourceFormatting()
{
    QFETCH(QString, html);
    QFETCH(QString, formatted);
    QCOMPARE(DlgHtmlEditor::applySourceFormatting(html), formatted);
}

// Checks properties instead of fixed outputs: a second pass changes nothing, no tab, blank line or
// untrimmed line is left, and no visible character is lost or moved.
void DlgHtmlEditorTest::sourceFormattingIsStableOnGeneratedHtml()
{
    // Pages as the web engine writes them: elements nested at random, text
    // with blanks and tabs, some attributes, and line breaks here and there.
    const QStringList tags { "p", "div", "ul", "ol", "li", "table", "tbody", "tr", "th", "td",
        "h1", "h2", "h3", "h4", "span", "b", "pre", "thead", "head", "script", "font" };
    // The fixed seed gives the same pages in each run, so a failure can be repeated.
    QRandomGenerator random(20261219);
    // A std::function, because the lambda calls itself through this name, which an auto variable
    // would not allow.
    std::function<QString(int)> element = [&](int depth) -> QString {
        const QString tag = tags.at(random.bounded(tags.size()));
        QString out = "<" + tag + (random.bounded(3) == 0 ? " style=\"color: red\"" : "") + ">";
        // Elements at depth 4 get no children, so the nesting ends after five levels. Above that
        // there are none to three.
        const int children = depth > 3 ? 0 : random.bounded(4);
        for (int i = 0; i < children; ++i) {
            if (random.bounded(3) == 0)
                out += QStringLiteral(" a\tb  ");
            if (random.bounded(5) == 0)
                out += QLatin1Char('\n');
            out += element(depth + 1);
        }
        return out + "</" + tag + ">";
    };
    for (int page = 0; page < 200; ++page) {
        QString html = QStringLiteral("<html><head></head><body>");
        for (int i = 0; i < 3; ++i)
            html += element(0);
        html += QStringLiteral("</body></html>");
        const QString once = DlgHtmlEditor::applySourceFormatting(html);
        // Formatting already formatted source must leave it as it is, or the text would drift with
        // each pass.
        QCOMPARE(DlgHtmlEditor::applySourceFormatting(once), once);
        QVERIFY(!once.contains(QLatin1Char('\t')));
        QVERIFY(!once.contains(QStringLiteral("\n\n")));
        QVERIFY(once.endsWith(QLatin1Char('\n')));
        for (const QString& line : once.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
            QCOMPARE(line, line.trimmed());
        // Only line breaks, tabs and blanks at line ends differ.
        QString flat = html;
        // Blanks at line ends may be trimmed, so blanks are taken out of both sides before
        // comparing, even the one inside the style attribute.
        flat.remove(QLatin1Char('\t')).remove(QLatin1Char('\n')).remove(QLatin1Char(' '));
        QString back = once;
        // Tabs need no removal here: the check above has shown that none is left.
        back.remove(QLatin1Char('\n')).remove(QLatin1Char(' '));
        QCOMPARE(back, flat);
    }
}

void DlgHtmlEditorTest::editableContentReadsBackAsBareHtml_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("editable");
    QTest::addColumn<QString>("readBack");
    // Asked from the editor instead of spelled out, so the expected texts follow a change of the
    // tag.
    const QString tag = DlgHtmlEditor::editableTag();
    // An empty text becomes a minimal document, so there is a body to type into.
    QTest::newRow("empty") << "" << tag + "<body></body></html>"
                           << "<html><body></body></html>";
    QTest::newRow("bare") << "<html><body>x</body></html>" << tag + "<body>x</body></html>"
                          << "<html><body>x</body></html>";
    // Attributes of the html element are not kept: lang and dir are gone after the round trip,
    // while the doctype in front stays.
    QTest::newRow("attributes") << "<!DOCTYPE html><html lang=\"it\" dir='ltr'><body>x</body></html>"
                                << "<!DOCTYPE html>" + tag + "<body>x</body></html>"
                                << "<!DOCTYPE html><html><body>x</body></html>";
    // A text that is already editable must not be marked twice.
    QTest::newRow("already editable")
        << "<html contenteditable=\"true\"><body>x</body></html>" << tag + "<body>x</body></html>"
        << "<html><body>x</body></html>";
    // Without an html element nothing is added, so a fragment comes back as a fragment.
    QTest::newRow("no html element") << "<p>x</p>" << "<p>x</p>" << "<p>x</p>";
    // The element is recognised in lower case only. Other spellings pass through unchanged.
    QTest::newRow("upper case is left") << "<HTML><body>x</body></HTML>"
                                        << "<HTML><body>x</body></HTML>"
                                        << "<HTML><body>x</body></HTML>";
}

void DlgHtmlEditorTest::editableContentReadsBackAsBareHtml()
{
    QFETCH(QString, text);
    QFETCH(QString, editable);
    QFETCH(QString, readBack);
    const QString made = DlgHtmlEditor::getEditableContent(text);
    QCOMPARE(made, editable);
    // Preparing a prepared text again gives the same text.
    QCOMPARE(DlgHtmlEditor::getEditableContent(made), made);
    // What getText does to a text read from the page or the source.
    QString back = made;
    back.replace(DlgHtmlEditor::editableTag(), QStringLiteral("<html>"));
    QCOMPARE(back, readBack);
}

namespace {

// A page that answers the way the test says.
struct FakePage
{
    // Later answers from the event loop, AtOnce inside the request itself, and Never only stores
    // the callback.
    enum Mode { Later, AtOnce, Never };
    Mode mode;
    int delayMs = 5;
    // Filled in Never mode, so that a test can still call it when the wait is already over.
    std::function<void(const QString&)> kept;

    // A template because the wait passes a callable of its own type.
    template <typename Callback> void request(Callback callback)
    {
        switch (mode) {
        case AtOnce:
            callback(QStringLiteral("now"));
            break;
        case Later:
            // The callback is captured by copy, as request() returns long before the timer fires.
            QTimer::singleShot(delayMs, [callback]() { callback(QStringLiteral("later")); });
            break;
        case Never:
            kept = callback;
            break;
        }
    }
};

} // namespace

void DlgHtmlEditorTest::quickAnswerReturnsAtOnce()
{
    FakePage page { FakePage::Later };
    QElapsedTimer timer;
    timer.start();
    bool answered = false;
    const QString result = DlgHtmlEditor::waitForCallback<QString>(
        [&page](auto callback) { page.request(callback); }, 10000, &answered);
    QCOMPARE(result, QStringLiteral("later"));
    QVERIFY(answered);
    // The answer comes after 5 ms and the limit is 10 seconds. Staying under half of that shows
    // that the answer ended the wait, with room for a slow machine.
    QVERIFY(timer.elapsed() < 5000);
}

void DlgHtmlEditorTest::answerGivenDuringTheRequestNeedsNoLoop()
{
    FakePage page { FakePage::AtOnce };
    bool loopRan = false;
    // A timer of 0 ms fires as soon as an event loop runs, so the flag tells whether the wait
    // entered one.
    QTimer::singleShot(0, [&loopRan]() { loopRan = true; });
    bool answered = false;
    const QString result = DlgHtmlEditor::waitForCallback<QString>(
        [&page](auto callback) { page.request(callback); }, 10000, &answered);
    QCOMPARE(result, QStringLiteral("now"));
    QVERIFY(answered);
    QVERIFY(!loopRan);
    // Lets the timer fire while the flag it refers to still exists, and proves that it would have
    // been noticed before.
    QTRY_VERIFY(loopRan);
}

void DlgHtmlEditorTest::noAnswerGivesEmptyValueAfterTheTimeout()
{
    FakePage page { FakePage::Never };
    QElapsedTimer timer;
    timer.start();
    // Starts as true, so the test sees the wait clear it on a timeout.
    bool answered = true;
    const QString html = DlgHtmlEditor::waitForCallback<QString>(
        [&page](auto callback) { page.request(callback); }, 200, &answered);
    QVERIFY(html.isEmpty());
    QVERIFY(!answered);
    // Leaves 10 ms of room, because timers may fire slightly early.
    QVERIFY(timer.elapsed() >= 190);
    // The request drops its callback altogether. The result is then the default value of the type,
    // for a QVariant an invalid one.
    const QVariant value = DlgHtmlEditor::waitForCallback<QVariant>(
        [](auto) {}, 50, &answered);
    QVERIFY(!value.isValid());
    QVERIFY(!answered);
    // Without a page nothing is asked.
    QVERIFY(toHtmlAndWait(nullptr, 50, &answered).isEmpty());
    QVERIFY(!runJavaScriptAndWait(nullptr, QStringLiteral("1"), 50, &answered).isValid());
}

void DlgHtmlEditorTest::lateAnswerIsDropped()
{
    FakePage page { FakePage::Never };
    // Called without the answered flag, which is optional.
    QString first = DlgHtmlEditor::waitForCallback<QString>(
        [&page](auto callback) { page.request(callback); }, 20);
    QVERIFY(first.isEmpty());
    QVERIFY(page.kept);
    // The call is over; its state outlives it and takes nothing in.
    page.kept(QStringLiteral("too late"));
    // The next wait on the same page must get its own answer and not the late one from before.
    page.mode = FakePage::Later;
    QCOMPARE(DlgHtmlEditor::waitForCallback<QString>(
                 [&page](auto callback) { page.request(callback); }, 10000),
        QStringLiteral("later"));
}

// The wait processes every event: keys the window system delivers in the
// meantime reach their widget before the answer comes.
void DlgHtmlEditorTest::userInputRunsWhileACallWaits()
{
    QLineEdit edit;
    edit.show();
    edit.activateWindow();
    // Keys from the window system go to the active window, so the line edit has to be active
    // before any are sent.
    QVERIFY(QTest::qWaitForWindowActive(&edit));
    edit.setFocus();
    // The native window handle exists only once the widget has been shown.
    QWindow* window = edit.windowHandle();
    QString seen;
    // The times build on each other: the key is sent at 10 ms, the text is read at 150 ms and the
    // wait ends at 300 ms. What is read was therefore delivered during the wait and not after it.
    QTimer::singleShot(10, [window]() {
        // Asynchronous delivery puts the key in the window system's queue, where it waits for an
        // event loop. A direct delivery would reach the widget even if the wait processed nothing.
        QWindowSystemInterface::handleKeyEvent<QWindowSystemInterface::AsynchronousDelivery>(
            window, QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
        QWindowSystemInterface::handleKeyEvent<QWindowSystemInterface::AsynchronousDelivery>(
            window, QEvent::KeyRelease, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
    });
    QTimer::singleShot(150, [&seen, &edit]() { seen = edit.text(); });
    // Without an answer the wait lasts its full time, which leaves the two timers room to fire.
    FakePage page { FakePage::Never };
    bool answered = true;
    DlgHtmlEditor::waitForCallback<QString>(
        [&page](auto callback) { page.request(callback); }, 300, &answered);
    QVERIFY(!answered);
    QCOMPARE(seen, QStringLiteral("a"));
}

void DlgHtmlEditorTest::textModeEditsSourceOnly()
{
    DlgHtmlEditor editor(nullptr, nullptr);
    QCOMPARE(editor.windowTitle(), QStringLiteral("HTML Editor"));
    auto* tabs = editor.findChild<QTabWidget*>();
    QVERIFY(tabs);
    QCOMPARE(tabs->count(), 2);
    // The tab and line break show that CSS is not run through the HTML source formatting, which
    // would drop the tab.
    editor.setText(QStringLiteral("a <b>\n\tc"), CampoMimeType::ContentTypeCss);
    QCOMPARE(editor.windowTitle(), QStringLiteral("Text Editor"));
    // The page tab is taken out, not just disabled, so the source becomes the only tab and is
    // renumbered to "Page 1".
    QCOMPARE(tabs->count(), 1);
    QCOMPARE(tabs->tabText(0), QStringLiteral("Page 1"));
    QCOMPARE(tabs->currentWidget()->objectName(), QStringLiteral("tabPlainTextEdit"));
    QCOMPARE(editor.getText(), QStringLiteral("a <b>\n\tc"));
    // Back to HTML the page tab returns in front.
    editor.setText(QString(), CampoMimeType::ContentTypeHtml);
    QCOMPARE(tabs->count(), 2);
    QCOMPARE(tabs->currentWidget()->objectName(), QStringLiteral("tabWebView"));
    // An empty HTML text appears in the source as the minimal editable document.
    QCOMPARE(editor.findChild<QPlainTextEdit*>()->toPlainText(),
        DlgHtmlEditor::editableTag() + QStringLiteral("<body></body></html>"));
}

void DlgHtmlEditorTest::sourceTabIsReadWithBareHtml()
{
    DlgHtmlEditor editor(nullptr, nullptr);
    editor.setText(QStringLiteral("<html lang=\"en\"><body><p>x</p></body></html>"),
        CampoMimeType::ContentTypeHtml);
    auto* tabs = editor.findChild<QTabWidget*>();
    auto* source = editor.findChild<QPlainTextEdit*>();
    {
        // The page is not asked when the source is in front.
        const QSignalBlocker blocker(tabs);
        // With the signals blocked, the switch does not set off the handling of a tab change,
        // which would fill the source from the page. The block ends with the scope.
        tabs->setCurrentIndex(1);
    }
    // The editable tag appears twice, once after the end of the document, to show that getText
    // replaces every occurrence and not just the first.
    source->setPlainText(DlgHtmlEditor::editableTag() + QStringLiteral("<body>y</body></html>")
        + DlgHtmlEditor::editableTag());
    QCOMPARE(editor.getText(), QStringLiteral("<html><body>y</body></html><html>"));
}

void DlgHtmlEditorTest::largeTextIsEditedAsSource()
{
    // More than a page takes: the text stays whole on the source tab.
    const QString html = QStringLiteral("<html lang=\"en\"><body><p>")
        + QString(3 * 1024 * 1024, QLatin1Char('x')) + QStringLiteral("</p></body></html>");
    DlgHtmlEditor editor(nullptr, nullptr);
    editor.setText(html, CampoMimeType::ContentTypeHtml);
    auto* tabs = editor.findChild<QTabWidget*>();
    QCOMPARE(tabs->currentWidget()->objectName(), QStringLiteral("tabPlainTextEdit"));
    // Here the page tab stays in place but is disabled, unlike in text mode, where it is removed.
    QVERIFY(!tabs->isTabEnabled(0));
    QString expected = html;
    // Only the opening tag may differ. The missing line breaks show that a text of this size is
    // not reformatted.
    expected.replace(QStringLiteral("<html lang=\"en\">"), QStringLiteral("<html>"));
    QCOMPARE(editor.getText(), expected);
    // A text of a normal size afterwards shows its page again.
    editor.setText(QStringLiteral("<html><body>x</body></html>"), CampoMimeType::ContentTypeHtml);
    QVERIFY(tabs->isTabEnabled(0));
    QCOMPARE(tabs->currentWidget()->objectName(), QStringLiteral("tabWebView"));
}

void DlgHtmlEditorTest::unansweredReadKeepsTheDialogOpen()
{
    DlgHtmlEditor editor(nullptr, nullptr);
    editor.setText(QStringLiteral("<html><body><p>kept</p></body></html>"),
        CampoMimeType::ContentTypeHtml);
    // Shown because the test below asks whether the dialog is still visible.
    editor.show();
    // A page that gives no answer in time.
    editor.setPageTimeout(0);
    QStringList shown;
    answerModalOf<QMessageBox>([&shown](QMessageBox* box) {
        shown << box->text();
        box->close();
    });
    // With a limit of 0 ms the read cannot be answered in time. Ok must then give a message and
    // leave the dialog open, or the user's changes would be lost.
    editor.accept();
    QCOMPARE(shown.size(), 1);
    QVERIFY(shown.first().contains(QStringLiteral("in time")));
    QVERIFY(editor.isVisible());
    QVERIFY(editor.result() != QDialog::Accepted);
    // Once the page answers, Ok takes its text.
    editor.setPageTimeout(10000);
    // The same call now succeeds, so a failed read leaves nothing behind that blocks the next one.
    editor.accept();
    QCOMPARE(editor.result(), int(QDialog::Accepted));
    QVERIFY(editor.getText().contains(QStringLiteral("<p>kept</p>")));
}

// The kept string holds x, y, width, height and zoom, separated by blanks. A position of (-1, -1)
// means that the place is not checked.
void DlgHtmlEditorTest::windowSettings_data()
{
    QTest::addColumn<QString>("kept");
    QTest::addColumn<QPoint>("position");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<double>("zoom");
    QTest::newRow("on the desktop") << "10 20 600 400 1.5" << QPoint(10, 20) << QSize(600, 400)
                                    << 1.5;
    // A kept zoom of 0 counts as none and gives the default 1.2, as does a string that ends after
    // four numbers.
    QTest::newRow("no zoom kept") << "0 0 480 443 0" << QPoint(0, 0) << QSize(480, 443) << 1.2;
    QTest::newRow("numbers missing") << "30 40 500 300" << QPoint(30, 40) << QSize(500, 300)
                                     << 1.2;
    // Off the desktop nothing moves, but the factor is the base of the
    // next zoom step.
    QTest::newRow("off the desktop") << "-90000 -90000 600 400 2" << QPoint(-1, -1)
                                     << QSize(480, 443) << 2.0;
    QTest::newRow("nothing kept") << "" << QPoint(-1, -1) << QSize(480, 443) << 1.2;
    QTest::newRow("garbage") << "x y z" << QPoint(-1, -1) << QSize(480, 443) << 0.0;
}

void DlgHtmlEditorTest::windowSettings()
{
    QFETCH(QString, kept);
    QFETCH(QPoint, position);
    QFETCH(QSize, size);
    QFETCH(double, zoom);
    // The settings come before the managers and the editor, so they are destroyed last.
    ImpostazioniBase settings;
    ScopedManagers managers;
    managers.set(&settings);
    // Has to be set before the editor is built, which is when the string is read.
    settings.HtmlEditorWindow = kept;
    DlgHtmlEditor editor(nullptr, nullptr);
    if (position != QPoint(-1, -1))
        QCOMPARE(editor.pos(), position);
    QCOMPARE(editor.size(), size);
    QCOMPARE(editor.zoomFactor(), zoom);

    // Leaving the window keeps its place and zoom, as a text stream writes them.
    editor.move(7, 8);
    editor.resize(510, 420);
    // Sent directly, so the test does not depend on a window manager to take the focus away.
    QEvent leave(QEvent::WindowDeactivate);
    QCoreApplication::sendEvent(&editor, &leave);
    // There is no blank after the zoom. A row with 1.5 gives "7 8 510 420 1.5".
    QCOMPARE(settings.HtmlEditorWindow,
        QStringLiteral("7 8 510 420 ") + QString::number(zoom == 0.0 ? 0 : zoom));
}

void DlgHtmlEditorTest::zoomFromTheDefault()
{
    DlgHtmlEditor editor(nullptr, nullptr);
    QCOMPARE(editor.zoomFactor(), 1.2);
    // The command is called by its name. invokeMethod returns false when there is no such slot, so
    // a renamed command fails here.
    QVERIFY(QMetaObject::invokeMethod(&editor, "cmdZoomIn"));
    QVERIFY(QMetaObject::invokeMethod(&editor, "cmdZoomIn"));
    // 1.2 * 1.25 * 1.25 = 1.875.
    QCOMPARE(editor.zoomFactor(), 1.875);
    QVERIFY(QMetaObject::invokeMethod(&editor, "cmdZoomReset"));
    QCOMPARE(editor.zoomFactor(), 1.2);
    QVERIFY(QMetaObject::invokeMethod(&editor, "cmdZoomOut"));
    // One step down from the reset value: 1.2 / 1.25 = 0.96.
    QCOMPARE(editor.zoomFactor(), 0.96);
    // Each step multiplies or divides by 1.25, without a bound of its own.
    double expected = 0.96;
    for (int i = 0; i < 10; ++i) {
        QVERIFY(QMetaObject::invokeMethod(&editor, "cmdZoomOut"));
        // Divided step by step like the editor's factor, so that rounding adds up in the same way.
        // Ten steps end near 0.10.
        expected /= 1.25;
    }
    QCOMPARE(editor.zoomFactor(), expected);
    QVERIFY(QMetaObject::invokeMethod(&editor, "cmdZoomReset"));
    expected = 1.2;
    for (int i = 0; i < 10; ++i) {
        QVERIFY(QMetaObject::invokeMethod(&editor, "cmdZoomIn"));
        // Ten steps up from 1.2 end near 11.2, and no upper limit cuts in.
        expected *= 1.25;
    }
    QCOMPARE(editor.zoomFactor(), expected);

    // On the source the font steps by one point instead.
    editor.setText(QStringLiteral("x"), CampoMimeType::ContentTypeText);
    auto* source = editor.findChild<QPlainTextEdit*>();
    const qreal before = source->font().pointSizeF();
    QVERIFY(QMetaObject::invokeMethod(&editor, "cmdZoomIn"));
    QCOMPARE(source->font().pointSizeF(), before + 1);
    // The page's factor stays where the last loop left it, because on the source the commands
    // change only the font.
    QCOMPARE(editor.zoomFactor(), expected);
    QFont small = source->font();
    // Two steps from 3 points lead over 2 to 1, so small sizes also change by whole points.
    small.setPointSizeF(3);
    source->setFont(small);
    QVERIFY(QMetaObject::invokeMethod(&editor, "cmdZoomOut"));
    QVERIFY(QMetaObject::invokeMethod(&editor, "cmdZoomOut"));
    QCOMPARE(source->font().pointSizeF(), 1.0);
}

void DlgHtmlEditorTest::scriptRunsAsAddOnWithoutAQuestion()
{
    WindowFixture f;
    KivCartella* doc = f.add(DocumentBuilder().systemKeys().table(101, QStringLiteral("Items")));
    QVERIFY(doc);
    QStringList shown;
    // Handles exactly the two boxes expected. Anything other than a message box is left alone.
    answerModalRepeatedly(2, [&](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        if (!box)
            return false;
        shown.append(box->text());
        box->close();
        return true;
    });
    DlgHtmlEditor editor(doc, nullptr);
    // The script throws on purpose: its message appearing in the boxes proves that exec() was
    // really called.
    editor.runCommandDirectly(
        QStringLiteral("// the script\nfunction exec() { throw 'it ran'; }\n"),
        CampoMimeType::ContentTypeJavascript);
    QVERIFY(!editor.isVisible());
    // The cell's command asked for the run: no question, only the runner's
    // box and then the critical box with the filter's error text.
    QCOMPARE(shown.size(), 2);
    for (const QString& text : qAsConst(shown)) {
        QVERIFY(!text.contains(QStringLiteral("Run it?")));
        QVERIFY(text.contains(QStringLiteral("it ran")));
    }
    QVERIFY(editor.lastScriptError().contains(QStringLiteral("it ran")));
    // The critical box comes last and shows the same text that the editor keeps as its last error.
    QCOMPARE(shown.last(), editor.lastScriptError());
    // The run showed the document's window.
    QVERIFY(f.manager->findKivWindow(doc));
}

void DlgHtmlEditorTest::scriptRunStopsEndlessScripts()
{
    WindowFixture f;
    KivCartella* doc = f.add(DocumentBuilder().systemKeys().table(101, QStringLiteral("Items")));
    QVERIFY(doc);
    DlgHtmlEditor editor(doc, nullptr);
    // This loop never ends by itself, so the call below returns only if the runner breaks it off.
    editor.setText(QStringLiteral("function exec() { for (;;) {} }"),
        CampoMimeType::ContentTypeJavascript);
    // The runner's box, then the critical box with the filter's error.
    int boxes = 0;
    answerModalRepeatedly(2, [&boxes](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        if (!box)
            return false;
        ++boxes;
        box->close();
        return true;
    });
    QElapsedTimer timer;
    timer.start();
    // The slot runs directly in this thread, so the error and the box count are final when the
    // call returns.
    QVERIFY(QMetaObject::invokeMethod(&editor, "cmdFileExecuteJavascript"));
    QVERIFY(editor.lastScriptError().contains(QStringLiteral("timeout")));
    // A wide bound: it checks that the script is stopped at all, not how exact the limit is.
    QVERIFY(timer.elapsed() < 20000);
    QCOMPARE(boxes, 2);

    // Without the document's window there is nothing to run it on.
    DlgHtmlEditor orphan(nullptr, nullptr);
    orphan.setText(QStringLiteral("function exec() { throw 'x'; }"),
        CampoMimeType::ContentTypeJavascript);
    QVERIFY(QMetaObject::invokeMethod(&orphan, "cmdFileExecuteJavascript"));
    // The script would throw if it ran, so an empty error shows that it was not started.
    QVERIFY(orphan.lastScriptError().isEmpty());
}

void DlgHtmlEditorTest::nonScriptsArePreviewed_data()
{
    // The type travels as an int and is cast back in the test, which spares registering the enum
    // with the meta type system.
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("pages");
    QTest::newRow("html") << int(CampoMimeType::ContentTypeHtml)
                          << "<html><body><p>First page</p><p>${PAGEBREAK}</p><p>Second</p>"
                             "</body></html>"
                          << QStringList { "First page", "Second" };
    // Plain text must be escaped on its way to the printer: the b tags appear on the page as
    // characters. The first two lines share a page because only the marker breaks it.
    QTest::newRow("text as paragraphs")
        << int(CampoMimeType::ContentTypeText) << "Line one\nLine two\n${PAGEBREAK}\n<b>Three</b>"
        << QStringList { "Line one\nLine two", "<b>Three</b>" };
}

void DlgHtmlEditorTest::nonScriptsArePreviewed()
{
    QFETCH(int, type);
    QFETCH(QString, text);
    QFETCH(QStringList, pages);
    QTemporaryDir folder;
    const QString pdf = folder.filePath(QStringLiteral("preview.pdf"));
    QString printed;
    bool previewed = false;
    // Extracting the text and rejecting the preview both happen inside runCommandDirectly, which
    // is blocked until the preview closes.
    answerModalOf<DlgPrintPreview2>([&](DlgPrintPreview2* preview) {
        previewed = true;
        printed = previewText(pdf, preview);
        preview->reject();
    });
    DlgHtmlEditor editor(nullptr, nullptr);
    editor.runCommandDirectly(text, CampoMimeType::ContentType(type));
    QVERIFY(previewed);
    QVERIFY(!editor.isVisible());
    const QStringList printedPages = printed.split(QLatin1Char('\f'), Qt::SkipEmptyParts);
    // On a mismatch QCOMPARE leaves the function, so the loop below stays within the printed
    // pages.
    QCOMPARE(printedPages.size(), pages.size());
    // Lines are looked up one at a time, so their spacing and order in the extracted text do not
    // matter.
    for (int i = 0; i < pages.size(); ++i)
        for (const QString& line : pages.at(i).split(QLatin1Char('\n')))
            QVERIFY2(printedPages.at(i).contains(line), qPrintable(printedPages.at(i)));
}

void DlgHtmlEditorTest::brokenHtmlIsNotPreviewed()
{
    QStringList shown;
    // Only a message box is answered here, since no preview should open for this text.
    answerModalOf<QMessageBox>([&shown](QMessageBox* box) {
        shown << box->text();
        box->close();
    });
    DlgHtmlEditor editor(nullptr, nullptr);
    // Neither the b nor the html element is closed. The markup is refused with a message instead
    // of being printed in part.
    editor.runCommandDirectly(
        QStringLiteral("<html><body><p>open <b>never closed</body>"), CampoMimeType::ContentTypeHtml);
    QCOMPARE(shown.size(), 1);
    QVERIFY(shown.first().contains(QStringLiteral("cannot be shown")));
}

// The program loads the editor's library by its path beside its own and
// finds its entries: what the user took with Ok comes back, Cancel keeps
// the text.
void DlgHtmlEditorTest::programReachesTheEditorThroughItsLibrary()
{
    QString text = QStringLiteral("p { }");
    QString shown;
    // The handler works on the dialog that the library opened, while editText is still waiting for
    // it.
    answerModalOf<DlgHtmlEditor>([&shown](DlgHtmlEditor* editor) {
        auto* source = editor->findChild<QPlainTextEdit*>();
        shown = source->toPlainText();
        source->setPlainText(QStringLiteral("b { color: red; }"));
        editor->accept();
    });
    // The text is passed by reference: true means that Ok was chosen and the variable now holds
    // the edited text.
    QVERIFY(HtmlEditorLibrary::editText(nullptr, nullptr, text, CampoMimeType::ContentTypeCss));
    QCOMPARE(shown, QStringLiteral("p { }"));
    QCOMPARE(text, QStringLiteral("b { color: red; }"));

    answerModalOf<DlgHtmlEditor>([](DlgHtmlEditor* editor) {
        // Changes the source before cancelling, so the test can tell a discarded edit from no edit
        // at all.
        editor->findChild<QPlainTextEdit*>()->setPlainText(QStringLiteral("lost"));
        editor->reject();
    });
    QVERIFY(!HtmlEditorLibrary::editText(nullptr, nullptr, text, CampoMimeType::ContentTypeCss));
    // Still the text from the first round: after Cancel the variable is not written.
    QCOMPARE(text, QStringLiteral("b { color: red; }"));
}

KIVARA_REGISTER_TEST(DlgHtmlEditorTest)
#include "tst_dlghtmleditor.moc"
