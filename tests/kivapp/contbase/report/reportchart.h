// A small accounts table for report item trees, written row by row, and a
// data source whose "has amounts" and "has movements" answers come from the
// test.
#pragma once

#include "base/tables/kdtabdati.h"
#include "base/tables/rigalist.h"
#include "base/tables/tiporiga.h"
#include "kivapp/contbase/report/ireportitem.h"
#include "kivapp/contbase/report/parametrireport.h"
#include "kivapp/contbase/report/reportdatibase.h"
#include "kivapp/contbase/report/reportitembase.h"
#include "kivapp/contbase/report/reportsezioni.h"

#include <QSet>
#include <QStringList>

namespace reportchart {

constexpr int Sezione = 1100;
constexpr int Opzioni = 1101;
constexpr int OpzioniDefault = 1102;

struct Row
{
    QString code;
    QString options;
    QString group;
    QString account;
    QString description;
    QString gr;
};

// "~" as description makes a row without any field.
inline void fill(KDTabDati& table, const QList<Row>& rows)
{
    RigaList* list = table.GetRigheMap(KDTabDati::ListaBase);
    for (const Row& r : rows) {
        TipoRiga riga;
        if (r.description != QLatin1String("~")) {
            riga.CampoDatiSet(Sezione, r.code);
            riga.CampoDatiSet(Opzioni, r.options);
            riga.CampoDatiSet(ReportDatiBase::NcdGruppo, r.group);
            riga.CampoDatiSet(ReportDatiBase::NcdConto, r.account);
            riga.CampoDatiSet(ReportDatiBase::NcdDescrizione, r.description);
            riga.CampoDatiSet(ReportDatiBase::NcdGr, r.gr);
        }
        list->AddRiga(riga, true);
    }
}

class TestDati : public ReportDatiBase
{
public:
    bool RigaConImporti(int riga) const override { return amounts.contains(riga); }
    bool RigaConMovimenti(int riga) const override { return movements.contains(riga); }

    QSet<int> amounts;
    QSet<int> movements;
};

// The tree as text: R root, T title, S section, r row, each with its row.
inline QString render(const IReportItem* item)
{
    QString out;
    if (!item->Parent())
        out = QStringLiteral("R");
    else if (item->TipoItem() == 1)
        out = QStringLiteral("T%1").arg(item->NrRiga());
    else if (item->TipoItem() == 2)
        out = QStringLiteral("S%1").arg(item->NrRiga());
    else
        out = QStringLiteral("r%1").arg(item->NrRiga());
    if (item->NrFigli() == 0)
        return out;
    QStringList figli;
    for (int i = 0; i < item->NrFigli(); ++i)
        figli << render(item->Figlio(i));
    return out + QLatin1Char('[') + figli.join(QLatin1Char(',')) + QLatin1Char(']');
}

inline int parseRows(const QString& text, QSet<int>& out)
{
    for (const QString& s : text.split(QLatin1Char(','), Qt::SkipEmptyParts))
        out.insert(s.toInt());
    return out.size();
}

// A tree built from the table with a test data source.
struct Tree
{
    explicit Tree(const QList<Row>& rows)
        : table(nullptr, 100)
        , reader(Sezione, Opzioni)
    {
        fill(table, rows);
        dati.SetTabDati(&table);
        root.SetReportDati(&dati);
        rebuild();
    }

    // The order in which report engines rebuild a tree.
    void rebuild()
    {
        root.notifyBeginResetItem();
        root.Clear();
        reader.LeggiRighe(&table, &root);
        root.notifyEndResetItem();
    }

    IReportItem* at(int riga) const { return root.FiglioAtRiga(riga); }

    QString printed(int from, int to) const
    {
        QStringList out;
        for (int r = from; r <= to; ++r) {
            const IReportItem* item = at(r);
            if (item && item->InclusoInStampa())
                out << QString::number(r);
        }
        return out.join(QLatin1Char(','));
    }

    QString cell(int riga, int ncd) const
    {
        QString out;
        table.CampoDatiGet(riga, ncd, out);
        return out;
    }

    KDTabDati table;
    TestDati dati;
    ReportItemBase root;
    ReportSezioni reader;
};

} // namespace reportchart
