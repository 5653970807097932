#include "kivapp/contbase/report/reportsezioni.h"

#include "base/tables/kdtabdati.h"
#include "base/tables/rigalist.h"
#include "base/tables/tiporiga.h"
#include "kivapp/contbase/report/ireportitem.h"
#include "kivapp/contbase/report/parametrireport.h"
#include "kivapp/contbase/report/reportitemriga.h"
#include "kivapp/contbase/report/reportitemsezione.h"
#include "kivapp/contbase/report/reportitemtitolo.h"
#include "kivapp/contbase/report/stilireport.h"
#include "report/document/inode.h"

#include <memory>

ReportSezioni::ReportSezioni(int ncdSezione, int ncdOpzioni)
    : ncdSezione(ncdSezione)
    , ncdOpzioni(ncdOpzioni)
{
}

ParametriReport* ReportSezioni::CreaParametroRiga(const TipoRiga& riga, int)
{
    QString opzioni, sezione;
    riga.CampoDatiGet(ncdOpzioni, opzioni);
    riga.CampoDatiGet(ncdSezione, sezione);
    return new ParametriReport(opzioni, sezione);
}

IReportItem* ReportSezioni::CreaReportItem(
    int riga, ParametriReport* parametri, IReportItem* parent)
{
    IReportDati* dati = parent ? parent->GetReportDati() : nullptr;
    if (!parametri)
        return new ReportItemSezione(dati, riga, new ParametriReport(), parent);
    const TriStateInt tipo = parametri->Sezione();
    switch (tipo.Value()) {
    case 4:
    case 5:
    case 6:
        return new ReportItemTitolo(dati, riga, parametri, parent);
    case 0:
        return new ReportItemRiga(dati, riga, parametri, parent);
    default:
        return new ReportItemSezione(dati, riga, parametri, parent);
    }
}

bool ReportSezioni::LeggiRighe(KDTabDati* tabella, IReportItem* root)
{
    if (!tabella || !root)
        return false;
    const RigaList* righe = tabella->GetRigheMap(KDTabDati::ListaBase);
    QList<IReportItem*> aperti { root };
    // The top of the stack is a title or the root.
    auto topIsTitle = [&aperti] { return aperti.last()->TipoItem() == 1; };
    bool fine = false;
    bool primoTitolo = true;
    const int n = righe->count();
    for (int i = 0; i < n; ++i) {
        const TipoRiga* riga = righe->at(i);
        if (root->Vuoto() && riga->IsRigaVuota())
            continue;
        std::unique_ptr<ParametriReport> parametri(CreaParametroRiga(*riga, i));
        if (!parametri)
            continue;
        if (!parametri->InizioSezione()) {
            if (fine)
                continue;
            if (topIsTitle() && !riga->IsRigaVuota()) {
                if (IReportItem* sezione = CreaReportItem(-1, nullptr, aperti.last())) {
                    aperti.last()->AddFiglio(sezione);
                    aperti.append(sezione);
                }
            }
            if (IReportItem* item = CreaReportItem(i, parametri.get(), aperti.last())) {
                parametri.release();
                aperti.last()->AddFiglio(item);
            }
            continue;
        }
        const int tipo = parametri->Sezione().Value();
        switch (tipo) {
        case 2:
            fine = true;
            while (aperti.size() > 1 && !topIsTitle())
                aperti.removeLast();
            continue;
        case 4:
            while (aperti.size() > 1)
                aperti.removeLast();
            break;
        case 5:
            while (aperti.size() > 2)
                aperti.removeLast();
            break;
        case 6:
            while (aperti.size() > 3)
                aperti.removeLast();
            break;
        default:
            while (aperti.size() > 1 && !topIsTitle())
                aperti.removeLast();
            break;
        }
        ParametriReport* propri = parametri.get();
        IReportItem* item = CreaReportItem(i, propri, aperti.last());
        if (!item)
            continue;
        parametri.release();
        // Every "*" title after the first starts a new page unless its own
        // options say otherwise.
        if (tipo == 4) {
            if (!primoTitolo)
                propri->Default()->PageBreakBefore(TriStateBool(true));
            primoTitolo = false;
        }
        aperti.last()->AddFiglio(item);
        aperti.append(item);
        fine = false;
    }
    return true;
}

bool ReportSezioni::Stampa(Report::INode& node, IReportItem* root, Report::CssStyleSheet&)
{
    if (!root)
        return true;
    int contatore = 0;
    for (int i = 0; i < root->NrFigli(); ++i) {
        IReportItem* figlio = root->Figlio(i);
        if (!figlio->InclusoInStampa())
            continue;
        if (Report::INode* stampato = figlio->Stampa(&node, 0)) {
            stampato->SetAttrTestSection(QString::number(contatore));
            const ParametriReport* p = figlio->Parametri();
            const TriStateBool salto = p ? p->PageBreakBefore() : TriStateBool();
            if (!(salto.IsDefined() && salto.Value()) && contatore > 0 && p
                && p->LivelloSezione() == 1)
                stampato->AddClass(QLatin1String(StiliReport::CLASS_SECTION_ADD_SPACES));
        }
        ++contatore;
    }
    return true;
}

void ReportSezioni::TrovaSezioniPerTipo(IReportItem* item, int tipo, QList<IReportItem*>& lista)
{
    if (!item)
        return;
    if (const ParametriReport* p = item->Parametri()) {
        if (p->Sezione().Value() == tipo)
            lista.append(item);
    }
    for (int i = 0; i < item->NrFigli(); ++i)
        TrovaSezioniPerTipo(item->Figlio(i), tipo, lista);
}
