/*
 * Writes the example books into a folder of the fixture, reads them back and checks what they
 * hold; it also runs the checker, the converter and the HTML preview of Examples on small books
 * built for the case. ManagerFixture supplies the manager, the file paths and the message list.
 * The usual path is accountsDocument, SalvaInFile, RilasciaKivCartella, a static Start call on the
 * file name, then LeggiDaFile to read the outcome. Messages count as results, so some tests clear
 * the list before the step they measure. A GetKivCartellaCount of 0 shows that the tool gave back
 * the books it opened.
 */
#include "base/app/pr2app.h"
#include "base/document/datibasecartella.h"
#include "base/document/gruppiapplicazioni.h"
#include "base/document/ipreferiti.h"
#include "base/files/tipolockfile.h"
#include "base/prompt/inuovacartelladlg.h"
#include "base/prompt/scriptednuovacartelladlg.h"
#include "base/services/appmsg.h"
#include "base/tables/rigalist.h"
#include "base/tables/tiporiga.h"
#include "base/values/listacontcampo.h"
#include "devtools/examples/examplebooks.h"
#include "devtools/examples/examples.h"
#include "devtools/testregistry.h"
#include "kivapp/cambi/storicocambi.h"
#include "kivapp/contbase/contbase.h"
#include "kivapp/contbase/parametri/prospettoparam.h"
#include "system/cdecimal.h"
#include "tests/support/filedialoganswer.h"
#include "tests/support/managerfixture.h"

#include <QRegularExpression>
#include <QTest>

using namespace cartmgrtest;

namespace {

// Counts the messages that belong to a document, told by a cartella pointer that is not null.
// General messages are left out, so a result of 0 does not mean that the list is empty.
int documentMessages(const ManagerFixture& f)
{
    int n = 0;
    for (const TipoMessaggio& m : f.messages.GetListaMessaggi()) {
        if (m.cartella)
            ++n;
    }
    return n;
}

QString readText(const QString& path)
{
    return QString::fromUtf8(readBytes(path));
}

// A document of the type with the program's tables and some accounts rows:
// Group, Account, Description and Gr.
KivCartella* accountsDocument(ManagerFixture& f, const CartellaAppDes& tipo,
    const QList<QStringList>& righe, const QString& nome)
{
    // The book is built in memory and handed to the caller, who gives it back with
    // RilasciaKivCartella. An empty nome leaves it unsaved, and a null result means that it could
    // not be created.
    OpzioniCreaCartella opzioni(tipo);
    opzioni.lingua = QLocale(QStringLiteral("en_GB"));
    opzioni.tipoArrotondamento = 2;
    KivCartella* doc = f.mgr->CreaKivCartella_ConTabelle(opzioni, false);
    if (!doc)
        return nullptr;
    KDTabDati* conti = doc->GetTabDati(100);
    RigaList* lista = conti->GetRigheMap(KDTabDati::ListaBase);
    // A new table comes with an empty row to type into. Left in place, it would stand above the
    // given accounts and shift the row numbers that the checks report.
    lista->clear();
    for (const QStringList& r : righe) {
        TipoRiga riga;
        // Text i of a row goes to field campi[i]: { "", "1000", "Cash", "1" } sets Group, Account,
        // Description and Gr. Three texts leave Gr unset; four are the most a row may have, as
        // campi has four entries.
        const int campi[] = { 1010, 1011, 1012, 1014 };
        for (int i = 0; i < r.size(); ++i)
            riga.CampoDatiSet(campi[i], r[i]);
        lista->AddRiga(riga, true);
    }
    if (!nome.isEmpty())
        doc->SalvaInFile(f.doc(nome), false, false);
    return doc;
}

} // namespace

// The example books that ship, and the tool that checks, converts and
// previews the example library.
class ExamplesTest : public QObject
{
    Q_OBJECT

private slots:
    void booksAreWrittenAndPassTheChecker();
    void buildInstallsBooksThatNewFileOffers();
    void booksNeverSpendMoneyTheyDoNotHave();
    void templatesOfTheTypesNewFileListsOnlyThroughExamples_data();
    void templatesOfTheTypesNewFileListsOnlyThroughExamples();
    void standardRatesFileListsTheCurrencies();
    void countryCodes_data();
    void countryCodes();
    void catalogueFindsMissingForeignAndBadNames();
    void interleavedGroupsAreReportedMostInvolvedFirst();
    void vatCodesAreComparedWithTheCountryReference();
    void previewEscapesStoredTexts();
    void previewAsksWithTheHtmlFileType();
    void previewGivesTheBookBackAndWritesOverNoBook_data();
    void previewGivesTheBookBackAndWritesOverNoBook();
    void converterMovesYearsUnlessDataIsKept();
    void checkerRunsTheStatementWithGroupsOnDoubleEntry();
    void converterRefreshesTheReportFavourites();
    void converterDropsStaleSystemKeys_data();
    void converterDropsStaleSystemKeys();
};

// Takes the written books through three checks in turn: the catalogue against the folder, foreign
// files, then the content of the books. After that it opens two books to look at single tables.
void ExamplesTest::booksAreWrittenAndPassTheChecker()
{
    ManagerFixture f;
    const QString cartella = f.doc(QStringLiteral("Examples"));
    QString errore;
    QVERIFY2(ExampleBooks::Scrivi(cartella, &errore), qPrintable(errore));
    for (const QString& nome : ExampleBooks::NomiFile())
        QVERIFY2(QFileInfo::exists(QDir(cartella).filePath(nome)), qPrintable(nome));

    QVERIFY2(Examples::StartControlloCfg(cartella), qPrintable(f.messageTexts().join('\n')));
    // The English books are in their catalogue's language.
    for (const QString& t : f.messageTexts())
        QVERIFY2(!t.contains(QLatin1String("'EN'")), qPrintable(t));
    QVERIFY(Examples::StartControlloFileEstranei(cartella));
    QVERIFY(Examples::StartControlloEsempi(cartella, false));
    // A check can return true and still leave a message on a book, so the messages tied to a
    // document are counted as well. The joined texts go into the failure output, which then shows
    // the finding itself.
    QVERIFY2(documentMessages(f) == 0, qPrintable(f.messageTexts().join('\n')));
    // Documents without findings are given back.
    QCOMPARE(f.mgr->GetKivCartellaCount(), 0);

    // The books hold what their kind needs, computed by the engines.
    KivCartella* iva = f.mgr->LeggiDaFile(
        QDir(cartella).filePath(QStringLiteral("en/company-vat.ac2")), QString(), false);
    QVERIFY(iva);
    KDTabDati* codici = iva->GetTabDati(110);
    // Three codes, and nine transactions in the next check, are lower bounds: the sample may grow
    // without a change here, but not shrink below them.
    QVERIFY(codici && codici->GetNrRighe() >= 3);
    QVERIFY(iva->GetTabDati(103)->GetNrRighe() >= 9);
    QVERIFY(!iva->GetTabDati(103)->ContieneRigheConErrori());
    // Accounts, transactions and VAT codes open on their first entry, not on
    // the empty row a new table is given.
    for (int id : { 100, 103, 110 })
        QVERIFY2(!iva->GetTabDati(id)->GetRigheMap(RigaList::ListaBase)->at(0)->IsRigaVuota(),
            qPrintable(QString::number(id)));
    f.mgr->RilasciaKivCartella(iva, false);
    KivCartella* valute = f.mgr->LeggiDaFile(
        QDir(cartella).filePath(QStringLiteral("de/trading-currencies.ac2")), QString(), false);
    QVERIFY(valute);
    QVERIFY(valute->GetTabDati(105));
    // The book in folder de is Swiss German, so the language stored in it is de_CH and not plain
    // de.
    QCOMPARE(valute->GetDatiBase().LangCreationDesiderata().name(), QStringLiteral("de_CH"));
    f.mgr->RilasciaKivCartella(valute, false);
}

void ExamplesTest::buildInstallsBooksThatNewFileOffers()
{
    ManagerFixture f;
    // The build writes the books beside the program, where File > New looks.
    const QString cartella = Pr2App::GetStandardDirectory(2);
    for (const QString& nome : ExampleBooks::NomiFile())
        QVERIFY2(QFileInfo::exists(QDir(cartella).filePath(nome)), qPrintable(cartella + nome));
    // The catalogue is read once from the folder and then narrowed to group 100, application 110
    // and country EN. The list of countries is drawn from the same catalogue.
    ListaContCampo catalogo;
    GruppiApplicazioni::GetEsempi_LeggiDaFileDir(catalogo, cartella);
    ListaContCampo esempi;
    GruppiApplicazioni::GetEsempi_EstraiListEsempi(
        100, 110, QStringLiteral("EN"), catalogo, esempi);
    // Two entries: the company VAT book first and the blank file last, whose return value is
    // empty.
    QCOMPARE(esempi.count(), 2);
    QVERIFY(esempi.GetReturnValueAtIndex(0).endsWith(QLatin1String("en/company-vat.ac2")));
    ListaContCampo nazioni;
    GruppiApplicazioni::GetEsempi_EstraiListNazioni(catalogo, nazioni);
    QCOMPARE(nazioni.count(), 2);

    auto scripted = std::make_unique<ScriptedNuovaCartellaDlg>();
    // The pointer is taken before the move, because scripted is empty afterwards and the test
    // still has to give the dialog its answer and ask what it was offered.
    ScriptedNuovaCartellaDlg* dialogo = scripted.get();
    INuovaCartellaDlg::Set(std::move(scripted));
    INuovaCartellaDlg::Scelta scelta;
    scelta.nomeFile = esempi.GetReturnValueAtIndex(0);
    scelta.tipo = CartellaAppDes(100, 110, 100);
    dialogo->AggiungiScelta(scelta);
    KivCartella* nuova = f.mgr->CreaNuovaKivCartella();
    // The dialog is offered the whole catalogue, not just the two entries picked out above for one
    // type and one language.
    QCOMPARE(dialogo->EsempiOfferti(), catalogo.count());
    QVERIFY(nuova);
    // The new book holds the example's transactions but has no file name: it starts from the
    // example without being the example's file.
    QVERIFY(nuova->GetNomeFile().isEmpty());
    QVERIFY(nuova->GetTabDati(103)->GetNrRighe() > 0);
    f.mgr->RilasciaKivCartella(nuova, false);
    // Takes the scripted dialog out again, so that a later test does not meet it. From here on
    // dialogo must not be used.
    INuovaCartellaDlg::Set(nullptr);
}

// A book a new user opens first keeps its cash and bank accounts above zero
// at every step, as a real business would.
void ExamplesTest::booksNeverSpendMoneyTheyDoNotHave()
{
    ManagerFixture f;
    const QString cartella = f.doc(QStringLiteral("Examples"));
    QString errore;
    QVERIFY2(ExampleBooks::Scrivi(cartella, &errore), qPrintable(errore));
    for (const QString& nome : ExampleBooks::NomiFile()) {
        // The list may also name files that are no books; they are passed over, as there is
        // nothing in them to open.
        if (!nome.endsWith(QLatin1String(".ac2")))
            continue;
        KivCartella* libro = f.mgr->LeggiDaFile(QDir(cartella).filePath(nome), QString(), false);
        QVERIFY2(libro, qPrintable(nome));
        QVERIFY2(!libro->GetTabDati(103)->ContieneRigheConErrori(), qPrintable(nome));
        int controllati = 0;
        // QVERIFY2 inside the lambda returns from the lambda alone, so a negative balance marks
        // the test as failed while the loops go on; the currentTestFailed check further down ends
        // the test. The count rises before the comparison, so it tells how many balances were
        // looked at, not how many passed. A balance of exactly zero is accepted.
        const auto nonNegativo = [&](KDTabDati* tabella, int riga, const QString& dove) {
            const int ncd = tabella->GetColonnaNcdByXmlName(QStringLiteral("Balance"));
            QString saldo;
            tabella->CampoDatiGet(riga, ncd, saldo);
            ++controllati;
            QVERIFY2(!(CDecimal(saldo) < CDecimal()),
                qPrintable(nome + QLatin1Char(' ') + dove + QStringLiteral(": ") + saldo));
        };
        KDTabDati* conti = libro->GetTabDati(100);
        const int contoNcd = conti->GetColonnaNcdByXmlName(QStringLiteral("Account"));
        // Accounts are picked by their number alone: 1020 is tested, while 1100 fails the prefix,
        // 10200 fails the length, and a row without a number fails both.
        for (int r = 0; r < conti->GetNrRighe(); ++r) {
            QString conto;
            conti->CampoDatiGet(r, contoNcd, conto);
            // Cash and bank accounts are numbered from 1000 to 1099.
            if (conto.length() == 4 && conto.startsWith(QLatin1String("10")))
                nonNegativo(conti, r, conto);
        }
        // A cash book keeps its running balance on every transaction.
        KDTabDati* mov = libro->GetTabDati(103);
        // A result above 0 means that the table has a Balance column. Books without one are judged
        // by their accounts alone. The row in the failure text counts from 1, so index 0 is shown
        // as row 1.
        if (mov->GetColonnaNcdByXmlName(QStringLiteral("Balance")) > 0) {
            for (int r = 0; r < mov->GetNrRighe(); ++r)
                nonNegativo(mov, r, QStringLiteral("row %1").arg(r + 1));
        }
        // Given back before the failure check, so that a book with a negative balance does not
        // stay open when the test returns early.
        f.mgr->RilasciaKivCartella(libro, false);
        if (QTest::currentTestFailed())
            return;
        // Guards against a hollow pass: if no account matched and the transactions have no Balance
        // column, nothing was compared, and the book has to fail.
        QVERIFY2(controllati > 0, qPrintable(nome));
    }
}

// A row names the file, its full type, the group and application under which File > New offers it,
// and the tables to inspect. Type and listing differ: timesheet.ac2 is of type 400.600.100 but is
// looked for under 400.100.
void ExamplesTest::templatesOfTheTypesNewFileListsOnlyThroughExamples_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("listedAs");
    QTest::addColumn<QList<int>>("tables");
    QTest::newRow("fixed assets") << "fixed-assets.ac2"
                                  << "400.150.100"
                                  << "400.100" << QList<int> { 110, 103, 201, 200, 111 };
    QTest::newRow("timesheet") << "timesheet.ac2"
                               << "400.600.100"
                               << "400.100" << QList<int> { 111 };
    QTest::newRow("invoices") << "invoices.ac2"
                              << "400.400.100"
                              << "400.100" << QList<int> { 100, 101, 106 };
    QTest::newRow("inventory") << "inventory.ac2"
                               << "400.500.100"
                               << "400.100" << QList<int> { 110, 111 };
    QTest::newRow("payroll") << "payroll.ac2"
                             << "400.200.100"
                             << "400.100" << QList<int> { 100, 111 };
    QTest::newRow("csv editor") << "csv-editor.ac2"
                                << "400.1000.100"
                                << "400.100" << QList<int> { 20000 };
    QTest::newRow("file listing") << "file-listing.ac2"
                                  << "400.1100.100"
                                  << "400.100" << QList<int> { 200 };
    QTest::newRow("rates, utilities") << "exchange-rates.ac2"
                                      << "100.200.100"
                                      << "400.100" << QList<int> { 105 };
    // The same file a second time under another listing: the rates are offered with the utilities
    // and with the currencies, and both entries have to lead to the book.
    QTest::newRow("rates, currencies") << "exchange-rates.ac2"
                                       << "100.200.100"
                                       << "100.130" << QList<int> { 105 };
}

// Types that no group of File > New lists come as templates: the type's
// own tables, empty, offered under a type a user looks for them in, in each
// language of the catalogue.
void ExamplesTest::templatesOfTheTypesNewFileListsOnlyThroughExamples()
{
    QFETCH(QString, file);
    QFETCH(QString, type);
    QFETCH(QString, listedAs);
    QFETCH(QList<int>, tables);
    ManagerFixture f;
    const QString cartella = f.doc(QStringLiteral("Examples"));
    QString errore;
    QVERIFY2(ExampleBooks::Scrivi(cartella, &errore), qPrintable(errore));
    ListaContCampo catalogo;
    GruppiApplicazioni::GetEsempi_LeggiDaFileDir(catalogo, cartella);
    // Splits "100.130" into group 100 and application 130, the two numbers that filter the example
    // list.
    const QStringList parti = listedAs.split(QLatin1Char('.'));
    for (const QString& paese : { QStringLiteral("EN"), QStringLiteral("DE_CH") }) {
        ListaContCampo esempi;
        GruppiApplicazioni::GetEsempi_EstraiListEsempi(
            parti.at(0).toInt(), parti.at(1).toInt(), paese, catalogo, esempi);
        // The slash put before the name makes the whole file name match and not just its ending.
        // The blank entry has an empty return value and cannot match. If nothing does, trovato
        // stays empty and the check below names the country.
        QString trovato;
        for (int i = 0; i < esempi.count(); ++i) {
            if (esempi.GetReturnValueAtIndex(i).endsWith(QLatin1Char('/') + file))
                trovato = esempi.GetReturnValueAtIndex(i);
        }
        QVERIFY2(!trovato.isEmpty(), qPrintable(paese));
        // The last entry stays the blank file.
        QVERIFY(esempi.GetReturnValueAtIndex(esempi.count() - 1).isEmpty());

        KivCartella* modello = f.mgr->LeggiDaFile(trovato, QString(), false);
        QVERIFY2(modello, qPrintable(trovato));
        QCOMPARE(modello->GetDatiBase().GetTipo().GetSelectionValue(), type);
        QVERIFY(modello->GetKivAction());
        // Compares the first two letters without regard to case: DE_CH is cut to DE, which a
        // stored de_CH satisfies. The region is not compared here.
        QVERIFY2(modello->GetDatiBase().LangCreationDesiderata().name().startsWith(
                     paese.left(2), Qt::CaseInsensitive),
            qPrintable(trovato));
        for (int id : tables) {
            KDTabDati* tabella = modello->GetTabDati(id);
            QVERIFY2(tabella, qPrintable(QString::number(id)));
            // Nothing in it but the row a new table is given to type into;
            // the assets' code tables come with their predefined codes.
            if (type == QLatin1String("400.150.100") && (id == 200 || id == 201)) {
                // The type is part of the condition because file-listing.ac2 also names table 200,
                // and there it has to be empty. More than one row means more than the single empty
                // row of a new table.
                QVERIFY(tabella->GetNrRighe() > 1);
                continue;
            }
            for (int r = 0; r < tabella->GetNrRighe(); ++r)
                QVERIFY(tabella->GetRigheMap(RigaList::ListaBase)->at(r)->IsRigaVuota());
        }
        f.mgr->RilasciaKivCartella(modello, false);
    }
}

// Opens the written exchange.ac2 and asks StoricoCambi for the currencies in its table 105. The
// cast of the book's action comes first, so a file that opens as another kind of book fails before
// its table is read.
void ExamplesTest::standardRatesFileListsTheCurrencies()
{
    ManagerFixture f;
    const QString cartella = f.doc(QStringLiteral("Examples"));
    QString errore;
    QVERIFY2(ExampleBooks::Scrivi(cartella, &errore), qPrintable(errore));
    for (const QString& nome : ExampleBooks::NomiModelli())
        QVERIFY2(QFileInfo::exists(QDir(cartella).filePath(nome)), qPrintable(nome));
    KivCartella* cambi = f.mgr->LeggiDaFile(
        QDir(cartella).filePath(QStringLiteral("exchange.ac2")), QString(), false);
    QVERIFY(cambi);
    QVERIFY(qobject_cast<StoricoCambi*>(cambi->GetKivAction()));
    ListaContCampo divise;
    QVERIFY(StoricoCambi::GetListaSigleDivise(
        *cambi->GetTabDati(105)->GetRigheMap(RigaList::ListaBase), divise));
    f.mgr->RilasciaKivCartella(cambi, false);
    QStringList codici;
    for (int i = 0; i < divise.count(); ++i)
        codici << divise.GetReturnValueAtIndex(i);
    // These five codes have to be present. Others may stand beside them, and their order does not
    // matter.
    for (const char* codice : { "CHF", "EUR", "USD", "GBP", "JPY" })
        QVERIFY2(codici.contains(QLatin1String(codice)), qPrintable(codici.join(',')));
}

void ExamplesTest::countryCodes_data()
{
    QTest::addColumn<QString>("codes");
    QTest::addColumn<bool>("valid");
    // One valid part among several is enough: xx is refused when it stands alone in the next row,
    // but does no harm beside it.
    QTest::newRow("one valid part") << "it;xx" << true;
    QTest::newRow("invalid") << "xx" << false;
    QTest::newRow("empty") << "" << false;
    QTest::newRow("generic any case") << "gen" << true;
    QTest::newRow("full locale") << "de_CH" << true;
    // A known language does not carry a wrong region: de_CH passes in the row above, de_XX does
    // not.
    QTest::newRow("wrong full locale") << "de_XX" << false;
}

void ExamplesTest::countryCodes()
{
    QFETCH(QString, codes);
    QFETCH(bool, valid);
    QCOMPARE(Examples::ControlloSiglaCountry(codes), valid);
}

void ExamplesTest::catalogueFindsMissingForeignAndBadNames()
{
    ManagerFixture f;
    const QString cartella = f.doc(QStringLiteral("lib"));
    QDir().mkpath(cartella);
    const CartellaAppDes tipo(100, 100, 100);
    // One empty book serves for all four file names, as the checks here are about names and not
    // about content.
    KivCartella* doc = accountsDocument(f, tipo, {}, QString());
    QVERIFY(doc);
    for (const char* nome : { "listed.ac2", "exchange.ac2", "exchange2.ac2", "bad name.ac2" })
        QVERIFY(doc->SalvaInFile(QDir(cartella).filePath(QLatin1String(nome)), false, false));
    f.mgr->RilasciaKivCartella(doc, false);
    QVERIFY(writeBytes(QDir(cartella).filePath(QStringLiteral("notes.txt")), "x"));
    // In an entry the fifth field is the file and the sixth the country. The catalogue lists
    // listed.ac2, which exists, and gone.ac2, which does not and has to give "File not found".
    QVERIFY(writeBytes(QDir(cartella).filePath(QStringLiteral("lib.cfg")),
        "COUNTRY,EN,English\n100,100,,Listed,listed.ac2,GEN\n100,100,,Gone,gone.ac2,EN\n"));
    QVERIFY(!Examples::StartControlloCfg(cartella));
    const QString testi = f.messageTexts().join('\n');
    QVERIFY(testi.contains(QLatin1String("File not found")));
    // Of the four saved books just listed.ac2 stands in the catalogue, yet the count has to be 2
    // and not 3: being absent from the catalogue does not draw this message for every book.
    QCOMPARE(f.messageTexts().filter(QStringLiteral("File not in cfg")).size(), 2);
    QVERIFY(testi.contains(QLatin1String("invalid characters")));
    // The foreign file is notes.txt. It is reported by this separate check, so the catalogue check
    // above is not expected to name it.
    QVERIFY(!Examples::StartControlloFileEstranei(cartella));
    QVERIFY(f.messageTexts().join('\n').contains(QLatin1String("File estraneo trovato")));
}

// Builds two groups whose rows cross: the first account of B stands among the rows of A, and the
// last account of A among the rows of B.
void ExamplesTest::interleavedGroupsAreReportedMostInvolvedFirst()
{
    ManagerFixture f;
    // Gr A on rows 2 and 6 with its group row 7; Gr B on rows 4 and 9 with
    // its group row 10 (rows counted from 0; the messages count from 1).
    QList<QStringList> righe;
    for (int i = 0; i <= 10; ++i) {
        // The account on row i is 1000 + i, so row 2 holds 1002. Gr is added as a fourth text on
        // the four rows that belong to a group, while rows 7 and 10 are replaced by group rows,
        // which have a Group text and no account.
        QStringList r { QString(), QStringLiteral("%1").arg(1000 + i), QStringLiteral("Acc") };
        if (i == 2 || i == 6)
            r << QStringLiteral("A");
        if (i == 4 || i == 9)
            r << QStringLiteral("B");
        if (i == 7)
            r = QStringList { QStringLiteral("A"), QString(), QStringLiteral("Group A") };
        if (i == 10)
            r = QStringList { QStringLiteral("B"), QString(), QStringLiteral("Group B") };
        righe.append(r);
    }
    KivCartella* doc = accountsDocument(f, CartellaAppDes(100, 100, 100), righe, QString());
    QVERIFY(doc);
    Examples esame(doc);
    esame.ControllaTabConti(doc->GetTabDati(100));
    QStringList righeSegnalate;
    for (const QString& t : f.messageTexts()) {
        // The row number is the last word of the message, so section takes what follows the last
        // blank. Messages of other kinds are passed over.
        if (t.startsWith(QLatin1String("Tabella conti/cat: probabile errore in gr alla riga ")))
            righeSegnalate.append(t.section(' ', -1));
    }
    // Rows 9, 6, 4 and 2 are reported as 10, 7, 5 and 3: the four accounts that carry a Gr. The
    // group rows, which would read 8 and 11, must not appear. Lists are compared in order, so the
    // sequence of the messages is tested too.
    QCOMPARE(righeSegnalate, QStringList({ "10", "7", "5", "3" }));
    f.mgr->RilasciaKivCartella(doc, false);
}

// Compares the VAT table of an example with the reference of its country. Folder ch of the example
// corresponds to ch.vattable.ac2 in ExamplesReferences, which lies beside Examples, so the names
// and places of the files are part of the setup.
void ExamplesTest::vatCodesAreComparedWithTheCountryReference()
{
    ManagerFixture f;
    QVERIFY(QDir().mkpath(f.doc(QStringLiteral("Examples/ch"))));
    QVERIFY(QDir().mkpath(f.doc(QStringLiteral("ExamplesReferences"))));
    // Writes a book whose VAT table holds the single code V77 with the given rate, in fields 1011
    // and 1016. The rows the new table came with are cleared, as they would otherwise take part in
    // the comparison. The result is false when the book cannot be created or saved; a book that
    // fails to save is still given back.
    const auto writeVat = [&](const QString& nome, const QString& aliquota) {
        KivCartella* doc = accountsDocument(f, CartellaAppDes(100, 110, 100), {}, QString());
        if (!doc)
            return false;
        RigaList* codici = doc->GetTabDati(110)->GetRigheMap(KDTabDati::ListaBase);
        codici->clear();
        TipoRiga riga;
        riga.CampoDatiSet(1011, QStringLiteral("V77"));
        riga.CampoDatiSet(1016, aliquota);
        codici->AddRiga(riga, true);
        const bool scritto = doc->SalvaInFile(f.doc(nome), false, false);
        f.mgr->RilasciaKivCartella(doc, false);
        return scritto;
    };
    QVERIFY(writeVat(QStringLiteral("ExamplesReferences/ch.vattable.ac2"), QStringLiteral("7.7")));
    QVERIFY(writeVat(QStringLiteral("Examples/ch/same.ac2"), QStringLiteral("7.7")));
    QVERIFY(writeVat(QStringLiteral("Examples/ch/other.ac2"), QStringLiteral("8.1")));
    const auto confronta = [&](const QString& nome) {
        // Emptied first, so that the returned text holds the findings of this one comparison and
        // none of the book before it.
        f.messages.ClearList();
        KivCartella* doc = f.mgr->LeggiDaFile(f.doc(nome), QString(), false);
        Examples esame(doc);
        esame.ConfrontaTabIva();
        // The messages of a document go with it.
        const QString testi = f.messageTexts().join('\n');
        f.mgr->RilasciaKivCartella(doc, false);
        return testi;
    };
    QVERIFY(
        !confronta(QStringLiteral("Examples/ch/same.ac2")).contains(QLatin1String("tabella iva")));
    // Code V77 is in both files, with 8.1 here against 7.7 in the reference, so a comparison of
    // the codes alone would miss the difference.
    const QString diverso = confronta(QStringLiteral("Examples/ch/other.ac2"));
    QVERIFY(diverso.contains(QLatin1String("tabella iva non corrisponde")));
    // The reference's row as deleted, the example's as added, each after three
    // tabs and without the LaTeX row end.
    QVERIFY2(diverso.contains(QRegularExpression(QStringLiteral("\t\t\t\\d+  - .*V77 .*7\\.7"))),
        qPrintable(diverso));
    QVERIFY(diverso.contains(QRegularExpression(QStringLiteral("\t\t\t \\d+ \\+ .*V77 .*8\\.1"))));
    QVERIFY(!diverso.contains(QLatin1String("\\\\")));
    // The reference is a book as well. A count of 0 shows that the comparison left it no more open
    // than the example.
    QCOMPARE(f.mgr->GetKivCartellaCount(), 0);
}

void ExamplesTest::previewEscapesStoredTexts()
{
    ManagerFixture f;
    // Markup goes into a description and, below, into the first heading of the book, since both
    // reach the page from stored text. The base currency is set to give the properties a known
    // value to look for.
    KivCartella* doc = accountsDocument(f, CartellaAppDes(100, 120, 100),
        { { QString(), QStringLiteral("1000"), QStringLiteral("<b>Cash</b> & co"),
            QStringLiteral("1") } },
        QString());
    QVERIFY(doc);
    doc->GetDatiBase().intestazione1 = QStringLiteral("<script>x</script>");
    qobject_cast<ContBase*>(doc->GetKivAction())->datiBaseConta.DivisaBase = QStringLiteral("CHF");
    const QString path = f.doc(QStringLiteral("Preview.ac2"));
    QVERIFY(doc->SalvaInFile(path, false, false));
    // The book is closed before the preview, which opens it again from the file. The count of 0 at
    // the end shows that this second opening was ended too.
    f.mgr->RilasciaKivCartella(doc, false);
    QVERIFY(Examples::StartCreaAnteprimaHtmlFile(path, false));
    // Without asking, the preview is written next to the book under its full name with .html
    // added: Preview.ac2.html.
    const QString html = readText(path + QStringLiteral(".html"));
    QVERIFY(html.startsWith(QLatin1String("<div class='ac2preview accountingproperties'><p>")));
    QVERIFY(html.contains(QLatin1String("&lt;script&gt;x&lt;/script&gt;")));
    QVERIFY(html.contains(QLatin1String("&lt;b&gt;Cash&lt;/b&gt; &amp; co")));
    QVERIFY(!html.contains(QLatin1String("<script>")));
    QVERIFY(html.contains(QLatin1String(": CHF</p>")));
    // An empty field becomes a cell with a non-breaking space, not a cell with nothing in it.
    QVERIFY(html.contains(QLatin1String("<td>&nbsp;</td>\n")));
    // Multi-currency: the Currency column stands before Gr.
    QCOMPARE(html.count(QLatin1String("<th>")) >= 5, true);
    QCOMPARE(f.mgr->GetKivCartellaCount(), 0);
}

// Asked where to write, the dialog offers the program's Html file type.
void ExamplesTest::previewAsksWithTheHtmlFileType()
{
    ManagerFixture f;
    KivCartella* doc = accountsDocument(f, CartellaAppDes(100, 120, 100),
        { { QString(), QStringLiteral("1000"), QStringLiteral("Cash"), QStringLiteral("1") } },
        QString());
    QVERIFY(doc);
    qobject_cast<ContBase*>(doc->GetKivAction())->datiBaseConta.DivisaBase = QStringLiteral("CHF");
    const QString path = f.doc(QStringLiteral("Asked.ac2"));
    QVERIFY(doc->SalvaInFile(path, false, false));
    f.mgr->RilasciaKivCartella(doc, false);
    QStringList filters;
    // The answer is arranged before the call, because the dialog is modal and the call does not
    // return until it is closed. The handler notes the filters and then closes the dialog with no
    // file chosen, so the preview reports false and writes nothing.
    answerEachModal(this, 1, [&filters](QWidget* modal, int) {
        if (auto* dialog = qobject_cast<QFileDialog*>(modal))
            filters = dialog->nameFilters();
        confirmModal(modal);
    });
    QVERIFY(!Examples::StartCreaAnteprimaHtmlFile(path, true));
    QCOMPARE(filters, QStringList { QStringLiteral("Html (*.html )") });
    QVERIFY(!QFile::exists(path + QStringLiteral(".html")));
}

void ExamplesTest::previewGivesTheBookBackAndWritesOverNoBook_data()
{
    QTest::addColumn<QString>("chosen");
    // The one message expected after the attempt. Where it is empty, the messages of that row are
    // not compared.
    QTest::addColumn<QString>("reason");
    // "%self" is the example, "%held" a book another instance holds, "%gone"
    // the preview's own name taken by a folder; empty cancels the dialog.
    QTest::newRow("cancelled") << QString() << QString();
    // The target is an existing folder, so no file can be written under that name.
    QTest::newRow("not written") << "%gone" << QString();
    QTest::newRow("over the example itself")
        << "%self" << QString(AppMsg(AppMsg::ERR_APPGIACARICATA, -1));
    QTest::newRow("over a book another instance holds")
        << "%held" << QString(AppMsg(AppMsg::ERR_FILEREADONLY, -1));
}

// Whatever stops the preview, the example is closed again, its lock given
// back; a book is never the preview's file.
void ExamplesTest::previewGivesTheBookBackAndWritesOverNoBook()
{
    QFETCH(QString, chosen);
    QFETCH(QString, reason);
    ManagerFixture f;
    KivCartella* doc = accountsDocument(f, CartellaAppDes(100, 120, 100),
        { { QString(), QStringLiteral("1000"), QStringLiteral("Cash"), QStringLiteral("1") } },
        QString());
    QVERIFY(doc);
    const QString path = f.doc(QStringLiteral("Example.ac2"));
    QVERIFY(doc->SalvaInFile(path, false, false));
    f.mgr->RilasciaKivCartella(doc, false);
    const QString held = f.doc(QStringLiteral("Held.ac2"));
    // The held book is just a few bytes, as the lock is what matters here; the known content makes
    // an overwrite show. The lock object lives until the test ends, so the file counts as held
    // during the whole preview.
    QVERIFY(cartmgrtest::writeBytes(held, "a book"));
    TipoLockFile other(held);
    QVERIFY(other.Lock());
    // The example's bytes as saved, to compare with the file after the attempt.
    const QByteArray before = cartmgrtest::readBytes(path);
    if (chosen == QLatin1String("%gone"))
        QVERIFY(QDir().mkpath(path + QStringLiteral(".html")));
    // The data rows are made before this fixture and cannot know its paths, so they carry marks
    // that are filled in here. A cancelled choice has no mark and stays empty.
    chosen.replace(QLatin1String("%self"), path)
        .replace(QLatin1String("%held"), held)
        .replace(QLatin1String("%gone"), path + QStringLiteral(".html"));
    // The message list is compared as a whole below, so whatever the setup left in it has to go
    // first.
    f.messages.ClearList(true);

    // Chosen past the dialog's own checks, which would open a folder or ask
    // to replace a file.
    answerEachModal(this, 1, [chosen](QWidget* modal, int) {
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        if (!dialog || chosen.isEmpty()) {
            confirmModal(modal);
            return;
        }
        // The name is selected first and done is queued, so the dialog closes after this handler
        // has returned and with the choice in place.
        dialog->selectFile(chosen);
        QMetaObject::invokeMethod(
            dialog, "done", Qt::QueuedConnection, Q_ARG(int, QDialog::Accepted));
    });
    QVERIFY(!Examples::StartCreaAnteprimaHtmlFile(path, true));
    QCOMPARE(f.mgr->GetKivCartellaCount(), 0);
    // A lock left behind would make the next opening see the example as held by another instance.
    QVERIFY(!TipoLockFile::isHeldElsewhere(path));
    QCOMPARE(cartmgrtest::readBytes(path), before);
    QCOMPARE(cartmgrtest::readBytes(held), QByteArray("a book"));
    if (!reason.isEmpty())
        QCOMPARE(f.messageTexts(), QStringList { reason });
}

// Converts two equal books, one with the second argument false and one with true, and reads both
// back. The first has its years moved to 2017 and the second keeps its dates; the reminder term
// and the report text are reset in both.
void ExamplesTest::converterMovesYearsUnlessDataIsKept()
{
    ManagerFixture f;
    const QStringList nomi { QStringLiteral("move.ac2"), QStringLiteral("keep.ac2") };
    for (const QString& nome : nomi) {
        KivCartella* doc = accountsDocument(f, CartellaAppDes(100, 100, 100),
            { { QString(), QStringLiteral("1000"), QStringLiteral("Cash"), QStringLiteral("1") } },
            QString());
        QVERIFY(doc);
        auto* conta = qobject_cast<ContBase*>(doc->GetKivAction());
        conta->datiBaseConta.DataInizio = QStringLiteral("20150101");
        conta->datiBaseConta.DataFine = QStringLiteral("20151231");
        // The term of 10 and the report text on the next line differ from what a fresh file has,
        // 30 and no text, so a reset can be told from a value that was never touched.
        conta->datiBaseConta.Clienti.csPrimoTermineRichiamoInGiorni = 10;
        conta->report1Testi.CampoDatiSet(1, QStringLiteral("old report text"));
        // Both years become 2017, so "2015/2016" turns into "2017/2017": a year in a text is
        // replaced, not moved on by two, which would make 2018 of the second.
        doc->GetDatiBase().intestazione1 = QStringLiteral("Books 2015/2016");
        TipoRiga riga;
        riga.CampoDatiSet(1010, QStringLiteral("20150312"));
        riga.CampoDatiSet(1012, QStringLiteral("Sale"));
        doc->GetTabDati(103)->GetRigheMap(KDTabDati::ListaBase)->AddRiga(riga, true);
        QVERIFY(doc->SalvaInFile(f.doc(nome), false, false));
        f.mgr->RilasciaKivCartella(doc, false);
    }
    QVERIFY(Examples::StartConvertiFile(f.doc(nomi[0]), false));
    QVERIFY(Examples::StartConvertiFile(f.doc(nomi[1]), true));
    // No book may still be open at this point, so that the values compared below come from the
    // converted files.
    QCOMPARE(f.mgr->GetKivCartellaCount(), 0);
    for (const QString& nome : nomi) {
        const bool sposta = nome == nomi[0];
        KivCartella* doc = f.mgr->LeggiDaFile(f.doc(nome), QString(), false);
        QVERIFY(doc);
        auto* conta = qobject_cast<ContBase*>(doc->GetKivAction());
        QCOMPARE(conta->datiBaseConta.DataInizio,
            sposta ? QStringLiteral("20170101") : QStringLiteral("20150101"));
        QCOMPARE(doc->GetDatiBase().intestazione1,
            sposta ? QStringLiteral("Books 2017/2017") : QStringLiteral("Books 2015/2016"));
        // The sale is looked up by its description, as its position in the table is not assumed.
        // The index in riga is used after the call has reported that the row was found.
        int riga = -1;
        QVERIFY(doc->GetTabDati(103)
                    ->GetRigheMap(KDTabDati::ListaBase)
                    ->GetNrRiga(1012, QStringLiteral("Sale"), riga));
        QString data;
        doc->GetTabDati(103)->GetRigheMap(KDTabDati::ListaBase)->CampoDatiGet(riga, 1010, data);
        // Month and day stay as they are: 20150312 becomes 20170312.
        QCOMPARE(data, sposta ? QStringLiteral("20170312") : QStringLiteral("20150312"));
        // Reminder terms go back to their default either way.
        QCOMPARE(conta->datiBaseConta.Clienti.csPrimoTermineRichiamoInGiorni, 30);
        // The report maps are the new file's own.
        QVERIFY(conta->report1Testi.CampoDatiGetString(1).isEmpty());
        f.mgr->RilasciaKivCartella(doc, false);
    }
}

// The same chart goes into a double-entry book and into an income-expense book. The checker
// returns true for both, so the message about sections is what tells them apart.
void ExamplesTest::checkerRunsTheStatementWithGroupsOnDoubleEntry()
{
    ManagerFixture f;
    const QList<QStringList> senzaSezioni { { QString(), QStringLiteral("1000"),
        QStringLiteral("Cash"), QStringLiteral("1") } };
    const QString messaggio = QStringLiteral("The chart of accounts doesn't have any section");
    // A double-entry chart without sections: the statement's own finding.
    KivCartella* doppia
        = accountsDocument(f, CartellaAppDes(100, 100, 100), senzaSezioni, QString());
    QVERIFY(doppia);
    QVERIFY(Examples::StartControlloEsempio(doppia, true));
    // Counts the message instead of just looking for it, so a finding reported twice fails as
    // well.
    QVERIFY2(
        f.messageTexts().filter(messaggio).size() == 1, qPrintable(f.messageTexts().join('\n')));
    f.mgr->RilasciaKivCartella(doppia, false);
    // An income-expense file has no such statement.
    f.messages.ClearList();
    KivCartella* cassa
        = accountsDocument(f, CartellaAppDes(110, 100, 100), senzaSezioni, QString());
    QVERIFY(cassa);
    QVERIFY(Examples::StartControlloEsempio(cassa, true));
    QVERIFY(!f.messageTexts().join('\n').contains(messaggio));
    f.mgr->RilasciaKivCartella(cassa, false);
}

void ExamplesTest::converterRefreshesTheReportFavourites()
{
    ManagerFixture f;
    const QString nome = f.doc(QStringLiteral("favourites.ac2"));
    {
        KivCartella* doc = accountsDocument(f, CartellaAppDes(100, 100, 100), {}, QString());
        QVERIFY(doc);
        auto* conta = qobject_cast<ContBase*>(doc->GetKivAction());
        conta->datiBaseConta.DataInizio = QStringLiteral("20170101");
        conta->datiBaseConta.DataFine = QStringLiteral("20171231");
        // A stale monthly favourite and one of the user's own.
        IPreferiti preferiti = conta->Resoconto_Preferiti();
        ProspettoParam vecchio;
        // Six months fit neither of the converter's favourites, which use 1 and 3, so a favourite
        // left as it was can be told from a refreshed one. The same parameters are stored under
        // both names; the name decides which of them is replaced.
        vecchio.paramContiPeriodo.contiPeriodiNrMesi = 6;
        QVERIFY(preferiti.SetParametriPreferito(QStringLiteral("Monthly subdivision"), vecchio));
        QVERIFY(preferiti.SetParametriPreferito(QStringLiteral("Mine"), vecchio));
        // The favourites are saved into the book before the book is saved to its file, so that the
        // file the converter opens contains them.
        QVERIFY(preferiti.Salva(false));
        QVERIFY(doc->SalvaInFile(nome, false, false));
        f.mgr->RilasciaKivCartella(doc, false);
    }
    QVERIFY(Examples::StartConvertiFile(nome, false));
    KivCartella* doc = f.mgr->LeggiDaFile(nome, QString(), false);
    QVERIFY(doc);
    const IPreferiti preferiti
        = qobject_cast<ContBase*>(doc->GetKivAction())->Resoconto_Preferiti();
    // The monthly favourite is replaced and not doubled, the quarterly one is added, and the
    // user's own stays.
    QCOMPARE(preferiti.GetNomiPreferiti(),
        QStringList({ "Mine", "Monthly subdivision", "Quarterly subdivision" }));
    QCOMPARE(preferiti.GetPreferitoDiSistema(), QStringLiteral("Quarterly subdivision"));
    // Folds a favourite into one number: its months when the subdivision, the total column and the
    // dialog setting are as the converter sets them, -1 when one of these differs, and -100 when
    // the name is not found. The -99 put in beforehand would show through if a favourite were
    // found without its months being filled in.
    const auto mesi = [&](const QString& n) {
        ProspettoParam p;
        p.paramContiPeriodo.contiPeriodiNrMesi = -99;
        if (!preferiti.GetParametriPreferito(n, p))
            return -100;
        return p.paramContiPeriodo.tipoSuddivisione == 1 && p.paramContiPeriodo.colonnaTotalePeriodi
                && !p.apriDialogoImpostazioni
            ? p.paramContiPeriodo.contiPeriodiNrMesi
            : -1;
    };
    QCOMPARE(mesi(QStringLiteral("Monthly subdivision")), 1);
    QCOMPARE(mesi(QStringLiteral("Quarterly subdivision")), 3);
    // The result is -1 and not -100: the user's favourite still exists but was not given the
    // converter's settings.
    QCOMPARE(mesi(QStringLiteral("Mine")), -1);
    f.mgr->RilasciaKivCartella(doc, false);
}

void ExamplesTest::converterDropsStaleSystemKeys_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    QTest::addColumn<bool>("kept");

    // The row name is built from the three parts, so a failure shows the key at once, for example
    // CONTROLLACONTA/DLG/Last.
    const auto row = [](const char* key, const char* first, const char* second, bool kept) {
        QTest::newRow(qPrintable(QStringLiteral("%1/%2/%3").arg(key, first, second)))
            << QString::fromLatin1(key) << QString::fromLatin1(first) << QString::fromLatin1(second)
            << kept;
    };
    row("CONTROLLACONTA", "DLG", "Last", false);
    row("DLG_IMPORTACONTA", "DLG", "Last", false);
    row("IMPORTACONTA_CONTI", "FILE", "Name", false);
    // This name is also the beginning of IMPORTACONTA_MOVCASSA, which is kept further down; a
    // match by prefix would drop both.
    row("IMPORTACONTA_MOV", "FILE", "Name", false);
    row("IMPORTACONTA_CODIVA", "FILE", "Name", false);
    row("IMPORTACONTA_CAMBI", "FILE", "Name", false);
    row("CARTELLA", "DATIBASECARTELLA", "lastPage", false);
    row("CONTA", "RIPORTASALDI", "Any", false);
    row("CONTBASE", "REPORT1", "Any", false);
    row("CONTADATIBASE", "GIORNALE", "Any", false);
    row("MAINWINDOW", "PLACEMENT", "PosLeft", false);
    row("ACCOUNTSVIEW", "PARAMSHOWDATAUNIT", "Columns", false);
    // Only the keys named go: the import from a cash book keeps its settings.
    row("IMPORTACONTA_MOVCASSA", "FILE", "Name", true);
    // REPORT1 goes and REPORT2 stays under the same CONTBASE, so the first part alone does not
    // decide.
    row("CONTBASE", "REPORT2", "Any", true);
}

void ExamplesTest::converterDropsStaleSystemKeys()
{
    QFETCH(QString, key);
    QFETCH(QString, first);
    QFETCH(QString, second);
    QFETCH(bool, kept);

    ManagerFixture f;
    KivCartella* doc = accountsDocument(f, CartellaAppDes(100, 100, 100), {}, QString());
    QVERIFY(doc);
    // The list is fetched before the conversion and read after it, so the test relies on the
    // converter editing the keys in place in the open book.
    RigaList* chiavi = doc->SysKey_GetUnit()->GetRigheMap(KDTabDati::ListaBase);
    QVERIFY(chiavi->SysKey_SetValue(QStringLiteral("stale"), key, first, second));
    Examples esempio(doc);
    esempio.ConvertiEsempio(false);
    QString valore;
    // The result of SysKey_GetValue tells whether the key is still there, and that is compared
    // with kept. The value it puts into valore is not looked at.
    QCOMPARE(chiavi->SysKey_GetValue(valore, key, first, second), kept);
    f.mgr->RilasciaKivCartella(doc, false);
}

KIVARA_REGISTER_TEST(ExamplesTest)
#include "tst_examples.moc"
