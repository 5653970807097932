// The double-entry books the engine and journal benchmarks time: accounts
// of four classes and random transactions between them over one year.
#pragma once

#include "base/document/kivcartella.h"
#include "base/services/msgmgr.h"
#include "base/services/toolmgr.h"
#include "base/prompt/opzionicreacartella.h"
#include "base/tables/kdtabdati.h"
#include "base/tables/rigalist.h"
#include "base/tables/tiporiga.h"
#include "kivapp/doppiaba/contdoppia.h"

#include <QDate>
#include <QRandomGenerator>

#include <algorithm>
#include <memory>

struct DoppiaBooks
{
    std::unique_ptr<KivCartella> cartella;
    ContDoppia* motore = nullptr;
};

inline QString benchAmountText(quint32 cents)
{
    return QString::number(cents / 100) + QLatin1Char('.')
        + QStringLiteral("%1").arg(cents % 100, 2, 10, QLatin1Char('0'));
}

inline void appendBenchRow(KDTabDati* tabella, const QList<QPair<int, QString>>& campi)
{
    auto riga = std::make_unique<TipoRiga>();
    for (const auto& campo : campi)
        riga->CampoDatiSet(campo.first, campo.second);
    tabella->GetRigheMap(KDTabDati::ListaBase)->listaRighe.push_back(std::move(riga));
}

// The class of the account made i-th by makeDoppiaBooks, whose id is 1000 + i.
inline int benchAccountClass(int i)
{
    return 1 + i % 4;
}

// Rows are appended without the engine, which the benchmark then runs;
// false when the file could not be created.
inline bool makeDoppiaBooks(DoppiaBooks& books, int accounts, int transactions,
    QRandomGenerator& rng, const CartellaAppDes& tipo = CartellaAppDes(100, 100, 100))
{
    OpzioniCreaCartella opzioni(tipo);
    opzioni.lingua = QLocale::c();
    books.cartella = std::make_unique<KivCartella>(opzioni);
    books.cartella->GetDatiBase().SetTipo(tipo);
    books.motore = new ContDoppia(books.cartella.get(), opzioni);
    books.cartella->SetKivAction(books.motore);
    if (!books.cartella->CreateAllDataUnits(opzioni))
        return false;
    const auto accountId = [](int i) { return QString::number(1000 + i); };
    KDTabDati* conti = books.motore->tabConti;
    KDTabDati* mov = books.motore->tabMov;
    conti->GetRigheMap(KDTabDati::ListaBase)->listaRighe.clear();
    mov->GetRigheMap(KDTabDati::ListaBase)->listaRighe.clear();
    for (int i = 0; i < accounts; ++i)
        appendBenchRow(conti,
            { { 1011, accountId(i) }, { 1012, QStringLiteral("Account %1").arg(i) },
                { 1013, QString::number(benchAccountClass(i)) } });
    for (int i = 0; i < transactions; ++i) {
        const int dare = rng.bounded(accounts);
        const int avere = (dare + 1 + rng.bounded(accounts - 1)) % accounts;
        const QString importo = benchAmountText(rng.bounded(1u, 1000000u));
        const QString data = QStringLiteral("2026%1%2")
                                 .arg(1 + i % 12, 2, 10, QLatin1Char('0'))
                                 .arg(1 + i % 28, 2, 10, QLatin1Char('0'));
        appendBenchRow(mov,
            { { 1010, data }, { 1350, accountId(dare) }, { 1351, accountId(avere) },
                { 1352, importo } });
    }
    return true;
}

// A small company's books in CHF without VAT: the books above over one
// year, every transaction with a document number in Doc and a description
// of its own.
inline bool makeCompanyBooks(
    DoppiaBooks& books, int accounts, int transactions, QRandomGenerator& rng)
{
    if (!makeDoppiaBooks(books, accounts, transactions, rng))
        return false;
    ContDoppia* m = books.motore;
    m->datiBaseConta.DataInizio = QStringLiteral("20260101");
    m->datiBaseConta.DataFine = QStringLiteral("20261231");
    m->datiBaseConta.DivisaBase = QStringLiteral("CHF");
    auto& movimenti = m->tabMov->GetRigheMap(KDTabDati::ListaBase)->listaRighe;
    for (size_t i = 0; i < movimenti.size(); ++i) {
        const QString doc = QString::number(1000 + i);
        movimenti[i]->CampoDatiSet(1011, doc);
        movimenti[i]->CampoDatiSet(
            1012, QStringLiteral("Doc %1 invoice %2").arg(doc).arg(rng.bounded(10000u, 100000u)));
    }
    return true;
}

// A trading company's books in CHF over 2026: accounts without groups named
// by class (A assets, L liabilities, E expenses, R income, in the shares
// 40, 30, 80 and 50 of 200), the transactions spread evenly over the year,
// each with its row number in Doc and an invoice in its description: four in
// ten from an asset to income, four in ten from expenses to an asset, the
// rest from an asset to a liability.
inline bool makeTradingBooks(
    DoppiaBooks& books, int accounts, int transactions, QRandomGenerator& rng)
{
    if (!makeDoppiaBooks(books, 0, 0, rng))
        return false;
    ContDoppia* m = books.motore;
    m->datiBaseConta.DataInizio = QStringLiteral("20260101");
    m->datiBaseConta.DataFine = QStringLiteral("20261231");
    m->datiBaseConta.DivisaBase = QStringLiteral("CHF");
    struct Kind
    {
        QChar letter;
        int first;
        int share;
        int bclass;
    };
    const Kind kinds[] = { { 'A', 1000, 40, 1 }, { 'L', 2000, 30, 2 }, { 'R', 3000, 50, 4 },
        { 'E', 4000, 80, 3 } };
    QStringList ids[4];
    for (int k = 0; k < 4; ++k) {
        for (int i = 0; i < kinds[k].share * accounts / 200; ++i) {
            const QString id = kinds[k].letter + QString::number(kinds[k].first + i);
            ids[k].append(id);
            appendBenchRow(m->tabConti,
                { { 1011, id }, { 1012, QStringLiteral("Account ") + id },
                    { 1013, QString::number(kinds[k].bclass) } });
        }
    }
    const QStringList &assets = ids[0], &liabilities = ids[1], &income = ids[2], &expenses = ids[3];
    const QDate first(2026, 1, 1);
    const qint64 days = first.daysTo(QDate(2026, 12, 31)) + 1;
    for (int i = 0; i < transactions; ++i) {
        const QStringList* dare = &assets;
        const QStringList* avere = &income;
        const quint32 kind = rng.bounded(5u);
        if (kind == 2 || kind == 3) {
            dare = &expenses;
            avere = &assets;
        } else if (kind == 4) {
            avere = &liabilities;
        }
        const QString doc = QString::number(i + 1);
        appendBenchRow(m->tabMov,
            { { 1010, first.addDays(i * days / transactions).toString(QStringLiteral("yyyyMMdd")) },
                { 1011, doc },
                { 1012,
                    QStringLiteral("Doc %1 invoice %2").arg(doc).arg(rng.bounded(1u, 100000u)) },
                { 1350, dare->at(rng.bounded(int(dare->size()))) },
                { 1351, avere->at(rng.bounded(int(avere->size()))) },
                { 1352, benchAmountText(rng.bounded(1u, 500001u)) } });
    }
    return true;
}

constexpr int SharedBooksAccounts = 40;

// Books in CHF over 2026 where the same 40 of the accounts take part in
// every transaction: each transaction is 40 rows of one date and document
// number, each row one of those accounts, in turn in debit and in credit of
// the amount before, so that every one of them has a card line per
// transaction and the other accounts none. `transactions` counts the rows.
inline bool makeSharedBooks(
    DoppiaBooks& books, int accounts, int transactions, QRandomGenerator& rng)
{
    if (!makeDoppiaBooks(books, accounts, 0, rng))
        return false;
    ContDoppia* m = books.motore;
    m->datiBaseConta.DataInizio = QStringLiteral("20260101");
    m->datiBaseConta.DataFine = QStringLiteral("20261231");
    m->datiBaseConta.DivisaBase = QStringLiteral("CHF");
    const int taking = std::min(SharedBooksAccounts, accounts);
    const int groups = transactions / taking;
    const QDate first(2026, 1, 1);
    const qint64 days = first.daysTo(QDate(2026, 12, 31)) + 1;
    for (int g = 0; g < groups; ++g) {
        const QString data
            = first.addDays(g * days / groups).toString(QStringLiteral("yyyyMMdd"));
        const QString doc = QString::number(g + 1);
        QString importo;
        for (int a = 0; a < taking; ++a) {
            const bool debit = a % 2 == 0;
            if (debit)
                importo = benchAmountText(rng.bounded(1u, 500001u));
            appendBenchRow(m->tabMov,
                { { 1010, data }, { 1011, doc },
                    { 1012, QStringLiteral("Doc %1 line %2").arg(doc).arg(a + 1) },
                    { debit ? 1350 : 1351, QString::number(1000 + a) }, { 1352, importo } });
        }
    }
    return true;
}

struct BenchVatCode
{
    const char* code;
    const char* rate;
    bool due;
};

constexpr BenchVatCode benchVatCodes[] = { { "V0", "0", false }, { "V25", "2.5", false },
    { "V38", "3.8", false }, { "V81", "8.1", false }, { "D0", "0", true }, { "D25", "2.5", true },
    { "D38", "3.8", true }, { "D81", "8.1", true } };

// Of the codes above, the one of the rate `drawn` names that fits a
// transaction between accounts of these classes, as a sound book has them:
// due VAT where an asset or liability is debited against income or
// expenses (a sale), recoverable VAT the other way round (a purchase),
// either between others. A leading minus turns the VAT's side round.
inline int fittingBenchVatCode(int drawn, int debitClass, int creditClass, bool minus)
{
    const auto balance = [](int c) { return c == 1 || c == 2; };
    const auto result = [](int c) { return c == 3 || c == 4; };
    const bool sale = balance(debitClass) && result(creditClass);
    const bool purchase = result(debitClass) && balance(creditClass);
    if (!sale && !purchase)
        return drawn;
    // The first four codes are recoverable, the last four due, rate by rate.
    return drawn % 4 + (sale != minus ? 4 : 0);
}

// Recalculates `books`; false, with the first of them printed, when the
// engine reports anything on them: a benchmark's books are sound ones.
inline bool computedSound(DoppiaBooks& books)
{
    books.motore->RicalcolaTutto();
    const QList<TipoMessaggio> messages = ToolMgr::msgMgr->GetListaMessaggi(books.cartella.get());
    if (messages.isEmpty())
        return true;
    std::fprintf(stderr, "the engine reports %d messages on the books, the first: %s\n",
        int(messages.size()), qPrintable(messages.first().testo));
    return false;
}

// The double-entry books of the other benchmarks in a multi-currency VAT
// file (base CHF, second currency EUR): a VAT account and the codes above on
// every other transaction, each fitting its accounts, one in five of them
// with a leading minus.
inline bool makeVatBooks(DoppiaBooks& books, int accounts, int transactions)
{
    QRandomGenerator rng(42);
    if (!makeDoppiaBooks(books, accounts, transactions, rng, CartellaAppDes(100, 130, 100)))
        return false;
    ContDoppia* m = books.motore;
    m->datiBaseConta.DataInizio = QStringLiteral("20260101");
    m->datiBaseConta.DataFine = QStringLiteral("20261231");
    m->datiBaseConta.DivisaBase = QStringLiteral("CHF");
    m->datiBaseConta.Divisa2 = QStringLiteral("EUR");
    m->datiBaseConta.ArrotondaDivisa2 = CArrotonda(2, CArrotonda::ARROT_HALF_UP);
    for (KDTabDati* t : { m->tabIvaCod, m->tabCambi })
        t->GetRigheMap(KDTabDati::ListaBase)->listaRighe.clear();
    appendBenchRow(m->tabCambi, { { 1010, "EUR" }, { 1018, "CHF" }, { 1014, "0.93" } });
    for (auto& riga : m->tabConti->GetRigheMap(KDTabDati::ListaBase)->listaRighe)
        riga->CampoDatiSet(1050, QStringLiteral("CHF"));
    appendBenchRow(
        m->tabConti, { { 1011, "2200" }, { 1012, "VAT" }, { 1013, "2" }, { 1050, "CHF" } });
    for (const BenchVatCode& c : benchVatCodes)
        appendBenchRow(m->tabIvaCod,
            { { 1011, c.code }, { 1015, c.due ? "1" : "" }, { 1016, c.rate }, { 1017, "2200" } });
    const int codici = int(sizeof(benchVatCodes) / sizeof(benchVatCodes[0]));
    auto& movimenti = m->tabMov->GetRigheMap(KDTabDati::ListaBase)->listaRighe;
    const auto classOf = [](const TipoRiga& riga, int ncd) {
        return benchAccountClass(riga.CampoDatiGetString(ncd).toInt() - 1000);
    };
    for (size_t i = 0; i < movimenti.size(); ++i) {
        // A multi-currency file wants every amount in its currency too.
        movimenti[i]->CampoDatiSet(1370, QStringLiteral("CHF"));
        movimenti[i]->CampoDatiSet(1371, movimenti[i]->CampoDatiGetString(1352));
        if (i % 2 != 0)
            continue;
        const bool minus = i % 10 == 4;
        const int drawn = fittingBenchVatCode(int(rng.bounded(codici)),
            classOf(*movimenti[i], 1350), classOf(*movimenti[i], 1351), minus);
        const QString codice = QLatin1String(benchVatCodes[drawn].code);
        movimenti[i]->CampoDatiSet(1111, minus ? QLatin1Char('-') + codice : codice);
    }
    return true;
}
