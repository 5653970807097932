/*
 * Checks the tables a document derives from a source table, and how their rows travel between copy
 * and source. The CreateTabDati functions copy a list of the source, or just its columns, into the
 * main list of a table with a reserved, given or free id. SalvaRigheEsempi carries a modified copy
 * back to the list it came from, and UpdateRigheEsempi reloads copies from their source. Both
 * depend on the copy knowing its source table and its list number, so several tests remove the
 * latter. Saving and undo rely on the same write-back, so edits still open in a copy are not lost.
 */
#include "base/document/kivaction.h"
#include "base/document/kivcartella.h"
#include "base/prompt/opzionicreacartella.h"
#include "base/services/appmsg.h"
#include "base/services/msgmgr.h"
#include "base/services/tipomessaggio.h"
#include "base/tables/colonnalist.h"
#include "base/tables/colonnevistecontainer.h"
#include "base/tables/kdtabdati.h"
#include "base/tables/kivdataunit.h"
#include "base/tables/tipocolonna.h"
#include "base/undo/operazioneundo.h"
#include "base/undo/tipoopundo.h"
#include "devtools/testregistry.h"
#include "tests/support/documentbuilder.h"
#include "tests/support/documentfile.h"
#include "tests/support/scopedmanagers.h"

#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

// Id of the table the copies are made from.
constexpr int Fonte = 103;
// Field holding the row text. It is also the first key field and the only column of the view, so
// one number serves to check rows, keys and columns.
constexpr int Testo = 1011;

// A different gruppo gives a document of another kind, which differencesWithOtherDocument needs in
// order to be refused.
OpzioniCreaCartella options(int gruppo = 100)
{
    OpzioniCreaCartella opzioni(CartellaAppDes(gruppo, 110, 130));
    opzioni.lingua = QLocale::c();
    return opzioni;
}

// Appends straight to the row container, past the table's CampoDatiSet. Tests use this to change a
// list without making an edit on the table; editFirstRow is the way to make a real one.
void addRows(RigaList& lista, const QStringList& texts)
{
    for (const QString& text : texts) {
        auto riga = std::make_unique<TipoRiga>();
        riga->CampoDatiSet(Testo, text);
        lista.listaRighe.push_back(std::move(riga));
    }
}

QStringList texts(const RigaList& lista)
{
    QStringList out;
    for (int i = 0; i < lista.count(); ++i)
        out.append(lista.at(i)->CampoDatiGetString(Testo));
    return out;
}

// Asks for the list by id first, so an absent list reads as empty instead of being dereferenced.
QStringList texts(KDTabDati* tabella, int lista = RigaList::ListaBase)
{
    return tabella->ContainsListId(lista) ? texts(*tabella->GetRigheMap(lista)) : QStringList();
}

// A document with a transactions table: main rows, templates (list 2),
// archive (list 3), a view and two key fields.
// A unit that is not a table.
class Unit : public KivDataUnit
{
    Q_OBJECT

public:
    // Its purpose is to occupy an id, so that tests can see what happens when a copy is wanted
    // under that id.
    Unit(KivCartella* cartella, int id)
        : KivDataUnit(cartella, id)
    {
    }
    int GetTipoDataUnit() const override { return 2; }
};

// Gives the source table something different in each part a copy can take over: three main rows,
// one template, two archive rows, a header, a view and two keys. Expected texts therefore show
// which list a copy was filled from.
std::unique_ptr<KivCartella> newDocument(int gruppo = 100)
{
    auto cartella = DocumentBuilder(options(gruppo))
                        .systemKeys()
                        .table(Fonte, QStringLiteral("Transactions"))
                        .row({ { Testo, QStringLiteral("a") } })
                        .row({ { Testo, QStringLiteral("b") } })
                        .row({ { Testo, QStringLiteral("c") } })
                        .build();
    cartella->GetDatiBase().SetTipo(options(gruppo).tipo);
    KDTabDati* tabella = cartella->GetTabDati(Fonte);
    tabella->SetHeader(QStringLiteral("Journal"));
    ColonneVisteContainer viste;
    ColonnaList vista;
    vista.SetNrVista(1);
    vista.SetNomeVista(QStringLiteral("Base"), true);
    TipoColonna colonna(true);
    colonna.SetNrCampoDati(Testo);
    colonna.SetNomeCampo(QStringLiteral("Description"));
    colonna.SetNomeCampoXML(QStringLiteral("Description"));
    vista.append(colonna);
    viste.SetVista(vista);
    tabella->SetVisteList(viste);
    // The two keys differ, so an extract that mixed them up or dropped one would be noticed.
    tabella->NrCampoChiaveSet(Testo);
    tabella->NrCampoChiaveSet2(1010);
    addRows(*tabella->GetRigheMap(RigaList::ListaTemplates), { "template" });
    addRows(*tabella->GetRigheMap(RigaList::ListaArchivio), { "old 1", "old 2" });
    // Building the document counts as changes. Clearing the flag last means that a later
    // IsModified reflects only what the test did.
    cartella->SetModified(false);
    return cartella;
}

// Edits through the table, which marks it modified. A failing QVERIFY leaves only this helper, so
// the calling test runs on with the failure already recorded.
void editFirstRow(KDTabDati* tabella, const QString& text)
{
    QString valore = text;
    QVERIFY(tabella->CampoDatiSet(0, Testo, valore));
}

} // namespace

// Extracts, memorized texts, archives, empty copies and the differences
// table of a document, and the way edited copies reach their source lists.
class KivCartellaCopieTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void extractTwiceReusesTable();
    void extractOfExtractIsUnchanged();
    void memorizedTextWithoutTemplatesHasOneEmptyRow();
    void archiveShowsChosenList();
    void refused_data();
    void refused();
    void editedCopyIsWrittenBack();
    void copyWithoutListIsNeverWrittenOverMainRows();
    void copyReadFromFileKeepsItsRowsOnRefresh();
    void refreshOnlyMatchingCopy();
    void temporaryCopiesTakeFreeIds();
    void copyUnderAnIdThatNamesNoTable();
    void savedFileHoldsMemorizedTextEdits();
    void undoOfTemplatesRefreshesCopy();
    void differencesTable();
    void differencesWithOtherDocument();

private:
    QStringList messageKeys() const;
    // Declared before managers and so destroyed after it: the manager object outlives the scope
    // that installed it.
    std::unique_ptr<MsgMgr> messages;
    ScopedManagers managers;
};

// A new manager for each test keeps messages of an earlier test out of messageKeys().
void KivCartellaCopieTest::init()
{
    messages = std::make_unique<MsgMgr>();
    messages->SetTestMode(true);
    managers.set(messages.get());
}

void KivCartellaCopieTest::cleanup()
{
    // The previous manager has to be back in place before this one is destroyed, or the installed
    // pointer would dangle.
    managers.restore();
    messages.reset();
}

QStringList KivCartellaCopieTest::messageKeys() const
{
    QStringList keys;
    for (const TipoMessaggio& m : messages->GetListaMessaggi())
        keys.append(m.testo);
    return keys;
}

void KivCartellaCopieTest::extractTwiceReusesTable()
{
    auto cartella = newDocument();
    KDTabDati* primo = cartella->CreateTabDatiSelezione(Fonte);
    QVERIFY(primo);
    // The source loses row c between the two calls, so the second result shows whether the extract
    // was filled again or just returned as it was.
    cartella->GetTabDati(Fonte)->GetRigheMap(RigaList::ListaBase)->listaRighe.pop_back();
    KDTabDati* secondo = cartella->CreateTabDatiSelezione(Fonte);

    QCOMPARE(secondo, primo);
    // A second extract table would raise the count to 4.
    QCOMPARE(cartella->GetKivDataUnitCount(), 3);
    QCOMPARE(texts(secondo), (QStringList { "a", "b" }));
    QCOMPARE(secondo->GetId(), 1000);
    QCOMPARE(secondo->GetOrdineVisualizzazione(), 990);
    QCOMPARE(secondo->GetNameXML(), QStringLiteral("Extract"));
    QCOMPARE(secondo->GetHeader(), QStringLiteral("Extract (Journal)"));
    // The extract names its source here, while its origin table stays 0. The memorized-text copy
    // does hold the source as its origin.
    QCOMPARE(secondo->GetIdTabellaCopia(), Fonte);
    QCOMPARE(secondo->GetIdTabellaOrigine(), 0);
    QCOMPARE(secondo->NrCampoChiaveGet(), Testo);
    QCOMPARE(secondo->NrCampoChiaveGet2(), 1010);
    QVERIFY(secondo->ExistColonna(Testo));
    QVERIFY(secondo->IsVisibile());
    QVERIFY(!secondo->IsSalvaConRighe());
    const RigaList& righe = *secondo->GetRigheMap(RigaList::ListaBase);
    for (int i = 0; i < righe.count(); ++i) {
        // Extract rows are protected and remember where they came from: row 1, "b", points to
        // table 103, row 1.
        QVERIFY(righe.at(i)->protezione != TipoRiga::NonProtetta);
        QCOMPARE(righe.at(i)->posizioneOrigine().nrTabella, Fonte);
        QCOMPARE(righe.at(i)->posizioneOrigine().nrRiga, i);
    }
    // Extracts are not part of the document: nothing to save.
    QVERIFY(!cartella->IsModified());
}

// Table 1000 is the extract itself, so asking for an extract of it returns the same table and does
// not refill it. The row removed beforehand shows this, since a refill from the source would bring
// "c" back.
void KivCartellaCopieTest::extractOfExtractIsUnchanged()
{
    auto cartella = newDocument();
    KDTabDati* estratto = cartella->CreateTabDatiSelezione(Fonte);
    estratto->GetRigheMap(RigaList::ListaBase)->listaRighe.pop_back();
    QCOMPARE(cartella->CreateTabDatiSelezione(1000), estratto);
    QCOMPARE(texts(estratto), (QStringList { "a", "b" }));
}

// An empty template list still gives a table with one blank row. The expected list holds one empty
// string, which is not the same as no rows at all.
void KivCartellaCopieTest::memorizedTextWithoutTemplatesHasOneEmptyRow()
{
    auto cartella = newDocument();
    cartella->GetTabDati(Fonte)->GetRigheMap(RigaList::ListaTemplates)->EveryDelete();
    KDTabDati* esempi = cartella->CreateTabDatiEsempi(Fonte);
    QVERIFY(esempi);
    QCOMPARE(esempi->GetId(), 1001);
    QCOMPARE(texts(esempi), QStringList { QString() });
    QCOMPARE(esempi->GetHeader(), QStringLiteral("Memorized text (Journal)"));
    QCOMPARE(esempi->GetOrdineVisualizzazione(), 991);
    // Source table and list number together form the address to which SalvaRigheEsempi writes
    // edits back.
    QCOMPARE(esempi->GetIdTabellaOrigine(), Fonte);
    QCOMPARE(esempi->GetIdListaCopia(), int(RigaList::ListaTemplates));
    QVERIFY(esempi->IsVisibile());
}

// Table 1002 serves whichever list is asked for. A second call with the templates list refills the
// same object, replacing "old 1" and "old 2", and does not create the memorized-text table 1001.
void KivCartellaCopieTest::archiveShowsChosenList()
{
    auto cartella = newDocument();
    KDTabDati* archivio = cartella->CreateTabDatiArchivio(Fonte, RigaList::ListaArchivio);
    QVERIFY(archivio);
    QCOMPARE(archivio->GetId(), 1002);
    QCOMPARE(texts(archivio), (QStringList { "old 1", "old 2" }));
    QCOMPARE(archivio->GetHeader(), QStringLiteral("Archive (Journal)"));
    QCOMPARE(archivio->GetOrdineVisualizzazione(), 992);
    QCOMPARE(archivio->GetIdListaCopia(), int(RigaList::ListaArchivio));
    // An archive of the templates is still the archive table.
    KDTabDati* dueVolte = cartella->CreateTabDatiArchivio(Fonte, RigaList::ListaTemplates);
    QCOMPARE(dueVolte, archivio);
    QCOMPARE(texts(archivio), QStringList { "template" });
    QVERIFY(!cartella->GetTabDati(1001));
}

// Each row is a small command: the first word picks the function and the rest is the table id,
// except for "archive list 1", which has a branch of its own.
void KivCartellaCopieTest::refused_data()
{
    QTest::addColumn<QString>("what");
    QTest::newRow("archive of the archive") << "archive 1002";
    QTest::newRow("archive of memorized texts") << "archive 1001";
    QTest::newRow("archive of an extract") << "archive 1000";
    QTest::newRow("archive of the main list") << "archive list 1";
    QTest::newRow("memorized texts of memorized texts") << "templates 1001";
    QTest::newRow("memorized texts of an extract") << "templates 1000";
    QTest::newRow("missing table") << "templates 999";
    QTest::newRow("empty copy of a missing table") << "empty 999";
    QTest::newRow("extract of a missing table") << "extract 999";
}

void KivCartellaCopieTest::refused()
{
    QFETCH(QString, what);
    auto cartella = newDocument();
    // The three copies are made first so that tables 1000, 1001 and 1002 exist. A refusal then
    // comes from the kind of table, not from its absence.
    QVERIFY(cartella->CreateTabDatiSelezione(Fonte));
    QVERIFY(cartella->CreateTabDatiEsempi(Fonte));
    QVERIFY(cartella->CreateTabDatiArchivio(Fonte, RigaList::ListaArchivio));
    const int units = cartella->GetKivDataUnitCount();

    // A non-null marker that is never dereferenced: if a command matched no branch, the check for
    // null would fail instead of passing by accident.
    KDTabDati* result = reinterpret_cast<KDTabDati*>(1);
    // Has to come before the general archive branch, where "list 1" would turn into the number 0.
    if (what == QLatin1String("archive list 1"))
        result = cartella->CreateTabDatiArchivio(Fonte, RigaList::ListaBase);
    else if (what.startsWith(QLatin1String("archive")))
        result = cartella->CreateTabDatiArchivio(what.section(' ', 1).toInt(), 3);
    else if (what.startsWith(QLatin1String("templates")))
        result = cartella->CreateTabDatiEsempi(what.section(' ', 1).toInt());
    else if (what.startsWith(QLatin1String("empty")))
        result = cartella->CreateTabDatiCopiaVuota(151, what.section(' ', 1).toInt());
    else if (what.startsWith(QLatin1String("extract")))
        result = cartella->CreateTabDatiSelezione(what.section(' ', 1).toInt());
    QVERIFY(!result);
    // A refusal must not leave a half-made table in the document.
    QCOMPARE(cartella->GetKivDataUnitCount(), units);
}

void KivCartellaCopieTest::editedCopyIsWrittenBack()
{
    auto cartella = newDocument();
    KDTabDati* fonte = cartella->GetTabDati(Fonte);
    KDTabDati* esempi = cartella->CreateTabDatiEsempi(Fonte);
    // Starts from an unmodified copy, so that the first SalvaRigheEsempi has nothing to write.
    esempi->SetModified(false);

    // A copy that is not modified is not written back.
    addRows(*fonte->GetRigheMap(RigaList::ListaTemplates), { "added in the source" });
    cartella->SalvaRigheEsempi();
    QCOMPARE(texts(fonte, RigaList::ListaTemplates),
        (QStringList { "template", "added in the source" }));

    editFirstRow(esempi, QStringLiteral("edited"));
    QVERIFY(esempi->IsModified());
    // An edit in the copy also marks the document modified, because it will end up in the source's
    // templates.
    QVERIFY(cartella->IsModified());
    cartella->SalvaRigheEsempi();
    // The write-back replaces the whole list. "added in the source" disappears because the copy
    // was filled before that row existed.
    QCOMPARE(texts(fonte, RigaList::ListaTemplates), QStringList { "edited" });
    QCOMPARE(
        fonte->GetRigheMap(RigaList::ListaTemplates)->tipoLista, int(RigaList::ListaTemplates));
    // The rows come from the copy's main list but must land only in the templates, leaving the
    // source's main rows and the list's own type as they were.
    QCOMPARE(texts(fonte), (QStringList { "a", "b", "c" }));
    QVERIFY(!esempi->IsModified());
}

void KivCartellaCopieTest::copyWithoutListIsNeverWrittenOverMainRows()
{
    // A memorized-text table read back from a file knows its source but not
    // the list it showed.
    auto cartella = newDocument();
    KDTabDati* esempi = cartella->CreateTabDatiEsempi(Fonte);
    esempi->SetIdListaCopia(0);
    editFirstRow(esempi, QStringLiteral("edited"));
    cartella->SalvaRigheEsempi();
    // Two zeros ask for a refresh of the copies without restriction to a table or list. This copy
    // names no list, so it is skipped and keeps its edit.
    cartella->UpdateRigheEsempi(0, 0);
    KDTabDati* fonte = cartella->GetTabDati(Fonte);
    QCOMPARE(texts(fonte), (QStringList { "a", "b", "c" }));
    QCOMPARE(texts(fonte, RigaList::ListaTemplates), QStringList { "template" });
    // List 0 must not come into being in the source as a side effect of the two calls.
    QCOMPARE(fonte->GetRigheMapId(), (QList<int> { 1, 2, 3 }));
    QCOMPARE(texts(esempi), QStringList { "edited" });
}

void KivCartellaCopieTest::copyReadFromFileKeepsItsRowsOnRefresh()
{
    // A file may hold a memorized-text table saved with its rows: read back it
    // names its source table but no list. A refresh (as after a merge) must
    // not empty it from a list the source never had, nor give the source one.
    QTemporaryDir dir;
    auto cartella = newDocument();
    KDTabDati* esempi = cartella->CreateTabDatiEsempi(Fonte);
    // Normally the copy is not written to the file; this forces its rows in.
    esempi->SetSalvaConRighe(true);
    // This row exists only in the copy, so a refresh from the source would visibly drop it.
    addRows(*esempi->GetRigheMap(RigaList::ListaBase), { "kept" });
    // Without this, saving could write the copy back, and "kept" would join the source's
    // templates.
    esempi->SetModified(false);
    QString errore;
    const auto letta = saveAndReload(*cartella, dir.filePath(QStringLiteral("books.ac2")),
        DocumentBuilder(options()), &errore);
    QVERIFY2(letta, qPrintable(errore));
    KDTabDati* riletta = letta->GetTabDati(1001);
    QVERIFY(riletta);
    QCOMPARE(riletta->GetIdTabellaOrigine(), Fonte);
    // The file keeps the source table but not the list number, and this is what makes the copy
    // unfit for refresh and write-back.
    QCOMPARE(riletta->GetIdListaCopia(), 0);
    QCOMPARE(texts(riletta), (QStringList { "template", "kept" }));

    letta->UpdateRigheEsempi(0, 0);
    QCOMPARE(texts(riletta), (QStringList { "template", "kept" }));
    editFirstRow(riletta, QStringLiteral("edited"));
    letta->SalvaRigheEsempi();
    KDTabDati* fonte = letta->GetTabDati(Fonte);
    QCOMPARE(fonte->GetRigheMapId(), (QList<int> { 1, 2, 3 }));
    QCOMPARE(texts(fonte, RigaList::ListaTemplates), QStringList { "template" });
    // The edit stays in the copy, since without a list number there is nowhere to write it.
    QCOMPARE(texts(riletta), (QStringList { "edited", "kept" }));
}

void KivCartellaCopieTest::refreshOnlyMatchingCopy()
{
    auto cartella = newDocument();
    KDTabDati* esempi = cartella->CreateTabDatiEsempi(Fonte);
    KDTabDati* archivio = cartella->CreateTabDatiArchivio(Fonte, RigaList::ListaArchivio);
    KDTabDati* fonte = cartella->GetTabDati(Fonte);
    addRows(*fonte->GetRigheMap(RigaList::ListaTemplates), { "new template" });
    addRows(*fonte->GetRigheMap(RigaList::ListaArchivio), { "old 3" });

    // Both arguments must match: the archive shows list 3 and is reloaded, while the memorized
    // texts come from the same table but another list and stay as they were.
    cartella->UpdateRigheEsempi(Fonte, RigaList::ListaArchivio);
    QCOMPARE(texts(archivio), (QStringList { "old 1", "old 2", "old 3" }));
    QCOMPARE(texts(esempi), QStringList { "template" });
    // Reloading is not an edit. If it set the flag, the next SalvaRigheEsempi would write the copy
    // back for no reason.
    QVERIFY(!archivio->IsModified());

    cartella->UpdateRigheEsempi(0, 0);
    QCOMPARE(texts(esempi), (QStringList { "template", "new template" }));
}

// Temporary copies count up from 22000 and are new tables on each call, whereas
// CreateTabDatiCopiaVuota reuses the table under the given id. Both bring over the columns but no
// rows.
void KivCartellaCopieTest::temporaryCopiesTakeFreeIds()
{
    auto cartella = newDocument();
    KDTabDati* primo = cartella->CreateTabDatiCopiaVuotaTemp(Fonte);
    KDTabDati* secondo = cartella->CreateTabDatiCopiaVuotaTemp(Fonte);
    QVERIFY(primo && secondo);
    QCOMPARE(primo->GetId(), 22000);
    QCOMPARE(secondo->GetId(), 22001);
    QCOMPARE(secondo->GetNrRighe(), 0);
    QVERIFY(secondo->ExistColonna(Testo));
    QVERIFY(!secondo->IsVisibile());
    QVERIFY(!secondo->IsSalvaConRighe());
    QVERIFY(!cartella->CreateTabDatiCopiaVuotaTemp(999));

    // An empty copy under a caller's id keeps the caller's name.
    KDTabDati* vuota = cartella->CreateTabDatiCopiaVuota(151, Fonte);
    vuota->SetName(QStringLiteral("Card"));
    addRows(*vuota->GetRigheMap(RigaList::ListaBase), { "x" });
    // The second call returns the same table, emptied of "x" but still called "Card".
    QCOMPARE(cartella->CreateTabDatiCopiaVuota(151, Fonte), vuota);
    QCOMPARE(vuota->GetName(), QStringLiteral("Card"));
    QCOMPARE(vuota->GetNrRighe(), 0);
}

// The document finds a unit by the first of its id: a table added under an
// id that a unit that is no table holds could never be found again, and
// each engine run would add one more. No copy is made there.
void KivCartellaCopieTest::copyUnderAnIdThatNamesNoTable()
{
    auto cartella = newDocument();
    auto* unit = new Unit(cartella.get(), 151);
    QVERIFY(cartella->AddKivDataUnit(unit));
    const int units = cartella->GetKivDataUnitCount();
    for (int volta = 0; volta < 2; ++volta) {
        KDTabDati* copia = cartella->CreateTabDatiCopiaVuota(151, Fonte);
        // Either outcome is accepted: no copy, or a copy that a lookup by id really finds. The
        // unchanged count below then rules out a table added behind the unit.
        QVERIFY(!copia || cartella->GetTabDati(151) == copia);
    }
    QCOMPARE(cartella->GetKivDataUnitCount(), units);
    QCOMPARE(cartella->GetKivDataUnit(151), unit);

    // A temporary copy takes the first id no unit holds.
    auto* first = new Unit(cartella.get(), 22000);
    QVERIFY(cartella->AddKivDataUnit(first));
    KDTabDati* temporanea = cartella->CreateTabDatiCopiaVuotaTemp(Fonte);
    QVERIFY(temporanea);
    // Only the lower bound matters here: id 22000 is taken by a unit that is no table, and the
    // copy must neither share nor replace it.
    QVERIFY(temporanea->GetId() > 22000);
    QCOMPARE(cartella->GetTabDati(temporanea->GetId()), temporanea);
    QCOMPARE(cartella->GetKivDataUnit(22000), first);
}

// SalvaInFile brings open edits of the memorized texts into the source's templates before writing.
// The file therefore holds "saved template" in list 2 of table 103, although table 1001 itself is
// not in it.
void KivCartellaCopieTest::savedFileHoldsMemorizedTextEdits()
{
    QTemporaryDir dir;
    const QString name = dir.filePath(QStringLiteral("books.ac2"));
    auto cartella = newDocument();
    KDTabDati* esempi = cartella->CreateTabDatiEsempi(Fonte);
    editFirstRow(esempi, QStringLiteral("saved template"));
    QVERIFY(cartella->SalvaInFile(name, false, false));
    QVERIFY(!cartella->IsModified());

    // Starts without the source table, so what is found in it afterwards was read from the file.
    const std::unique_ptr<KivCartella> letta = DocumentBuilder(options()).build();
    QString errore;
    QVERIFY2(readDocumentFile(*letta, name, &errore), qPrintable(errore));
    QCOMPARE(texts(letta->GetTabDati(Fonte), RigaList::ListaTemplates),
        QStringList { "saved template" });
    QVERIFY(!letta->GetTabDati(1001));
}

// Undo has to write back the copy's open edit before it swaps the lists. The templates go from
// "template" to "open edit", then to "before", and the redo keeps "open edit"; without the
// write-back it would keep "template" and the edit would be lost. Source and copy show the same
// rows after each step.
void KivCartellaCopieTest::undoOfTemplatesRefreshesCopy()
{
    auto cartella = newDocument();
    KDTabDati* fonte = cartella->GetTabDati(Fonte);
    KDTabDati* esempi = cartella->CreateTabDatiEsempi(Fonte);
    OperazioneUndo operazione(TipoOpUndo::ReplaceAllRigheEsempi, fonte);
    RigaList prima;
    prima.tipoLista = RigaList::ListaTemplates;
    addRows(prima, { "before" });
    operazione.SetRigheUndo(prima);

    // An edit still open in the copy is what the redo brings back.
    editFirstRow(esempi, QStringLiteral("open edit"));
    QVERIFY(operazione.UndoOperazione());
    QCOMPARE(texts(fonte, RigaList::ListaTemplates), QStringList { "before" });
    QCOMPARE(texts(esempi), QStringList { "before" });
    QVERIFY(!esempi->IsModified());
    QVERIFY(operazione.GetOperazioneRedo());
    QCOMPARE(texts(operazione.GetOperazioneRedo()->GetRigheUndo()), QStringList { "open edit" });

    // The redo is an operation of the same kind, so running its own UndoOperazione swaps the lists
    // back.
    QVERIFY(operazione.GetOperazioneRedo()->UndoOperazione());
    QCOMPARE(texts(esempi), QStringList { "open edit" });
}

// The differences table takes over the extract's table, so rows, columns and the link to the
// source must all be cleared when an extract already exists. Its view has three text columns of
// its own.
void KivCartellaCopieTest::differencesTable()
{
    auto cartella = newDocument();
    KDTabDati* estratto = cartella->CreateTabDatiSelezione(Fonte);
    KDTabDati* differenze = cartella->CreateTabDatiDifferenze();
    QCOMPARE(differenze, estratto);
    QCOMPARE(differenze->GetNrRighe(), 0);
    QCOMPARE(differenze->GetNameXML(), QStringLiteral("Differences"));
    QCOMPARE(differenze->GetIdTabellaCopia(), 0);
    QCOMPARE(differenze->GetOrdineVisualizzazione(), 990);
    QVERIFY(!differenze->ExistColonna(Testo));
    const ColonneVisteContainer& viste = differenze->GetVisteList();
    QCOMPARE(viste.CountViste(), 1);
    // These are field numbers of columns; that they equal ids of copy tables has no bearing here.
    // The first column is 800 wide, the other two 900.
    for (const int ncd : { 1000, 1001, 1002 }) {
        const TipoColonna colonna = differenze->GetColonna(ncd);
        QVERIFY(colonna.IsValid());
        QVERIFY(colonna.IsDiSistema());
        QCOMPARE(colonna.GetDefCampo().tipo, TVC_TESTO);
        QCOMPARE(colonna.GetLargUnit(), ncd == 1000 ? 800 : 900);
    }
    QCOMPARE(differenze->GetColonna(1001).GetNomeCampoXML(), QStringLiteral("Actual"));
}

void KivCartellaCopieTest::differencesWithOtherDocument()
{
    auto cartella = newDocument();
    // Comparing with no document gives null without a message: the exact comparison below finds
    // only the one from comparing the document with itself.
    QVERIFY(!cartella->VisualizzaDifferenze(nullptr));

    QVERIFY(!cartella->VisualizzaDifferenze(cartella.get()));
    QCOMPARE(messageKeys(), QStringList { QString(AppMsg(AppMsg::NONUNIONESESTESSA, -1)) });

    // Group 400 against 100 makes the documents incompatible. The check uses contains because the
    // earlier message is still in the list.
    auto estranea = newDocument(400);
    QVERIFY(!cartella->VisualizzaDifferenze(estranea.get()));
    QVERIFY(messageKeys().contains(QString(AppMsg(AppMsg::ERR_KIVAPPDIVERSE, -1))));

    auto altra = newDocument();
    // Just a name to recognise later: a successful comparison stores the other document's file
    // name in the system keys, where it is read back below.
    altra->GetTipoFile().SetNomeFile(QStringLiteral("/data/other.ac2"));
    KDTabDati* differenze = cartella->VisualizzaDifferenze(altra.get());
    QVERIFY(differenze);
    QCOMPARE(differenze->GetId(), 1000);
    QString confronto;
    QVERIFY(cartella->SysKey_GetValue(confronto, QStringLiteral("CARTELLA"),
        QStringLiteral("VARIA"), QStringLiteral("NomeFileConfronto")));
    QCOMPARE(confronto, QStringLiteral("/data/other.ac2"));
}

KIVARA_REGISTER_TEST(KivCartellaCopieTest)

#include "tst_kivcartella_copie.moc"
