/*
 * Runs merges between two documents built in memory and checks what reaches the receiving one,
 * what the source keeps and what can be undone. MergeFixture builds both documents with paired
 * tables that each try one matching rule, installs a message manager and a scripted user, and
 * gives each document a MergeAction that records engine calls. A test queues the answers first,
 * then calls MergeDati, and then reads rows, columns and base data back through texts(),
 * hasNumber() and state(). MergeDati_MergeDataUnits and CopiaDatiBase are also called on their
 * own, to show which effects belong to them and which to the full merge.
 */
#include "base/document/kivaction.h"
#include "base/document/kivcartella.h"
#include "base/document/marksdefinition.h"
#include "base/document/marksdetails.h"
#include "base/prompt/iuserprompt.h"
#include "base/prompt/opzionicreacartella.h"
#include "base/prompt/scripteduserprompt.h"
#include "base/services/appmsg.h"
#include "base/services/msgmgr.h"
#include "base/services/tipomessaggio.h"
#include "base/tables/colonnalist.h"
#include "base/tables/kdtabdati.h"
#include "base/tables/rigalist.h"
#include "base/tables/tipocolonna.h"
#include "base/tables/tipodefcampo.h"
#include "base/undo/storiaundo.h"
#include "devtools/testregistry.h"
#include "system/carrotonda.h"
#include "tests/support/scopedmanagers.h"

#include <QTest>

#include <memory>

namespace {

// Column ids that rows are written and read by. Both documents use the same ids, so a merged row
// can be read in the receiver just as in its source.
constexpr int Testo = 10;
constexpr int Numero = 11;

// Counts the engine hooks a merge reaches.
class MergeAction : public KivAction
{
public:
    MergeAction(KivCartella* cartella, const OpzioniCreaCartella& opzioni)
        : KivAction(cartella, opzioni)
    {
    }
    // The overrides record the call and do not pass it on to KivAction, so the recorded values are
    // their whole effect.
    void CopiaDatiBase(KivCartella*, int opzione) override { copiaOpzioni.append(opzione); }
    bool MergeDatiNotifyEndMerge(KivCartella*) override
    {
        ++fineMerge;
        return true;
    }
    void RicalcolaTutto() override { ++ricalcoli; }
    void ChangeNotifyAfterCommand(bool) override { ++dopoComando; }

    // Holds the option of each call in order, so one comparison checks both the number of calls
    // and the value passed: { 0 } means called once, with 0.
    QList<int> copiaOpzioni;
    int fineMerge = 0;
    int ricalcoli = 0;
    int dopoComando = 0;
};

// Builds a table with one text column, and a number column if asked, adds one row per text to row
// list 1 and hands the table to the document. The returned pointer lets the caller adjust it
// further, as the protected table does.
KDTabDati* addTable(KivCartella& doc, int id, const QString& xmlName, bool withRows,
    const QStringList& texts, bool withNumber = false)
{
    auto* table = new KDTabDati(&doc, id);
    table->SetNameXML(xmlName);
    table->SetSalvaConRighe(withRows);
    ColonnaList base;
    base.SetNrVista(1);
    table->GetVisteList().SetVista(base);
    table->AppendColonna(TipoColonna(QStringLiteral("Text"), Testo, TipoDefCampo(TVC_TESTO), 100));
    if (withNumber)
        table->AppendColonna(
            TipoColonna(QStringLiteral("Number"), Numero, TipoDefCampo(TVC_NUMERO), 100));
    // Only the text field is filled, so a table with the number column still has rows without a
    // number.
    for (const QString& text : texts) {
        TipoRiga row;
        row.CampoDatiSet(Testo, text);
        table->GetRigheMap(1)->AddRiga(row, true);
    }
    doc.AddKivDataUnit(table);
    return table;
}

QStringList texts(const KivCartella& doc, int id)
{
    QStringList out;
    KDTabDati* table = doc.GetTabDati(id);
    // A missing table gives the same empty list as a table without rows. A test that must tell
    // them apart has to check GetTabDati itself.
    if (!table)
        return out;
    const RigaList& rows = *table->GetRigheMap(1);
    for (int i = 0; i < rows.count(); ++i)
        out.append(rows.at(i)->CampoDatiGetString(Testo));
    return out;
}

// Every table's rows and the base data that a merge may change.
QStringList state(const KivCartella& doc, bool withColumns = true)
{
    // Gives one line per table, then four lines of base data. For the first document's table 100
    // the line starts "100 Accounts [a1,a2]", followed by the column count unless withColumns is
    // false.
    QStringList out;
    for (KDTabDati* table : doc.GetTabDatiList(false, true)) {
        // The system key table is left out, so comparing two states says nothing about keys; a
        // test that cares has to read them with SysKey_GetValue.
        if (table->GetId() == KivCartella::IdTabellaSysKey)
            continue;
        // The name and the rows go into one arg call, which fills %2 and %3 in a single pass. With
        // separate calls, a name holding "%3" would be filled in as well.
        QString line = QStringLiteral("%1 %2 [%3]")
                           .arg(table->GetId())
                           .arg(table->GetNameXML(),
                               texts(doc, table->GetId()).join(QLatin1Char(',')));
        if (withColumns)
            line += QStringLiteral(" cols %1").arg(table->GetVisteList().GetListaCampi().length());
        out.append(line);
    }
    const DatiBaseCartella& data = doc.GetDatiBase();
    out.append(data.intestazione1);
    out.append(QString::number(data.hashMethod));
    out.append(data.indirizzo.city);
    out.append(data.marksDefinition.toString());
    return out;
}

// A base column the other table adds arrives as a user column.
bool hasNumber(const KivCartella& doc, int id)
{
    // The table must exist in the document, since the pointer is used directly.
    return doc.GetTabDati(id)->GetColonnaNcdByName(QStringLiteral("Number"), true) > 0;
}

MarksDetails mark(const QColor& colour, const QString& description)
{
    // The description is what tests look for in the text form of the marks definition, so it must
    // differ between the two documents.
    MarksDetails details;
    details.colors.insert(MarksDetails::foreColor, colour);
    details.description = description;
    return details;
}

// Two documents of the given types, each with its counting engine, tables
// and base data; a message manager and a scripted user while it lives.
struct MergeFixture
{
    // With the defaults both documents are 100, 100, 0 and a merge asks at most the copy question.
    // A second number of 110 on one side brings a warning first, and a first number of 130 gets
    // the merge refused.
    explicit MergeFixture(CartellaAppDes typeA = CartellaAppDes(100, 100, 0),
        CartellaAppDes typeB = CartellaAppDes(100, 100, 0))
        : a(options(typeA))
        , b(options(typeB))
    {
        messages.SetTestMode(true);
        managers.set(&messages);
        // The unique_ptr passes ownership to IUserPrompt. The raw pointer is kept only to queue
        // answers and read the questions, and is valid until Set(nullptr) in the destructor.
        prompt = new ScriptedUserPrompt;
        IUserPrompt::Set(std::unique_ptr<IUserPrompt>(prompt));
        // The type is the engine factory's to set.
        a.GetDatiBase().SetTipo(typeA);
        b.GetDatiBase().SetTipo(typeB);
        actionA = new MergeAction(&a, options(typeA));
        a.SetKivAction(actionA);
        actionB = new MergeAction(&b, options(typeB));
        b.SetKivAction(actionB);
        // Both documents get the key unit, so a key that b has and a lacks after a merge is not
        // missing for want of a place to hold it.
        a.SysKey_CreateUnit();
        b.SysKey_CreateUnit();

        // Table 100 is the plain match: same id and same name, with b's copy also holding the
        // Number column that a lacks.
        addTable(a, 100, QStringLiteral("Accounts"), true, { "a1", "a2" });
        addTable(b, 100, QStringLiteral("Accounts"), true, { "b1" }, true);
        // Notes has one name under ids 20000 and 20003, while Extra shares id 20001 but its name
        // differs in letter case. Together they tell matching by name from matching by id.
        addTable(a, 20000, QStringLiteral("Notes"), true, { "n-a" });
        addTable(b, 20003, QStringLiteral("Notes"), true, { "n-b" });
        addTable(a, 20001, QStringLiteral("Extra"), true, { "e-a" });
        addTable(b, 20001, QStringLiteral("EXTRA"), true, { "e-b" });
        // Only the receiving side is protected, so its flag alone has to keep c-b out.
        addTable(a, 110, QStringLiteral("Computed"), true, { "c-a" })->SetTabProtetta(true);
        addTable(b, 110, QStringLiteral("Computed"), true, { "c-b" });
        // Both sides are marked as not saved with rows, and b has the extra column, so rows and
        // columns can be checked apart.
        addTable(a, 1000, QStringLiteral("Extract"), false, { "k-a" });
        addTable(b, 1000, QStringLiteral("Extract"), false, { "k-b" }, true);
        addTable(b, 105, QStringLiteral("Rates"), true, { "only-b" });
        b.SysKey_SetValue(
            QStringLiteral("other"), QStringLiteral("S"), QStringLiteral("G"), QStringLiteral("K"));

        // Header and city differ between the documents, so a test can tell which side a value came
        // from. The hash method is 1 in both, so any other value after a merge is not a copy of
        // either.
        a.GetDatiBase().intestazione1 = QStringLiteral("Own Ltd");
        a.GetDatiBase().hashMethod = 1;
        a.GetDatiBase().indirizzo.city = QStringLiteral("Bern");
        a.GetDatiBase().marksDefinition.findOrAdd(mark(Qt::red, QStringLiteral("own")));
        b.GetDatiBase().intestazione1 = QStringLiteral("Other Ltd");
        b.GetDatiBase().hashMethod = 1;
        b.GetDatiBase().indirizzo.city = QStringLiteral("Lugano");
        b.GetDatiBase().marksDefinition.findOrAdd(mark(Qt::blue, QStringLiteral("theirs")));
        // Building the tables may mark the documents as modified, so the flags are cleared last.
        // From here IsModified reports only what the test does.
        a.SetModified(false);
        b.SetModified(false);
    }

    // Runs before the members are destroyed, so the scripted user is gone by the time the
    // documents are.
    ~MergeFixture() { IUserPrompt::Set(nullptr); }

    static OpzioniCreaCartella options(const CartellaAppDes& type)
    {
        OpzioniCreaCartella o(type);
        o.lingua = QLocale::c();
        return o;
    }

    // Queues one reply. Call it before the merge, once per expected prompt and in the order they
    // appear, with the type that matches the kind of prompt.
    void answer(ScriptedUserPrompt::Tipo type, IUserPrompt::Risposta button)
    {
        ScriptedUserPrompt::Risposta r;
        r.tipo = type;
        r.pulsante = button;
        prompt->Aggiungi(r);
    }

    QStringList messageTexts() const
    {
        QStringList out;
        for (const TipoMessaggio& m : messages.GetListaMessaggi())
            out.append(m.testo);
        return out;
    }

    // Declared before the documents, so it is destroyed after them.
    MsgMgr messages;
    KivCartella a;
    KivCartella b;
    MergeAction* actionA = nullptr;
    MergeAction* actionB = nullptr;
    ScriptedUserPrompt* prompt = nullptr;
    // Last, so that the documents go with the program's messages restored.
    ScopedManagers managers;
};

const QString CopyQuestion = QStringLiteral("Copy file properties too (headers)?");

} // namespace

// Qt Test runs each private slot as a test, except those ending in _data, which supply the rows
// for the slot of the same name.
class KivCartellaMergeTest : public QObject
{
    Q_OBJECT

private slots:
    void mergeAddsRowsOfMatchingTables();
    void mergeIsOneUndoStep();
    void baseDataAnswer_data();
    void baseDataAnswer();
    void withoutQuestionBaseDataIsCopied();
    void refusals_data();
    void refusals();
    void equivalentTypeAsksFirst_data();
    void equivalentTypeAsksFirst();
    void templateCopiesFollowTheMerge();
    void mergeTablesOnly();
    void copyBaseData();
};

void KivCartellaMergeTest::mergeAddsRowsOfMatchingTables()
{
    MergeFixture f;
    const QStringList otherBefore = state(f.b);
    f.answer(ScriptedUserPrompt::TipoQuestion, IUserPrompt::RispostaYes);

    // The 0 reaches the engine's CopiaDatiBase unchanged, and the last argument asks for the
    // recalculation counted below; mergeIsOneUndoStep passes false and expects none.
    QVERIFY(f.a.MergeDati(&f.b, true, true, 0, true));
    // The receiver's own rows keep their places and the other's follow: a1, a2, then b1.
    QCOMPARE(texts(f.a, 100), (QStringList { "a1", "a2", "b1" }));
    QVERIFY(hasNumber(f.a, 100));
    // User tables meet by their exact XML name, whatever their ids.
    QCOMPARE(texts(f.a, 20000), (QStringList { "n-a", "n-b" }));
    QCOMPARE(texts(f.a, 20001), QStringList { "e-a" });
    // Protected tables are never merged; a table without saved rows takes columns only.
    QCOMPARE(texts(f.a, 110), QStringList { "c-a" });
    QCOMPARE(texts(f.a, 1000), QStringList { "k-a" });
    QVERIFY(hasNumber(f.a, 1000));
    // Nothing is added that only the other document has.
    QCOMPARE(f.a.GetTabDati(105), nullptr);
    QString value;
    QVERIFY(
        !f.a.SysKey_GetValue(value, QStringLiteral("S"), QStringLiteral("G"), QStringLiteral("K")));

    QCOMPARE(f.a.GetDatiBase().intestazione1, QStringLiteral("Other Ltd"));
    QCOMPARE(f.a.GetDatiBase().indirizzo.city, QStringLiteral("Lugano"));
    // Both sides started at 1, so this value is set by the merge and not taken over from b.
    QCOMPARE(f.a.GetDatiBase().hashMethod, 4);
    QCOMPARE(f.actionA->copiaOpzioni, QList<int> { 0 });
    QCOMPARE(f.actionA->fineMerge, 1);
    QCOMPARE(f.actionA->ricalcoli, 1);
    QCOMPARE(f.actionA->dopoComando, 1);
    QVERIFY(f.a.IsModified());
    // The types are equal, so the copy question is the only one asked.
    QCOMPARE(f.prompt->Domande().size(), 1);
    QCOMPARE(f.prompt->Domande().first().messaggio, CopyQuestion);
    QVERIFY(f.messageTexts().isEmpty());

    // The source must come out unchanged, column counts included, and its engine must not be
    // called.
    QCOMPARE(state(f.b), otherBefore);
    QVERIFY(!f.b.IsModified());
    QCOMPARE(f.actionB->fineMerge + f.actionB->ricalcoli + f.actionB->dopoComando, 0);
}

void KivCartellaMergeTest::mergeIsOneUndoStep()
{
    MergeFixture f;
    // Taken without column counts because it is compared after the undo, which leaves the added
    // column in place.
    const QStringList before = state(f.a, false);
    QVERIFY(!hasNumber(f.a, 100));
    f.answer(ScriptedUserPrompt::TipoQuestion, IUserPrompt::RispostaYes);
    QVERIFY(f.a.MergeDati(&f.b, true, true, 0, false));
    QCOMPARE(f.actionA->ricalcoli, 0);
    // Column counts are included here, as the redo has to bring back the full merged state.
    const QStringList merged = state(f.a);

    StoriaUndo& history = f.a.GetStoriaUndo();
    // Rows, properties and marks share a single step, so one undo takes all of them back.
    QCOMPARE(history.GetUndoCount(), 1);
    QCOMPARE(history.GetStringUndo(), QStringLiteral("Merge files"));
    QVERIFY(history.UndoOperazione());
    // Rows and properties go back; a column the merge added stays, empty.
    QCOMPARE(state(f.a, false), before);
    QVERIFY(hasNumber(f.a, 100));
    QVERIFY(history.RedoOperazione());
    QCOMPARE(state(f.a), merged);
}

void KivCartellaMergeTest::baseDataAnswer_data()
{
    // The button travels as an int and is cast back to the enum when the answer is queued.
    QTest::addColumn<int>("button");
    QTest::addColumn<QString>("header");
    QTest::newRow("yes") << int(IUserPrompt::RispostaYes) << QStringLiteral("Other Ltd");
    QTest::newRow("no") << int(IUserPrompt::RispostaNo) << QStringLiteral("Own Ltd");
    // Cancel, or closing the box, merges the rows without the properties.
    QTest::newRow("cancel") << int(IUserPrompt::RispostaCancel) << QStringLiteral("Own Ltd");
}

void KivCartellaMergeTest::baseDataAnswer()
{
    QFETCH(int, button);
    QFETCH(QString, header);
    MergeFixture f;
    f.answer(ScriptedUserPrompt::TipoQuestion, IUserPrompt::Risposta(button));

    QVERIFY(f.a.MergeDati(&f.b, true, true, 0, true));
    QCOMPARE(f.a.GetDatiBase().intestazione1, header);
    QCOMPARE(texts(f.a, 100), (QStringList { "a1", "a2", "b1" }));
    // Declining the properties still leaves one undo step, because the rows were merged.
    QCOMPARE(f.a.GetStoriaUndo().GetUndoCount(), 1);
    // The other's marks join this document's whatever the answer.
    const QString text = f.a.GetDatiBase().marksDefinition.toString();
    QVERIFY(text.contains(QStringLiteral("theirs")));
    QVERIFY(text.contains(QStringLiteral("own")));
    // Without a Yes the property copy is skipped entirely: city and hash method keep their values
    // and the engine's copy hook is not reached.
    if (button != IUserPrompt::RispostaYes) {
        QCOMPARE(f.a.GetDatiBase().indirizzo.city, QStringLiteral("Bern"));
        QCOMPARE(f.a.GetDatiBase().hashMethod, 1);
        QVERIFY(f.actionA->copiaOpzioni.isEmpty());
    }
}

void KivCartellaMergeTest::withoutQuestionBaseDataIsCopied()
{
    MergeFixture f;
    // No answer is queued, since this call must not ask anything, and the properties are copied as
    // if the user had agreed.
    QVERIFY(f.a.MergeDati(&f.b, false, false, 1, false));
    QVERIFY(f.prompt->Domande().isEmpty());
    QCOMPARE(f.a.GetDatiBase().intestazione1, QStringLiteral("Other Ltd"));
    QCOMPARE(f.actionA->copiaOpzioni, QList<int> { 1 });
    // Without the column option, a base column the table lacks is not added.
    QVERIFY(!hasNumber(f.a, 100));
    QCOMPARE(texts(f.a, 100), (QStringList { "a1", "a2", "b1" }));
}

void KivCartellaMergeTest::refusals_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QStringList>("messages");
    QTest::newRow("itself") << QStringLiteral(
        "itself") << QStringList { QStringLiteral("Impossible to merge file with itself") };
    QTest::newRow("incompatible type")
        << QStringLiteral("incompatible")
        << QStringList { QStringLiteral(
               "Applications incompatible: impossible to proceed with import or merge.") };
    // A null document is refused without a message, unlike the other two cases.
    QTest::newRow("no document") << QStringLiteral("null") << QStringList();
}

void KivCartellaMergeTest::refusals()
{
    QFETCH(QString, kind);
    QFETCH(QStringList, messages);
    // Only the incompatible row changes a type. The other two keep equal types, so their refusal
    // comes from the document passed in.
    MergeFixture f(CartellaAppDes(100, 100, 0),
        kind == QLatin1String("incompatible") ? CartellaAppDes(130, 100, 0)
                                              : CartellaAppDes(100, 100, 0));
    const QStringList before = state(f.a);
    const QStringList otherBefore = state(f.b);
    // This answer must stay unused. If a merge went ahead, the Yes would let it copy everything
    // and the comparisons below would show it.
    f.answer(ScriptedUserPrompt::TipoQuestion, IUserPrompt::RispostaYes);
    KivCartella* other = kind == QLatin1String("itself") ? &f.a
        : kind == QLatin1String("null")                  ? nullptr
                                                         : &f.b;

    QVERIFY(!f.a.MergeDati(other, true, true, 0, true));
    QCOMPARE(f.messageTexts(), messages);
    QCOMPARE(state(f.a), before);
    QCOMPARE(state(f.b), otherBefore);
    QVERIFY(f.prompt->Domande().isEmpty());
    // A refused merge must not leave an empty step in the history.
    QCOMPARE(f.a.GetStoriaUndo().GetUndoCount(), 0);
    QVERIFY(!f.a.IsModified());
    QVERIFY(!f.b.IsModified());
}

void KivCartellaMergeTest::equivalentTypeAsksFirst_data()
{
    QTest::addColumn<bool>("ok");
    QTest::newRow("ok") << true;
    QTest::newRow("cancel") << false;
}

void KivCartellaMergeTest::equivalentTypeAsksFirst()
{
    QFETCH(bool, ok);
    // The first numbers agree and the second differ, 100 against 110, which brings a warning
    // instead of a refusal.
    MergeFixture f(CartellaAppDes(100, 100, 0), CartellaAppDes(100, 110, 0));
    const QStringList before = state(f.a);
    // The order counts: the type warning comes before the copy question. After a Cancel the second
    // answer is left over, which is why only one question is expected then.
    f.answer(ScriptedUserPrompt::TipoContinue,
        ok ? IUserPrompt::RispostaOk : IUserPrompt::RispostaCancel);
    f.answer(ScriptedUserPrompt::TipoQuestion, IUserPrompt::RispostaNo);

    QCOMPARE(f.a.MergeDati(&f.b, true, true, 0, true), ok);
    QCOMPARE(f.prompt->Domande().first().messaggio,
        QStringLiteral("Warning: the two accounting files are not of exactly the same type.\n"
                       "Data loss is possible. Continue anyway?"));
    if (ok) {
        QCOMPARE(texts(f.a, 100), (QStringList { "a1", "a2", "b1" }));
        return;
    }
    QCOMPARE(f.prompt->Domande().size(), 1);
    QCOMPARE(state(f.a), before);
    QCOMPARE(f.a.GetStoriaUndo().GetUndoCount(), 0);
}

void KivCartellaMergeTest::templateCopiesFollowTheMerge()
{
    MergeFixture f;
    // Writes to the template list and not to row list 1, so the table's ordinary rows stay as they
    // were.
    auto addTemplate = [](KivCartella& doc, const QString& text) {
        TipoRiga row;
        row.CampoDatiSet(Testo, text);
        doc.GetTabDati(100)->GetRigheMap(KDTabDati::ListaTemplates)->AddRiga(row, true);
    };
    addTemplate(f.a, QStringLiteral("ta"));
    addTemplate(f.b, QStringLiteral("tb"));
    // The templates have to be added before this call for the copies to start with them: ta in
    // one, tb in the other.
    KDTabDati* ownCopy = f.a.CreateTabDatiEsempi(100);
    KDTabDati* otherCopy = f.b.CreateTabDatiEsempi(100);
    QVERIFY(ownCopy && otherCopy);
    // An edit in the other's copy not yet written back to its table.
    TipoRiga edited;
    edited.CampoDatiSet(Testo, QStringLiteral("tb2"));
    otherCopy->GetRigheMap(1)->AddRiga(edited, true);
    otherCopy->SetModified(true);
    // The copy is later looked up by this id, so the check reads the table the document holds
    // after the merge, not the old pointer.
    const int copyId = ownCopy->GetId();
    f.answer(ScriptedUserPrompt::TipoQuestion, IUserPrompt::RispostaNo);

    QVERIFY(f.a.MergeDati(&f.b, true, true, 0, false));
    // The receiver's copy ends with its own ta, then tb, then the pending tb2, and the three also
    // arrive in its table 100.
    QCOMPARE(texts(f.a, copyId), (QStringList { "ta", "tb", "tb2" }));
    QCOMPARE(f.a.GetTabDati(100)->GetNrRighe(KDTabDati::ListaTemplates), 3);
    // The merge first brings the source up to date: tb2 existed only in its copy, and now its
    // table 100 holds tb and tb2. Here the source document does change, though not in its ordinary
    // rows.
    QCOMPARE(f.b.GetTabDati(100)->GetNrRighe(KDTabDati::ListaTemplates), 2);
    QCOMPARE(texts(f.b, 100), QStringList { "b1" });
}

void KivCartellaMergeTest::mergeTablesOnly()
{
    MergeFixture f;
    // A null source gives false and leaves the document for the next call.
    QVERIFY(!f.a.MergeDati_MergeDataUnits(nullptr, true));
    QVERIFY(f.a.MergeDati_MergeDataUnits(&f.b, true));
    QCOMPARE(texts(f.a, 100), (QStringList { "a1", "a2", "b1" }));
    QCOMPARE(texts(f.a, 20000), (QStringList { "n-a", "n-b" }));
    // Tables only: no base data, no engine hooks, no undo step.
    QCOMPARE(f.a.GetDatiBase().intestazione1, QStringLiteral("Own Ltd"));
    QCOMPARE(f.actionA->fineMerge + f.actionA->dopoComando, 0);
    QCOMPARE(f.a.GetStoriaUndo().GetUndoCount(), 0);
    // The document counts as modified although the history is empty, so a caller using this method
    // directly gets no undo for the added rows.
    QVERIFY(f.a.IsModified());
}

void KivCartellaMergeTest::copyBaseData()
{
    MergeFixture f;
    DatiBaseCartella& own = f.a.GetDatiBase();
    DatiBaseCartella& other = f.b.GetDatiBase();
    // Keys and values are two parallel lists, and the same index in both makes one variable. Each
    // document has "rate" at 1, with different values.
    own.ccVarLibereChiave.CampoDatiSet(1, QStringLiteral("rate"));
    own.ccVarLibereValore.CampoDatiSet(1, QStringLiteral("7.7"));
    own.ccPrefVisualizza.CampoDatiSet(5, QStringLiteral("x"));
    own.password = QStringLiteral("verifier");
    own.SetArrotondaImporto(CArrotonda(4, 1));
    other.ccVarLibereChiave.CampoDatiSet(1, QStringLiteral("rate"));
    other.ccVarLibereValore.CampoDatiSet(1, QStringLiteral("8.1"));
    // Index 2 is left free on purpose of the lookup: "limit" sits at 3 here but must arrive at 2
    // in the receiver, the first index after its own "rate".
    other.ccVarLibereChiave.CampoDatiSet(3, QStringLiteral("limit"));
    other.ccVarLibereValore.CampoDatiSet(3, QStringLiteral("500"));
    other.ccPrefVisualizza.CampoDatiSet(5, QStringLiteral("y"));
    other.intestazione2 = QStringLiteral("2024");
    other.nazioneNr = 39;
    other.stileDefault = 120;
    other.proprietaAddons = QStringLiteral("addon=1");
    other.password = QStringLiteral("other");

    // Called directly, so there is no question and no table merge; the 2 is handed on to the
    // engine hook.
    f.a.CopiaDatiBase(&f.b, 2);
    QCOMPARE(own.intestazione1, QStringLiteral("Other Ltd"));
    QCOMPARE(own.intestazione2, QStringLiteral("2024"));
    QCOMPARE(own.nazioneNr, 39);
    QCOMPARE(own.stileDefault, 120);
    QCOMPARE(own.proprietaAddons, QStringLiteral("addon=1"));
    QCOMPARE(own.indirizzo.city, QStringLiteral("Lugano"));
    // A variable both have keeps this document's value; a new one is appended.
    QCOMPARE(own.ccVarLibereValore.CampoDatiGetString(1), QStringLiteral("7.7"));
    QCOMPARE(own.ccVarLibereChiave.CampoDatiGetString(2), QStringLiteral("limit"));
    QCOMPARE(own.ccVarLibereValore.CampoDatiGetString(2), QStringLiteral("500"));
    // Not copied: password, rounding and display preferences.
    QCOMPARE(own.password, QStringLiteral("verifier"));
    QCOMPARE(own.GetArrotondaImporto().decimals(), 4);
    QCOMPARE(own.ccPrefVisualizza.CampoDatiGetString(5), QStringLiteral("x"));
    QCOMPARE(f.actionA->copiaOpzioni, QList<int> { 2 });
}

// The .moc include below is needed because the Q_OBJECT class is declared in a .cpp file; without
// it the class's meta-object code would not be compiled in.
KIVARA_REGISTER_TEST(KivCartellaMergeTest)
#include "tst_kivcartella_merge.moc"
