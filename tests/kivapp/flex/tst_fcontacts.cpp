/*
 * Checks the contacts engine of an address book on documents built in memory. A test takes a book
 * from newAddressBook, reaches its engine through contactsOf, fills table 100 with setRows and
 * then calls the engine directly. Results are read back by column number from the table, or from a
 * local MsgMgr when the engine answers with messages. The column numbers tie the tests together:
 * 3101, 3102 and 3103 are the name columns that duplicates, renumbering and labels rely on.
 */
#include "base/document/kivcartellareader.h"
#include "base/services/msgmgr.h"
#include "base/storage/kivcartmgr.h"
#include "base/tables/colonnalist.h"
#include "base/tables/colonnevistecontainer.h"
#include "base/tables/tipocolonna.h"
#include "base/tables/tipodefcampo.h"
#include "base/values/listacontcampo.h"
#include "devtools/testregistry.h"
#include "kivapp/flex/icontactssync.h"
#include "kivapp/flex/strustampaetichette.h"
#include "tests/kivapp/flex/addressbook.h"
#include "tests/support/documentfile.h"
#include "tests/support/scopedmanagers.h"

#include <QTemporaryDir>
#include <QTest>

using Rows = QList<QMap<int, QString>>;
// QTest::addColumn and QFETCH carry the rows in a QVariant, which needs the type declared. The
// alias also keeps the comma of the QMap arguments out of the macro, which would take it for a
// second argument.
Q_DECLARE_METATYPE(Rows)

namespace {

// Column numbers in list order, so a test can compare positions as well as presence.
QList<int> columnsOf(KDTabDati* table)
{
    QList<int> out;
    const ColonnaList& list = table->GetVisteList().GetListaCampi();
    for (int i = 0; i < list.length(); ++i)
        out.append(list.GetColonnaAtPosition(i).GetNrCampoDati());
    return out;
}

// Rows with a "Possible duplicate" message, one entry per message, in the
// order the messages were added.
QList<int> duplicateRows(const MsgMgr& messages)
{
    QList<int> rows;
    for (const TipoMessaggio& m : messages.GetListaMessaggi()) {
        // The whole text has to match, so other messages of the recheck do not disturb the result.
        if (m.testo == QLatin1String("Possible duplicate"))
            rows.append(m.nrRiga);
    }
    return rows;
}

// A contacts service that only records what it is asked.
class FakeSync : public IContactsSync
{
public:
    void StartDownload() override { ++downloads; }
    // One number tells both how often and how it was called: a single committing send gives 1, two
    // give 2, and one without commit gives 100.
    void StartSend(bool commit) override { sends += commit ? 1 : 100; }
    QString GetEmailUsed() const override { return QStringLiteral("me@example.org"); }
    // Lets the test decide when the service reports its end, apart from the requests themselves.
    void finish() { emit Finished(); }
    int downloads = 0;
    int sends = 0;
};

} // namespace

class FContactsTest : public QObject
{
    Q_OBJECT

private slots:
    void newAddressBookHasItsTablesAndColumns();
    void recheckReportsDuplicates_data();
    void recheckReportsDuplicates();
    void oldAddressBooksAreRenumbered_data();
    void oldAddressBooksAreRenumbered();
    void clashingColumnIsNotMerged();
    void defaultLabelHasFiveLinesForAPlainContact();
    void synchronisationNeedsAService();
    void readingWithoutContactsFails();
};

void FContactsTest::newAddressBookHasItsTablesAndColumns()
{
    std::unique_ptr<KivCartella> book = newAddressBook();
    QVERIFY(book);
    QVERIFY(contactsOf(book.get()));
    QCOMPARE(book->GetDatiBase().GetTipo(), CartellaAppDes(400, 120, 100));
    QStringList names;
    for (KDTabDati* table : book->GetTabDatiList(false, false)) {
        // The system key table is left out, so the names compared are those of the other tables
        // only.
        if (table->GetId() != KivCartella::IdTabellaSysKey)
            names.append(table->GetNameXML());
    }
    QCOMPARE(names, QStringList({ "Groups", "Contacts", "Diary" }));
    QCOMPARE(book->GetTabellaIniziale(), 100);
    KDTabDati* contacts = book->GetTabDati(100);
    QCOMPARE(contactsOf(book.get())->tabDatiContacts, contacts);
    const QList<int> columns = columnsOf(contacts);
    // With 69 columns, mid(66) below is the tail at positions 66, 67 and 68.
    QCOMPARE(columns.size(), 69);
    QCOMPARE(columns.mid(0, 12),
        QList<int>({ 100, 3011, 3700, 3810, 3031, 3033, 3100, 3101, 3102, 3103, 103, 3104 }));
    // 3033 already stands at position 5 of the list above; the count makes sure it does not come a
    // second time further on.
    QCOMPARE(columns.count(3033), 1);
    QCOMPARE(columns.mid(66), QList<int>({ 3164, 200, 201 }));
    QCOMPARE(contacts->GetColonna(3810).GetNomeCampoXML(), QStringLiteral("GroupsId"));
    // Views in the order added, the base one showing its nineteen columns.
    const ColonneVisteContainer& views = contacts->GetVisteList();
    QList<int> numbers;
    for (int i = 0; i < views.CountViste(); ++i)
        numbers.append(views.GetVistaAt(i).GetNrVista());
    QCOMPARE(numbers, QList<int>({ 1, 106, 102, 3, 2 }));
    const ColonnaList base = views.GetVista(1);
    int visible = 0;
    for (int i = 0; i < base.length(); ++i)
        visible += base.GetColonnaAtPosition(i).IsVisible() ? 1 : 0;
    // Hidden columns stay part of the view: of its 69 columns 19 are visible and 50 are not.
    QCOMPARE(visible, 19);
    QCOMPARE(base.length(), 69);
}

// A row is a map from column number to text, and an empty map is a row without values. The
// expected list holds row indexes counted from 0, and a row appears once for each message that
// names it.
void FContactsTest::recheckReportsDuplicates_data()
{
    QTest::addColumn<Rows>("rows");
    QTest::addColumn<QList<int>>("reported");
    using R = QMap<int, QString>;
    // Rows 0 and 2 share first and last name and get one message each; the empty row between them
    // gets none.
    QTest::newRow("same names") << Rows(
        { { { 3101, "Ada" }, { 3103, "Rossi" } }, {}, { { 3101, "Ada" }, { 3103, "Rossi" } } })
                                << QList<int>({ 0, 2 });
    QTest::newRow("letter case differs")
        << Rows({ { { 3101, "Ada" }, { 3103, "Rossi" } }, { { 3101, "ada" }, { 3103, "Rossi" } } })
        << QList<int>();
    // Two rows that hold nothing but an equal 3102 are not duplicates, yet in the next case 3102
    // is enough to tell two rows with the same 3101 apart.
    QTest::newRow("middle name alone")
        << Rows({ { { 3102, "Maria" } }, { { 3102, "Maria" } } }) << QList<int>();
    QTest::newRow("middle names differ")
        << Rows({ { { 3101, "Ada" }, { 3102, "M" } }, { { 3101, "Ada" } } }) << QList<int>();
    // Each row in list order with the first other row of its names.
    QTest::newRow("three equal") << Rows({ { { 3103, "Neri" } }, { { 3103, "Neri" } },
        { { 3103, "Neri" } } }) << QList<int>({ 0, 1, 2, 0 });
    const R a { { 3101, "Ada" } };
    const R b { { 3103, "Bo" } };
    // Row 0 meets row 2 and gives 0, 2; row 1 meets row 3 and gives 1, 3. Rows 2 and 3 would only
    // repeat those pairs and add nothing. Row 4 meets row 0 and gives 4, 0, so row 0 is named
    // twice.
    QTest::newRow("interleaved groups")
        << Rows({ a, b, a, b, a }) << QList<int>({ 0, 2, 1, 3, 4, 0 });
    // Row 0 has no partner. Row 1 pairs with row 2, then rows 3 and 4 each pair with row 1, the
    // first of their names.
    QTest::newRow("four equal after others")
        << Rows({ b, a, a, a, a }) << QList<int>({ 1, 2, 3, 1, 4, 1 });
}

void FContactsTest::recheckReportsDuplicates()
{
    QFETCH(Rows, rows);
    QFETCH(QList<int>, reported);
    MsgMgr messages;
    ScopedManagers managers;
    // The recheck reports to this local list, so it must be in place before RicalcolaTutto runs.
    // It is declared before managers and therefore outlives it.
    managers.set(&messages);
    std::unique_ptr<KivCartella> book = newAddressBook();
    QVERIFY(book);
    setRows(book->GetTabDati(100), rows);
    contactsOf(book.get())->RicalcolaTutto();
    QCOMPARE(duplicateRows(messages), reported);
    // A second recheck replaces the messages instead of adding to them.
    contactsOf(book.get())->RicalcolaTutto();
    QCOMPARE(duplicateRows(messages), reported);
}

// The limit lies between 7.9.0, still converted, and 7.9.1, left alone. A document without a
// version counts as old. A column Code1 stops the conversion even where the version asks for it.
void FContactsTest::oldAddressBooksAreRenumbered_data()
{
    QTest::addColumn<QString>("version");
    QTest::addColumn<bool>("withCode1");
    QTest::addColumn<bool>("converted");
    QTest::newRow("7.9.0") << "7.9.0" << false << true;
    QTest::newRow("7.8") << "7.8.3" << false << true;
    QTest::newRow("unknown") << "" << false << true;
    QTest::newRow("7.9.1") << "7.9.1" << false << false;
    QTest::newRow("Code1 present") << "7.9.0" << true << false;
}

void FContactsTest::oldAddressBooksAreRenumbered()
{
    QFETCH(QString, version);
    QFETCH(bool, withCode1);
    QFETCH(bool, converted);
    std::unique_ptr<KivCartella> book = newAddressBook();
    QVERIFY(book);
    KDTabDati* contacts = book->GetTabDati(100);
    // An old table: the contact columns numbered from 1000.
    for (int ncd : { 3101, 3103 })
        contacts->RemoveColonna(ncd);
    // With 3101 removed above, 1011 finds its new number free. 1025 and 1035 are followed through
    // their values x and y, which must turn up in 4096 and 4097.
    for (int ncd : { 1011, 1009, 1025, 1035, 1050 })
        contacts->AppendColonna(
            TipoColonna(QStringLiteral("Old%1").arg(ncd), ncd, TipoDefCampo(TVC_TESTO), 0));
    if (withCode1)
        contacts->AppendColonna(
            TipoColonna(QStringLiteral("Code1"), 3020, TipoDefCampo(TVC_TESTO), 0));
    setRows(contacts, { { { 1011, "Ada" }, { 1009, "Rossi" }, { 1025, "x" }, { 1035, "y" } } });
    // The version decides whether columns are renumbered, so it is set before the check that
    // normally follows a complete read and is called by hand here.
    KivCartellaReader(*book).SetVersioneUltimoSalvataggio(version);
    contactsOf(book.get())->VerifyLettoTutto_AggiornaValori();
    QCOMPARE(contacts->ExistColonna(3101), converted);
    QCOMPARE(contacts->ExistColonna(1011), !converted);
    QString value;
    // The value is looked up where the case expects the column, so it must survive both with and
    // without conversion.
    contacts->CampoDatiGet(0, converted ? 3101 : 1011, value);
    QCOMPARE(value, QStringLiteral("Ada"));
    if (converted) {
        QVERIFY(contacts->ExistColonna(140));
        QVERIFY(contacts->ExistColonna(4096));
        QVERIFY(contacts->ExistColonna(4097));
        contacts->CampoDatiGet(0, 4096, value);
        QCOMPARE(value, QStringLiteral("x"));
        contacts->CampoDatiGet(0, 4097, value);
        QCOMPARE(value, QStringLiteral("y"));
    }
}

void FContactsTest::clashingColumnIsNotMerged()
{
    MsgMgr messages;
    ScopedManagers managers;
    managers.set(&messages);
    std::unique_ptr<KivCartella> book = newAddressBook();
    QVERIFY(book);
    KDTabDati* contacts = book->GetTabDati(100);
    // 1011 would become FirstName, which the table has already.
    contacts->AppendColonna(TipoColonna(QStringLiteral("Old"), 1011, TipoDefCampo(TVC_TESTO), 0));
    contacts->AppendColonna(TipoColonna(QStringLiteral("Town"), 1018, TipoDefCampo(TVC_TESTO), 0));
    // Frees the number that 1018 is to take. One pass then shows both outcomes: 1018 moves to 3244
    // with its text Bern, while 1011 keeps its number and its text because 3101 is occupied.
    contacts->RemoveColonna(3244);
    setRows(contacts, { { { 1011, "old" }, { 3101, "new" }, { 1018, "Bern" } } });
    KivCartellaReader(*book).SetVersioneUltimoSalvataggio(QStringLiteral("7.0.0"));
    contactsOf(book.get())->VerifyLettoTutto_AggiornaValori();
    QString value;
    contacts->CampoDatiGet(0, 3101, value);
    QCOMPARE(value, QStringLiteral("new"));
    contacts->CampoDatiGet(0, 1011, value);
    QCOMPARE(value, QStringLiteral("old"));
    contacts->CampoDatiGet(0, 3244, value);
    QCOMPARE(value, QStringLiteral("Bern"));
    // The refused column must be reported; the wording is left open here.
    QVERIFY(!messages.GetListaMessaggi().isEmpty());
}

void FContactsTest::defaultLabelHasFiveLinesForAPlainContact()
{
    std::unique_ptr<KivCartella> book = newAddressBook();
    QVERIFY(book);
    KDTabDati* contacts = book->GetTabDati(100);
    setRows(contacts,
        { { { 3100, "Signor" }, { 3101, "Ottavio" }, { 3103, "Serlani" }, { 3243, "Via Salvetti" },
            { 3246, "6930" }, { 3244, "Corvalle" }, { 3247, "CH" } } });
    StruStampaEtichette p;
    // Both settings start out different from what the default label needs, so the checks below
    // show that CreateEtichetteCampiInd resets them.
    p.preservaLineFeeds = true;
    p.campiLabel.CampoDatiSetInt(1, 1);
    contactsOf(book.get())->CreateEtichetteCampiInd(p);
    QVERIFY(!p.preservaLineFeeds);
    QVERIFY(p.campiLabel.isEmpty());
    // The template has eight lines. This contact has nothing in 3155, 3242 and 3241, so those
    // three lines vanish instead of staying blank and five remain.
    QCOMPARE(p.testoLabel,
        QStringLiteral(
            "<3100>\n<3101> <3103>\n<3155>\n<3243>\n<3242>\n<3241>\n<3246> <3244>\n<3247>"));
    ListaContCampo labels;
    QVERIFY(p.CreaListaEtichette(*contacts, labels));
    ContCampo label;
    labels.GetContCampoAtIndex(0, label);
    QStringList lines;
    // The lines of a label are stored as fields numbered from 10 upwards, and the highest number
    // used ends the loop.
    for (int ncd = 10; ncd <= label.QueryMaxNcdUsed(); ++ncd)
        lines.append(label.CampoDatiGetString(ncd));
    QCOMPARE(
        lines, QStringList({ "Signor", "Ottavio Serlani", "Via Salvetti", "6930 Corvalle", "CH" }));
}

void FContactsTest::synchronisationNeedsAService()
{
    MsgMgr messages;
    ScopedManagers managers;
    managers.set(&messages);
    std::unique_ptr<KivCartella> book = newAddressBook();
    QVERIFY(book);
    FContacts* engine = contactsOf(book.get());
    // The factory is set on the class, not on the engine, so the one found here is put back at the
    // end.
    const IContactsSync::Factory previous = IContactsSync::GetFactory();
    IContactsSync::SetFactory(nullptr);
    engine->GoogleDownload(nullptr);
    engine->GoogleSend(nullptr);
    // Download and send each add their own message when no service can be made.
    QCOMPARE(messages.GetListaMessaggi().size(), 2);
    QCOMPARE(messages.GetListaMessaggi().first().testo,
        QStringLiteral("No contacts service is set up."));

    FakeSync* made = nullptr;
    // A starting value the engine would not pass, so the comparison below also proves that the
    // factory ran.
    QString emailAsked = QStringLiteral("unset");
    IContactsSync::SetFactory([&](QObject*, KDTabDati* contacts, KDTabDati* groups,
                                  const QString& email) -> std::unique_ptr<IContactsSync> {
        // Without both tables no service is made, made stays null and the QVERIFY on it fails.
        if (!contacts || !groups)
            return nullptr;
        emailAsked = email;
        auto sync = std::make_unique<FakeSync>();
        // Ownership goes to the caller; this plain pointer is kept to read the counters and to
        // finish the run.
        made = sync.get();
        return sync;
    });
    setRows(book->GetTabDati(107), { { { 100, "family" } }, {}, { { 100, "work" } } });
    engine->GoogleDownload(nullptr);
    engine->GoogleSend(nullptr);
    QVERIFY(made);
    QCOMPARE(emailAsked, QString());
    // Each factory call would replace made. Finding the download and the send on the same object
    // means the engine kept one service for both.
    QCOMPARE(made->downloads, 1);
    QCOMPARE(made->sends, 1);
    made->finish();
    QString stored;
    book->SysKey_GetValue(stored, "GOOGLE", "GCONTACTS", "email");
    QCOMPARE(stored, QStringLiteral("me@example.org"));
    AutocompleteInfo rule;
    QVERIFY(engine->GetAutocompleteContainer().autocompleteList.findInfo(
        FlexRulePosition(100, 3810), rule));
    // The three group rows give two names; the row without a name leaves no empty entry between
    // the separators.
    QCOMPARE(rule.extraValues, QStringLiteral("family;work"));
    QVERIFY(rule.multipleValues);
    IContactsSync::SetFactory(previous);
}

void FContactsTest::readingWithoutContactsFails()
{
    std::unique_ptr<KivCartella> book = newAddressBook();
    QVERIFY(book);
    QVERIFY(contactsOf(book.get())->VerifyLettoTuttoDaFile());
    // Only table 100 is taken away, so its absence alone turns the check that has just passed into
    // a failure.
    book->DeleteKivDataUnit(100, false);
    QVERIFY(!contactsOf(book.get())->VerifyLettoTuttoDaFile());

    // Saved and read again: the same engine and tables, nothing renumbered.
    std::unique_ptr<KivCartella> saved = newAddressBook();
    setRows(saved->GetTabDati(100), { { { 3101, "Ada" } } });
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("book.ac2"));
    QVERIFY(writeDocumentFile(*saved, path));
    KivCartMgr mgr;
    KivCartella* read = mgr.LeggiDaFile(path, QString(), false);
    QVERIFY(read);
    QVERIFY(contactsOf(read));
    QString value;
    // The value is copied out before the document goes back to the manager, after which read is no
    // longer used.
    read->GetTabDati(100)->CampoDatiGet(0, 3101, value);
    mgr.RilasciaKivCartella(read, false);
    QCOMPARE(value, QStringLiteral("Ada"));
}

KIVARA_REGISTER_TEST(FContactsTest)
#include "tst_fcontacts.moc"
