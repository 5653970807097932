/*
 * Checks the tables of document types and what is derived from them: the logic object made for a
 * type, the columns and views of its template, group and type lists, type properties, merge
 * compatibility and the catalogue of example files. A type is a group, a number and a version,
 * written here as 100/110 or 100.110.100. The rows of factory_data() serve both the factory test
 * and the template test, so a new type added there is covered twice. The example tests write small
 * catalogues to a temporary folder, read them into one list and then filter that list by type and
 * country.
 */
#include "base/document/appsystem.h"
#include "base/document/gruppiapplicazioni.h"
#include "base/document/kivcartella.h"
#include "base/prompt/opzionicreacartella.h"
#include "base/services/msgmgr.h"
#include "base/tables/colonnevistecontainer.h"
#include "base/tables/kdtabdati.h"
#include "base/values/contcampo.h"
#include "base/values/listacontcampo.h"
#include "devtools/testregistry.h"
#include "kivapp/cassa/contcassa.h"
#include "kivapp/doppiaba/contdoppia.h"
#include "tests/support/documentbuilder.h"
#include "tests/support/scopedmanagers.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

// Lets QTest columns and QFETCH carry this type; it must stand at global scope, ahead of the first
// use in a data function.
Q_DECLARE_METATYPE(CartellaAppDes)

namespace {

// Fixes the language to the C locale, so a document made from these options does not depend on the
// machine's settings.
OpzioniCreaCartella options(const CartellaAppDes& tipo)
{
    OpzioniCreaCartella o(tipo);
    o.lingua = QLocale::c();
    return o;
}

// "value|text" of every entry.
QStringList voci(const ListaContCampo& lista)
{
    // Turns a list into plain strings, which lets a test compare content and order in one step and
    // prints readable differences. Field 1 is the value and field 3 the text shown for it.
    QStringList out;
    for (int i = 0; i < lista.count(); ++i) {
        ContCampo voce;
        lista.GetContCampoAtIndex(i, voce);
        QString valore, testo;
        voce.CampoDatiGet(1, valore);
        voce.CampoDatiGet(3, testo);
        out << valore + QLatin1Char('|') + testo;
    }
    return out;
}

// Creates missing folders first, so a test can name a nested path directly. True means that every
// byte was accepted; the file is closed on return, before a catalogue is read.
bool scrivi(const QString& nome, const QByteArray& dati)
{
    QDir().mkpath(QFileInfo(nome).absolutePath());
    QFile file(nome);
    return file.open(QIODevice::WriteOnly) && file.write(dati) == dati.size();
}

} // namespace

class GruppiApplicazioniTest : public QObject
{
    Q_OBJECT

private slots:
    void createsLogicOnlyForKnownTypes();
    void factory_data();
    void factory();
    void everyTemplateHoldsTheColumnsItsViewsName_data();
    void everyTemplateHoldsTheColumnsItsViewsName();
    void groupsAndTypeLists();
    void properties_data();
    void properties();
    void examplesCatalogue();
    void everyExampleLineIsKeptBesideItsCatalogue();
    void descriptions_data();
    void descriptions();
    void sameTypeForMerge_data();
    void sameTypeForMerge();
};

void GruppiApplicazioniTest::createsLogicOnlyForKnownTypes()
{
    const OpzioniCreaCartella system = options(CartellaAppDes(600, 100, 100));
    KivCartella doc(system);
    // Declared after the document it was created for, so the logic object is destroyed first.
    std::unique_ptr<KivAction> action(GruppiApplicazioni::CreaKivAction(&doc, system));
    QVERIFY(dynamic_cast<AppSystem*>(action.get()));
    QCOMPARE(doc.GetDatiBase().GetTipo().versione, 100);

    const OpzioniCreaCartella unknown = options(CartellaAppDes(135, 110, 100));
    KivCartella other(unknown);
    // A type without logic gives null, yet the document has still taken over the type, as the next
    // check shows.
    QVERIFY(!GruppiApplicazioni::CreaKivAction(&other, unknown));
    QCOMPARE(other.GetDatiBase().GetTipo(), CartellaAppDes(135, 110, 100));
    // A missing document gives null as well.
    QVERIFY(!GruppiApplicazioni::CreaKivAction(nullptr, unknown));
}

// Columns are the type asked for, the class name of the expected logic object, the type the
// document has afterwards and the number of messages. The third differs from the first where the
// factory replaces a type.
void GruppiApplicazioniTest::factory_data()
{
    QTest::addColumn<CartellaAppDes>("tipo");
    QTest::addColumn<QString>("motore");
    QTest::addColumn<CartellaAppDes>("tipoDopo");
    QTest::addColumn<int>("messaggi");
    const auto t = [](int g, int n) { return CartellaAppDes(g, n, 100); };
    for (const int n : { 100, 110, 120, 130, 140, 150 })
        QTest::addRow("100/%d", n) << t(100, n) << "ContDoppia" << t(100, n) << 0;
    for (const int g : { 110, 130 }) {
        for (const int n : { 100, 110, 140, 150 })
            QTest::addRow("%d/%d", g, n) << t(g, n) << "ContCassa" << t(g, n) << 0;
    }
    // 135/100 is not kept: the document becomes 130/110 and gets the same class as the cash types
    // above.
    QTest::newRow("vat report") << t(135, 100) << "ContCassa" << t(130, 110) << 0;
    QTest::newRow("system") << t(600, 100) << "AppSystem" << t(600, 100) << 0;
    QTest::newRow("rates") << t(100, 200) << "StoricoCambi" << t(100, 200) << 0;
    QTest::newRow("report layout") << t(100, 500) << "ContProsp1" << t(100, 500) << 0;
    QTest::newRow("xbrl statements") << t(100, 510) << "ContXbrlProsp" << t(100, 510) << 0;
    QTest::newRow("address book") << t(400, 120) << "FContacts" << t(400, 120) << 0;
    QTest::newRow("fixed assets") << t(400, 150) << "FAssets" << t(400, 150) << 0;
    QTest::newRow("inventory") << t(400, 500) << "FInventory" << t(400, 500) << 0;
    QTest::newRow("file listing") << t(400, 1100) << "FFileListing" << t(400, 1100) << 0;
    QTest::newRow("csv editor") << t(400, 1000) << "FCsvEditor" << t(400, 1000) << 0;
    QTest::newRow("library") << t(400, 140) << "FBiblio" << t(400, 140) << 0;
    // All three numbers end as 400/100, so 400/110 and 400/130 survive only as input.
    for (const int n : { 100, 110, 130 })
        QTest::addRow("400/%d", n) << t(400, n) << "FGeneral" << t(400, 100) << 0;
    // A general table of another version keeps it; the older numbers do not.
    QTest::newRow("400/100 of version 200")
        << CartellaAppDes(400, 100, 200) << "FGeneral" << CartellaAppDes(400, 100, 200) << 0;
    // Replacing the number also resets the version: 400/130 of version 200 becomes 400/100 of
    // version 100.
    QTest::newRow("400/130 of version 200")
        << CartellaAppDes(400, 130, 200) << "FGeneral" << t(400, 100) << 0;
    // Types without any logic are refused by the caller's own message.
    QTest::newRow("translations") << t(410, 100) << "QtTsFiles" << t(410, 100) << 0;
    // An empty class name stands for a null result; the type is kept and the factory itself
    // reports no message.
    QTest::newRow("unknown") << t(135, 110) << QString() << t(135, 110) << 0;
}

void GruppiApplicazioniTest::factory()
{
    QFETCH(CartellaAppDes, tipo);
    QFETCH(QString, motore);
    QFETCH(CartellaAppDes, tipoDopo);
    QFETCH(int, messaggi);
    MsgMgr lista;
    ScopedManagers managers;
    // Collects messages only while the factory runs. The list is declared before the manager
    // scope, so it still exists when the former manager is put back.
    managers.set(&lista);
    const OpzioniCreaCartella o = options(tipo);
    // Starts with an empty type, so the type found afterwards can only come from the factory call
    // and not from construction.
    KivCartella doc(options(CartellaAppDes()));
    std::unique_ptr<KivAction> action(GruppiApplicazioni::CreaKivAction(&doc, o));
    managers.restore();

    // The class name is read through the meta object, which spares this test the headers of all
    // the logic classes. A null result becomes an empty string, matching the row for the unknown
    // type.
    QCOMPARE(action ? QString::fromLatin1(action->metaObject()->className()) : QString(), motore);
    QVERIFY(doc.GetDatiBase().GetTipo() == tipoDopo);
    // Checked by itself because rows differ in version alone: 400/100 of version 200 must keep
    // 200, while 400/130 of version 200 must end at 100.
    QCOMPARE(doc.GetDatiBase().GetTipo().versione, tipoDopo.versione);
    // The expected attribute is chosen by the type asked for, since by now 135/100 has already
    // turned into 130/110.
    QCOMPARE(doc.GetAttribute(2000),
        tipo == CartellaAppDes(135, 100, 0) ? QStringLiteral("DICHIVA") : QString());
    QCOMPARE(lista.GetListaMessaggi().size(), messaggi);
}

void GruppiApplicazioniTest::everyTemplateHoldsTheColumnsItsViewsName_data()
{
    // Uses the same rows, so a type added for the factory is checked here too. The test reads only
    // two of the columns.
    factory_data();
}

// A new document of every type: each of its tables has columns a user can
// type into, and each view shows some of them and names no column the table
// lacks.
void GruppiApplicazioniTest::everyTemplateHoldsTheColumnsItsViewsName()
{
    QFETCH(CartellaAppDes, tipo);
    QFETCH(QString, motore);
    // Returning early lets the row pass: these types are not checked for tables and views.
    if (motore.isEmpty() || motore == QLatin1String("QtTsFiles") || motore == QLatin1String("AppSystem"))
        return;
    MsgMgr messaggi;
    ScopedManagers managers;
    managers.set(&messaggi);
    std::unique_ptr<KivCartella> documento = DocumentBuilder(options(tipo)).programEngine().build();
    QVERIFY(documento);
    // The CSV editor's table starts with the base columns only, which it
    // does not show: its user adds the columns of the file.
    const bool soloBase = motore == QLatin1String("FCsvEditor");
    // Problems are collected and reported together, so one run lists everything wrong with a
    // template instead of stopping at the first.
    QStringList faults;
    for (KDTabDati* tabella : documento->GetTabDatiList(false, false)) {
        // A hidden table is exempt from both rules.
        if (!tabella->IsVisibile())
            continue;
        const QString nome = tabella->GetNameXML();
        const ColonneVisteContainer& viste = tabella->GetVisteList();
        // The full set of columns of the table; each view below is measured against it.
        const ColonnaList& campi = viste.GetListaCampi();
        bool scrivibile = false;
        for (int i = 0; i < campi.length(); ++i) {
            const TipoColonna c = campi.GetColonnaAtPosition(i);
            // A single column that is both visible and not system-protected is enough. Visible in
            // one column and unprotected in another does not count.
            scrivibile |= c.IsVisible() && !c.IsDiSistemaProtetto();
        }
        if (!scrivibile && !soloBase)
            faults << nome + QStringLiteral(": no column to type into");
        for (int v = 0; v < viste.CountViste(); ++v) {
            const ColonnaList vista = viste.GetVistaAt(v);
            int mostrate = 0;
            for (int i = 0; i < vista.length(); ++i) {
                const TipoColonna c = vista.GetColonnaAtPosition(i);
                // Looked up by column number, so a view naming a column that the table no longer
                // has is reported with table, view and number.
                if (!campi.NcdExist(c.GetNrCampoDati()))
                    faults << QStringLiteral("%1 view %2: column %3 missing")
                                  .arg(nome)
                                  .arg(vista.GetNrVista())
                                  .arg(c.GetNrCampoDati());
                // Adds one for each visible column. A view whose columns are all hidden ends at
                // zero and is reported below.
                mostrate += c.IsVisible();
            }
            if (mostrate == 0 && !soloBase)
                faults << QStringLiteral("%1 view %2 shows nothing").arg(nome).arg(vista.GetNrVista());
        }
    }
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
}

void GruppiApplicazioniTest::groupsAndTypeLists()
{
    ListaContCampo gruppi;
    // Put in beforehand to prove that the group list is emptied before it is filled.
    gruppi.AddString(QStringLiteral("left over"));
    GruppiApplicazioni::GetGruppoList(gruppi);
    // The order is part of the expectation: 2, 1, 8, not sorted by number.
    QCOMPARE(voci(gruppi),
        QStringList(
            { "2|Income & Expense accounting", "1|Double-entry accounting", "8|Utilities" }));
    // Groups 3 and 7 are not offered in the list above but still have a description.
    QCOMPARE(GruppiApplicazioni::GetGruppoDescrizione(3, nullptr),
        QStringLiteral("Multi-currency accounting"));
    QCOMPARE(GruppiApplicazioni::GetGruppoDescrizione(7, nullptr), QStringLiteral("Development"));
    // Numbers outside the known groups, here 0 and 9, give an empty text.
    QVERIFY(GruppiApplicazioni::GetGruppoDescrizione(0, nullptr).isEmpty());
    QVERIFY(GruppiApplicazioni::GetGruppoDescrizione(9, nullptr).isEmpty());

    ListaContCampo tipi;
    // Unlike the group list, this call adds to what is already there: three calls fill one list,
    // which ends with seven entries.
    GruppiApplicazioni::GetAppList(1, tipi);
    GruppiApplicazioni::GetAppList(4, tipi);
    GruppiApplicazioni::GetAppList(7, tipi);
    QCOMPARE(voci(tipi),
        QStringList({ "100.100.100|Double-entry", "100.110.100|Double-entry with VAT/Sales tax",
            "100.120.100|Double-entry with foreign currencies",
            "100.130.100|Double-entry with foreign currencies and VAT/Sales tax",
            "100.500.100|Accounting report", "100.510.100|Xbrl taxonomy",
            "410.100.100|Qt translations files (.ts)" }));

    ListaContCampo tutti;
    GruppiApplicazioni::GetAppListAll(tutti);
    const QStringList tuttiVoci = voci(tutti);
    // Thirteen entries, with the income types ahead: 100.100.100 comes only at index 4, and the
    // simple table closes the list.
    QCOMPARE(tuttiVoci.size(), 13);
    QCOMPARE(tuttiVoci.first(), QStringLiteral("110.100.100|Income & Expense accounting"));
    QCOMPARE(tuttiVoci.at(4), QStringLiteral("100.100.100|Double-entry"));
    QCOMPARE(tuttiVoci.last(), QStringLiteral("400.100.100|Simple table"));
}

// Each row states whether the type has VAT, foreign currency, accounts and addresses in the
// accounts table. The flags vary independently: 100/140 has currency without VAT, and 130/150 has
// accounts without addresses.
void GruppiApplicazioniTest::properties_data()
{
    QTest::addColumn<CartellaAppDes>("tipo");
    QTest::addColumn<bool>("iva");
    QTest::addColumn<bool>("divisa");
    QTest::addColumn<bool>("conta");
    QTest::addColumn<bool>("indirizzi");
    const auto t = [](int g, int n) { return CartellaAppDes(g, n, 100); };
    QTest::newRow("100/100") << t(100, 100) << false << false << true << true;
    QTest::newRow("100/130") << t(100, 130) << true << true << true << true;
    QTest::newRow("100/140") << t(100, 140) << false << true << true << true;
    QTest::newRow("100/200") << t(100, 200) << false << false << false << false;
    QTest::newRow("100/510") << t(100, 510) << false << false << false << false;
    QTest::newRow("110/110") << t(110, 110) << true << false << true << true;
    QTest::newRow("110/140") << t(110, 140) << false << true << true << true;
    QTest::newRow("130/150") << t(130, 150) << true << true << true << false;
    // Judged as given: the factory turns 135/100 into 130/110, but these questions do not, so all
    // four are false.
    QTest::newRow("135/100") << t(135, 100) << false << false << false << false;
    QTest::newRow("400/100") << t(400, 100) << false << false << false << false;
    QTest::newRow("600/100") << t(600, 100) << false << false << false << false;
}

void GruppiApplicazioniTest::properties()
{
    QFETCH(CartellaAppDes, tipo);
    QFETCH(bool, iva);
    QFETCH(bool, divisa);
    QFETCH(bool, conta);
    QFETCH(bool, indirizzi);
    QCOMPARE(GruppiApplicazioni::IsCartellaConIva(tipo), iva);
    QCOMPARE(GruppiApplicazioni::IsCartellaMultiDivisa(tipo), divisa);
    QCOMPARE(GruppiApplicazioni::IsCartellaTipoContaBase(tipo), conta);
    QCOMPARE(GruppiApplicazioni::IsCartellaTipoConIndirizziInTabConti(tipo), indirizzi);
}

void GruppiApplicazioniTest::examplesCatalogue()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString esempi = dir.filePath(QStringLiteral("examples"));
    // UTF-8 with a byte-order mark, comments, quotes and padded fields.
    QVERIFY(scrivi(esempi + QStringLiteral("/ch/ch.cfg"),
        QByteArray("\xEF\xBB\xBF; a comment\r\n"
                   "COUNTRY,ch,Switzerland\r\n"
                   "country, CH ,Schweiz\n"
                   "   ;indented comment,1,2\n"
                   ",no first field,3\n"
                   "COUNTRY,DE,Germany\n"
                   "100 , 110 ,x,\"VAT, \\\"Swiss\\\"\",company/vat.ac2, ch;DE \n"
                   "100,100,x,Plain,plain.ac2,\n"
                   "110,100,x,Sub,sub/../ie.ac2,CH\n")));
    // UTF-16 with a byte-order mark.
    const QString francese
        = QStringLiteral("COUNTRY,FR,France\n100,110,x,Fran\u00E7ais,fr.ac2,FR\n");
    // The two bytes mark little-endian UTF-16. The text follows as raw code units of two bytes
    // each, hence the size times two.
    QByteArray utf16("\xFF\xFE");
    utf16.append(reinterpret_cast<const char*>(francese.utf16()), francese.size() * 2);
    QVERIFY(scrivi(esempi + QStringLiteral("/fr/fr.cfg"), utf16));
    // Would match type 110 and country FR if it were read; the expected lists show that only the
    // .cfg files count.
    QVERIFY(
        scrivi(esempi + QStringLiteral("/fr/notes.txt"), QByteArray("100,110,x,No,no.ac2,FR\n")));

    ListaContCampo righe;
    QVERIFY(GruppiApplicazioni::GetEsempi_LeggiDaFileDir(righe, esempi));
    // Six lines from the first catalogue and two from the second.
    QCOMPARE(righe.count(), 8);

    ListaContCampo nazioni;
    GruppiApplicazioni::GetEsempi_EstraiListNazioni(righe, nazioni);
    // Codes are trimmed and compared in capitals, so "ch" and " CH " are one country, and the
    // first name read, Switzerland, wins over Schweiz. The entries come in the order of their
    // names, not of their codes.
    QCOMPARE(voci(nazioni), QStringList({ "FR|France", "DE|Germany", "CH|Switzerland" }));

    // Entries carry full paths, so the expected values are built from the absolute folder.
    const QString root = QDir(esempi).absolutePath();
    ListaContCampo lista;
    // The choice is split at semicolons, trimmed and compared without regard to case. " de;fr "
    // finds vat.ac2 through its DE, since it lists " ch;DE ", and fr.ac2 through FR. The quoted
    // title keeps its comma and its escaped quotes.
    GruppiApplicazioni::GetEsempi_EstraiListEsempi(
        100, 110, QStringLiteral(" de;fr "), righe, lista);
    // The entry for a blank file has no path and closes each list made for a valid group.
    const QString vuoto
        = QStringLiteral("|New blank file (without data, without chart of accounts)");
    QCOMPARE(voci(lista),
        QStringList({ root + QStringLiteral("/ch/company/vat.ac2|VAT, \"Swiss\""),
            root + QStringLiteral("/fr/fr.ac2|Fran\u00E7ais"), vuoto }));

    // An example without countries matches only an empty choice.
    GruppiApplicazioni::GetEsempi_EstraiListEsempi(100, 100, QStringLiteral("CH"), righe, lista);
    QCOMPARE(voci(lista), QStringList({ vuoto }));
    // The trailing semicolon adds an empty choice next to CH, and that is what plain.ac2 matches,
    // having no countries of its own.
    GruppiApplicazioni::GetEsempi_EstraiListEsempi(100, 100, QStringLiteral("CH;"), righe, lista);
    QCOMPARE(voci(lista), QStringList({ root + QStringLiteral("/ch/plain.ac2|Plain"), vuoto }));
    GruppiApplicazioni::GetEsempi_EstraiListEsempi(110, 100, QStringLiteral("ch"), righe, lista);
    // The name is joined to the catalogue's folder as written; "sub/.." is not shortened.
    QCOMPARE(voci(lista), QStringList({ root + QStringLiteral("/ch/sub/../ie.ac2|Sub"), vuoto }));
    // Group 0 yields nothing, not even the blank file, and the entries of the previous call are
    // cleared.
    GruppiApplicazioni::GetEsempi_EstraiListEsempi(0, 100, QString(), righe, lista);
    QCOMPARE(lista.count(), 0);

    // A file that does not exist returns false and leaves the eight lines already read untouched.
    QVERIFY(!GruppiApplicazioni::GetEsempi_LeggiDaFile(
        righe, dir.filePath(QStringLiteral("none.cfg"))));
    QCOMPARE(righe.count(), 8);
}

void GruppiApplicazioniTest::everyExampleLineIsKeptBesideItsCatalogue()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString esempi = dir.filePath(QStringLiteral("examples"));
    // The first name climbs two folders, out of the examples folder; the second moves to a sibling
    // folder. Neither target exists, so the list cannot depend on the files being there.
    QVERIFY(scrivi(esempi + QStringLiteral("/a/a.cfg"),
        QByteArray("100,100,x,Up,../../shared.ac2,CH\n"
                   "100,100,x,Sibling,../b/ok.ac2,CH\n")));

    // The catalogues are the program's own: a name leading elsewhere is kept
    // as written, after the catalogue's folder.
    const QString root = QDir(esempi).absolutePath();
    const QStringList expected { root + QStringLiteral("/a/../../shared.ac2|Up"),
        root + QStringLiteral("/a/../b/ok.ac2|Sibling"),
        QStringLiteral("|New blank file (without data, without chart of accounts)") };
    ListaContCampo righe;
    GruppiApplicazioni::GetEsempi_LeggiDaFileDir(righe, esempi);
    ListaContCampo lista;
    GruppiApplicazioni::GetEsempi_EstraiListEsempi(100, 100, QStringLiteral("CH"), righe, lista);
    QCOMPARE(voci(lista), expected);

    // Reading the one file directly must give the same paths as reading the folder tree, so the
    // prefix comes from the catalogue's own location.
    ListaContCampo sola;
    QVERIFY(GruppiApplicazioni::GetEsempi_LeggiDaFile(sola, esempi + QStringLiteral("/a/a.cfg")));
    GruppiApplicazioni::GetEsempi_EstraiListEsempi(100, 100, QStringLiteral("CH"), sola, lista);
    QCOMPARE(voci(lista), expected);
}

void GruppiApplicazioniTest::descriptions_data()
{
    QTest::addColumn<int>("gruppo");
    QTest::addColumn<int>("numero");
    QTest::addColumn<QString>("expected");
    QTest::newRow("double entry") << 100 << 100 << "Double-entry";
    QTest::newRow("rates") << 100 << 200 << "Exchange rate history";
    QTest::newRow("xbrl") << 100 << 510 << "Xbrl taxonomy";
    QTest::newRow("system") << 600 << 100 << "App System";
    // 100/140 has a logic object in the factory test but no name, so a missing description does
    // not mean an unknown type.
    QTest::newRow("unnamed type") << 100 << 140 << QString();
    QTest::newRow("unknown type") << 999 << 1 << QString();
}

void GruppiApplicazioniTest::descriptions()
{
    QFETCH(int, gruppo);
    QFETCH(int, numero);
    QFETCH(QString, expected);
    // Passed with version 0, while the lists show these types with version 100: the lookup goes by
    // group and number.
    QCOMPARE(GruppiApplicazioni::GetAppDescrizione(CartellaAppDes(gruppo, numero, 0), nullptr),
        expected);
}

// Types merge when group and number agree, whatever the version, or when both belong to one
// family. 100/100 and 100/130 are such a pair, as are 400/120 and 400/140.
void GruppiApplicazioniTest::sameTypeForMerge_data()
{
    QTest::addColumn<CartellaAppDes>("a");
    QTest::addColumn<CartellaAppDes>("b");
    QTest::addColumn<bool>("expected");
    QTest::newRow("same, other version")
        << CartellaAppDes(100, 200, 100) << CartellaAppDes(100, 200, 0) << true;
    QTest::newRow("double entry family")
        << CartellaAppDes(100, 100, 100) << CartellaAppDes(100, 130, 100) << true;
    QTest::newRow("income family")
        << CartellaAppDes(110, 110, 100) << CartellaAppDes(110, 100, 100) << true;
    QTest::newRow("cash book family")
        << CartellaAppDes(130, 100, 100) << CartellaAppDes(130, 110, 100) << true;
    QTest::newRow("tables") << CartellaAppDes(400, 120, 100) << CartellaAppDes(400, 140, 100)
                            << true;
    QTest::newRow("across families")
        << CartellaAppDes(100, 100, 100) << CartellaAppDes(110, 100, 100) << false;
    // Sharing the group is not enough: 100/140 stays outside the double-entry family, just as
    // 130/140 below is refused beside 130/100.
    QTest::newRow("outside the family")
        << CartellaAppDes(100, 140, 100) << CartellaAppDes(100, 100, 100) << false;
    QTest::newRow("cash book with currency")
        << CartellaAppDes(130, 140, 100) << CartellaAppDes(130, 100, 100) << false;
}

void GruppiApplicazioniTest::sameTypeForMerge()
{
    QFETCH(CartellaAppDes, a);
    QFETCH(CartellaAppDes, b);
    QFETCH(bool, expected);
    KivCartella first(options(CartellaAppDes()));
    KivCartella second(options(CartellaAppDes()));
    // The type is set directly on empty documents, without any logic object, so the answer rests
    // on the two types alone.
    first.GetDatiBase().SetTipo(a);
    second.GetDatiBase().SetTipo(b);
    QCOMPARE(GruppiApplicazioni::IsSameTypeForMerge(&first, &second), expected);
    // Swapping the documents must not change the answer.
    QCOMPARE(GruppiApplicazioni::IsSameTypeForMerge(&second, &first), expected);
    // A missing document on either side means no match.
    QVERIFY(!GruppiApplicazioni::IsSameTypeForMerge(&first, nullptr));
    QVERIFY(!GruppiApplicazioni::IsSameTypeForMerge(nullptr, &second));
}

KIVARA_REGISTER_TEST(GruppiApplicazioniTest)
#include "tst_gruppiapplicazioni.moc"
