#include "base/document/kivaction.h"
#include "base/models/kivtablemodel.h"
#include "base/prompt/opzionicreacartella.h"
#include "base/services/apptext.h"
#include "base/services/findmgr.h"
#include "base/services/impostazionibase.h"
#include "base/services/msgmgr.h"
#include "base/services/strufindreplace.h"
#include "base/services/waittool.h"
#include "base/undo/contenitoreundo.h"
#include "base/undo/storiaundo.h"
#include "devtools/testregistry.h"
#include "tests/support/documentbuilder.h"
#include "tests/support/regionalsetup.h"
#include "tests/support/scopedmanagers.h"

#include <QLocale>
#include <QTest>

#include <memory>

namespace {

constexpr int TableId = 100;
constexpr int Testo = 10;
constexpr int Numero = 11;
constexpr int Data = 12;
constexpr int Importo = 13;

// A document with one table of four typed columns (Text, Number, Date,
// Amount at view positions 0 to 3), its own messages and find list.
struct FindDoc
{
    explicit FindDoc(const QStringList& texts)
    {
        messages.SetTestMode(true);
        managers.set(&messages).set(&settings).set(&finds);
        DocumentBuilder builder;
        builder.systemKeys().table(TableId, QStringLiteral("Items"));
        for (const QString& text : texts)
            builder.row({ { Testo, text } });
        doc = builder.build();
        table = doc->GetTabDati(TableId);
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
        model = std::make_unique<KivTableModel>(table, nullptr);
    }

    QString cell(int row, int ncd) const
    {
        QString out;
        table->CampoDatiGet(row, ncd, out);
        return out;
    }
    void set(int row, int ncd, const QString& value)
    {
        TipoRiga riga;
        table->RigaGet(row, riga);
        riga.CampoDatiSet(ncd, value);
        table->GetRigheMap(1)->RigaSet(row, riga);
    }
    StoriaUndo& undo() { return doc->GetStoriaUndo(); }

    MsgMgr messages;
    ImpostazioniBase settings;
    FindMgr finds;
    ScopedManagers managers;
    std::unique_ptr<KivCartella> doc;
    KDTabDati* table = nullptr;
    std::unique_ptr<KivTableModel> model;
};

StruFindReplace request(const QString& find, const QString& replace = QString())
{
    StruFindReplace r(TableId, !replace.isEmpty());
    // As the table view asks.
    r.textForm = StruFindReplace::EditorText;
    r.findText = find;
    r.replaceText = replace;
    return r;
}

} // namespace

class KivTableModelFindTest : public QObject
{
    Q_OBJECT

private slots:
    void findNext_data();
    void findNext();
    void comparedForm_data();
    void comparedForm();
    void findAllListsEveryMatch();
    void searchesShowTheirProgressText();
    void replaceAllIsOneStepAndLeavesBlockedCells();
    void replaceAllWithoutUndoStillReplaces();
    void replaceAllInAnotherFormCountsAndChangesNothing();
    void replaceAllReachesColumnsOnlyTheUserProtects();
    void replaceOneCell();
};

void KivTableModelFindTest::findNext_data()
{
    // Fourteen rows; the cells listed in `marks` hold 7.
    QTest::addColumn<QList<QPoint>>("marks");
    QTest::addColumn<QPoint>("start"); // x view position, y row
    QTest::addColumn<bool>("backwards");
    QTest::addColumn<QRect>("area");
    QTest::addColumn<QPoint>("found"); // (-1, -1) for none

    const QList<QPoint> corners { QPoint(0, 0), QPoint(3, 13) };
    QTest::newRow("forwards wraps to the first row")
        << corners << QPoint(3, 13) << false << QRect() << QPoint(0, 0);
    QTest::newRow("backwards wraps to the last row")
        << corners << QPoint(0, 0) << true << QRect() << QPoint(3, 13);
    QTest::newRow("forwards in the row, then the next rows") << QList<QPoint> { QPoint(1, 4),
        QPoint(0, 6) } << QPoint(1, 4) << false << QRect() << QPoint(0, 6);
    QTest::newRow("backwards in the area wraps to its last row")
        << QList<QPoint> { QPoint(3, 9), QPoint(1, 12) } << QPoint(0, 10) << true
        << QRect(0, 10, 4, 3) << QPoint(1, 12);
    QTest::newRow("a match only in the start cell is not found")
        << QList<QPoint> { QPoint(3, 5) } << QPoint(3, 5) << false << QRect() << QPoint(-1, -1);
    QTest::newRow("backwards, a match only in the start cell is not found")
        << QList<QPoint> { QPoint(0, 0) } << QPoint(0, 0) << true << QRect() << QPoint(-1, -1);
    QTest::newRow("no match") << QList<QPoint>() << QPoint(1, 1) << false << QRect()
                              << QPoint(-1, -1);
    QTest::newRow("start outside the area ends") << QList<QPoint> { QPoint(0, 2) } << QPoint(0, 2)
                                                 << false << QRect(0, 10, 4, 3) << QPoint(-1, -1);
    const QList<QPoint> areaEnds { QPoint(0, 10), QPoint(0, 12) };
    QTest::newRow("forwards from above the area takes its first row first")
        << areaEnds << QPoint(0, 2) << false << QRect(0, 10, 4, 3) << QPoint(0, 10);
    QTest::newRow("backwards from below the area takes its last row first")
        << QList<QPoint> { QPoint(0, 10), QPoint(0, 11) } << QPoint(0, 13) << true
        << QRect(0, 10, 4, 2) << QPoint(0, 11);
    QTest::newRow("start past the table starts at the top")
        << QList<QPoint> { QPoint(0, 0) } << QPoint(1, 99) << false << QRect() << QPoint(0, 0);
    // The view passes row and column -1 when it has no current cell.
    QTest::newRow("no current cell, forwards takes the first cell first")
        << QList<QPoint> { QPoint(0, 0), QPoint(2, 5) } << QPoint(-1, -1) << false << QRect()
        << QPoint(0, 0);
    QTest::newRow("no current cell, forwards reaches the last cell")
        << QList<QPoint> { QPoint(3, 13) } << QPoint(-1, -1) << false << QRect()
        << QPoint(3, 13);
    QTest::newRow("no current cell, backwards takes the last cell first")
        << QList<QPoint> { QPoint(0, 0), QPoint(3, 13) } << QPoint(-1, -1) << true << QRect()
        << QPoint(3, 13);
    QTest::newRow("no current cell, backwards reaches the first cell")
        << QList<QPoint> { QPoint(0, 0) } << QPoint(-1, -1) << true << QRect() << QPoint(0, 0);
    QTest::newRow("no current cell, no match ends")
        << QList<QPoint>() << QPoint(-1, -1) << false << QRect() << QPoint(-1, -1);
}

void KivTableModelFindTest::findNext()
{
    QFETCH(QList<QPoint>, marks);
    QFETCH(QPoint, start);
    QFETCH(bool, backwards);
    QFETCH(QRect, area);
    QFETCH(QPoint, found);
    QStringList texts;
    for (int i = 0; i < 14; ++i)
        texts << QStringLiteral("a");
    FindDoc d(texts);
    const int ncds[] = { Testo, Numero, Data, Importo };
    for (const QPoint& mark : marks)
        d.set(mark.y(), ncds[mark.x()], QStringLiteral("7"));
    StruFindReplace r = request(QStringLiteral("7"));
    r.selectedAreaOnly = area.isValid();
    r.startRow = start.y();
    r.startColumn = start.x();
    const bool hit = d.model->testoFindNext(r, area, backwards);
    QCOMPARE(hit, found.x() >= 0);
    // Without a match the position stays where the request had it.
    QCOMPARE(QPoint(r.foundColumn, r.foundRow), hit ? found : QPoint(0, 0));
}

void KivTableModelFindTest::comparedForm_data()
{
    QTest::addColumn<int>("form");
    QTest::addColumn<QString>("find");
    QTest::addColumn<int>("caseMode");
    QTest::addColumn<bool>("wholeWord");
    QTest::addColumn<int>("matches");

    // Amount 1.5 and the text "Rent paid" in row 0; text "rental" in row 1.
    QTest::newRow("editor form, comma locale") << 1 << "1,5" << 0 << false << 1;
    QTest::newRow("internal text has the point") << 0 << "1,5" << 0 << false << 0;
    QTest::newRow("internal text") << 0 << "1.5" << 0 << false << 1;
    QTest::newRow("case ignored") << 1 << "rent" << 0 << false << 2;
    QTest::newRow("case matched") << 1 << "rent" << 1 << false << 1;
    QTest::newRow("whole word") << 1 << "rent" << 0 << true << 1;
}

void KivTableModelFindTest::comparedForm()
{
    QFETCH(int, form);
    QFETCH(QString, find);
    QFETCH(int, caseMode);
    QFETCH(bool, wholeWord);
    QFETCH(int, matches);
    RegionalSetup comma(QStringLiteral("de_DE"));
    FindDoc d({ QStringLiteral("Rent paid"), QStringLiteral("rental") });
    d.set(0, Importo, QStringLiteral("1.5"));
    StruFindReplace r = request(find);
    r.textForm = form;
    r.caseMode = caseMode;
    r.wholeWord = wholeWord;
    QCOMPARE(d.model->testoFindAll(r, QRect(), false), matches);
    QCOMPARE(d.finds.GetListaMessaggi(nullptr).size(), matches);
}

void KivTableModelFindTest::findAllListsEveryMatch()
{
    FindDoc d({ "cash", "bank", "cash box", "petty cash" });
    d.model->SetColonnaParametro(Numero, TipoColonna::COL_VISIBILE, QString());
    d.set(1, Numero, QStringLiteral("123")); // hidden: never compared
    d.doc->SetModified(false);
    StruFindReplace r = request(QStringLiteral("cash"));
    QCOMPARE(d.model->testoFindAll(r, QRect(), false), 3);
    const QList<TipoMessaggio*> found = d.finds.GetListaMessaggi(d.doc.get());
    QCOMPARE(found.size(), 3);
    QCOMPARE(found.at(1)->testo, QStringLiteral("cash box"));
    QCOMPARE(found.at(1)->nrRiga, 2);
    QCOMPARE(found.at(1)->nrColonna, Testo);
    QVERIFY(found.at(1)->valore.isEmpty());
    QCOMPARE(found.at(1)->dataUnit, static_cast<KivDataUnit*>(d.table));
    // The selected area only when asked for.
    QCOMPARE(d.model->testoFindAll(r, QRect(0, 1, 4, 2), false), 3);
    r.selectedAreaOnly = true;
    QCOMPARE(d.model->testoFindAll(r, QRect(0, 1, 4, 2), false), 1);
    QCOMPARE(d.undo().GetUndoCount(), 0);
    QVERIFY(!d.doc->IsModified());
}

// Both searches open a progress display with the waiting text.
void KivTableModelFindTest::searchesShowTheirProgressText()
{
    FindDoc d({ "cash", "bank", "cash box" });
    WaitTool wait;
    ScopedManagers managers;
    managers.set(&wait);
    QStringList shown;
    connect(&wait, &WaitTool::stateChanged, this,
        [&shown](const QString& text, int) { shown << text; });
    StruFindReplace r = request(QStringLiteral("cash"));
    QCOMPARE(d.model->testoFindAll(r, QRect(), false), 2);
    QCOMPARE(shown, QStringList({ "Preparing data: please wait" }));
    shown.clear();
    r.startRow = 0;
    r.startColumn = 0;
    QVERIFY(d.model->testoFindNext(r, QRect(), false));
    QCOMPARE(shown, QStringList({ "Preparing data: please wait" }));
}

void KivTableModelFindTest::replaceAllIsOneStepAndLeavesBlockedCells()
{
    FindDoc d({ "old old", "keep", "old", "old", "old" });
    d.set(1, Numero, QStringLiteral("20"));
    d.set(2, Numero, QStringLiteral("20"));
    d.set(3, Numero, QStringLiteral("20"));
    // A protected row and a protected column keep their matches.
    d.model->setProtezioneRighe(3, 3, TipoRiga::Protetta);
    d.model->SetColonnaParametro(Importo, TipoColonna::COL_VERSIONPROTETTO, QStringLiteral("1"));
    d.set(0, Importo, QStringLiteral("20"));
    d.undo().VuotaUndo();

    StruFindReplace r = request(QStringLiteral("old"), QStringLiteral("new"));
    r.wholeWord = true;
    QCOMPARE(d.model->testoFindAll(r, QRect(), true), 3);
    QCOMPARE(d.undo().GetUndoCount(), 1);
    QCOMPARE(d.undo().GetStringUndo(), QString(AppText(AppText::UNDO_SOSTITUISCI, -1)));
    QCOMPARE(d.cell(0, Testo), QStringLiteral("new new"));
    QCOMPARE(d.cell(2, Testo), QStringLiteral("new"));
    QCOMPARE(d.cell(3, Testo), QStringLiteral("old"));
    QCOMPARE(d.cell(4, Testo), QStringLiteral("new"));
    QCOMPARE(d.cell(0, Importo), QStringLiteral("20"));

    // Numbers: "abc" is no number, so the cells keep their value (rather
    // than being emptied), yet the matches count.
    StruFindReplace numbers = request(QStringLiteral("20"), QStringLiteral("abc"));
    QCOMPARE(d.model->testoFindAll(numbers, QRect(), true), 2);
    QCOMPARE(d.cell(1, Numero), QStringLiteral("20"));
    QCOMPARE(d.cell(2, Numero), QStringLiteral("20"));
    QCOMPARE(d.cell(0, Importo), QStringLiteral("20"));

    QVERIFY(d.undo().UndoOperazione());
    QVERIFY(d.undo().UndoOperazione());
    QCOMPARE(d.cell(0, Testo), QStringLiteral("old old"));
    QCOMPARE(d.cell(2, Testo), QStringLiteral("old"));
    QCOMPARE(d.cell(4, Testo), QStringLiteral("old"));
}

void KivTableModelFindTest::replaceAllWithoutUndoStillReplaces()
{
    FindDoc d({ "a-b", "b" });
    d.undo().SetNrMaxUndo(0);
    StruFindReplace r = request(QStringLiteral("b"), QStringLiteral("c"));
    QCOMPARE(d.model->testoFindAll(r, QRect(), true), 2);
    QCOMPARE(d.cell(0, Testo), QStringLiteral("a-c"));
    QCOMPARE(d.cell(1, Testo), QStringLiteral("c"));
    QCOMPARE(d.undo().GetUndoCount(), 0);
    QVERIFY(d.doc->IsModified());
}

void KivTableModelFindTest::replaceAllInAnotherFormCountsAndChangesNothing()
{
    FindDoc d({ "old", "keep", "old old" });
    d.undo().VuotaUndo();
    d.doc->SetModified(false);
    StruFindReplace r = request(QStringLiteral("old"), QStringLiteral("new"));
    r.textForm = StruFindReplace::DisplayText;
    QCOMPARE(d.model->testoFindAll(r, QRect(), true), 2);
    QCOMPARE(d.cell(0, Testo), QStringLiteral("old"));
    QCOMPARE(d.cell(2, Testo), QStringLiteral("old old"));
    // The rows are saved in one step all the same.
    QCOMPARE(d.undo().GetUndoCount(), 1);
    QCOMPARE(d.undo().GetStringUndo(), QString(AppText(AppText::UNDO_SOSTITUISCI, -1)));
}

// Only row protection and the user, version and system protection of a
// column hold a replace-all back; a cell the engine guards is replaced in
// like the others.
void KivTableModelFindTest::replaceAllReachesColumnsOnlyTheUserProtects()
{
    class GuardsText : public KivAction
    {
    public:
        using KivAction::KivAction;
        bool ColonnaProtetta(const TabDatiPosition& position, TextDef&) override
        {
            return position.nrColonna == Testo;
        }
    };
    FindDoc d({ "old", "old", "old" });
    const OpzioniCreaCartella options { CartellaAppDes(100, 110, 130) };
    d.doc->SetKivAction(new GuardsText(d.doc.get(), options));
    QVERIFY(!d.model->flags(d.model->index(0, 0)).testFlag(Qt::ItemIsEditable));
    d.model->setProtezioneRighe(1, 1, TipoRiga::Protetta);
    StruFindReplace r = request(QStringLiteral("old"), QStringLiteral("new"));
    QCOMPARE(d.model->testoFindAll(r, QRect(), true), 2);
    QCOMPARE(d.cell(0, Testo), QStringLiteral("new"));
    QCOMPARE(d.cell(1, Testo), QStringLiteral("old"));
    QCOMPARE(d.cell(2, Testo), QStringLiteral("new"));
}

void KivTableModelFindTest::replaceOneCell()
{
    FindDoc d({ "alpha", "beta" });
    d.set(0, Data, QStringLiteral("20240105"));
    d.undo().VuotaUndo();
    const TipoColonna text = d.model->retrieveColonna(0);
    const TipoColonna date = d.model->retrieveColonna(2);
    StruFindReplace r = request(QStringLiteral("alpha"), QStringLiteral("omega"));
    auto step
        = std::make_unique<ContenitoreUndo>(d.doc.get(), AppText(AppText::UNDO_SOSTITUISCI, -1));

    // Another form than the editor's changes nothing, yet saves the row.
    QVERIFY(d.model->campoContieneTesto(0, text, r));
    r.textForm = StruFindReplace::DisplayText;
    QVERIFY(d.model->testoReplace(0, text, r, step.get()));
    QCOMPARE(d.cell(0, Testo), QStringLiteral("alpha"));
    QVERIFY(!step->isEmpty());
    r.textForm = StruFindReplace::EditorText;

    // A replacement the table refuses leaves the cell, and the step stays.
    auto refused
        = std::make_unique<ContenitoreUndo>(d.doc.get(), AppText(AppText::UNDO_SOSTITUISCI, -1));
    StruFindReplace day = request(QStringLiteral("05"), QStringLiteral("45"));
    QVERIFY(d.model->campoContieneTesto(0, date, day));
    QVERIFY(d.model->testoReplace(0, date, day, refused.get()));
    QCOMPARE(d.cell(0, Data), QStringLiteral("20240105"));
    QVERIFY(!refused->isEmpty());

    QVERIFY(!d.model->testoReplace(2, text, r, nullptr));
    QVERIFY(!d.model->testoReplace(-1, text, r, nullptr));

    auto done
        = std::make_unique<ContenitoreUndo>(d.doc.get(), AppText(AppText::UNDO_SOSTITUISCI, -1));
    QVERIFY(d.model->campoContieneTesto(0, text, r));
    QVERIFY(d.model->testoReplace(0, text, r, done.get()));
    QCOMPARE(d.cell(0, Testo), QStringLiteral("omega"));
    QVERIFY(d.undo().AggiungiRilasciaOperazioneUndo(done.release()));
    QVERIFY(d.undo().UndoOperazione());
    QCOMPARE(d.cell(0, Testo), QStringLiteral("alpha"));
}

KIVARA_REGISTER_TEST(KivTableModelFindTest)
#include "tst_kivtablemodel_find.moc"
