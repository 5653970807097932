// The double-entry books the engine and journal benchmarks time: accounts
// of four classes and random transactions between them over one year.
#pragma once

#include "base/document/kivcartella.h"
#include "base/document/opzionicreacartella.h"
#include "base/tables/kdtabdati.h"
#include "base/tables/rigalist.h"
#include "base/tables/tiporiga.h"
#include "kivapp/doppiaba/contdoppia.h"

#include <QRandomGenerator>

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
    const auto appendRow = [](KDTabDati* tabella, const QList<QPair<int, QString>>& campi) {
        auto riga = std::make_unique<TipoRiga>();
        for (const auto& campo : campi)
            riga->CampoDatiSet(campo.first, campo.second);
        tabella->GetRigheMap(KDTabDati::ListaBase)->listaRighe.push_back(std::move(riga));
    };
    const auto accountId = [](int i) { return QString::number(1000 + i); };
    KDTabDati* conti = books.motore->tabConti;
    KDTabDati* mov = books.motore->tabMov;
    conti->GetRigheMap(KDTabDati::ListaBase)->listaRighe.clear();
    mov->GetRigheMap(KDTabDati::ListaBase)->listaRighe.clear();
    for (int i = 0; i < accounts; ++i)
        appendRow(conti,
            { { 1011, accountId(i) }, { 1012, QStringLiteral("Account %1").arg(i) },
                { 1013, QString::number(1 + i % 4) } });
    for (int i = 0; i < transactions; ++i) {
        const int dare = rng.bounded(accounts);
        const int avere = (dare + 1 + rng.bounded(accounts - 1)) % accounts;
        const QString importo = benchAmountText(rng.bounded(1u, 1000000u));
        const QString data = QStringLiteral("2026%1%2")
                                 .arg(1 + i % 12, 2, 10, QLatin1Char('0'))
                                 .arg(1 + i % 28, 2, 10, QLatin1Char('0'));
        appendRow(mov,
            { { 1010, data }, { 1350, accountId(dare) }, { 1351, accountId(avere) },
                { 1352, importo } });
    }
    return true;
}
