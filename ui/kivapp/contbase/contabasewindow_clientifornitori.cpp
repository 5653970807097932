/*
 * Builds the customers' and suppliers' menus and runs their commands, plus the due dates and the
 * card of a single invoice. Both sides share one implementation: a bool, true for suppliers, picks
 * the menu and, through sideOf, the parameters within DatiBaseConta. List commands pass
 * chiediGruppo, give the parameters to ClientiFornitori and show the resulting table with
 * showInvoiceTable; print commands hand a creator and favourites to ShowReport. Settings are
 * edited on a copy and written back with SetDatiBase, whereas the invoice list uses the engine's
 * own parameters. Menu texts come from retranslateCustomerSupplierMenus, which needs the menus
 * built first.
 */
#include "ui/kivapp/contbase/contabasewindow.h"

#include "base/document/ipreferiti.h"
#include "base/document/kivcartella.h"
#include "base/services/apptext.h"
#include "base/tables/colonnevistecontainer.h"
#include "base/tables/kdtabdati.h"
#include "base/undo/contenitoreundo.h"
#include "base/undo/operazioneundo.h"
#include "kivapp/contbase/contbase.h"
#include "kivapp/contbase/datibaseconta.h"
#include "kivapp/contbase/journal/clientifornitori.h"
#include "kivapp/contbase/journal/journaltransactions.h"
#include "kivapp/contbase/parametri/clienti_parametri.h"
#include "kivapp/contbase/parametri/fornitori_parametri.h"
#include "kivapp/invoices/clientifornitorimsg.h"
#include "ui/dialogs/kivmessagebox.h"
#include "ui/kivapp/invoices/dlgimpostazioniclientifornitori.h"
#include "ui/kivapp/invoices/dlgschedaclientifornitori.h"
#include "ui/kivapp/invoices/stampeclienti_creator.h"

#include <QAction>
#include <QMenu>

#include <memory>

namespace {

constexpr int ncdDocInvoice = 1031;
constexpr int vistaBase = 1;
// Must match the table that the engine's VisualizzaScadenze fills, because ScadenzeVisualizza
// fetches it by this id afterwards.
constexpr int idScadenze = 1000;

// Returns a reference into dati, so writing through it changes the object passed in: the live
// settings when given motore->datiBaseConta, a private copy in impostazioni. The reference must
// not outlive dati.
ClientiFornitori_Parametri& sideOf(DatiBaseConta& dati, bool fornitori)
{
    if (fornitori)
        return dati.Fornitori;
    return dati.Clienti;
}

} // namespace

// Without an Accounting menu nothing is created and the action pointers stay null, which
// retranslateCustomerSupplierMenus checks for. Actions start with empty texts and get fixed object
// names, for example "clienti" + "Menu" gives "clientiMenu", which do not change with the
// language.
void ContaBaseWindow::addCustomerSupplierMenus()
{
    if (!accountingMenu)
        return;
    for (const bool fornitori : { false, true }) {
        SideMenu& lato = fornitori ? fornitoriMenu : clientiMenu;
        const QString prefisso
            = fornitori ? QStringLiteral("fornitori") : QStringLiteral("clienti");
        lato.menu = accountingMenu->addMenu(QString());
        lato.menu->setObjectName(prefisso + QStringLiteral("Menu"));
        lato.impostazioni = lato.menu->addAction(QString());
        lato.impostazioni->setObjectName(prefisso + QStringLiteral("ImpostazioniAction"));
        // The lambdas capture fornitori by value because they run long after the loop variable is
        // gone.
        connect(lato.impostazioni, &QAction::triggered, this,
            [this, fornitori]() { impostazioni(fornitori); });
        lato.fatture = lato.menu->addAction(QString());
        lato.fatture->setObjectName(prefisso + QStringLiteral("EstrattoAction"));
        connect(lato.fatture, &QAction::triggered, this,
            [this, fornitori]() { estratto(fornitori, 1); });
        lato.aperte = lato.menu->addAction(QString());
        lato.aperte->setObjectName(prefisso + QStringLiteral("FattureAperteAction"));
        connect(lato.aperte, &QAction::triggered, this,
            [this, fornitori]() { fattureAperte(fornitori, false); });
        lato.scadenze = lato.menu->addAction(QString());
        lato.scadenze->setObjectName(prefisso + QStringLiteral("ScadenzeAction"));
        connect(lato.scadenze, &QAction::triggered, this,
            [this, fornitori]() { fattureAperte(fornitori, true); });
        // The print commands exist for customers alone, so these three pointers stay null in
        // fornitoriMenu and have to be tested before use.
        if (!fornitori) {
            lato.stampaEstratti = lato.menu->addAction(QString());
            lato.stampaEstratti->setObjectName(QStringLiteral("clientiStampaEstrattiAction"));
            connect(lato.stampaEstratti, &QAction::triggered, this,
                [this]() { Clienti_StampaEstratti(QString(), VisualizzaConDialogo); });
            lato.stampaFatture = lato.menu->addAction(QString());
            lato.stampaFatture->setObjectName(QStringLiteral("clientiStampaFattureAction"));
            connect(lato.stampaFatture, &QAction::triggered, this,
                [this]() { Clienti_StampaFatture(QString(), VisualizzaConDialogo); });
            lato.stampaRichiami = lato.menu->addAction(QString());
            lato.stampaRichiami->setObjectName(QStringLiteral("clientiStampaRichiamiAction"));
            connect(lato.stampaRichiami, &QAction::triggered, this,
                [this]() { Clienti_StampaRichiami(QString(), VisualizzaConDialogo); });
        }
    }
    // The due dates of every transaction, customer's, supplier's or other.
    scadenzeAction = accountingMenu->addAction(QString());
    scadenzeAction->setObjectName(QStringLiteral("scadenzeAction"));
    connect(scadenzeAction, &QAction::triggered, this, &ContaBaseWindow::ScadenzeVisualizza);
}

void ContaBaseWindow::retranslateCustomerSupplierMenus()
{
    for (const bool fornitori : { false, true }) {
        const SideMenu& lato = fornitori ? fornitoriMenu : clientiMenu;
        if (!lato.menu)
            continue;
        lato.menu->setTitle(fornitori ? tr("&Suppliers") : tr("&Customers"));
        lato.impostazioni->setText(tr("&Settings..."));
        lato.fatture->setText(tr("&Invoices..."));
        lato.aperte->setText(tr("&Open invoices"));
        lato.scadenze->setText(tr("Open invoices by &due date"));
        if (lato.stampaEstratti)
            lato.stampaEstratti->setText(tr("Print s&tatements..."));
        if (lato.stampaFatture)
            lato.stampaFatture->setText(tr("Print i&nvoices..."));
        if (lato.stampaRichiami)
            lato.stampaRichiami->setText(tr("Print payment &reminders..."));
    }
    if (scadenzeAction)
        scadenzeAction->setText(tr("Du&e dates"));
}

bool ContaBaseWindow::Clienti_Impostazioni()
{
    return impostazioni(false);
}

bool ContaBaseWindow::Fornitori_Impostazioni()
{
    return impostazioni(true);
}

bool ContaBaseWindow::Clienti_Estratto(int showDialog)
{
    return estratto(false, showDialog);
}

bool ContaBaseWindow::Fornitori_Estratto(int showDialog)
{
    return estratto(true, showDialog);
}

bool ContaBaseWindow::Clienti_FattureAperte()
{
    return fattureAperte(false, false);
}

bool ContaBaseWindow::Fornitori_FattureAperte()
{
    return fattureAperte(true, false);
}

bool ContaBaseWindow::Clienti_FattureAperteScadenza()
{
    return fattureAperte(false, true);
}

bool ContaBaseWindow::Fornitori_FattureAperteScadenza()
{
    return fattureAperte(true, true);
}

bool ContaBaseWindow::ScadenzeVisualizza()
{
    ContBase* motore = GetContBase();
    KivCartella* cartella = GetKivCartella();
    // VisualizzaScadenze has to succeed before the table is fetched, since it prepares the rows
    // shown below; when it returns false no table is opened.
    if (!motore || !cartella || !motore->VisualizzaScadenze())
        return false;
    KDTabDati* tabella = cartella->GetTabDati(idScadenze);
    if (!tabella)
        return false;
    // Extractions share the table: their favourite does not describe these rows.
    tabella->ClearPreferiti();
    ShowKivDataUnit(tabella);
    return true;
}

// The three print commands differ in their creator, in the key of their favourites and in the
// title. The key is a fixed literal, while the title is translated. ShowReport receives both
// objects as shared pointers, so they live as long as something still holds them.
bool ContaBaseWindow::Clienti_StampaEstratti(QString nome, VisualizzaFlags flag)
{
    ContBase* motore = GetContBase();
    if (!motore || !chiediGruppo(false))
        return false;
    QSharedPointer<IReportCreator> creator(new StampaEstratti_Creator(motore));
    QSharedPointer<IPreferiti> preferiti(new IPreferiti(
        GetKivCartella(), QStringLiteral("StampaEstratti_Parametri"), tr("Print statements")));
    return ShowReport(creator, preferiti, nome, flag);
}

bool ContaBaseWindow::Clienti_StampaFatture(QString nome, VisualizzaFlags flag, QStringList fatture)
{
    ContBase* motore = GetContBase();
    if (!motore || !chiediGruppo(false))
        return false;
    // The invoice numbers go to the creator; the menu passes none, as the parameter defaults to an
    // empty list.
    QSharedPointer<IReportCreator> creator(new StampaFatture_Creator(motore, fatture));
    QSharedPointer<IPreferiti> preferiti(new IPreferiti(
        GetKivCartella(), QStringLiteral("StampaFatture_Parametri"), tr("Print invoices")));
    return ShowReport(creator, preferiti, nome, flag);
}

bool ContaBaseWindow::Clienti_StampaRichiami(QString nome, VisualizzaFlags flag)
{
    ContBase* motore = GetContBase();
    if (!motore || !chiediGruppo(false))
        return false;
    QSharedPointer<IReportCreator> creator(new StampaRichiami_Creator(motore));
    QSharedPointer<IPreferiti> preferiti(new IPreferiti(GetKivCartella(),
        QStringLiteral("StampaRichiami_Parametri"), tr("Print payment reminders")));
    return ShowReport(creator, preferiti, nome, flag);
}

bool ContaBaseWindow::impostazioni(bool fornitori)
{
    ContBase* motore = GetContBase();
    KivCartella* cartella = GetKivCartella();
    if (!motore || !cartella)
        return false;
    // The dialog edits this copy through parametri, so leaving it without OK keeps the engine's
    // data as they were.
    DatiBaseConta copia = motore->datiBaseConta;
    ClientiFornitori_Parametri& parametri = sideOf(copia, fornitori);
    DlgImpostazioniClientiFornitori dialogo(motore, parametri, this);
    if (dialogo.exec() != 1)
        return false;
    // Stays null while undo is inactive. The changes to the base data are then applied without an
    // undo step, and the column below is left as it is.
    std::unique_ptr<ContenitoreUndo> comando;
    if (cartella->GetStoriaUndo().isActiveUndo())
        comando = std::make_unique<ContenitoreUndo>(
            cartella, AppText(AppText::UNDO_MODIFICADATIBASE, -1));
    // The first group chosen shows the invoice number in the transactions,
    // where it is entered.
    const bool primoGruppo = sideOf(motore->datiBaseConta, fornitori).csGruppo.isEmpty()
        && !parametri.csGruppo.isEmpty();
    KDTabDati* movimenti = motore->tabMov;
    if (primoGruppo && comando && movimenti
        && !movimenti->GetVisteList()
                .GetVista(vistaBase)
                .GetColonnaByNcd(ncdDocInvoice)
                .IsVisible()) {
        // The column views are saved into the undo operation before the column is made visible;
        // saved afterwards, undo would restore the changed view.
        OperazioneUndo* op = comando->AddUndo(TipoOpUndo::Other, movimenti);
        op->visteListSalvata = std::make_unique<ColonneVisteContainer>(movimenti->GetVisteList());
        movimenti->NotifyViewBeginResetTable();
        movimenti->GetVisteList().SetColonnaVisibileInVista(vistaBase, ncdDocInvoice, true);
        movimenti->NotifyViewEndResetTable(false);
    }
    // The column change and the new base data go into the same command, so one undo reverts both.
    // The file's general base data are passed on as they are; only the accounting part comes from
    // the copy.
    motore->SetDatiBase(cartella->GetDatiBase(), copia, comando.get());
    // The history takes over the command here, hence release(); comando must not be used after
    // this point.
    if (comando)
        cartella->GetStoriaUndo().AggiungiRilasciaOperazioneUndo(comando.release());
    cartella->SetModified(true);
    // The group decides which accounts count as customers or suppliers, so a list of open invoices
    // made with the old settings no longer holds.
    motore->listaFattureAperteValida = false;
    return true;
}

// Returns true at once when the group is set. Yes and No both let the command go on, and the
// result of the settings dialog is not looked at, so callers can still proceed with an empty
// group. A missing engine also gives true, which is why callers test the engine first.
bool ContaBaseWindow::chiediGruppo(bool fornitori)
{
    ContBase* motore = GetContBase();
    if (!motore || !sideOf(motore->datiBaseConta, fornitori).csGruppo.isEmpty())
        return true;
    const QMessageBox::StandardButton risposta = KivMessageBox::Question(
        ClientiFornitoriMsg(fornitori ? ClientiFornitoriMsg::wrnMancaGruppoFornitori
                                      : ClientiFornitoriMsg::wrnMancaGruppoClienti,
            -1),
        this);
    if (risposta == QMessageBox::Yes)
        impostazioni(fornitori);
    return risposta == QMessageBox::Yes || risposta == QMessageBox::No;
}

// Accepts null so that callers can pass on whatever the register returned and report failure
// themselves. The favourite is set before showing, so the table no longer carries the one of an
// earlier extraction.
void ContaBaseWindow::showInvoiceTable(KDTabDati* tabella, bool fornitori)
{
    if (!tabella)
        return;
    tabella->SetPreferiti(
        fornitori ? QStringLiteral("SuppliersInvoices") : QStringLiteral("CurtomersInvoices"),
        QString());
    ShowKivDataUnit(tabella);
}

bool ContaBaseWindow::estratto(bool fornitori, int showDialog)
{
    ContBase* motore = GetContBase();
    KivCartella* cartella = GetKivCartella();
    if (!motore || !cartella || !chiediGruppo(fornitori))
        return false;
    // A reference to the engine's own parameters, not a copy: what the dialog changes stays in the
    // book for the next call, without an undo step. That is why the file is marked as modified
    // after the dialog is accepted.
    ClientiFornitori_Parametri& parametri = sideOf(motore->datiBaseConta, fornitori);
    if (showDialog) {
        DlgSchedaClientiFornitori dialogo(motore, parametri, this);
        if (dialogo.exec() != QDialog::Accepted)
            return false;
        cartella->SetModified(true);
    }
    ClientiFornitori registro(motore, parametri);
    // stampaEstratto selects the balance detail; otherwise the open-invoice table is built,
    // limited by soloFattureScadute. The grouping by account is removed afterwards, on the
    // finished table.
    KDTabDati* tabella = parametri.stampaEstratto
        ? registro.GetTabCustomerBalanceDetail()
        : registro.GetTabOpenInvoices(true, parametri.soloFattureScadute);
    if (tabella && parametri.removeGroupbyCustomer)
        registro.RemoveGroupByAccount(tabella);
    showInvoiceTable(tabella, fornitori);
    return tabella != nullptr;
}

// Uses the saved parameters without a dialog. perScadenza chooses the aging table; the plain list
// passes false for both options, so the overdue filter saved for estratto has no effect here.
bool ContaBaseWindow::fattureAperte(bool fornitori, bool perScadenza)
{
    ContBase* motore = GetContBase();
    if (!motore || !chiediGruppo(fornitori))
        return false;
    ClientiFornitori registro(motore, sideOf(motore->datiBaseConta, fornitori));
    KDTabDati* tabella
        = perScadenza ? registro.GetTabAgingDetail() : registro.GetTabOpenInvoices(false, false);
    showInvoiceTable(tabella, fornitori);
    return tabella != nullptr;
}

bool ContaBaseWindow::SchedaFatturaVisualizza(const QString& fattura)
{
    ContBase* motore = GetContBase();
    if (!motore || fattura.isEmpty())
        return false;
    DatiBaseConta& dati = motore->datiBaseConta;
    if (dati.Clienti.csGruppo.isEmpty() && dati.Fornitori.csGruppo.isEmpty()) {
        KivMessageBox::Information(
            ClientiFornitoriMsg(ClientiFornitoriMsg::wrnMancanoGruppi, -1), this);
        return false;
    }
    // Customers are tried first and the first side with rows wins: a number present on both sides
    // opens the customer's card. A side without a group is skipped, and the last message appears
    // when neither side yields rows.
    for (const bool fornitori : { false, true }) {
        const ClientiFornitori_Parametri& lato = sideOf(dati, fornitori);
        if (lato.csGruppo.isEmpty())
            continue;
        // A copy: the card's filter is no setting of the file.
        std::unique_ptr<ClientiFornitori_Parametri> parametri = fornitori
            ? std::unique_ptr<ClientiFornitori_Parametri>(new Fornitori_Parametri)
            : std::unique_ptr<ClientiFornitori_Parametri>(new Clienti_Parametri);
        *parametri = lato;
        // The account is still unknown, so the search goes by invoice number alone. It is taken
        // from the first row found, further down, before the parameters are passed to
        // SchedaFattura_SetInfo.
        parametri->filtraSingoloConto = false;
        parametri->filtraSingoloDocumento = true;
        parametri->csSingoloDocumento = fattura;
        ClientiFornitori registro(motore, *parametri);
        RigaList righe = registro.GetRigaListInvoiceDetails();
        // Also guards at(0) below, which needs at least one row.
        if (righe.count() == 0)
            continue;
        parametri->csSingoloConto = righe.at(0)->CampoDatiGetString(JournalTransactions::JAccount);
        KDTabDati* tabella = motore->CreateUnitFatture();
        if (!tabella)
            return false;
        tabella->NotifyViewBeginResetTable();
        RigaList* lista = tabella->GetRigheMap(KDTabDati::ListaBase);
        for (const auto& riga : righe.listaRighe) {
            // Works on a copy, so the style is set without touching the register's row. A row
            // whose total level is 0 or higher gets style 1024; one with level -1 gets 0.
            TipoRiga copia = *riga;
            copia.stileNr = ClientiFornitori::GetLivelloTotale(copia) >= 0 ? 1024 : 0;
            lista->AddRiga(copia, true);
        }
        tabella->NotifyViewEndResetTable(false);
        motore->SchedaFattura_SetInfo(*parametri, tabella);
        ShowKivDataUnit(tabella);
        return true;
    }
    KivMessageBox::Information(
        ClientiFornitoriMsg(ClientiFornitoriMsg::wrnContoNonAppartieneAlGruppo, -1), this);
    return false;
}
