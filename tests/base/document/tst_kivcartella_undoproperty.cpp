// Random sequences of document edits undone and redone step by step.
#include "base/document/kivaction.h"
#include "base/document/kivcartella.h"
#include "base/prompt/opzionicreacartella.h"
#include "base/services/apptext.h"
#include "base/services/msgmgr.h"
#include "base/tables/kdtabdati.h"
#include "base/tables/rigalist.h"
#include "base/undo/storiaundo.h"
#include "devtools/testregistry.h"
#include "tests/support/scopedmanagers.h"

#include <QRandomGenerator>
#include <QTest>

#include <algorithm>

namespace {

// Field numbers of the cells the random rows fill. Testo is set in each new row; Numero may be
// missing and may also carry a formula.
constexpr int Testo = 10;
constexpr int Numero = 11;
const int TableIds[] = { 100, 101 };

// Writes the fields as text sorted by number, so equal contents give equal text whatever order
// Ncds returns. Fields 11=5 and 10=t3 give "10=t3;11=5"; no fields give an empty string.
QString mappa(const ContCampo& campi)
{
    QList<int> chiavi = campi.Ncds();
    std::sort(chiavi.begin(), chiavi.end());
    QStringList parti;
    for (int chiave : chiavi)
        parti.append(QStringLiteral("%1=%2").arg(chiave).arg(campi.CampoDatiGetString(chiave)));
    return parti.join(QLatin1Char(';'));
}

// Everything an edit may change in a row list, unique numbers included
// where they identify rows (system keys are found by their names).
QStringList righe(const RigaList& lista, bool conNrUnico = true)
{
    QStringList out;
    for (int i = 0; i < lista.count(); ++i) {
        const TipoRiga& r = *lista.at(i);
        // A row reads like "#7 p0 s20 [10=t3;11=5] [] [] []". With conNrUnico false the number is
        // printed as 0, so rows that differ only there compare equal.
        out.append(QStringLiteral("#%1 p%2 s%3 [%4] [%5] [%6] [%7]")
                       .arg(conNrUnico ? r.nrUnico : 0)
                       .arg(int(r.protezione))
                       .arg(r.stileNr)
                       .arg(mappa(r.contDati), mappa(r.formule()), mappa(r.formati()),
                           mappa(r.notes())));
    }
    return out;
}

// A document with two tables and a set of system keys, plus the seeded generator that picks its
// edits. The members are destroyed in reverse order of declaration, so their order in the class
// matters.
class Documento
{
public:
    explicit Documento(quint32 seme)
        : cartella(opzioni())
        , caso(seme)
    {
        messaggi.SetTestMode(true);
        managers.set(&messaggi);
        cartella.SetKivAction(new KivAction(&cartella, opzioni()));
        cartella.SysKey_CreateUnit();
        for (int id : TableIds) {
            auto* tabella = new KDTabDati(&cartella, id);
            tabella->SetSalvaConRighe(true);
            cartella.AddKivDataUnit(tabella);
            // These rows go straight into the row list and not through the ConUndo methods. The
            // test relies on an empty history at the start: after all steps are undone, one more
            // undo must fail.
            for (int i = 0; i < 6; ++i)
                tabella->GetRigheMap(1)->AddRiga(rigaCasuale(), true);
        }
        // The base data's own keys exist from the start, as in any saved
        // document; recording an undo step writes them.
        cartella.SysKey_SetSysKeyConValoriVariabili();
        // The keys the edits change exist from the start too: undo gives
        // recorded keys their values back and leaves keys written later.
        for (int s = 0; s < 2; ++s) {
            for (int g = 0; g < 2; ++g) {
                for (int k = 0; k < 3; ++k)
                    cartella.SysKey_SetValue(QStringLiteral("start"), QStringLiteral("S%1").arg(s),
                        QStringLiteral("G%1").arg(g), QStringLiteral("K%1").arg(k));
            }
        }
        // The test records exactly this many steps. With a lower maximum the oldest ones would not
        // be kept and the first state could not be reached again.
        cartella.GetStoriaUndo().SetNrMaxUndo(StoriaUndo::NrMaxUndoLimite);
    }

    // Static because the constructor calls it while the members are still being initialised. The C
    // locale keeps results independent of the machine's regional settings.
    static OpzioniCreaCartella opzioni()
    {
        OpzioniCreaCartella o(CartellaAppDes(100, 100, 0));
        o.lingua = QLocale::c();
        return o;
    }

    // Takes a snapshot that two points in time can be compared by. Row order counts, and the
    // "table" and "keys" lines mark where a row belongs, so a row that moved to another table
    // shows up as a difference.
    QStringList stato() const
    {
        QStringList out;
        for (int id : TableIds) {
            out.append(QStringLiteral("table %1").arg(id));
            out += righe(*cartella.GetTabDati(id)->GetRigheMap(1));
        }
        out.append(QStringLiteral("keys"));
        out += righe(*cartella.SysKey_GetUnit()->GetRigheMap(1), false);
        return out;
    }

    // One random edit recorded as one undo step; the description of what
    // was done, for the failure message.
    QString modificaCasuale()
    {
        // Success is recognised by the undo count growing by exactly one, so the history must be
        // below its maximum on entry. A try that records nothing is drawn again; any other change
        // of the count returns text starting with "more", which the test treats as a failure.
        const int prima = cartella.GetStoriaUndo().GetUndoCount();
        for (;;) {
            const QString fatto = tentaModifica();
            if (!fatto.isEmpty() && cartella.GetStoriaUndo().GetUndoCount() == prima + 1)
                return fatto;
            if (cartella.GetStoriaUndo().GetUndoCount() != prima)
                return QStringLiteral("more than one step: ") + fatto;
        }
    }

private:
    // Gives 0 to max - 1. Each call advances the generator, so adding or moving a draw changes all
    // later edits of a seed.
    int caso_(int max) { return int(caso.bounded(quint32(max))); }

    TipoRiga rigaCasuale()
    {
        TipoRiga r;
        r.CampoDatiSet(Testo, QStringLiteral("t%1").arg(caso_(1000)));
        if (caso_(2))
            r.CampoDatiSet(Numero, QString::number(caso_(100)));
        if (caso_(4) == 0)
            r.FormulaSet(Numero, QStringLiteral("=1+%1").arg(caso_(9)));
        if (caso_(4) == 0)
            r.ContNotesSet(1, QStringLiteral("note"));
        r.stileNr = caso_(3) * 20;
        return r;
    }

    QString tentaModifica()
    {
        KDTabDati* tabella = cartella.GetTabDati(TableIds[caso_(2)]);
        const int n = tabella->GetNrRighe();
        switch (caso_(7)) {
        case 0: {
            const int riga = caso_(n);
            // The edit is made on a separate row object, so the table changes only through the
            // call that records the undo step.
            TipoRiga nuova;
            tabella->RigaGet(riga, nuova);
            nuova.CampoDatiSet(Testo, QStringLiteral("set%1").arg(caso_(1000)));
            return cartella.TabDatiSalvaRigaConUndoEConNotify(tabella, riga, nuova)
                ? QStringLiteral("set %1").arg(riga)
                : QString();
        }
        case 1: {
            RigaList nuove;
            const int quante = 1 + caso_(3);
            for (int i = 0; i < quante; ++i)
                nuove.AddRiga(rigaCasuale(), true);
            // With n = 6 this gives -1 to 7, so positions before the first row and past the end
            // are tried as well.
            const int at = caso_(n + 3) - 1;
            return cartella.TabDatiInsertRigheConUndoEConNotify(tabella, at, nuove, true, nullptr)
                ? QStringLiteral("insert %1 at %2").arg(quante).arg(at)
                : QString();
        }
        case 2: {
            RigaList nuove;
            nuove.AddRiga(rigaCasuale(), true);
            return cartella.TabDatiAggiungiRigheConUndoEConNotify(
                       tabella, nuove, true, AppText(AppText::UNDO_RIGHEINSERISCI, -1))
                ? QStringLiteral("append")
                : QString();
        }
        case 3: {
            const int prima = caso_(n);
            // Drawn below n, so the count is never that of the whole table. It can be 0, and prima
            // + quante can pass the end: with n = 6, 5+5 is possible.
            const int quante = caso_(n);
            return cartella.TabDatiRigheDeleteConUndoEConNotify(tabella, prima, quante, true)
                ? QStringLiteral("delete %1+%2").arg(prima).arg(quante)
                : QString();
        }
        case 4: {
            QList<int> lista;
            for (int i = 0; i < n; ++i) {
                // Each row has one chance in three. Lists with none or all of the rows are given
                // up below.
                if (caso_(3) == 0)
                    lista.append(i);
            }
            // An empty list records nothing.
            if (lista.isEmpty() || lista.size() == n)
                return QString();
            // The delete must cope with row numbers in any order. Shuffling with caso keeps that
            // order tied to the seed.
            std::shuffle(lista.begin(), lista.end(), caso);
            return cartella.TabDatiRigheDeleteConUndoEConNotify(tabella, lista, true, nullptr)
                ? QStringLiteral("delete list")
                : QString();
        }
        case 5: {
            RigaList cambiate;
            for (int i = 0; i < n; ++i) {
                if (caso_(2))
                    continue;
                TipoRiga r;
                tabella->RigaGet(i, r);
                r.CampoDatiSet(Numero, QString::number(caso_(100)));
                // New rows get style 0, 20 or 40, so 100 shows in the snapshot that a row went
                // through this edit.
                r.stileNr = 100;
                cambiate.AddRiga(r, false);
            }
            if (cambiate.count() == 0)
                return QString();
            return cartella.TabDatiRigheModifyConUndoEConNotify(
                       tabella, cambiate, true, true, nullptr)
                ? QStringLiteral("modify %1").arg(cambiate.count())
                : QString();
        }
        default: {
            // Changed keys, of a group recorded whole.
            const QString sezione = QStringLiteral("S%1").arg(caso_(2));
            const QString gruppo = QStringLiteral("G%1").arg(caso_(2));
            const QString chiave = QStringLiteral("K%1").arg(caso_(3));
            // One time in five the value is empty, so emptying a key is undone and redone too.
            const QString valore = caso_(5) ? QStringLiteral("v%1").arg(caso_(1000)) : QString();
            // The group has to be recorded before the write below, while it still holds the old
            // values. If recording fails, the key is left untouched.
            if (!cartella.Undo_AggiungiSysKey(
                    AppText(AppText::UNDO_MODIFICA, -1), sezione, gruppo, QString()))
                return QString();
            cartella.SysKey_SetValue(valore, sezione, gruppo, chiave);
            return QStringLiteral("key %1/%2/%3=%4").arg(sezione, gruppo, chiave, valore);
        }
        }
    }

    // Declared first and so destroyed last: the document and managers both go before the object
    // they were given.
    MsgMgr messaggi;

public:
    KivCartella cartella;

private:
    QRandomGenerator caso;
    // Last, so that the document goes with the program's messages restored.
    ScopedManagers managers;
};

} // namespace

class KivCartellaUndoPropertyTest : public QObject
{
    Q_OBJECT

private slots:
    void undoAndRedoRetraceEveryStep_data();
    void undoAndRedoRetraceEveryStep();
};

void KivCartellaUndoPropertyTest::undoAndRedoRetraceEveryStep_data()
{
    QTest::addColumn<quint32>("seed");
    // Fixed seeds make each run repeat the same edits, and the row name tells which seed failed.
    for (quint32 seed : { 1u, 7u, 42u, 1234u, 98765u, 31337u })
        QTest::newRow(qPrintable(QStringLiteral("seed %1").arg(seed))) << seed;
}

void KivCartellaUndoPropertyTest::undoAndRedoRetraceEveryStep()
{
    QFETCH(quint32, seed);
    Documento doc(seed);
    StoriaUndo& history = doc.cartella.GetStoriaUndo();
    const int steps = StoriaUndo::NrMaxUndoLimite;
    // states[i] is the document after step i, with states[0] the start, while done[i - 1]
    // describes step i. Undoing step 3 must therefore give states[2], and redoing it states[3].
    QList<QStringList> states { doc.stato() };
    QStringList done;
    for (int i = 0; i < steps; ++i) {
        done.append(doc.modificaCasuale());
        // No description of a normal edit starts with "more"; the nearest is "modify".
        QVERIFY2(!done.last().startsWith(QLatin1String("more")), qPrintable(done.last()));
        states.append(doc.stato());
    }
    QCOMPARE(history.GetUndoCount(), steps);

    for (int i = steps; i > 0; --i) {
        QVERIFY(history.UndoOperazione());
        QVERIFY2(doc.stato() == states.at(i - 1),
            qPrintable(QStringLiteral("undo of step %1 (%2)").arg(i).arg(done.at(i - 1))));
    }
    // With all steps undone there is nothing left, and the call must say so instead of changing
    // the document.
    QVERIFY(!history.UndoOperazione());
    for (int i = 1; i <= steps; ++i) {
        QVERIFY(history.RedoOperazione());
        QVERIFY2(doc.stato() == states.at(i),
            qPrintable(QStringLiteral("redo of step %1 (%2)").arg(i).arg(done.at(i - 1))));
    }
    // The same limit at the other end: after the last step there is nothing to redo.
    QVERIFY(!history.RedoOperazione());
}

KIVARA_REGISTER_TEST(KivCartellaUndoPropertyTest)
#include "tst_kivcartella_undoproperty.moc"
