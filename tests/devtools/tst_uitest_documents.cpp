/*
 * Builds two small books in code and checks that the stored documents used by the window
 * self-tests still hold the same transactions. Each test passes its writer function to confronta,
 * which opens one document from the path of the data row and another without a path, then compares
 * the two as lists of text made by righeDi. Only the transaction rows are compared, so a change to
 * the accounts or the accounting period alone does not fail here. A change to the rows a writer
 * produces needs the stored document to be written again.
 */
#include "base/tables/kdtabdati.h"
#include "devtools/testregistry.h"
#include "tests/kivapp/contbase/journal/journalbooks.h"
#include "tests/support/documentfile.h"

#include <QTest>

// The documents of the window self-tests, written from their definitions.
namespace {

// Columns of the transactions table, shared by the writer and by righeDi so that both address the
// same cells. The numbers have a meaning per table: 1011 is the document number here, but the
// account number in the calls to conto.
constexpr int Data = 1010, Doc = 1011, Descrizione = 1012, Dare = 1350, Avere = 1351,
              Importo = 1352, Cc1 = 1020;

// Holds every value as text, as it goes into the row. The description is read as UTF-8 and the
// other fields as Latin-1, so accented letters belong in the description only.
struct Movimento
{
    const char* data;
    const char* descrizione;
    const char* dare;
    const char* avere;
    const char* importo;
    const char* cc1;
    bool protetto;
};

// Find and replace: "paga" in seven descriptions of every case and word
// form, "&" and "*" once, "10.00" in two amounts (once as a whole word), four
// dates of April 2015 and one of New Year's Eve, "P2" only in the cost-centre
// column, and "cassa" only in protected rows.
const Movimento movimentiTrova[] = {
    { "20150105", "Pagamento fattura", "2000", "1020", "250.00", "", false },
    { "20150131", "paga dipendenti", "4000", "1020", "800.00", "", false },
    { "20150227", "Paga mensile", "4000", "1020", "750.00", "", false },
    { "20150302", "pagato affitto", "4100", "1020", "420.00", "", false },
    { "20150401", "pagamento luce", "4100", "1020", "75.50", "", false },
    { "20150410", "Pagare tasse", "4100", "1020", "10.00", "", false },
    { "20150420", "la paga", "4000", "1000", "110.00", "", false },
    { "20150430", "Rossi & Co", "1020", "3000", "560.00", "P2", false },
    { "20150615", "Nota *", "4100", "1000", "33.40", "P2", false },
    { "20150701", "Prelievo cassa", "1000", "1020", "200.00", "", true },
    { "20150801", "Versamento cassa", "1020", "1000", "150.00", "", true },
    { "20151231", "Chiusura cassa", "1000", "1020", "99.90", "", true },
};

// Covers each account the transactions above use. The cost centre is entered as ".P2" with a
// leading dot, while the transactions name it "P2".
const char* const contiTrova[][2] = {
    { "1000", "Cassa" },
    { "1020", "Banca" },
    { "2000", "Fornitori" },
    { "3000", "Ricavi" },
    { "4000", "Salari" },
    { "4100", "Spese" },
    { ".P2", "Progetto" },
};

bool scriviTrova(const QString& percorso)
{
    JournalBooks b;
    if (!b.valido())
        return false;
    // The period has to span all the transactions, which run from 5 January to 31 December 2015.
    b.motore->datiBaseConta.DataInizio = QStringLiteral("20150101");
    b.motore->datiBaseConta.DataFine = QStringLiteral("20151231");
    for (const auto& c : contiTrova)
        b.conto({ { 1011, QLatin1String(c[0]) }, { 1012, QLatin1String(c[1]) } });
    // With "la paga" and two texts the new book brings, 27 cells of the
    // window's tables hold " p".
    for (int i = 1; i <= 24; ++i)
        b.conto({ { 1011, QString::number(6000 + i) },
            { 1012, QStringLiteral("Costi progetto %1").arg(i) } });
    RigaList* righe = b.motore->tabMov->GetRigheMap(KDTabDati::ListaBase);
    int doc = 0;
    for (const Movimento& m : movimentiTrova) {
        TipoRiga riga;
        riga.CampoDatiSet(Data, QLatin1String(m.data));
        // Numbers the transactions 1 to 12 in the order of the table, so inserting one in the
        // middle shifts the numbers of all later rows.
        riga.CampoDatiSet(Doc, QString::number(++doc));
        riga.CampoDatiSet(Descrizione, QString::fromUtf8(m.descrizione));
        riga.CampoDatiSet(Dare, QLatin1String(m.dare));
        riga.CampoDatiSet(Avere, QLatin1String(m.avere));
        riga.CampoDatiSet(Importo, QLatin1String(m.importo));
        riga.CampoDatiSet(Cc1, QLatin1String(m.cc1));
        if (m.protetto)
            riga.protezione = TipoRiga::Protetta;
        righe->AddRiga(riga, true);
    }
    // The rows went straight into the list behind the table, so the table is marked as modified
    // here and the book recalculated once all of them are in, before it is written.
    b.motore->tabMov->SetModified(true, true);
    b.motore->RicalcolaTutto();
    b.cartella->SysKey_SetSysKeyConValoriVariabili();
    return writeDocumentFile(*b.cartella, percorso);
}

// Typing into the transactions: an empty book of 2012.
bool scriviLineEdit(const QString& percorso)
{
    JournalBooks b;
    if (!b.valido())
        return false;
    b.motore->datiBaseConta.DataInizio = QStringLiteral("20120101");
    b.motore->datiBaseConta.DataFine = QStringLiteral("20121231");
    // One account is enough for typing. No transaction is added, so the comparison covers just the
    // rows a new book starts with.
    b.conto({ { 1011, QStringLiteral("1000") }, { 1012, QStringLiteral("Cash") } });
    b.cartella->SysKey_SetSysKeyConValoriVariabili();
    return writeDocumentFile(*b.cartella, percorso);
}

// Turns each transaction into one string of seven cells joined by "|", with the protection last. A
// null book or a missing table gives an empty list.
QStringList righeDi(KivCartella* cartella)
{
    QStringList out;
    KDTabDati* mov = cartella ? cartella->GetTabDati(103) : nullptr;
    if (!mov)
        return out;
    const RigaList* righe = mov->GetRigheMap(KDTabDati::ListaBase);
    for (int i = 0; i < righe->count(); ++i) {
        QStringList celle;
        for (const int ncd : { Data, Doc, Descrizione, Dare, Avere, Importo, Cc1 }) {
            QString valore;
            mov->CampoDatiGet(i, ncd, valore);
            celle << valore;
        }
        // Protection belongs to the row and is not a column, so it is added by hand. Without it, a
        // stored document whose "cassa" rows had lost their protection would still match.
        celle << QString::number(righe->at(i)->protezione);
        out << celle.join(QLatin1Char('|'));
    }
    return out;
}

} // namespace

// Each stored document has the rows its definition writes now, so the
// self-tests' counts rest on what this file says.
class UiTestDocumentsTest : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test pairs a test with its data function by the _data suffix, so the two must be renamed
    // together.
    void findAndReplace_data() { addTestDocumentRows(nome(0), scriviTrova, cartella()); }
    void findAndReplace() { confronta(nome(0), scriviTrova); }
    void lineEdit_data() { addTestDocumentRows(nome(1), scriviLineEdit, cartella()); }
    void lineEdit() { confronta(nome(1), scriviLineEdit); }

private:
    static QString cartella() { return QStringLiteral("uitest/"); }
    static QString nome(int i)
    {
        return i == 0 ? QStringLiteral("test_tabdatiview_findandreplace.ac2")
                      : QStringLiteral("test_kiv_line_edit.ac2");
    }
    static void confronta(const QString& nome, bool (*scrivi)(const QString&))
    {
        // QFETCH reads the data row of the running test, so this helper works only when called
        // from a test that has a path column.
        QFETCH(QString, path);
        const OpenedTestDocument documento(path, nome, scrivi);
        QVERIFY(documento.get());
        const OpenedTestDocument adesso(QString(), nome, scrivi);
        QVERIFY(adesso.get());
        QCOMPARE(righeDi(documento.get()), righeDi(adesso.get()));
    }
};

KIVARA_REGISTER_TEST(UiTestDocumentsTest)
#include "tst_uitest_documents.moc"
