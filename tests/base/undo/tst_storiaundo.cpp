/*
 * Checks the undo history of a document by recording small commands in it and looking at which
 * ones it keeps, undoes and redoes. Each fixture command carries a cursor row and a header text,
 * so the row reported after an undo tells which command ran, and the header of the table tells in
 * which order its operations ran. The history owns what it is handed, refused commands included,
 * so the tests give it raw pointers and don't use them again. Signal spies are created after the
 * setup, so that they count only the step under test.
 */
#include "base/document/kivcartella.h"
#include "base/prompt/opzionicreacartella.h"
#include "base/services/apptext.h"
#include "base/services/impostazionibase.h"
#include "base/tables/kdtabdati.h"
#include "base/tables/rigalist.h"
#include "base/undo/contenitoreundo.h"
#include "base/undo/operazioneundo.h"
#include "base/undo/storiaundo.h"
#include "devtools/testregistry.h"
#include "tests/support/scopedmanagers.h"

#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace {

OpzioniCreaCartella options()
{
    OpzioniCreaCartella o(CartellaAppDes(600, 100, 100));
    // The C locale is the same on every machine, so the document's language does not follow that
    // of the system running the tests.
    o.lingua = QLocale::c();
    return o;
}

// An operation that reports its own deletion.
class Spia : public OperazioneUndo
{
public:
    Spia(KivCartella* cartella, bool* cancellata)
        : OperazioneUndo(TipoOpUndo::Other, cartella)
        , cancellata(cancellata)
    {
    }
    ~Spia() override { *cancellata = true; }

private:
    // Borrowed from the test and written by the destructor, so the flag must outlive the
    // operation; declare it before handing the operation to a command.
    bool* cancellata;
};

// A document with two tables and a history at the given maximum.
struct Fixture
{
    // The setter ignores this value: the history keeps the settings' maximum.
    static constexpr int FromSettings = -1;

    // The default of 20 lies within the range the setter accepts and is larger than the number of
    // commands most tests record, so nothing is trimmed unless a test asks for it.
    explicit Fixture(int massimo = 20)
        : cartella(options())
        , tabA(&cartella, 100)
        , tabB(&cartella, 101)
    {
        storia.SetNrMaxUndo(massimo);
    }

    // One command of one table-level operation whose cursor row is `riga`;
    // undoing it sets the table's header to `header`.
    ContenitoreUndo* comando(KDTabDati* tab, int riga, const QString& header = QString())
    {
        // The caller owns the returned command until it passes it to the history. An empty
        // `header` falls back to the row number, so row 3 gives the header "3", and a command that
        // restores an empty header can't be built here.
        auto* c = new ContenitoreUndo(&cartella, AppText(AppText::UNDO_MODIFICA, -1));
        OperazioneUndo* op = c->AddUndo(TipoOpUndo::Other, tab, riga, 1, 7);
        op->headerSalvato
            = std::make_unique<QString>(header.isEmpty() ? QString::number(riga) : header);
        return c;
    }
    // Records `n` commands with cursor rows `primaRiga` to `primaRiga + n - 1`, on tabA when no
    // table is given: registra(2, &tabA, 3) records rows 3 and 4. A failed QVERIFY leaves only
    // this helper, so the calling test still runs on to its next check.
    void registra(int n, KDTabDati* tab = nullptr, int primaRiga = 0)
    {
        for (int i = 0; i < n; ++i)
            QVERIFY(
                storia.AggiungiRilasciaOperazioneUndo(comando(tab ? tab : &tabA, primaRiga + i)));
    }
    // Undoes everything, returning the cursor rows in the order undone.
    QList<int> annullaTutto()
    {
        // The cursor is read after each successful undo, because the history reports the position
        // of the last command run. The loop ends when the undo list is empty and UndoOperazione
        // returns false.
        QList<int> righe;
        while (storia.UndoOperazione())
            righe << storia.GetPosizioneCursore().riga;
        return righe;
    }

    // The declaration order matters: the tables are built on the document, and members are
    // destroyed in reverse, so the history frees its commands while the tables and the document
    // they point to still exist.
    KivCartella cartella;
    KDTabDati tabA;
    KDTabDati tabB;
    StoriaUndo storia;
};

// Both ends are included, as newest-first rows are expected: discendenti(11, 7) gives 11, 10, 9,
// 8, 7. When `da` is below `a` the list is empty.
QList<int> discendenti(int da, int a)
{
    QList<int> out;
    for (int i = da; i >= a; --i)
        out << i;
    return out;
}

} // namespace

class StoriaUndoTest : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs each private slot as a test, except those ending in _data, which fill the table
    // for the slot of the same name. The column names there must match the QFETCH names, and the
    // slot runs once per row.
    void maximumFromSettingsIsTakenAsSet_data();
    void maximumFromSettingsIsTakenAsSet();
    void recordingKeepsTheNewestUpToTheMaximum_data();
    void recordingKeepsTheNewestUpToTheMaximum();
    void setMaximumOutsideRangeIsIgnored_data();
    void setMaximumOutsideRangeIsIgnored();
    void maximumZeroEmptiesAndRefuses();
    void loweringTheMaximumKeepsRedoAndRedoPutsEveryStepBack();
    void emptyOrNullCommandIsRefused();
    void newCommandDropsRedo();
    void undoAndRedoRunOperationsInOrder();
    void commandWithoutCounterpartIsNotKeptForRedo();
    void undoRedoOnEmptyListsDoNothing();
    void deletingATableDropsEveryCommandThatReachesIt();
    void undoValidity();
    void menuTexts();
    void rowCopyBuffer();
};

void StoriaUndoTest::maximumFromSettingsIsTakenAsSet_data()
{
    QTest::addColumn<int>("setting");
    QTest::addColumn<int>("expected");
    QTest::newRow("default") << 20 << 20;
    QTest::newRow("off") << 0 << 0;
    // 30 is the highest value SetNrMaxUndo takes, so the rows from 31 up show that this limit does
    // not apply to a value from the settings.
    QTest::newRow("top of the setter") << 30 << 30;
    QTest::newRow("above the setter") << 31 << 31;
    QTest::newRow("fifty") << 50 << 50;
    QTest::newRow("far above") << 100000 << 100000;
    QTest::newRow("negative") << -1 << 0;
}

// The maximum the user set in the options holds as it stands; a negative one
// refuses every command, where it would otherwise never trim the history.
void StoriaUndoTest::maximumFromSettingsIsTakenAsSet()
{
    QFETCH(int, setting);
    QFETCH(int, expected);
    ImpostazioniBase impostazioni;
    impostazioni.MaxUndo = setting;
    ScopedManagers managers;
    managers.set(&impostazioni);
    // The history must be built while the test settings are in place, since it takes its maximum
    // from them; the checks after the restore show that it keeps that value.
    Fixture f(Fixture::FromSettings);
    managers.restore();
    QCOMPARE(f.storia.GetNrMaxUndo(), expected);
    QCOMPARE(f.storia.isActiveUndo(), expected != 0);

    // One command more than the maximum, to see the trimming, but at most 51 so that the largest
    // setting stays quick. A maximum of 31 gets 32 commands and keeps 31; 100000 gets 51 and keeps
    // them all; 0 gets one and keeps none.
    const int comandi = qMin(expected, 50) + 1;
    for (int i = 0; i < comandi; ++i)
        f.storia.AggiungiRilasciaOperazioneUndo(f.comando(&f.tabA, i));
    QCOMPARE(f.storia.GetUndoCount(), qMin(expected, comandi));
}

void StoriaUndoTest::recordingKeepsTheNewestUpToTheMaximum_data()
{
    QTest::addColumn<int>("massimo");
    QTest::addColumn<int>("comandi");
    QTest::newRow("20 of 21") << 20 << 21;
    QTest::newRow("5 of 12") << 5 << 12;
    QTest::newRow("1 of 3") << 1 << 3;
    QTest::newRow("30 of 40") << 30 << 40;
    QTest::newRow("under the maximum") << 20 << 4;
}

void StoriaUndoTest::recordingKeepsTheNewestUpToTheMaximum()
{
    QFETCH(int, massimo);
    QFETCH(int, comandi);
    Fixture f(massimo);
    QSignalSpy spy(&f.storia, &StoriaUndo::undoChanged);
    f.registra(comandi);
    // One signal per recorded command, even when recording it also pushes out the oldest one.
    QCOMPARE(spy.count(), comandi);
    const int tenuti = qMin(massimo, comandi);
    QCOMPARE(f.storia.GetUndoCount(), tenuti);
    // With a maximum of 5 and 12 commands, rows 0 to 6 are gone and undoing gives 11 down to 7.
    QCOMPARE(f.annullaTutto(), discendenti(comandi - 1, comandi - tenuti));
}

void StoriaUndoTest::setMaximumOutsideRangeIsIgnored_data()
{
    QTest::addColumn<int>("valore");
    // The nearest values on either side of the accepted range, which runs from 0 to 30.
    QTest::newRow("31") << 31;
    QTest::newRow("-1") << -1;
}

void StoriaUndoTest::setMaximumOutsideRangeIsIgnored()
{
    QFETCH(int, valore);
    Fixture f(20);
    f.registra(3);
    // One undo leaves two commands to undo and one to redo, so a setter that touched either list
    // would show in the counts below.
    QVERIFY(f.storia.UndoOperazione());
    QSignalSpy spy(&f.storia, &StoriaUndo::undoChanged);
    f.storia.SetNrMaxUndo(valore);
    QCOMPARE(spy.count(), 0);
    QCOMPARE(f.storia.GetNrMaxUndo(), 20);
    QCOMPARE(f.storia.GetUndoCount(), 2);
    QCOMPARE(f.storia.GetRedoCount(), 1);
}

void StoriaUndoTest::maximumZeroEmptiesAndRefuses()
{
    Fixture f(20);
    f.registra(3);
    QVERIFY(f.storia.UndoOperazione());
    // Fills the copy buffer too, as a maximum of zero has to empty it along with both lists.
    f.storia.SetNuovaDataUnitRigheCopia(&f.tabA);
    f.storia.GetRigheCopia().AddRiga(TipoRiga(), true);

    QSignalSpy spy(&f.storia, &StoriaUndo::undoChanged);
    f.storia.SetNrMaxUndo(0);
    // Emptying the two lists and the buffer is announced once, not once for each.
    QCOMPARE(spy.count(), 1);
    QVERIFY(!f.storia.isActiveUndo());
    QCOMPARE(f.storia.GetUndoCount(), 0);
    QCOMPARE(f.storia.GetRedoCount(), 0);
    QCOMPARE(f.storia.GetRigheCopia().count(), 0);
    QCOMPARE(f.storia.GetDataUnitRigheCopia(), nullptr);

    bool cancellata = false;
    auto* c = new ContenitoreUndo(&f.cartella, AppText(AppText::UNDO_MODIFICA, -1));
    c->AggiungiOperazioneUndo(new Spia(&f.cartella, &cancellata));
    QVERIFY(!f.storia.AggiungiRilasciaOperazioneUndo(c));
    // The refused command was deleted together with its operation, so a caller must not delete or
    // reuse a command after a refusal.
    QVERIFY(cancellata);
    QCOMPARE(f.storia.GetUndoCount(), 0);
    QCOMPARE(spy.count(), 1);
}

void StoriaUndoTest::loweringTheMaximumKeepsRedoAndRedoPutsEveryStepBack()
{
    Fixture f(20);
    f.registra(12);
    QVERIFY(f.storia.UndoOperazione());
    QVERIFY(f.storia.UndoOperazione());
    QCOMPARE(f.storia.GetUndoCount(), 10);

    f.storia.SetNrMaxUndo(5);
    QCOMPARE(f.storia.GetUndoCount(), 5);
    // The new maximum trims only the undo list, here from 10 to 5; the two undone commands stay
    // available.
    QCOMPARE(f.storia.GetRedoCount(), 2);

    // Redone commands go back without trimming: nothing the user undid is lost.
    Fixture g(20);
    g.registra(12);
    for (int i = 0; i < 10; ++i)
        QVERIFY(g.storia.UndoOperazione());
    g.storia.SetNrMaxUndo(5);
    // Two commands are already under the new maximum of 5, so nothing is trimmed; the ten redone
    // below then bring the list to 12, above the maximum.
    QCOMPARE(g.storia.GetUndoCount(), 2);
    QCOMPARE(g.storia.GetRedoCount(), 10);
    for (int i = 0; i < 10; ++i)
        QVERIFY(g.storia.RedoOperazione());
    QCOMPARE(g.storia.GetRedoCount(), 0);
    QCOMPARE(g.storia.GetUndoCount(), 12);
    QCOMPARE(g.annullaTutto(), discendenti(11, 0));
}

void StoriaUndoTest::emptyOrNullCommandIsRefused()
{
    Fixture f(20);
    // A command already recorded shows that a refusal leaves the existing history as it was.
    f.registra(1);
    QSignalSpy spy(&f.storia, &StoriaUndo::undoChanged);
    QVERIFY(!f.storia.AggiungiRilasciaOperazioneUndo(nullptr));
    // Deleted by the history: ASan reports a leak or a double delete otherwise.
    QVERIFY(!f.storia.AggiungiRilasciaOperazioneUndo(
        new ContenitoreUndo(&f.cartella, AppText(AppText::UNDO_MODIFICA, -1))));
    QCOMPARE(spy.count(), 0);
    QCOMPARE(f.storia.GetUndoCount(), 1);
}

void StoriaUndoTest::newCommandDropsRedo()
{
    Fixture f(20);
    f.registra(4);
    QVERIFY(f.storia.UndoOperazione());
    QVERIFY(f.storia.UndoOperazione());
    QCOMPARE(f.storia.GetRedoCount(), 2);
    QVERIFY(f.storia.IsRedoValid(&f.tabA));
    f.registra(1, &f.tabA, 50);
    QCOMPARE(f.storia.GetRedoCount(), 0);
    QVERIFY(!f.storia.IsRedoValid(&f.tabA));
    QVERIFY(!f.storia.RedoOperazione());
    // Rows 3 and 2 were undone and then dropped by the new command, so they don't come back
    // between 50 and 1.
    QCOMPARE(f.annullaTutto(), QList<int>({ 50, 1, 0 }));
}

void StoriaUndoTest::undoAndRedoRunOperationsInOrder()
{
    Fixture f(20);
    f.tabA.SetHeader(QStringLiteral("now"));
    auto* c = new ContenitoreUndo(&f.cartella, AppText(AppText::UNDO_MODIFICA, -1));
    const QStringList headers { QStringLiteral("first"), QStringLiteral("second"),
        QStringLiteral("third") };
    for (int i = 0; i < 3; ++i) {
        // Each operation gets its own row and column, 10/20 to 12/22, so the cursor position tells
        // which operation ran last.
        OperazioneUndo* op = c->AddUndo(TipoOpUndo::Other, &f.tabA, 10 + i, 1, 20 + i);
        op->headerSalvato = std::make_unique<QString>(headers[i]);
    }
    QVERIFY(f.storia.AggiungiRilasciaOperazioneUndo(c));

    // Undo goes third, second, first: the first one's header wins.
    QVERIFY(f.storia.UndoOperazione());
    QCOMPARE(f.tabA.GetHeader(), QStringLiteral("first"));
    QCOMPARE(f.storia.GetPosizioneCursore(), Posizione(20, 10));
    QCOMPARE(f.storia.GetPosizioneDataUnit(), &f.tabA);

    // Redo goes first, second, third: each counterpart restores what its
    // operation overwrote, so the header ends as before the undo.
    QVERIFY(f.storia.RedoOperazione());
    // Undoing overwrites "now", then "third", then "second", and the counterparts keep these.
    // Redoing them from first to third sets "second", "third" and at last "now"; any other order
    // would end on another header.
    QCOMPARE(f.tabA.GetHeader(), QStringLiteral("now"));
    QCOMPARE(f.storia.GetPosizioneCursore(), Posizione(22, 12));

    // A second round reuses the counterparts.
    QVERIFY(f.storia.UndoOperazione());
    QCOMPARE(f.tabA.GetHeader(), QStringLiteral("first"));
    QVERIFY(f.storia.RedoOperazione());
    QCOMPARE(f.tabA.GetHeader(), QStringLiteral("now"));
}

void StoriaUndoTest::commandWithoutCounterpartIsNotKeptForRedo()
{
    Fixture f(20);
    // An operation that needs a table but has none, and one of an unknown kind.
    auto* c = new ContenitoreUndo(&f.cartella, AppText(AppText::UNDO_MODIFICA, -1));
    // The cast gives the null pointer the type of a table pointer, which a bare nullptr does not
    // have.
    c->AddUndo(TipoOpUndo::Delete, static_cast<KivDataUnit*>(nullptr), 0, 1);
    QVERIFY(f.storia.AggiungiRilasciaOperazioneUndo(c));
    auto* d = new ContenitoreUndo(&f.cartella, AppText(AppText::UNDO_MODIFICA, -1));
    d->AddUndo(static_cast<TipoOpUndo>(8), &f.tabA);
    QVERIFY(f.storia.AggiungiRilasciaOperazioneUndo(d));

    QSignalSpy spy(&f.storia, &StoriaUndo::undoChanged);
    // An undo that leaves nothing to redo still succeeds: the command leaves the undo list and the
    // signal is emitted, but the redo list stays empty.
    QVERIFY(f.storia.UndoOperazione());
    QVERIFY(f.storia.UndoOperazione());
    QCOMPARE(spy.count(), 2);
    QCOMPARE(f.storia.GetUndoCount(), 0);
    QCOMPARE(f.storia.GetRedoCount(), 0);
}

void StoriaUndoTest::undoRedoOnEmptyListsDoNothing()
{
    Fixture f(20);
    QSignalSpy spy(&f.storia, &StoriaUndo::undoChanged);
    QVERIFY(!f.storia.UndoOperazione());
    QVERIFY(!f.storia.RedoOperazione());
    QCOMPARE(spy.count(), 0);
    // Row and column -1 and a null table mean that no command has been run yet.
    QCOMPARE(f.storia.GetPosizioneCursore(), Posizione(-1, -1));
    QCOMPARE(f.storia.GetPosizioneDataUnit(), nullptr);
}

void StoriaUndoTest::deletingATableDropsEveryCommandThatReachesIt()
{
    Fixture f(20);
    auto tabella = std::make_unique<KDTabDati>(&f.cartella, 102);
    // Newest first: 4, 3 on tabA; 2 on the doomed table; 1, 0 on tabA.
    f.registra(2, &f.tabA, 0);
    f.registra(1, tabella.get(), 2);
    f.registra(2, &f.tabA, 3);
    // Undone below, so the redo list holds 6 (tabA), 7 (the table), 8 (tabA).
    f.registra(1, &f.tabA, 6);
    f.registra(1, tabella.get(), 7);
    f.registra(1, &f.tabA, 8);
    for (int i = 0; i < 3; ++i)
        QVERIFY(f.storia.UndoOperazione());
    QCOMPARE(f.storia.GetPosizioneDataUnit(), &f.tabA);
    f.storia.SetNuovaDataUnitRigheCopia(tabella.get());
    f.storia.GetRigheCopia().AddRiga(TipoRiga(), true);
    QCOMPARE(f.storia.GetUndoCount(), 5);
    QCOMPARE(f.storia.GetRedoCount(), 3);

    QSignalSpy spy(&f.storia, &StoriaUndo::undoChanged);
    // The history is told while the table still exists, and only then is the table deleted.
    f.storia.NotifyDeleteDataUnit(tabella.get());
    tabella.reset();
    // Unlike recording, undoing or changing the maximum, this removal emits no undoChanged, though
    // both lists get shorter.
    QCOMPARE(spy.count(), 0);
    // Commands 4 and 3 stay. Command 2 goes, and so do 1 and 0, which could only be reached by
    // undoing 2 first.
    QCOMPARE(f.storia.GetUndoCount(), 2);
    // Only 6 stays: 7 reaches the table, and 8 could only be redone after 7.
    QCOMPARE(f.storia.GetRedoCount(), 1);
    QCOMPARE(f.storia.GetDataUnitRigheCopia(), nullptr);
    QCOMPARE(f.storia.GetRigheCopia().count(), 0);

    // What is left runs without touching the deleted table (ASan watches).
    QVERIFY(f.storia.RedoOperazione());
    QCOMPARE(f.storia.GetPosizioneCursore().riga, 6);
    QVERIFY(!f.storia.RedoOperazione());
    QCOMPARE(f.annullaTutto(), QList<int>({ 6, 4, 3 }));
}

void StoriaUndoTest::undoValidity()
{
    Fixture f(20);
    KivCartella altra(options());
    KDTabDati tabAltra(&altra, 100);
    QVERIFY(!f.storia.IsUndoValid(&f.tabA));

    f.registra(1, &f.tabA);
    // A command of the document applies to all its tables.
    QVERIFY(f.storia.IsUndoValid(&f.tabA));
    QVERIFY(f.storia.IsUndoValid(&f.tabB));
    QVERIFY(!f.storia.IsUndoValid(&tabAltra));
    QVERIFY(!f.storia.IsUndoValid(nullptr));

    // A command of the document that touched a table of another document.
    auto* c = new ContenitoreUndo(&f.cartella, AppText(AppText::UNDO_MODIFICA, -1));
    c->AddUndo(TipoOpUndo::Other, &tabAltra);
    QVERIFY(f.storia.AggiungiRilasciaOperazioneUndo(c));
    // The command belongs to the other document, yet one operation on this table is enough to make
    // it valid here.
    QVERIFY(f.storia.IsUndoValid(&tabAltra));

    // Without a document only the tables touched count.
    auto* senza = new ContenitoreUndo(AppText(AppText::UNDO_MODIFICA, -1));
    senza->AddUndo(TipoOpUndo::Other, &f.tabA);
    QVERIFY(f.storia.AggiungiRilasciaOperazioneUndo(senza));
    QVERIFY(f.storia.IsUndoValid(&f.tabA));
    // Older commands of the document would apply to tabB, so this shows that only the newest
    // command, the next to be undone, decides.
    QVERIFY(!f.storia.IsUndoValid(&f.tabB));

    QVERIFY(!f.storia.IsRedoValid(&f.tabA));
    QVERIFY(f.storia.UndoOperazione());
    QVERIFY(f.storia.IsRedoValid(&f.tabA));
    // Once undone, the command without a document is next for redo and is judged by the same rule:
    // it counts for tabA, which it touched, and not for tabB.
    QVERIFY(!f.storia.IsRedoValid(&f.tabB));
}

void StoriaUndoTest::menuTexts()
{
    Fixture f(20);
    QCOMPARE(f.storia.GetStringUndo(), QString());
    QCOMPARE(f.storia.GetStringRedo(), QString());
    auto* c = new ContenitoreUndo(&f.cartella, AppText(AppText::UNDO_RIGHECANCELLA, -1));
    c->AddUndo(TipoOpUndo::Other, &f.tabA);
    QVERIFY(f.storia.AggiungiRilasciaOperazioneUndo(c));
    QCOMPARE(f.storia.GetStringUndo(), QStringLiteral("Delete rows"));
    QVERIFY(f.storia.UndoOperazione());
    // The text moves with its command: with the undo list empty again there is nothing to name,
    // and the redo text takes it over.
    QCOMPARE(f.storia.GetStringUndo(), QString());
    QCOMPARE(f.storia.GetStringRedo(), QStringLiteral("Delete rows"));
}

void StoriaUndoTest::rowCopyBuffer()
{
    Fixture f(20);
    f.storia.SetNuovaDataUnitRigheCopia(&f.tabA);
    f.storia.GetRigheCopia().AddRiga(TipoRiga(), true);
    f.storia.SetNuovaDataUnitRigheCopia(&f.tabB);
    QCOMPARE(f.storia.GetDataUnitRigheCopia(), &f.tabB);
    // Rows in the buffer belong to one source table, so naming a new source discards those copied
    // from the old one.
    QCOMPARE(f.storia.GetRigheCopia().count(), 0);
    // Deleting another table leaves the buffer alone.
    f.storia.GetRigheCopia().AddRiga(TipoRiga(), true);
    f.storia.NotifyDeleteDataUnit(&f.tabA);
    QCOMPARE(f.storia.GetDataUnitRigheCopia(), &f.tabB);
    QCOMPARE(f.storia.GetRigheCopia().count(), 1);
}

KIVARA_REGISTER_TEST(StoriaUndoTest)

#include "tst_storiaundo.moc"
