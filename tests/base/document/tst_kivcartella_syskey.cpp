/*
 * Checks how a KivCartella keeps its base data as text keys in the system-key table, the data unit
 * with id 50, and how it reads them back. The usual path is to create the table with
 * SysKey_CreateUnit, fill GetDatiBase, write the keys with SysKey_SetSysKeyConValoriVariabili and
 * read them with SysKey_SetVaribiliConValoriSysKey, often in a second document that received the
 * rows through copyKeys. The table has to exist first, because typed access fails without it.
 * Further tests cover editing through SetDatiBase, undo steps that carry recorded keys, and a
 * table position taken from keys.
 */
#include "base/document/kivaction.h"
#include "base/document/kivcartella.h"
#include "base/prompt/opzionicreacartella.h"
#include "base/services/apptext.h"
#include "base/services/cprogrversion.h"
#include "base/tables/colonnalist.h"
#include "base/tables/kdtabdati.h"
#include "base/tables/kivdataunit.h"
#include "base/tables/param_showdataunit.h"
#include "base/tables/rigalist.h"
#include "base/undo/contenitoreundo.h"
#include "base/undo/operazioneundo.h"
#include "devtools/testregistry.h"
#include "system/languagedll.h"

#include <QSignalSpy>
#include <QTest>

namespace {

// A key is addressed by section, group and name together. The same group under another section, as
// with OTHER further down, is a different place.
const QString Sezione = QStringLiteral("CARTELLA");
const QString Gruppo = QStringLiteral("DATIBASECARTELLA");

OpzioniCreaCartella options()
{
    OpzioniCreaCartella o(CartellaAppDes(600, 100, 100));
    // A fixed locale, so that texts compared below, such as the undo text "Edit", are not left to
    // the machine's settings.
    o.lingua = QLocale::c();
    return o;
}

// Counts the calls of the engine's system-key hooks.
class KeysAction : public KivAction
{
public:
    explicit KeysAction(KivCartella* cartella)
        : KivAction(cartella, options())
    {
    }
    // Neither override calls the base class, so these hooks only count and leave the keys alone.
    void SysKey_SetSysKeyConValoriVariabili() override { ++written; }
    void SysKey_SetVaribiliConValoriSysKey() override { ++read; }
    int written = 0;
    int read = 0;
};

// Starts from a copy of the document's own base data, so fields not set here keep that document's
// values. The document itself is unchanged until the caller assigns the result or passes it to
// SetDatiBase.
DatiBaseCartella filledBaseData(const KivCartella& doc)
{
    DatiBaseCartella dati = doc.GetDatiBase();
    dati.intestazione1 = QStringLiteral("Company Ltd");
    dati.intestazione2 = QStringLiteral("Year 2020");
    dati.proprietaAddons = QStringLiteral("addon=1");
    // Four decimals with round type 1. The rows of missingOrDamagedKeys_data expect 4 and 1
    // wherever the rounding keys stay intact.
    dati.SetArrotondaImporto(CArrotonda(4, 1));
    dati.stileDefault = 120;
    dati.nazioneNr = 41;
    dati.hashMethod = 8;
    dati.lastPage = 3;
    // Current and creation language differ, so a mix-up of the two keys would show in the round
    // trip.
    dati.SetLangCurrent(QLocale(QLocale::German, QLocale::Germany));
    dati.SetLangCreation(QLocale(QLocale::Italian, QLocale::Italy));
    // The name "rate" and its value "7.7" sit in two containers under the same field number 1.
    dati.ccVarLibereChiave.CampoDatiSet(1, QStringLiteral("rate"));
    dati.ccVarLibereValore.CampoDatiSet(1, QStringLiteral("7.7"));
    dati.ccPrefVisualizza.CampoDatiSet(5, QStringLiteral("x"));
    dati.indirizzo.city = QStringLiteral("Lugano");
    dati.indirizzo.vatNumber = QStringLiteral("CHE-1");
    return dati;
}

// A document whose system-key table holds a copy of the other's keys.
void copyKeys(KivCartella& from, KivCartella& to)
{
    // The target needs its table first, as the next line dereferences what SysKey_GetUnit()
    // returns. That line assigns list 1 as a whole, so it replaces the target's rows instead of
    // merging them.
    to.SysKey_CreateUnit();
    *to.SysKey_GetUnit()->GetRigheMap(1) = *from.SysKey_GetUnit()->GetRigheMap(1);
}

} // namespace

// Qt Test runs the private slots in the order declared here and pairs missingOrDamagedKeys with
// its _data slot by name. Each test builds its own documents, so none depends on what an earlier
// one left behind.
class KivCartellaSysKeyTest : public QObject
{
    Q_OBJECT

private slots:
    void createUnitBuildsTheTable();
    void createUnitTakesAnExistingTable();
    void typedAccessWithoutTable();
    void baseDataRoundTrip();
    void writingTwiceChangesNothing();
    void withoutCurrentLanguageOnlyAddressIsRead();
    void missingOrDamagedKeys_data();
    void missingOrDamagedKeys();
    void defaultStyleSignalsOnlyChanges();
    void engineAndUnitsAreAsked();
    void setDatiBaseWithoutCommand();
    void setDatiBaseRecordsTheOldGroup();
    void undoStepOfKeys();
    void undoOfAKeyStepRewritesOnlyTheRecordedKeys();
    void showPositionFromKeys();
};

void KivCartellaSysKeyTest::createUnitBuildsTheTable()
{
    KivCartella doc(options());
    doc.SysKey_CreateUnit();
    KDTabDati* tabella = doc.SysKey_GetUnit();
    QVERIFY(tabella);
    // The table is registered in the document under id 50, so the lookup by id and SysKey_GetUnit
    // give the same pointer.
    QCOMPARE(doc.GetTabDati(50), tabella);
    QCOMPARE(tabella->GetNameXML(), QStringLiteral("Syskey"));
    QCOMPARE(tabella->GetHeader(), QStringLiteral("Syskey"));
    QVERIFY(tabella->IsSalvaConRighe());
    QCOMPARE(tabella->GetOrdineVisualizzazione(), 900);
    // Visibility follows the kind of program build, so it is compared with the flag and not with a
    // constant.
    QCOMPARE(tabella->IsVisibile(), CProgrVersion::IsTestVersion());
    const ColonnaList vista = KivCartella::SysKey_CreateUnit_CreateCampi(doc.GetDatiBase());
    QCOMPARE(vista.GetNrVista(), 1);
    QVERIFY(vista.IsDiSistema());
    QCOMPARE(vista.length(), 4);
    // The order counts as well as the content: position 0 must hold 32010 and position 3 must hold
    // 32020.
    const QList<int> ncds { 32010, 32011, 32012, 32020 };
    for (int i = 0; i < ncds.size(); ++i)
        QCOMPARE(vista.GetColonnaAtPosition(i).GetNrCampoDati(), ncds.at(i));
    QVERIFY(tabella->ExistColonna(32020));
    QVERIFY(!tabella->ExistColonna(32013));

    // A repeated call must find the table already there; a second unit would raise the count to 2.
    doc.SysKey_CreateUnit();
    QCOMPARE(doc.GetKivDataUnitCount(), 1);
}

// A table added under id 50 serves as the system-key table at once, without a call of
// SysKey_CreateUnit.
void KivCartellaSysKeyTest::createUnitTakesAnExistingTable()
{
    KivCartella doc(options());
    auto* letta = new KDTabDati(&doc, 50);
    letta->GetRigheMap(1)->SysKey_SetValue(
        QStringLiteral("from the file"), Sezione, Gruppo, QStringLiteral("Intestazione1"));
    doc.AddKivDataUnit(letta);
    // Keys of a table read from a file are there before anything asked for it.
    QString valore;
    QVERIFY(doc.SysKey_GetValue(valore, Sezione, Gruppo, QStringLiteral("Intestazione1")));
    QCOMPARE(valore, QStringLiteral("from the file"));
    // Creating now must keep the added table. A fresh one in its place would lose the keys already
    // in it.
    doc.SysKey_CreateUnit();
    QCOMPARE(doc.SysKey_GetUnit(), letta);
    QCOMPARE(doc.GetKivDataUnitCount(), 1);
    // Deleting it leaves no dangling pointer behind.
    doc.DeleteKivDataUnit(letta, false);
    QVERIFY(!doc.SysKey_GetUnit());
}

// Without the table each typed read returns false and also clears its output: "old" becomes empty,
// 5 becomes 0 and true becomes false. A caller therefore cannot preload a default and expect it to
// survive a failed read.
void KivCartellaSysKeyTest::typedAccessWithoutTable()
{
    KivCartella doc(options());
    QString testo = QStringLiteral("old");
    int numero = 5;
    bool flag = true;
    QVERIFY(!doc.SysKey_SetValue(QStringLiteral("v"), Sezione, Gruppo, QStringLiteral("k")));
    QVERIFY(!doc.SysKey_GetValue(testo, Sezione, Gruppo, QStringLiteral("k")));
    QVERIFY(!doc.SysKey_GetValue(numero, Sezione, Gruppo, QStringLiteral("k")));
    QVERIFY(!doc.SysKey_GetValue(flag, Sezione, Gruppo, QStringLiteral("k")));
    QVERIFY(testo.isEmpty());
    QCOMPARE(numero, 0);
    QVERIFY(!flag);
    // Reading and writing the base data without the table changes nothing.
    doc.SysKey_SetSysKeyConValoriVariabili();
    doc.SysKey_SetVaribiliConValoriSysKey();

    doc.SysKey_CreateUnit();
    // The flag was cleared by the failed read above, so the true checked below comes from this
    // key: a stored integer 0 does not read back as a false bool.
    QVERIFY(doc.SysKey_SetValue(0L, QStringLiteral("S"), QStringLiteral("G"), QStringLiteral("K")));
    QVERIFY(
        doc.SysKey_GetValue(flag, QStringLiteral("S"), QStringLiteral("G"), QStringLiteral("K")));
    QVERIFY(flag);
    // Writing single keys does not mark the document as modified, whereas SetDatiBase does.
    QVERIFY(!doc.IsModified());
}

void KivCartellaSysKeyTest::baseDataRoundTrip()
{
    KivCartella doc(options());
    doc.SysKey_CreateUnit();
    // Assigning through the reference bypasses SetDatiBase, so the keys follow only with the
    // explicit write on the next line.
    doc.GetDatiBase() = filledBaseData(doc);
    doc.SysKey_SetSysKeyConValoriVariabili();

    QString valore;
    QVERIFY(doc.SysKey_GetValue(valore, Sezione, Gruppo, QStringLiteral("StileDefault")));
    // Numbers are stored as plain decimal text, which is why an integer can be read into a string.
    QCOMPARE(valore, QStringLiteral("120"));
    int langId = 0;
    QVERIFY(doc.SysKey_GetValue(langId, Sezione, Gruppo, QStringLiteral("LangID_current")));
    // The current language, German for Germany, is stored as the numeric id 7 and not as a locale
    // name.
    QCOMPARE(langId, 7);

    // A fresh document with its own starting values, so the values checked below can only have
    // come through the keys.
    KivCartella letta(options());
    copyKeys(doc, letta);
    letta.SysKey_SetVaribiliConValoriSysKey();
    const DatiBaseCartella& dati = letta.GetDatiBase();
    QCOMPARE(dati.intestazione1, QStringLiteral("Company Ltd"));
    QCOMPARE(dati.intestazione2, QStringLiteral("Year 2020"));
    QCOMPARE(dati.proprietaAddons, QStringLiteral("addon=1"));
    QCOMPARE(dati.GetArrotondaImporto(), CArrotonda(4, 1));
    QCOMPARE(dati.stileDefault, 120);
    QCOMPARE(dati.nazioneNr, 41);
    QCOMPARE(dati.hashMethod, 8);
    QCOMPARE(dati.lastPage, 3);
    QCOMPARE(dati.LangCurrent().language(), QLocale::German);
    QCOMPARE(dati.LangCreation().language(), QLocale::Italian);
    // Reading the keys must bring the language module in line with the restored language, not just
    // the locale.
    QCOMPARE(dati.LangModuleCurrent(), LanguageDll::GetInstance()->GetLanguage(dati.LangCurrent()));
    QCOMPARE(dati.ccVarLibereChiave.CampoDatiGetString(1), QStringLiteral("rate"));
    QCOMPARE(dati.ccVarLibereValore.CampoDatiGetString(1), QStringLiteral("7.7"));
    QCOMPARE(dati.ccPrefVisualizza.CampoDatiGetString(5), QStringLiteral("x"));
    QCOMPARE(dati.indirizzo.city, QStringLiteral("Lugano"));
    QCOMPARE(dati.indirizzo.vatNumber, QStringLiteral("CHE-1"));
}

// A second write must update the existing rows in place. Appending would raise the row count, and
// deleting and adding again would use up unique numbers and move nrUnicoUltimo.
void KivCartellaSysKeyTest::writingTwiceChangesNothing()
{
    KivCartella doc(options());
    doc.SysKey_CreateUnit();
    doc.GetDatiBase() = filledBaseData(doc);
    doc.SysKey_SetSysKeyConValoriVariabili();
    // Taken as a copy, because the next write works on the same list inside the table.
    const RigaList prima = *doc.SysKey_GetUnit()->GetRigheMap(1);
    QVERIFY(prima.count() > 0);
    doc.SysKey_SetSysKeyConValoriVariabili();
    const RigaList* dopo = doc.SysKey_GetUnit()->GetRigheMap(1);
    QCOMPARE(dopo->count(), prima.count());
    QCOMPARE(dopo->nrUnicoUltimo, prima.nrUnicoUltimo);
    // Zero integers leave records without value.
    QString valore = QStringLiteral("x");
    // The value was 3 and has already been written as text, so this write has to empty an existing
    // record.
    doc.GetDatiBase().lastPage = 0;
    doc.SysKey_SetSysKeyConValoriVariabili();
    // The key is still found although its text is empty, so a return of true does not promise a
    // value. The starting "x" shows that the read itself cleared the string.
    QVERIFY(doc.SysKey_GetValue(valore, Sezione, Gruppo, QStringLiteral("lastPage")));
    QVERIFY(valore.isEmpty());
}

// The key LangID_current decides whether the base data are taken from the keys at all. With it
// gone, the heading and the rounding (2, 3) set here survive although the keys hold "Company Ltd"
// and (4, 1), while the address is still read.
void KivCartellaSysKeyTest::withoutCurrentLanguageOnlyAddressIsRead()
{
    KivCartella doc(options());
    doc.SysKey_CreateUnit();
    doc.GetDatiBase() = filledBaseData(doc);
    doc.SysKey_SetSysKeyConValoriVariabili();

    KivCartella letta(options());
    copyKeys(doc, letta);
    letta.SysKey_GetUnit()->GetRigheMap(1)->SysKey_DeleteAllKey(
        Sezione, Gruppo, QStringLiteral("LangID_current"));
    letta.GetDatiBase().intestazione1 = QStringLiteral("from the file record");
    letta.GetDatiBase().SetArrotondaImporto(CArrotonda(2, 3));
    letta.SysKey_SetVaribiliConValoriSysKey();
    QCOMPARE(letta.GetDatiBase().intestazione1, QStringLiteral("from the file record"));
    QCOMPARE(letta.GetDatiBase().GetArrotondaImporto(), CArrotonda(2, 3));
    QCOMPARE(letta.GetDatiBase().indirizzo.city, QStringLiteral("Lugano"));
}

// Each row damages one key: an empty text deletes it, another text overwrites it. The four numbers
// are the results expected after reading, with 4, 1, 8 and German standing for what filledBaseData
// wrote. In "no decimals", for example, only the decimals change, from 4 to 0.
void KivCartellaSysKeyTest::missingOrDamagedKeys_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<int>("roundType");
    QTest::addColumn<int>("hashMethod");
    QTest::addColumn<int>("language");
    QTest::newRow("no hash method")
        << "hashMethod" << QString() << 4 << 1 << 0 << int(QLocale::German);
    QTest::newRow("no decimals") << "DecimaliImporto" << QString() << 0 << 1 << 8
                                 << int(QLocale::German);
    // Decimals no amount can hold read as 2.
    QTest::newRow("negative decimals") << "DecimaliImporto"
                                       << "-3" << 2 << 1 << 8 << int(QLocale::German);
    QTest::newRow("too many decimals") << "DecimaliImporto"
                                       << "99" << 2 << 1 << 8 << int(QLocale::German);
    // 33 is still accepted as it stands, while 99 in the row above falls back to 2.
    QTest::newRow("largest decimals") << "DecimaliImporto"
                                      << "33" << 33 << 1 << 8 << int(QLocale::German);
    // Unlike the decimals, an unknown round type is not replaced: 9 is read as 9.
    QTest::newRow("unknown round type") << "ArrotondaSu05"
                                        << "9" << 4 << 9 << 8 << int(QLocale::German);
    QTest::newRow("letters as number") << "hashMethod"
                                       << "abc" << 4 << 1 << 0 << int(QLocale::German);
    // The key exists, so the other base data are still read, unlike when it is missing. Only the
    // language falls back, to C.
    QTest::newRow("unknown language id") << "LangID_current"
                                         << "999" << 4 << 1 << 8 << int(QLocale::C);
}

void KivCartellaSysKeyTest::missingOrDamagedKeys()
{
    QFETCH(QString, key);
    QFETCH(QString, text);
    QFETCH(int, decimals);
    QFETCH(int, roundType);
    QFETCH(int, hashMethod);
    QFETCH(int, language);
    KivCartella doc(options());
    doc.SysKey_CreateUnit();
    doc.GetDatiBase() = filledBaseData(doc);
    doc.SysKey_SetSysKeyConValoriVariabili();
    RigaList* righe = doc.SysKey_GetUnit()->GetRigheMap(1);
    // Empty text is the mark for deletion, so these rows cannot describe a key that is present
    // without a value.
    if (text.isEmpty())
        righe->SysKey_DeleteAllKey(Sezione, Gruppo, key);
    else
        righe->SysKey_SetValue(text, Sezione, Gruppo, key);

    KivCartella letta(options());
    copyKeys(doc, letta);
    letta.SysKey_SetVaribiliConValoriSysKey();
    const DatiBaseCartella& dati = letta.GetDatiBase();
    QCOMPARE(dati.GetArrotondaImporto().decimals(), decimals);
    QCOMPARE(dati.GetArrotondaImporto().roundType(), roundType);
    QCOMPARE(dati.hashMethod, hashMethod);
    QCOMPARE(int(dati.LangCurrent().language()), language);
    // Holds for the unknown language id too: the fallback to C must still come with a language
    // module.
    QVERIFY(dati.LangModuleCurrent());
    // Checked for each row, to show that one bad key does not stop the others from being read.
    QCOMPARE(dati.intestazione1, QStringLiteral("Company Ltd"));
}

// Reading the keys emits DefaultFontChanged only if the style in them differs from the current
// one. The first read finds 100 for 100 and stays silent; after the key is set to 140 the second
// read changes the value and signals once.
void KivCartellaSysKeyTest::defaultStyleSignalsOnlyChanges()
{
    KivCartella doc(options());
    doc.SysKey_CreateUnit();
    doc.GetDatiBase().stileDefault = 100;
    doc.SysKey_SetSysKeyConValoriVariabili();
    QSignalSpy spy(&doc, &KivCartella::DefaultFontChanged);
    doc.SysKey_SetVaribiliConValoriSysKey();
    QCOMPARE(spy.count(), 0);
    doc.SysKey_SetValue(QStringLiteral("140"), Sezione, Gruppo, QStringLiteral("StileDefault"));
    doc.SysKey_SetVaribiliConValoriSysKey();
    QCOMPARE(spy.count(), 1);
    QCOMPARE(doc.GetDatiBase().stileDefault, 140);
}

// One write and one read of the document must reach the engine once each. The engine is installed
// before the table is created, so the exact counts also show that creating the table calls neither
// hook.
void KivCartellaSysKeyTest::engineAndUnitsAreAsked()
{
    KivCartella doc(options());
    auto* engine = new KeysAction(&doc);
    doc.SetKivAction(engine);
    doc.SysKey_CreateUnit();
    doc.SysKey_SetSysKeyConValoriVariabili();
    doc.SysKey_SetVaribiliConValoriSysKey();
    QCOMPARE(engine->written, 1);
    QCOMPARE(engine->read, 1);
}

// Passing no command means that no undo step is recorded, but the rest still happens: the base
// data are replaced, the keys are written, and the document becomes modified with one signal for
// the whole change.
void KivCartellaSysKeyTest::setDatiBaseWithoutCommand()
{
    KivCartella doc(options());
    doc.SysKey_CreateUnit();
    QSignalSpy spy(&doc, &KivCartella::CartellaModified);
    DatiBaseCartella dati = filledBaseData(doc);
    // Given in plain form here; SetDatiBase turns it into an Argon2id hash, and the checks at the
    // end expect the same hash text in the key PW and in the base data.
    dati.password = QStringLiteral("NEW");
    doc.SetDatiBase(dati, nullptr);
    QVERIFY(doc.IsModified());
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.first().at(0).toBool(), true);
    QCOMPARE(doc.GetDatiBase().intestazione1, QStringLiteral("Company Ltd"));
    QString valore;
    doc.SysKey_GetValue(valore, Sezione, Gruppo, QStringLiteral("Intestazione1"));
    QCOMPARE(valore, QStringLiteral("Company Ltd"));
    doc.SysKey_GetValue(valore, Sezione, Gruppo, QStringLiteral("PW"));
    QVERIFY(valore.startsWith(QLatin1String("$argon2id$")));
    QCOMPARE(valore, doc.GetDatiBase().password);
}

// SetDatiBase must save the keys as they were before the change. "Old" is set directly in the base
// data and never written to the keys by this test, so the saved "Old" shows that the current
// values are written to the keys before they are recorded.
void KivCartellaSysKeyTest::setDatiBaseRecordsTheOldGroup()
{
    KivCartella doc(options());
    doc.SysKey_CreateUnit();
    doc.SysKey_SetValue(QStringLiteral("x"), QStringLiteral("OTHER"), Gruppo, QStringLiteral("k"));
    doc.GetDatiBase().intestazione1 = QStringLiteral("Old");
    // The command lives on the stack and stays with the test; SetDatiBase only adds its operation
    // to it.
    ContenitoreUndo comando(&doc, AppText(AppText::UNDO_MODIFICADATIBASE, -1));
    DatiBaseCartella dati = doc.GetDatiBase();
    dati.intestazione1 = QStringLiteral("New");
    doc.SetDatiBase(dati, &comando);
    QCOMPARE(comando.count(), 1);
    const OperazioneUndo* operazione = comando.at(0);
    QCOMPARE(operazione->GetTipo(), TipoOpUndo::Other);
    QCOMPARE(operazione->GetCartella(), &doc);
    // QVERIFY leaves the function on failure, so the dereference on the next line is not reached
    // with a null pointer.
    QVERIFY(operazione->sysKeySalvate);
    const RigaList& salvate = *operazione->sysKeySalvate;
    QString valore;
    QVERIFY(salvate.SysKey_GetValue(valore, Sezione, Gruppo, QStringLiteral("Intestazione1")));
    QCOMPARE(valore, QStringLiteral("Old"));
    // Only the base-data section is recorded. The key under OTHER shares the group name and must
    // still be left out.
    QVERIFY(
        !salvate.SysKey_IsKeySet(QStringLiteral("OTHER"), Gruppo, QStringLiteral("k"), QString()));
    // The document now holds "New" while the step still holds "Old", so the saved rows are a copy
    // independent of the live table.
    doc.SysKey_GetValue(valore, Sezione, Gruppo, QStringLiteral("Intestazione1"));
    QCOMPARE(valore, QStringLiteral("New"));
}

void KivCartellaSysKeyTest::undoStepOfKeys()
{
    KivCartella doc(options());
    doc.SysKey_CreateUnit();
    doc.SysKey_SetValue(
        QStringLiteral("x"), QStringLiteral("PREFERITI"), QStringLiteral("g"), QStringLiteral("k"));
    doc.GetDatiBase().intestazione1 = QStringLiteral("Recorded");

    // With a maximum of 0 no step can be kept, and the call reports that by returning false.
    doc.GetStoriaUndo().SetNrMaxUndo(0);
    QVERIFY(
        !doc.Undo_AggiungiSysKey(AppText(AppText::UNDO_MODIFICA, -1), Sezione, Gruppo, QString()));
    doc.GetStoriaUndo().SetNrMaxUndo(20);
    QSignalSpy changed(&doc.GetStoriaUndo(), &StoriaUndo::undoChanged);
    QVERIFY(
        doc.Undo_AggiungiSysKey(AppText(AppText::UNDO_MODIFICA, -1), Sezione, Gruppo, QString()));
    // A step may also be asked for with the section left empty; it counts as a second one, hence
    // two steps and two signals.
    QVERIFY(
        doc.Undo_AggiungiSysKey(AppText(AppText::UNDO_MODIFICA, -1), QString(), Gruppo, QString()));
    QCOMPARE(doc.GetStoriaUndo().GetUndoCount(), 2);
    QCOMPARE(changed.count(), 2);
    QCOMPARE(doc.GetStoriaUndo().GetStringUndo(), QStringLiteral("Edit"));
    // The base data were written first, so the step holds current values.
    QString valore;
    doc.SysKey_GetValue(valore, Sezione, Gruppo, QStringLiteral("Intestazione1"));
    QCOMPARE(valore, QStringLiteral("Recorded"));
    // Recording a step writes keys but does not count as a change of the document.
    QVERIFY(!doc.IsModified());
}

// Undo puts back the recorded keys without clearing the rest of the group. The key "kept" goes
// from "old" to "new", back to "old" on undo and to "new" again on redo, while "added" reads
// "later" throughout.
void KivCartellaSysKeyTest::undoOfAKeyStepRewritesOnlyTheRecordedKeys()
{
    KivCartella doc(options());
    doc.SysKey_CreateUnit();
    doc.GetStoriaUndo().SetNrMaxUndo(20);
    const QString section = QStringLiteral("ADDON");
    const QString group = QStringLiteral("settings");
    doc.SysKey_SetValue(QStringLiteral("old"), section, group, QStringLiteral("kept"));
    // The key name is left empty, so the step covers the group as it is now, with only "kept" in
    // it.
    QVERIFY(doc.Undo_AggiungiSysKey(AppText(AppText::UNDO_MODIFICA, -1), section, group, {}));
    doc.SysKey_SetValue(QStringLiteral("new"), section, group, QStringLiteral("kept"));
    // Written after the step, in the same group: an add-on's own setting.
    doc.SysKey_SetValue(QStringLiteral("later"), section, group, QStringLiteral("added"));

    QString value;
    QVERIFY(doc.GetStoriaUndo().UndoOperazione());
    QVERIFY(doc.SysKey_GetValue(value, section, group, QStringLiteral("kept")));
    QCOMPARE(value, QStringLiteral("old"));
    QVERIFY(doc.SysKey_GetValue(value, section, group, QStringLiteral("added")));
    QCOMPARE(value, QStringLiteral("later"));
    QVERIFY(doc.GetStoriaUndo().RedoOperazione());
    QVERIFY(doc.SysKey_GetValue(value, section, group, QStringLiteral("kept")));
    QCOMPARE(value, QStringLiteral("new"));
    QVERIFY(doc.SysKey_GetValue(value, section, group, QStringLiteral("added")));
    QCOMPARE(value, QStringLiteral("later"));
}

// The last position of a table is stored under a section made of TABELLA_ and its id, here
// TABELLA_20001. Without keys the view, row and column are 0, while the table number comes from
// the unit itself.
void KivCartellaSysKeyTest::showPositionFromKeys()
{
    KivCartella doc(options());
    doc.SysKey_CreateUnit();
    auto* tabella = new KDTabDati(&doc, 20001);
    doc.AddKivDataUnit(tabella);
    QCOMPARE(tabella->GetDataID_CsKey1(), QStringLiteral("TABELLA_20001"));
    Param_ShowDataUnit param = tabella->GetParam_ShowDataUnit();
    QCOMPARE(param.nrTabella, 20001u);
    QCOMPARE(param.vista, 0);
    QCOMPARE(param.riga, 0);
    QCOMPARE(param.colonna, 0);
    const QString gruppo = QStringLiteral("PARAMSHOWDATAUNIT");
    // The name of the column key is "col", unlike the field colonna that it fills.
    doc.SysKey_SetValue(2L, QStringLiteral("TABELLA_20001"), gruppo, QStringLiteral("vista"));
    doc.SysKey_SetValue(15L, QStringLiteral("TABELLA_20001"), gruppo, QStringLiteral("riga"));
    doc.SysKey_SetValue(4L, QStringLiteral("TABELLA_20001"), gruppo, QStringLiteral("col"));
    // Asked for again, because param is a separate copy that the new keys do not reach.
    param = tabella->GetParam_ShowDataUnit();
    QCOMPARE(param.vista, 2);
    QCOMPARE(param.riga, 15);
    QCOMPARE(param.colonna, 4);
}

KIVARA_REGISTER_TEST(KivCartellaSysKeyTest)
#include "tst_kivcartella_syskey.moc"
