/*
 * Produces the printable asset report for a chosen period, from the dialog to the preview. The
 * figures come from the journal calculation, run once per asset, and are placed on report rows
 * taken from the item table before groups are totalled. A document and a style sheet are then
 * filled side by side and linked by class names alone, so a renamed class must change in both.
 * Several column numbers mean something else on report rows than in the item table.
 */
#include "kivapp/flex/fassets.h"

#include "base/commands/strucalcolalivelli.h"
#include "base/document/kivcartella.h"
#include "base/tables/appextention.h"
#include "base/tables/kdtabdati.h"
#include "base/tables/marginistampa.h"
#include "base/tables/rigalist.h"
#include "base/tables/tiporiga.h"
#include "kivapp/flex/calcjournalparam.h"
#include "kivapp/flex/fassetsdialoghi.h"
#include "report/css/cssstyle.h"
#include "report/css/cssstylesheet.h"
#include "report/document/documentfields.h"
#include "report/document/documentnode.h"
#include "report/document/fieldnode.h"
#include "report/document/paragraphnode.h"
#include "report/document/tablenode.h"
#include "report/document/tablerownode.h"
#include "system/cdate.h"
#include "system/cdecimal.h"
#include "system/cstringnumero.h"

#include <QCoreApplication>

namespace {

// The book variation up to the period's end, kept on the report rows only.
constexpr int ncdBookVariationAll = 23000;

// Follows the order of the titles after Id and Description in ShowItemsReport_Crea, so the two
// lists must change together. 1504 comes first because report rows keep the opening book value
// there, not the purchase value.
const int campiFigure[] = { 1504, 1502, 1503, 1505, 1509, 1512, 1508, ncdBookVariationAll };

// The trailing space separates joined values: 10 and 20 give "10mm 20mm ".
QString mm(float valore)
{
    return QString::number(double(valore)) + QStringLiteral("mm ");
}

} // namespace

// An asset with no movement in the period keeps its row, but none of the period figures are filled
// in for it.
RigaList FAssets::ShowItemsReport_Righe(const CalcJournalParam& periodo)
{
    RigaList righe;
    if (!tabItems)
        return righe;
    CalcJournalParam param;
    param.SetValori_Periodo(periodo);
    // Built once and reused for all assets; each run filters out the rows of its own.
    RigaList movimenti = CreateJournalList();
    righe.AddRighe(*tabItems->GetRigheMap(KDTabDati::ListaBase), true);
    // The item rows bring their stored balances along, which know nothing of the period and would
    // otherwise show for assets skipped below.
    for (int ncd : { 1504, 1505, 1508, 1509, 1512, ncdBookVariationAll })
        righe.CampoDatiVuotaTutti(ncd);
    for (int i = 0; i < righe.count(); ++i) {
        TipoRiga riga;
        righe.RigaGet(i, riga);
        const QString id = riga.CampoDatiGetString(100);
        if (id.isEmpty())
            continue;
        param.itemIds = QStringList { id };
        CreateJournal_CalcolaProgressivi(movimenti, param);
        if (param.rows.count() == 0)
            continue;
        // The report begins with the book value reached before the period; it is empty if the
        // asset had no earlier movement.
        riga.CampoDatiSet(1504, param.openingRow.CampoDatiGetString(1512));
        // In the totals row 1512 and 1508 are balances at the end of the period, while the other
        // four are sums within it.
        for (int ncd : { 1502, 1503, 1505, 1509, 1512, 1508 })
            riga.CampoDatiSet(ncd, param.totalsRow.CampoDatiGetString(ncd));
        // With -400 before the period and -100 in it, this column shows -500 while 1509 shows
        // -100.
        CDecimal tutto = param.openingRow.CampoDatiGetDecimal(1509);
        tutto += param.totalsRow.CampoDatiGetDecimal(1509);
        riga.CampoDatiSet(ncdBookVariationAll, tutto.GetAsQString());
        righe.RigaSet(i, riga);
    }
    // Comes last because the group sums are made from the period figures set above.
    StruCalcolaLivelli calcolo(arrotondaImporto());
    calcolo.ncdGruppo = 3035;
    calcolo.ncdGr = 3036;
    for (int ncd : { 1504, 1502, 1503, 1505, 1509, 1508, ncdBookVariationAll })
        calcolo.AddCampoTotale(ncd);
    calcolo.RicalcolaTotali(righe, nullptr);
    return righe;
}

// Needs no dialog or preview: the caller supplies the period and receives the filled document and
// styles.
void FAssets::ShowItemsReport_Crea(
    const CalcJournalParam& periodo, Report::DocumentNode& documento, Report::CssStyleSheet& stile)
{
    const RigaList righe = ShowItemsReport_Righe(periodo);
    ShowItemsReport_ApplyStyle(stile);
    ShowItemsReport_PrintHeader(documento);
    ShowItemsReport_PrintFooter(documento);
    // This class name and the cell classes "value" and "description" are the ones the selectors in
    // ShowItemsReport_ApplyStyle look for.
    Report::TableNode* tabella = documento.AddTable(QStringLiteral("itemsReport"));
    tabella->SetAttribute(QStringLiteral("border"), QStringLiteral("1px solid black"));
    Report::TableRowNode* testa = tabella->AddHeaderRow(QString());
    for (const char* titolo : { "Id", "Description", "Begin", "Buy", "Sell", "+/-Historical",
             "+/-Book Value period", "Book Value", "Historical", "+/-Book Value all" })
        testa->AddCell(QLatin1String(titolo), QString(), 1);
    const CArrotonda arrotonda = arrotondaImporto();
    const QString valore = QStringLiteral("value");
    for (int i = 0; i < righe.count(); ++i) {
        const TipoRiga* riga = righe.at(i);
        Report::TableRowNode* corpo = tabella->AddRow(QString());
        corpo->AddCell(riga->CampoDatiGetString(100), valore, 1);
        corpo->AddCell(riga->CampoDatiGetString(102), QStringLiteral("description"), 1);
        for (int ncd : campiFigure) {
            const QString testo = riga->CampoDatiGetString(ncd);
            // An empty figure stays a blank cell and skips the number formatting.
            corpo->AddCell(testo.isEmpty()
                    ? QString()
                    : CStringNumero::ConvSNumToIntImporto(testo, QString(), arrotonda),
                valore, 1);
        }
    }
}

void FAssets::ShowItemsReport()
{
    if (!tabTransactions)
        return;
    const RigaList& transazioni = *tabTransactions->GetRigheMap(KDTabDati::ListaBase);
    // The full range offered to the dialog runs from the earliest to the latest transaction date;
    // the dates of the assets themselves are not considered.
    DatiSelezionaPeriodo intero;
    intero.SetPeriodo(AppExtention::GetDateMin(transazioni, 3400, true),
        AppExtention::GetDateMax(transazioni, 3400));
    DatiSelezionaPeriodo scelto;
    // Nothing has been built yet at this point, so a cancelled dialog leaves no trace.
    if (!FAssetsDialoghi::ApriDialogoPeriodo(
            scelto, intero, QCoreApplication::translate("FAssets", "Journal by period")))
        return;
    CalcJournalParam param;
    param.SetValori_Periodo(scelto);
    // Shared pointers, because the preview receives both objects and may hold them longer than
    // this call lasts.
    auto documento = QSharedPointer<Report::DocumentNode>::create(QStringLiteral("Report"));
    auto stile = QSharedPointer<Report::CssStyleSheet>::create();
    ShowItemsReport_Crea(param, *documento, *stile);
    KivCartella* cartella = GetCartella();
    FAssetsDialoghi::MostraAnteprima(
        documento, stile, cartella ? cartella->PathCartella() : QString());
}

void FAssets::ShowItemsReport_ApplyStyle(Report::CssStyleSheet& stile)
{
    MarginiStampa margini;
    margini.MarginTop(10);
    margini.MarginBottom(10);
    Report::CssStyle* pagina = stile.AddStyle(QStringLiteral("@page"));
    // CSS reads four margins as top, right, bottom, left. The binding allowance goes to the left
    // side: a left margin of 15 with a binding of 5 prints as 20mm.
    pagina->SetAttribute(QStringLiteral("margin"),
        mm(margini.MarginTop()) + mm(margini.MarginRight()) + mm(margini.MarginBottom())
            + mm(margini.MarginLeft() + margini.Rilegatura()));
    pagina->SetAttribute(QStringLiteral("size"), QStringLiteral("landscape"));
    Report::CssStyle* testa = stile.AddStyle(QStringLiteral("phead"));
    testa->SetAttribute(QStringLiteral("text-align"), QStringLiteral("center"));
    testa->SetAttribute(QStringLiteral("border-bottom"), QStringLiteral("0px"));
    testa->SetAttribute(QStringLiteral("padding-bottom"), QStringLiteral("2em"));
    Report::CssStyle* piede = stile.AddStyle(QStringLiteral("pfoot"));
    piede->SetAttribute(QStringLiteral("text-align"), QStringLiteral("center"));
    piede->SetAttribute(QStringLiteral("border-top"), QStringLiteral("0px"));
    piede->SetAttribute(QStringLiteral("padding-top"), QStringLiteral("2em"));
    Report::CssStyle* corpo = stile.AddStyle(QStringLiteral("body"));
    corpo->SetAttribute(QStringLiteral("font-family"), QStringLiteral("verdana,arial,helvetica"));
    corpo->SetAttribute(QStringLiteral("font-size"), QStringLiteral("10"));
    stile.AddStyle(QStringLiteral("table.itemsReport"))
        ->SetAttribute(QStringLiteral("width"), QStringLiteral("100%"));
    // Title cells are created without a class, so neither the left nor the right alignment below
    // applies to them.
    Report::CssStyle* titoli = stile.AddStyle(QStringLiteral("table.itemsReport thead td"));
    titoli->SetAttribute(QStringLiteral("font-weight"), QStringLiteral("bold"));
    titoli->SetAttribute(QStringLiteral("text-align"), QStringLiteral("center"));
    stile.AddStyle(QStringLiteral("table.itemsReport td"))
        ->SetAttribute(QStringLiteral("border"), QStringLiteral("1px solid black"));
    stile.AddStyle(QStringLiteral("td.description"))
        ->SetAttribute(QStringLiteral("text-align"), QStringLiteral("left"));
    // The asset id shares this class with the figures and is therefore right-aligned too.
    stile.AddStyle(QStringLiteral("td.value"))
        ->SetAttribute(QStringLiteral("text-align"), QStringLiteral("right"));
}

void FAssets::ShowItemsReport_PrintHeader(Report::DocumentNode& documento)
{
    auto* paragrafo = new Report::ParagraphNode(QString(), QStringLiteral("header"));
    // This is the day of printing; the chosen period does not appear in the header.
    paragrafo->AddText(
        CStringNumero::ConvSNumToIntDate_YearThousand(CDate::DataOggi(), QString()), QString());
    documento.AddHeaderChild(paragrafo);
}

void FAssets::ShowItemsReport_PrintFooter(Report::DocumentNode& documento)
{
    auto* paragrafo = new Report::ParagraphNode(QString(), QStringLiteral("footer"));
    paragrafo->AddText(QStringLiteral("-"), QString());
    // A field rather than fixed text, so each page gets its own number: page 3 reads "-3-".
    paragrafo->AddChild(new Report::FieldNode(Report::DocumentFields::PAGE_NR()));
    paragrafo->AddText(QStringLiteral("-"), QString());
    documento.AddFooterChild(paragrafo);
}
