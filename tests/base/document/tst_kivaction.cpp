/*
 * Checks the default behaviour that KivAction gives to engines derived from it: row notifications
 * forwarded to cell hooks, completion of row lists, index texts, rounding and fill proposals.
 * RecordingAction overrides the hooks and keeps what they receive, so the tests see what the base
 * class passes on. The other tests call a plain KivAction, with a document where its data matter
 * and with a null one where they do not.
 */
#include "base/document/kivaction.h"
#include "base/document/kivcartella.h"
#include "base/prompt/opzionicreacartella.h"
#include "base/services/apptext.h"
#include "base/tables/kdtabdati.h"
#include "base/tables/rigalist.h"
#include "base/tables/smartfillattribute.h"
#include "base/tables/tipodefcampo.h"
#include "base/tables/tiponomecampocrea.h"
#include "base/tables/tiporiga.h"
#include "base/values/kivpairmodel.h"
#include "devtools/testregistry.h"
#include "system/languagedll.h"

#include <QTest>

namespace {

OpzioniCreaCartella options()
{
    OpzioniCreaCartella o(CartellaAppDes(600, 100, 100));
    o.lingua = QLocale::c();
    return o;
}

// Records the positions the cell hooks receive and answers as told.
class RecordingAction : public KivAction
{
public:
    // The answer is fixed per object, so a test can tell whether the row notification returns what
    // the cell hook said.
    RecordingAction(KivCartella* cartella, bool answer)
        : KivAction(cartella, options())
        , answer(answer)
    {
    }

    bool ChangeNotifyCampoAfter(const TabDatiPosition& p) override
    {
        after.append(p);
        return answer;
    }
    bool ChangeNotifyCampoBefore(const TabDatiPosition& p) override
    {
        before.append(p);
        return answer;
    }
    // Logs field 1 to show the order of the calls and writes the table number into field 2, so the
    // row itself shows that it was completed in place.
    void CompletaRiga(int nrTabella, TipoRiga& riga) override
    {
        completed.append(riga.CampoDatiGetString(1));
        riga.CampoDatiSet(2, QString::number(nrTabella));
    }

    bool answer;
    QList<TabDatiPosition> after;
    QList<TabDatiPosition> before;
    QStringList completed;
};

// Uses the program's own text for the name of the file information table, because IndexGet looks
// at the name as well as the id. The table is handed to the document and the tests do not delete
// it.
KDTabDati* fileInfoTable(KivCartella* cartella, int id)
{
    auto* table = new KDTabDati(cartella, id);
    table->SetName(TipoNomeCampoCrea(AppText(AppText::STATISTICA_NOMETAB, -1), nullptr));
    cartella->AddKivDataUnit(table);
    return table;
}

} // namespace

class KivActionTest : public QObject
{
    Q_OBJECT

private slots:
    void rowNotificationsReachCellHooks_data();
    void rowNotificationsReachCellHooks();
    void completaRigaListCompletesEveryRowInOrder();
    void indexGet_data();
    void indexGet();
    void setRoundingTypeChangesOnlyTheRoundType();
    void smartFillSeparatorOnlyWhenUnset_data();
    void smartFillSeparatorOnlyWhenUnset();
    void yesNoProposalsAreKeysOnly();
};

// Both answers are tried, since a notification that returned a constant would pass with one of
// them.
void KivActionTest::rowNotificationsReachCellHooks_data()
{
    QTest::addColumn<bool>("answer");
    QTest::newRow("allowed") << true;
    QTest::newRow("refused") << false;
}

void KivActionTest::rowNotificationsReachCellHooks()
{
    QFETCH(bool, answer);
    KivCartella cartella(options());
    RecordingAction action(&cartella, answer);

    // Only the row versions are called. The base class must turn each into a position for the
    // matching cell hook, before to before and after to after.
    QCOMPARE(action.ChangeNotifyRigaBefore(103, 5, TabDatiPosition::SourceUndo), answer);
    QCOMPARE(action.ChangeNotifyRigaAfter(104, 7, TabDatiPosition::SourceInsert), answer);

    QCOMPARE(action.before.size(), 1);
    QCOMPARE(action.after.size(), 1);
    const TabDatiPosition b = action.before.first();
    QCOMPARE(b.nrTabella, 103);
    // A row notification has no list or column of its own: the position is filled with list 1 and
    // column -1, for no single column.
    QCOMPARE(b.nrLista, 1);
    QCOMPARE(b.nrRiga, 5);
    QCOMPARE(b.riservato, 0);
    QCOMPARE(b.nrColonna, -1);
    // Compared as a number on purpose: SourceUndo was passed in, and this pins its value to 9.
    QCOMPARE(int(b.sourceRequest), 9);
    const TabDatiPosition a = action.after.first();
    QCOMPARE(a.nrTabella, 104);
    QCOMPARE(a.nrLista, 1);
    QCOMPARE(a.nrRiga, 7);
    QCOMPARE(a.nrColonna, -1);
    QCOMPARE(a.sourceRequest, TabDatiPosition::SourceInsert);
}

// The three keys must reach CompletaRiga as a, b, c, and the table number 105 must end up in field
// 2 of the rows in the list, not in copies.
void KivActionTest::completaRigaListCompletesEveryRowInOrder()
{
    KivCartella cartella(options());
    RecordingAction action(&cartella, true);
    RigaList righe;
    for (const char* key : { "a", "b", "c" }) {
        TipoRiga riga;
        riga.CampoDatiSet(1, QLatin1String(key));
        righe.AddRiga(riga, true);
    }

    action.CompletaRigaList(105, righe);

    QCOMPARE(action.completed, QStringList({ "a", "b", "c" }));
    for (int i = 0; i < righe.count(); ++i)
        QCOMPARE(righe.at(i)->CampoDatiGetString(2), QStringLiteral("105"));
}

// The text is the prefix P followed by each part that is not empty, joined with underscores:
// section A and entry B give "P_A_B", entry B alone "P_B".
void KivActionTest::indexGet_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<bool>("infoName");
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("entry");
    QTest::addColumn<bool>("result");
    QTest::addColumn<QString>("text");

    QTest::newRow("section only") << 1000 << true << "A"
                                  << "" << true << "P_A";
    QTest::newRow("entry only") << 1000 << true << ""
                                << "B" << true << "P_B";
    QTest::newRow("both") << 1000 << true << "A"
                          << "B" << true << "P_A_B";
    // With both parts empty the table is still recognised, so the result is true, yet the text is
    // left as it was.
    QTest::newRow("neither keeps text") << 1000 << true << ""
                                        << "" << true << "old";
    // Neither the id nor the name is enough: id 1000 under another name and id 1001 under the
    // right name are both turned down, with the text untouched.
    QTest::newRow("extract table") << 1000 << false << "A"
                                   << "B" << false << "old";
    QTest::newRow("other id") << 1001 << true << "A"
                              << "B" << false << "old";
}

void KivActionTest::indexGet()
{
    QFETCH(int, id);
    QFETCH(bool, infoName);
    QFETCH(QString, section);
    QFETCH(QString, entry);
    QFETCH(bool, result);
    QFETCH(QString, text);

    KivCartella cartella(options());
    KivAction action(&cartella, options());
    KDTabDati* table = fileInfoTable(&cartella, id);
    // Changes the XML name only, keeping the id, to stand for a table that merely shares the
    // number.
    if (!infoName)
        table->SetNameXML(QStringLiteral("Estratto"));
    TipoRiga riga;
    riga.CampoDatiSet(1002, section);
    riga.CampoDatiSet(1003, entry);

    // Preset so that a call which should leave the text alone can be told from one that clears it.
    QString out = QStringLiteral("old");
    QCOMPARE(action.IndexGet(table, riga, QStringLiteral("P"), out), result);
    QCOMPARE(out, text);

    out = QStringLiteral("old");
    // A null table is a valid argument and gives false.
    QVERIFY(!action.IndexGet(nullptr, riga, QStringLiteral("P"), out));
    QCOMPARE(out, QStringLiteral("old"));
}

void KivActionTest::setRoundingTypeChangesOnlyTheRoundType()
{
    KivCartella cartella(options());
    // Starts from a rounding type other than the one set below and from 2 decimals, which have to
    // survive the change.
    cartella.GetDatiBase().SetArrotondaImporto(CArrotonda(2, CArrotonda::ARROT_HALF_EVEN));
    KivAction action(&cartella, options());

    action.SetRoundingType(CArrotonda::ARROT_HALF_UP);

    QCOMPARE(
        cartella.GetDatiBase().GetArrotondaImporto().roundType(), int(CArrotonda::ARROT_HALF_UP));
    QCOMPARE(cartella.GetDatiBase().GetArrotondaImporto().decimals(), 2);

    // Without a document there is nothing to change; the call only has to return.
    KivAction detached(nullptr, options());
    detached.SetRoundingType(CArrotonda::ARROT_HALF_UP);
}

// A null QChar means that no separator was chosen and is replaced by ':'. One already set by an
// engine, here '-', is kept.
void KivActionTest::smartFillSeparatorOnlyWhenUnset_data()
{
    QTest::addColumn<QChar>("before");
    QTest::addColumn<QChar>("after");
    QTest::newRow("unset") << QChar() << QChar(QLatin1Char(':'));
    QTest::newRow("engine's own") << QChar(QLatin1Char('-')) << QChar(QLatin1Char('-'));
}

void KivActionTest::smartFillSeparatorOnlyWhenUnset()
{
    QFETCH(QChar, before);
    QFETCH(QChar, after);
    KivAction action(nullptr, options());
    SmartFillAttribute attribute;
    // Set beforehand to show that only the separator is filled in: this flag stays true and the
    // other two stay false.
    attribute.multiPart = true;
    attribute.separator = before;
    action.GetSmartFillsAttribute(TabDatiPosition(), attribute);
    QCOMPARE(attribute.separator, after);
    QVERIFY(attribute.multiPart);
    QVERIFY(!attribute.completion);
    QVERIFY(!attribute.replaceWithKey);
}

// A model that shows only keys reports one column, so the proposals appear once although key and
// value hold the same text.
void KivActionTest::yesNoProposalsAreKeysOnly()
{
    KivAction action(nullptr, options());
    KivPairModel model;
    action.GetSmartFills_Bool(model);
    QVERIFY(model.showOnlyKey());
    QCOMPARE(model.columnCount(), 1);
    QCOMPARE(model.rowCount(), 2);
    // The expected texts come from the active language, so the test holds whichever one is loaded.
    const LangModule* lingua = LanguageDll::GetInstance()->GetActiveLanguageModule();
    QCOMPARE(model.kivGetKey(0), TipoDefCampo::GetTestoBool(true, lingua));
    QCOMPARE(model.kivGetKey(1), TipoDefCampo::GetTestoBool(false, lingua));
    // Guards against two missing translations, which would otherwise compare equal to themselves
    // and pass.
    QVERIFY(!model.kivGetKey(0).isEmpty());
    QVERIFY(model.kivGetKey(0) != model.kivGetKey(1));
    QCOMPARE(model.kivGetValue(0), model.kivGetKey(0));
    QCOMPARE(model.data(model.index(1, 0)).toString(), model.kivGetKey(1));
}

KIVARA_REGISTER_TEST(KivActionTest)

#include "tst_kivaction.moc"
