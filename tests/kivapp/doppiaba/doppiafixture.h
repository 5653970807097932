/*
 * Builds in-memory account books for tests and reads them back as text. A test makes a file with
 * newBooks or newCurrencyBooks, takes the engine from it with engineOf, and fills the tables
 * through account, currencyAccount and transaction, which write their cells through set. Results
 * come back through cell, total or snapshot. The engine pointer is borrowed from the file, so the
 * unique_ptr has to stay alive while it is used.
 */
#pragma once

#include "base/document/kivcartella.h"
#include "base/prompt/opzionicreacartella.h"
#include "base/tables/kdtabdati.h"
#include "base/tables/tiporiga.h"
#include "kivapp/doppiaba/contdoppia.h"
#include "tests/support/documentbuilder.h"

#include <QStringList>
#include <QTest>

#include <memory>

// Double-entry books built by the program's engine and written cell by cell
// as a user types them, so that every write goes through the engine.

// A plain double-entry file (no VAT, one currency) with the program's engine.
inline std::unique_ptr<KivCartella> newBooks()
{
    OpzioniCreaCartella o;
    o.tipo = CartellaAppDes(100, 100, 100);
    // The C locale has a dot as decimal separator, whatever the machine's own settings.
    o.lingua = QLocale::c();
    return DocumentBuilder(o).programEngine().build();
}

inline ContDoppia* engineOf(const std::unique_ptr<KivCartella>& cartella)
{
    // Null comes back both for a null file and for one whose action is not a ContDoppia, so
    // callers test the result once.
    return cartella ? qobject_cast<ContDoppia*>(cartella->GetKivAction()) : nullptr;
}

inline void ensureRows(KDTabDati* tabella, int n)
{
    // n is a row count, not an index, and rows are only ever added: with 2 rows and n = 5, three
    // are appended.
    while (tabella->GetNrRighe() < n)
        tabella->RigaAppend();
}

inline void set(KDTabDati* tabella, int riga, int ncd, const QString& testo)
{
    // riga is zero-based, so writing row 4 needs 5 rows.
    ensureRows(tabella, riga + 1);
    QString valore = testo;
    // QVERIFY2 returns from this helper only: a refused write marks the test as failed, but the
    // caller goes on to its next statement.
    QVERIFY2(tabella->CampoDatiSet(riga, ncd, valore),
        qPrintable(
            QStringLiteral("table %1 row %2 field %3").arg(tabella->GetId()).arg(riga).arg(ncd)));
}

inline QString cell(KDTabDati* tabella, int riga, int ncd)
{
    QString valore;
    tabella->CampoDatiGet(riga, ncd, valore);
    return valore;
}

inline QString total(ContDoppia* motore, const QString& gruppo, int ncd)
{
    // The first row whose field 1010 equals the group wins. "<missing>" keeps an absent group
    // apart from a total whose cell is empty.
    KDTabDati* t = motore->tabTotali;
    for (int i = 0; i < t->GetNrRighe(); ++i)
        if (cell(t, i, 1010) == gruppo)
            return cell(t, i, ncd);
    return QStringLiteral("<missing>");
}

inline void account(KDTabDati* conti, int riga, const QString& id, const QString& classe,
    const QString& apertura = QString())
{
    set(conti, riga, 1011, id);
    set(conti, riga, 1013, classe);
    // Without an opening amount, field 1024 is not written at all.
    if (!apertura.isEmpty())
        set(conti, riga, 1024, apertura);
}

inline void transaction(
    KDTabDati* mov, int riga, const QString& dare, const QString& avere, const QString& importo)
{
    set(mov, riga, 1010, QStringLiteral("20260110"));
    set(mov, riga, 1350, dare);
    set(mov, riga, 1351, avere);
    set(mov, riga, 1352, importo);
}

// Every cell of the Accounts and Totals tables and the two differences.
inline QStringList snapshot(ContDoppia* motore)
{
    // Tables, rows and fields are walked in a fixed order, so two snapshots can be compared as
    // lists, and a differing entry names its table, row and field.
    QStringList out;
    for (KDTabDati* t : { motore->tabConti, motore->tabTotali }) {
        for (int r = 0; r < t->GetNrRighe(); ++r)
            for (const int ncd : { 1011, 1024, 1025, 1026, 1027 })
                out << QStringLiteral("%1/%2/%3=%4")
                           .arg(t->GetId())
                           .arg(r)
                           .arg(ncd)
                           .arg(cell(t, r, ncd));
    }
    out << QStringLiteral("diff=") + motore->datiBaseConta.DifferenzaDareAvere.GetAsQString()
        << QStringLiteral("opening=")
            + motore->datiBaseConta.DifferenzaSaldiIniziali.GetAsQString();
    return out;
}

// Multi-currency books in CHF, with VAT when asked, and a current rate of
// 1.25 dollars for a franc.
inline std::unique_ptr<KivCartella> newCurrencyBooks(bool conIva = false)
{
    OpzioniCreaCartella o;
    o.tipo = CartellaAppDes(100, conIva ? 130 : 120, 100);
    o.lingua = QLocale::c();
    o.decimaliImporto = 2;
    o.decimaliDivisa = 2;
    auto cartella = DocumentBuilder(o).programEngine().build();
    ContDoppia* motore = engineOf(cartella);
    // Callers have to check for null before they use the books.
    if (!motore || !motore->tabCambi)
        return nullptr;
    motore->datiBaseConta.DivisaBase = QStringLiteral("CHF");
    set(motore->tabCambi, 0, 1010, QStringLiteral("USD"));
    set(motore->tabCambi, 0, 1018, QStringLiteral("CHF"));
    set(motore->tabCambi, 0, 1014, QStringLiteral("1.25"));
    set(motore->tabCambi, 0, 1015, QStringLiteral("1.25"));
    return cartella;
}

inline void currencyAccount(
    KDTabDati* conti, int riga, const QString& id, const QString& classe, const QString& divisa)
{
    account(conti, riga, id, classe);
    set(conti, riga, 1050, divisa);
}
