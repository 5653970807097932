/*
 * Builds the reminder letters through the richiami member and, if the settings ask for it, posts
 * the reminders to the book. ModificaPreferito loads a favourite, runs the dialog and writes the
 * accepted values back to both the book and the favourite. CreaDocumento then lays out the letters
 * and calls registra, where richiami.numeriFissati keeps one printout from posting twice.
 */
#include "ui/kivapp/invoices/richiami_creator.h"

#include "base/document/ipreferiti.h"
#include "base/document/kivcartella.h"
#include "base/files/tipofile.h"
#include "base/services/msgmgr.h"
#include "base/services/toolmgr.h"
#include "kivapp/contbase/contbase.h"
#include "kivapp/contbase/datibaseconta.h"
#include "report/outputs/qtmarginsf.h"
#include "ui/kivapp/invoices/dlgrichiami.h"

#include <QDialog>

// The two parameter members are declared before richiami in the class, so they are already
// constructed when it receives them.
Richiami_Creator::Richiami_Creator(ContBase* contBase)
    : contBase(contBase)
    , richiami(contBase, parametriClienti, parametriRichiami)
{
    // The preview closes on it; nothing reads the book afterwards.
    if (KivCartella* documento = contBase ? contBase->GetCartella() : nullptr)
        connect(documento, &KivCartella::CartellaDeleted, this, [this]() {
            // The constructor's parameter hides the member, hence this->. Both pointers are
            // cleared before the signal, so its receivers no longer find the book through this
            // object.
            this->contBase = nullptr;
            richiami.clientiFornitori.contBase = nullptr;
            emit sourceDataDeleted();
        });
}

QString Richiami_Creator::IdReport()
{
    return QStringLiteral("RICHIAMI_CLIENTI");
}

QString Richiami_Creator::NomeReport()
{
    return QStringLiteral("Richiami clienti");
}

// The cast assigns just the ClientiFornitori_Parametri part; whatever Clienti_Parametri adds keeps
// its value.
void Richiami_Creator::prendiImpostazioniClienti()
{
    if (contBase)
        static_cast<ClientiFornitori_Parametri&>(parametriClienti)
            = contBase->datiBaseConta.Clienti;
}

bool Richiami_Creator::ModificaParametri(QWidget*)
{
    prendiImpostazioniClienti();
    return true;
}

bool Richiami_Creator::ModificaPreferito(IPreferiti& preferiti, QString& id, QWidget* parent)
{
    prendiImpostazioniClienti();
    preferiti.GetParametriPreferito(id, parametriRichiami);
    DlgRichiami dialogo(contBase, parametriRichiami, parametriClienti, parent);
    if (dialogo.exec() != QDialog::Accepted)
        return false;
    // Accepted settings begin a new printout, so registra may post again. A cancelled dialog
    // returned above and leaves the flag as it was.
    richiami.numeriFissati = false;
    if (contBase) {
        ClientiFornitori_Parametri& clienti = contBase->datiBaseConta.Clienti;
        // Seven fields are copied one by one, so the book's other customer settings stay as they
        // are.
        clienti.csPrimoTermineRichiamoInGiorni = parametriClienti.csPrimoTermineRichiamoInGiorni;
        clienti.csSecondoTermineRichiamoInGiorni
            = parametriClienti.csSecondoTermineRichiamoInGiorni;
        clienti.csTerzoTermineRichiamoInGiorni = parametriClienti.csTerzoTermineRichiamoInGiorni;
        clienti.filtraSingoloConto = parametriClienti.filtraSingoloConto;
        clienti.csSingoloConto = parametriClienti.csSingoloConto;
        clienti.soloFattureScadute = parametriClienti.soloFattureScadute;
        clienti.stampaEstratto = parametriClienti.stampaEstratto;
        contBase->listaFattureAperteValida = false;
        // The favourite may be stored unchanged: the settings alone must
        // still be saved with the document.
        if (KivCartella* cartella = contBase->GetCartella())
            cartella->SetModified(true);
    }
    preferiti.SetLastPageIndex(dialogo.currentTabIndex());
    preferiti.SetParametriPreferito(id, parametriRichiami);
    preferiti.Salva(true);
    return true;
}

bool Richiami_Creator::CreaDocumento(Report::DocumentNode* documento, Report::CssStyleSheet* stile,
    const QSizeF&, const QtMarginsF& margini)
{
    if (!documento || !stile)
        return false;
    // A failed layout passes its errors on and returns before registra, so nothing is posted for
    // letters that were not produced.
    if (!richiami.Stampa(*documento, *stile, margini)) {
        for (TipoMessaggio messaggio : richiami.GetErrori())
            if (ToolMgr::msgMgr)
                ToolMgr::msgMgr->Aggiungi(messaggio);
        return false;
    }
    if (parametriRichiami.creaRegistrazioniRichiami)
        registra();
    return true;
}

void Richiami_Creator::registra()
{
    // The flag is set only after posting. A build with 0 reminders leaves it false, and a later
    // build that finds 2 still posts them.
    if (richiami.numeriFissati || richiami.righeRichiami.count() == 0 || !contBase
        || !contBase->IsDoppia())
        return;
    richiami.CreaRegistrazioniRichiami_Doppia();
    richiami.numeriFissati = true;
}

// True means that the settings ask for transactions, not that this call posted some: registra may
// have had nothing to do.
bool Richiami_Creator::CreaRegistrazioniRichiami()
{
    if (!parametriRichiami.creaRegistrazioniRichiami)
        return false;
    registra();
    return true;
}

QString Richiami_Creator::TitoloReport() const
{
    KivCartella* cartella = contBase ? contBase->GetCartella() : nullptr;
    return cartella ? TipoFile::EstraiFileName(cartella->GetNomeFile(), false) : QString();
}
