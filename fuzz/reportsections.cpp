// The section codes and options texts of an accounts table as documents
// hold them: one row per line, fields separated by "|" (section code,
// options, default options, group, account, description, belongs-to group).
// The tree is built, printed and written back; the written options read back
// unchanged and give the same tree, and the keep marks are written after.
#include "fuzz/fuzzsupport.h"

#include "base/tables/kdtabdati.h"
#include "base/tables/rigalist.h"
#include "base/tables/tiporiga.h"
#include "kivapp/contbase/report/parametrireport.h"
#include "kivapp/contbase/report/reportdatibase.h"
#include "kivapp/contbase/report/reportitembase.h"
#include "kivapp/contbase/report/reportsezioni.h"
#include "report/css/cssstylesheet.h"
#include "report/document/documentnode.h"

#include <QStringList>

#include <iterator>

namespace {

constexpr int Sezione = 1100;
constexpr int Opzioni = 1101;
constexpr int OpzioniDefault = 1102;
constexpr int Tieni = 1103;
constexpr int Perc = 1104;
constexpr int Inverti = 1105;

class Dati : public ReportDatiBase
{
public:
    bool RigaConImporti(int riga) const override { return riga % 3 != 0; }
    bool RigaConMovimenti(int riga) const override { return riga % 2 == 0; }
};

QString shape(const IReportItem* item)
{
    QString out = QString::number(item->TipoItem()) + QLatin1Char(':')
        + QString::number(item->NrRiga()) + QLatin1Char('=')
        + (item->Parametri() ? item->Parametri()->GetVariabile() : QString());
    for (int i = 0; i < item->NrFigli(); ++i)
        out += QLatin1Char('(') + shape(item->Figlio(i)) + QLatin1Char(')');
    return out;
}

QString build(KDTabDati& table, ReportItemBase& root)
{
    ReportSezioni reader(Sezione, Opzioni);
    root.notifyBeginResetItem();
    root.Clear();
    reader.LeggiRighe(&table, &root);
    root.LeggiParametri(table.GetRigheMap(KDTabDati::ListaBase), Opzioni, OpzioniDefault);
    root.notifyEndResetItem();
    Report::DocumentNode doc;
    Report::CssStyleSheet sheet;
    reader.Stampa(doc, &root, sheet);
    return shape(&root);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzSupport::init();
    if (size > 16384)
        return 0;
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), int(size));
    KDTabDati table(nullptr, 100);
    RigaList* rows = table.GetRigheMap(KDTabDati::ListaBase);
    static constexpr int fields[] = { Sezione, Opzioni, OpzioniDefault, ReportDatiBase::NcdGruppo,
        ReportDatiBase::NcdConto, ReportDatiBase::NcdDescrizione, ReportDatiBase::NcdGr };
    for (const QString& line : text.split(QLatin1Char('\n'))) {
        const QStringList parts = line.split(QLatin1Char('|'));
        TipoRiga riga;
        for (int i = 0; i < parts.size() && i < int(std::size(fields)); ++i)
            riga.CampoDatiSet(fields[i], parts.at(i));
        rows->AddRiga(riga, true);
    }

    Dati dati;
    dati.SetTabDati(&table);
    ReportItemBase root;
    root.SetReportDati(&dati);
    const QString first = build(table, root);
    root.SalvaParametriRiga(&table, Opzioni, OpzioniDefault);
    root.SalvaRigaBasePercRiga(&table, Perc);
    root.SalvaInvertiRiga(&table, Inverti);

    ReportItemBase again;
    again.SetReportDati(&dati);
    const QString second = build(table, again);
    if (first != second)
        FuzzSupport::fail("reportsections",
            QStringLiteral("written-back options read differently:\n%1\n%2").arg(first, second));
    // The keep marks give every printed row a field, spacer rows too, so the
    // tree they leave is not the one read: they are written last.
    again.SalvaTieniRiga(&table, Tieni);
    return 0;
}
