/*
 * Writes an address book with eight contacts to a file and checks that it opens again with its
 * content intact. scriviIndirizzi builds and stores the document; the data function and the test
 * both hand it to the shared helpers under the same file name. The contacts differ on purpose in
 * which fields they fill.
 */
#include "devtools/testregistry.h"
#include "tests/kivapp/flex/addressbook.h"
#include "tests/support/documentfile.h"

#include <QTest>

// The document of the address-label self-test: an address book whose eight
// contacts give labels of different lengths, blanks at the ends of values
// and a value that looks like a placeholder.
namespace {

bool scriviIndirizzi(const QString& percorso)
{
    std::unique_ptr<KivCartella> cartella = newAddressBook();
    if (!cartella)
        return false;
    using R = QMap<int, QString>;
    // Fields left out of a row stay unset, which varies the number of filled address parts. The
    // order matters: the test reads the contact at index 4.
    setRows(cartella->GetTabDati(100),
        {
            R { { 3100, "Signor" }, { 3101, "Ottavio" }, { 3103, "Serlani" },
                { 3243, "Via Salvetti" }, { 3246, "6930" }, { 3244, "Corvalle" }, { 3247, "CH" } },
            R { { 3100, "Signora" }, { 3101, "Livia" }, { 3103, "Montardi" }, { 3246, "6520" },
                { 3244, "Valdora" } },
            R { { 3100, "Signora" }, { 3101, "Anna" }, { 3103, "Bolli" }, { 3155, "Studio Bolli" },
                { 3243, "Via Roma 1" }, { 3246, "6900" }, { 3244, "Lugano" }, { 3247, "CH" } },
            R { { 3100, "Signor" }, { 3101, "Marco" }, { 3103, "Pini" }, { 3243, "Via Lago 3" },
                { 3246, "6600" }, { 3244, "Locarno" }, { 3247, "CH" } },
            R { { 3100, "Signor" }, { 3101, "Tullio" }, { 3103, "Vezza" },
                { 3155, "Villa Brunella " }, { 3243, "Via Guido Ferlani" },
                { 3241, "c/o Marta Vescovini" }, { 3246, "6520" }, { 3244, "Valdora" },
                { 3247, "CH" } },
            R { { 3103, "Fam. Orlandez" }, { 3243, "Via Carlo Bestini 17" }, { 3242, "C.P." },
                { 3246, "6520" }, { 3244, "Valdora" } },
            R { { 3100, "Signor" }, { 3101, "Elio" }, { 3103, "Castri " },
                { 3243, "Viale Fontile" }, { 3246, "6947" }, { 3244, "Pedrina" } },
            R { { 3155, "Agenzia <1012>" }, { 3246, "6812" }, { 3244, "Castelvio" } },
        });
    // The system keys are set after the rows and before the file is written.
    cartella->SysKey_SetSysKeyConValoriVariabili();
    return writeDocumentFile(*cartella, percorso);
}

} // namespace

class EtichetteTestDocumentsTest : public QObject
{
    Q_OBJECT

private slots:
    void addresses_data();
    void addresses();
};

void EtichetteTestDocumentsTest::addresses_data()
{
    addTestDocumentRows(QStringLiteral("test_etichette_indirizzi.ac2"), scriviIndirizzi);
}

void EtichetteTestDocumentsTest::addresses()
{
    QFETCH(QString, path);
    // The name and the writer must be the ones given in addresses_data.
    const OpenedTestDocument documento(
        path, QStringLiteral("test_etichette_indirizzi.ac2"), scriviIndirizzi);
    FContacts* rubrica = contactsOf(documento.get());
    // contactsOf returns null for a null document, so this check also proves that the document
    // opened and may be dereferenced below.
    QVERIFY(rubrica);
    KDTabDati* contatti = documento.get()->GetTabDati(100);
    QVERIFY(contatti);
    QCOMPARE(contatti->GetNrRighe(), 8);
    QString valore;
    // The fifth contact has a blank at the end of field 3155; it must survive writing and reading.
    contatti->CampoDatiGet(4, 3155, valore);
    QCOMPARE(valore, QStringLiteral("Villa Brunella "));
}

KIVARA_REGISTER_TEST(EtichetteTestDocumentsTest)
#include "tst_etichette_documents.moc"
