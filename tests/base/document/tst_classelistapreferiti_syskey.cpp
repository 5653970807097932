/*
 * Tests how lists of favourites are kept in a document's system-key table, in the section
 * PREFERITI with one text for each list id. A list is loaded by its constructor or an Inizializza
 * call, changed in memory, and written back by SalvaInSyskey, or by SalvaInSyskey_ConUndo when the
 * change must be undoable. The tests then read the key itself or load a second list to see what
 * was really stored, and they watch the modified flag and the undo history. The table has to exist
 * before anything is stored, so the helper that makes the documents creates it.
 */
#include "base/document/classelistapreferiti.h"
#include "base/document/kivcartella.h"
#include "base/document/parametridlgxml.h"
#include "base/files/cartellaappdes.h"
#include "base/prompt/opzionicreacartella.h"
#include "base/services/apptext.h"
#include "base/services/msgmgr.h"
#include "base/services/tipomessaggio.h"
#include "base/tables/kdtabdati.h"
#include "base/tables/rigalist.h"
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
    o.lingua = QLocale::c();
    return o;
}

// A document with its system-key table, not modified.
std::unique_ptr<KivCartella> documento()
{
    auto cartella = std::make_unique<KivCartella>(options());
    cartella->SysKey_CreateUnit();
    // The flag is cleared last, so a later IsModified tells what the test did and not what the
    // setup did.
    cartella->SetModified(false);
    return cartella;
}

QString stored(KivCartella& cartella, const QString& id)
{
    QString testo;
    // The result of the call is dropped, so a test that must tell a missing key from an empty
    // value calls SysKey_GetValue itself.
    cartella.SysKey_GetValue(testo, QStringLiteral("PREFERITI"), id, QString());
    return testo;
}

ParametriDlgXML recordWith(const QString& descrizione)
{
    ParametriDlgXML record;
    record.csDescrizioneParametri = descrizione;
    return record;
}

} // namespace

class PreferitiStorageTest : public QObject
{
    Q_OBJECT

private slots:
    void storeAndReload();
    void storeWithUndoStep();
    void damagedStoredListIsSilentlyEmptyAndKept();
    void initialiseAppliesTheStoredFavourite();
    void copyListsBetweenDocuments();
    void withoutDocumentNothingHappens();
};

void PreferitiStorageTest::storeAndReload()
{
    auto cartella = documento();
    const QString id = QStringLiteral("ArchiviaExcel");
    ClasseListaPreferiti lista(cartella.get(), id);
    QCOMPARE(int(lista.NumeroDiPreferiti), 0);

    lista.SalvaFavorito(QStringLiteral("Città 1 (Favorito&)"), recordWith(QStringLiteral("d1")));
    lista.SetUltimoSelezionato(QStringLiteral("Città 1 (Favorito&)"));
    // The comparison is with what the document holds, so the answer is true before the save and
    // false right after it.
    QVERIFY(lista.ParametriModificati(cartella.get(), id));
    QVERIFY(lista.SalvaInSyskey(cartella.get(), id));
    QVERIFY(cartella->IsModified());
    QVERIFY(!lista.ParametriModificati(cartella.get(), id));

    cartella->SetModified(false);
    // The same text is already stored, so the save answers false and must not mark the document as
    // modified.
    QVERIFY(!lista.SalvaInSyskey(cartella.get(), id));
    QVERIFY(!cartella->IsModified());

    // A change of the special names alone is not seen, but is stored.
    lista.csNomeFavoritoInUso.clear();
    // A false answer here does not mean that there is nothing to write, so this call cannot serve
    // as a guard in front of SalvaInSyskey.
    QVERIFY(!lista.ParametriModificati(cartella.get(), id));
    QVERIFY(lista.SalvaInSyskey(cartella.get(), id));

    ClasseListaPreferiti reread(cartella.get(), id);
    QVERIFY(reread.GetErroreLettura().isEmpty());
    QCOMPARE(
        reread.GetListaPreferitiContenuti(), QStringList { QStringLiteral("Città 1 (Favorito&)") });
    QCOMPARE(reread.GetDescrizionePreferito(QStringLiteral("Città 1 (Favorito&)")),
        QStringLiteral("d1"));
    QVERIFY(reread.csNomeFavoritoInUso.isEmpty());
    QCOMPARE(stored(*cartella, id), lista.ToString());
}

void PreferitiStorageTest::storeWithUndoStep()
{
    auto cartella = documento();
    cartella->GetStoriaUndo().SetNrMaxUndo(20);
    const QString id = QStringLiteral("ReportEnhancedGruppi");
    ClasseListaPreferiti lista(cartella.get(), id);
    lista.SalvaFavorito(QStringLiteral("A"), recordWith(QStringLiteral("a")));

    AppText testo(AppText::UNDO_MODIFICA_PARAM, -1);
    // The argument completes the name of the undo step, which reads Edit parameters Report below.
    testo.addArg(QStringLiteral("Report"));
    QVERIFY(lista.SalvaInSyskey_ConUndo(cartella.get(), id, testo));
    QVERIFY(cartella->IsModified());
    QCOMPARE(cartella->GetStoriaUndo().GetUndoCount(), 1);
    QCOMPARE(cartella->GetStoriaUndo().GetStringUndo(), QStringLiteral("Edit parameters Report"));
    // Saving an unchanged list adds no step, so the user never has to undo something that had no
    // effect.
    QVERIFY(!lista.SalvaInSyskey_ConUndo(cartella.get(), id, testo));
    QCOMPARE(cartella->GetStoriaUndo().GetUndoCount(), 1);

    lista.SalvaFavorito(QStringLiteral("B"), recordWith(QStringLiteral("b")));
    QVERIFY(lista.SalvaInSyskey_ConUndo(cartella.get(), id, testo));
    QCOMPARE(cartella->GetStoriaUndo().GetUndoCount(), 2);

    // Each undo gives back the favourites stored before its step; redo the later ones.
    QSignalSpy changed(cartella.get(), &KivCartella::PreferitiChanged);
    // From A and B the first undo leads back to A and the second to an empty list; the two redos
    // then bring back A and B.
    QVERIFY(cartella->GetStoriaUndo().UndoOperazione());
    QCOMPARE(ClasseListaPreferiti(cartella.get(), id).GetListaPreferitiContenuti(),
        QStringList { QStringLiteral("A") });
    // The spy was attached after both saves, so whatever it holds was sent by the undo.
    QVERIFY(!changed.isEmpty());
    QVERIFY(cartella->GetStoriaUndo().UndoOperazione());
    QCOMPARE(int(ClasseListaPreferiti(cartella.get(), id).NumeroDiPreferiti), 0);
    // The list did not exist before: its key holds the empty value stored ahead of the step.
    QString value = QStringLiteral("unread");
    // The text starts as unread to prove that the call really wrote the empty value, and the
    // result true says that the key exists.
    QVERIFY(cartella->SysKey_GetValue(value, QStringLiteral("PREFERITI"), id, QString()));
    QVERIFY(value.isEmpty());
    QVERIFY(cartella->GetStoriaUndo().RedoOperazione());
    QVERIFY(cartella->GetStoriaUndo().RedoOperazione());
    QCOMPARE(ClasseListaPreferiti(cartella.get(), id).GetListaPreferitiContenuti(),
        (QStringList { QStringLiteral("A"), QStringLiteral("B") }));

    // With undo off the list is still stored.
    cartella->GetStoriaUndo().SetNrMaxUndo(0);
    // Undo and redo changed the document and not this object, which still holds A and B; C makes
    // three.
    lista.SalvaFavorito(QStringLiteral("C"), recordWith(QStringLiteral("c")));
    QVERIFY(lista.SalvaInSyskey_ConUndo(cartella.get(), id, testo));
    QCOMPARE(int(ClasseListaPreferiti(cartella.get(), id).NumeroDiPreferiti), 3);
}

void PreferitiStorageTest::damagedStoredListIsSilentlyEmptyAndKept()
{
    // Declared before managers and therefore destroyed after it, so the address given to set stays
    // valid for as long as managers exists.
    MsgMgr messaggi;
    ScopedManagers managers;
    managers.set(&messaggi);

    auto cartella = documento();
    const QString id = QStringLiteral("ArchiviaPdf");
    const QString danneggiato
        = QStringLiteral("<?xml version=\"1.0\"?><listaPreferiti><preferito><nomePreferito>A & B"
                         "</nomePreferito></preferito></listaPreferiti>");
    // The text goes straight into the key, since a list would escape the ampersand. This call does
    // not set the modified flag, so the last check speaks for the reading alone.
    cartella->SysKey_SetValue(danneggiato, QStringLiteral("PREFERITI"), id, QString());

    ClasseListaPreferiti lista(cartella.get(), id);
    managers.restore();

    QCOMPARE(int(lista.NumeroDiPreferiti), 0);
    // The failure shows in GetErroreLettura and nowhere else: no message is issued, so a caller
    // that wants to tell the user has to ask for it.
    QVERIFY(!lista.GetErroreLettura().isEmpty());
    QVERIFY(messaggi.GetListaMessaggi().isEmpty());
    // Reading changed nothing: the damaged text is still there to repair.
    QCOMPARE(stored(*cartella, id), danneggiato);
    QVERIFY(!cartella->IsModified());
}

void PreferitiStorageTest::initialiseAppliesTheStoredFavourite()
{
    auto cartella = documento();
    const QString id = QStringLiteral("ArchiviaXml");
    {
        // This list ends with the block, so what the next one finds can come from the document
        // alone.
        ClasseListaPreferiti lista;
        lista.SalvaFavorito(QStringLiteral("A"), recordWith(QStringLiteral("a")));
        lista.SalvaFavorito(QStringLiteral("B"), recordWith(QStringLiteral("b")));
        // The two special names point to different favourites, so the description in the record
        // tells which one was applied: b for the predefined one, a for the system one.
        lista.SetPredefinito(QStringLiteral("B"));
        lista.SetDiSistema(QStringLiteral("A"));
        QVERIFY(lista.SalvaInSyskey(cartella.get(), id));
    }
    ParametriDlgXML record;
    ClasseListaPreferiti lista;
    // One call reads the stored list, loads the predefined favourite into the record and puts it
    // in use.
    lista.Inizializza_ConPredefinito(cartella.get(), record, id);
    QCOMPARE(int(lista.NumeroDiPreferiti), 2);
    QCOMPARE(record.csDescrizioneParametri, QStringLiteral("b"));
    QCOMPARE(lista.csNomeFavoritoInUso, QStringLiteral("B"));

    lista.Inizializza_ConDiSistema(cartella.get(), record, id);
    QCOMPARE(record.csDescrizioneParametri, QStringLiteral("a"));
    QCOMPARE(lista.csNomeFavoritoInUso, QStringLiteral("A"));

    // A list never stored gets its predefined favourite from the record.
    record = recordWith(QStringLiteral("defaults"));
    // Nothing is stored under this id. A and B from the earlier id are gone too, as the call
    // starts from what the document holds for the id it is given.
    lista.Inizializza_ConPredefinito(cartella.get(), record, QStringLiteral("nuovo"));
    QCOMPARE(lista.GetListaPreferitiContenuti(), QStringList { QStringLiteral("Composition") });
    QCOMPARE(
        lista.GetDescrizionePreferito(QStringLiteral("Composition")), QStringLiteral("defaults"));
}

void PreferitiStorageTest::copyListsBetweenDocuments()
{
    auto sorgente = documento();
    auto destinazione = documento();
    const QString sezione = QStringLiteral("PREFERITI");
    // These values are not XML: the copy moves the stored texts as they are and does not read them
    // as lists.
    sorgente->SysKey_SetValue(QStringLiteral("x"), sezione, QStringLiteral("X"), QString());
    sorgente->SysKey_SetValue(QStringLiteral("y"), sezione, QStringLiteral("Y"), QString());
    sorgente->SysKey_SetValue(
        QStringLiteral("o"), QStringLiteral("ALTRO"), QStringLiteral("Z"), QString());
    // A record without a list id must not wipe the target's lists.
    sorgente->SysKey_SetValue(QStringLiteral("?"), sezione, QString(), QString());
    // Y exists on both sides and W in the target alone. Copying without an id overwrites Y and
    // leaves W, as the source has nothing to put there.
    destinazione->SysKey_SetValue(QStringLiteral("old"), sezione, QStringLiteral("Y"), QString());
    destinazione->SysKey_SetValue(QStringLiteral("w"), sezione, QStringLiteral("W"), QString());

    ClasseListaPreferiti::CopiaListaPreferiti(sorgente.get(), destinazione.get());
    QCOMPARE(stored(*destinazione, QStringLiteral("X")), QStringLiteral("x"));
    QCOMPARE(stored(*destinazione, QStringLiteral("Y")), QStringLiteral("y"));
    QCOMPARE(stored(*destinazione, QStringLiteral("W")), QStringLiteral("w"));
    QString altro;
    QVERIFY(!destinazione->SysKey_GetValue(
        altro, QStringLiteral("ALTRO"), QStringLiteral("Z"), QString()));
    // Copying does not mark the target as modified; a caller that needs the mark has to set it.
    QVERIFY(!destinazione->IsModified());

    // A list that is empty in the source goes from the target.
    ClasseListaPreferiti::CopiaListaPreferiti(
        sorgente.get(), destinazione.get(), QStringLiteral("W"));
    QString w;
    // With an id given, the target follows the source for that one list: the source has no W, so
    // the whole key goes and not just its value.
    QVERIFY(!destinazione->SysKey_GetValue(w, sezione, QStringLiteral("W"), QString()));
}

void PreferitiStorageTest::withoutDocumentNothingHappens()
{
    ClasseListaPreferiti lista(nullptr, QStringLiteral("X"));
    lista.SalvaFavorito(QStringLiteral("A"), ParametriDlgXML());
    // Without a document the list still works in memory, but saving and comparing answer false.
    QVERIFY(!lista.SalvaInSyskey(nullptr, QStringLiteral("X")));
    QVERIFY(!lista.SalvaInSyskey_ConUndo(nullptr, QStringLiteral("X"), TextDef()));
    QVERIFY(!lista.ParametriModificati(nullptr, QStringLiteral("X")));
    ParametriDlgXML record = recordWith(QStringLiteral("kept"));
    // With a document this call would reload the list and fill the record; with null both stay as
    // they were, and A is still there.
    lista.Inizializza_ConPredefinito(nullptr, record, QStringLiteral("X"));
    QCOMPARE(record.csDescrizioneParametri, QStringLiteral("kept"));
    QCOMPARE(int(lista.NumeroDiPreferiti), 1);
    // This passes if the call simply returns when both documents are null.
    ClasseListaPreferiti::CopiaListaPreferiti(nullptr, nullptr);
}

KIVARA_REGISTER_TEST(PreferitiStorageTest)

#include "tst_classelistapreferiti_syskey.moc"
