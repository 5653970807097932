/*
 * Runs the commands of the fixed-asset window. Construction creates the actions, then the menus
 * that hold them, then the texts; afterwards the engine commands fetch the engine through
 * GetFAssets at each call and stop when it is null. RegistraDialoghi works in the other direction,
 * handing the engine side functions with which it can open dialogs of the user interface.
 */
#include "ui/kivapp/flex/fassetsbasewindow.h"

#include "base/app/pr2app.h"
#include "base/document/kivcartella.h"
#include "base/services/appmsg.h"
#include "base/services/toolmgr.h"
#include "base/services/waittool.h"
#include "base/services/waittoolaccess.h"
#include "base/tables/appextention.h"
#include "kivapp/flex/fassets.h"
#include "kivapp/flex/fassetsdialoghi.h"
#include "portal/helpmgr.h"
#include "system/cdate.h"
#include "system/cstringnumero.h"
#include "ui/desktop/kivkeysequence.h"
#include "ui/dialogs/inputdialog.h"
#include "ui/kivapp/contbase/dlgsoloperiodo.h"
#include "ui/report/dlgprintpreview2.h"
#include "ui/tableview/kivunitview.h"
#include "ui/tableview/tabdatiview.h"

#include <QAction>
#include <QMenu>

FAssetsBaseWindow::FAssetsBaseWindow(KivCartella* cartella, QWidget* parent, Qt::WindowFlags flags)
    : FlexBaseWindow(cartella, parent, flags)
{
    // The order matters: the menus insert the actions, so these must exist first. The class name
    // before each call states which version runs, as a constructor cannot reach the overrides of a
    // derived class.
    FAssetsBaseWindow::CreateActions();
    FAssetsBaseWindow::CreateMenues();
    FAssetsBaseWindow::retranslateUi();
}

void FAssetsBaseWindow::RegistraDialoghi()
{
    // The two functions use no dialog class in their signatures, so the engine side can ask for a
    // period or show a report without knowing which dialog does it.
    FAssetsDialoghi::Registra(
        [](DatiSelezionaPeriodo& periodo, const DatiSelezionaPeriodo& intero,
            const QString& titolo) {
            DlgSoloPeriodo dialogo(periodo, intero, titolo, nullptr);
            // The period is copied back only on acceptance, for which exec returns 1; otherwise
            // the caller gets false.
            if (dialogo.exec() != 1)
                return false;
            periodo = dialogo.getDatiPeriodo();
            return true;
        },
        [](QSharedPointer<Report::DocumentNode> documento,
            QSharedPointer<Report::CssStyleSheet> stile, const QString& cartella) {
            DlgPrintPreview2::showPreview(documento, stile, cartella);
        });
}

FAssets* FAssetsBaseWindow::GetFAssets() const
{
    return qobject_cast<FAssets*>(GetKivAction());
}

void FAssetsBaseWindow::CreateActions()
{
    actionRicalcolaTutto = new QAction(this);
    actionRicalcolaTutto->setShortcut(kivKeySequence::get(kivKeySequence::RecheckGlobal));
    actionRicalcolaTutto->setIcon(Pr2App::GetActionIcons(QLatin1String("rectutto")));
    // Reached from the keyboard in this window even while no menu shows it.
    actionRicalcolaTutto->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    // Qt applies the shortcut context to the widgets an action was added to, so the window itself
    // must hold the action for the key to work here.
    addAction(actionRicalcolaTutto);
    connect(actionRicalcolaTutto, &QAction::triggered, this,
        &FAssetsBaseWindow::RicontrollaContabilita);
    actionArchiviaDati = new QAction(this);
    connect(actionArchiviaDati, &QAction::triggered, this, &FAssetsBaseWindow::Archivia_Dati);
    actionArchiviaVisualizzaTabella = new QAction(this);
    connect(actionArchiviaVisualizzaTabella, &QAction::triggered, this,
        &FAssetsBaseWindow::Archivia_VisualizzaTabella);
    actionCreateAmortisationRows = new QAction(this);
    connect(actionCreateAmortisationRows, &QAction::triggered, this,
        &FAssetsBaseWindow::CreateAmortisationRows);
    actionShowJournal = new QAction(this);
    connect(actionShowJournal, &QAction::triggered, this, &FAssetsBaseWindow::ShowJournal);
    actionShowItemsReport = new QAction(this);
    connect(actionShowItemsReport, &QAction::triggered, this, &FAssetsBaseWindow::ShowItemsReport);
}

void FAssetsBaseWindow::CreateMenues()
{
    // Emptied first, so that a repeated call would not list earlier menus beside the new ones.
    applicationMenus.clear();
    menuUtilities = new QMenu(this);
    menuUtilities->addAction(actionRicalcolaTutto);
    menuUtilities->addAction(actionCreateAmortisationRows);
    menuUtilities->addSeparator();
    menuUtilities->addAction(actionShowJournal);
    menuUtilities->addAction(actionShowItemsReport);
    menuArchivio = new QMenu(this);
    menuArchivio->addAction(actionArchiviaDati);
    menuArchivio->addAction(actionArchiviaVisualizzaTabella);
    menuUtilities->addMenu(menuArchivio);
    applicationMenus.append(menuUtilities);
    aggiungiMenuEtichette();
}

void FAssetsBaseWindow::retranslateUi()
{
    FlexBaseWindow::retranslateUi();
    if (actionCreateAmortisationRows)
        actionCreateAmortisationRows->setText(tr("&Create amortisation rows"));
    if (actionShowJournal)
        actionShowJournal->setText(tr("&Show Journal"));
    if (actionShowItemsReport)
        actionShowItemsReport->setText(tr("&Show items report"));
}

void FAssetsBaseWindow::RicontrollaContabilita()
{
    FAssets* motore = GetFAssets();
    if (!motore)
        return;
    // A cell still being edited is committed first, so that its new value takes part in the
    // recalculation.
    if (TabDatiView* vista = CurrentTabDatiView())
        vista->CloseAndCommitEditor();
    // Lives until the function returns, so it spans both the recalculation and the signal after
    // it.
    WaitToolAccess attesa(AppMsg(AppMsg::RICALCOLOINCORSO, -1), 1);
    motore->RicalcolaTutto();
    emit currentChanged();
}

void FAssetsBaseWindow::Archivia_Dati()
{
    Archivia_DatiTabella();
}

void FAssetsBaseWindow::AggiornaActions()
{
    FlexBaseWindow::AggiornaActions();
    // A missing wait tool counts as not running and leaves the action enabled.
    if (actionRicalcolaTutto)
        actionRicalcolaTutto->setEnabled(!(ToolMgr::waitTool && ToolMgr::waitTool->Running()));
}

QDate FAssetsBaseWindow::DataAmmortamentoProposta() const
{
    FAssets* motore = GetFAssets();
    // An empty text covers both a missing engine and a table without dates. A latest date in 2023
    // gives 31 December 2024; an empty text gives 31 December of the current year.
    const QString ultima
        = motore ? AppExtention::GetDateMax(motore->tabTransactions, 3400) : QString();
    const int anno = ultima.isEmpty() ? QDate::currentDate().year() : CDate::GetAnno(ultima) + 1;
    return QDate(anno, 12, 31);
}

void FAssetsBaseWindow::CreateAmortisationRows()
{
    FAssets* motore = GetFAssets();
    if (!motore)
        return;
    // The variable carries the proposal into the dialog and the chosen date out of it; a cancelled
    // dialog ends the command before the engine is called.
    QDate data = DataAmmortamentoProposta();
    if (!InputDialog::InputDate(QStringLiteral("Insert date"), data, QDate(), QDate(), nullptr))
        return;
    motore->CreateAmortisationRows(CStringNumero::ConvFromQDate(data), false);
}

void FAssetsBaseWindow::ShowJournal()
{
    FAssets* motore = GetFAssets();
    // The journal table is brought into view only when the engine reports success, so a failed run
    // leaves the current view in place.
    if (motore && motore->ShowJournal())
        ShowKivDataUnit(FAssets::IdJournal, -1, 0);
}

void FAssetsBaseWindow::ShowItemsReport()
{
    // The result is not examined and no table is opened from here, unlike for the journal.
    if (FAssets* motore = GetFAssets())
        motore->ShowItemsReport();
}

QString FAssetsBaseWindow::AssetsHelpTopic() const
{
    KivUnitView* vista = CurrentKivUnitView();
    // A view may exist without a data unit, so both are tested before the name is read.
    if (!vista || !vista->GetKivDataUnit())
        return QString();
    return QStringLiteral("assets::%1").arg(vista->GetKivDataUnit()->GetNameXML());
}

bool FAssetsBaseWindow::OpenHelp()
{
    KivUnitView* vista = CurrentKivUnitView();
    // The view's own help comes first; the topic is looked up only when the view returns false.
    // The method returns true in every case, even with no view or an empty topic.
    if (vista && !vista->OpenHelp()) {
        const QString argomento = AssetsHelpTopic();
        if (!argomento.isEmpty())
            HelpMgr::ShowTopic(argomento);
    }
    return true;
}
