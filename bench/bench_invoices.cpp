// Prints the time of the customers' invoice journal of a double-entry file
// of 100,000 transactions with 2,000 customers (invoices of two lines and
// payments), from the customer ledger to the sorted journal, and of the
// calculation of 10,000 invoices of six items (parse, calculate, write);
// meant for a Release build (`make bench`). "--smoke" runs small sizes so
// that the test run notices a benchmark that stopped working.
#include "bench/doppiabooks.h"
#include "kivapp/contbase/journal/clientifornitori.h"
#include "kivapp/contbase/journal/journaltransactions.h"
#include "kivapp/invoices/journalinvoices.h"
#include "kivapp/invoices/jsoninvoice.h"

#include <QElapsedTimer>
#include <QGuiApplication>

#include <cstdio>
#include <cstring>

namespace {

bool makeCustomerBooks(DoppiaBooks& books, int customers, int transactions, QRandomGenerator& rng)
{
    if (!makeDoppiaBooks(books, 4, 0, rng))
        return false;
    ContDoppia* m = books.motore;
    m->datiBaseConta.DataInizio = QStringLiteral("20260101");
    m->datiBaseConta.DataFine = QStringLiteral("20261231");
    m->datiBaseConta.Clienti.csGruppo = QStringLiteral("CUST");
    const auto appendRow = [](KDTabDati* tabella, const QList<QPair<int, QString>>& campi) {
        auto riga = std::make_unique<TipoRiga>();
        for (const auto& campo : campi)
            riga->CampoDatiSet(campo.first, campo.second);
        tabella->GetRigheMap(KDTabDati::ListaBase)->listaRighe.push_back(std::move(riga));
    };
    const auto customer
        = [](int i) { return QStringLiteral("C%1").arg(i, 4, 10, QLatin1Char('0')); };
    for (int i = 0; i < customers; ++i)
        appendRow(m->tabConti,
            { { 1011, customer(i) }, { 1012, QStringLiteral("Customer %1").arg(i) }, { 1013, "1" },
                { 1014, "CUST" } });
    appendRow(m->tabConti, { { 1010, "CUST" }, { 1012, "Customers" } });
    int invoice = 0;
    for (int i = 0; i < transactions;) {
        const QString account = customer(int(rng.bounded(quint32(customers))));
        const QString number = QString::number(++invoice);
        const QString date = QStringLiteral("2026%1%2")
                                 .arg(1 + invoice % 12, 2, 10, QLatin1Char('0'))
                                 .arg(1 + invoice % 28, 2, 10, QLatin1Char('0'));
        for (int l = 0; l < 2 && i < transactions; ++l, ++i) {
            const quint32 quantity = 1 + rng.bounded(4u);
            appendRow(m->tabMov,
                { { 1010, date }, { 1012, QStringLiteral("Line %1").arg(l) }, { 1030, "10" },
                    { 1031, number }, { 1035, QString::number(quantity) }, { 1350, account },
                    { 1351, "1001" },
                    { 1352, benchAmountText(quantity * rng.bounded(1u, 50000u)) } });
        }
        if (i < transactions && invoice % 2 == 0) {
            appendRow(m->tabMov,
                { { 1010, date }, { 1012, "Payment" }, { 1031, number }, { 1350, "1000" },
                    { 1351, account }, { 1352, "10.00" } });
            ++i;
        }
    }
    return true;
}

QString invoiceText(int i)
{
    return QStringLiteral(
        R"({"document_info":{"number":"%1","decimals_amounts":2,"rounding_total":"0.05"},
        "billing_info":{"discount":{"percent":"3"}},"items":[
        {"unit_price":{"amount_vat_exclusive":"5.25","vat_code":"V0"},"quantity":"20","categories":["A"]},
        {"unit_price":{"amount_vat_exclusive":"20.60","vat_rate":"8.00","vat_code":"V8"},"quantity":"4"},
        {"unit_price":{"amount_vat_exclusive":"6.95","vat_rate":"2.50"},"quantity":"%2"},
        {"item_type":"total1"},
        {"unit_price":{"amount_vat_inclusive":"5.00","vat_code":"V0-E"},"quantity":"6.33"},
        {"unit_price":{"amount_vat_inclusive":"108.00","vat_rate":"8.00"},"quantity":"1.5","discount":{"percent":"10"}},
        {"unit_price":{"amount_vat_inclusive":"0.21","vat_rate":"2.50"},"quantity":"1000","categories":["B"]}]})")
        .arg(i)
        .arg(1 + i % 30);
}

} // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    const bool smoke = argc > 1 && std::strcmp(argv[1], "--smoke") == 0;
    const int customers = smoke ? 20 : 2000;
    const int transactions = smoke ? 600 : 100000;
    const int invoices = smoke ? 200 : 10000;

    QRandomGenerator rng(42);
    DoppiaBooks books;
    if (!makeCustomerBooks(books, customers, transactions, rng)) {
        std::fprintf(stderr, "the double-entry file could not be created\n");
        return 1;
    }
    books.motore->RicalcolaTutto();

    QElapsedTimer timer;
    timer.start();
    {
        // The customer ledger and its journal table, which every load runs first.
        ClientiFornitori ledger(books.motore, books.motore->datiBaseConta.Clienti);
        ledger.EseguiGiornale();
        if (ledger.journal.journal)
            ledger.journal.journal->CreateDataUnitFromJournal();
    }
    const double ledgerTime = timer.nsecsElapsed() / 1e6;
    timer.restart();
    JournalInvoices journal(books.cartella.get());
    const RigaList rows = journal.ContBase_LoadCustomers(QString(), QString());
    const double load = timer.nsecsElapsed() / 1e6;
    std::printf("double-entry file: %d transactions, %d customers\n", transactions, customers);
    std::printf("customers' invoice journal loaded: %.1f ms (%d rows, %d messages), of which"
                " the customer ledger alone takes about %.1f ms\n",
        load, rows.count(), int(journal.GetErrori().size()), ledgerTime);

    timer.restart();
    qint64 bytes = 0;
    CDecimal total;
    for (int i = 0; i < invoices; ++i) {
        JSonInvoice invoice(invoiceText(i));
        invoice.Calcola();
        bytes += invoice.toJsonString(QJsonDocument::Compact).size();
        total += invoice.GetInvoiceAmountToPay();
    }
    const double calc = timer.nsecsElapsed() / 1e6;
    std::printf("%d invoices parsed, calculated and written: %.1f ms (%.1f us each, %lld chars)\n",
        invoices, calc, calc * 1000.0 / invoices, static_cast<long long>(bytes));
    if (rows.count() < customers || total.IsZero()) {
        std::fprintf(stderr, "the journal or the invoices are incomplete\n");
        return 1;
    }
    return 0;
}
