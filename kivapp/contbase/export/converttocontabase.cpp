#include "kivapp/contbase/export/converttocontabase.h"

#include "base/document/ipreferiti.h"
#include "base/document/kivcartella.h"
#include "base/document/structfaistatistica.h"
#include "base/export/convertertobase.h"
#include "base/services/appmsg.h"
#include "base/services/msgmgr.h"
#include "base/services/toolmgr.h"
#include "base/services/waittool.h"
#include "base/services/waittoolaccess.h"
#include "base/tables/colonnevistecontainer.h"
#include "base/tables/kdtabdati.h"
#include "base/tables/tiponomecampocrea.h"
#include "kivapp/contbase/contbase.h"
#include "kivapp/contbase/parametri/convertto_parametri_contabase.h"
#include "kivapp/contbase/parametri/prospettoparam.h"
#include "kivapp/contbase/parametri/schedaconto_parametri.h"
#include "kivapp/contbase/statements/accountingreport.h"
#include "kivapp/contbase/texts/contatext.h"
#include "kivapp/contbase/texts/reportbilanciotext.h"
#include "kivapp/contbase/vatsummary/riassuntoiva.h"
#include "system/scriptmemoryguard.h"

#include "report/css/cssstylesheet.h"
#include "report/document/documentnode.h"

#include <QPointer>
#include <QTextStream>

#include <memory>
#include <vector>

namespace {

using P = ConvertTo_Parametri_ContaBase;

const QString xmlVatReportPeriods = QStringLiteral("VatReportPeriods");
// The document's file-information table, made anew by each statistics run.
constexpr int IdFileInformation = 1000;
const QString xmlAccountsCards = QStringLiteral("AccountsCards");

// The first header of a catalogue text in the document's language.
QString firstHeader(KivCartella* cartella, ContaText::TextId id)
{
    return TipoNomeCampoCrea(ContaText(id, -1), cartella ? cartella->LangCurrent() : nullptr)
        .GetIntestazione();
}

ConvertToContaBase::EnhancedReportMaker& enhancedReportMaker()
{
    static ConvertToContaBase::EnhancedReportMaker maker = nullptr;
    return maker;
}

// What a part of the export made and let go goes back to the system
// before the next part starts: the allocator would keep it resident, and
// the parts would add up where each alone fits.
void releaseFreed()
{
    ScriptMemoryGuard::ReleaseFreeMemory();
}

// One step forward, with a new progress text when one is given; false once
// the user cancelled.
bool step(const WaitToolAccess& attesa, const QString& testo = QString())
{
    WaitTool* attesaTool = attesa.GetWaitTool();
    if (!attesaTool)
        return true;
    return testo.isEmpty() ? attesaTool->Step() : attesaTool->Step(testo);
}

// A result table as the user sees it, put back after the export used it.
class SavedTable
{
public:
    explicit SavedTable(KDTabDati* tabella)
        : tabella(tabella)
        , copia(std::make_unique<KDTabDati>(*tabella))
        , intestazione(tabella->GetHeader())
        , intestazione2(tabella->GetHeader2())
    {
    }

    void restore()
    {
        // A table the export deleted has no views left to show it.
        if (!tabella)
            return;
        tabella->SetName(copia->GetName());
        tabella->SetNameXML(copia->GetNameXML());
        tabella->SetHeader(intestazione);
        tabella->SetHeader2(intestazione2);
        tabella->SetVisibile(copia->IsVisibile());
        tabella->SetIdTabellaOrigine(copia->GetIdTabellaOrigine());
        tabella->SetIdTabellaCopia(copia->GetIdTabellaCopia());
        tabella->SetIdListaCopia(copia->GetIdListaCopia());
        tabella->SetOrdineVisualizzazione(copia->GetOrdineVisualizzazione());
        // Columns, views, rows and attributes, in one reset of the views.
        tabella->CopyAllFrom(copia.get());
    }

private:
    QPointer<KDTabDati> tabella;
    std::unique_ptr<KDTabDati> copia;
    QString intestazione;
    QString intestazione2;
};

// A table's attribute record back to a saved copy.
void restoreAttributes(KDTabDati* tabella, const ContCampo& copia)
{
    tabella->ClearAttributes();
    for (const int ncd : copia.Ncds())
        tabella->SetAttribute(ncd, copia.CampoDatiGetString(ncd));
}

} // namespace

ConvertToContaBase::ConvertToContaBase(
    KivCartella* cartella, ConvertTo_Parametri::ConvertToTipo tipo)
    : ConvertToBase(cartella, tipo)
{
    parametri = std::make_unique<ConvertTo_Parametri_ContaBase>(tipo, cartella, nullptr);
}

void ConvertToContaBase::SetEnhancedReportMaker(EnhancedReportMaker maker)
{
    enhancedReportMaker() = maker;
}

bool ConvertToContaBase::RunPendingRecalculation(KivCartella* cartella)
{
    auto* motore = cartella ? dynamic_cast<ContBase*>(cartella->GetKivAction()) : nullptr;
    if (!motore)
        return true;
    const DatiBaseConta& dati = motore->datiBaseConta;
    const auto pending = [&dati] {
        return dati.DeveRicalcolareTutto || dati.DeveRicalcolareTotali
            || dati.DeveRicalcolareBudget;
    };
    if (dati.DeveRicalcolareTutto)
        motore->RicalcolaTutto();
    else if (pending())
        motore->RicalcolaSemplice();
    return !pending();
}

ContBase* ConvertToContaBase::GetContBase() const
{
    return cartella ? dynamic_cast<ContBase*>(cartella->GetKivAction()) : nullptr;
}

ConvertTo_Parametri_ContaBase* ConvertToContaBase::GetParametriCB() const
{
    return dynamic_cast<ConvertTo_Parametri_ContaBase*>(parametri.get());
}

void ConvertToContaBase::SetTabelleAperte(const QList<KDTabDati*>& tabelle)
{
    tabelleAperte.clear();
    for (KDTabDati* tabella : tabelle)
        tabelleAperte.append(tabella);
}

bool ConvertToContaBase::FaiTutto(QIODevice* device)
{
    // The parts of the export are computed into the document's result
    // tables; those the user has open come back as they were.
    std::vector<std::unique_ptr<SavedTable>> salvate;
    ContBase* motore = GetContBase();
    for (const QPointer<KDTabDati>& tabella : tabelleAperte) {
        if (!tabella || tabella->GetCartella() != cartella)
            continue;
        const int id = tabella->GetId();
        const bool lavoro = id == ContBase::IdGiornale || id == IdFileInformation
            || (motore
                && (tabella == motore->tabSchedaConto || tabella == motore->tabRiassuntoIva));
        if (lavoro)
            salvate.push_back(std::make_unique<SavedTable>(tabella.data()));
    }
    const bool fatto = FaiTutto_PreparaTutto() && writer->WriteAll(device, cartella);
    for (const auto& salvata : salvate)
        salvata->restore();
    // A cancelled export is the user's choice, not a failure to report.
    if (!fatto && ToolMgr::msgMgr && (!ToolMgr::waitTool || !ToolMgr::waitTool->CancelPending()))
        ToolMgr::msgMgr->Aggiungi(writer->GetErrorText(), static_cast<KivCartella*>(nullptr));
    return fatto;
}

// The journal table copies every transaction: the parse a full
// recalculation keeps for the next journal build would wait through the
// tables and beside that copy (16 MB on 100,000 transactions, the peak of
// the export) for the reports after it, which parse the rows themselves in
// about the same time. The enhanced reports come first and take it.
bool ConvertToContaBase::parseWanted() const
{
    const ConvertTo_Parametri_ContaBase* p = GetParametriCB();
    return !p || !p->IncludeItemToPrint(P::IdItemGiornale)
        || p->IncludeItemToPrint(P::IdItemReportEnhanced1)
        || p->IncludeItemToPrint(P::IdItemReportEnhanced2);
}

void ConvertToContaBase::RicalcolaTutto()
{
    ContBase* motore = GetContBase();
    if (motore && !parseWanted())
        motore->RicalcolaTuttoSenzaParse();
    else
        ConvertToBase::RicalcolaTutto();
}

template <typename Part> bool ConvertToContaBase::addPart(Part part)
{
    // Straight into the writer's texts: a failed part ends the export, which
    // then writes nothing.
    return part(writer->TableStream());
}

bool ConvertToContaBase::FaiTutto_PreparaTutto()
{
    ConvertTo_Parametri_ContaBase* p = GetParametriCB();
    ContBase* motore = GetContBase();
    if (!p || !motore || !writer || !cartella)
        return false;
    WaitToolAccess attesa(
        AppMsg(AppMsg::PREPARADATI, -1).translate(nullptr), p->GetIncludeItemCount() + 8);

    addEnhancedReport(P::IdItemReportEnhanced1);
    if (!step(attesa))
        return false;
    addEnhancedReport(P::IdItemReportEnhanced2);
    if (!step(attesa))
        return false;
    if (!parseWanted())
        motore->DropParsedTransactions();

    // The VAT report table is exported with the VAT report of the export
    // period, not with whatever the table held before.
    if (motore->tabRiassuntoIva && p->IncludeItemToPrint(motore->tabRiassuntoIva->GetId()))
        computeVatReport();

    for (KDTabDati* tabella : cartella->GetTabDatiList(false, false)) {
        if (p->IncludeItemToPrint(tabella->GetId()) && !addPart([&](QTextStream& out) {
                return writer->Add_Tabella(out, tabella, GetVistaTabella(tabella));
            }))
            return false;
        if (!step(attesa, tabella->GetHeader()))
            return false;
    }

    if (p->IncludeItemToPrint(P::IdItemGiornale)) {
        if (!step(attesa))
            return false;
        if (!addJournal())
            return false;
    }
    if (!step(attesa))
        return false;

    if (p->IncludeItemToPrint(P::IdItemStatistica)) {
        StructFaiStatistica info(cartella);
        info.mostraTabella = false;
        cartella->FaiStatistica(info);
        statisticsTable = info.tabella;
        if (statisticsTable) {
            if (!step(attesa, statisticsTable->GetHeader()))
                return false;
            if (!addPart([&](QTextStream& out) {
                    return writer->Add_Tabella(out, statisticsTable,
                        GetVistaTabella(P::IdItemStatistica, statisticsTable));
                }))
                return false;
        }
    }
    if (!step(attesa))
        return false;

    if (p->IncludeItemToPrint(P::IdItemContiPeriodo)
        || p->IncludeItemToPrint(P::IdItemCategoriePeriodo)) {
        if (!step(attesa, firstHeader(cartella, ContaText::CONTIPERIODO_NOMETAB))
            || !addPart([&](QTextStream& out) { return FaiContiPeriodoXML(out); }))
            return false;
        // The journal of the series serves none of the parts after it.
        motore->journal.clear();
        releaseFreed();
    }
    if (!step(attesa))
        return false;

    if (p->IncludeItemToPrint(P::IdItemIvaPeriodo)) {
        if (!step(attesa, firstHeader(cartella, ContaText::IVACODPERIODO_NOMETAB))
            || !addPart([&](QTextStream& out) { return FaiRiassuntoIvaPeriodoXML(out); }))
            return false;
    }
    if (!step(attesa))
        return false;

    if (motore->tabSchedaConto && p->IncludeItemToPrint(P::IdItemSchedeConto)) {
        const QString titolo = firstHeader(cartella,
            motore->tabCategorie ? ContaText::SCHEDECONTOECATEGORIA_NOMETAB
                                 : ContaText::SCHEDECONTO_NOMETAB);
        if (!step(attesa, titolo)
            || !addPart([&](QTextStream& out) { return FaiSchedeConto(out); }))
            return false;
    }
    return step(attesa);
}

void ConvertToContaBase::addEnhancedReport(int idItem)
{
    ContBase* motore = GetContBase();
    const ConvertTo_Parametri::Item* item = parametri->GetIncludeItem(idItem);
    const EnhancedReportMaker maker = enhancedReportMaker();
    if (!item || !item->GetPrint() || !maker
        || (!motore->IsDoppia() && !motore->IsCassaOSemplice()))
        return;
    QString titolo = item->GetView();
    if (titolo.isEmpty() || titolo == QLatin1String(IPreferiti::ID_PREFERITO_DEFAULT))
        titolo = item->GetDescr();
    if (titolo.isEmpty())
        titolo = ReportBilancioText(motore->IsDoppia() ? ReportBilancioText::REP_DIALOG_CAPTION2
                                                       : ReportBilancioText::REP_DIALOG_CAPTION,
            -1)
                     .source();
    Report::DocumentNode documento(titolo);
    Report::CssStyleSheet stile;
    // The report shows its own errors; the export goes on with what it made.
    maker(motore, item->GetView(), documento, stile);
    writer->Add_Doc(documento, stile);
}

bool ConvertToContaBase::addJournal()
{
    // The journal table made here stays in the document after the export.
    KDTabDati* giornale = GetContBase()->GiornaleCalcola(GetParametriCB()->periodo, false);
    if (!giornale)
        return true;
    return addPart([&](QTextStream& out) {
        return writer->Add_Tabella(out, giornale, GetVistaTabella(P::IdItemGiornale, giornale));
    });
}

void ConvertToContaBase::computeVatReport()
{
    ConvertTo_Parametri_ContaBase* p = GetParametriCB();
    p->parametriIva.periodo.SetValori_Periodo(p->periodo);
    GetContBase()->FaiRiassuntoIva(p->parametriIva);
}

int ConvertToContaBase::GetVistaTabella(int itemId, KDTabDati* tabella) const
{
    const ConvertTo_Parametri::Item* item = parametri->GetIncludeItem(itemId);
    if (!item || item->GetView().isEmpty() || !tabella)
        return 0;
    const ColonneVisteContainer& viste = tabella->GetVisteList();
    for (int i = 0; i < viste.CountViste(); ++i) {
        const ColonnaList vista = viste.GetVistaAt(i);
        if (vista.GetNomeVistaXML() == item->GetView())
            return vista.GetNrVista();
    }
    return 0;
}

int ConvertToContaBase::GetVistaTabella(KDTabDati* tabella) const
{
    return tabella ? GetVistaTabella(tabella->GetId(), tabella) : 0;
}

bool ConvertToContaBase::FaiContiPeriodoXML(QTextStream& out)
{
    ConvertTo_Parametri_ContaBase* p = GetParametriCB();
    ContBase* motore = GetContBase();
    if ((!motore->tabConti && !motore->tabCategorie) || p->contiPeriodiNrMesi == 0
        || p->maxNrPeriodi < 1)
        return true;

    ProspettoParam prospetto;
    prospetto.opzioneConMovimento = true;
    CreaListaSerie_Parametri& serie = prospetto.paramContiPeriodo;
    serie.tipoSuddivisione = 1;
    serie.contiPeriodiNrMesi = p->contiPeriodiNrMesi;
    serie.periodiAnnoCompleto = p->periodiAnnoCompleto;
    serie.maxNrPeriodi = p->maxNrPeriodi;
    serie.colonnaTotalePeriodi = true;
    serie.periodo = p->periodo;

    const std::unique_ptr<AccountingReport> report = motore->CreaAccountingReport(prospetto);
    if (!report)
        return !motore->IsCassaOSemplice();
    // The report shows its own messages; its tables are exported as they came.
    report->SetSoloCampiSerie(true);
    report->Esegui();
    const auto render = [&](KDTabDati* tabella, int idItem) {
        if (tabella && p->IncludeItemToPrint(idItem))
            writer->Add_Tabella(out, tabella, GetVistaTabella(idItem, tabella));
    };
    render(report->GetTabContiPeriodo(), P::IdItemContiPeriodo);
    if (motore->IsCassaOSemplice())
        render(report->GetTabCatPeriodo(), P::IdItemCategoriePeriodo);
    return true;
}

bool ConvertToContaBase::FaiRiassuntoIvaPeriodoXML(QTextStream& out)
{
    if (!GetContBase()->tabRiassuntoIva)
        return true;
    if (parametri->tipo != ConvertTo_Parametri::Xml)
        return FaiRiassuntoIvaPeriodo(out);
    ConverterToBase::Add_ElementBegin(out, xmlVatReportPeriods);
    if (!FaiRiassuntoIvaPeriodo(out))
        return false;
    ConverterToBase::Add_ElementEnd(out, xmlVatReportPeriods);
    return true;
}

bool ConvertToContaBase::FaiRiassuntoIvaPeriodo(QTextStream& out)
{
    ConvertTo_Parametri_ContaBase* p = GetParametriCB();
    ContBase* motore = GetContBase();
    KDTabDati* tabella = motore->tabRiassuntoIva;
    if (!tabella || p->ivaPeriodiNrMesi == 0)
        return true;
    const ContCampo attributi = tabella->GetAttributi();

    // Without an export period, the file's own dates; periods asked of a
    // file that has no dates to give cannot be made, and the export fails.
    // An open start or end takes the file's, since sub-periods counted from
    // no date would be no periods at all.
    const DatiSelezionaPeriodo conta = DatiSelezionaPeriodo::GetPeriodoConta(motore, false);
    DatiSelezionaPeriodo intero = p->periodo;
    if (!intero.SetPeriodoComplessivo(conta, p->periodiAnnoCompleto))
        return false;
    if (intero.csPeriodo_DataInizio.isEmpty())
        intero.csPeriodo_DataInizio = conta.csPeriodo_DataInizio;
    if (intero.csPeriodo_DataFine.isEmpty())
        intero.csPeriodo_DataFine = conta.csPeriodo_DataFine;
    if (intero.csPeriodo_DataInizio.isEmpty() || intero.csPeriodo_DataFine.isEmpty())
        return false;

    RiassuntoIva_Parametri iva = p->parametriIva;
    ConvertTo_Parametri& scrittura = writer->GetParametri();
    scrittura.tabellaRipetuta = true;
    bool riuscito = true;
    DatiSelezionaPeriodo parte;
    for (int n = 1; n <= p->maxNrPeriodi; ++n) {
        // Whole calendar periods from the start, only the first cut: the
        // last one runs to its own end.
        parte.SetDateDaPeriodoNumero(intero.csPeriodo_DataInizio, p->ivaPeriodiNrMesi, n);
        iva.periodo.SetValori_Periodo(parte);
        RiassuntoIva riassunto(motore, iva, QString());
        riassunto.PreparaRiassuntoIva_Calcola();
        if (!writer->Add_Tabella(out, tabella, 0)) {
            riuscito = false;
            break;
        }
        if (parte.csPeriodo_DataFine >= intero.csPeriodo_DataFine)
            break;
    }
    scrittura.tabellaRipetuta = false;
    restoreAttributes(tabella, attributi);
    return riuscito;
}

bool ConvertToContaBase::FaiSchedeConto(QTextStream& out)
{
    if (parametri->tipo != ConvertTo_Parametri::Xml)
        return FaiSchedeConto_Tutte(out);
    ConverterToBase::Add_ElementBegin(out, xmlAccountsCards);
    if (!FaiSchedeConto_Tutte(out))
        return false;
    ConverterToBase::Add_ElementEnd(out, xmlAccountsCards);
    return true;
}

bool ConvertToContaBase::FaiSchedeConto_Tutte(QTextStream& out)
{
    ContBase* motore = GetContBase();
    KDTabDati* scheda = motore->tabSchedaConto;
    if (!scheda)
        return true;
    ConvertTo_Parametri_ContaBase* p = GetParametriCB();
    ConvertTo_Parametri& scrittura = writer->GetParametri();
    const bool singola = scrittura.singolaTabella;
    const ContaText::TextId idTitolo = motore->tabCategorie
        ? ContaText::ARCHIVIA_TITSCHEDESEMPLICENUM
        : ContaText::ARCHIVIA_TITSCHEDENUM;
    if (!singola)
        writer->Open_Gruppo_Tabelle(ContaText(idTitolo, -1).translate(nullptr));

    SchedaConto_Parametri schede;
    const IPreferiti preferiti = motore->FaiSchedaConto_Preferiti();
    const ConvertTo_Parametri::Item* item = p->GetIncludeItem(P::IdItemSchedeConto);
    const QString nome
        = item && !item->GetView().isEmpty() ? item->GetView() : preferiti.GetPreferitoDiSistema();
    preferiti.GetParametriPreferito(nome, schede);
    schede.periodo.SetValori_Periodo(p->periodo);
    ClasseListaConti::ParamAddConti conti;
    conti.SetContiNormale();
    conti.SetCentriCosto();
    schede.listaConti.AddConti(motore->tabConti, conti);
    schede.listaConti.AddConti(motore->tabCategorie, conti);

    scrittura.tabellaRipetuta = true;
    scheda->NotifyViewBeginResetTable();
    if (schede.nrVistaSelezionata > 0
        && schede.nrVistaSelezionata != scheda->GetVisteList().GetDefaultNrVista())
        scheda->GetVisteList().SetDefaultNrVista(schede.nrVistaSelezionata);

    bool riuscito = true;
    if (singola) {
        // All cards in the card table, which keeps them after the export.
        schede.listaConti.Seleziona(0, true);
        riuscito = motore->SchedaConto_CreaSchede(schede);
        // The cards hold what the layout needs; the journal would stay
        // beside them through it. Its memory serves the layout as it is:
        // given back, it would be asked for again at once.
        motore->journal.clear();
        if (riuscito) {
            scheda->SetHeader(ContaText(idTitolo, -1).translate(cartella->LangCurrent()));
            riuscito = writer->Add_Tabella(out, scheda, 0);
        }
    } else {
        const ListaContCampo& voci = schede.listaConti.entries;
        QStringList conti;
        for (int i = 0; i < voci.count(); ++i)
            conti.append(voci.GetReturnValueAtIndex(i));
        // Each card is written as soon as it is made: only its group's
        // journal is held, in groups of a quarter of a group's size.
        const QHash<QString, QSet<QString>> gruppi = motore->SchedaConto_GruppiPezzi(schede, conti);
        WaitToolAccess attesa(voci.count());
        for (int i = 0; riuscito && i < conti.size(); ++i) {
            schede.csConto = conti.at(i);
            const QSet<QString> gruppo = gruppi.value(schede.csConto);
            // The journal of the group before goes ahead of the next one's.
            if (i > 0 && gruppo != schede.contiGiornale) {
                motore->journal.clear();
                releaseFreed();
            }
            schede.contiGiornale = gruppo;
            riuscito = step(attesa) && motore->SchedaConto_Calcola(schede)
                && writer->Add_Tabella(out, scheda, 0);
        }
    }

    if (!singola)
        writer->Close_Gruppo_Tabelle();
    scrittura.tabellaRipetuta = false;
    scheda->NotifyViewEndResetTable(false);
    return riuscito;
}
