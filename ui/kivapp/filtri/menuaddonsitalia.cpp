/*
 * Builds the Italian menu from the state of the window's document and carries out its entries.
 * contDoppia() is the gate: AggiornaMenu uses it to decide what to offer, and each report slot
 * asks it again, since the document may have changed after the menu was made. The VAT slots wrap a
 * report creator around the engine and freshly loaded taxpayer data and leave the dialog and
 * preview to mostraReport. The journal takes another path, becoming a table of the window instead
 * of a preview. Settings and taxpayer data live in the document's favourites, so the menu itself
 * holds nothing but its actions.
 */
#include "ui/kivapp/filtri/menuaddonsitalia.h"

#include "base/document/ipreferiti.h"
#include "base/document/kivcartella.h"
#include "base/tables/kdtabdati.h"
#include "base/tables/rigalist.h"
#include "base/tables/tiporiga.h"
#include "kivapp/contbase/parametri/singleentryjournal_param.h"
#include "kivapp/contbase/statements/singleentryjournal.h"
#include "kivapp/doppiaba/contdoppia.h"
#include "kivapp/filtri/addons/resourceaddonslibrary.h"
#include "kivapp/reportivaitalia/daticontribuente.h"
#include "ui/dialogs/modificheapplicateconnector.h"
#include "ui/documentwindow/actionpreferiti.h"
#include "ui/kivapp/contbase/singleentryjournaleditor.h"
#include "ui/kivapp/reportivaitalia/dlgivaitaliadaticontribuente.h"
#include "ui/kivapp/reportivaitalia/reportivaitaliacreator.h"
#include "ui/report/dlgprintpreview2.h"
#include "ui/tableview/tabdatiview.h"

#include <QAction>

namespace {

const QString idGiornale = QStringLiteral("SingleEntryJournal");

} // namespace

MenuAddonsItalia::MenuAddonsItalia(KivDataWindow* window, QWidget* parent)
    : MenuAddonsResource(
        QString::fromLatin1(ResourceAddonsLibrary::ITALY_VAT_QRC_PREFIX), window, parent)
{
    setObjectName(QStringLiteral("menuAddonsItalia"));
    retranslateUi();
}

// The submenu is a child of this menu and goes with it; the journal action was made without a
// parent and has no other owner here.
MenuAddonsItalia::~MenuAddonsItalia()
{
    delete actionLibroGiornale;
}

void MenuAddonsItalia::retranslateUi()
{
    setTitle(tr("Italy"));
}

// The one way to the engine. Null when the window has gone, has no document, or the document runs
// another engine; the class alone is not enough, as a ContDoppia whose IsDoppia() is false is
// refused too.
ContDoppia* MenuAddonsItalia::contDoppia() const
{
    KivDataWindow* finestra = GetKivDataWindow();
    KivCartella* cartella = finestra ? finestra->GetKivCartella() : nullptr;
    auto* motore = cartella ? qobject_cast<ContDoppia*>(cartella->GetKivAction()) : nullptr;
    return motore && motore->IsDoppia() ? motore : nullptr;
}

bool MenuAddonsItalia::IsCompatible()
{
    return contDoppia() != nullptr;
}

// clear() deletes the entries the menu owns, so the register and taxpayer actions die there, while
// the two totals actions die with their submenu.
void MenuAddonsItalia::rimuoviVoci()
{
    clear();
    // Neither is the menu's child action: clear() leaves them alive.
    delete menuClientiFornitori;
    delete actionLibroGiornale;
    // The pointers must not outlive their objects: AggiornaMenu may return before making new ones,
    // and the next rebuild or the destructor deletes actionLibroGiornale again, harmless only on
    // null.
    menuClientiFornitori = nullptr;
    actionLibroGiornale = nullptr;
    actionRegistriIva = nullptr;
    actionCFTotali = nullptr;
    actionCFDettaglio = nullptr;
    actionDatiContribuente = nullptr;
}

// Replaces the base version without calling it: the entries are made here in code, not listed from
// the module's resources.
void MenuAddonsItalia::AggiornaMenu()
{
    // Emptied before the engine is looked up, so a window whose document is no double-entry book
    // ends with an empty menu rather than the old entries.
    rimuoviVoci();
    ContDoppia* motore = contDoppia();
    if (!motore)
        return;
    // Without a parent the favourites drop-down goes with the action.
    actionLibroGiornale = new ActionPreferiti(GetKivDataWindow(), idGiornale, nullptr);
    actionLibroGiornale->setText(QStringLiteral("&Libro giornale..."));
    // Without VAT the journal is the only entry and the other action pointers stay null; code that
    // uses them has to check.
    if (!motore->datiBaseConta.ConIva) {
        addAction(actionLibroGiornale);
        return;
    }
    actionRegistriIva = addAction(QStringLiteral("&Registri iva..."));
    menuClientiFornitori = new QMenu(QStringLiteral("&Clienti/fornitori"), this);
    actionCFTotali = menuClientiFornitori->addAction(QStringLiteral("&Totali..."));
    actionCFDettaglio
        = menuClientiFornitori->addAction(QStringLiteral("Riepilo&go aliquote IVA..."));
    addMenu(menuClientiFornitori);
    addAction(actionLibroGiornale);
    addSeparator();
    actionDatiContribuente = addAction(QStringLiteral("&Dati contribuente..."));
    addSeparator();
    // These connections end when rimuoviVoci deletes the actions, so repeated rebuilds never make
    // one click run a report twice.
    connect(actionRegistriIva, &QAction::triggered, this,
        &MenuAddonsItalia::ReportIvaItaliaRegistriIva);
    connect(actionCFTotali, &QAction::triggered, this, &MenuAddonsItalia::ReportIvaItaliaCFTotali);
    connect(actionCFDettaglio, &QAction::triggered, this,
        &MenuAddonsItalia::ReportIvaItaliaCFDettaglio);
    connect(actionDatiContribuente, &QAction::triggered, this,
        &MenuAddonsItalia::ReportIvaItaliaDatiContribuente);
}

// Reads the same favourites id and default favourite that ReportIvaItaliaDatiContribuente writes,
// so a report started after that dialog was accepted sees the new data.
QSharedPointer<DatiContribuente> MenuAddonsItalia::caricaDatiContribuente(ContDoppia* motore) const
{
    auto dati = QSharedPointer<DatiContribuente>::create();
    IPreferiti preferiti(motore->GetCartella(), QString::fromLatin1(DatiContribuente::ID_PREFERITI),
        QString::fromLatin1(DatiContribuente::DESCRIZIONE_PREFERITI));
    preferiti.GetParametriPreferito(QString::fromLatin1(IPreferiti::ID_PREFERITO_DEFAULT), *dati);
    return dati;
}

// The common path of the VAT reports: the creator brings its own favourites id and description, is
// loaded from the default favourite, and then lets the person change the settings. The preview
// opens only after the dialog was accepted.
bool MenuAddonsItalia::mostraReport(QSharedPointer<ReportIvaItaliaCreator> creator)
{
    KivCartella* cartella = creator->contabilita ? creator->contabilita->GetCartella() : nullptr;
    if (!cartella)
        return false;
    // Held by shared pointer, like the creator, because both are handed to the preview; a copy
    // kept there stays valid after this method returns.
    QSharedPointer<IPreferiti> preferiti(
        new IPreferiti(cartella, creator->GetIdPreferiti(), creator->GetDescrizionePreferiti()));
    QString id = QString::fromLatin1(IPreferiti::ID_PREFERITO_DEFAULT);
    creator->SetParametri(*preferiti, id);
    if (!creator->ModificaPreferito(*preferiti, id, GetKivDataWindow()))
        return false;
    // The same `id` variable has gone through the dialog, so the favourite marked as in use is the
    // one it holds afterwards.
    preferiti->SetPreferitoInUso(id);
    DlgPrintPreview2::showPreview(creator, preferiti, cartella->PathCartella());
    return true;
}

// The three report slots differ only in the creator they make. The engine must be checked first,
// as caricaDatiContribuente uses it without a test.
bool MenuAddonsItalia::ReportIvaItaliaRegistriIva()
{
    ContDoppia* motore = contDoppia();
    if (!motore)
        return false;
    return mostraReport(QSharedPointer<ReportIvaItaliaCreator>(
        new RegistriIvaItalia_Creator(motore, caricaDatiContribuente(motore))));
}

bool MenuAddonsItalia::ReportIvaItaliaCFTotali()
{
    ContDoppia* motore = contDoppia();
    if (!motore)
        return false;
    return mostraReport(QSharedPointer<ReportIvaItaliaCreator>(
        new ClientiFornitoriItalia_Totali_Creator(motore, caricaDatiContribuente(motore))));
}

bool MenuAddonsItalia::ReportIvaItaliaCFDettaglio()
{
    ContDoppia* motore = contDoppia();
    if (!motore)
        return false;
    return mostraReport(QSharedPointer<ReportIvaItaliaCreator>(
        new ClientiFornitoriItalia_Dettaglio_Creator(motore, caricaDatiContribuente(motore))));
}

bool MenuAddonsItalia::ReportIvaItaliaDatiContribuente()
{
    ContDoppia* motore = contDoppia();
    if (!motore)
        return false;
    // A local object: cancelling the dialog drops it, and the stored favourite stays as it was.
    DatiContribuente dati;
    IPreferiti preferiti(motore->GetCartella(), QString::fromLatin1(DatiContribuente::ID_PREFERITI),
        QString::fromLatin1(DatiContribuente::DESCRIZIONE_PREFERITI));
    const QString id = QString::fromLatin1(IPreferiti::ID_PREFERITO_DEFAULT);
    preferiti.GetParametriPreferito(id, dati);
    DlgIvaItaliaDatiContribuente dialogo(motore, dati, GetKivDataWindow());
    if (dialogo.exec() != QDialog::Accepted)
        return false;
    // The open tab page is remembered only on acceptance, and before Salva, so that it belongs to
    // the same save as the data.
    preferiti.SetLastPageIndex(dialogo.currentTabIndex());
    preferiti.SetParametriPreferito(id, dati);
    // Accepted is the answer, also when nothing changed to be saved.
    preferiti.Salva(true);
    return true;
}

// Two ways lead to the parameters: through the editor, or straight from the named favourite. Both
// meet at the favourite itself, which is read once the choice is settled; the table is then
// computed, protected and shown.
bool MenuAddonsItalia::ReportIvaItaliaLibroGiornale(
    QString nomePreferito, KivDataWindow::VisualizzaFlags flag)
{
    ContDoppia* motore = contDoppia();
    KivDataWindow* finestra = GetKivDataWindow();
    if (!motore || !finestra)
        return false;
    // An empty name is replaced at the start because it is used further down as well: for the
    // lookup and as the mark on the finished table.
    if (nomePreferito.isEmpty())
        nomePreferito = QString::fromLatin1(IPreferiti::ID_PREFERITO_DEFAULT);
    IPreferiti preferiti = motore->SingleEntryJournal_Preferiti();
    SingleEntryJournal_Param parametri;
    if (flag.testFlag(KivDataWindow::VisualizzaConDialogo)) {
        // Editor and relay live only in this block. The relay is declared second and so destroyed
        // first, while the editor it refers to still exists.
        SingleEntryJournalEditor editor(motore);
        // An Apply shows the journal again while the dialog stays open.
        const ModificheApplicateConnector relay(&preferiti, &editor, finestra);
        if (!editor.ModificaPreferito(preferiti, nomePreferito, finestra))
            return false;
    } else {
        // Without the dialog nobody confirms anything: the favourite is marked as in use and saved
        // at once.
        preferiti.SetPreferitoInUso(nomePreferito);
        preferiti.Salva(false);
    }
    // The dialog's OK has stored what the person accepted in the favourite.
    preferiti.GetParametriPreferito(nomePreferito, parametri);
    KDTabDati* tabella = SingleEntryJournal(motore, parametri).Calcola();
    // The engine has said why in the message panel; nothing to show.
    if (!tabella)
        return true;
    // Marked with its favourite before ShowKivDataUnit hands it to a view, whose parameters are
    // read from the favourites further down.
    tabella->SetPreferiti(preferiti.Id(), nomePreferito);
    // Computed rows: the person reads them, the next run replaces them. Set
    // in place: a copy of each row in and out would cost more than the mark.
    if (RigaList* righe = tabella->GetRigheMap(KDTabDati::ListaBase))
        for (const auto& riga : righe->listaRighe)
            riga->protezione = TipoRiga::Protetta;
    // The loop above protects the single rows that exist now; this protects the table as a whole.
    tabella->SetTabProtetta(true);
    TabDatiView* vista = finestra->ShowKivDataUnit(tabella, -1, 0);
    if (vista) {
        // Only a call flagged as coming from a favourite takes the SysKey step, and it comes
        // before the view parameters are read; those are read either way.
        if (flag.testFlag(KivDataWindow::VisualizzaDaPreferito))
            vista->SysKey_SetVaribiliConValoriSysKey();
        vista->LeggiParametriVisteDaiPreferiti();
    }
    return true;
}
