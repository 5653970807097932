#include "base/document/kivcartella.h"
#include "base/services/waittool.h"
#include "devtools/testregistry.h"
#include "kivapp/contbase/journal/journaltransactions.h"
#include "tests/kivapp/invoices/invoicebooks.h"
#include "tests/support/scopedmanagers.h"

#include <QTest>

#include <algorithm>

namespace {

using JT = JournalTransactions;

// Invoice 101 of 1100, partly paid; invoice 102, paid in full; a cost
// centre customer ;XY with invoice C1; invoice 104 paid by a transaction
// of two rows whose customer stands on the first row only.
struct CacheBooks : InvoiceBooks
{
    CacheBooks()
    {
        if (!motore)
            return;
        fattura101 = riga("20200105", "Invoice 101", "101", "1100", "3000", "250");
        riga("20200110", "Invoice 102", "102", "1100", "3000", "100");
        pagamento101 = riga("20200201", "Payment 101", "101", "1020", "1100", "100");
        riga("20200205", "Payment 102", "102", "1020", "1100", "100");
        progetto = riga("20200210", "Project", "C1", "1020", "3000", "70", { { 1022, "XY" } });
        pagamentoProgetto
            = riga("20200211", "Project paid", "C1", "3000", "1020", "30", { { 1022, "-XY" } });
        riga("20200301", "Invoice 104", "104", "1100", "3000", "300");
        riga("20200320", "Payment 104", QString(), QString(), "1100", "120");
        bancaDi104
            = riga("20200320", "Bank", "104", "1020", QString(), "120", { { 1016, "20200420" } });
        senzaFattura = riga("20200321", "No invoice", QString(), "1020", "3000", "5");
        recalc();
    }

    QStringList chiave(KDTabDati* tabella, int r)
    {
        QString conto;
        QString fattura;
        const bool trovata = motore->GetChiaveMapFatture(tabella, r, conto, fattura);
        return { trovata ? QStringLiteral("found") : QStringLiteral("none"), conto, fattura };
    }

    int fattura101 = -1;
    int pagamento101 = -1;
    int progetto = -1;
    int pagamentoProgetto = -1;
    int bancaDi104 = -1;
    int senzaFattura = -1;
};

// The key and the proposal of each invoice row as "key|proposal"; a row
// without invoice number, whose fields are not touched, as "-".
QStringList keysAndProposals(const RigaList& lista)
{
    QStringList testi;
    for (const auto& r : lista.listaRighe) {
        if (r->CampoDatiGetString(1031).isEmpty())
            testi << QStringLiteral("-");
        else
            testi << r->CampoDatiGetString(903) + QLatin1Char('|') + r->CampoDatiGetString(904);
    }
    return testi;
}

} // namespace

// The engine's caches of open invoices and of all invoices, and the
// invoice of a transaction row.
class ContBaseInvoicesTest : public QObject
{
    Q_OBJECT

private slots:
    void openInvoiceListWithKeyAndProposal();
    void listFollowsTheNextChange();
    void withoutGroupsNothingIsCached();
    void listReadFromAnIncompleteJournalIsCompletedButNotKept();
    void mapReadFromAnIncompleteJournalKeepsTheOtherSideButIsNotKept();
    void invoiceOfARow_data();
    void invoiceOfARow();
    void copiedRowFindsItsInvoice();
    void otherRowIsSoughtAmongTheLinesOfItsTransaction();
};

void ContBaseInvoicesTest::openInvoiceListWithKeyAndProposal()
{
    CacheBooks b;
    QVERIFY(b.valido());
    const RigaList lista = b.motore->GetListaFattureAperte();
    QVERIFY(b.motore->listaFattureAperteValida);
    QStringList chiavi;
    QStringList proposte;
    for (const auto& r : lista.listaRighe) {
        chiavi << r->CampoDatiGetString(903);
        proposte << r->CampoDatiGetString(904);
    }
    // 102 is paid; the customer's payment without invoice number and the
    // account total rows carry neither text.
    QCOMPARE(chiavi, (QStringList { "101[1100]", "104[1100]", "", "", "C1[;XY]", "" }));
    // The semicolon of the account description becomes a blank.
    QCOMPARE(proposte.first(), QStringLiteral("[1100];Smith Ltd;Invoice 101;150.00"));
    QCOMPARE(proposte.at(1), QStringLiteral("[1100];Smith Ltd;Invoice 104;300.00"));
    QCOMPARE(proposte.at(4), QStringLiteral("[;XY];XY project;Project;40.00"));
}

void ContBaseInvoicesTest::listFollowsTheNextChange()
{
    CacheBooks b;
    QVERIFY(b.valido());
    QCOMPARE(b.motore->GetListaFattureAperte().count(), 6);
    QString conto;
    QString fattura;
    QVERIFY(b.motore->GetChiaveMapFatture(b.motore->tabMov, b.fattura101, conto, fattura));
    QVERIFY(b.motore->mapFattureValida);

    // The rest of invoice 101 is paid: after the command both caches are
    // made again and 101 is no longer open.
    b.riga("20200401", "Rest of 101", "101", "1020", "1100", "150");
    b.motore->ChangeNotifyAfterCommand(true);
    QVERIFY(!b.motore->listaFattureAperteValida && !b.motore->mapFattureValida);
    b.recalc();
    QVERIFY(!b.motore->listaFattureAperteValida && !b.motore->mapFattureValida);
    QStringList chiavi;
    for (const auto& r : b.motore->GetListaFattureAperte().listaRighe)
        chiavi << r->CampoDatiGetString(903);
    QCOMPARE(chiavi, (QStringList { "104[1100]", "", "", "C1[;XY]", "" }));
    QVERIFY(b.motore->GetChiaveMapFatture(b.motore->tabMov, b.fattura101, conto, fattura));
    QVERIFY(b.motore->mapFatture.value(ContBase::ChiaveMapFatture("1100", "101"))
                .CampoDatiGetString(ContBase::CampoMapFattureSaldo)
                .isEmpty());
}

void ContBaseInvoicesTest::withoutGroupsNothingIsCached()
{
    CacheBooks b;
    QVERIFY(b.valido());
    b.motore->datiBaseConta.Clienti.csGruppo.clear();
    b.motore->datiBaseConta.Fornitori.csGruppo.clear();
    QCOMPARE(b.motore->GetListaFattureAperte().count(), 0);
    QVERIFY(!b.motore->listaFattureAperteValida);
    QCOMPARE(b.chiave(b.motore->tabMov, b.fattura101), (QStringList { "none", "", "101" }));
    QVERIFY(b.motore->mapFatture.isEmpty() && !b.motore->mapFattureValida);
}

// The suppliers' journal is cancelled, as Escape does, while it is made
// after the customers' invoices are in the list; then the journal is busy.
// Either read gives every invoice its key and proposal, and neither is kept:
// the next read makes the list again.
void ContBaseInvoicesTest::listReadFromAnIncompleteJournalIsCompletedButNotKept()
{
    CacheBooks b;
    QVERIFY(b.valido());
    b.riga("20200215", "Supplier invoice 501", "501", "4000", "2000", "80");
    b.recalc();
    // The suppliers ask for previous years, the customers not: the
    // customers' journal does not serve them, a second one is made.
    b.motore->datiBaseConta.Clienti.journalParam.includiAnnoPrecedente = false;
    b.motore->datiBaseConta.Fornitori.journalParam.includiAnnoPrecedente = true;
    b.motore->datiBaseConta.Fornitori.journalParam.maxNrAnniPrecedenti = 1;
    const QStringList clienti { "101[1100]|[1100];Smith Ltd;Invoice 101;150.00",
        "104[1100]|[1100];Smith Ltd;Invoice 104;300.00", "-", "-",
        "C1[;XY]|[;XY];XY project;Project;40.00", "-" };

    WaitTool attesa;
    ScopedManagers servizi;
    servizi.set(&attesa);
    bool annullato = false;
    const QMetaObject::Connection annulla
        = QObject::connect(&attesa, &WaitTool::started, &attesa, [&]() {
              if (b.motore->journalSemaforo.available() == 0
                  && b.motore->listaFattureAperte.count() > 0) {
                  annullato = true;
                  attesa.Cancel();
              }
          });
    const RigaList annullata = b.motore->GetListaFattureAperte();
    QObject::disconnect(annulla);
    QVERIFY(annullato);
    QCOMPARE(keysAndProposals(annullata), clienti);
    QVERIFY(!b.motore->listaFattureAperteValida);

    // Busy: both sides get the spare journal, with no invoice at all.
    QVERIFY(b.motore->journalSemaforo.tryAcquire());
    const RigaList occupata = b.motore->GetListaFattureAperte();
    b.motore->journalSemaforo.release();
    QCOMPARE(occupata.count(), 0);
    QVERIFY(!b.motore->listaFattureAperteValida);

    const RigaList intera = b.motore->GetListaFattureAperte();
    QVERIFY(b.motore->listaFattureAperteValida);
    const QStringList fornitori { "501[2000]|[2000];Acme;Supplier invoice 501;-80.00", "-" };
    QCOMPARE(keysAndProposals(intera), clienti + fornitori);
}

// The customers' journal is cancelled while the invoice map is made: the
// suppliers' invoices are there all the same, and the next search makes the
// map again, with the customers' invoices.
void ContBaseInvoicesTest::mapReadFromAnIncompleteJournalKeepsTheOtherSideButIsNotKept()
{
    CacheBooks b;
    QVERIFY(b.valido());
    b.riga("20200215", "Supplier invoice 501", "501", "4000", "2000", "80");
    b.recalc();
    const QString cliente
        = ContBase::ChiaveMapFatture(QStringLiteral("1100"), QStringLiteral("101"));
    const QString fornitore
        = ContBase::ChiaveMapFatture(QStringLiteral("2000"), QStringLiteral("501"));

    WaitTool attesa;
    ScopedManagers servizi;
    servizi.set(&attesa);
    int costruzioni = 0;
    const QMetaObject::Connection annulla
        = QObject::connect(&attesa, &WaitTool::started, &attesa, [&]() {
              if (b.motore->journalSemaforo.available() == 0 && ++costruzioni == 1)
                  attesa.Cancel();
          });
    b.motore->AggiornaMapFatture();
    QObject::disconnect(annulla);
    // The cancelled journal is not kept: the suppliers' is made anew.
    QCOMPARE(costruzioni, 2);
    QVERIFY(!b.motore->mapFattureValida);
    QVERIFY(b.motore->mapFatture.contains(fornitore));
    QVERIFY(!b.motore->mapFatture.contains(cliente));

    QCOMPARE(b.chiave(b.motore->tabMov, b.fattura101), (QStringList { "found", "1100", "101" }));
    QVERIFY(b.motore->mapFattureValida);
    QVERIFY(b.motore->mapFatture.contains(cliente) && b.motore->mapFatture.contains(fornitore));
}

void ContBaseInvoicesTest::invoiceOfARow_data()
{
    QTest::addColumn<QString>("quale");
    QTest::addColumn<QStringList>("atteso");
    QTest::newRow("debit account") << "fattura101" << QStringList { "found", "1100", "101" };
    QTest::newRow("credit account") << "pagamento101" << QStringList { "found", "1100", "101" };
    QTest::newRow("cost centre XY") << "progetto" << QStringList { "found", ";XY", "C1" };
    QTest::newRow("cost centre -XY") << "pagamentoProgetto" << QStringList { "found", ";XY", "C1" };
    // The bank row of a two-row payment: its customer is on the other row.
    QTest::newRow("other row of the transaction")
        << "bancaDi104" << QStringList { "found", "1100", "104" };
    QTest::newRow("no invoice number") << "senzaFattura" << QStringList { "none", "", "" };
    QTest::newRow("past the last row") << "oltre" << QStringList { "none", "", "" };
    QTest::newRow("negative row") << "negativa" << QStringList { "none", "", "" };
}

void ContBaseInvoicesTest::invoiceOfARow()
{
    QFETCH(QString, quale);
    QFETCH(QStringList, atteso);
    CacheBooks b;
    QVERIFY(b.valido());
    const QMap<QString, int> righe { { "fattura101", b.fattura101 },
        { "pagamento101", b.pagamento101 }, { "progetto", b.progetto },
        { "pagamentoProgetto", b.pagamentoProgetto }, { "bancaDi104", b.bancaDi104 },
        { "senzaFattura", b.senzaFattura }, { "oltre", b.motore->tabMov->GetNrRighe() },
        { "negativa", -1 } };
    QCOMPARE(b.chiave(b.motore->tabMov, righe.value(quale)), atteso);
}

void ContBaseInvoicesTest::copiedRowFindsItsInvoice()
{
    CacheBooks b;
    QVERIFY(b.valido());
    // The due-dates table holds a copy of the bank row of invoice 104.
    QVERIFY(b.motore->VisualizzaScadenze());
    KDTabDati* scadenze = b.cartella->GetTabDati(1000);
    QVERIFY(scadenze);
    QCOMPARE(scadenze->GetNrRighe(), 1);
    QCOMPARE(b.chiave(scadenze, 0), (QStringList { "found", "1100", "104" }));
}

// An opening line carries the row of its account in the chart, here the
// same number as the bank row of 110's payment, and comes first in the
// journal; with 1100 also holding an invoice 105, taking that line's group
// would give the payment to the wrong customer, or to none.
void ContBaseInvoicesTest::otherRowIsSoughtAmongTheLinesOfItsTransaction()
{
    InvoiceBooks b;
    QVERIFY(b.valido());
    RigaList* conti = b.motore->tabConti->GetRigheMap(KDTabDati::ListaBase);
    QCOMPARE(conti->at(2)->CampoDatiGetString(1011), QStringLiteral("110"));
    conti->CampoDatiSet(b.cliente, 1024, QStringLiteral("10"));
    conti->CampoDatiSet(2, 1024, QStringLiteral("20"));
    b.riga("20200105", "Invoice 105", "105", "110", "3000", "80");
    b.riga("20200110", "Payment 105", QString(), QString(), "110", "80");
    const int banca = b.riga("20200110", "Bank", "105", "1020", QString(), "80");
    b.riga("20200115", "Invoice 105 too", "105", "1100", "3000", "40");
    b.recalc();
    QCOMPARE(banca, 2);

    QString conto;
    QString fattura;
    QVERIFY(b.motore->GetChiaveMapFatture(b.motore->tabMov, banca, conto, fattura));
    QCOMPARE(conto, QStringLiteral("110"));
    QCOMPARE(fattura, QStringLiteral("105"));
    // The line the row number alone would have taken first.
    const auto giornale = b.motore->journal;
    QVERIFY(giornale);
    const auto primaLinea = std::find_if(giornale->lines.listaRighe.cbegin(),
        giornale->lines.listaRighe.cend(), [&](const auto& linea) {
            return linea->CampoDatiGetString(JT::JRowOrigin) == QString::number(banca);
        });
    QVERIFY(primaLinea != giornale->lines.listaRighe.cend());
    QCOMPARE((*primaLinea)->CampoDatiGetString(JT::JTableOrigin), b.motore->tabConti->GetNameXML());
    QCOMPARE((*primaLinea)->CampoDatiGetString(JT::JAccount), QStringLiteral("110"));
}

KIVARA_REGISTER_TEST(ContBaseInvoicesTest)
#include "tst_contbase_fatture.moc"
