/*
 * Gives the address book window its commands and gathers e-mail addresses for the clipboard.
 * Recalculation and synchronisation go straight to the engine, while CopyEmail works on the
 * current view: it checks the selection, asks for a delimiter, then walks the rows and lets
 * EmailDellaRiga take the addresses out of each.
 */
#include "ui/kivapp/flex/fcontactsbasewindow.h"

#include "base/document/kivcartella.h"
#include "base/services/appmsg.h"
#include "base/services/msgmgr.h"
#include "base/services/toolmgr.h"
#include "base/services/waittoolaccess.h"
#include "base/tables/kdtabdati.h"
#include "base/tables/rigalist.h"
#include "base/tables/tiporiga.h"
#include "kivapp/flex/fcontacts.h"
#include "ui/kivapp/flex/dlgcopiaemail.h"
#include "ui/tableview/tabdatiview.h"
#include "base/models/tabviewselection.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QMainWindow>
#include <QMenu>
#include <QStatusBar>

FContactsBaseWindow::FContactsBaseWindow(
    KivCartella* cartella, QWidget* parent, Qt::WindowFlags flags)
    : FlexBaseWindow(cartella, parent, flags)
{
    // Actions first, as the menus insert them; texts last, as they are set only on objects that
    // exist.
    FContactsBaseWindow::CreateActions();
    FContactsBaseWindow::CreateMenus();
    FContactsBaseWindow::retranslateUi();
}

FContacts* FContactsBaseWindow::GetFContacts() const
{
    return qobject_cast<FContacts*>(GetKivAction());
}

void FContactsBaseWindow::CreateActions()
{
    actionRicalcolaTutto = creaActionRicalcolaTutto(0);
    creaActionsArchivio();
    actionGoogleSend = new QAction(this);
    connect(actionGoogleSend, &QAction::triggered, this, &FContactsBaseWindow::GoogleSend);
    actionGoogleDownload = new QAction(this);
    connect(actionGoogleDownload, &QAction::triggered, this, &FContactsBaseWindow::GoogleDownload);
    actionCopiaEmail = new QAction(this);
    connect(actionCopiaEmail, &QAction::triggered, this, &FContactsBaseWindow::CopyEmail);
}

void FContactsBaseWindow::CreateMenus()
{
    applicationMenus.clear();
    menuUtilities = new QMenu(this);
    menuUtilities->addAction(actionRicalcolaTutto);
    aggiungiMenuArchivio();
    menuGoogle = new QMenu(this);
    menuGoogle->addAction(actionGoogleDownload);
    menuGoogle->addAction(actionGoogleSend);
    menuUtilities->addMenu(menuGoogle);
    menuUtilities->addAction(actionCopiaEmail);
    applicationMenus.append(menuUtilities);
    aggiungiMenuEtichette();
}

void FContactsBaseWindow::retranslateUi()
{
    FlexBaseWindow::retranslateUi();
    if (menuGoogle)
        menuGoogle->setTitle(tr("S&ynchronize with Google..."));
    if (actionGoogleDownload)
        actionGoogleDownload->setText(tr("Download"));
    if (actionGoogleSend)
        actionGoogleSend->setText(tr("Send"));
    if (actionCopiaEmail)
        actionCopiaEmail->setText(tr("Copy email list..."));
}

void FContactsBaseWindow::RicalcolaTutto()
{
    if (FContacts* motore = GetFContacts()) {
        motore->RicalcolaTutto();
        // Sent once the engine is done, so that views refresh from the new values.
        emit currentChanged();
    }
}

void FContactsBaseWindow::GoogleDownload()
{
    // The engine receives this window as an argument, so the call must come while the window is
    // alive.
    if (FContacts* motore = GetFContacts())
        motore->GoogleDownload(this);
}

void FContactsBaseWindow::GoogleSend()
{
    if (FContacts* motore = GetFContacts())
        motore->GoogleSend(this);
}

QStringList FContactsBaseWindow::EmailDellaRiga(const TipoRiga& riga)
{
    QStringList indirizzi;
    // The order of the three fields is also the order of the result. A cell holding "home:
    // A;;work: B" splits into three parts and yields A and B, the empty middle part being dropped.
    for (int ncd : { 3187, 3188, 3189 }) {
        const QStringList parti = riga.CampoDatiGetString(ncd).split(QLatin1Char(';'));
        for (QString parte : parti) {
            // "work: a@b.ch" keeps the address only.
            const int duePunti = parte.indexOf(QLatin1Char(':'));
            // Only the first colon counts, and only with no "@" before it; a colon after the
            // address therefore does not cut the address off.
            if (duePunti >= 0 && !parte.left(duePunti).contains(QLatin1Char('@')))
                parte = parte.mid(duePunti + 1);
            // Trimmed after the prefix is removed, so that the space following the colon goes too.
            parte = parte.trimmed();
            if (!parte.isEmpty())
                indirizzi.append(parte);
        }
    }
    return indirizzi;
}

void FContactsBaseWindow::CopyEmail()
{
    TabDatiView* vista = CurrentTabDatiView();
    if (!vista)
        return;
    // The rows are later walked as one range from first to last, which would include unselected
    // rows if the selection had gaps.
    if (!vista->GetTabViewSelection().isContiguos()) {
        if (ToolMgr::msgMgr)
            ToolMgr::msgMgr->Aggiungi(
                AppMsg(AppMsg::ERR_SELEZIONENONCONTIGUA, -1), static_cast<KivCartella*>(nullptr));
        return;
    }
    KDTabDati* tabella = vista->GetTabDati();
    KivCartella* cartella = tabella ? tabella->GetCartella() : nullptr;
    if (!cartella)
        return;
    const TabDatiSelection selezione = vista->GetTabDatiSelection();
    bool soloSelezionati = !selezione.tuttaTabella;
    const QString sezione = QStringLiteral("RUBR");
    const QString gruppo = QStringLiteral("LISTAEMAILS");
    const QString chiave = QStringLiteral("Separatore");
    QString delimitatore;
    // The delimiter is kept in the document under these three keys; an empty value falls back to a
    // semicolon.
    cartella->SysKey_GetValue(delimitatore, sezione, gruppo, chiave);
    if (delimitatore.isEmpty())
        delimitatore = QStringLiteral(";");
    DlgCopiaEmail dialogo(delimitatore, soloSelezionati, this);
    if (dialogo.exec() != QDialog::Accepted)
        return;
    // Stored only after acceptance, so cancelling leaves the document's saved delimiter as it was.
    cartella->SysKey_SetValue(delimitatore, sezione, gruppo, chiave);
    const RigaList* righe = tabella->GetRigheMap(RigaList::ListaBase);
    // A missing row list counts as zero rows; the last index is then -1, the loop does not run and
    // the null pointer is not used.
    const int n = righe ? righe->count() : 0;
    // The range is clamped to the rows present: with 10 rows and a selection from 8 to 12, rows 8
    // and 9 are read.
    const int da = soloSelezionati ? qMax(0, selezione.primaRiga) : 0;
    const int a = soloSelezionati ? qMin(n - 1, selezione.ultimaRiga) : n - 1;
    WaitToolAccess attesa(n);
    // One text per row, its addresses once each; rows are joined as they come.
    QStringList lista;
    for (int i = da; i <= a; ++i) {
        QStringList riga = EmailDellaRiga(*righe->at(i));
        riga.removeDuplicates();
        // Rows without addresses are left out, so that no doubled delimiters appear in the joined
        // text.
        if (!riga.isEmpty())
            lista.append(riga.join(delimitatore));
        attesa.Step();
    }
    // Replaces the clipboard's content even when no address was found, in which case the text is
    // empty.
    QGuiApplication::clipboard()->setText(lista.join(delimitatore));
    // The message needs a main window at the top level; elsewhere the copy is made without it. It
    // disappears after 5000 milliseconds.
    if (auto* principale = qobject_cast<QMainWindow*>(window()))
        principale->statusBar()->showMessage(
            tr("%n e-mail address(es) copied to the clipboard", nullptr, lista.size()), 5000);
}
