/*
 * Checks KivTableModel against a real document rather than a mock. ModelDoc builds a table with
 * four typed columns, shows it through a model and installs its own message and settings objects.
 * The tests act through the model or the table and then compare the stored cells, the undo history
 * and the signals that views receive. Functions ending in _data supply the rows that Qt Test feeds
 * one by one to the test of the same name. A table with n rows usually shows n + 1 model rows,
 * because an empty bottom line for typing follows the data.
 */
#include "base/document/datibasecartella.h"
#include "base/models/kivtablemodel.h"
#include "base/services/appmsg.h"
#include "base/services/impostazionibase.h"
#include "base/services/msgmgr.h"
#include "base/services/tipomessaggio.h"
#include "base/undo/contenitoreundo.h"
#include "base/undo/storiaundo.h"
#include "devtools/testregistry.h"
#include "system/languagedll.h"
#include "tests/support/documentbuilder.h"
#include "tests/support/scopedmanagers.h"

#include <QFont>
#include <QGuiApplication>
#include <QPalette>
#include <QSignalSpy>
#include <QTest>

#include <functional>

namespace {

// Field numbers differ from view positions on purpose: fields 10 to 13 sit at model columns 0 to
// 3. A mix-up of the two therefore shows, for example Data is field 12 but column 2. Table calls
// take the field number, model indexes take the position.
constexpr int TableId = 100;
constexpr int Testo = 10;
constexpr int Numero = 11;
constexpr int Data = 12;
constexpr int Importo = 13;

// The channels run from 0 to 1 and the weights add up to 1, so the result runs from 0.05 for black
// to 1.05 for white. The added 0.05 keeps it above zero, which lets ratio() divide by it.
double luminance(const QColor& c)
{
    return 0.2126 * c.redF() + 0.7152 * c.greenF() + 0.0722 * c.blueF() + 0.05;
}

// Dividing the lighter by the darker makes the order of the arguments irrelevant and the result at
// least 1. Black against white gives 1.05 / 0.05 = 21.
double ratio(const QColor& a, const QColor& b)
{
    return qMax(luminance(a), luminance(b)) / qMin(luminance(a), luminance(b));
}

// A real document from the builder with one table of four typed columns,
// the program's settings and messages of its own.
struct ModelDoc
{
    // The count covers data rows only. ModelDoc(3) has rows 0 to 2 holding "r0" to "r2" in the
    // text column, and the model adds the empty bottom line as row 3.
    explicit ModelDoc(int rows = 8)
    {
        // Messages and settings are put in place before the document and the model exist, so both
        // are built and used with the test's own objects.
        messages.SetTestMode(true);
        managers.set(&messages).set(&settings);
        DocumentBuilder builder;
        builder.systemKeys().table(TableId, QStringLiteral("Items"));
        for (int i = 0; i < rows; ++i)
            builder.row({ { Testo, QStringLiteral("r%1").arg(i) } });
        doc = builder.build();
        table = doc->GetTabDati(TableId);
        // View 1 is stored without columns first and the four columns are appended afterwards.
        // Tests that look at the table directly use the same number, in GetVista(1) and
        // GetRigheMap(1).
        ColonnaList base;
        base.SetNrVista(1);
        table->GetVisteList().SetVista(base);
        table->AppendColonna(
            TipoColonna(QStringLiteral("Text"), Testo, TipoDefCampo(TVC_TESTO), 300));
        table->AppendColonna(
            TipoColonna(QStringLiteral("Number"), Numero, TipoDefCampo(TVC_NUMERO), 300));
        table->AppendColonna(
            TipoColonna(QStringLiteral("Date"), Data, TipoDefCampo(TVC_DATA), 300));
        table->AppendColonna(
            TipoColonna(QStringLiteral("Amount"), Importo, TipoDefCampo(TVC_IMPORTO), 300));
        // Created last, so the model starts out with all four columns. A column appended later
        // reaches it through NotifyViewHeaderDataChanged, as two of the tests do.
        model = std::make_unique<KivTableModel>(table, nullptr);
    }

    // Reads the stored form straight from the table by field number, past the model's conversions,
    // so a test can tell what was written from what is displayed.
    QString cell(int row, int ncd) const
    {
        QString out;
        table->CampoDatiGet(row, ncd, out);
        return out;
    }
    StoriaUndo& undo() { return doc->GetStoriaUndo(); }
    // Fetches the row into a local TipoRiga, lets the callback edit it and stores it again through
    // the row map of view 1. This prepares states such as protection or an error type without
    // using the model setters under test.
    void setRow(int row, const std::function<void(TipoRiga&)>& change)
    {
        TipoRiga riga;
        table->RigaGet(row, riga);
        change(riga);
        table->GetRigheMap(1)->RigaSet(row, riga);
    }

    // The order of these members matters, since they are destroyed from last to first: the model
    // goes before the document that owns its table, and the manager registration goes before the
    // settings and messages it points to.
    MsgMgr messages;
    ImpostazioniBase settings;
    ScopedManagers managers;
    std::unique_ptr<KivCartella> doc;
    // Not owned: it points into doc and is valid only as long as doc is.
    KDTabDati* table = nullptr;
    std::unique_ptr<KivTableModel> model;
};

} // namespace

// Qt Test runs the private slots as test functions. The tests share no fixture; they build their
// own document, so they don't depend on the order in which they run.
class KivTableModelTest : public QObject
{
    Q_OBJECT

private slots:
    // QSignalSpy keeps signal arguments as QVariant, so the orientation sent by headerDataChanged
    // must be a registered type to be recorded and read back.
    void initTestCase() { qRegisterMetaType<Qt::Orientation>(); }
    void bottomLine_data();
    void bottomLine();
    void typingOnBottomLineAppendsInOneUndoStep();
    void refusedValueOnBottomLineLeavesNoRowAndNoStep();
    void writeWithoutUndoNeverAppends();
    void editorFormIsConvertedBeforeTheWrite();
    void typedTimeKeepsItsFractionToTheMillisecond();
    void tableSignalsReachTheViews();
    void horizontalHeaderChangeWithOtherColumnCountResets();
    void navigationAndAddressing();
    void blockedCellsAreNotEditable_data();
    void blockedCellsAreNotEditable();
    void contrastKeepsTextReadable();
    void textColours_data();
    void textColours();
    void rowRolesAndBottomLineHeader();
    void headerFontFollowsTheZoom_data();
    void headerFontFollowsTheZoom();
    void editBarTextShowsInTheCell();
    void emptyingABlockIsOneStep();
    void emptyingOneCellIsAnEdit();
    void markColourToggles();
    void nextMarkWrapsFromAnyStart_data();
    void nextMarkWrapsFromAnyStart();
    void sumOfSelection_data();
    void sumOfSelection();
    void protectionAndPageBreaks();
};

// The bottom line needs a table that is saved with its rows and is not protected. The table of
// memorized texts is the exception: its id alone brings the line although the saved flag is off.
void KivTableModelTest::bottomLine_data()
{
    QTest::addColumn<bool>("savedWithRows");
    QTest::addColumn<bool>("isProtected");
    QTest::addColumn<int>("id");
    QTest::addColumn<int>("expectedRows");
    QTest::newRow("ordinary table") << true << false << TableId << 1;
    QTest::newRow("protected") << true << true << TableId << 0;
    QTest::newRow("not saved with rows") << false << false << TableId << 0;
    QTest::newRow("memorized texts") << false << false << int(KivDataUnit::IdTabellaTesti) << 1;
}

// The tables here have no data, so rowCount() is 1 or 0 depending on the bottom line alone.
void KivTableModelTest::bottomLine()
{
    QFETCH(bool, savedWithRows);
    QFETCH(bool, isProtected);
    QFETCH(int, id);
    QFETCH(int, expectedRows);
    const auto doc = DocumentBuilder().table(id, QStringLiteral("T")).build();
    KDTabDati* table = doc->GetTabDati(id);
    table->SetSalvaConRighe(savedWithRows);
    table->SetTabProtetta(isProtected);
    KivTableModel model(table, nullptr);
    QCOMPARE(model.rowCount(), expectedRows);
    // Holds in the cases with no bottom line too: row 0 counts as the bottom line by its position
    // just after the data, not by whether it is shown.
    QVERIFY(model.isEmptyBottomLine(0));
    QCOMPARE(model.getLastVisibleRow(), expectedRows - 1);
}

// Writing to the bottom line is two changes, an appended row and a value, which must reach the
// user as one undo step.
void KivTableModelTest::typingOnBottomLineAppendsInOneUndoStep()
{
    ModelDoc d(3);
    QCOMPARE(d.model->rowCount(), 4);
    QSignalSpy appended(d.model.get(), &KivTableModel::RigaAppendedOnSetCampoDati);
    QSignalSpy inserted(d.model.get(), &QAbstractItemModel::rowsInserted);
    const int steps = d.undo().GetUndoCount();

    // With three data rows, index 3 is the bottom line. After the write it is a data row and a new
    // bottom line appears at 4, hence five model rows.
    QVERIFY(d.model->setData(d.model->index(3, 0), QStringLiteral("new"), Qt::EditRole));
    QCOMPARE(d.table->GetNrRighe(), 4);
    QCOMPARE(d.cell(3, Testo), QStringLiteral("new"));
    QCOMPARE(d.model->rowCount(), 5);
    QCOMPARE(appended.count(), 1);
    QCOMPARE(inserted.count(), 1);
    QCOMPARE(d.undo().GetUndoCount(), steps + 1);

    // One undo has to remove the row as well as the value. If the two were separate steps, an
    // empty fourth row would remain here.
    QVERIFY(d.undo().UndoOperazione());
    QCOMPARE(d.table->GetNrRighe(), 3);
    QCOMPARE(d.model->rowCount(), 4);
    QCOMPARE(d.undo().GetUndoCount(), steps);
    // The step held the insert and the value: redo brings back both.
    QVERIFY(d.undo().RedoOperazione());
    QCOMPARE(d.table->GetNrRighe(), 4);
    QCOMPARE(d.cell(3, Testo), QStringLiteral("new"));
}

// A rejected value must roll back the row that was appended to hold it, and leave the undo count
// as it was.
void KivTableModelTest::refusedValueOnBottomLineLeavesNoRowAndNoStep()
{
    ModelDoc d(3);
    const int steps = d.undo().GetUndoCount();
    QSignalSpy appended(d.model.get(), &KivTableModel::RigaAppendedOnSetCampoDati);
    // A day that does not exist: a text that is no number would be no date.
    QString bad = QStringLiteral("20230229");
    // Row 3 is the bottom line and column 2 the date. The value is in stored form, year, month and
    // day without separators, and 2023 had no 29 February.
    QVERIFY(!d.model->setCampoDati(3, 2, bad, true));
    QCOMPARE(d.table->GetNrRighe(), 3);
    QCOMPARE(d.model->rowCount(), 4);
    QCOMPARE(d.undo().GetUndoCount(), steps);
    // The row was appended for the write and taken away again.
    QCOMPARE(appended.count(), 1);
    // Far below the bottom line nothing is appended at all.
    QString value = QStringLiteral("x");
    // With three rows only row 3 can start a new one; row 7 would leave a gap.
    QVERIFY(!d.model->setCampoDati(7, 0, value, true));
    QCOMPARE(d.table->GetNrRighe(), 3);
    QCOMPARE(d.undo().GetUndoCount(), steps);
}

// The last argument of setCampoDati turns undo on or off. Without undo an existing row can be
// written, but the bottom line is refused.
void KivTableModelTest::writeWithoutUndoNeverAppends()
{
    ModelDoc d(2);
    QString value = QStringLiteral("x");
    QVERIFY(!d.model->setCampoDati(2, 0, value, false));
    QCOMPARE(d.table->GetNrRighe(), 2);
    QVERIFY(d.model->setCampoDati(1, 0, value, false));
    QCOMPARE(d.cell(1, Testo), QStringLiteral("x"));
    // Row 1 exists, so the refusal comes from the column: position 9 is past the four in the view.
    QVERIFY(!d.model->setCampoDati(1, 9, value, false));
}

// An amount has three forms: stored, as typed in an editor, and displayed. setData takes the
// editor form and must store the converted one.
void KivTableModelTest::editorFormIsConvertedBeforeTheWrite()
{
    ModelDoc d(2);
    const QModelIndex amount = d.model->index(0, 3);
    QVERIFY(d.model->setData(amount, QStringLiteral("12.50"), Qt::EditRole));
    QCOMPARE(d.model->data(amount, KivTableModel::RawValueRole).toString(), d.cell(0, Importo));
    // The expected text comes from the column's own conversion with the active language, so the
    // check does not depend on which decimal separator that language uses.
    QCOMPARE(d.model->data(amount, Qt::EditRole).toString(),
        d.model->retrieveColonna(3).GetDefCampo().ConvertiPerInputDati(
            d.cell(0, Importo), LanguageDll::GetInstance()->GetActiveLanguageModule()));
    QVERIFY(!d.model->data(amount, Qt::DisplayRole).toString().isEmpty());
    // An empty time column shows nothing, not a converted zero.
    QVERIFY(d.model->data(d.model->index(1, 2), Qt::DisplayRole).toString().isEmpty());
}

// A typed time's fraction of a second is its decimals, kept to the
// millisecond a time cell holds.
void KivTableModelTest::typedTimeKeepsItsFractionToTheMillisecond()
{
    ModelDoc d(2);
    constexpr int Ora = 14;
    d.table->AppendColonna(TipoColonna(QStringLiteral("Time"), Ora, TipoDefCampo(TVC_ORA), 100));
    // Makes the model take in the appended column; the index for column 4 on the next line relies
    // on it.
    d.table->NotifyViewHeaderDataChanged(Qt::Horizontal, Ora);
    const QModelIndex time = d.model->index(0, 4);
    QVERIFY(d.model->setData(time, QStringLiteral("12:30:45.5"), Qt::EditRole));
    // Stored as two digits each for hours, minutes and seconds and three for milliseconds. The
    // fraction .5 is half a second, so it becomes 500 and not 5.
    QCOMPARE(d.cell(0, Ora), QStringLiteral("123045500"));
    QVERIFY(d.model->setData(time, QStringLiteral("8:05:00.05"), Qt::EditRole));
    // The single-digit hour is padded to 08, and .05 becomes 050, so the leading zero of the
    // fraction counts.
    QCOMPARE(d.cell(0, Ora), QStringLiteral("080500050"));
    QVERIFY(d.model->setData(time, QStringLiteral("12:30:45.1255"), Qt::EditRole));
    // Digits past the third are cut, not rounded: .1255 gives 125, where rounding would give 126.
    QCOMPARE(d.cell(0, Ora), QStringLiteral("123045125"));
    // Cutting the extra digit is silent and raises no message.
    QCOMPARE(d.messages.GetListaMessaggi().size(), 0);
}

// The table reports changes by row and field number, and the model must turn them into ranges of
// model indexes. takeFirst() removes the signal it checks, so each step looks at its own.
void KivTableModelTest::tableSignalsReachTheViews()
{
    ModelDoc d(4);
    QSignalSpy changed(d.model.get(), &QAbstractItemModel::dataChanged);
    QSignalSpy headers(d.model.get(), &QAbstractItemModel::headerDataChanged);

    d.table->NotifyViewFieldDataChanged(2, Numero);
    QCOMPARE(changed.takeFirst().at(0).toModelIndex(), d.model->index(2, 1));

    // A field the view does not show refreshes the whole row.
    d.table->NotifyViewFieldDataChanged(2, 99);
    const QList<QVariant> row = changed.takeFirst();
    QCOMPARE(row.at(0).toModelIndex(), d.model->index(2, 0));
    QCOMPARE(row.at(1).toModelIndex(), d.model->index(2, 3));

    d.table->NotifyViewColumnDataChanged(Importo);
    const QList<QVariant> column = changed.takeFirst();
    QCOMPARE(column.at(0).toModelIndex(), d.model->index(0, 3));
    // The range ends at row 3, the last data row. The bottom line at row 4 holds no stored value
    // and is left out.
    QCOMPARE(column.at(1).toModelIndex(), d.model->index(3, 3));

    d.table->NotifyViewAllDataChanged();
    QCOMPARE(changed.count(), 1);
    // A change of all data also refreshes the row headers, whose look depends on the row contents.
    QCOMPARE(headers.takeFirst().at(0).value<Qt::Orientation>(), Qt::Vertical);

    // A field not in the view: every column header.
    d.table->NotifyViewHeaderDataChanged(Qt::Horizontal, 99);
    // The arguments are orientation, first and last section, so 0 to 3 covers the four columns.
    const QList<QVariant> all = headers.takeFirst();
    QCOMPARE(all.at(1).toInt(), 0);
    QCOMPARE(all.at(2).toInt(), 3);
    d.table->NotifyViewHeaderDataChanged(Qt::Horizontal, Data);
    QCOMPARE(headers.takeFirst().at(1).toInt(), 2);
}

// headerDataChanged can't tell a view about new columns. When the count differs, here five instead
// of four, the model has to reset instead.
void KivTableModelTest::horizontalHeaderChangeWithOtherColumnCountResets()
{
    ModelDoc d(2);
    QSignalSpy reset(d.model.get(), &QAbstractItemModel::modelReset);
    d.table->AppendColonna(TipoColonna(QStringLiteral("More"), 14, TipoDefCampo(TVC_TESTO), 100));
    d.table->NotifyViewHeaderDataChanged(Qt::Horizontal, 14);
    QCOMPARE(reset.count(), 1);
    QCOMPARE(d.model->columnCount(), 5);
}

void KivTableModelTest::navigationAndAddressing()
{
    ModelDoc d(3);
    // A negative row is raised to 0, while an unknown field, as two lines below, gives an invalid
    // index.
    QCOMPARE(d.model->indexNcd(-5, Data), d.model->index(0, 2));
    QCOMPARE(d.model->indexNcd(2, Importo), d.model->index(2, 3));
    QVERIFY(!d.model->indexNcd(1, 99).isValid());
    QCOMPARE(d.model->getNextVisibleRowIndexInVista(-1), 0);
    // Row 2 is the last data row, so the search stays there and does not move to the bottom line
    // at row 3. At the top, going back from row 0 stays likewise.
    QCOMPARE(d.model->getNextVisibleRowIndexInVista(2), 2);
    QCOMPARE(d.model->getPreviousVisibleRowIndexInVista(0), 0);

    d.model->SetColonnaParametro(Numero, TipoColonna::COL_VISIBILE, QString());
    // Hidden columns keep their position and are stepped over: with column 1 hidden, 0 leads to 2
    // and 2 back to 0, and the last visible column is still 3.
    QCOMPARE(d.model->getNextVisibleColumnIndexInVista(0), 2);
    QCOMPARE(d.model->getPreviousVisibleColumnIndexInVista(2), 0);
    QCOMPARE(d.model->getLastVisibleColumn(), 3);
    // Stored in the table's view too.
    QVERIFY(!d.table->GetVisteList().GetVista(1).GetColonnaByNcd(Numero).IsVisible());
    QVERIFY(d.doc->IsModified());

    ModelDoc empty(0);
    // The bottom line does not count as a row to move to, so a table without data gives -1.
    QCOMPARE(empty.model->getNextVisibleRowIndexInVista(-1), -1);
}

// A reason of -1 stands for a cell that isn't blocked; the other values are the message numbers
// expected from BlockReasonRole.
void KivTableModelTest::blockedCellsAreNotEditable_data()
{
    QTest::addColumn<QString>("block");
    QTest::addColumn<int>("reason");
    QTest::newRow("protected row") << "row" << int(AppMsg::ERR_RIGHEPROT);
    QTest::newRow("protected column") << "column" << int(AppMsg::ERR_COLPROT);
    QTest::newRow("free") << "" << -1;
}

void KivTableModelTest::blockedCellsAreNotEditable()
{
    QFETCH(QString, block);
    QFETCH(int, reason);
    ModelDoc d(3);
    if (block == QLatin1String("row"))
        d.setRow(1, [](TipoRiga& r) { r.protezione = TipoRiga::Protetta; });
    if (block == QLatin1String("column"))
        d.model->SetColonnaParametro(Numero, TipoColonna::COL_VERSIONPROTETTO, QStringLiteral("1"));
    // Cell (1, 1) lies in both the protected row and the protected column, so the same index
    // serves all three cases.
    const QModelIndex cell = d.model->index(1, 1);
    const QString text = d.model->data(cell, KivTableModel::BlockReasonRole).toString();
    if (reason < 0) {
        QVERIFY(text.isEmpty());
        QVERIFY(d.model->isIndexEditable(cell));
    } else {
        QCOMPARE(text, QString::number(reason));
        // 37 is 32 + 4 + 1 in Qt's item flags: enabled, drag enabled and selectable. The editable
        // flag, 2, is missing, so the cell can still be selected and dragged.
        QCOMPARE(int(d.model->flags(cell)), 37);
    }
}

void KivTableModelTest::contrastKeepsTextReadable()
{
    // No background: the wanted colour stays.
    QCOMPARE(KivTableModel::contrastingColor(QBrush(Qt::NoBrush), Qt::black), QColor(Qt::black));
    // Black on dark blue: lifted from black to a dark grey, then lightened.
    const QColor darkBlue(0, 0, 139);
    const QColor onBlue = KivTableModel::contrastingColor(QBrush(darkBlue), Qt::black);
    // Black alone reaches only about 0.05 against 0.089 here, a ratio of 1.8. White would reach
    // almost 12, so 7 can be met by lightening.
    QVERIFY(ratio(darkBlue, onBlue) >= 7);
    // Zero saturation means the lightened black is a pure grey and took no tint from the
    // background.
    QCOMPARE(onBlue.hsvSaturation(), 0);
    QVERIFY(onBlue.value() > 10);
    // Already readable: unchanged.
    QCOMPARE(KivTableModel::contrastingColor(QBrush(Qt::white), Qt::black), QColor(Qt::black));
    // Nothing reaches the ratio on mid grey: the search still ends.
    const QColor grey(118, 118, 118);
    // Text and background are equal, so the search starts from a ratio of 1; only a valid colour
    // is asked for at the end.
    const QColor onGrey = KivTableModel::contrastingColor(QBrush(grey), grey);
    QVERIFY(onGrey.isValid());
}

// An invalid QColor means that the mark leaves that colour unset. The last column is a keyword
// that textColours() turns into the colour to compare with.
void KivTableModelTest::textColours_data()
{
    QTest::addColumn<int>("errorType");
    QTest::addColumn<QColor>("markFore");
    QTest::addColumn<QColor>("markBack");
    QTest::addColumn<QString>("amount");
    QTest::addColumn<QString>("expected");
    QTest::newRow("negative in a warning row") << 1 << QColor() << QColor() << "-5"
                                               << "paletteText";
    QTest::newRow("negative on yellow mark") << 0 << QColor() << QColor(Qt::yellow) << "-5"
                                             << "darkenedRed";
    QTest::newRow("fore colour kept, however faint")
        << 0 << QColor(250, 250, 250) << QColor() << "5"
        << "fore";
    QTest::newRow("plain row") << 0 << QColor() << QColor() << "5"
                               << "windowText";
    QTest::newRow("plain negative") << 0 << QColor() << QColor() << "-5"
                                    << "red";
}

// Covers which source wins for the text colour: a mark's foreground comes first, then a warning
// row uses the palette text even for negatives, then negatives are red, darkened if the background
// requires it.
void KivTableModelTest::textColours()
{
    QFETCH(int, errorType);
    QFETCH(QColor, markFore);
    QFETCH(QColor, markBack);
    QFETCH(QString, amount);
    QFETCH(QString, expected);
    ModelDoc d(2);
    MarksDetails details;
    if (markFore.isValid())
        details.colors.insert(MarksDetails::foreColor, markFore);
    if (markBack.isValid())
        details.colors.insert(MarksDetails::backgroundColor, markBack);
    // Rows don't hold colours themselves. They hold the id of an entry in the document's mark
    // definitions, which is why the entry is made before the row is changed.
    const int mark = d.doc->GetDatiBase().marksDefinition.findOrAdd(details);
    d.setRow(0, [&](TipoRiga& r) {
        r.tipoErrore = TipoRiga::TipoErroreRiga(errorType);
        r.SetMarkID(mark);
        r.CampoDatiSet(Importo, amount);
    });
    const QColor colour = d.model->data(d.model->index(0, 3), Qt::ForegroundRole).value<QColor>();
    const QPalette palette = QGuiApplication::palette();
    if (expected == QLatin1String("paletteText"))
        QCOMPARE(colour, palette.brush(QPalette::Current, QPalette::Text).color());
    else if (expected == QLatin1String("fore"))
        QCOMPARE(colour, markFore);
    else if (expected == QLatin1String("windowText"))
        QCOMPARE(colour, palette.brush(QPalette::Current, QPalette::WindowText).color());
    else if (expected == QLatin1String("red"))
        QCOMPARE(colour, QColor(Qt::red));
    else {
        // Red on yellow has a ratio of about 0.98 / 0.26 = 3.7, below 7, so it must be darkened.
        // Hue 0 shows that the result is still a red.
        QVERIFY(colour != QColor(Qt::red));
        QCOMPARE(colour.hsvHue(), 0);
        QVERIFY(ratio(markBack, colour) >= 7);
    }
    if (errorType == 1) {
        QCOMPARE(d.model->data(d.model->index(0, 0), Qt::BackgroundRole).value<QBrush>(),
            QBrush(Qt::yellow, Qt::Dense7Pattern));
    }
}

void KivTableModelTest::rowRolesAndBottomLineHeader()
{
    ModelDoc d(2);
    d.setRow(0, [](TipoRiga& r) {
        r.tipoErrore = TipoRiga::ErroreErrore;
        // The style number is one sum, and StileRigaRole must give it back whole as 1144.
        r.stileNr = 1024 + 120;
        r.nuovaPagina = true;
        r.altezzaDaContenuto = true;
    });
    QCOMPARE(d.model->headerData(0, Qt::Vertical).toString(), QStringLiteral("1"));
    QVERIFY(d.model->headerData(0, Qt::Vertical, Qt::FontRole).value<QFont>().bold());
    QCOMPARE(d.model->headerData(0, Qt::Vertical, Qt::ForegroundRole).value<QBrush>().color(),
        QColor(Qt::darkRed));
    QCOMPARE(d.model->data(d.model->index(0, 0), Qt::BackgroundRole).value<QBrush>(),
        QBrush(Qt::red, Qt::Dense7Pattern));
    QCOMPARE(d.model->data(d.model->index(0, 0), KivTableModel::StileRigaRole).toInt(), 1144);
    QVERIFY(d.model->data(d.model->index(0, 0), KivTableModel::NewPageRole).toBool());
    QVERIFY(d.model->data(d.model->index(0, 0), Qt::FontRole).value<QFont>().bold());
    // No word wrap in the column: never fit to content.
    QVERIFY(!d.model->data(d.model->index(0, 0), KivTableModel::FitHeightRole).toBool());
    QCOMPARE(d.model->data(d.model->index(0, 2), KivTableModel::ColonnaRole)
                 .value<TipoColonna>()
                 .GetNrCampoDati(),
        Data);

    // With two data rows, section 2 is the bottom line. It shows a centred star and has no font or
    // colour of its own, unlike the header of row 0 above.
    QCOMPARE(d.model->headerData(2, Qt::Vertical).toString(), QStringLiteral("*"));
    QCOMPARE(
        d.model->headerData(2, Qt::Vertical, Qt::TextAlignmentRole).toInt(), int(Qt::AlignCenter));
    QVERIFY(!d.model->headerData(2, Qt::Vertical, Qt::FontRole).isValid());
    QVERIFY(!d.model->headerData(2, Qt::Vertical, Qt::ForegroundRole).isValid());

    d.model->SetColonnaParametro(Numero, TipoColonna::COL_DISISTEMAPROTETTO, QStringLiteral("1"));
    // Protecting the column makes its header italic; column 0 is checked to show that the others
    // are unaffected.
    QVERIFY(d.model->headerData(1, Qt::Horizontal, Qt::FontRole).value<QFont>().italic());
    QVERIFY(!d.model->headerData(0, Qt::Horizontal, Qt::FontRole).value<QFont>().italic());
    QVERIFY(!d.model->headerData(9, Qt::Horizontal).isValid());

    // Setting false before true makes the second call a real change, whatever the row started
    // with.
    QVERIFY(d.model->setHeaderData(1, Qt::Vertical, false, KivTableModel::FitHeightRole));
    QVERIFY(d.model->setHeaderData(1, Qt::Vertical, true, KivTableModel::FitHeightRole));
    // The row header reports the flag of the row itself. The cell role above also depends on the
    // column, which is why it was false for row 0 although that row has the flag set.
    QVERIFY(d.model->headerData(1, Qt::Vertical, KivTableModel::FitHeightRole).toBool());
}

// Enlarging is applied in full, shrinking only by two fifths in these rows: 80 is 20 below 100 and
// takes off 8, giving 92; 50 takes off 20, giving 80. Small zooms thus keep headers legible.
void KivTableModelTest::headerFontFollowsTheZoom_data()
{
    QTest::addColumn<int>("zoom");
    QTest::addColumn<int>("applied");
    QTest::newRow("120 in full") << 120 << 120;
    QTest::newRow("80 shrinks to 92") << 80 << 92;
    QTest::newRow("50 shrinks to 80") << 50 << 80;
}

void KivTableModelTest::headerFontFollowsTheZoom()
{
    QFETCH(int, zoom);
    QFETCH(int, applied);
    ModelDoc d(2);
    // Changed after the model was built, so the font must be worked out from the current zoom when
    // it is asked for.
    d.settings.Zoom = zoom;
    const int base = qMin(QFont().pointSize(), 10);
    // Sizes are whole points and the division drops the rest: a base of 10 at 92 gives 9.
    QCOMPARE(d.model->headerData(0, Qt::Vertical, Qt::FontRole).value<QFont>().pointSize(),
        base * applied / 100);
    // Column headers start from 12 points, held to the row style's 10.
    QCOMPARE(d.model->headerData(0, Qt::Horizontal, Qt::FontRole).value<QFont>().pointSize(),
        10 * applied / 100);
}

// While the user types in the edit bar, the display role of that one cell shows the typed text.
// The edit role still gives the stored "r1", so nothing has been written yet.
void KivTableModelTest::editBarTextShowsInTheCell()
{
    ModelDoc d(2);
    const QModelIndex cell = d.model->index(1, 0);
    d.model->editBarIndex = cell;
    d.model->editBarText = QStringLiteral("typing");
    QCOMPARE(d.model->data(cell).toString(), QStringLiteral("typing"));
    QCOMPARE(d.model->data(cell, Qt::EditRole).toString(), QStringLiteral("r1"));
    QCOMPARE(d.model->data(d.model->index(0, 0)).toString(), QStringLiteral("r0"));
}

void KivTableModelTest::emptyingABlockIsOneStep()
{
    ModelDoc d(8);
    for (int r = 4; r <= 6; ++r) {
        d.setRow(r, [r](TipoRiga& row) {
            row.CampoDatiSet(Numero, QString::number(r));
            row.CampoDatiSet(Importo, QString::number(r * 10));
        });
    }
    // Columns 1 and 3 are picked with column 2 left out, so the selection is not one rectangle and
    // has to be handled cell by cell.
    QList<QModelIndex> cells;
    for (int r = 4; r <= 6; ++r) {
        cells << d.model->index(r, 1) << d.model->index(r, 3);
    }
    // The bottom line is never touched.
    cells << d.model->index(8, 1);
    const int steps = d.undo().GetUndoCount();
    d.model->resetCellsConUndo(cells, AppText::UNDO_MODIFICA);
    QCOMPARE(d.undo().GetUndoCount(), steps + 1);
    // Index row 8 is the bottom line. Had the reset written to it, a ninth row would have been
    // appended.
    QCOMPARE(d.table->GetNrRighe(), 8);
    for (int r = 4; r <= 6; ++r) {
        QVERIFY(d.cell(r, Numero).isEmpty());
        QVERIFY(d.cell(r, Importo).isEmpty());
        QCOMPARE(d.cell(r, Testo), QStringLiteral("r%1").arg(r));
    }
    // A single undo must restore all six values, which confirms that the block was one step in
    // content and not just in the count.
    QVERIFY(d.undo().UndoOperazione());
    for (int r = 4; r <= 6; ++r) {
        QCOMPARE(d.cell(r, Numero), QString::number(r));
        QCOMPARE(d.cell(r, Importo), QString::number(r * 10));
    }
}

void KivTableModelTest::emptyingOneCellIsAnEdit()
{
    ModelDoc d(2);
    d.model->resetCellsConUndo({ d.model->index(0, 0) }, AppText::UNDO_RIGHEMARKS);
    QVERIFY(d.cell(0, Testo).isEmpty());
    // The caller passed UNDO_RIGHEMARKS, yet the step carries the ordinary edit text: with a
    // single cell the given text is not used.
    QCOMPARE(d.undo().GetStringUndo(), QString(AppText(AppText::UNDO_MODIFICA, -1)));

    // Rows are reset as a whole. The two cells lie in columns 2 and 3 of the same row, yet the
    // text in column 0 is emptied as well.
    d.model->resetRowsConUndo(
        { d.model->index(1, 2), d.model->index(1, 3) }, AppText::UNDO_MODIFICA);
    QVERIFY(d.cell(1, Testo).isEmpty());
    QVERIFY(d.undo().UndoOperazione());
    QCOMPARE(d.cell(1, Testo), QStringLiteral("r1"));
}

// Marking is a toggle over the selection: if at least one row lacks the colour, all get it; if all
// have it, all lose it.
void KivTableModelTest::markColourToggles()
{
    ModelDoc d(5);
    const QColor green(0, 200, 0);
    auto rows = [&](int first, int last) {
        return QItemSelection(d.model->index(first, 0), d.model->index(last, 3));
    };
    auto background = [&](int row) {
        return d.model->data(d.model->index(row, 0), Qt::BackgroundRole).value<QBrush>();
    };
    d.model->setMarks(rows(1, 2), QModelIndex(), green, MarksDetails::backgroundColor);
    QCOMPARE(background(1).color(), green);
    QCOMPARE(background(3).style(), Qt::NoBrush);

    // Two of three have it: the third gets it too.
    d.model->setMarks(rows(1, 3), QModelIndex(), green, MarksDetails::backgroundColor);
    for (int r = 1; r <= 3; ++r)
        QCOMPARE(background(r).color(), green);
    // All three have it: it goes from all, and their mark is gone.
    d.model->setMarks(rows(1, 3), QModelIndex(), green, MarksDetails::backgroundColor);
    for (int r = 1; r <= 3; ++r) {
        QCOMPARE(background(r).style(), Qt::NoBrush);
        // Mark id 0 means no mark. Losing its only colour must bring the row back to that, not
        // leave it pointing to an empty mark.
        QCOMPARE(d.model->retrieveRiga(r).GetMarkID(), 0);
    }
    // A single cell marks the current row.
    d.model->setMarks(QItemSelection(d.model->index(4, 1), d.model->index(4, 1)),
        d.model->index(4, 1), green, MarksDetails::backgroundColor);
    // The selected cell was in column 1 but the background is read in column 0, so the whole row
    // was marked.
    QCOMPARE(background(4).color(), green);
    // Rows 1 to 3 were cleared above, so row 4 is the only one left. Starting from 4, the search
    // goes round and comes back to it.
    QCOMPARE(d.model->findNextMark(0), 4);
    QCOMPARE(d.model->findNextMark(4), 4);
    QVERIFY(d.undo().UndoOperazione());
    QCOMPARE(background(4).style(), Qt::NoBrush);
}

// The search starts after the given row, wraps at the last data row and looks at the given row
// last. From 3 with row 1 marked it visits 4, 0 and then 1. With no mark at all it returns the
// start unchanged, even for the bottom line.
void KivTableModelTest::nextMarkWrapsFromAnyStart_data()
{
    QTest::addColumn<QList<int>>("marked");
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("expected");
    // Five rows; -1 is no current cell, 5 the empty bottom line.
    QTest::newRow("bottom line reaches row 0") << QList<int> { 0 } << 5 << 0;
    QTest::newRow("no current cell reaches the last row") << QList<int> { 4 } << -1 << 4;
    QTest::newRow("no current cell takes row 0 first") << QList<int> { 0, 3 } << -1 << 0;
    QTest::newRow("wraps past the end") << QList<int> { 1 } << 3 << 1;
    QTest::newRow("next row first") << QList<int> { 2, 4 } << 1 << 2;
    QTest::newRow("only the given row is marked") << QList<int> { 2 } << 2 << 2;
    QTest::newRow("nothing marked from the bottom line") << QList<int> {} << 5 << 5;
}

void KivTableModelTest::nextMarkWrapsFromAnyStart()
{
    QFETCH(QList<int>, marked);
    QFETCH(int, from);
    QFETCH(int, expected);
    ModelDoc d(5);
    for (int r : marked)
        d.model->setMarks(QItemSelection(d.model->index(r, 0), d.model->index(r, 3)), QModelIndex(),
            QColor(0, 200, 0), MarksDetails::backgroundColor);
    QCOMPARE(d.model->findNextMark(from), expected);
}

// The count covers cells that hold a value: 5 and -5 add up to "0" with count 2, while an empty
// cell is left out. One selected cell gives no sum at all, hence an empty text and 0.
void KivTableModelTest::sumOfSelection_data()
{
    QTest::addColumn<QStringList>("amounts");
    QTest::addColumn<QString>("sum");
    QTest::addColumn<int>("count");
    QTest::newRow("5 and -5") << QStringList { "5", "-5" } << "0" << 2;
    QTest::newRow("one empty") << QStringList { "", "7" } << "7" << 1;
    QTest::newRow("single cell") << QStringList { "3" } << "" << 0;
}

void KivTableModelTest::sumOfSelection()
{
    QFETCH(QStringList, amounts);
    QFETCH(QString, sum);
    QFETCH(int, count);
    ModelDoc d(4);
    QList<QModelIndex> cells;
    for (int i = 0; i < amounts.size(); ++i) {
        d.setRow(i, [&](TipoRiga& r) { r.CampoDatiSet(Importo, amounts.at(i)); });
        cells << d.model->index(i, 3);
    }
    // Text cells are not added.
    if (cells.size() > 1)
        cells << d.model->index(0, 0);
    // The extra text cell must change neither the sum nor the count.
    const QPair<QString, int> result = d.model->sumSelection(cells);
    QCOMPARE(result.first, sum);
    QCOMPARE(result.second, count);
}

void KivTableModelTest::protectionAndPageBreaks()
{
    ModelDoc d(6);
    QSignalSpy headers(d.model.get(), &QAbstractItemModel::headerDataChanged);
    const int steps = d.undo().GetUndoCount();
    d.model->setProtezioneRighe(2, 5, TipoRiga::Protetta);
    // Four rows change, but the headers get one signal for the whole range 2 to 5, and the undo
    // history one step.
    QCOMPARE(headers.count(), 1);
    QCOMPARE(headers.first().at(1).toInt(), 2);
    QCOMPARE(headers.first().at(2).toInt(), 5);
    QVERIFY(d.model->isRigaProtetta(3));
    QCOMPARE(d.undo().GetUndoCount(), steps + 1);
    // Nothing to change: no step, no notification.
    d.model->setProtezioneRighe(2, 5, TipoRiga::Protetta);
    QCOMPARE(headers.count(), 1);
    QCOMPARE(d.undo().GetUndoCount(), steps + 1);

    // Row 6 is the bottom line, which can't start a page, so no step is recorded.
    d.model->setNewPageStart(6, true);
    QCOMPARE(d.undo().GetUndoCount(), steps + 1);
    d.model->setNewPageStart(1, true);
    QVERIFY(d.model->isNewPageStart(1));
    QCOMPARE(d.undo().GetUndoCount(), steps + 2);

    // Two rows go in at row 1, taking six to eight, and one undo takes both out.
    QVERIFY(d.model->insertRowsConUndo(1, 2, d.model->index(0, 0)));
    QCOMPARE(d.table->GetNrRighe(), 8);
    QVERIFY(d.undo().UndoOperazione());
    QCOMPARE(d.table->GetNrRighe(), 6);

    // FontRole takes the style number as an integer and stores it for the row, so the index only
    // serves to name row 0. The change is undone as one step.
    QVERIFY(d.model->setData(d.model->index(0, 0), 120 + 1024, Qt::FontRole));
    QCOMPARE(d.model->retrieveRiga(0).stileNr, 1144);
    QVERIFY(d.undo().UndoOperazione());
    QCOMPARE(d.model->retrieveRiga(0).stileNr, 0);
}

// The class with Q_OBJECT is defined in this .cpp, so its moc output has to be included after it,
// at the end.
KIVARA_REGISTER_TEST(KivTableModelTest)
#include "tst_kivtablemodel.moc"
