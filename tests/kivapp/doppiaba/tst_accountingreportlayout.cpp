#include "base/services/msgmgr.h"
#include "base/tables/kdtabdati.h"
#include "base/tables/rigalist.h"
#include "devtools/testregistry.h"
#include "kivapp/contbase/statements/contprosp1.h"
#include "kivapp/doppiaba/accountingreportdoppia.h"
#include "tests/kivapp/doppiaba/reportbooks.h"
#include "tests/support/documentfile.h"
#include "tests/support/managerfixture.h"

#include <QDir>
#include <QFile>
#include <QTest>

namespace {

using Righe = QList<LibroContabile::Riga>;

// Writes a report-layout document with these rows; false when it cannot.
bool scriviLayout(const QString& percorso, const Righe& righe)
{
    std::unique_ptr<KivCartella> cartella
        = DocumentBuilder(CartellaAppDes(100, 500, 100)).programEngine().build();
    auto* motore = cartella ? dynamic_cast<ContProsp1*>(cartella->GetKivAction()) : nullptr;
    if (!motore || !motore->GetTabProsp())
        return false;
    KDTabDati* tabella = motore->GetTabProsp();
    LibroContabile::svuota(tabella);
    for (const LibroContabile::Riga& r : righe)
        LibroContabile::aggiungi(tabella, r);
    return writeDocumentFile(*cartella, percorso);
}

// Both services in one place: the document manager of the fixture and the
// book's own messages, which the report reads.
struct Ambiente
{
    cartmgrtest::ManagerFixture gestore;
    ReportBooks b;

    Ambiente()
    {
        // 1000 and 3000 end with a balance, 2000 moves to zero, 4000 is still.
        b.mov({ { 1010, "20260105" }, { 1350, "2000" }, { 1351, "3000" }, { 1352, "100" } });
        b.mov({ { 1010, "20260106" }, { 1350, "3000" }, { 1351, "2000" }, { 1352, "100" } });
        b.mov({ { 1010, "20260108" }, { 1350, "1000" }, { 1351, "3000" }, { 1352, "25" } });
    }

    QStringList esegui(ProspettoParam p, bool* riuscito = nullptr)
    {
        b.motore->RicalcolaTutto();
        b.messaggi.ClearList();
        AccountingReportDoppia report(b.motore, p);
        const bool ok = report.Esegui();
        if (riuscito)
            *riuscito = ok;
        return ok ? ReportBooks::righe(report.GetTabContiPeriodo()) : QStringList();
    }
};

const Righe layoutGruppi = {
    { { 4, "*" }, { 1012, "Statement" } },
    { { 1010, "ASSETS" }, { 1012, "Assets" }, { 1014, "ALL" }, { 1020, "1" } },
    { { 1012, "note" }, { 1019, "1" } },
    { { 1012, "dropped note" } },
    { { 1010, "REV" }, { 1012, "Revenue" }, { 1014, "ALL" } },
    { { 1010, "EMPTY" }, { 1012, "Nothing" }, { 1014, "ALL" } },
    { { 1010, "ALL" }, { 1012, "All" } },
};

} // namespace

// The double-entry report laid into the balance classes of the Totals table
// or into a report-layout document read from a file.
class AccountingReportLayoutTest : public QObject
{
    Q_OBJECT

private slots:
    void classReportPlacesAccountsBeforeTheirClass();
    void groupLayoutFromAFile();
    void groupsHoldingAPlacedAccountStay();
    void accountLayoutFromAFile();
    void badLayoutFiles();
};

void AccountingReportLayoutTest::classReportPlacesAccountsBeforeTheirClass()
{
    Ambiente a;
    QVERIFY(a.b.valido());
    // 5000 has a balance and a class the Totals table does not have.
    a.b.conto({ { 1011, "5000" }, { 1013, "X" }, { 1024, "7" } });
    bool riuscito = false;
    const QStringList righe = a.esegui(ReportBooks::parametri(1), &riuscito);
    QVERIFY(riuscito);
    // The Totals rows carry their own keep marks; 2000 and 4000 have no
    // balance, 5000 no class row.
    QCOMPARE(righe,
        QStringList({ "1000", "=1", "=2", "=01", "=3", "3000", "=4", "=02", "=00", "=5", "=6", "=7",
            "=8", "=9", "" }));
    int trovati = 0;
    for (const TipoMessaggio& m : a.b.messaggi.GetListaMessaggi()) {
        if (m.testo != QLatin1String("Account without grouping"))
            continue;
        ++trovati;
        QCOMPARE(m.valore, QStringLiteral("5000"));
        QCOMPARE(m.dataUnit, static_cast<KivDataUnit*>(a.b.motore->tabConti));
        QCOMPARE(int(m.nrRiga), 8);
        QCOMPARE(int(m.nrColonna), 1014);
    }
    QCOMPARE(trovati, 1);
}

void AccountingReportLayoutTest::groupLayoutFromAFile()
{
    Ambiente a;
    QVERIFY(a.b.valido());
    KDTabDati* conti = a.b.motore->tabConti;
    RigaList* righe = conti->GetRigheMap(KDTabDati::ListaBase);
    righe->CampoDatiSet(0, 1015, "ASSETS");
    righe->CampoDatiSet(1, 1015, "ASSETS");
    righe->CampoDatiSet(4, 1015, "REV");
    righe->CampoDatiSet(5, 1015, "REV");
    const QString file = a.gestore.doc("groups.ac2");
    QVERIFY(scriviLayout(file, layoutGruppi));

    ProspettoParam p = ReportBooks::parametri(2);
    p.csFileProsp = file;
    p.csColonnaRaggr = QStringLiteral("Gr1");
    // 2000 moved without a balance: kept by its group's with-movements mark;
    // 4000 and the group without kept rows go; "note" is kept by its mark.
    QCOMPARE(a.esegui(p),
        QStringList({ "Statement", "1000", "2000", "=ASSETS", "note", "3000", "=REV", "=ALL" }));
    QVERIFY(a.b.testiMessaggi().isEmpty());
    {
        AccountingReportDoppia report(a.b.motore, p);
        QVERIFY(!report.ProspettoIsTipoConti());
    }

    // A name relative to the accounting file's folder, and the totals.
    QVERIFY(a.b.cartella->SalvaInFile(a.gestore.doc("books.ac2"), false, false));
    p.csFileProsp = QStringLiteral("groups.ac2");
    AccountingReportDoppia report(a.b.motore, p);
    QVERIFY(report.Esegui());
    KDTabDati* t = report.GetTabContiPeriodo();
    int riga = -1;
    QVERIFY(t->GetNrRiga(1010, QStringLiteral("ALL"), riga));
    QString saldo;
    t->CampoDatiGet(riga, 25003, saldo);
    QCOMPARE(saldo, QStringLiteral("500.00"));
    // The accounts' own amount columns are totalled into the layout's groups.
    QString apertura;
    t->CampoDatiGet(riga, 1024, apertura);
    QCOMPARE(apertura, QStringLiteral("500.00"));
    QVERIFY(t->GetNrRiga(1010, QStringLiteral("REV"), riga));
    t->CampoDatiGet(riga, 1024, apertura);
    QCOMPARE(apertura, QString());
}

void AccountingReportLayoutTest::groupsHoldingAPlacedAccountStay()
{
    // The group totals mark every layout group that holds a placed account:
    // IDLE holds only 4000, which never moves and goes, and stays itself;
    // EMPTY holds no account and goes.
    Ambiente a;
    QVERIFY(a.b.valido());
    RigaList* righe = a.b.motore->tabConti->GetRigheMap(KDTabDati::ListaBase);
    righe->CampoDatiSet(0, 1015, "ASSETS");
    righe->CampoDatiSet(5, 1015, "IDLE");
    const QString file = a.gestore.doc("idle.ac2");
    QVERIFY(scriviLayout(file,
        { { { 1010, "ASSETS" }, { 1014, "ALL" } }, { { 1010, "IDLE" }, { 1014, "ALL" } },
            { { 1010, "EMPTY" }, { 1014, "ALL" } }, { { 1010, "ALL" } } }));
    ProspettoParam p = ReportBooks::parametri(2);
    p.csFileProsp = file;
    p.csColonnaRaggr = QStringLiteral("Gr1");
    QCOMPARE(a.esegui(p), QStringList({ "1000", "=ASSETS", "=IDLE", "=ALL" }));
}

void AccountingReportLayoutTest::accountLayoutFromAFile()
{
    Ambiente a;
    QVERIFY(a.b.valido());
    const QString file = a.gestore.doc("accounts.ac2");
    QVERIFY(scriviLayout(file,
        { { { 1011, "1000" }, { 1012, "Our cash" }, { 1014, "A" } },
            { { 1011, "9999" }, { 1012, "Missing" }, { 1014, "A" } },
            { { 1011, "4000" }, { 1014, "A" }, { 1019, "1" } }, { { 1011, "9998" }, { 1014, "A" } },
            { { 1010, "A" }, { 1012, "Total" } } }));
    ProspettoParam p = ReportBooks::parametri(2);
    p.csFileProsp = file;
    p.opzioneSaldoZero = true;
    {
        AccountingReportDoppia report(a.b.motore, p);
        QVERIFY(report.ProspettoIsTipoConti());
    }
    a.b.motore->RicalcolaTutto();
    a.b.messaggi.ClearList();
    AccountingReportDoppia report(a.b.motore, p);
    QVERIFY(report.Esegui());
    // Missing accounts stay as written, reported once each.
    QCOMPARE(ReportBooks::righe(report.GetTabContiPeriodo()),
        QStringList({ "1000", "9999", "4000", "9998", "=A" }));
    QString descrizione;
    report.GetTabContiPeriodo()->CampoDatiGet(0, 1012, descrizione);
    QCOMPARE(descrizione, QStringLiteral("Our cash"));
    QCOMPARE(a.b.testiMessaggi().count("Account not found"), 2);
}

void AccountingReportLayoutTest::badLayoutFiles()
{
    Ambiente a;
    QVERIFY(a.b.valido());
    const auto esegui = [&a](const QString& nome, bool* riuscito) {
        ProspettoParam p = ReportBooks::parametri(2);
        p.csFileProsp = nome;
        a.esegui(p, riuscito);
        return a.b.testiMessaggi();
    };
    bool riuscito = true;
    QCOMPARE(
        esegui(a.gestore.doc("missing.ac2"), &riuscito).count("Accounting report not found"), 1);
    QVERIFY(!riuscito);
    QCOMPARE(esegui(QString(), &riuscito).count("Accounting report not found"), 1);
    QCOMPARE(esegui(a.gestore.docs, &riuscito).count("Accounting report not found"), 1);
    QVERIFY(!riuscito);

    // Not a document at all: the manager's own message, no crash.
    const QString testo = a.gestore.doc("notes.ac2");
    QVERIFY(cartmgrtest::writeBytes(testo, "just some text, not a document"));
    esegui(testo, &riuscito);
    QVERIFY(!riuscito);

    // An accounting file is not a layout.
    const QString libro = a.gestore.doc("other.ac2");
    QVERIFY(writeDocumentFile(*a.b.cartella, libro));
    QCOMPARE(esegui(libro, &riuscito).count("This is not an accounting report file"), 1);
    QVERIFY(!riuscito);

    // Loops and duplicate codes in the layout end normally.
    const QString giro = a.gestore.doc("loop.ac2");
    QVERIFY(scriviLayout(giro,
        { { { 1010, "A" }, { 1014, "B" } }, { { 1010, "B" }, { 1014, "A" } },
            { { 1010, "A" }, { 1014, "A" } } }));
    a.b.motore->tabConti->GetRigheMap(KDTabDati::ListaBase)->CampoDatiSet(0, 1015, "A");
    ProspettoParam p = ReportBooks::parametri(2);
    p.csFileProsp = giro;
    p.ncdGRConti = 1015;
    QVERIFY(!a.esegui(p, &riuscito).isEmpty());
    QVERIFY(riuscito);
    QCOMPARE(a.gestore.mgr->GetKivCartellaCount(), 0);
}

KIVARA_REGISTER_TEST(AccountingReportLayoutTest)
#include "tst_accountingreportlayout.moc"
