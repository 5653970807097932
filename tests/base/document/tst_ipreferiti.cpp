/*
 * Checks how favourites, sets of dialog parameters kept under a name, are listed, named, renamed,
 * imported and saved. An IPreferiti works in memory on the list of one id; only Salva writes it to
 * the document, where a second IPreferiti with the same id finds it again. Tests that need no
 * saving pass no document at all, the others build one with documento(). The list and validator
 * tests are driven by data rows, the rest walk through a sequence in which later checks depend on
 * the favourites stored earlier.
 */
#include "base/document/ipreferiti.h"
#include "base/document/kivcartella.h"
#include "base/document/parametridlgxml.h"
#include "base/document/preferitinamevalidator.h"
#include "base/files/cartellaappdes.h"
#include "base/prompt/opzionicreacartella.h"
#include "base/services/appmsg.h"
#include "base/undo/storiaundo.h"
#include "base/values/kivpairmodel.h"
#include "devtools/testregistry.h"

#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace {

// Documents made here get the C locale instead of the machine's, so texts compared literally do
// not vary with the computer.
OpzioniCreaCartella options()
{
    OpzioniCreaCartella o(CartellaAppDes(600, 100, 100));
    o.lingua = QLocale::c();
    return o;
}

// The modified flag is cleared last, after the key unit is made. A later IsModified() can then
// only come from what the test itself did.
std::unique_ptr<KivCartella> documento()
{
    auto cartella = std::make_unique<KivCartella>(options());
    cartella->SysKey_CreateUnit();
    cartella->SetModified(false);
    return cartella;
}

// Both flags default to true, the same values a failed read puts into a record (see
// missingNamesChangeNothing).
ParametriDlgXML record(bool inMenu = true, bool apriDialogo = true)
{
    ParametriDlgXML r;
    r.visualizzaNelMenu = inMenu;
    r.apriDialogoImpostazioni = apriDialogo;
    return r;
}

// Flattens each row to "key=value", so one comparison covers keys, texts and their order, for
// example "A=A...".
QStringList entries(const KivPairModel& model)
{
    QStringList out;
    for (int row = 0; row < model.rowCount(); ++row)
        out << model.kivGetKey(row) + QLatin1Char('=') + model.kivGetValue(row);
    return out;
}

} // namespace

// Has no members: every test builds its own favourites and can run alone or in any order.
class IPreferitiTest : public QObject
{
    Q_OBJECT

private slots:
    void menuEntries_data();
    void menuEntries();
    void saveAnnouncesAndRecordsOneUndoStep();
    void newNamesFromTheDescription();
    void missingNamesChangeNothing();
    void holdsADocumentReference();
    void nameValidator_data();
    void nameValidator();
};

// Expected entries are "name=text". The list is sorted by the shown text, not by the key: in
// "order of names" the entry __default__ stands between b and Z because its text starts with
// "Composition". A favourite called H is stored by the test as hidden from menus.
void IPreferitiTest::menuEntries_data()
{
    QTest::addColumn<QStringList>("favourites");
    QTest::addColumn<QString>("system");
    QTest::addColumn<bool>("all");
    QTest::addColumn<bool>("markDialog");
    QTest::addColumn<QStringList>("expected");

    // Spelled out instead of using the class constant, so a change of the reserved key, which
    // would orphan favourites already stored, fails here.
    const QString def = QStringLiteral("__default__");
    // Even an empty list offers one entry, the implied default. Its text is built from the
    // description, the mark " (Default)" and, with markDialog, a trailing "...".
    QTest::newRow("none") << QStringList() << QString() << false << true
                          << QStringList { def + QStringLiteral("=Composition (Default)...") };
    QTest::newRow("two, no system")
        << QStringList { QStringLiteral("B"), QStringLiteral("A") } << QString() << false << true
        << QStringList { QStringLiteral("A=A..."), QStringLiteral("B=B..."),
               def + QStringLiteral("=Composition (Default)...") };
    // Once another favourite is the system one, the mark moves to it and the implied default entry
    // is no longer listed.
    QTest::newRow("system favourite carries the mark")
        << QStringList { QStringLiteral("A"), QStringLiteral("B") } << QStringLiteral("B") << false
        << false << QStringList { QStringLiteral("A=A"), QStringLiteral("B=B (Default)") };
    // A hidden system favourite does not bring the implied default back: the menu then has no
    // marked entry at all.
    QTest::newRow("system favourite hidden from menus")
        << QStringList { QStringLiteral("A"), QStringLiteral("H") } << QStringLiteral("H") << false
        << false << QStringList { QStringLiteral("A=A") };
    // Asking for all ignores the menu flag, so H appears, and with its mark.
    QTest::newRow("hidden ones listed when all are asked")
        << QStringList { QStringLiteral("A"), QStringLiteral("H") } << QStringLiteral("H") << true
        << false << QStringList { QStringLiteral("A=A"), QStringLiteral("H=H (Default)") };
    // Case-insensitive by code unit, whatever the locale.
    QTest::newRow("order of names")
        << QStringList { QStringLiteral("b"), QStringLiteral("Z"), QString::fromUtf8("Éa"),
               QStringLiteral("A") }
        << QString() << false << false
        << QStringList { QStringLiteral("A=A"), QStringLiteral("b=b"),
               def + QStringLiteral("=Composition (Default)"), QStringLiteral("Z=Z"),
               QString::fromUtf8("Éa=Éa") };
    // A favourite really stored under the reserved key replaces the implied entry; the key must
    // not be listed twice.
    QTest::newRow("stored default favourite")
        << QStringList { def, QStringLiteral("Z") } << QString() << false << false
        << QStringList { def + QStringLiteral("=Composition (Default)"), QStringLiteral("Z=Z") };
}

void IPreferitiTest::menuEntries()
{
    QFETCH(QStringList, favourites);
    QFETCH(QString, system);
    QFETCH(bool, all);
    QFETCH(bool, markDialog);

    IPreferiti preferiti;
    for (const QString& nome : favourites)
        QVERIFY(preferiti.SetParametriPreferito(nome, record(nome != QLatin1String("H"))));
    // Comes after the favourites are stored, so the name it points to exists.
    if (!system.isEmpty())
        QVERIFY(preferiti.SetPreferitoDiSistema(system));
    KivPairModel model;
    // A leftover pair that must vanish: GetListaPreferiti replaces the content of the model and
    // does not append to it.
    model.kivAddPair(QStringLiteral("stale"), QStringLiteral("entry"));
    preferiti.GetListaPreferiti(model, all, markDialog);
    QTEST(entries(model), "expected");
}

// Several changes followed by one Salva must give one signal and one undo step, and a Salva
// without changes must give neither.
void IPreferitiTest::saveAnnouncesAndRecordsOneUndoStep()
{
    auto cartella = documento();
    // Leaves room for more than one step, so the count of 1 below means that one was recorded and
    // not that others were dropped.
    cartella->GetStoriaUndo().SetNrMaxUndo(20);
    IPreferiti preferiti(cartella.get(), QStringLiteral("ArchiviaHtml"), QStringLiteral("Export"));
    // Has to exist before Salva, since a spy only sees signals sent after it was connected.
    QSignalSpy annunci(cartella.get(), &KivCartella::PreferitiChanged);

    QVERIFY(preferiti.SetParametriPreferito(QStringLiteral("A"), record()));
    QVERIFY(preferiti.SetPreferitoInUso(QStringLiteral("A")));
    preferiti.SetLastPageIndex(3);
    QVERIFY(preferiti.ParametriModificati());
    QVERIFY(preferiti.Salva(true));
    QCOMPARE(annunci.size(), 1);
    // The signal carries the id of the list, while the undo text below is built from the
    // description.
    QCOMPARE(annunci.first().first().toString(), QStringLiteral("ArchiviaHtml"));
    QCOMPARE(cartella->GetStoriaUndo().GetUndoCount(), 1);
    QCOMPARE(cartella->GetStoriaUndo().GetStringUndo(), QStringLiteral("Edit parameters Export"));
    QVERIFY(cartella->IsModified());

    // Nothing changed since the last save, so the result is false and the signal and undo counts
    // stay at 1.
    QVERIFY(!preferiti.Salva(true));
    QCOMPARE(annunci.size(), 1);
    QCOMPARE(cartella->GetStoriaUndo().GetUndoCount(), 1);

    // A new object reads from the document, which proves that name in use, page index and record
    // were really written there.
    IPreferiti riletto(cartella.get(), QStringLiteral("ArchiviaHtml"), QStringLiteral("Export"));
    QCOMPARE(riletto.GetPreferitoInUso(), QStringLiteral("A"));
    QCOMPARE(riletto.GetLastPageIndex(), 3);
    QCOMPARE(riletto.GetPreferitiCount(), 1);

    // Without a document there is nowhere to write: Salva returns false although a change is
    // pending.
    IPreferiti senzaDocumento;
    QVERIFY(senzaDocumento.SetParametriPreferito(QStringLiteral("A"), record()));
    QVERIFY(!senzaDocumento.Salva(false));
}

void IPreferitiTest::newNamesFromTheDescription()
{
    IPreferiti preferiti(nullptr, QStringLiteral("X"), QStringLiteral("Balance"));
    // With no proposed name the description of the list serves as the name.
    QCOMPARE(preferiti.GetNomeNuovoPreferito(QString()), QStringLiteral("Balance"));
    preferiti.SetParametriPreferito(QStringLiteral("Balance"), record());
    // The reserved key counts as no proposal. "Balance" is taken by now, so a number is added:
    // "Balance 2". A free name such as "Mine" comes back unchanged.
    QCOMPARE(preferiti.GetNomeNuovoPreferito(QStringLiteral("__default__")),
        QStringLiteral("Balance 2"));
    QCOMPARE(preferiti.GetNomeNuovoPreferito(QStringLiteral("Mine")), QStringLiteral("Mine"));

    // Names that differ only in case are two favourites. GetNomiPreferiti sorts by code unit,
    // capitals first (B, Balance, b), unlike the menu list, which ignores case.
    preferiti.SetParametriPreferito(QStringLiteral("b"), record());
    preferiti.SetParametriPreferito(QStringLiteral("B"), record());
    QCOMPARE(preferiti.GetNomiPreferiti(),
        (QStringList { QStringLiteral("B"), QStringLiteral("Balance"), QStringLiteral("b") }));
    QCOMPARE(preferiti.GetDescrPreferitoDefault(), QStringLiteral("Composition"));
    preferiti.SetDescrPreferitoDefault(QStringLiteral("Standard"));
    QCOMPARE(preferiti.GetDescrPreferitoDefault(), QStringLiteral("Standard"));
}

// The steps build on each other: A and B are stored first, then C is added, A deleted, and C
// becomes "B 2" and finally E.
void IPreferitiTest::missingNamesChangeNothing()
{
    IPreferiti preferiti(nullptr, QStringLiteral("X"), QStringLiteral("D"));
    preferiti.SetParametriPreferito(QStringLiteral("A"), record(false));
    preferiti.SetParametriPreferito(QStringLiteral("B"), record());

    QVERIFY(!preferiti.SetPreferitoInUso(QStringLiteral("missing")));
    QVERIFY(preferiti.GetPreferitoInUso().isEmpty());
    // Nothing in use: storing the record under it stores nothing.
    QVERIFY(!preferiti.SetParametriPreferito(record()));
    QCOMPARE(preferiti.GetPreferitiCount(), 2);
    // False here does not mean that nothing was stored: the name is trimmed and the record is kept
    // under "C", which is not the name that was passed.
    QVERIFY(!preferiti.SetParametriPreferito(QStringLiteral(" C "), record()));
    QVERIFY(preferiti.EsistePreferito(QStringLiteral("C")));

    QVERIFY(preferiti.SetPreferitoDiSistema(QStringLiteral("A")));
    QCOMPARE(preferiti.GetPreferitoDiSistema(), QStringLiteral("A"));
    // Deleting the system favourite makes the system choice fall back to the reserved default, so
    // it never names a deleted entry.
    QVERIFY(preferiti.EliminaPreferito(QStringLiteral("A")));
    QCOMPARE(preferiti.GetPreferitoDiSistema(), QStringLiteral("__default__"));

    // Starts with both flags false, so finding them true shows that a failed read resets the
    // record instead of leaving it alone.
    ParametriDlgXML letto = record(false, false);
    QVERIFY(!preferiti.GetParametriPreferito(QStringLiteral("A"), letto));
    QVERIFY(letto.visualizzaNelMenu);
    QVERIFY(letto.apriDialogoImpostazioni);

    QVERIFY(!preferiti.RinominaPreferito(QStringLiteral("missing"), QStringLiteral("missing")));
    // B is taken, so C is renamed to the next free name, "B 2". As with the trimmed name, false
    // tells the caller that the result differs from the request.
    QVERIFY(!preferiti.RinominaPreferito(QStringLiteral("C"), QStringLiteral("B")));
    QVERIFY(preferiti.EsistePreferito(QStringLiteral("B 2")));
    QVERIFY(preferiti.RinominaPreferito(QStringLiteral("B 2"), QStringLiteral("E")));

    // The ids differ (Y against X), so the import is refused although the source does hold F. With
    // the same id F is copied in under the new name G.
    IPreferiti altro(nullptr, QStringLiteral("Y"), QStringLiteral("D"));
    altro.SetParametriPreferito(QStringLiteral("F"), record());
    QVERIFY(!preferiti.ImportaPreferito(altro, QStringLiteral("F"), QString()));
    IPreferiti stessoId(nullptr, QStringLiteral("X"), QStringLiteral("D"));
    stessoId.SetParametriPreferito(QStringLiteral("F"), record());
    QVERIFY(preferiti.ImportaPreferito(stessoId, QStringLiteral("F"), QStringLiteral("G")));
    QVERIFY(preferiti.EsistePreferito(QStringLiteral("G")));
}

void IPreferitiTest::holdsADocumentReference()
{
    auto cartella = documento();
    // Counts are compared with this starting value, so the test does not depend on how many
    // references a new document has.
    const int prima = cartella->ReferenceCount();
    {
        IPreferiti preferiti(cartella.get(), QStringLiteral("X"), QStringLiteral("D"));
        QCOMPARE(cartella->ReferenceCount(), prima + 1);
        // The copy takes a reference of its own. Both are given back at the end of the block, else
        // the document would be kept alive.
        IPreferiti copia(preferiti);
        QCOMPARE(cartella->ReferenceCount(), prima + 2);
        QCOMPARE(copia.Id(), QStringLiteral("X"));
        QCOMPARE(copia.Descrizione(), QStringLiteral("D"));
    }
    QCOMPARE(cartella->ReferenceCount(), prima);
}

// The validator knows Alpha and Beta; "corrente" is the name being edited, which may be kept.
void IPreferitiTest::nameValidator_data()
{
    QTest::addColumn<QString>("corrente");
    QTest::addColumn<QString>("nome");
    QTest::addColumn<bool>("valido");
    QTest::addColumn<QString>("errore");

    const QString alpha = QStringLiteral("Alpha");
    // Names are compared without regard to case: "alpha" is still the current name and passes,
    // while "BETA" collides with Beta.
    QTest::newRow("current name, other case")
        << alpha << QStringLiteral("alpha") << true << QString();
    QTest::newRow("another favourite's name")
        << alpha << QStringLiteral("BETA") << false << QStringLiteral("Name is already used.");
    QTest::newRow("empty") << alpha << QString() << false << QStringLiteral("Name can't be empty.");
    QTest::newRow("reserved") << alpha << QStringLiteral("__default__") << false
                              << QStringLiteral("Name can't be a reserved name.");
    // The reserved name, in contrast, is matched exactly, so the form in capitals is accepted.
    QTest::newRow("reserved in capitals")
        << alpha << QStringLiteral("__DEFAULT__") << true << QString();
    QTest::newRow("new name") << alpha << QStringLiteral("Gamma") << true << QString();
    // A name equal to the current one passes before the check for emptiness, so empty is valid
    // when the current name is empty too.
    QTest::newRow("empty with no current name") << QString() << QString() << true << QString();
}

void IPreferitiTest::nameValidator()
{
    QFETCH(QString, corrente);
    QFETCH(QString, nome);
    QFETCH(bool, valido);

    const PreferitiNameValidator validator(
        { QStringLiteral("Alpha"), QStringLiteral("Beta") }, corrente);
    // Preset to an unrelated error: the rows that expect an empty text prove that a valid name
    // clears it.
    TextDef errore = AppMsg(AppMsg::ERR_SCONOSCIUTO, -1);
    QCOMPARE(validator.Validate(nome, &errore), valido);
    QTEST(QString(errore), "errore");
    // The error argument is optional; without it the verdict must be the same.
    QCOMPARE(validator.Validate(nome, nullptr), valido);
}

// The test class is declared in a .cpp file, so the generated .moc has to be included at the end
// for its meta-object to be built.
KIVARA_REGISTER_TEST(IPreferitiTest)

#include "tst_ipreferiti.moc"
