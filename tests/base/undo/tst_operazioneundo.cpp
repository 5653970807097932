/*
 * Checks single undo operations, first alone and then through the undo history of a document. A
 * test saves the old state in an operation, changes the table, calls UndoOperazione and compares
 * text snapshots of the rows. A successful undo leaves a counterpart, reached through
 * GetOperazioneRedo, whose own UndoOperazione makes the change again. Snapshots contain the unique
 * row numbers, so rows rebuilt with equal values but new numbers would fail. A recording KivAction
 * shows which rows were announced before and after each change, and in what order.
 */
#include "base/document/kivaction.h"
#include "base/document/kivcartella.h"
#include "base/prompt/opzionicreacartella.h"
#include "base/services/apptext.h"
#include "base/services/waittool.h"
#include "base/tables/colonnevistecontainer.h"
#include "base/tables/kdtabdati.h"
#include "base/tables/rigalist.h"
#include "base/undo/contenitoreundo.h"
#include "base/undo/operazioneundo.h"
#include "base/undo/storiaundo.h"
#include "devtools/testregistry.h"
#include "tests/support/scopedmanagers.h"

#include <QRandomGenerator>
#include <QTest>

#include <memory>

namespace {

constexpr int NcdValore = 10;
constexpr int IdTab = 100;

OpzioniCreaCartella options()
{
    OpzioniCreaCartella o(CartellaAppDes(600, 100, 100));
    o.lingua = QLocale::c();
    return o;
}

// Records the whole-row notifications the engine receives.
class Registro : public KivAction
{
    Q_OBJECT

public:
    Registro(KivCartella* cartella, const OpzioniCreaCartella& opzioni)
        : KivAction(cartella, opzioni)
    {
    }
    bool ChangeNotifyRigaBefore(
        int nrTabella, int nrRiga, TabDatiPosition::SourceRequest source) override
    {
        // Kept as "table:row:source", so row 5 of table 100 with source 9 becomes "100:5:9".
        prima << QStringLiteral("%1:%2:%3").arg(nrTabella).arg(nrRiga).arg(int(source));
        return true;
    }
    bool ChangeNotifyRigaAfter(
        int nrTabella, int nrRiga, TabDatiPosition::SourceRequest source) override
    {
        dopo << QStringLiteral("%1:%2:%3").arg(nrTabella).arg(nrRiga).arg(int(source));
        return true;
    }
    // Called after the setup edits, so that only notifications from the undo itself are compared.
    void clear()
    {
        prima.clear();
        dopo.clear();
    }

    QStringList prima;
    QStringList dopo;
};

// Builds the strings expected from an undo: rows 5 and 6 give "100:5:9" and "100:6:9", where 9 is
// the source number passed with the notification.
QStringList notifiche(std::initializer_list<int> righe)
{
    QStringList out;
    for (int r : righe)
        out << QStringLiteral("%1:%2:9").arg(IdTab).arg(r);
    return out;
}

// A document with one data table of `n` rows whose values are "r0".."r<n-1>".
struct Fixture
{
    explicit Fixture(int n = 10)
        : cartella(options())
    {
        // The action and the table are handed to the document and not deleted here; the pointers
        // kept in the fixture are only for access.
        action = new Registro(&cartella, options());
        cartella.SetKivAction(action);
        tab = new KDTabDati(&cartella, IdTab);
        cartella.AddKivDataUnit(tab);
        for (int i = 0; i < n; ++i) {
            TipoRiga riga;
            riga.CampoDatiSet(NcdValore, QStringLiteral("r%1").arg(i));
            righe().AddRiga(riga, true);
        }
        // Filling the table is not part of the test. With both flags cleared, a later IsModified
        // tells only what the test did.
        tab->SetModified(false);
        cartella.SetModified(false);
    }
    RigaList& righe() { return *tab->GetRigheMap(RigaList::ListaBase); }
    // Each row as "unique number=value".
    QStringList stato(int idLista = RigaList::ListaBase)
    {
        QStringList out;
        const RigaList& lista = *tab->GetRigheMap(idLista);
        for (int i = 0; i < lista.count(); ++i)
            out << QStringLiteral("%1=%2")
                       .arg(lista.at(i)->nrUnico)
                       .arg(lista.at(i)->CampoDatiGetString(NcdValore));
        return out;
    }

    KivCartella cartella;
    Registro* action = nullptr;
    KDTabDati* tab = nullptr;
};

// Records the deletion of rows [prima, prima + n) and deletes them.
std::unique_ptr<OperazioneUndo> cancella(Fixture& f, int prima, int n)
{
    // The constructor records the type, the table and the range, but not the rows; those must be
    // saved one by one.
    auto op = std::make_unique<OperazioneUndo>(TipoOpUndo::Delete, f.tab, prima, n);
    // Rows are saved before any is deleted, each with the index it has in the full table. For
    // prima 5 and n 3 these are 5, 6 and 7.
    for (int i = 0; i < n; ++i)
        op->SalvaRiga(*f.righe().at(prima + i), prima + i);
    // The index stays the same because the following rows move up after each deletion.
    for (int i = 0; i < n; ++i)
        f.righe().DeleteRiga(prima);
    return op;
}

} // namespace

class OperazioneUndoTest : public QObject
{
    Q_OBJECT

private slots:
    void constructors();
    void deleteRestoresRowsWithTheirNumbersAndRedoDeletesAgain();
    void deleteFromTheEndReinsertsAtTheEnd();
    void insertIsRemovedAndRedoneWithTheSameRows();
    void insertPastTheEndRemovesOnlyExistingRows();
    void modifyWritesBackLastFirst();
    void modifySkipsRowsOutsideTheTable();
    void modifyStyleRestoresOnlyStyleAndHeight();
    void replaceAllRows_data();
    void replaceAllRows();
    void replaceAllNotifiesEveryRow();
    void furtherRowListSnapshot();
    void furtherRowListMissingIsSavedEmpty();
    void viewsHeaderAndModifiedFlag();
    void documentLevelSystemKeys();
    void failuresBuildNoCounterpart_data();
    void failuresBuildNoCounterpart();
    void undoIsNotCancelled();
    void randomEditsUndoneRestoreTheTable();
};

void OperazioneUndoTest::constructors()
{
    Fixture f(3);
    // The flag is set so that the table operation below can be seen to copy it at construction;
    // the later ones copy the cleared flag.
    f.tab->SetModified(true);
    // An operation on the whole document has no table, and -1 marks the absent row and cursor.
    OperazioneUndo documento(TipoOpUndo::Other, &f.cartella);
    QCOMPARE(documento.GetTabDati(), nullptr);
    QCOMPARE(documento.GetCartella(), &f.cartella);
    QCOMPARE(documento.GetPrimaRiga(), -1);
    QCOMPARE(documento.GetPosizioneCursore(), Posizione(-1, -1));

    OperazioneUndo tabella(TipoOpUndo::Other, f.tab);
    QCOMPARE(tabella.GetCartella(), &f.cartella);
    QCOMPARE(tabella.GetPrimaRiga(), 0);
    QCOMPARE(tabella.GetPosizioneCursore(), Posizione(-1, -1));
    QVERIFY(tabella.modificato);

    f.tab->SetModified(false);
    OperazioneUndo cella(TipoOpUndo::Modify, f.tab, 4, 2, 17);
    QCOMPARE(cella.GetPosizioneCursore().riga, 4);
    QCOMPARE(cella.GetPosizioneCursore().colonna, 17);
    QCOMPARE(cella.GetNrRighe(), 2);
    QVERIFY(!cella.modificato);
    // Leaving out the column still gives a cursor, in column 0 of the first row.
    OperazioneUndo riga(TipoOpUndo::Modify, f.tab, 4, 2);
    QCOMPARE(riga.GetPosizioneCursore(), Posizione(0, 4));

    // Without a table there is no document and no cursor, but the row range is kept.
    OperazioneUndo senza(TipoOpUndo::Insert, static_cast<KivDataUnit*>(nullptr), 4, 2, 3);
    QCOMPARE(senza.GetCartella(), nullptr);
    QCOMPARE(senza.GetPrimaRiga(), 4);
    QCOMPARE(senza.GetNrRighe(), 2);
    QCOMPARE(senza.GetPosizioneCursore(), Posizione(-1, -1));
}

void OperazioneUndoTest::deleteRestoresRowsWithTheirNumbersAndRedoDeletesAgain()
{
    Fixture f(10);
    const QStringList prima = f.stato();
    auto op = cancella(f, 5, 3);
    const QStringList dopo = f.stato();
    f.action->clear();

    QVERIFY(op->UndoOperazione());
    QCOMPARE(f.stato(), prima);
    // Rows come back in ascending order and are announced only after insertion, since before it
    // there is no row to announce.
    QCOMPARE(f.action->dopo, notifiche({ 5, 6, 7 }));
    QVERIFY(f.action->prima.isEmpty());
    // Undoing is a change of the document: it stays to be saved.
    QVERIFY(f.cartella.IsModified());
    // Rows back in the table carry no undo position any more.
    for (int i = 5; i < 8; ++i)
        QCOMPARE(f.righe().at(i)->nrRigaUndo, 0);

    // The pointer is borrowed from the operation, which keeps the counterpart for later calls.
    OperazioneUndo* redo = op->GetOperazioneRedo();
    QVERIFY(redo);
    QCOMPARE(redo->GetTipo(), TipoOpUndo::Insert);
    QVERIFY(redo->IsRedo());
    QCOMPARE(redo->GetPrimaRiga(), 5);
    QCOMPARE(redo->GetNrRighe(), 3);
    QVERIFY(redo->UndoOperazione());
    QCOMPARE(f.stato(), dopo);
    // The counterpart builds no counterpart of its own. Undoing again goes through the first
    // operation, so the pair can alternate without growing.
    QCOMPARE(redo->GetOperazioneRedo(), nullptr);

    QVERIFY(op->UndoOperazione());
    QCOMPARE(f.stato(), prima);
    // The second undo keeps the same counterpart object, so a pointer to it stays valid.
    QCOMPARE(op->GetOperazioneRedo(), redo);
}

void OperazioneUndoTest::deleteFromTheEndReinsertsAtTheEnd()
{
    Fixture f(6);
    const QStringList prima = f.stato();
    auto op = cancella(f, 4, 2);
    // With rows 4 and 5 of six gone, the insert position 4 equals the row count, one past the last
    // row.
    QCOMPARE(op->GetPrimaRiga(), f.righe().count());
    QVERIFY(op->UndoOperazione());
    QCOMPARE(f.stato(), prima);
}

void OperazioneUndoTest::insertIsRemovedAndRedoneWithTheSameRows()
{
    Fixture f(5);
    const QStringList prima = f.stato();
    for (int i = 0; i < 2; ++i) {
        TipoRiga riga;
        riga.CampoDatiSet(NcdValore, QStringLiteral("new%1").arg(i));
        f.righe().InsertRigaAt(3 + i, riga, true);
    }
    const QStringList dopo = f.stato();
    // An insert needs no saved rows: start and count are enough to remove them, so the operation
    // can be made after the edit.
    OperazioneUndo op(TipoOpUndo::Insert, f.tab, 3, 2);
    f.action->clear();

    QVERIFY(op.UndoOperazione());
    QCOMPARE(f.stato(), prima);
    // Row 3 is announced twice: once it is removed, the second new row has moved from 4 to 3.
    QCOMPARE(f.action->prima, notifiche({ 3, 3 }));

    OperazioneUndo* redo = op.GetOperazioneRedo();
    QVERIFY(redo);
    QCOMPARE(redo->GetTipo(), TipoOpUndo::Delete);
    // The removed rows are kept in the counterpart, which is how redo returns them with the same
    // unique numbers.
    QCOMPARE(redo->GetRigheUndo().count(), 2);
    QVERIFY(redo->UndoOperazione());
    QCOMPARE(f.stato(), dopo);
    QVERIFY(op.UndoOperazione());
    QCOMPARE(f.stato(), prima);
}

void OperazioneUndoTest::insertPastTheEndRemovesOnlyExistingRows()
{
    Fixture f(5);
    // The range asks for rows 3 to 12 but only 3 and 4 exist. The undo removes those two and still
    // succeeds.
    OperazioneUndo op(TipoOpUndo::Insert, f.tab, 3, 10);
    QVERIFY(op.UndoOperazione());
    QCOMPARE(f.righe().count(), 3);
    QCOMPARE(op.GetOperazioneRedo()->GetRigheUndo().count(), 2);
    // A negative start removes nothing and is not treated as a failure.
    OperazioneUndo negativa(TipoOpUndo::Insert, f.tab, -1, 2);
    QVERIFY(negativa.UndoOperazione());
    QCOMPARE(f.righe().count(), 3);
}

void OperazioneUndoTest::modifyWritesBackLastFirst()
{
    Fixture f(4);
    const QStringList prima = f.stato();
    // One command edits row 2 twice and row 0 once, saving the old row each time.
    OperazioneUndo op(TipoOpUndo::Modify, f.tab, 2, 1);
    const auto modifica = [&](int indice, const QString& valore) {
        // The old row has to be saved before RigaSet overwrites it.
        op.SalvaRiga(*f.righe().at(indice), indice);
        TipoRiga riga(*f.righe().at(indice));
        riga.CampoDatiSet(NcdValore, valore);
        f.righe().RigaSet(indice, riga);
    };
    // The saved values are "r2", "a" and "r0", in that order. Written back last first, row 2 gets
    // "a" and then "r2"; in saving order it would end on "a".
    modifica(2, QStringLiteral("a"));
    modifica(2, QStringLiteral("b"));
    modifica(0, QStringLiteral("c"));
    const QStringList dopo = f.stato();
    f.action->clear();

    QVERIFY(op.UndoOperazione());
    QCOMPARE(f.stato(), prima);
    // Each saved entry is announced before and after its own write, so row 2 appears twice
    // although it is one row.
    QCOMPARE(f.action->prima, notifiche({ 0, 2, 2 }));
    QCOMPARE(f.action->dopo, notifiche({ 0, 2, 2 }));
    QCOMPARE(f.righe().at(2)->nrRigaUndo, 0);
    QCOMPARE(f.righe().at(0)->nrRigaUndo, 0);

    // Redo must end with row 2 at "b" and not at the intermediate "a", so the counterpart has to
    // keep both steps in a usable order.
    QVERIFY(op.GetOperazioneRedo()->UndoOperazione());
    QCOMPARE(f.stato(), dopo);
    QVERIFY(op.UndoOperazione());
    QCOMPARE(f.stato(), prima);
}

void OperazioneUndoTest::modifySkipsRowsOutsideTheTable()
{
    Fixture f(3);
    OperazioneUndo op(TipoOpUndo::Modify, f.tab, 0, 1);
    TipoRiga fuori;
    fuori.CampoDatiSet(NcdValore, QStringLiteral("x"));
    // Index 7 is past the three rows and -1 is before them. Such entries are skipped without a
    // notification, yet the undo succeeds with an empty counterpart.
    op.SalvaRiga(fuori, 7);
    op.SalvaRiga(fuori, -1);
    const QStringList prima = f.stato();
    f.action->clear();
    QVERIFY(op.UndoOperazione());
    QCOMPARE(f.stato(), prima);
    QVERIFY(f.action->prima.isEmpty());
    QVERIFY(f.action->dopo.isEmpty());
    QCOMPARE(op.GetOperazioneRedo()->GetRigheUndo().count(), 0);
}

void OperazioneUndoTest::modifyStyleRestoresOnlyStyleAndHeight()
{
    Fixture f(3);
    OperazioneUndo op(TipoOpUndo::ModifyStyle, f.tab, 1, 1);
    op.SalvaRiga(*f.righe().at(1), 1);
    TipoRiga riga(*f.righe().at(1));
    riga.stileNr = 1024 + 120;
    riga.altezzaDaContenuto = true;
    // The value and the protection change along with the style, to show that undoing a style
    // change leaves both alone.
    riga.CampoDatiSet(NcdValore, QStringLiteral("changed"));
    riga.protezione = TipoRiga::Protetta;
    f.righe().RigaSet(1, riga);
    f.action->clear();

    QVERIFY(op.UndoOperazione());
    const TipoRiga& dopo = *f.righe().at(1);
    QCOMPARE(dopo.stileNr, 0);
    QCOMPARE(dopo.altezzaDaContenuto, false);
    QCOMPARE(dopo.CampoDatiGetString(NcdValore), QStringLiteral("changed"));
    QCOMPARE(dopo.protezione, TipoRiga::Protetta);
    // Restoring a style sends no row notifications, unlike restoring a whole row.
    QVERIFY(f.action->prima.isEmpty());
    QVERIFY(f.action->dopo.isEmpty());

    QVERIFY(op.GetOperazioneRedo()->UndoOperazione());
    QCOMPARE(f.righe().at(1)->stileNr, 1024 + 120);
    QCOMPARE(f.righe().at(1)->altezzaDaContenuto, true);
}

void OperazioneUndoTest::replaceAllRows_data()
{
    // The type travels as an int and is cast back in the test, so the enum needs no registration
    // as a test data type.
    QTest::addColumn<int>("tipo");
    QTest::newRow("without notifications") << int(TipoOpUndo::ReplaceAllRigheNoNotify);
    QTest::newRow("with notifications") << int(TipoOpUndo::ReplaceAllRighe);
}

void OperazioneUndoTest::replaceAllRows()
{
    QFETCH(int, tipo);
    Fixture f(5);
    const QStringList prima = f.stato();
    OperazioneUndo op(static_cast<TipoOpUndo>(tipo), f.tab);
    // The snapshot of the whole list has to be taken before the first edit.
    op.SetRigheUndo(f.righe());
    f.righe().DeleteRiga(0);
    f.righe().DeleteRiga(0);
    TipoRiga nuova;
    nuova.CampoDatiSet(NcdValore, QStringLiteral("n"));
    f.righe().AddRiga(nuova, true);
    const QStringList dopo = f.stato();
    // The text snapshot does not show nrUnicoUltimo, so it is compared separately: redo must bring
    // it back together with the rows.
    const qint64 ultimo = f.righe().nrUnicoUltimo;

    QVERIFY(op.UndoOperazione());
    QCOMPARE(f.stato(), prima);
    QVERIFY(op.GetOperazioneRedo()->UndoOperazione());
    QCOMPARE(f.stato(), dopo);
    QCOMPARE(f.righe().nrUnicoUltimo, ultimo);
    QVERIFY(op.UndoOperazione());
    QCOMPARE(f.stato(), prima);
}

void OperazioneUndoTest::replaceAllNotifiesEveryRow()
{
    Fixture f(2);
    OperazioneUndo op(TipoOpUndo::ReplaceAllRighe, f.tab);
    op.SetRigheUndo(f.righe());
    f.righe().AddRiga(TipoRiga(), true);
    f.action->clear();
    QVERIFY(op.UndoOperazione());
    // The three rows present are announced before the replacement, the two restored ones after it.
    // The lists differ in length because the row counts do.
    QCOMPARE(f.action->prima, notifiche({ 0, 1, 2 }));
    QCOMPARE(f.action->dopo, notifiche({ 0, 1 }));

    f.action->clear();
    OperazioneUndo muta(TipoOpUndo::ReplaceAllRigheNoNotify, f.tab);
    muta.SetRigheUndo(f.righe());
    QVERIFY(muta.UndoOperazione());
    QVERIFY(f.action->prima.isEmpty());
    QVERIFY(f.action->dopo.isEmpty());
}

void OperazioneUndoTest::furtherRowListSnapshot()
{
    Fixture f(3);
    RigaList& templates = *f.tab->GetRigheMap(RigaList::ListaTemplates);
    TipoRiga riga;
    riga.CampoDatiSet(NcdValore, QStringLiteral("t0"));
    templates.AddRiga(riga, true);
    const QStringList prima = f.stato(RigaList::ListaTemplates);
    const QStringList base = f.stato();

    ContenitoreUndo comando(&f.cartella, AppText(AppText::UNDO_MODIFICA, -1));
    // This call takes the snapshot itself, so it must come before the edits to the list. The
    // command container supplies the operation, and the test does not delete it.
    OperazioneUndo* op = comando.AddUndoExamples(f.tab, RigaList::ListaTemplates);
    QCOMPARE(op->GetTipo(), TipoOpUndo::ReplaceAllRigheEsempi);
    // The snapshot carries the id of its list, which tells the undo which list of the table to
    // replace.
    QCOMPARE(op->GetRigheUndo().tipoLista, int(RigaList::ListaTemplates));
    riga.CampoDatiSet(NcdValore, QStringLiteral("t1"));
    templates.AddRiga(riga, true);
    templates.DeleteRiga(0);
    const QStringList dopo = f.stato(RigaList::ListaTemplates);

    QVERIFY(op->UndoOperazione());
    QCOMPARE(f.stato(RigaList::ListaTemplates), prima);
    // The main rows must stay untouched when another list is replaced.
    QCOMPARE(f.stato(), base);
    QVERIFY(op->GetOperazioneRedo()->UndoOperazione());
    QCOMPARE(f.stato(RigaList::ListaTemplates), dopo);
}

void OperazioneUndoTest::furtherRowListMissingIsSavedEmpty()
{
    Fixture f(3);
    ContenitoreUndo comando(&f.cartella, AppText(AppText::UNDO_MODIFICA, -1));
    OperazioneUndo* op = comando.AddUndoExamples(f.tab, RigaList::ListaArchivio);
    // Taking the snapshot does not create the list.
    QVERIFY(!f.tab->ContainsListId(RigaList::ListaArchivio));
    QCOMPARE(op->GetRigheUndo().tipoLista, int(RigaList::ListaArchivio));
    QCOMPARE(op->GetRigheUndo().count(), 0);

    // GetRigheMap creates a list that does not exist yet, which is why the check above uses
    // ContainsListId. After the undo the list is there but empty.
    f.tab->GetRigheMap(RigaList::ListaArchivio)->AddRiga(TipoRiga(), true);
    QVERIFY(op->UndoOperazione());
    QCOMPARE(f.tab->GetRigheMap(RigaList::ListaArchivio)->count(), 0);
    QVERIFY(op->GetOperazioneRedo()->UndoOperazione());
    QCOMPARE(f.tab->GetRigheMap(RigaList::ListaArchivio)->count(), 1);
}

void OperazioneUndoTest::viewsHeaderAndModifiedFlag()
{
    Fixture f(2);
    f.tab->SetHeader(QStringLiteral("Before"));
    // Views are edited on a copy and set back on the table.
    ColonneVisteContainer vistePrima(f.tab->GetVisteList());
    vistePrima.SetTestoRiservato(0, QStringLiteral("old views"));
    f.tab->SetVisteList(vistePrima);

    OperazioneUndo op(TipoOpUndo::Other, f.tab);
    QVERIFY(!op.modificato);
    // This type holds no rows. It restores the optional parts that were filled in, here the header
    // and the views.
    op.headerSalvato = std::make_unique<QString>(f.tab->GetHeader());
    op.visteListSalvata = std::make_unique<ColonneVisteContainer>(f.tab->GetVisteList());

    f.tab->SetHeader(QStringLiteral("After"));
    ColonneVisteContainer visteDopo(f.tab->GetVisteList());
    visteDopo.SetTestoRiservato(0, QStringLiteral("new views"));
    f.tab->SetVisteList(visteDopo);
    f.tab->SetModified(true);

    QVERIFY(op.UndoOperazione());
    QCOMPARE(f.tab->GetHeader(), QStringLiteral("Before"));
    QCOMPARE(f.tab->GetVisteList().GetTestoRiservato(0), QStringLiteral("old views"));
    // The table returns to the flag saved in the operation, while the document becomes modified
    // because the undo itself has to be saved.
    QVERIFY(!f.tab->IsModified());
    QVERIFY(f.cartella.IsModified());

    OperazioneUndo* redo = op.GetOperazioneRedo();
    // The counterpart took the flag before the undo changed it, so redo marks the table modified
    // again.
    QVERIFY(redo->modificato);
    QVERIFY(redo->UndoOperazione());
    QCOMPARE(f.tab->GetHeader(), QStringLiteral("After"));
    QCOMPARE(f.tab->GetVisteList().GetTestoRiservato(0), QStringLiteral("new views"));
    QVERIFY(f.tab->IsModified());

    // Undone while the table shows its name, redo gives it no header of its
    // own: a later rename still changes its title.
    OperazioneUndo cleared(TipoOpUndo::Other, f.tab);
    cleared.headerSalvato = std::make_unique<QString>(QStringLiteral("Before"));
    f.tab->SetName(QStringLiteral("Orders"));
    f.tab->SetHeader(QString());
    QVERIFY(cleared.UndoOperazione());
    QCOMPARE(f.tab->GetHeader(), QStringLiteral("Before"));
    QVERIFY(cleared.GetOperazioneRedo()->UndoOperazione());
    // While no own header is set, GetHeader answers with the table name. Had the counterpart saved
    // that answer, "Orders" would have become a fixed header and the rename would not show.
    QCOMPARE(f.tab->GetOwnHeader(), QString());
    f.tab->SetName(QStringLiteral("Renamed"));
    QCOMPARE(f.tab->GetHeader(), QStringLiteral("Renamed"));
}

void OperazioneUndoTest::documentLevelSystemKeys()
{
    Fixture f(0);
    // The operation below gets only the document, so it must find this table, number 50, by
    // itself.
    auto* sys = new KDTabDati(&f.cartella, 50);
    f.cartella.AddKivDataUnit(sys);
    RigaList& chiavi = *sys->GetRigheMap(RigaList::ListaBase);
    const QString sezione = QStringLiteral("TEST");
    chiavi.SysKey_SetValue(
        QStringLiteral("one"), sezione, QStringLiteral("G"), QStringLiteral("K"));
    f.cartella.SetModified(false);

    OperazioneUndo op(TipoOpUndo::Other, &f.cartella);
    // A copy of the whole list, taken while the key still holds "one".
    op.sysKeySalvate = std::make_unique<RigaList>(chiavi);
    chiavi.SysKey_SetValue(
        QStringLiteral("two"), sezione, QStringLiteral("G"), QStringLiteral("K"));

    QVERIFY(op.UndoOperazione());
    QString valore;
    QVERIFY(chiavi.SysKey_GetValue(valore, sezione, QStringLiteral("G"), QStringLiteral("K")));
    QCOMPARE(valore, QStringLiteral("one"));
    QVERIFY(f.cartella.IsModified());

    // The counterpart holds the same keys with the values they had.
    QVERIFY(op.GetOperazioneRedo()->sysKeySalvate);
    QVERIFY(op.GetOperazioneRedo()->UndoOperazione());
    QVERIFY(chiavi.SysKey_GetValue(valore, sezione, QStringLiteral("G"), QStringLiteral("K")));
    QCOMPARE(valore, QStringLiteral("two"));
}

void OperazioneUndoTest::failuresBuildNoCounterpart_data()
{
    QTest::addColumn<int>("tipo");
    QTest::addColumn<bool>("conTabella");
    // These types work on table rows and cannot run without a table.
    for (int t : { 1, 2, 3, 4, 5, 6, 9 })
        QTest::addRow("type %d without table", t) << t << false;
    // Having a table is not enough when no row was ever saved. This differs from saved rows that
    // all lie outside the table, where the undo succeeds.
    QTest::newRow("modify without rows") << 3 << true;
    QTest::newRow("style without rows") << 9 << true;
    QTest::newRow("unknown type 8") << 8 << true;
    QTest::newRow("unknown type 0") << 0 << true;
}

void OperazioneUndoTest::failuresBuildNoCounterpart()
{
    QFETCH(int, tipo);
    QFETCH(bool, conTabella);
    Fixture f(3);
    const QStringList prima = f.stato();
    KivDataUnit* tabella = conTabella ? f.tab : nullptr;
    OperazioneUndo op(static_cast<TipoOpUndo>(tipo), tabella, 0, 1);
    QVERIFY(!op.UndoOperazione());
    // A failed undo must change nothing: no counterpart, the same rows, and a document still
    // unmodified.
    QCOMPARE(op.GetOperazioneRedo(), nullptr);
    QCOMPARE(f.stato(), prima);
    QVERIFY(!f.cartella.IsModified());
}

void OperazioneUndoTest::undoIsNotCancelled()
{
    Fixture f(40);
    WaitTool tool;
    // Declared after the tool, so it is destroyed while the tool still exists.
    ScopedManagers managers;
    managers.set(&tool);
    // The user asks to stop as soon as any progress is shown.
    connect(&tool, &WaitTool::stateChanged, &tool, &WaitTool::Cancel);
    // Both signals are connected, so a cancel request arrives whichever one comes first. Undo must
    // ignore it, since stopping halfway would leave only part of the 40 rows restored.
    connect(&tool, &WaitTool::started, &tool, &WaitTool::Cancel);
    const QStringList prima = f.stato();
    auto op = cancella(f, 0, 40);
    QVERIFY(op->UndoOperazione());
    managers.restore();
    QCOMPARE(f.stato(), prima);
}

void OperazioneUndoTest::randomEditsUndoneRestoreTheTable()
{
    // Fixed seeds make the same edits on each run, so a failure can be repeated.
    for (quint32 seme : { 1u, 7u, 42u, 2024u }) {
        Fixture f(6);
        StoriaUndo& storia = f.cartella.GetStoriaUndo();
        // The limit lies above the 25 commands made below, so none is dropped and the first state
        // can be reached.
        storia.SetNrMaxUndo(30);
        QRandomGenerator rng(seme);
        const QStringList iniziale = f.stato();
        const int passi = 25;
        for (int passo = 0; passo < passi; ++passo) {
            auto* comando = new ContenitoreUndo(&f.cartella, AppText(AppText::UNDO_MODIFICA, -1));
            const int n = f.righe().count();
            // An empty table allows only an insert, as there is no row to delete or modify.
            const int scelta = n == 0 ? 0 : int(rng.bounded(3));
            if (scelta == 0) {
                // The upper bound is exclusive, so n + 1 also allows at == n, which appends.
                const int at = int(rng.bounded(n + 1));
                const int quante = 1 + int(rng.bounded(3));
                for (int i = 0; i < quante; ++i) {
                    TipoRiga riga;
                    riga.CampoDatiSet(NcdValore, QStringLiteral("s%1i%2").arg(passo).arg(i));
                    f.righe().InsertRigaAt(at + i, riga, true);
                }
                comando->AddUndo(TipoOpUndo::Insert, f.tab, at, quante);
            } else if (scelta == 1) {
                const int at = int(rng.bounded(n));
                // The count never runs past the end: with 6 rows and at 5, bounded(1) gives 0 and
                // one row is deleted.
                const int quante = 1 + int(rng.bounded(qMin(3, n - at)));
                OperazioneUndo* op = comando->AddUndo(TipoOpUndo::Delete, f.tab, at, quante);
                for (int i = 0; i < quante; ++i)
                    op->SalvaRiga(*f.righe().at(at + i), at + i);
                for (int i = 0; i < quante; ++i)
                    f.righe().DeleteRiga(at);
            } else {
                OperazioneUndo* op = comando->AddUndo(TipoOpUndo::Modify, f.tab, 0, 1);
                // Both picks can hit the same row, which then needs the two saved versions written
                // back in reverse order.
                for (int k = 0; k < 2; ++k) {
                    const int at = int(rng.bounded(n));
                    op->SalvaRiga(*f.righe().at(at), at);
                    TipoRiga riga(*f.righe().at(at));
                    riga.CampoDatiSet(NcdValore, QStringLiteral("s%1m%2").arg(passo).arg(k));
                    f.righe().RigaSet(at, riga);
                }
            }
            // The command is handed to the history and not deleted here.
            QVERIFY(storia.AggiungiRilasciaOperazioneUndo(comando));
        }
        const QStringList finale = f.stato();
        // Steps back through all the commands at once, so positions recorded by early commands
        // must fit again after later ones are undone.
        for (int passo = 0; passo < passi; ++passo)
            QVERIFY(storia.UndoOperazione());
        QCOMPARE(f.stato(), iniziale);
        for (int passo = 0; passo < passi; ++passo)
            QVERIFY(storia.RedoOperazione());
        QCOMPARE(f.stato(), finale);
    }
}

KIVARA_REGISTER_TEST(OperazioneUndoTest)

#include "tst_operazioneundo.moc"
