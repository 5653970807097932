/*
 * Offers two favourites drop-downs, one for printing labels and one for their formats, in place of
 * module scripts. Construction fills the menu and then gives a document without formats a starting
 * set of five. Previewing joins the current table selection with a print favourite, while format
 * editing works on the separate format favourites; both reach the engine through window and
 * document and stop quietly when one is missing.
 */
#include "ui/kivapp/filtri/menuaddonsetichette.h"

#include "base/document/ipreferiti.h"
#include "base/document/kivaction.h"
#include "base/document/kivcartella.h"
#include "base/services/appmsg.h"
#include "base/services/msgmgr.h"
#include "base/services/toolmgr.h"
#include "kivapp/filtri/addons/resourceaddonslibrary.h"
#include "kivapp/flex/strustampaetichette.h"
#include "system/langmodule.h"
#include "ui/documentwindow/actionpreferiti.h"
#include "ui/kivapp/flex/etichettecreator.h"
#include "ui/kivapp/flex/formatietichetteeditor.h"
#include "ui/report/dlgprintpreview2.h"
#include "ui/tableview/tabdatiview.h"
#include "base/models/tabviewselection.h"

#include <QSharedPointer>

namespace {

const QString idStampa = QStringLiteral("RubricaStampaEtichette");
const QString idFormati = QStringLiteral("RubricaFormatiEtichette");

// The values come in the order right, left, top, bottom, the same as the targets.
void margini(double& destra, double& sinistra, double& alto, double& basso, double d, double s,
    double a, double b)
{
    destra = d;
    sinistra = s;
    alto = a;
    basso = b;
}

} // namespace

MenuAddonsEtichette::MenuAddonsEtichette(KivDataWindow* window, QWidget* parent)
    : MenuAddonsResource(
        QString::fromLatin1(ResourceAddonsLibrary::LABELS_QRC_PREFIX), window, parent)
{
    setObjectName(QStringLiteral("menuAddonsEtichette"));
    retranslateUi();
    // During construction this reaches the version in this class, not one of a later subclass.
    AggiornaMenu();
    CreaEtichetteFormatiDefault();
}

MenuAddonsEtichette::~MenuAddonsEtichette()
{
    // These actions have no parent, so the menu does not own them and they must be deleted here.
    delete actionStampa;
    delete actionFormati;
}

void MenuAddonsEtichette::retranslateUi()
{
    setTitle(tr("Labels"));
    if (actionStampa)
        actionStampa->setText(tr("Print..."));
    if (actionFormati)
        actionFormati->setText(tr("Formats"));
}

void MenuAddonsEtichette::rimuoviVoci()
{
    // Clearing takes the two actions out of the menu without deleting them, as it does not own
    // them. The pointers are reset afterwards so that retranslateUi and the destructor never meet
    // a deleted action.
    clear();
    delete actionStampa;
    delete actionFormati;
    actionStampa = nullptr;
    actionFormati = nullptr;
}

void MenuAddonsEtichette::AggiornaMenu()
{
    // The module's own scripts are not offered here.
    rimuoviVoci();
    // Without a parent the favourites drop-down goes with the action.
    actionStampa = new ActionPreferiti(GetKivDataWindow(), idStampa, nullptr);
    actionFormati = new ActionPreferiti(GetKivDataWindow(), idFormati, nullptr);
    addAction(actionStampa);
    addAction(actionFormati);
    // Fresh actions get their texts here, so this must follow their creation.
    retranslateUi();
}

void MenuAddonsEtichette::CreaEtichetteFormatiDefault()
{
    KivDataWindow* finestra = GetKivDataWindow();
    KivCartella* cartella = finestra ? finestra->GetKivCartella() : nullptr;
    KivAction* motore = cartella ? cartella->GetKivAction() : nullptr;
    if (!motore)
        return;
    IPreferiti formati = motore->EtichetteFormati_Preferiti();
    const LangModule* lingua = cartella->LangCurrent();
    // One existing format is enough to leave the list alone, so the user's own formats are never
    // overwritten or mixed with these.
    if (formati.GetPreferitiCount() > 0 || !lingua)
        return;
    // Names are translated into the document's current language. QT_TRANSLATE_NOOP below merely
    // marks the literals for extraction; the lookup happens here, under the same context.
    const auto nome = [lingua](const char* testo) {
        return lingua->translate("MenuAddonsEtichette", testo, nullptr);
    };
    // One record through all five: each format changes only what differs
    // from the one before.
    StruStampaEtichette f;
    bool primo = true;
    // The first format saved also becomes the system default, so the order of the calls matters.
    const auto salva = [&](const QString& n) {
        formati.SetParametriPreferito(n, f);
        if (primo)
            formati.SetPreferitoDiSistema(n);
        primo = false;
    };
    const char* etichette = QT_TRANSLATE_NOOP("MenuAddonsEtichette", "Labels %1x%2");
    f.nrLabelOriz = 3;
    f.nrLabelVert = 8;
    margini(f.margineLabelDx, f.margineLabelSx, f.margineLabelAlto, f.margineLabelBasso, 50, 50, 50,
        50);
    f.isCenterTextOriz = false;
    f.isCenterTextVert = true;
    f.isLandscape = false;
    // Gives "Labels 3x8", across before down; the next one changes just the rows and becomes
    // "Labels 3x7".
    salva(nome(etichette).arg(f.nrLabelOriz).arg(f.nrLabelVert));
    f.nrLabelVert = 7;
    salva(nome(etichette).arg(f.nrLabelOriz).arg(f.nrLabelVert));
    // From here the sheet margins change too: right 200, left 1250, top 750, bottom 300. The label
    // margins of 50 and the vertical centring carry over from the first format.
    margini(f.margineFoglioDx, f.margineFoglioSx, f.margineFoglioAlto, f.margineFoglioBasso, 200,
        1250, 750, 300);
    f.nrLabelOriz = 1;
    f.nrLabelVert = 1;
    f.isLandscape = true;
    salva(nome(QT_TRANSLATE_NOOP("MenuAddonsEtichette", "Envelope C5")));
    margini(f.margineFoglioDx, f.margineFoglioSx, f.margineFoglioAlto, f.margineFoglioBasso, 200,
        700, 550, 200);
    // Still landscape with a single label, both inherited from the C5 envelope.
    salva(nome(QT_TRANSLATE_NOOP("MenuAddonsEtichette", "Envelope C6")));
    margini(f.margineFoglioDx, f.margineFoglioSx, f.margineFoglioAlto, f.margineFoglioBasso, 200,
        1250, 550, 2200);
    f.isLandscape = false;
    salva(nome(QT_TRANSLATE_NOOP("MenuAddonsEtichette", "Address on A4")));
    // Read before saving, so that a document unmodified until now is set back to unmodified, while
    // one with pending changes keeps its mark.
    const bool modificato = cartella->IsModified();
    formati.Salva(false);
    if (!modificato)
        cartella->SetModified(false);
}

void MenuAddonsEtichette::AnteprimaEtichetta(QString preferito, KivDataWindow::VisualizzaFlags flag)
{
    KivDataWindow* finestra = GetKivDataWindow();
    KivCartella* cartella = finestra ? finestra->GetKivCartella() : nullptr;
    KivAction* motore = cartella ? cartella->GetKivAction() : nullptr;
    TabDatiView* vista = motore ? finestra->CurrentTabDatiView() : nullptr;
    KDTabDati* tabella = vista ? vista->GetTabDati() : nullptr;
    if (!tabella)
        return;
    // Labels need one unbroken selection; otherwise a message is raised and no preview opens.
    if (!vista->GetTabViewSelection().isContiguos()) {
        if (ToolMgr::msgMgr)
            ToolMgr::msgMgr->Aggiungi(
                AppMsg(AppMsg::ERR_SELEZIONENONCONTIGUA, -1), static_cast<KivCartella*>(nullptr));
        return;
    }
    // Favourites and creator are shared because the preview receives both, and they can then
    // outlive this call.
    QSharedPointer<IPreferiti> preferiti(new IPreferiti(motore->Etichette_Preferiti()));
    QSharedPointer<EtichetteCreator> creator(
        new EtichetteCreator(motore, tabella, vista->GetTabDatiSelection()));
    if (preferito.isEmpty())
        preferito = QString::fromLatin1(IPreferiti::ID_PREFERITO_DEFAULT);
    creator->SetParametri(*preferiti, preferito);
    // The dialog appears only when the flag asks for it, and a refusal there ends the command
    // before the preview.
    if (flag.testFlag(KivDataWindow::VisualizzaConDialogo)
        && !creator->ModificaPreferito(*preferiti, preferito, finestra))
        return;
    preferiti->SetPreferitoInUso(preferito);
    DlgPrintPreview2::showPreview(creator, preferiti, cartella->PathCartella());
}

void MenuAddonsEtichette::FormatiEtichetta(QString preferito, KivDataWindow::VisualizzaFlags)
{
    KivDataWindow* finestra = GetKivDataWindow();
    KivCartella* cartella = finestra ? finestra->GetKivCartella() : nullptr;
    KivAction* motore = cartella ? cartella->GetKivAction() : nullptr;
    if (!motore)
        return;
    IPreferiti formati = motore->EtichetteFormati_Preferiti();
    // With no name given, editing starts from the system favourite, whereas the preview falls back
    // on the fixed default identifier.
    if (preferito.isEmpty())
        preferito = formati.GetPreferitoDiSistema();
    FormatiEtichetteEditor editor;
    // An edit that is not confirmed returns before anything is saved.
    if (!editor.ModificaPreferito(formati, preferito, finestra))
        return;
    formati.Salva(true);
}
