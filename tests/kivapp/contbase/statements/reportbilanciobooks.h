// A double-entry file for the balance sheet by classes, with the report and
// its options, and readers of the class tables it prints. Main thread.
#pragma once

#include "base/tables/kdtabdati.h"
#include "kivapp/contbase/parametri/reportbilancioopzioni.h"
#include "kivapp/contbase/statements/reportbilancio.h"
#include "report/document/documentnode.h"
#include "report/document/tablenode.h"
#include "report/document/virtualnode.h"
#include "tests/kivapp/contbase/journal/journalbooks.h"

#include <QStringList>
#include <QTest>

// A double-entry file over 2026 whose accounts the test adds.
struct BilancioBooks : JournalBooks
{
    BilancioBooks()
    {
        motore->datiBaseConta.DataInizio = QStringLiteral("20260101");
        motore->datiBaseConta.DataFine = QStringLiteral("20261231");
    }

    // Without an opening argument, field 1024 gets a null string, as in every account of chart().
    void account(const QString& id, const QString& classe, const QString& apertura = QString())
    {
        conto({ { 1011, id }, { 1012, QStringLiteral("Account ") + id }, { 1013, classe },
            { 1024, apertura } });
    }

    void post(
        const QString& data, const QString& dare, const QString& avere, const QString& importo)
    {
        mov({ { 1010, data }, { 1350, dare }, { 1351, avere }, { 1352, importo } });
    }

    // Assets 1000 and 1001, liabilities 2000, expenses 3000, revenues 4000,
    // off balance sheet 5000 and 6000, totalled-only 7000.
    void chart()
    {
        account(QStringLiteral("1000"), QStringLiteral("1"));
        account(QStringLiteral("1001"), QStringLiteral("1"));
        account(QStringLiteral("2000"), QStringLiteral("2"));
        account(QStringLiteral("3000"), QStringLiteral("3"));
        account(QStringLiteral("4000"), QStringLiteral("4"));
        account(QStringLiteral("5000"), QStringLiteral("5"));
        account(QStringLiteral("6000"), QStringLiteral("6"));
        account(QStringLiteral("7000"), QStringLiteral("7"));
    }

    // Writes field 1025 of the totals row whose field 1010 is "01" straight into the table, with
    // no recalculation here.
    void setTotalsProfit(const QString& valore)
    {
        int riga = -1;
        // On a missing row QVERIFY records the failure and leaves only this helper, before the
        // write; the calling test runs on.
        QVERIFY(motore->tabTotali->GetNrRiga(1010, QStringLiteral("01"), riga));
        motore->tabTotali->GetRigheMap(KDTabDati::ListaBase)->CampoDatiSet(riga, 1025, valore);
    }
};

// A report over the books, its options on the same document.
struct BilancioRun
{
    // The books are recalculated once, here, so accounts and postings belong in them before this
    // is built. The report is only constructed: the test has to run it before reading rows.
    explicit BilancioRun(BilancioBooks& b)
        : opzioni(b.cartella.get())
        , report(b.motore, opzioni)
    {
        b.motore->RicalcolaTutto();
    }

    // The offset counts from the first field of the report's current series: if that is 25000,
    // saldo() reads 25003.
    QString field(const ContCampo& record, int offset) const
    {
        return record.CampoDatiGetString(report.GetNcdPrimoCampo(report.serieCorrente) + offset);
    }
    QString saldo(const ContCampo& record) const { return field(record, 3); }

    // Returns the first row whose field 1011 equals the id, or nullptr. The report's list keeps
    // ownership, so the pointer must not outlive that row.
    const TipoRiga* row(const QString& id) const
    {
        for (const auto& r : report.righeConti.listaRighe)
            if (r->CampoDatiGetString(1011) == id)
                return r.get();
        return nullptr;
    }

    // Help ids of the report's errors in their listed order, with duplicates kept, so a test can
    // compare the whole list.
    QStringList keys() const
    {
        QStringList out;
        for (const TipoMessaggio& m : report.GetErrori())
            out << m.helpId;
        return out;
    }

    // Must stay declared before report: members are initialised in declaration order, and the
    // report's constructor takes these options.
    ReportBilancioOpzioni opzioni;
    ReportBilancio report;
};

// Looks at direct children only, in document order; a table nested deeper is not found. The
// pointers are non-owning.
inline QList<const Report::TableNode*> tables(const Report::DocumentNode& doc)
{
    QList<const Report::TableNode*> out;
    for (const Report::INode* child : doc.GetChilds())
        if (auto* t = dynamic_cast<const Report::TableNode*>(child))
            out.append(t);
    return out;
}

// Body rows of a table as "classes|cell text|cell text...".
inline QStringList bodyRows(const Report::TableNode* t)
{
    QStringList out;
    for (const Report::INode* riga : t->GetBody()->GetChilds()) {
        // The classes fill the first slot even when there are none: classes "a b" with cells 1000
        // and 50 give "a b|1000|50", no classes "|1000|50".
        QStringList celle { riga->GetClasses().join(QLatin1Char(' ')) };
        for (const Report::INode* cella : riga->GetChilds())
            celle << cella->GetText();
        out << celle.join(QLatin1Char('|'));
    }
    return out;
}
