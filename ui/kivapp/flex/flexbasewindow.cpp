/*
 * Holds what the flexible-table windows share: helpers that make actions and menus, the texts for
 * them, the label favourites, help and the archive dialogs. A concrete window calls the helpers
 * from its own creation methods, actions before menus, and members it never makes stay null.
 * Commands run from an action to a slot, which fetches the engine through GetFlex and stops when
 * there is none. Both archive slots fill their dialog from one list builder, whose entries carry
 * the table id as key.
 */
#include "ui/kivapp/flex/flexbasewindow.h"

#include "base/app/pr2app.h"
#include "base/document/kivcartella.h"
#include "base/tables/kdtabdati.h"
#include "base/values/contcampo.h"
#include "base/values/listacontcampo.h"
#include "kivapp/flex/flex.h"
#include "ui/desktop/kivkeysequence.h"
#include "ui/dialogs/dlginputboxlista.h"
#include "ui/kivapp/filtri/menuaddonsetichette.h"
#include "ui/kivapp/flex/etichettecreator.h"
#include "ui/tableview/kivunitview.h"
#include "ui/tableview/tabdatiview.h"

#include <QAction>
#include <QMenu>

namespace {

// The tables with the archived-date column, with rows to archive when asked.
ListaContCampo tabelleArchivio(Flex* motore, KivCartella* documento, bool soloConRighe)
{
    ListaContCampo lista;
    for (KDTabDati* tabella : documento->GetTabDatiList(true, false)) {
        if (!tabella->ExistColonna(200))
            continue;
        // Passing false keeps tables with nothing left to archive in the list, so their earlier
        // archive can still be opened.
        if (soloConRighe && motore->ArchiviaDatiTabella_GetRigheDaArchiviare(tabella).isEmpty())
            continue;
        ContCampo voce;
        // The id travels as text and is the key read back from the dialog; both callers turn it
        // into a number again.
        voce.CampoDatiSet(ListaContCampo::NcdReturnValue, QString::number(tabella->GetId()));
        voce.CampoDatiSet(3, tabella->GetHeader());
        lista.AddContCampo(voce);
    }
    return lista;
}

} // namespace

FlexBaseWindow::FlexBaseWindow(KivCartella* cartella, QWidget* parent, Qt::WindowFlags flags)
    : KivDataWindow(cartella, parent, flags)
{
}

FlexBaseWindow::~FlexBaseWindow()
{
    // Null in a window that never called aggiungiMenuEtichette; delete then does nothing.
    delete menuEtichette;
}

// Only returns the action: the caller must store it in actionRicalcolaTutto, or retranslateUi
// leaves it without a text.
QAction* FlexBaseWindow::creaActionRicalcolaTutto(int sequenza)
{
    auto* azione = new QAction(this);
    azione->setShortcut(kivKeySequence::get(sequenza));
    azione->setIcon(Pr2App::GetActionIcons(QLatin1String("rectutto")));
    // The slot is virtual, so the connection made here reaches the override of the concrete
    // window.
    connect(azione, &QAction::triggered, this, &FlexBaseWindow::RicalcolaTutto);
    // Reached from the keyboard in this window even while no menu shows it.
    azione->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    // Having the window as parent does not add the action to it; without this call the shortcut
    // would depend on the widgets that show the action.
    addAction(azione);
    return azione;
}

void FlexBaseWindow::creaActionsArchivio()
{
    actionArchiviaDatiTabella = new QAction(this);
    connect(actionArchiviaDatiTabella, &QAction::triggered, this,
        &FlexBaseWindow::Archivia_DatiTabella);
    actionArchiviaVisualizzaTabella = new QAction(this);
    connect(actionArchiviaVisualizzaTabella, &QAction::triggered, this,
        &FlexBaseWindow::Archivia_VisualizzaTabella);
}

void FlexBaseWindow::aggiungiMenuArchivio()
{
    // Needs creaActionsArchivio to have run and menuUtilities to be made, since both are used
    // without a test.
    menuArchivio = new QMenu(this);
    menuArchivio->addAction(actionArchiviaDatiTabella);
    menuArchivio->addAction(actionArchiviaVisualizzaTabella);
    menuUtilities->addMenu(menuArchivio);
}

void FlexBaseWindow::aggiungiMenuEtichette()
{
    menuEtichette = new MenuAddonsEtichette(this, nullptr);
    addonsMenuItems.append(menuEtichette);
}

void FlexBaseWindow::retranslateUi()
{
    // Overrides call this version first, so a text they set afterwards wins, as with the recheck
    // text of the invoices window.
    KivDataWindow::retranslateUi();
    if (menuUtilities)
        menuUtilities->setTitle(tr("Utilities&1"));
    if (menuArchivio)
        menuArchivio->setTitle(tr("&Archive data"));
    if (actionRicalcolaTutto)
        actionRicalcolaTutto->setText(tr("&Recheck all..."));
    if (actionArchiviaDati)
        actionArchiviaDati->setText(tr("&Archive data..."));
    if (actionArchiviaDatiTabella)
        actionArchiviaDatiTabella->setText(tr("&Archive table data..."));
    if (actionArchiviaVisualizzaTabella)
        actionArchiviaVisualizzaTabella->setText(tr("&Show archived data..."));
    if (actionSortContatti)
        actionSortContatti->setText(tr("&Sort contacts by name"));
    if (menuEtichette)
        menuEtichette->retranslateUi();
}

Flex* FlexBaseWindow::GetFlex() const
{
    return qobject_cast<Flex*>(GetKivAction());
}

IParametriEditor* FlexBaseWindow::PreferitiGetEditor(QString id)
{
    if (!GetKivCartella())
        return nullptr;
    // Without a current view or table the label id is not refused but falls through to the base
    // window, like any other id.
    TabDatiView* vista = CurrentTabDatiView();
    if (id == QLatin1String("RubricaStampaEtichette") && vista) {
        KDTabDati* tabella = vista->GetTabDati();
        if (tabella)
            return new EtichetteCreator(GetKivAction(), tabella, vista->GetTabDatiSelection());
    }
    return KivDataWindow::PreferitiGetEditor(id);
}

bool FlexBaseWindow::PreferitiVisualizza(QString id, QString nome, VisualizzaFlags flags)
{
    if (id == QLatin1String("RubricaStampaEtichette")) {
        if (!menuEtichette)
            return false;
        menuEtichette->AnteprimaEtichetta(nome, flags);
        // True means that the id belongs to the labels menu; the outcome of the call above is not
        // reported.
        return true;
    }
    if (id == QLatin1String("RubricaFormatiEtichette")) {
        if (!menuEtichette)
            return false;
        menuEtichette->FormatiEtichetta(nome, flags);
        return true;
    }
    return KivDataWindow::PreferitiVisualizza(id, nome, flags);
}

QString FlexBaseWindow::HelpTopic() const
{
    KivUnitView* vista = CurrentKivUnitView();
    if (!vista || !vista->GetKivDataUnit())
        return QString();
    return QStringLiteral("flex::%1").arg(vista->GetKivDataUnit()->GetNameXML());
}

bool FlexBaseWindow::OpenHelp()
{
    return OpenHelpOfTable(QStringLiteral("flex"));
}

bool FlexBaseWindow::Archivia_DatiTabella()
{
    Flex* motore = GetFlex();
    // One test covers both cases: no engine and an engine without document each leave this null.
    KivCartella* documento = motore ? motore->GetCartella() : nullptr;
    if (!documento)
        return false;
    DlgInputBoxLista dialogo(
        QString(), tr("Archive table data"), QStringLiteral("FlexArchivia"), this);
    // No table is preselected: accepting without a choice archives nothing.
    dialogo.SetListaValori(tabelleArchivio(motore, documento, true));
    dialogo.SetConTestoInput(false);
    if (dialogo.exec() != QDialog::Accepted)
        return false;
    QList<KDTabDati*> scelte;
    // Keys that are not numbers, ids without a table and repeats are dropped: the keys 100, x and
    // 100 give one table at most.
    for (const QString& chiave : dialogo.ChiaviSelezionate()) {
        bool numero = false;
        const int id = chiave.toInt(&numero);
        KDTabDati* tabella = numero ? documento->GetTabDati(id) : nullptr;
        if (tabella && !scelte.contains(tabella))
            scelte.append(tabella);
    }
    // All chosen tables go in a single call, also when the list is empty; the signal below follows
    // whatever the result.
    const bool fatto = motore->ArchiviaDatiTabelle(scelte);
    emit currentChanged();
    return fatto;
}

bool FlexBaseWindow::Archivia_VisualizzaTabella()
{
    Flex* motore = GetFlex();
    KivCartella* documento = motore ? motore->GetCartella() : nullptr;
    if (!documento)
        return false;
    DlgInputBoxLista dialogo(
        QString(), tr("Show table's archived data "), QStringLiteral("FlexArchivia"), this);
    dialogo.SetListaValori(tabelleArchivio(motore, documento, false));
    dialogo.SetConTestoInput(false);
    // Here the first table is preselected, so accepting at once shows its archive, unlike in the
    // archiving dialog.
    dialogo.SetListaIndice(0);
    if (dialogo.exec() != QDialog::Accepted)
        return false;
    bool numero = false;
    const int id = dialogo.ChiaveScelta().toInt(&numero);
    // A key that is no number opens nothing, yet the result is true: false stands for a cancelled
    // dialog or a missing engine or document.
    if (!numero)
        return true;
    if (KDTabDati* archivio = documento->CreateTabDatiArchivio(id, 3))
        ShowKivDataUnit(archivio, -1, 0);
    return true;
}

void FlexBaseWindow::SortContattiPerCognomeNome()
{
    Flex* motore = GetFlex();
    // Sorts table 100 only, and leaves a document without it as it is.
    if (motore && motore->GetCartella() && motore->GetCartella()->GetTabDati(100))
        motore->SortContattiPerCognomeNome(motore->GetCartella()->GetTabDati(100));
}

void FlexBaseWindow::RicalcolaTutto()
{
    if (Flex* motore = GetFlex()) {
        motore->RicalcolaTutto();
        // Sent after the engine has finished, and not at all when there was no engine to recheck.
        emit currentChanged();
    }
}
