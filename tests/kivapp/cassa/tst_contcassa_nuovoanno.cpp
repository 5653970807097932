// Year end of income-and-expense files through the document manager: the
// new year's file, the openings taken again from a previous year's file and
// the saved report settings moved one year on.
#include "base/document/classelistapreferiti.h"
#include "base/document/datibasecartella.h"
#include "base/undo/storiaundo.h"
#include "devtools/testregistry.h"
#include "kivapp/contbase/statements/reportsempliceopzioni.h"
#include "system/cdecimal.h"
#include "tests/kivapp/cassa/cassafixture.h"
#include "tests/support/managerfixture.h"

#include <QTest>

using namespace cartmgrtest;

namespace {

// Null comes back both for a null document and for one whose engine is of another kind, because
// qobject_cast yields null on a type mismatch. The callers therefore check the pointer with
// QVERIFY before touching any table.
ContCassa* engine(KivCartella* cartella)
{
    return cartella ? qobject_cast<ContCassa*>(cartella->GetKivAction()) : nullptr;
}

// The document stays open in the fixture's manager after this returns. A test that needs it gone,
// for instance to have the same file read again from disk, must release it through the manager
// itself.
ContCassa* newFile(ManagerFixture& f, int gruppo = 110)
{
    return engine(
        f.mgr->CreaKivCartella_ConTabelle(cartmgrtest::options(CartellaAppDes(gruppo, 100, 100)), false));
}

// The result of the search is read from the row number alone. It is preset to -1, the negative
// value that value() takes as not found.
int rowOf(KDTabDati* tabella, const QString& id)
{
    int riga = -1;
    ContBase::TrovaConto(tabella, id, riga);
    return riga;
}

// A missing row gives a visible marker instead of an empty text. Without it, the checks that a
// cell is empty would also pass when the whole account had disappeared.
QString value(KDTabDati* tabella, const QString& id, int ncd)
{
    const int riga = rowOf(tabella, id);
    return riga < 0 ? QStringLiteral("<missing>") : cellOf(tabella, riga, ncd);
}

// The comparison is by number, not by text, so "250" matches a cell that shows "250.00".
bool sameAmount(const QString& a, const QString& b)
{
    return CDecimal(a) == CDecimal(b);
}

// QVERIFY2 returns from the enclosing function on failure, so the macro belongs directly in a void
// test method. The first argument appears twice in the expansion and must have no side effects;
// the second must be a string literal because of QStringLiteral.
#define COMPARE_AMOUNT(actual, expected)                                                           \
    QVERIFY2(sameAmount(actual, QStringLiteral(expected)),                                         \
        qPrintable(QStringLiteral("%1 is not %2").arg(actual, QStringLiteral(expected))))

// The year 2016: bank 1000 opens with 100 and its budget is 300, takes in
// 230 on revenue 4000 and pays out 80 on expense 3000; both accounts add
// into group TA, whose row is a total.
void year2016(ContCassa* m)
{
    // Worked through, 1000 closes at 100 + 230 - 80 = 250, category 3000 at -80 and category 4000
    // at 230. Account 1020 gets no amount at all and serves as the zero-balance case.
    m->datiBaseConta.DataInizio = QStringLiteral("20160101");
    m->datiBaseConta.DataFine = QStringLiteral("20161231");
    putCell(m->tabConti, 0, 1011, QStringLiteral("1000"));
    putCell(m->tabConti, 0, 1014, QStringLiteral("TA"));
    putCell(m->tabConti, 0, 1024, QStringLiteral("100"));
    putCell(m->tabConti, 0, 1035, QStringLiteral("300"));
    putCell(m->tabConti, 1, 1011, QStringLiteral("1020"));
    putCell(m->tabConti, 1, 1014, QStringLiteral("TA"));
    // The group row fills column 1010 and leaves the id column 1011 empty, so value() cannot find
    // it. Tests read it by its fixed position, row 2.
    putCell(m->tabConti, 2, 1010, QStringLiteral("TA"));
    putCell(m->tabCategorie, 0, 1011, QStringLiteral("3000"));
    putCell(m->tabCategorie, 1, 1011, QStringLiteral("4000"));
    putCell(m->tabMov, 0, 1010, QStringLiteral("20160105"));
    putCell(m->tabMov, 0, 1357, QStringLiteral("1000"));
    putCell(m->tabMov, 0, 1350, QStringLiteral("4000"));
    putCell(m->tabMov, 0, 1351, QStringLiteral("230"));
    putCell(m->tabMov, 1, 1010, QStringLiteral("20160110"));
    putCell(m->tabMov, 1, 1357, QStringLiteral("1000"));
    putCell(m->tabMov, 1, 1350, QStringLiteral("3000"));
    putCell(m->tabMov, 1, 1352, QStringLiteral("80"));
    // Brings the balances and the group total up to date, so that tests can read them or save the
    // file straight away.
    m->RicalcolaTutto();
}

// Every cell of the main rows of accounts and categories, to tell whether
// anything changed.
QStringList snapshot(ContCassa* m)
{
    // Six cells are recorded per row, accounts first and categories after. Because the lists are
    // compared whole, an added or removed row shows up as well as a changed figure; columns
    // outside these six are not watched.
    QStringList celle;
    for (KDTabDati* t : { m->tabConti, m->tabCategorie })
        for (int r = 0; r < t->GetNrRighe(); ++r)
            for (const int ncd : { 1011, 1024, 1025, 1035, 1037, 1039 })
                celle << cellOf(t, r, ncd);
    return celle;
}

// A message counts once even if it contains the text several times, and the match is
// case-sensitive.
int messagesWith(ManagerFixture& f, const QString& parte)
{
    int n = 0;
    for (const QString& testo : f.messageTexts())
        n += testo.contains(parte) ? 1 : 0;
    return n;
}

} // namespace

// Qt Test runs the private slots, and a slot ending in _data supplies the rows for the slot of the
// same name. The tests build their own ManagerFixture, so no document, message or prompt answer
// passes from one to the next.
class ContCassaNewYearTest : public QObject
{
    Q_OBJECT

private slots:
    void carryingBalancesIntoOpeningAndPriorColumns();
    void newYearFileStartsFromThisYearsBalances();
    void openingsTakenAgainFromThePreviousYearFile();
    void previousYearOfItselfIsRefused();
    void unusablePreviousYearFilesChangeNothing_data();
    void unusablePreviousYearFilesChangeNothing();
    void protectedPreviousYearFileWithItsPassword();
    void newYearMovesTheEnhancedReportSettings_data();
    void newYearMovesTheEnhancedReportSettings();
};

// Calls the carry-over directly on the tables of one file, without creating a new year, so the
// figures can be checked before any recalculation fills the balances again.
void ContCassaNewYearTest::carryingBalancesIntoOpeningAndPriorColumns()
{
    ManagerFixture f;
    ContCassa* m = newFile(f);
    QVERIFY(m);
    year2016(m);
    COMPARE_AMOUNT(value(m->tabConti, QStringLiteral("1000"), 1025), "250");
    COMPARE_AMOUNT(value(m->tabCategorie, QStringLiteral("3000"), 1025), "-80");
    // Makes sure the group total is there beforehand; otherwise the later check that it was
    // emptied would prove nothing.
    QVERIFY(!cellOf(m->tabConti, 2, 1025).isEmpty());

    // The flag decides whether the balance also becomes an opening. With true, the 250 of account
    // 1000 goes to both 1024 and 1037; with false, the -80 of category 3000 goes to 1037 only and
    // 1024 stays empty. The 300 in 1035 moves to 1039, and the account's own balance is cleared.
    m->RiportaSaldiApertura(m->tabConti, true);
    m->RiportaSaldiApertura(m->tabCategorie, false);
    COMPARE_AMOUNT(value(m->tabConti, QStringLiteral("1000"), 1024), "250");
    COMPARE_AMOUNT(value(m->tabConti, QStringLiteral("1000"), 1037), "250");
    COMPARE_AMOUNT(value(m->tabConti, QStringLiteral("1000"), 1039), "300");
    QVERIFY(value(m->tabConti, QStringLiteral("1000"), 1025).isEmpty());
    // A zero balance carries nothing.
    for (const int ncd : { 1024, 1025, 1037 })
        QVERIFY(value(m->tabConti, QStringLiteral("1020"), ncd).isEmpty());
    COMPARE_AMOUNT(value(m->tabCategorie, QStringLiteral("3000"), 1037), "-80");
    QVERIFY(value(m->tabCategorie, QStringLiteral("3000"), 1024).isEmpty());
    COMPARE_AMOUNT(value(m->tabCategorie, QStringLiteral("4000"), 1037), "230");
    // The group row has no id: its totals go until the next recalculation.
    for (const int ncd : { 1024, 1025, 1037 })
        QVERIFY(cellOf(m->tabConti, 2, ncd).isEmpty());
    // A null table must be accepted without a crash; there is no result to compare.
    m->RiportaSaldiApertura(nullptr, true);
}

void ContCassaNewYearTest::newYearFileStartsFromThisYearsBalances()
{
    ManagerFixture f;
    ContCassa* m = newFile(f);
    QVERIFY(m);
    year2016(m);
    KivCartella* cartella = m->GetCartella();
    // Saving comes first for two reasons: the new year's file must have a file name to note as its
    // previous year, and the later check that this document is unmodified needs a clean starting
    // state.
    QVERIFY(cartella->SalvaInFile(f.doc(QStringLiteral("books2016.ac2")), false, false));
    const QStringList prima = snapshot(m);

    ContCassa* nuovo = m->CreaNuovoAnno();
    QVERIFY(nuovo);
    KivCartella* nuova = nuovo->GetCartella();
    QVERIFY(nuova != cartella);
    QVERIFY(nuova->GetNomeFile().isEmpty());
    // The transactions are not carried over: one row is left, and it must be blank.
    QCOMPARE(nuovo->tabMov->GetNrRighe(), 1);
    QVERIFY(nuovo->tabMov->GetRigheMap(RigaList::ListaBase)->at(0)->IsRigaVuota());
    // The new file has been recalculated already: opening 250 with no transactions gives balance
    // 250, unlike the direct carry-over, which leaves 1025 empty.
    COMPARE_AMOUNT(value(nuovo->tabConti, QStringLiteral("1000"), 1024), "250");
    COMPARE_AMOUNT(value(nuovo->tabConti, QStringLiteral("1000"), 1025), "250");
    COMPARE_AMOUNT(value(nuovo->tabConti, QStringLiteral("1000"), 1037), "250");
    COMPARE_AMOUNT(value(nuovo->tabConti, QStringLiteral("1000"), 1039), "300");
    COMPARE_AMOUNT(value(nuovo->tabCategorie, QStringLiteral("3000"), 1037), "-80");
    QVERIFY(value(nuovo->tabCategorie, QStringLiteral("3000"), 1025).isEmpty());
    // The new year's group total is the sum of its openings.
    COMPARE_AMOUNT(cellOf(nuovo->tabConti, 2, 1025), "250");
    // The previous file is noted exactly as GetNomeFile gives it, and both dates move on by one
    // year, from 20160101 to 20170101 and from 20161231 to 20171231.
    QCOMPARE(nuovo->datiBaseConta.NomeFileAnnoPrecedente, cartella->GetNomeFile());
    QCOMPARE(nuovo->datiBaseConta.DataInizio, QStringLiteral("20170101"));
    QCOMPARE(nuovo->datiBaseConta.DataFine, QStringLiteral("20171231"));
    // This year's file is left as it was.
    QCOMPARE(snapshot(m), prima);
    QCOMPARE(m->tabMov->GetNrRighe(), 2);
    QVERIFY(!cartella->IsModified());
    QCOMPARE(m->datiBaseConta.DataFine, QStringLiteral("20161231"));
    f.mgr->RilasciaKivCartella(nuova, false);
}

void ContCassaNewYearTest::openingsTakenAgainFromThePreviousYearFile()
{
    ManagerFixture f;
    ContCassa* vecchio = newFile(f);
    QVERIFY(vecchio);
    year2016(vecchio);
    // Account 1030 closes with 40 and will have no counterpart under that id in the current year,
    // which is what must produce the "Account not found" message.
    putCell(vecchio->tabConti, 3, 1011, QStringLiteral("1030"));
    putCell(vecchio->tabConti, 3, 1024, QStringLiteral("40"));
    vecchio->RicalcolaTutto();
    QVERIFY(vecchio->GetCartella()->SalvaInFile(f.doc(QStringLiteral("2016.ac2")), false, false));
    // The previous year must be closed here, so that the take-over has to open it from disk and
    // the later check that it is no longer open is not upset by this test's own copy.
    f.mgr->RilasciaKivCartella(vecchio->GetCartella(), false);

    ContCassa* m = newFile(f);
    QVERIFY(m);
    // The current year: 1020 still has an opening from an earlier take-over,
    // 1030 has been renamed 1031.
    putCell(m->tabConti, 0, 1011, QStringLiteral("1000"));
    // The 999 and the 5 are deliberately wrong: the take-over must replace both with 250, and the
    // undo at the end must bring back exactly these two figures.
    putCell(m->tabConti, 0, 1024, QStringLiteral("999"));
    putCell(m->tabConti, 0, 1037, QStringLiteral("5"));
    putCell(m->tabConti, 1, 1011, QStringLiteral("1020"));
    putCell(m->tabConti, 1, 1024, QStringLiteral("7"));
    putCell(m->tabConti, 1, 1037, QStringLiteral("7"));
    putCell(m->tabConti, 2, 1011, QStringLiteral("1031"));
    putCell(m->tabConti, 2, 1024, QStringLiteral("11"));
    putCell(m->tabCategorie, 0, 1011, QStringLiteral("3000"));
    putCell(m->tabCategorie, 1, 1011, QStringLiteral("4000"));
    m->RicalcolaTutto();
    QVERIFY(m->GetCartella()->SalvaInFile(f.doc(QStringLiteral("2017.ac2")), false, false));
    // Messages from the setup are dropped, so that the count of exactly one below covers the
    // take-over alone.
    f.messages.ClearList(true);
    StoriaUndo& storia = m->GetCartella()->GetStoriaUndo();
    if (!storia.isActiveUndo())
        storia.SetNrMaxUndo(10);
    // Undo has to be active before this point, and the steps recorded while filling the tables are
    // thrown away. Only then does an undo count of 1 show that the whole take-over is a single
    // step.
    storia.VuotaUndo();

    QVERIFY(m->AggiornaSaldiApertura(f.doc(QStringLiteral("2016.ac2"))));
    QCOMPARE(m->datiBaseConta.NomeFileAnnoPrecedente, QStringLiteral("2016.ac2"));
    QVERIFY(m->GetCartella()->IsModified());
    COMPARE_AMOUNT(value(m->tabConti, QStringLiteral("1000"), 1024), "250");
    COMPARE_AMOUNT(value(m->tabConti, QStringLiteral("1000"), 1025), "250");
    COMPARE_AMOUNT(value(m->tabConti, QStringLiteral("1000"), 1037), "250");
    COMPARE_AMOUNT(value(m->tabConti, QStringLiteral("1000"), 1039), "300");
    // No balance in the previous year: no opening and no prior figures.
    for (const int ncd : { 1024, 1025, 1037, 1039 })
        QVERIFY(value(m->tabConti, QStringLiteral("1020"), ncd).isEmpty());
    // The renamed account is reported under its old id and gets nothing.
    QVERIFY(value(m->tabConti, QStringLiteral("1031"), 1024).isEmpty());
    QVERIFY2(messagesWith(f, QStringLiteral("Account not found")) == 1,
        qPrintable(f.messageTexts().join(QLatin1Char('|'))));
    // The text and the old id must be found on the same message, so both conditions are tested
    // inside the loop and not in two separate searches.
    bool vecchioId = false;
    for (const TipoMessaggio& msg : f.messages.GetListaMessaggi())
        vecchioId |= msg.testo.contains(QStringLiteral("Account not found"))
            && msg.valore == QStringLiteral("1030");
    QVERIFY(vecchioId);
    // Categories get their prior figure and never an opening.
    COMPARE_AMOUNT(value(m->tabCategorie, QStringLiteral("3000"), 1037), "-80");
    COMPARE_AMOUNT(value(m->tabCategorie, QStringLiteral("4000"), 1037), "230");
    // Either outcome is accepted: the categories table may lack the opening column altogether, or
    // the cell must be empty.
    QVERIFY(!m->tabCategorie->ExistColonna(1024)
        || value(m->tabCategorie, QStringLiteral("3000"), 1024).isEmpty());
    // The previous year's file was released again.
    QVERIFY(!f.mgr->TrovaCartellaDaNomeFile(f.doc(QStringLiteral("2016.ac2")), false));

    // One undo step gives the old figures back.
    QCOMPARE(storia.GetUndoCount(), 1);
    QVERIFY(storia.UndoOperazione());
    COMPARE_AMOUNT(value(m->tabConti, QStringLiteral("1000"), 1024), "999");
    COMPARE_AMOUNT(value(m->tabConti, QStringLiteral("1000"), 1037), "5");
    COMPARE_AMOUNT(value(m->tabConti, QStringLiteral("1031"), 1024), "11");
    QVERIFY(value(m->tabCategorie, QStringLiteral("3000"), 1037).isEmpty());
}

void ContCassaNewYearTest::previousYearOfItselfIsRefused()
{
    ManagerFixture f;
    ContCassa* m = newFile(f);
    QVERIFY(m);
    year2016(m);
    // The 17 marks a cell that a real take-over would overwrite with the balance of 250, so an
    // unchanged snapshot proves that nothing was carried.
    putCell(m->tabConti, 0, 1037, QStringLiteral("17"));
    const QStringList prima = snapshot(m);
    // This overload takes an engine instead of a file name and handles one table per call: 100 is
    // the accounts table and 101 the categories table. Each call must refuse and report, hence two
    // messages.
    m->AggiornaSaldiApertura(m, 100);
    m->AggiornaSaldiApertura(m, 101);
    QCOMPARE(snapshot(m), prima);
    QCOMPARE(messagesWith(f, QStringLiteral("its own previous year")), 2);
}

void ContCassaNewYearTest::unusablePreviousYearFilesChangeNothing_data()
{
    // "kind" selects how the previous file is prepared, "message" is a part of the text that must
    // be reported, and "questions" is how often a password is asked for.
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("questions");
    QTest::newRow("double entry") << "double entry"
                                  << "not an income and expense file" << 0;
    QTest::newRow("damaged") << "damaged"
                             << "cannot be read" << 0;
    QTest::newRow("missing") << "missing"
                             << "cannot be read" << 0;
    QTest::newRow("this file itself") << "itself"
                                      << "its own previous year" << 0;
    QTest::newRow("no categories table") << "no categories"
                                         << "no Accounts or Categories" << 0;
    QTest::newRow("protected, nobody answers") << "protected"
                                               << "password" << 1;
}

void ContCassaNewYearTest::unusablePreviousYearFilesChangeNothing()
{
    QFETCH(QString, kind);
    QFETCH(QString, message);
    ManagerFixture f;
    // For "missing" nothing is ever written under this name, and "itself" passes the current
    // file's name instead, so these two kinds skip the preparation below.
    const QString nome = f.doc(QStringLiteral("previous.ac2"));
    if (kind == QLatin1String("double entry")) {
        KivCartella* doppia
            = f.mgr->CreaKivCartella_ConTabelle(cartmgrtest::options(CartellaAppDes(100, 100, 100)), false);
        QVERIFY(doppia && doppia->SalvaInFile(nome, false, false));
        f.mgr->RilasciaKivCartella(doppia, false);
    } else if (kind != QLatin1String("missing") && kind != QLatin1String("itself")) {
        ContCassa* vecchio = newFile(f);
        QVERIFY(vecchio);
        year2016(vecchio);
        KivCartella* cartella = vecchio->GetCartella();
        if (kind == QLatin1String("protected")) {
            DatiBaseCartella dati = cartella->GetDatiBase();
            dati.password = QStringLiteral("secret");
            cartella->SetDatiBase(dati, nullptr);
        }
        if (kind == QLatin1String("no categories")) {
            // A file without categories does not open; a document still
            // open may have lost the table meanwhile.
            QVERIFY(cartella->SalvaInFile(nome, false, false));
            // The document is saved and kept open, so the name still leads to it, and only then
            // loses its table. The engine's pointer is reset by hand so that it no longer refers
            // to the removed table.
            QVERIFY(cartella->DeleteKivDataUnit(101, false));
            vecchio->tabCategorie = nullptr;
        } else {
            QVERIFY(writeDocumentFile(*cartella, nome));
            f.mgr->RilasciaKivCartella(cartella, false);
        }
        if (kind == QLatin1String("damaged")) {
            // A hundred bytes from offset 150 are changed while the length stays the same. XOR
            // with a non-zero value alters each of them for certain, and the size check keeps the
            // range inside the file.
            QByteArray bytes = readBytes(nome);
            QVERIFY(bytes.size() > 300);
            for (int i = 150; i < 250; ++i)
                bytes[i] = char(bytes[i] ^ 0x5a);
            QVERIFY(writeBytes(nome, bytes));
        }
    }

    ContCassa* m = newFile(f);
    QVERIFY(m);
    year2016(m);
    putCell(m->tabConti, 0, 1037, QStringLiteral("17"));
    const QString corrente = f.doc(QStringLiteral("current.ac2"));
    QVERIFY(m->GetCartella()->SalvaInFile(corrente, false, false));
    // Set directly after saving, so the refused call can be seen to leave the old name in place
    // while the document still counts as unmodified.
    m->datiBaseConta.NomeFileAnnoPrecedente = QStringLiteral("older.ac2");
    const QStringList prima = snapshot(m);
    f.messages.ClearList(true);

    QVERIFY(!m->AggiornaSaldiApertura(kind == QLatin1String("itself") ? corrente : nome));
    QCOMPARE(snapshot(m), prima);
    QVERIFY(!m->GetCartella()->IsModified());
    QCOMPARE(m->datiBaseConta.NomeFileAnnoPrecedente, QStringLiteral("older.ac2"));
    QVERIFY2(messagesWith(f, message) >= 1, qPrintable(f.messageTexts().join(QLatin1Char('|'))));
    // For "no categories" the previous document was left open by this test, which makes two with
    // the current one; otherwise only the current file may remain.
    QTEST(f.prompt->Domande().size(), "questions");
    // The previous year's file is not kept open.
    QCOMPARE(f.mgr->GetKivCartellaCount(), kind == QLatin1String("no categories") ? 2 : 1);
}

void ContCassaNewYearTest::protectedPreviousYearFileWithItsPassword()
{
    ManagerFixture f;
    ContCassa* vecchio = newFile(f);
    QVERIFY(vecchio);
    year2016(vecchio);
    KivCartella* cartella = vecchio->GetCartella();
    DatiBaseCartella dati = cartella->GetDatiBase();
    dati.password = QStringLiteral("secret");
    cartella->SetDatiBase(dati, nullptr);
    const QString nome = f.doc(QStringLiteral("previous.ac2"));
    QVERIFY(writeDocumentFile(*cartella, nome));
    f.mgr->RilasciaKivCartella(cartella, false);

    ContCassa* m = newFile(f);
    QVERIFY(m);
    putCell(m->tabConti, 0, 1011, QStringLiteral("1000"));
    // The answer is queued before the call because the question comes while the file is being
    // opened. With the right password one question is enough and the opening of 250 arrives.
    f.prompt->AggiungiPassword(QStringLiteral("secret"));
    QVERIFY(m->AggiornaSaldiApertura(nome));
    QCOMPARE(f.prompt->Domande().size(), 1);
    COMPARE_AMOUNT(value(m->tabConti, QStringLiteral("1000"), 1024), "250");
}

void ContCassaNewYearTest::newYearMovesTheEnhancedReportSettings_data()
{
    QTest::addColumn<QString>("fine");
    QTest::addColumn<QString>("titolo");
    QTest::addColumn<QString>("precedente");
    // Only the year of the end date moves: with 20161231, 2016 becomes 2017 and 2015 stays.
    // Without an end date the year would count as 0, and raising it by one must not turn "Room 10"
    // into "Room 11".
    QTest::newRow("end date in 2016") << "20161231"
                                      << "Report 2017 against 2015"
                                      << "Prior 2015, 2017";
    // No year to move: a "0" of the texts is no year.
    QTest::newRow("no end date") << ""
                                 << "Report 2016 against 2015"
                                 << "Prior 2015, 2016";
}

void ContCassaNewYearTest::newYearMovesTheEnhancedReportSettings()
{
    QFETCH(QString, fine);
    ManagerFixture f;
    ContCassa* m = newFile(f);
    QVERIFY(m);
    KivCartella* cartella = m->GetCartella();
    m->datiBaseConta.DataInizio = fine.isEmpty() ? QString() : QStringLiteral("20160101");
    m->datiBaseConta.DataFine = fine;
    const QString id = QStringLiteral("ReportEnhancedSemplice");
    ReportSempliceOpzioni opzioni(cartella);
    opzioni.csIntestazione1 = QStringLiteral("Report 2016 against 2015");
    opzioni.csInt_Cat_Prec = QStringLiteral("Prior 2015, 2016");
    // A control text with a number that is not the year; it must come through unchanged in both
    // data rows.
    opzioni.csInt_Conti_Importo1 = QStringLiteral("Room 10");
    // This setting keeps 2016 even when the end date moves, unlike the two texts above. The start
    // date of the period set next must be emptied in both data rows.
    opzioni.csIntestazione4Periodo = QStringLiteral("2016");
    opzioni.periodo.csPeriodo_DataInizio = QStringLiteral("20160601");
    ClasseListaPreferiti lista;
    lista.SalvaFavorito(QStringLiteral("first"), opzioni);
    lista.SalvaFavorito(QStringLiteral("second"), opzioni);
    // The lists are stored in the document under this id before the change and read back through a
    // second list afterwards, so the check covers what was saved and not the objects in memory.
    // Two entries show that the change does not stop at the first.
    lista.SalvaInSyskey(cartella, id);

    m->CambiaValoriPerNuovoAnno();
    ClasseListaPreferiti letta(cartella, id);
    for (const QString& nome : { QStringLiteral("first"), QStringLiteral("second") }) {
        ReportSempliceOpzioni salvate(cartella);
        QVERIFY(letta.ImpostaFavorito(nome, salvate));
        QTEST(salvate.csIntestazione1, "titolo");
        QTEST(salvate.csInt_Cat_Prec, "precedente");
        QCOMPARE(salvate.csInt_Conti_Importo1, QStringLiteral("Room 10"));
        QCOMPARE(salvate.csIntestazione4Periodo, QStringLiteral("2016"));
        QVERIFY(salvate.periodo.csPeriodo_DataInizio.isEmpty());
    }
    QCOMPARE(m->datiBaseConta.DataFine, fine.isEmpty() ? QString() : QStringLiteral("20171231"));
}

// The moc include after the registration is needed because a Q_OBJECT class is declared in this
// .cpp and not in a header.
KIVARA_REGISTER_TEST(ContCassaNewYearTest)

#include "tst_contcassa_nuovoanno.moc"
