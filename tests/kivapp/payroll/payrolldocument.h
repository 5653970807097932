/*
 * Builds a complete payroll document in memory and gives the tests short ways to fill and read its
 * tables. A test makes a PayrollDocument, checks that payroll is set, adds rows, starts a
 * recalculation on payroll itself and then reads fields, totals or message texts back. Values are
 * written straight into the rows of the ListaBase map, and nothing here starts a recalculation.
 */
#pragma once

#include "base/document/kivcartella.h"
#include "base/services/msgmgr.h"
#include "base/tables/kdtabdati.h"
#include "base/tables/rigalist.h"
#include "base/tables/tiporiga.h"
#include "kivapp/payroll/payroll.h"
#include "tests/support/documentbuilder.h"
#include "tests/support/scopedmanagers.h"

#include <QMap>
#include <QString>

#include <memory>

namespace payrolltest {

using Row = QList<QPair<int, QString>>;

inline DocumentBuilder payrollBuilder(bool withTables = true)
{
    return DocumentBuilder(CartellaAppDes(400, 200, 100))
        .language(QLocale(QLocale::English))
        .programEngine(withTables);
}

// A new payroll document of the program's engine, with a message list of
// its own; the tables start without rows.
struct PayrollDocument
{
    PayrollDocument()
    {
        // The message list is set before the document is built, so the services already have it
        // while build() runs.
        messages.SetTestMode(true);
        services.set(&messages);
        document = payrollBuilder().build();
        payroll = document ? qobject_cast<Payroll*>(document->GetKivAction()) : nullptr;
        // With no document, or an action of another class, payroll stays null and the tables are
        // not touched. The other helpers use payroll unchecked, so a test has to verify it first.
        if (!payroll)
            return;
        for (KDTabDati* t : { payroll->GetTabFormula(), payroll->GetTabMov(),
                 payroll->GetTabCalcCorrente(), payroll->GetTabCalcCompleto() })
            rows(t)->EveryDelete();
    }

    static RigaList* rows(KDTabDati* table) { return table->GetRigheMap(RigaList::ListaBase); }

    static void add(KDTabDati* table, const Row& fields)
    {
        TipoRiga r;
        for (const auto& f : fields)
            r.CampoDatiSet(f.first, f.second);
        rows(table)->AddRiga(r, true);
    }
    void formula(const Row& fields) { add(payroll->GetTabFormula(), fields); }
    void transaction(const Row& fields) { add(payroll->GetTabMov(), fields); }
    void create(const QString& group, const QString& progressive)
    {
        transaction({ { Payroll::ncdCommand, QStringLiteral("Create") },
            { Payroll::ncdGroupId, group }, { Payroll::ncdProgressiveId, progressive } });
    }

    static QString field(KDTabDati* table, int row, int ncd)
    {
        const TipoRiga* r = rows(table)->at(row);
        // A missing row gives a marker text and not an empty one, so a comparison with an empty
        // field still fails.
        return r ? r->CampoDatiGetString(ncd) : QStringLiteral("<no row %1>").arg(row);
    }
    // The index of the first row with the id, -1 for none.
    static int find(KDTabDati* table, const QString& id)
    {
        for (int i = 0; i < rows(table)->count(); ++i)
            if (rows(table)->at(i)->CampoDatiGetString(Payroll::ncdIdBase) == id)
                return i;
        return -1;
    }
    QString formulaField(const QString& id, int ncd) const
    {
        return field(payroll->GetTabFormula(), find(payroll->GetTabFormula(), id), ncd);
    }
    // "group/progressive/id" to the total of every row of every run.
    QMap<QString, QString> completeTotals() const
    {
        QMap<QString, QString> totals;
        RigaList* r = rows(payroll->GetTabCalcCompleto());
        for (int i = 0; i < r->count(); ++i) {
            const TipoRiga* t = r->at(i);
            // Rows that agree in group, progressive id and row id share one key, and the last of
            // them replaces the others.
            totals.insert(t->CampoDatiGetString(Payroll::ncdGroupId) + QLatin1Char('/')
                    + t->CampoDatiGetString(Payroll::ncdProgressiveId) + QLatin1Char('/')
                    + t->CampoDatiGetString(Payroll::ncdIdBase),
                t->CampoDatiGetString(Payroll::ncdTotalAmount));
        }
        return totals;
    }
    QStringList messageTexts() const
    {
        QStringList texts;
        for (const TipoMessaggio& m : messages.GetListaMessaggi())
            texts << m.testo;
        return texts;
    }

    // Members are destroyed in reverse order: the document goes first, then the services, and the
    // message list they were given goes last. Keep this order of declaration.
    MsgMgr messages;
    ScopedManagers services;
    std::unique_ptr<KivCartella> document;
    Payroll* payroll = nullptr;
};

} // namespace payrolltest
