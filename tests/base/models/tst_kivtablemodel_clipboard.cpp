/*
 * Drives a table model's copy and paste through the application clipboard and checks the formats
 * written, the cells changed and the undo steps made. Each test builds a small document of its own
 * with known cell texts, then copies rows or puts text or HTML on the clipboard and pastes at a
 * chosen cell. The clipboard is shared by the whole process, so a test has to fill or clear it
 * before it pastes. Results are read back from the table by field number, not through the model,
 * so a hidden column can be checked too. The two splitting tests call the parsers directly,
 * without the clipboard.
 */
#include "base/models/kivtablemodel.h"
#include "base/services/imessageprompt.h"
#include "base/services/impostazionibase.h"
#include "base/services/msgmgr.h"
#include "base/services/tipomessaggio.h"
#include "base/tables/kdtabdati.h"
#include "base/tables/rigalist.h"
#include "base/undo/storiaundo.h"
#include "devtools/testregistry.h"
#include "tests/support/documentbuilder.h"
#include "tests/support/scopedmanagers.h"
#include "base/models/tabviewselection.h"

#include <QClipboard>
#include <QFont>
#include <QGuiApplication>
#include <QItemSelectionModel>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMimeData>
#include <QTest>

#include <memory>

namespace {

constexpr int TableId = 100;
// These field numbers also appear in the copied data: a cell of column A is written there as
// "x:1010".
constexpr int ClipColA = 1010;
constexpr int ClipColHidden = 1012;
constexpr int ClipColB = 1015;
constexpr int ClipColDate = 1020;
constexpr int ClipColBool = 1025;

using Rows = QList<QStringList>;

// A table of text columns A and B with a hidden text column between them,
// then a date and a true/false column; positions 0 to 4.
struct ClipDoc
{
    // Rows get the texts a0, b0, a1, b1 and so on. The hidden, date and flag fields stay empty
    // until a test sets them.
    explicit ClipDoc(int rows = 2)
    {
        messages.SetTestMode(true);
        // The managers are registered before the document is built, so that they are in place for
        // the building as well as for the test.
        managers.set(&messages).set(&settings);
        DocumentBuilder builder;
        builder.systemKeys().table(TableId, QStringLiteral("Items"));
        for (int i = 0; i < rows; ++i)
            builder.row({ { ClipColA, QStringLiteral("a%1").arg(i) },
                { ClipColB, QStringLiteral("b%1").arg(i) } });
        doc = builder.build();
        table = doc->GetTabDati(TableId);
        ColonnaList base;
        base.SetNrVista(1);
        table->GetVisteList().SetVista(base);
        add(QStringLiteral("A"), ClipColA, TVC_TESTO, true);
        add(QStringLiteral("Hidden"), ClipColHidden, TVC_TESTO, false);
        add(QStringLiteral("B"), ClipColB, TVC_TESTO, true);
        add(QStringLiteral("Date"), ClipColDate, TVC_DATA, true);
        add(QStringLiteral("Flag"), ClipColBool, TVC_BOOL, true);
        // The model is made last, when the table already has its view and its five columns.
        model = std::make_unique<KivTableModel>(table, nullptr);
    }

    // Columns are appended, so the order of the calls decides the positions that the tests use: A
    // is 0, Hidden 1, B 2, Date 3 and Flag 4.
    void add(const QString& name, int ncd, TipoValoreCampo type, bool visible)
    {
        TipoColonna column(name, ncd, TipoDefCampo(type), 300);
        column.SetNomeCampoXML(name);
        column.SetVisible(visible);
        table->AppendColonna(column);
    }
    // Reads the stored value by field number, so hidden columns can be read and dates come back as
    // stored, such as "20240229".
    QString cell(int row, int ncd) const
    {
        QString out;
        table->CampoDatiGet(row, ncd, out);
        return out;
    }
    // The row is read, changed in one field and written back whole, so its other fields keep their
    // values.
    void set(int row, int ncd, const QString& value)
    {
        TipoRiga riga;
        table->RigaGet(row, riga);
        riga.CampoDatiSet(ncd, value);
        table->GetRigheMap(1)->RigaSet(row, riga);
    }
    // Protects one row only; protection of the whole table is set separately with SetTabProtetta.
    void protect(int row)
    {
        TipoRiga riga;
        table->RigaGet(row, riga);
        riga.protezione = TipoRiga::Protetta;
        table->GetRigheMap(1)->RigaSet(row, riga);
    }
    int paste(int row, int column, QModelIndex* finalIndex = nullptr,
        const QItemSelection& selection = QItemSelection(), bool asNewRows = false)
    {
        // The model always gets a fresh invalid index here. A caller's index is therefore
        // overwritten even when the paste sets none, and then it ends up invalid.
        QModelIndex out;
        const int result
            = model->pasteFromClipboard(model->index(row, column), selection, out, asNewRows);
        if (finalIndex)
            *finalIndex = out;
        return result;
    }
    // Both corners belong to the block, and a hidden column counts as a position: block(0, 0, 2,
    // 3) spans four positions, three of them visible.
    QItemSelection block(int top, int left, int bottom, int right) const
    {
        return QItemSelection(model->index(top, left), model->index(bottom, right));
    }
    // Tests compare this count before and after a paste, since building the document may already
    // have made steps.
    int undoSteps() { return doc->GetStoriaUndo().GetUndoCount(); }

    MsgMgr messages;
    ImpostazioniBase settings;
    ScopedManagers managers;
    std::unique_ptr<KivCartella> doc;
    KDTabDati* table = nullptr;
    std::unique_ptr<KivTableModel> model;
};

// The clipboard owns the returned data and replaces it with the next copy, so the tests ask again
// instead of keeping the pointer.
const QMimeData* clip()
{
    return QGuiApplication::clipboard()->mimeData();
}

// Records the message of each dialog the message manager shows.
class RecordingPrompt : public IMessagePrompt
{
public:
    explicit RecordingPrompt(QStringList* shown)
        : shown(shown)
    {
    }
    bool ShowMessage(const TipoMessaggio& m) override
    {
        // Only the text is kept, in the order shown. The list belongs to the test and must still
        // exist whenever a message is shown.
        shown->append(m.testo);
        return false;
    }

private:
    QStringList* shown;
};

void setClipText(const QString& text)
{
    QGuiApplication::clipboard()->setText(text);
}

// Offers HTML without a plain text version, so a paste has only the HTML to read. The clipboard
// takes ownership of the data object.
void setClipHtml(const QString& html)
{
    auto* mime = new QMimeData;
    mime->setHtml(html);
    QGuiApplication::clipboard()->setMimeData(mime);
}

} // namespace

// A slot ending in _data fills the case table for the slot of the same name, which then runs once
// for each row of it.
class KivTableModelClipboardTest : public QObject
{
    Q_OBJECT

private slots:
    void copyWritesEveryFormat();
    void copyOfASelectionTakesItsBoundingRectangle();
    void copyEscapesAndQuotes();
    void wholeColumnCopyLeavesOutTheBottomLine();
    void splittingText_data();
    void splittingText();
    void splittingHtml();
    void pasteFromAnotherProgramIsOneUndoStep();
    void selectionRepeatsTheBlock();
    void blockOfEmptyRowsEndsThePaste();
    void protectionRefusesBeforeWriting();
    void everyRefusedPastedValueShowsItsDialog();
    void wholeColumnsOnlyAtTheFirstRowOfTheSameModel();
    void pasteAsNewRowsInserts();
    void copyThenPasteGivesTheBlockBack();
    void outsideClipboardsStayBounded_data();
    void outsideClipboardsStayBounded();
};

void KivTableModelClipboardTest::copyWritesEveryFormat()
{
    ClipDoc d;
    d.set(0, ClipColA, QStringLiteral("A"));
    d.set(0, ClipColHidden, QStringLiteral("secret"));
    d.set(0, ClipColB, QStringLiteral("B"));
    d.set(0, ClipColDate, QStringLiteral("20240131"));
    d.set(0, ClipColBool, QStringLiteral("1"));
    d.set(1, ClipColA, QStringLiteral("C"));
    d.set(1, ClipColB, QStringLiteral("D"));
    // The arguments are first row, last row, first column, last column, with both ends included.
    // Positions 0 to 2 take in the hidden column.
    d.model->copyToClipboard(0, 1, 0, 2);

    // The hidden column leaves no cell at all, not even an empty one, so B follows A directly.
    QCOMPARE(QString::fromUtf8(clip()->data(QStringLiteral("kivaraInternal"))),
        QStringLiteral("<tr><td x:1010>A</td><td x:1015>B</td></tr>"
                       "<tr><td x:1010>C</td><td x:1015>D</td></tr>"));
    QCOMPARE(clip()->text(), QStringLiteral("A\tB\nC\tD"));
    QVERIFY(!clip()->html().contains(QStringLiteral("secret")));
    QVERIFY(clip()->html().startsWith(QStringLiteral("<html><body><table><tr><td style=")));
    // A plain cell names its family and size only, with no closing ';'.
    const QFont font = d.model->data(d.model->index(0, 0), Qt::FontRole).value<QFont>();
    QVERIFY(font.weight() < 58 && font.style() == QFont::StyleNormal);
    QVERIFY2(
        clip()->html().contains(QStringLiteral("<td style='font-family:%1;font-size:%2'>A</td>")
                                    .arg(font.family())
                                    .arg(font.pointSize())),
        qPrintable(clip()->html()));
    // The marker needs a range down to the bottom line. With two rows that line is row 2, and this
    // copy ended at row 1.
    QVERIFY(!clip()->hasFormat(QStringLiteral("FullColumns")));
    // The clipboard carries both the model's identity and the process id, so its origin can be
    // told apart from other models and other programs.
    QCOMPARE(clip()->data(QStringLiteral("kivTableId")),
        QByteArray::number(d.model->clipboardIdentity()));
    QCOMPARE(clip()->data(QStringLiteral("kivAppPid")),
        QByteArray::number(QCoreApplication::applicationPid()));
    // A later model never shares the identity, even at the same address.
    const quint64 first = d.model->clipboardIdentity();
    // The assignment destroys the first model, so its identity was saved beforehand.
    d.model = std::make_unique<KivTableModel>(d.table, nullptr);
    QVERIFY(d.model->clipboardIdentity() != first);

    // Stored values by XML name, dates in ISO form, true/false as a literal.
    d.model->copyToClipboard(0, 1, 0, 4);
    const QJsonArray json
        = QJsonDocument::fromJson(clip()->data(QStringLiteral("application/json"))).array();
    QCOMPARE(json.size(), 2);
    const QJsonObject row0 = json.at(0).toObject();
    QCOMPARE(row0.value(QStringLiteral("Date")).toString(), QStringLiteral("2024-01-31"));
    QCOMPARE(row0.value(QStringLiteral("Flag")), QJsonValue(true));
    QCOMPARE(row0.value(QStringLiteral("A")).toString(), QStringLiteral("A"));
    // The range ran over position 1, yet the hidden column has no key in the object.
    QVERIFY(!row0.contains(QStringLiteral("Hidden")));
    // Row 1 never had a flag set. An empty value is left out instead of being written as false.
    QVERIFY(!json.at(1).toObject().contains(QStringLiteral("Flag")));

    // An empty range still replaces the clipboard.
    d.model->copyToClipboard(1, 0, 0, 4);
    // The first row, 1, lies after the last row, 0, so the range holds nothing. The formats come
    // out empty and the JSON is an empty array, with no text left from the copy before.
    QVERIFY(clip()->text().isEmpty());
    QVERIFY(clip()->html().isEmpty());
    QVERIFY(clip()->data(QStringLiteral("text/rtf")).isEmpty());
    QCOMPARE(QJsonDocument::fromJson(clip()->data(QStringLiteral("application/json"))).array(),
        QJsonArray());
}

void KivTableModelClipboardTest::copyOfASelectionTakesItsBoundingRectangle()
{
    ClipDoc d(4);
    QItemSelectionModel selection(d.model.get());
    // Two cells on a diagonal: everything between them is copied.
    selection.select(d.model->index(1, 0), QItemSelectionModel::Select);
    // The bounding rectangle is rows 1 to 2 and positions 0 to 2. It brings in b1 and a2, which
    // were not selected themselves.
    selection.select(d.model->index(2, 2), QItemSelectionModel::Select);
    d.model->copyToClipboard(TabViewSelection(&selection));
    QCOMPARE(clip()->text(), QStringLiteral("a1\tb1\na2\tb2"));
    QVERIFY(!clip()->hasFormat(QStringLiteral("FullColumns")));

    // Every row of column A.
    selection.select(
        QItemSelection(d.model->index(0, 0), d.model->index(d.model->getLastVisibleRow(), 0)),
        QItemSelectionModel::ClearAndSelect);
    d.model->copyToClipboard(TabViewSelection(&selection));
    // The selection covers rows 0 to 4, but row 4 is the empty bottom line. It is dropped from a
    // whole-column copy, which leaves four lines.
    QCOMPARE(clip()->text(), QStringLiteral("a0\na1\na2\na3"));
    QCOMPARE(clip()->data(QStringLiteral("FullColumns")), QByteArray("1"));

    // Nothing selected: the clipboard is replaced with no row.
    selection.clearSelection();
    d.model->copyToClipboard(TabViewSelection(&selection));
    // The identity is written even without rows, which shows that the clipboard was replaced and
    // not just left alone.
    QCOMPARE(clip()->data(QStringLiteral("kivTableId")),
        QByteArray::number(d.model->clipboardIdentity()));
    QVERIFY(clip()->text().isEmpty());
    QVERIFY(clip()->data(QStringLiteral("kivaraInternal")).isEmpty());
    QCOMPARE(QJsonDocument::fromJson(clip()->data(QStringLiteral("application/json"))).array(),
        QJsonArray());
}

void KivTableModelClipboardTest::copyEscapesAndQuotes()
{
    ClipDoc d;
    d.set(0, ClipColA, QStringLiteral("x<y & z"));
    d.set(0, ClipColB, QStringLiteral("say \"hi\"\nthere"));
    // Three characters outside ASCII and a backslash, one for each way the RTF check below expects
    // a character to be written.
    d.set(1, ClipColA, QString::fromUtf8("\xE2\x82\xAC \xEA\xB0\x80 \xC3\xA9 \\"));
    d.set(1, ClipColB, QStringLiteral("plain \"quote\""));
    d.model->copyToClipboard(0, 1, 0, 2);

    QVERIFY(QString::fromUtf8(clip()->data(QStringLiteral("kivaraInternal")))
                .contains(QStringLiteral("<td x:1010>x&lt;y &amp; z</td>")));
    // Quotes doubled inside a quoted cell; a cell without a line feed stays
    // as it is.
    const QString text = clip()->text();
    // The line feed is what forces the quoting: without it, as in the next check, quotes inside a
    // cell are neither doubled nor enclosed.
    QVERIFY2(text.contains(QStringLiteral("\"say \"\"hi\"\"\nthere\"")), qPrintable(text));
    QVERIFY(text.endsWith(QStringLiteral("\tplain \"quote\"")));

    const QByteArray rtf = clip()->data(QStringLiteral("text/rtf"));
    QVERIFY(rtf.startsWith("{\\rtf1 \\ansi {\\fonttbl {\\f0 "));
    QVERIFY2(rtf.contains("\\u8364? \\u-21504? \xE9 \\\\ \\cell "), rtf.constData());

    // A tab would split its cell: it goes as a space. A cell that begins
    // with a quote is quoted; read back as plain text it keeps the quotes
    // that enclose it.
    d.set(0, ClipColA, QStringLiteral("one\ttwo"));
    d.set(0, ClipColB, QStringLiteral("\"hi\" there"));
    d.model->copyToClipboard(0, 0, 0, 2);
    QCOMPARE(clip()->text(), QStringLiteral("one two\t\"\"\"hi\"\" there\""));
    // The round trip is not exact. The inner doubled quotes become single again, but the enclosing
    // pair stays, so the cell gains one quote at each end.
    QCOMPARE(d.model->pastePrepareFromString(clip()->text()),
        (Rows { { "one two", "\"\"hi\" there\"" } }));
}

void KivTableModelClipboardTest::wholeColumnCopyLeavesOutTheBottomLine()
{
    ClipDoc d(3);
    const int bottomLine = d.model->getLastVisibleRow();
    // The model shows one line more than the table has rows: rows 0 to 2 hold data and row 3 is
    // the empty bottom line.
    QCOMPARE(bottomLine, 3);
    d.model->copyToClipboard(0, bottomLine, 0, 0);
    // One column is enough for the marker; what counts is that the rows run from the first to the
    // bottom line.
    QCOMPARE(clip()->data(QStringLiteral("FullColumns")), QByteArray("1"));
    QCOMPARE(clip()->text(), QStringLiteral("a0\na1\na2"));

    // Starting below the first row: the bottom line is an empty row, id 0.
    d.model->copyToClipboard(1, bottomLine, 0, 2);
    QVERIFY(!clip()->hasFormat(QStringLiteral("FullColumns")));
    // Here the bottom line is kept. Its two visible cells are empty, so it adds a line made of a
    // single tab.
    QCOMPARE(clip()->text(), QStringLiteral("a1\tb1\na2\tb2\n\t"));
    const QJsonArray json
        = QJsonDocument::fromJson(clip()->data(QStringLiteral("application/json"))).array();
    QCOMPARE(json.last().toObject(), QJsonObject({ { QStringLiteral("_id"), 0 } }));
}

void KivTableModelClipboardTest::splittingText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<Rows>("rows");
    // Empty text gives no row at all, not one row with an empty cell.
    QTest::newRow("empty") << QString() << Rows();
    QTest::newRow("two by two") << QStringLiteral("a\tb\nc\td")
                                << Rows { { "a", "b" }, { "c", "d" } };
    // A final line feed ends the last row and opens no new one. In the next case the second line
    // feed does end a row of its own, with one empty cell.
    QTest::newRow("final line feed") << QStringLiteral("a\tb\n") << Rows { { "a", "b" } };
    QTest::newRow("two final line feeds") << QStringLiteral("a\n\n") << Rows { { "a" }, { "" } };
    // A tab at the very end of the text divides nothing, so it stays part of the last cell.
    QTest::newRow("final tab stays") << QStringLiteral("a\t") << Rows { { "a\t" } };
    // A quoted cell keeps its opening and closing quotes.
    QTest::newRow("quoted cell, no tab after")
        << QStringLiteral("\"x\ny\"") << Rows { { "\"x\ny\"" } };
    // The line feed inside the quotes belongs to the cell and does not end the row; the tab after
    // the closing quote ends the cell.
    QTest::newRow("doubled quotes undoubled") << QStringLiteral("\"say \"\"hi\"\"\nthere\"\tz")
                                              << Rows { { "\"say \"hi\"\nthere\"", "z" } };
    // The line feed within the quotes is text, while the one just after the closing quote ends the
    // row.
    QTest::newRow("quoted last cell keeps the next row")
        << QStringLiteral("x\t\"a\nb\"\ny\tz") << Rows { { "x", "\"a\nb\"" }, { "y", "z" } };
    // Three quotes on each side are the enclosing one and a doubled one. The doubled one becomes
    // single, which leaves two on each side.
    QTest::newRow("quoted cell beginning with a quote")
        << QStringLiteral("\"\"\"hi\"\"\"\tz") << Rows { { "\"\"hi\"\"", "z" } };
    // Many quoted cells without any tab are read in one pass.
    QTest::newRow("many quoted lines, no tab") << QStringLiteral("\"a\"\n").repeated(
        200000) << QVector<QStringList>(200000, QStringList { QStringLiteral("\"a\"") }).toList();
    // Without a closing quote the line feed counts as text, so the cell runs on to the tab instead
    // of ending the row.
    QTest::newRow("unclosed quote runs to the next tab")
        << QStringLiteral("\"a\nb\tc") << Rows { { "\"a\nb", "c" } };
    // Unbalanced quotes are read in one pass.
    QStringList many;
    for (int i = 0; i < 50000; ++i)
        many.append(QStringLiteral("\"a"));
    // The tabs divide the cells, except the last one: it ends the text and so stays in the last
    // cell, as in the "final tab stays" case.
    many.last() += QLatin1Char('\t');
    QTest::newRow("many unclosed quotes")
        << QStringLiteral("\"a\t").repeated(50000) << Rows { many };
    // Only the line feed divides rows, so the carriage return before it remains in the cell.
    QTest::newRow("carriage return kept")
        << QStringLiteral("a\r\nb") << Rows { { "a\r" }, { "b" } };
}

void KivTableModelClipboardTest::splittingText()
{
    QFETCH(QString, text);
    QFETCH(Rows, rows);
    ClipDoc d;
    QCOMPARE(d.model->pastePrepareFromString(text), rows);
}

void KivTableModelClipboardTest::splittingHtml()
{
    ClipDoc d;
    // Tag names match in either case, attributes are passed over and entities are decoded. A row
    // without cells gives an empty list, while a row with one empty cell gives a list holding an
    // empty string.
    QCOMPARE(d.model->pastePrepareFromHtml(
                 QStringLiteral("<table><TR class=r><td>a&lt;b</td><TD style='x'>c</Td></tr>"
                                "<tr></tr><tr><td></td></tr></table>")),
        (Rows { { "a<b", "c" }, {}, { "" } }));
    // Cells without rows make one row; nothing at all gives no row.
    QCOMPARE(d.model->pastePrepareFromHtml(QStringLiteral("<td>1</td><td>2</td>")),
        (Rows { { "1", "2" } }));
    QCOMPARE(d.model->pastePrepareFromHtml(QStringLiteral("<p>nothing</p>")), Rows());
    // Unclosed and nested elements end without a hang or a crash.
    QCOMPARE(d.model->pastePrepareFromHtml(QStringLiteral("<tr><td>open")), Rows());
    const QString deep = QStringLiteral("<tr>").repeated(20000) + QStringLiteral("<td>x</td></tr>");
    // Of the 20000 opened rows only the last holds a cell and is closed, so a single row comes
    // out.
    QCOMPARE(d.model->pastePrepareFromHtml(deep), (Rows { { "x" } }));
}

void KivTableModelClipboardTest::pasteFromAnotherProgramIsOneUndoStep()
{
    ClipDoc d(3);
    setClipText(QStringLiteral("a\tb\nc\td"));
    const int steps = d.undoSteps();
    QModelIndex last;
    // Two rows of two cells go in at row 1, which fills rows 1 and 2 of the three, so no row has
    // to be added.
    QCOMPARE(d.paste(1, 0, &last), int(KivTableModel::pasteOk));
    // The hidden column is passed over.
    QCOMPARE(d.cell(1, ClipColA), QStringLiteral("a"));
    QCOMPARE(d.cell(1, ClipColB), QStringLiteral("b"));
    QCOMPARE(d.cell(2, ClipColA), QStringLiteral("c"));
    QCOMPARE(d.cell(2, ClipColB), QStringLiteral("d"));
    QCOMPARE(d.cell(1, ClipColHidden), QString());
    // The final index is the last cell written. It is at position 2, not 1, because the hidden
    // column keeps its position.
    QCOMPARE(last, d.model->index(2, 2));
    // Four cells changed, but they form one step, so the single undo below restores both rows.
    QCOMPARE(d.undoSteps(), steps + 1);
    QCOMPARE(d.doc->GetStoriaUndo().GetStringUndo(), QStringLiteral("Paste"));

    QVERIFY(d.doc->GetStoriaUndo().UndoOperazione());
    QCOMPARE(d.cell(1, ClipColA), QStringLiteral("a1"));
    QCOMPARE(d.cell(2, ClipColB), QStringLiteral("b2"));

    // HTML from another program: "&nbsp;" vanishes before splitting.
    setClipHtml(QStringLiteral("<table><tr><td>1&nbsp;000</td></tr></table>"));
    QCOMPARE(d.paste(0, 0), int(KivTableModel::pasteOk));
    QCOMPARE(d.cell(0, ClipColA), QStringLiteral("1000"));

    // Nothing on the clipboard changes nothing and leaves the index alone.
    QGuiApplication::clipboard()->clear();
    QModelIndex untouched = d.model->index(0, 4);
    QCOMPARE(d.paste(0, 0, &untouched), int(KivTableModel::pasteOk));
    // The index is invalid because the paste helper hands the model an index of its own and copies
    // that one back.
    QCOMPARE(untouched, QModelIndex());
}

void KivTableModelClipboardTest::selectionRepeatsTheBlock()
{
    ClipDoc d(4);
    // One cell fills three rows by three visible columns (positions 0, 2, 3).
    setClipText(QStringLiteral("x"));
    QModelIndex last;
    // The selection goes to the model directly and sets how far the one cell is repeated, here to
    // 3 x 3 visible cells.
    QCOMPARE(d.model->pasteFromClipboard(d.model->index(0, 0), d.block(0, 0, 2, 3), last, false),
        int(KivTableModel::pasteOk));
    for (int r = 0; r < 3; ++r) {
        QCOMPARE(d.cell(r, ClipColA), QStringLiteral("x"));
        QCOMPARE(d.cell(r, ClipColB), QStringLiteral("x"));
        QCOMPARE(d.cell(r, ClipColHidden), QString());
    }
    QCOMPARE(d.cell(3, ClipColA), QStringLiteral("a3"));
    // The bottom right corner of the selection is reported, although the clipboard held a single
    // cell.
    QCOMPARE(last, d.model->index(2, 3));

    // Two by two into three by three: first row and column repeat.
    setClipText(QStringLiteral("p\tq\nr\ts"));
    QCOMPARE(d.model->pasteFromClipboard(d.model->index(0, 0), d.block(0, 0, 2, 3), last, false),
        int(KivTableModel::pasteOk));
    QCOMPARE(d.cell(0, ClipColA), QStringLiteral("p"));
    QCOMPARE(d.cell(0, ClipColB), QStringLiteral("q"));
    QCOMPARE(d.cell(1, ClipColA), QStringLiteral("r"));
    QCOMPARE(d.cell(1, ClipColB), QStringLiteral("s"));
    // Row 2 takes block row 2 mod 2 = 0, so p comes again. Row 3 lies below the selection and
    // keeps its text.
    QCOMPARE(d.cell(2, ClipColA), QStringLiteral("p"));
    QCOMPARE(d.cell(3, ClipColA), QStringLiteral("a3"));
}

void KivTableModelClipboardTest::blockOfEmptyRowsEndsThePaste()
{
    ClipDoc d(4);
    // Two rows without any cell: the block has a height but no width, so there is nothing to
    // repeat across the selection.
    setClipHtml(QStringLiteral("<table><tr></tr><tr></tr></table>"));
    const int steps = d.undoSteps();
    QModelIndex last;
    QCOMPARE(d.model->pasteFromClipboard(d.model->index(0, 0), d.block(0, 0, 2, 2), last, false),
        int(KivTableModel::pasteOk));
    QCOMPARE(last, QModelIndex());
    // A paste that writes nothing succeeds without leaving an empty undo step behind.
    QCOMPARE(d.undoSteps(), steps);
    QCOMPARE(d.cell(0, ClipColA), QStringLiteral("a0"));
}

void KivTableModelClipboardTest::protectionRefusesBeforeWriting()
{
    ClipDoc d(8);
    d.protect(6);
    setClipText(QStringLiteral("x\ny\nz"));
    // Three rows from row 4 would cover rows 4, 5 and 6, and row 6 is protected.
    QCOMPARE(d.paste(4, 0), int(KivTableModel::protectedRow));
    QCOMPARE(d.paste(6, 0), int(KivTableModel::protectedRow));
    QModelIndex last;
    // The selection stops at row 5, before the protected row, but the three-row block still
    // reaches row 6 and is refused.
    QCOMPARE(d.model->pasteFromClipboard(d.model->index(4, 0), d.block(4, 0, 5, 0), last, false),
        int(KivTableModel::protectedRow));
    QCOMPARE(d.model->pasteFromClipboard(d.model->index(4, 0), d.block(4, 0, 8, 0), last, false),
        int(KivTableModel::protectedRow));
    // Row 4 comes before the protected row and is still unchanged, so the refusal comes before the
    // first write.
    QCOMPARE(d.cell(4, ClipColA), QStringLiteral("a4"));
    QCOMPARE(d.paste(7, 0), int(KivTableModel::pasteOk));
    // The rows go to 7, 8 and 9. Only row 7 existed, so two are appended: 8 + 2 = 10.
    QCOMPARE(d.table->GetNrRighe(), 10);

    // The protected bottom row of a selection is skipped cell by cell.
    setClipText(QStringLiteral("w"));
    // One cell is repeated over rows 4 to 6. The protected row is the last of them, so the paste
    // succeeds and leaves just that row out.
    QCOMPARE(d.model->pasteFromClipboard(d.model->index(4, 0), d.block(4, 0, 6, 0), last, false),
        int(KivTableModel::pasteOk));
    QCOMPARE(d.cell(5, ClipColA), QStringLiteral("w"));
    QCOMPARE(d.cell(6, ClipColA), QStringLiteral("a6"));

    // Rows past the end of a protected table.
    d.table->SetTabProtetta(true);
    setClipText(QStringLiteral("x\ny\nz"));
    // The table has rows 0 to 9 and the paste would need row 10. A protected table cannot grow, so
    // nothing is written.
    QCOMPARE(d.paste(8, 0), int(KivTableModel::protectedTable));
    QCOMPARE(d.table->GetNrRighe(), 10);
    // This is the y from the earlier paste at row 7; the refused one would have put x here.
    QCOMPARE(d.cell(8, ClipColA), QStringLiteral("y"));
}

void KivTableModelClipboardTest::everyRefusedPastedValueShowsItsDialog()
{
    ClipDoc d(3);
    QStringList shown;
    // The fixture turns test mode on. It has to be off here for messages to reach the recording
    // prompt.
    d.messages.SetTestMode(false);
    d.messages.SetSuonoOn(false);
    d.messages.SetMessagePrompt(std::make_unique<RecordingPrompt>(&shown));
    // February 30, month 13 and, in ISO form, month 99: three texts that name no real day.
    setClipText(QStringLiteral("20230230\n20231399\n2024-99-01"));
    // Refused values do not fail the paste as a whole; they are reported one by one.
    QCOMPARE(d.paste(0, 3), int(KivTableModel::pasteOk));
    QStringList listed;
    for (const TipoMessaggio& m : d.messages.GetListaMessaggi())
        listed.append(m.testo);
    // Three equal messages are listed three times, so repeats are not merged, and the dialogs
    // match the list one for one.
    QCOMPARE(listed, (QStringList { "Invalid date", "Invalid date", "Invalid date" }));
    QCOMPARE(shown, listed);
}

void KivTableModelClipboardTest::wholeColumnsOnlyAtTheFirstRowOfTheSameModel()
{
    ClipDoc d(3);
    d.model->copyToClipboard(0, d.model->getLastVisibleRow(), 0, 0);
    // The copy carries the whole-column marker and this model's identity. Starting at row 1 is
    // refused, and b1 stays in place.
    QCOMPARE(d.paste(1, 2), int(KivTableModel::beyondTableLimits));
    QCOMPARE(d.cell(1, ClipColB), QStringLiteral("b1"));

    QModelIndex last;
    QCOMPARE(d.paste(0, 2, &last), int(KivTableModel::pasteOk));
    // Pasted from the first row, the three copied rows land on the three present, and none is
    // appended.
    QCOMPARE(d.table->GetNrRighe(), 3);
    for (int r = 0; r < 3; ++r)
        QCOMPARE(d.cell(r, ClipColB), QStringLiteral("a%1").arg(r));
    // The index names the last data row, one above the bottom line: 3 - 1 = 2.
    QCOMPARE(last, d.model->index(d.model->getLastVisibleRow() - 1, 2));

    // Another model on the same table takes them at any row.
    KivTableModel other(d.table, nullptr);
    // This model has another identity than the one on the clipboard, so the first-row rule does
    // not apply. Three rows from row 1 fill rows 1 to 3, which makes four in the table.
    QCOMPARE(other.pasteFromClipboard(other.index(1, 0), QItemSelection(), last, false),
        int(KivTableModel::pasteOk));
    QCOMPARE(d.table->GetNrRighe(), 4);
}

void KivTableModelClipboardTest::pasteAsNewRowsInserts()
{
    ClipDoc d(2);
    setClipText(QStringLiteral("n0\nn1"));
    QModelIndex last;
    // The last argument asks for insertion: the new rows go in before row 1, and a1 moves down to
    // row 3.
    QCOMPARE(d.paste(1, 0, &last, QItemSelection(), true), int(KivTableModel::pasteOk));
    QCOMPARE(d.table->GetNrRighe(), 4);
    QCOMPARE(d.cell(0, ClipColA), QStringLiteral("a0"));
    QCOMPARE(d.cell(1, ClipColA), QStringLiteral("n0"));
    QCOMPARE(d.cell(2, ClipColA), QStringLiteral("n1"));
    QCOMPARE(d.cell(3, ClipColA), QStringLiteral("a1"));
    // Four rows and the empty bottom line.
    QCOMPARE(d.model->rowCount(), 5);
    // One undo takes back both the inserted rows and their values.
    QVERIFY(d.doc->GetStoriaUndo().UndoOperazione());
    QCOMPARE(d.table->GetNrRighe(), 2);
    QCOMPARE(d.cell(1, ClipColA), QStringLiteral("a1"));
}

void KivTableModelClipboardTest::copyThenPasteGivesTheBlockBack()
{
    ClipDoc d(5);
    d.set(1, ClipColA, QStringLiteral("two  spaces"));
    d.set(2, ClipColB, QString::fromUtf8("\xD0\x96 & <b>"));
    d.set(3, ClipColDate, QStringLiteral("20240229"));
    d.set(3, ClipColBool, QStringLiteral("1"));
    d.model->copyToClipboard(1, 3, 0, 4);
    // The formats are saved now because the second copy below replaces the clipboard.
    const QByteArray internal = clip()->data(QStringLiteral("kivaraInternal"));
    const QString text = clip()->text();
    const QString html = clip()->html();

    // Blank rows take the place of the copied ones, so the values checked afterwards can come only
    // from the paste.
    d.model->removeRows(1, 3);
    d.table->RigheInsert(1, 3);
    QModelIndex last;
    QCOMPARE(d.paste(1, 0, &last), int(KivTableModel::pasteOk));
    QCOMPARE(last, d.model->index(3, 4));
    QCOMPARE(d.cell(1, ClipColA), QStringLiteral("two  spaces"));
    QCOMPARE(d.cell(3, ClipColDate), QStringLiteral("20240229"));
    d.model->copyToClipboard(1, 3, 0, 4);
    // Equal output in three formats covers the cells not checked one by one, such as the one with
    // markup characters.
    QCOMPARE(clip()->data(QStringLiteral("kivaraInternal")), internal);
    QCOMPARE(clip()->text(), text);
    QCOMPARE(clip()->html(), html);

    // Pasted at the bottom line, three rows are appended in one step.
    const int lastRow = d.model->getLastVisibleRow();
    QCOMPARE(d.paste(lastRow, 0), int(KivTableModel::pasteOk));
    QCOMPARE(d.model->getLastVisibleRow(), lastRow + 3);
    // The third pasted row comes from source row 3, the one that holds the date.
    QCOMPARE(d.cell(lastRow + 2, ClipColDate), QStringLiteral("20240229"));
    QVERIFY(d.doc->GetStoriaUndo().UndoOperazione());
    QCOMPARE(d.model->getLastVisibleRow(), lastRow);
}

// What other programs may put on the clipboard: large, malformed or odd
// texts are read in one pass, refused values are skipped cell by cell, and
// the paste is one step that an undo takes back.
void KivTableModelClipboardTest::outsideClipboardsStayBounded_data()
{
    // Each case fills either text or HTML and leaves the other null, which keeps that format off
    // the clipboard. The two remaining columns give the row count and first cell expected after
    // the paste.
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("html");
    QTest::addColumn<int>("rows");
    QTest::addColumn<QString>("firstCell");
    const int tenMb = 10 * 1024 * 1024;
    // A text column keeps its first 1024 characters.
    QTest::newRow("10 MB text in one cell")
        << QString(tenMb, QLatin1Char('x')) << QString() << 2 << QString(1024, QLatin1Char('x'));
    // Three characters repeated 10485760 / 30 = 349525 times make about 1 MB. They form one row
    // far wider than the table, so no row is added.
    QTest::newRow("1 MB of unbalanced quotes in one row")
        << QStringLiteral("\"u\t").repeated(tenMb / 30) << QString() << 2 << QStringLiteral("\"u");
    // The NUL is dropped from the cell and does not cut the text off: a, NUL, b is stored as "ab".
    QTest::newRow("NUL bytes") << QStringLiteral("a%1b\tc%1\nd").arg(QChar(0)) << QString() << 2
                               << QStringLiteral("ab");
    QTest::newRow("20,000 rows") << QStringLiteral("r\tq\n").repeated(20000) << QString() << 20000
                                 << QStringLiteral("r");
    QTest::newRow("10 MB of HTML in one cell")
        << QString()
        << QStringLiteral("<table><tr><td>%1</td></tr></table>")
               .arg(QString(tenMb, QLatin1Char('h')))
        << 2 << QString(1024, QLatin1Char('h'));
    // No cell is ever closed, so no row is found and the table keeps its first text, a0.
    QTest::newRow("10 MB of nested unclosed HTML")
        << QString() << QStringLiteral("<tr><td><b>").repeated(tenMb / 11) << 2
        << QStringLiteral("a0");
    // Each repeat gives two rows, so 1000 repeats give 2000.
    QTest::newRow("nested rows and cells")
        << QString()
        << QStringLiteral("<tr><tr><td><td>1</td>2</td></tr><tr><td>3</td></tr></tr>")
               .repeated(1000)
        << 2000 << QStringLiteral(" 1 ");
}

void KivTableModelClipboardTest::outsideClipboardsStayBounded()
{
    QFETCH(QString, text);
    QFETCH(QString, html);
    QFETCH(int, rows);
    QFETCH(QString, firstCell);
    ClipDoc d;
    auto* mime = new QMimeData;
    // The test is for null and not for empty: a null string means the format is not offered at
    // all.
    if (!text.isNull())
        mime->setText(text);
    if (!html.isNull())
        mime->setHtml(html);
    QGuiApplication::clipboard()->setMimeData(mime);
    const int steps = d.undoSteps();
    QCOMPARE(d.paste(0, 0), int(KivTableModel::pasteOk));
    QCOMPARE(d.table->GetNrRighe(), rows);
    QCOMPARE(d.cell(0, ClipColA), firstCell);
    // A case that finds no row writes nothing and adds no step. An undo then would take back
    // something other than the paste, so it is run only after a new step.
    if (d.undoSteps() > steps) {
        QCOMPARE(d.undoSteps(), steps + 1);
        QVERIFY(d.doc->GetStoriaUndo().UndoOperazione());
    }
    // Reached with or without an undo: the table must be back at its two first rows, even after
    // 20000 were pasted.
    QCOMPARE(d.table->GetNrRighe(), 2);
    QCOMPARE(d.cell(0, ClipColA), QStringLiteral("a0"));
    QCOMPARE(d.cell(1, ClipColB), QStringLiteral("b1"));
}

KIVARA_REGISTER_TEST(KivTableModelClipboardTest)
#include "tst_kivtablemodel_clipboard.moc"
