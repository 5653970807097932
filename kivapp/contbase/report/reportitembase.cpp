/*
 * Keeps the tree of report items and runs printing, option loading and saving down through it. An
 * item owns its children and its parameters, but only points at its data source and parent.
 * Whether it is printed is settled upward: the item tests its own options, then asks its parent,
 * which does the same. LeggiParametri fills the options from table cells, and the Salva methods
 * write options and print results back into the table.
 */
#include "kivapp/contbase/report/reportitembase.h"

#include "base/tables/kdtabdati.h"
#include "base/tables/rigalist.h"
#include "kivapp/contbase/report/ireportdati.h"
#include "kivapp/contbase/report/parametrireport.h"
#include "kivapp/contbase/report/stilireport.h"
#include "report/document/basenode.h"
#include "report/document/sectionnode.h"

namespace {

bool isTrue(const TriStateBool& valore)
{
    return valore.IsDefined() && valore.Value();
}

} // namespace

ReportItemBase::ReportItemBase()
    : parametri(new ParametriReport())
{
}

ReportItemBase::ReportItemBase(
    IReportDati* dati, int riga, ParametriReport* parametri, IReportItem* parent)
    : dati(dati)
    , riga(riga)
    , parametri(parametri)
    , parent(parent)
{
}

// An item does not remove itself from its parent's list, so a child still listed there must not be
// deleted on its own: the parent would delete it again.
ReportItemBase::~ReportItemBase()
{
    qDeleteAll(figli);
    delete parametri;
}

void ReportItemBase::AddFiglio(IReportItem* figlio)
{
    if (figlio)
        figli.append(figlio);
}

void ReportItemBase::Clear()
{
    // The list is emptied first, so that code running while the items are destroyed does not find
    // half-deleted children here.
    const QList<IReportItem*> vecchi = figli;
    figli.clear();
    qDeleteAll(vecchi);
}

IReportItem* ReportItemBase::Figlio(int indice) const
{
    return figli.value(indice, nullptr);
}

// The item itself is tested first, so asking the root for row -1 returns the root.
IReportItem* ReportItemBase::FiglioAtRiga(int nrRiga) const
{
    if (riga == nrRiga)
        return const_cast<ReportItemBase*>(this);
    for (IReportItem* figlio : figli) {
        if (IReportItem* trovato = figlio->FiglioAtRiga(nrRiga))
            return trovato;
    }
    return nullptr;
}

// A text defined in the parameters wins over the one in the table. SetDescrizione with an empty
// text makes the option undefined again, which brings the table text back.
QString ReportItemBase::Descrizione() const
{
    if (parametri) {
        const TriStateQString propria = parametri->Descrizione();
        if (propria.IsDefined())
            return propria.Value();
    }
    return dati ? dati->GetDescrizione(riga) : QString();
}

// Built from the table alone, whatever SetDescrizione has set. Account "101" with the text "Cash"
// gives "101 Cash"; a row that is neither account nor group gives just its text.
QString ReportItemBase::DescrizioneOriginale() const
{
    if (!dati)
        return QString();
    QString codice;
    if (dati->RigaConto(riga))
        codice = dati->GetConto(riga);
    else if (dati->RigaGruppo(riga))
        codice = dati->GetGruppo(riga);
    if (!codice.isEmpty())
        codice += QLatin1Char(' ');
    return codice + dati->GetDescrizione(riga);
}

void ReportItemBase::SetDescrizione(const QString& testo)
{
    if (!parametri)
        return;
    parametri->Descrizione(testo.isEmpty() ? TriStateQString() : TriStateQString(testo));
}

bool ReportItemBase::includedUnless(bool esclusoQui) const
{
    if (esclusoQui)
        return false;
    if (!parent)
        return true;
    // The call repeats the same test one level up, so one excluded ancestor takes out the whole
    // subtree. FiglioEsclusoDaStampa is virtual, which lets a section apply stricter rules to its
    // children.
    return parent->InclusoInStampa() && !parent->FiglioEsclusoDaStampa(this);
}

bool ReportItemBase::InclusoInStampa() const
{
    return includedUnless(parametri && isTrue(parametri->EscludiRiga()));
}

// One true anywhere in the chain decides. An item that defines the option false below a section
// that defines it true still gets true, so a lower item cannot switch the option off.
bool ReportItemBase::chainHas(TriStateBool (ParametriReport::*opzione)() const) const
{
    for (const IReportItem* item = this; item; item = item->Parent()) {
        if (const ParametriReport* p = item->Parametri()) {
            if (isTrue((p->*opzione)()))
                return true;
        }
    }
    return false;
}

bool ReportItemBase::EscludiRigheVuote() const
{
    return chainHas(&ParametriReport::EscludiRigheVuote);
}

// Empty rows are left out where the chain asks for it; an empty title or
// section never is.
bool ReportItemBase::FiglioEsclusoDaStampa(const IReportItem* figlio) const
{
    if (!figlio)
        return true;
    // An item without a data source, such as a new root, cannot judge its children and keeps them.
    if (!dati || !parametri)
        return false;
    if (!dati->RigaVuota(figlio->NrRiga()))
        return false;
    // 3 and 4 are the types that ReportItemRiga returns.
    const int tipo = figlio->TipoItem();
    return EscludiRigheVuote() && (tipo == 3 || tipo == 4);
}

Report::INode* ReportItemBase::Stampa(Report::INode* node, int livello)
{
    if (!dati)
        return nullptr;
    Report::INode* sezione = dati->StampaIntestazione(node, this, livello);
    if (parametri && isTrue(parametri->PageBreakBefore()))
        sezione->AddClass(QLatin1String(StiliReport::CLASS_PAGE_BREAK));
    int contatore = 0;
    // An account or group prints its own row first as number 0, and its children count from 1. For
    // other rows the children start at 0.
    if (dati->RigaConto(riga) || dati->RigaGruppo(riga)) {
        if (Report::INode* stampato = dati->StampaRiga(sezione, this, false, -1))
            stampato->SetAttrTestSection(QStringLiteral("0"));
        contatore = 1;
    }
    for (IReportItem* figlio : qAsConst(figli)) {
        if (!figlio->InclusoInStampa())
            continue;
        const int tipo = figlio->TipoItem();
        // Row items are printed by this item's data source straight into the section; other
        // children build their own section, one outline level deeper.
        Report::INode* stampato = (tipo == 3 || tipo == 4)
            ? dati->StampaRiga(sezione, figlio, false, -1)
            : figlio->Stampa(sezione, livello + 1);
        if (stampato)
            stampato->SetAttrTestSection(QString::number(contatore));
        // Counts included children, even one that produced no node, so the marks can skip a number
        // and NR_ITEMS can exceed the nodes printed.
        ++contatore;
    }
    if (node)
        node->SetAttrTestValue(QStringLiteral("NR_ITEMS"), QString::number(contatore));
    return sezione;
}

bool ReportItemBase::rowInTable(const KDTabDati* tabella, int nrRiga)
{
    return tabella && nrRiga >= 0 && nrRiga < tabella->GetNrRighe();
}

// Field number 0 stands for no column. It is ignored, like a row outside the table, so callers can
// pass both without testing.
void ReportItemBase::writeCell(KDTabDati* tabella, int nrRiga, int ncd, const QString& testo)
{
    if (ncd != 0 && rowInTable(tabella, nrRiga))
        tabella->GetRigheMap(KDTabDati::ListaBase)->CampoDatiSet(nrRiga, ncd, testo);
}

void ReportItemBase::LeggiParametri(RigaList* righe, int ncdOpzioni, int ncdOpzioniDefault)
{
    // A row outside the list reads as empty options.
    if (righe && parametri && riga >= 0) {
        // A field number of 0 leaves its text empty, and the empty text is still handed over.
        QString opzioni, opzioniDefault;
        if (ncdOpzioni != 0)
            righe->CampoDatiGet(riga, ncdOpzioni, opzioni);
        if (ncdOpzioniDefault != 0)
            righe->CampoDatiGet(riga, ncdOpzioniDefault, opzioniDefault);
        parametri->SetVariabile(opzioni, opzioniDefault);
    }
    for (IReportItem* figlio : qAsConst(figli))
        figlio->LeggiParametri(righe, ncdOpzioni, ncdOpzioniDefault);
}

void ReportItemBase::SalvaParametriRiga(
    KDTabDati* tabella, int ncdOpzioni, int ncdOpzioniDefault) const
{
    if (parametri && rowInTable(tabella, riga)) {
        writeCell(tabella, riga, ncdOpzioni, parametri->GetVariabile());
        if (ncdOpzioniDefault != 0)
            writeCell(tabella, riga, ncdOpzioniDefault, parametri->Default()->GetVariabile());
    }
    // Runs even when this item has no row in the table, since the root at row -1 has to pass the
    // call on.
    for (IReportItem* figlio : figli)
        figlio->SalvaParametriRiga(tabella, ncdOpzioni, ncdOpzioniDefault);
}

// A plain item has no reference row to store. It only passes the call down to the sections, which
// do the writing; the same holds for SalvaInvertiRiga.
void ReportItemBase::SalvaRigaBasePercRiga(KDTabDati* tabella, int ncd) const
{
    for (IReportItem* figlio : figli)
        figlio->SalvaRigaBasePercRiga(tabella, ncd);
}

void ReportItemBase::SalvaInvertiRiga(KDTabDati* tabella, int ncd) const
{
    for (IReportItem* figlio : figli)
        figlio->SalvaInvertiRiga(tabella, ncd);
}

void ReportItemBase::SalvaTieniRiga(KDTabDati* tabella, int ncd) const
{
    // Stopping here loses nothing, as a child of an excluded item is not printed either.
    if (!InclusoInStampa())
        return;
    writeCell(tabella, riga, ncd, QStringLiteral("1"));
    for (IReportItem* figlio : figli)
        figlio->SalvaTieniRiga(tabella, ncd);
}

void ReportItemBase::notifyBeginResetItem()
{
    emit beginResetItem();
}

void ReportItemBase::notifyEndResetItem()
{
    emit endResetItem();
}
