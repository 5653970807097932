/*
 * Runs a shown DlgHtmlEditor through typed keys, tab switches, dialogs and commands called by
 * name, then compares three views of the text: the live body of the page, the source pane and
 * getText(). ShownEditor holds the editor and finds its tabs and source pane, while its two
 * helpers reach the page by script. The source pane holds the html element with the editable tag,
 * and getText() gives it back as a plain one. A modal answer has to be set up before the command
 * that opens the dialog.
 */
#include "tests/support/filedialoganswer.h"
#include "tests/support/modalanswer.h"
#include "tests/support/xvfbtest.h"
#include "ui/htmleditor/dlghtmleditor.h"

#include <QAction>
#include <QClipboard>
#include <QInputDialog>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTcpServer>
#include <QTest>

// The HTML editor on its real web page, shown on a window server as a
// person sees it.
class DlgHtmlEditorPageTest : public QObject
{
    Q_OBJECT

private slots:
    void emptyTextGivesAnEditablePage();
    void htmlElementAttributesGoOnTheWayBack();
    void typingOnAnEditorWithoutText();
    // Qt Test runs a slot named with _data before its namesake and then calls the namesake once
    // for each row.
    void headingLevelsAreKeptInRange_data();
    void headingLevelsAreKeptInRange();
    void fontSizesAreSentByPosition_data();
    void fontSizesAreSentByPosition();
    void insertedTableHasAHeadingRow_data();
    void insertedTableHasAHeadingRow();
    void pageRunsNoScriptOfTheTextAndLoadsNothing();
    void tabsCarryEditsBothWays();
    void findInTheSource();
    void pasteAsPlainText();
};

namespace {

// A shown editor whose page holds the text, with the page in front.
struct ShownEditor
{
    // With set false, setText() is not called at all, which is a different case from setting an
    // empty text.
    explicit ShownEditor(const QString& html, bool set = true)
    {
        if (set)
            editor.setText(html, CampoMimeType::ContentTypeHtml);
        editor.show();
        QVERIFY(QTest::qWaitForWindowExposed(&editor));
        tabs = editor.findChild<QTabWidget*>();
        source = editor.findChild<QPlainTextEdit*>();
    }

    // The caret on the contents of the first element matching the selector.
    bool select(const QString& selector)
    {
        // The selector is put inside a single-quoted script string, so it must not hold a single
        // quote itself. No match gives false. Otherwise the old selection is dropped first,
        // leaving just the element's contents selected.
        const QVariant done = runJavaScriptAndWait(editor.webPage(),
            QStringLiteral("(function() { var e = document.querySelector('%1'); if (!e) return false;"
                           " var r = document.createRange(); r.selectNodeContents(e);"
                           " var s = window.getSelection(); s.removeAllRanges(); s.addRange(r);"
                           " return true; })()")
                .arg(selector));
        return done.toBool();
    }

    // Reads the live document, so edits show here at once; the html element and its editable
    // attribute lie outside this string.
    QString body()
    {
        return runJavaScriptAndWait(
            editor.webPage(), QStringLiteral("document.body.innerHTML"))
            .toString();
    }

    // The two pointers below are to children of this editor and are valid only as long as it
    // lives.
    DlgHtmlEditor editor { nullptr, nullptr };
    QTabWidget* tabs = nullptr;
    QPlainTextEdit* source = nullptr;
};

} // namespace

void DlgHtmlEditorPageTest::emptyTextGivesAnEditablePage()
{
    // Braces are needed: with round brackets this line would declare a function instead of an
    // object.
    ShownEditor e { QString() };
    QCOMPARE(e.source->toPlainText(),
        DlgHtmlEditor::editableTag() + QStringLiteral("<body></body></html>"));
    const QString page = toHtmlAndWait(e.editor.webPage());
    QVERIFY2(page.contains(DlgHtmlEditor::editableAttribute()), qPrintable(page));
    // The head comes from the page's HTML parser, since the source above has none.
    QCOMPARE(e.editor.getText(), QStringLiteral("<html><head></head><body></body></html>"));
}

void DlgHtmlEditorPageTest::htmlElementAttributesGoOnTheWayBack()
{
    ShownEditor e(QStringLiteral("<html lang=\"it\"><body><p>uno</p></body></html>"));
    // The whole html tag is replaced by a plain one, so the text's own lang is lost along with the
    // editable attribute.
    QCOMPARE(e.editor.getText(), QStringLiteral("<html><head></head><body><p>uno</p></body></html>"));
    // Without an html element the text is shown as it is, and not editable.
    ShownEditor plain(QStringLiteral("<p>due</p>"));
    const QString text = plain.editor.getText();
    QVERIFY2(text.contains(QStringLiteral("<p>due</p>")), qPrintable(text));
    QVERIFY(!text.contains(DlgHtmlEditor::editableAttribute()));
}

void DlgHtmlEditorPageTest::typingOnAnEditorWithoutText()
{
    ShownEditor e { QString(), false };
    // The web view takes mouse and key input through its focus proxy, so events sent to the view
    // itself would not reach the page.
    QWidget* surface = e.editor.findChild<QWidget*>(QStringLiteral("webView"))->focusProxy();
    QVERIFY(surface);
    QTest::mouseClick(surface, Qt::LeftButton, Qt::NoModifier, surface->rect().center());
    QTest::keyClicks(surface, QStringLiteral("abc"));
    // Keys reach the page asynchronously, hence the repeated check. Reading the text before this
    // succeeds could miss some letters.
    QTRY_VERIFY(e.body().contains(QStringLiteral("abc")));
    const QString text = e.editor.getText();
    QVERIFY2(text.startsWith(QStringLiteral("<html><head></head><body>")), qPrintable(text));
    QVERIFY(text.contains(QStringLiteral("abc")));
}

void DlgHtmlEditorPageTest::headingLevelsAreKeptInRange_data()
{
    QTest::addColumn<int>("level");
    QTest::addColumn<QString>("tag");
    QTest::newRow("below one") << 0 << "h1";
    QTest::newRow("two") << 2 << "h2";
    QTest::newRow("above six") << 9 << "h6";
}

void DlgHtmlEditorPageTest::headingLevelsAreKeptInRange()
{
    QFETCH(int, level);
    QFETCH(QString, tag);
    ShownEditor e(QStringLiteral("<html><body><p>x</p></body></html>"));
    QVERIFY(e.select(QStringLiteral("p")));
    // Called by name, so a missing slot or a changed argument type shows up here as false at run
    // time. In the same thread the call is direct and returns when the command is done.
    QVERIFY(QMetaObject::invokeMethod(&e.editor, "cmdStyleHeading", Q_ARG(int, level)));
    // The heading takes the paragraph's place and is not nested in it: level 9 gives <h6>x</h6>,
    // with no p left.
    QCOMPARE(e.body(), QStringLiteral("<%1>x</%1>").arg(tag));
}

void DlgHtmlEditorPageTest::fontSizesAreSentByPosition_data()
{
    QTest::addColumn<QString>("choice");
    QTest::addColumn<QString>("body");
    // The page reads sizes from 1 to 7, 3 its own: the smallest choice
    // sends 0, which the page reads as 1.
    QTest::newRow("xx-small") << "xx-small" << "<p><font size=\"1\">x</font></p>";
    QTest::newRow("medium") << "medium" << "<p>x</p>";
    // Positions count from 0, so medium is 3 and xx-large is 6.
    QTest::newRow("xx-large") << "xx-large" << "<p><font size=\"6\">x</font></p>";
}

void DlgHtmlEditorPageTest::fontSizesAreSentByPosition()
{
    QFETCH(QString, choice);
    QFETCH(QString, body);
    ShownEditor e(QStringLiteral("<html><body><p>x</p></body></html>"));
    QVERIFY(e.select(QStringLiteral("p")));
    QString preselected;
    // Only sets up the answer; it runs while the command below has its dialog open, so the
    // captured locals must still exist then.
    answerModal([&](QWidget* modal) {
        auto* dialog = qobject_cast<QInputDialog*>(modal);
        if (!dialog)
            return false;
        // Must be read before setTextValue() overwrites it.
        preselected = dialog->textValue();
        dialog->setTextValue(choice);
        dialog->accept();
        return true;
    });
    QVERIFY(QMetaObject::invokeMethod(&e.editor, "cmdFormatFontSize"));
    QCOMPARE(preselected, QStringLiteral("medium"));
    QCOMPARE(e.body(), body);
}

void DlgHtmlEditorPageTest::insertedTableHasAHeadingRow_data()
{
    QTest::addColumn<int>("columns");
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("headings");
    QTest::addColumn<int>("cells");
    QTest::newRow("3 x 2") << 3 << 2 << 3 << 6;
    // The value -1 never reaches a dialog; it marks one to reject. The command still inserts a
    // table, of two columns and one row below the headings.
    QTest::newRow("both cancelled") << -1 << -1 << 2 << 2;
}

void DlgHtmlEditorPageTest::insertedTableHasAHeadingRow()
{
    QFETCH(int, columns);
    QFETCH(int, rows);
    QFETCH(int, headings);
    QFETCH(int, cells);
    ShownEditor e(QStringLiteral("<html><body><p>x</p></body></html>"));
    QVERIFY(e.select(QStringLiteral("p")));
    QList<int> maxima;
    // The command asks twice, columns at index 0 and rows at index 1.
    answerEachModal(&e.editor, 2, [&](QWidget* modal, int index) {
        auto* dialog = qobject_cast<QInputDialog*>(modal);
        if (!dialog)
            return;
        maxima << dialog->intMaximum();
        const int value = index == 0 ? columns : rows;
        if (value < 0) {
            dialog->reject();
            return;
        }
        dialog->setIntValue(value);
        dialog->accept();
    });
    QVERIFY(QMetaObject::invokeMethod(&e.editor, "cmdEditInsertTable"));
    // Also shows that both dialogs came up, in this order, as each adds one entry.
    QCOMPARE(maxima, (QList<int> { DlgHtmlEditor::MaxTableColumns, DlgHtmlEditor::MaxTableRows }));
    const QString body = e.body();
    // The tag is left open to allow attributes. It would match a thead too, so the exact count
    // also rules that out.
    QCOMPARE(body.count(QStringLiteral("<th")), headings);
    QCOMPARE(body.count(QStringLiteral(">heading</th>")), headings);
    QCOMPARE(body.count(QStringLiteral("<td")), cells);
    // For 3 x 2, 6 cells over 3 headings are 2 rows, plus the heading row makes 3.
    QCOMPARE(body.count(QStringLiteral("<tr")), (cells / headings) + 1);
}

void DlgHtmlEditorPageTest::pageRunsNoScriptOfTheTextAndLoadsNothing()
{
    // A local listener on a free port stands in for the remote host: a load of the stylesheet,
    // image or frame would show as a connection.
    QTcpServer server;
    QVERIFY(server.listen(QHostAddress::LocalHost));
    const QString address = QStringLiteral("http://127.0.0.1:%1/").arg(server.serverPort());
    ShownEditor e(QStringLiteral("<html><head><link rel=\"stylesheet\" href=\"%1a.css\">"
                                 "<script>document.title = 'ran';</script></head><body>"
                                 "<p onclick=\"x()\">x</p><img src=\"%1b.png\">"
                                 "<iframe src=\"%1c.html\"></iframe>"
                                 "<img src=\"file:///etc/passwd\"></body></html>")
                      .arg(address));
    QTest::qWait(300);
    // Connections that came in during the wait are already queued and are seen here; the next
    // check gives late ones another 200 ms.
    QVERIFY(!server.hasPendingConnections());
    QVERIFY(!server.waitForNewConnection(200));
    QVERIFY(e.editor.webPage());
    // The text has no title element, so the title stays empty unless its script ran.
    QCOMPARE(runJavaScriptAndWait(e.editor.webPage(), QStringLiteral("document.title")).toString(),
        QString());
    // The editor's own commands still reach the page.
    QVERIFY(e.select(QStringLiteral("p")));
    QVERIFY(QMetaObject::invokeMethod(&e.editor, "cmdStyleHeading", Q_ARG(int, 3)));
    QVERIFY(e.body().startsWith(QStringLiteral("<h3")));
}

void DlgHtmlEditorPageTest::tabsCarryEditsBothWays()
{
    ShownEditor e(QStringLiteral("<html><body><p>one</p><ul><li>two</li></ul></body></html>"));
    QVERIFY(e.select(QStringLiteral("li")));
    // Changing tab is what carries the page's content and selection into the source, laid out with
    // line breaks around block tags.
    e.tabs->setCurrentIndex(1);
    const QString source = e.source->toPlainText();
    QCOMPARE(source,
        DlgHtmlEditor::editableTag()
            + QStringLiteral("\n<head>\n</head>\n<body>\n<p>one</p>\n<ul>\n<li>two</li>\n</ul>\n"
                             "</body>\n</html>\n"));
    // The page's selection is selected in the source.
    QCOMPARE(e.source->textCursor().selectedText(), QStringLiteral("two"));
    // With the source in front, getText() keeps its line breaks, and only the editable tag is
    // swapped for the plain one.
    QCOMPARE(e.editor.getText().left(7), QStringLiteral("<html>\n"));

    // Starts from the source as shown, so the editable tag is kept when the text goes back to the
    // page.
    QString edited = source;
    edited.replace(QStringLiteral("<p>one</p>"), QStringLiteral("<p>uno</p>"));
    e.source->setPlainText(edited);
    e.tabs->setCurrentIndex(0);
    QVERIFY(e.body().contains(QStringLiteral("<p>uno</p>")));
    QVERIFY(e.editor.getText().startsWith(QStringLiteral("<html>")));
    QVERIFY(e.editor.getText().contains(QStringLiteral("<p>uno</p>")));
}

void DlgHtmlEditorPageTest::findInTheSource()
{
    DlgHtmlEditor editor(nullptr, nullptr);
    editor.setText(QStringLiteral("abab"), CampoMimeType::ContentTypeText);
    editor.show();
    QVERIFY(QTest::qWaitForWindowActive(&editor));
    auto* source = editor.findChild<QPlainTextEdit*>();
    source->setFocus();
    // Focus may arrive late, so it is awaited before the search. The cast is there because both
    // sides of the comparison need the same type.
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(source));
    answerModal([](QWidget* modal) {
        auto* dialog = qobject_cast<QInputDialog*>(modal);
        if (!dialog || dialog->windowTitle() != QLatin1String("Quick find"))
            return false;
        dialog->setTextValue(QStringLiteral("ab"));
        dialog->accept();
        return true;
    });
    QVERIFY(QMetaObject::invokeMethod(&editor, "cmdEditFind"));
    // In "abab" the first match spans 0 to 2, and the next search goes on from there to 2 to 4.
    QCOMPARE(source->textCursor().anchor(), 0);
    QCOMPARE(source->textCursor().position(), 2);
    QVERIFY(QMetaObject::invokeMethod(&editor, "cmdEditFindNext"));
    QCOMPARE(source->textCursor().anchor(), 2);
    QCOMPARE(source->textCursor().position(), 4);
    // No further match: nothing moves.
    QVERIFY(QMetaObject::invokeMethod(&editor, "cmdEditFindNext"));
    QCOMPARE(source->textCursor().anchor(), 2);
}

void DlgHtmlEditorPageTest::pasteAsPlainText()
{
    ShownEditor e(QStringLiteral("<html><body><p>a</p></body></html>"));
    QVERIFY(QTest::qWaitForWindowActive(&e.editor));
    QAction* paste = nullptr;
    // The action is found by its label, ampersand included; if several matched, the last would be
    // used.
    for (QAction* action : e.editor.findChildren<QAction*>())
        if (action->text() == QLatin1String("&Paste as plain text"))
            paste = action;
    QVERIFY(paste);
    QApplication::clipboard()->clear();
    // Clearing first makes sure the action is seen to go from disabled to enabled as the clipboard
    // changes.
    QTRY_VERIFY(!paste->isEnabled());
    QApplication::clipboard()->setText(QStringLiteral("<b>x</b>"));
    QTRY_VERIFY(paste->isEnabled());

    QWidget* surface = e.editor.findChild<QWidget*>(QStringLiteral("webView"))->focusProxy();
    surface->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), surface);
    QVERIFY(e.select(QStringLiteral("p")));
    paste->trigger();
    // In the page the markup is dropped, and the bare x replaces the selected a.
    QCOMPARE(e.body(), QStringLiteral("<p>x</p>"));

    e.tabs->setCurrentIndex(1);
    e.source->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(e.source));
    // The check below looks at the end of the text, so the caret has to be there before pasting.
    e.source->moveCursor(QTextCursor::End);
    paste->trigger();
    // The source takes the same clipboard text literally, tags included.
    QVERIFY(e.source->toPlainText().endsWith(QStringLiteral("<b>x</b>")));
}

KIVARA_REGISTER_XVFB_TEST(DlgHtmlEditorPageTest)
#include "tst_dlghtmleditor_page.moc"
