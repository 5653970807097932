/*
 * Decides which rows of a section are printed, with what sign, level and percentage reference, and
 * prints them. AddFiglio enters each child in the group tree, from which the questions about
 * parent groups are answered, so the data source has to be set before children are added or their
 * codes are entered empty. Stampa asks these questions for each child, and the Salva methods store
 * the matching answers in table columns. The loops that climb the group tree remember the rows
 * visited, so codes that refer to each other in a circle cannot hang them.
 */
#include "kivapp/contbase/report/reportitemsezione.h"

#include "kivapp/contbase/report/ireportdati.h"
#include "kivapp/contbase/report/parametrireport.h"
#include "kivapp/contbase/report/stilireport.h"
#include "report/document/inode.h"
#include "report/document/sectionnode.h"
#include "system/cstringnumero.h"

#include <QSet>

#include <climits>

namespace {

bool isTrue(const TriStateBool& valore)
{
    return valore.IsDefined() && valore.Value();
}

// Looks at this one item and not at its ancestors, unlike chainHas. A null item or one without
// parameters gives false.
bool optionTrue(const IReportItem* item, TriStateBool (ParametriReport::*opzione)() const)
{
    const ParametriReport* p = item ? item->Parametri() : nullptr;
    return p && isTrue((p->*opzione)());
}

} // namespace

ReportItemSezione::ReportItemSezione() = default;

ReportItemSezione::ReportItemSezione(
    IReportDati* dati, int riga, ParametriReport* parametri, IReportItem* parent)
    : ReportItemBase(dati, riga, parametri, parent)
{
}

void ReportItemSezione::AddFiglio(IReportItem* figlio)
{
    if (!figlio)
        return;
    ReportItemBase::AddFiglio(figlio);
    const IReportDati* dati = GetReportDati();
    const int r = figlio->NrRiga();
    // The child is stored as an IReportItem pointer, the type groupItem casts back to; storing a
    // pointer to a derived class instead would not fit that cast.
    gruppi.AggiungiRiga(
        r, dati ? dati->GetGruppo(r) : QString(), dati ? dati->GetGr(r) : QString(), figlio);
}

IReportItem* ReportItemSezione::groupItem(int riga) const
{
    return static_cast<IReportItem*>(gruppi.GetData(riga));
}

// This option and the three below are asked along the chain, so one set on an ancestor holds for
// the sections under it.
bool ReportItemSezione::EscludiConti() const
{
    return chainHas(&ParametriReport::EscludiConti);
}

bool ReportItemSezione::IncludiContiSaldoZero() const
{
    return chainHas(&ParametriReport::IncludiContiSaldoZero);
}

bool ReportItemSezione::IncludiGruppiSaldoZero() const
{
    return chainHas(&ParametriReport::IncludiGruppiSaldoZero);
}

bool ReportItemSezione::IncludiContiConMovimenti() const
{
    return chainHas(&ParametriReport::IncludiContiConMovimenti);
}

// Tests EscludiSezione where the base tests EscludiRiga. For a section EscludiRiga only drops the
// heading in StampaIntestazione, and the rows are still printed.
bool ReportItemSezione::InclusoInStampa() const
{
    return includedUnless(optionTrue(this, &ParametriReport::EscludiSezione));
}

bool ReportItemSezione::FiglioEsclusoDaStampa(const IReportItem* figlio) const
{
    if (!figlio)
        return true;
    const IReportDati* dati = GetReportDati();
    if (!dati || !Parametri())
        return false;
    // An excluded section is not printed, nor anything in it.
    if (optionTrue(this, &ParametriReport::EscludiSezione))
        return true;
    if (const ParametriReport* p = figlio->Parametri()) {
        // Comes before the tests on parent groups and amounts, so a row set to level 1 stays even
        // below a group with EscludiFigli. Its own EscludiRiga still removes it, since
        // InclusoInStampa tests that first.
        if (p->LivelloGruppo().Value() == 1)
            return false;
    }
    if (RigaEsclusaDaGruppoParent(figlio))
        return true;
    const int r = figlio->NrRiga();
    if (dati->RigaGruppo(r))
        return !(IncludiGruppiSaldoZero() || dati->RigaConImporti(r));
    if (dati->RigaTitoloGruppo(r)) {
        if (IncludiGruppiSaldoZero())
            return false;
        // A group title follows the amounts of the group it belongs to; a title whose group is not
        // in the tree is left out.
        const int gruppo = gruppi.GetRigaParent(r);
        return gruppo == -1 || !dati->RigaConImporti(gruppo);
    }
    if (dati->RigaConto(r)) {
        // The order ranks the options: EscludiConti beats both including ones. An account without
        // amounts then stays with IncludiContiSaldoZero, or with IncludiContiConMovimenti if it
        // has movements.
        if (EscludiConti())
            return true;
        if (IncludiContiSaldoZero() || dati->RigaConImporti(r))
            return false;
        if (IncludiContiConMovimenti())
            return !dati->RigaConMovimenti(r);
        return true;
    }
    // Only rows that are neither group, group title nor account get here; the base drops the empty
    // ones on request.
    return ReportItemBase::FiglioEsclusoDaStampa(figlio);
}

// Starts at the parent and climbs through all groups above. With an account in group B and B in
// group A, EscludiFigli on A excludes B and the account, while A itself stays.
bool ReportItemSezione::RigaEsclusaDaGruppoParent(const IReportItem* figlio) const
{
    if (!figlio)
        return false;
    QSet<int> visti;
    for (int g = gruppi.GetRigaParent(figlio->NrRiga()); g != -1 && !visti.contains(g);
         g = gruppi.GetRigaParent(g)) {
        visti.insert(g);
        const IReportItem* gruppo = groupItem(g);
        if (optionTrue(gruppo, &ParametriReport::EscludiFigli)
            || optionTrue(gruppo, &ParametriReport::GruppoParificatoAConto))
            return true;
    }
    return false;
}

// Group rows are entered in the group tree with their item, so the item of a
// group is found there without searching the subtree.
int ReportItemSezione::LivelloRiga(const IReportItem* figlio) const
{
    // Counts the groups climbed. An account in group B inside group A has level 2 + 1 = 3 when no
    // level is defined. If B defines level 1, the climb stops there with 1 + 1 = 2 and A is not
    // asked.
    int sopra = 0;
    QSet<int> visti;
    for (const IReportItem* item = figlio; item;) {
        if (const ParametriReport* p = item->Parametri()) {
            const TriStateInt livello = p->LivelloGruppo();
            if (livello.IsDefined())
                return sopra + livello.Value();
        }
        const int g = gruppi.GetRigaParent(item->NrRiga());
        const IReportItem* gruppo = g == -1 ? nullptr : groupItem(g);
        if (!gruppo || visti.contains(g))
            break;
        visti.insert(g);
        ++sopra;
        item = gruppo;
    }
    return sopra + 1;
}

bool ReportItemSezione::RigaEsclusaDaLivello(const IReportItem* figlio) const
{
    if (NrRiga() == INT_MAX || !Parametri())
        return false;
    const TriStateInt livello = Parametri()->EscludiLivello();
    if (!livello.IsDefined())
        return false;
    // The limit is the first level left out: with 3, levels 1 and 2 stay and 3 and deeper go.
    return livello.Value() <= LivelloRiga(figlio);
}

int ReportItemSezione::RigaRiferimentoPerc(const IReportItem* figlio) const
{
    if (!figlio)
        return 0;
    if (Parametri()) {
        // The group named for the whole section comes first, but only if it is in this section's
        // tree; otherwise the search goes on from the child.
        const TriStateQString riferimento = Parametri()->RiferimentoPercSezione();
        if (riferimento.IsDefined()) {
            const int r = gruppi.GetRigaGruppo(riferimento.Value());
            if (r != -1)
                return r;
        }
    }
    const IReportDati* dati = GetReportDati();
    QSet<int> visti;
    const IReportItem* item = figlio;
    // Climbs until a row has level 1, testing the child itself first, or until no further group is
    // found. An account in B inside A ends at A's row; an account without a group gives -1, which
    // means no reference.
    while (true) {
        const ParametriReport* p = item->Parametri();
        if (p && p->LivelloGruppo().Value() == 1)
            return item->NrRiga();
        const int g = gruppi.GetRigaParent(item->NrRiga());
        const IReportItem* gruppo = g == -1 ? nullptr : groupItem(g);
        if (gruppo && !visti.contains(g)) {
            visti.insert(g);
            item = gruppo;
            continue;
        }
        if (!dati || !dati->RigaGruppo(item->NrRiga()))
            return -1;
        // Here p belongs to the last item reached, the top group, and not to the child the search
        // began with.
        if (p && p->Gruppo().IsDefined())
            return -1;
        return item->NrRiga();
    }
}

bool ReportItemSezione::FiglioInvertiImporti(const IReportItem* figlio) const
{
    if (figlio && figlio->Parametri()) {
        const TriStateBool inverti = figlio->Parametri()->InvertiRiga();
        // A defined false on the child also wins, and keeps its sign in an inverted section.
        if (inverti.IsDefined())
            return inverti.Value();
    }
    return Parametri() && Parametri()->InvertiSezione();
}

bool ReportItemSezione::GruppoAppartieneSezione(const QString& gruppo)
{
    return gruppi.GetRigaGruppo(gruppo) != -1;
}

Report::INode* ReportItemSezione::Stampa(Report::INode* node, int livello)
{
    IReportDati* dati = GetReportDati();
    if (!dati)
        return nullptr;
    Report::INode* sezione = dati->StampaIntestazione(node, this, livello);
    if (optionTrue(this, &ParametriReport::PageBreakBefore))
        sezione->AddClass(QLatin1String(StiliReport::CLASS_PAGE_BREAK));
    // Key of the current run of rows: a group gives its own code and an account its belongs-to
    // code. Group "A" followed by accounts of "A" is one run, and only the group is marked as
    // first; an account of "B" after them starts a new run. An account without a code at the very
    // start equals the empty key and is not marked.
    QString chiave;
    int contatore = 0;
    for (IReportItem* figlio : qAsConst(figli)) {
        if (!figlio->InclusoInStampa())
            continue;
        // Children of any type are printed as rows by the source; unlike in the base, their own
        // Stampa is not called.
        Report::INode* stampato = dati->StampaRiga(
            sezione, figlio, FiglioInvertiImporti(figlio), RigaRiferimentoPerc(figlio));
        if (stampato) {
            int livelloRiga = LivelloRiga(figlio);
            bool primo = false;
            const int r = figlio->NrRiga();
            if (dati->RigaConto(r)) {
                const QString gr = dati->GetGr(r);
                if (gr != chiave) {
                    chiave = gr;
                    primo = true;
                }
            } else if (dati->RigaGruppo(r)) {
                // A group that hides its children by its own option must not be styled as having
                // some.
                if (!optionTrue(figlio, &ParametriReport::EscludiFigli) && gruppi.HaSottoConti(r)) {
                    stampato->AddClass(QLatin1String(StiliReport::CLASS_GROUP_HAS_CHILDS));
                    if (gruppi.SottoContiDopo(r))
                        stampato->AddClass(QLatin1String(StiliReport::CLASS_CHILDS_AFTER_GROUP));
                }
                const QString gruppo = dati->GetGruppo(r);
                if (gruppo != chiave) {
                    chiave = gruppo;
                    primo = true;
                }
            } else {
                // Titles and texts move up one level, to line up with their group: a title in a
                // level 1 group counts as 2 and is set to 1. Level 1 is the lowest.
                livelloRiga = qMax(1, livelloRiga - 1);
            }
            stampato->AddClass(
                QLatin1String(StiliReport::CLASS_GROUP_LEVEL) + QString::number(livelloRiga));
            if (primo)
                stampato->AddClass(QLatin1String(StiliReport::CLASS_FIRST_CHILD));
        }
        ++contatore;
    }
    if (node)
        node->SetAttrTestValue(QStringLiteral("NR_ITEMS"), QString::number(contatore));
    return sezione;
}

// A section writes the rows of its children only: what lies below a child
// that is no row is not printed by the section and gets no marks.
void ReportItemSezione::SalvaRigaBasePercRiga(KDTabDati* tabella, int ncd) const
{
    for (IReportItem* figlio : figli) {
        const int riferimento = RigaRiferimentoPerc(figlio);
        // Only -1 means no reference, as 0 is a valid row. A cell that is not written keeps its
        // old content.
        if (riferimento != -1)
            writeCell(tabella, figlio->NrRiga(), ncd, CStringNumero::ConvFromInt(riferimento));
    }
}

void ReportItemSezione::SalvaInvertiRiga(KDTabDati* tabella, int ncd) const
{
    const IReportDati* dati = GetReportDati();
    for (IReportItem* figlio : figli) {
        const int r = figlio->NrRiga();
        // Other rows, and those not reversed, keep what the cell holds, so marks of an earlier run
        // are not cleared here.
        if (dati && (dati->RigaConto(r) || dati->RigaGruppo(r)) && FiglioInvertiImporti(figlio))
            writeCell(tabella, r, ncd, QStringLiteral("-1"));
    }
}

void ReportItemSezione::SalvaTieniRiga(KDTabDati* tabella, int ncd) const
{
    if (!InclusoInStampa())
        return;
    // The section's own row is marked as well; writeCell ignores it when it lies outside the
    // table.
    writeCell(tabella, NrRiga(), ncd, QStringLiteral("1"));
    for (IReportItem* figlio : figli) {
        if (figlio->InclusoInStampa())
            writeCell(tabella, figlio->NrRiga(), ncd, QStringLiteral("1"));
    }
}
