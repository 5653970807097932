/*
 * Drives a text editor that is never shown: a test fills it with setText, finds actions by caption
 * and widgets by type or object name, triggers them and reads the result back from the document.
 * The window geometry the editor keeps passes through one settings object shared by the tests,
 * which init empties and hands to the managers before a test runs, and cleanup follows with a
 * restore. Printing opens a modal preview, so the answer to it is installed before the Print
 * action is triggered.
 */
#include "base/services/impostazionibase.h"
#include "devtools/testregistry.h"
#include "tests/support/modalanswer.h"
#include "tests/support/previewtext.h"
#include "tests/support/scopedmanagers.h"
#include "ui/editors/kivtexteditor.h"

#include <QAction>
#include <QComboBox>
#include <QFontComboBox>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>
#include <QTextList>
#include <QToolBar>

// The rich and plain text editor: character formats on the word under the
// cursor, lists, sizes, the two tool bars and printing through the preview.
class KivTextEditorTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void boldTakesTheWordUnderTheCursorAndWhatIsTypedNext();
    void listsToggleAndSwitch();
    void newListIndentsOneMoreThanItsParagraph();
    void sizeMustBeANumberAboveZero_data();
    void sizeMustBeANumberAboveZero();
    void plainModeShowsOnlyTheEditCommands();
    void pageBreakMarkerSplitsPrintedPages_data();
    void pageBreakMarkerSplitsPrintedPages();
    void sizeFromParentOrKeptState();

private:
    static QAction* action(KivTextEditor& editor, const QString& text);
    static QTextEdit* edit(KivTextEditor& editor) { return editor.findChild<QTextEdit*>(); }

    // Declared before the managers, which are handed its address: members are destroyed in reverse
    // order, so the settings outlive them.
    ImpostazioniBase settings;
    ScopedManagers managers;
};

// Compares the whole caption, mnemonic ampersand included, so "&Bold" is found and "Bold" is not.
// The first match wins, and null means no action carries that caption.
QAction* KivTextEditorTest::action(KivTextEditor& editor, const QString& text)
{
    for (QAction* a : editor.findChildren<QAction*>())
        if (a->text() == text)
            return a;
    return nullptr;
}

void KivTextEditorTest::init()
{
    // The object lives through the whole run, so a geometry written by one test's editor would
    // otherwise size the editor of the next.
    settings.textEditorWindowState.clear();
    managers.set(&settings);
}

void KivTextEditorTest::cleanup()
{
    // QTest calls cleanup after a failed test too, so the restore does not depend on a test
    // reaching its end.
    managers.restore();
}

void KivTextEditorTest::boldTakesTheWordUnderTheCursorAndWhatIsTypedNext()
{
    KivTextEditor editor(nullptr, nullptr);
    editor.setText(QStringLiteral("one two three"), true);
    QTextEdit* text = edit(editor);
    QTextCursor cursor(text->document());
    // Position 5 lies inside "two", which fills positions 4 to 7, and nothing is selected: Bold
    // has to find the word's bounds itself.
    cursor.setPosition(5);
    text->setTextCursor(cursor);
    QAction* bold = action(editor, QStringLiteral("&Bold"));
    QVERIFY(bold);
    bold->trigger();
    auto weightAt = [text](int position) {
        QTextCursor at(text->document());
        at.setPosition(position);
        return at.charFormat().fontWeight();
    };
    // Character formats are read after the position they stand at.
    QCOMPARE(weightAt(4), int(QFont::Normal));
    // A cursor reports the format of the character before it: 5 reads the "t" and 7 the "o" of
    // "two", while 4 reads the blank in front and 9 the "t" of "three".
    QCOMPARE(weightAt(5), int(QFont::Bold));
    QCOMPARE(weightAt(7), int(QFont::Bold));
    QCOMPARE(weightAt(9), int(QFont::Normal));
    QCOMPARE(text->currentCharFormat().fontWeight(), int(QFont::Bold));
    // The X goes in at position 5, so position 6 is the one that reads its format.
    text->insertPlainText(QStringLiteral("X"));
    QCOMPARE(weightAt(6), int(QFont::Bold));
    // The tool bar follows the cursor.
    cursor.setPosition(1);
    // The local cursor is only a copy. Moving it changes nothing in the editor until it is set
    // again.
    text->setTextCursor(cursor);
    QVERIFY(!bold->isChecked());
    // Rich text export writes the bold weight as 600, so this checks that the format also reaches
    // the HTML.
    QVERIFY(text->toHtml().contains(QStringLiteral("font-weight:600")));
}

void KivTextEditorTest::listsToggleAndSwitch()
{
    KivTextEditor editor(nullptr, nullptr);
    editor.setText(QStringLiteral("item"), true);
    QTextEdit* text = edit(editor);
    QAction* ordered = action(editor, QStringLiteral("Ordered list"));
    QAction* bullet = action(editor, QStringLiteral("Bullet list"));
    QVERIFY(ordered && bullet);

    ordered->trigger();
    QTextList* list = text->textCursor().currentList();
    QVERIFY(list);
    QCOMPARE(list->format().style(), QTextListFormat::ListDecimal);
    // The paragraph had indent 0, and a new list stands one deeper.
    QCOMPARE(list->format().indent(), 1);

    // Another style keeps the list's indent.
    bullet->trigger();
    // Fetched again because the change of style may put the paragraph into another list object.
    list = text->textCursor().currentList();
    QVERIFY(list);
    QCOMPARE(list->format().style(), QTextListFormat::ListDisc);
    QCOMPARE(list->format().indent(), 1);

    // The same style again takes the paragraph out, at indent 0.
    bullet->trigger();
    QVERIFY(!text->textCursor().currentList());
    QCOMPARE(text->textCursor().blockFormat().indent(), 0);
    // One undo step each.
    text->undo();
    // Bringing the list back with a single undo needs the removal to be one edit block, although
    // it changes both list membership and indent.
    QVERIFY(text->textCursor().currentList());
}

void KivTextEditorTest::newListIndentsOneMoreThanItsParagraph()
{
    KivTextEditor editor(nullptr, nullptr);
    editor.setText(QStringLiteral("deep"), true);
    QTextEdit* text = edit(editor);
    QTextCursor cursor = text->textCursor();
    QTextBlockFormat indented;
    indented.setIndent(2);
    // Indent 2 on the paragraph has to become 3 on the list and 0 on the paragraph, otherwise the
    // text would be indented by both.
    cursor.setBlockFormat(indented);
    text->setTextCursor(cursor);
    action(editor, QStringLiteral("Bullet list"))->trigger();
    QTextList* list = text->textCursor().currentList();
    QVERIFY(list);
    QCOMPARE(list->format().indent(), 3);
    QCOMPARE(text->textCursor().blockFormat().indent(), 0);
}

void KivTextEditorTest::sizeMustBeANumberAboveZero_data()
{
    QTest::addColumn<QString>("entered");
    // A size of 0 marks an entry that must be refused and leave the word's size as it was.
    QTest::addColumn<double>("size");
    QTest::newRow("ten and a half") << "10.5" << 10.5;
    QTest::newRow("zero") << "0" << 0.0;
    QTest::newRow("negative") << "-3" << 0.0;
    QTest::newRow("letter") << "x" << 0.0;
}

void KivTextEditorTest::sizeMustBeANumberAboveZero()
{
    QFETCH(QString, entered);
    QFETCH(double, size);
    KivTextEditor editor(nullptr, nullptr);
    editor.setText(QStringLiteral("word"), true);
    auto* box = editor.findChild<QComboBox*>(QStringLiteral("comboSize"));
    QVERIFY(box);
    QVERIFY(box->isEditable());
    QTextEdit* text = edit(editor);
    QTextCursor cursor(text->document());
    cursor.setPosition(2);
    text->setTextCursor(cursor);
    // Read before the entry, since refused rows compare against it. It is 0 where the format sets
    // no size of its own.
    const double before = text->currentCharFormat().fontPointSize();
    box->lineEdit()->setText(entered);
    // Setting the text alone is not a user's entry. Return commits it.
    QTest::keyClick(box->lineEdit(), Qt::Key_Return);
    QTextCursor at(text->document());
    at.setPosition(2);
    QCOMPARE(at.charFormat().fontPointSize(), size > 0 ? size : before);
}

void KivTextEditorTest::plainModeShowsOnlyTheEditCommands()
{
    KivTextEditor editor(nullptr, nullptr);
    // With the rich flag off the tags are ordinary characters, which getText must return
    // unchanged.
    editor.setText(QStringLiteral("<b>kept as typed</b>\nline"), false);
    QStringList shown;
    for (QAction* a : editor.findChild<QToolBar*>()->actions())
        if (!a->isSeparator())
            shown << a->text();
    // The comparison covers the order as well, so moving an action in the tool bar fails here too.
    QCOMPARE(shown,
        QStringList({ "Print", "&Undo", "&Redo", "Cu&t", "&Copy", "&Paste" }));
    // The editor is not shown, so isVisible would be false for any child. isVisibleTo tells
    // whether the box would appear along with the editor.
    QVERIFY(!editor.findChild<QFontComboBox*>()->isVisibleTo(&editor));
    QVERIFY(!editor.findChild<QComboBox*>(QStringLiteral("comboSize"))->isVisibleTo(&editor));
    edit(editor)->moveCursor(QTextCursor::End);
    edit(editor)->insertPlainText(QStringLiteral(" <i>"));
    QCOMPARE(editor.getText(), QStringLiteral("<b>kept as typed</b>\nline <i>"));

    // The counterpart in rich mode: the same font box is available, and a bare fragment comes back
    // as a whole HTML document.
    KivTextEditor rich(nullptr, nullptr);
    rich.setText(QStringLiteral("<p><b>x</b></p>"), true);
    QVERIFY(rich.findChild<QFontComboBox*>()->isVisibleTo(&rich));
    QVERIFY(rich.getText().contains(QStringLiteral("<html>")));
}

void KivTextEditorTest::pageBreakMarkerSplitsPrintedPages_data()
{
    QTest::addColumn<bool>("richText");
    QTest::addColumn<QString>("text");
    // In both rows the marker has a paragraph or line of its own.
    QTest::newRow("rich") << true
                          << "<p>Before the break</p><p>${PAGEBREAK}</p><p>After the break</p>";
    QTest::newRow("plain") << false << "Before the break\n${PAGEBREAK}\nAfter the break";
}

void KivTextEditorTest::pageBreakMarkerSplitsPrintedPages()
{
    QFETCH(bool, richText);
    QFETCH(QString, text);
    KivTextEditor editor(nullptr, nullptr);
    editor.setText(text, richText);
    // The editor shows the marker as text.
    QVERIFY(edit(editor)->toPlainText().contains(QStringLiteral("${PAGEBREAK}")));
    QTemporaryDir folder;
    QString printed;
    bool previewed = false;
    // The handler runs while trigger() is still blocked in the preview's loop, so the locals it
    // captures by reference are alive.
    answerModal([&](QWidget* modal) {
        auto* preview = qobject_cast<DlgPrintPreview2*>(modal);
        if (!preview)
            return false;
        previewed = true;
        printed = previewText(folder.filePath(QStringLiteral("text.pdf")), preview);
        // Closing the preview lets the Print action return.
        preview->reject();
        return true;
    });
    action(editor, QStringLiteral("Print"))->trigger();
    QVERIFY(previewed);
    // Form feeds separate the pages in the extracted text. Empty parts are skipped so that one at
    // the end does not count as a page.
    const QStringList pages = printed.split(QLatin1Char('\f'), Qt::SkipEmptyParts);
    QCOMPARE(pages.size(), 2);
    QVERIFY2(pages.at(0).contains(QStringLiteral("Before the break")), qPrintable(printed));
    QVERIFY(pages.at(1).contains(QStringLiteral("After the break")));
    // Searched without the braces, so a marker printed in part is noticed as well.
    QVERIFY(!printed.contains(QStringLiteral("PAGEBREAK")));
}

void KivTextEditorTest::sizeFromParentOrKeptState()
{
    QWidget parent;
    parent.resize(1000, 800);
    {
        KivTextEditor editor(nullptr, &parent);
        // With nothing kept, the editor takes 95 percent of its parent: 950 of 1000 and 760 of
        // 800.
        QCOMPARE(editor.size(), QSize(950, 760));
        editor.move(15, 25);
        editor.resize(320, 240);
    }
    // Compared after the inner scope has destroyed the editor. The format is x, y, width and
    // height, each followed by a blank, the last one included.
    QCOMPARE(settings.textEditorWindowState, QStringLiteral("15 25 320 240 "));
    KivTextEditor editor(nullptr, &parent);
    // The parent still measures 1000 by 800, so 320 by 240 shows that the kept state goes before
    // the parent's size.
    QCOMPARE(editor.size(), QSize(320, 240));
    QCOMPARE(editor.pos(), QPoint(15, 25));
}

KIVARA_REGISTER_TEST(KivTextEditorTest)
#include "tst_kivtexteditor.moc"
