/*
 * Adds double-entry reports and year-end commands to the general accounting window. Reports are
 * addressed by favourite id: PreferitiVisualizza sends an id to the method that shows it,
 * PreferitiGetEditor returns the editor for it, and ids neither knows go to the base window. The
 * commands follow one pattern: check engine and document, warn about the state of the book where
 * needed, ask for options, then let the engine do the work. Carry-forward and exchange difference
 * options are stored in the document, so the next run starts from them.
 */
#include "ui/kivapp/contbase/doppiabasewindow.h"

#include "base/document/ipreferiti.h"
#include "base/document/kivcartella.h"
#include "base/prompt/iuserprompt.h"
#include "base/services/toolmgr.h"
#include "base/storage/kivcartmgr.h"
#include "base/tables/kdtabdati.h"
#include "base/tables/rigalist.h"
#include "kivapp/contbase/parametri/prospettoparam.h"
#include "kivapp/contbase/periodseries/calcolaserieperiodi.h"
#include "kivapp/contbase/statements/accountingreport.h"
#include "kivapp/contbase/texts/doppiamsg.h"
#include "kivapp/doppiaba/cd_riportasaldi_parametri.h"
#include "kivapp/doppiaba/contdoppia.h"
#include "kivapp/filtri/addons/resourceaddonslibrary.h"
#include "kivapp/filtri/addons/systemaddonslibrary.h"
#include "system/cdecimal.h"
#include "ui/documentwindow/actionpreferiti.h"
#include "ui/kivapp/contbase/doppiabaseprospettoeditor.h"
#include "ui/kivapp/doppiaba/dlgcreadifferenzecambio.h"
#include "ui/kivapp/doppiaba/dlgdoppiabaseimpostazionibase.h"
#include "ui/kivapp/doppiaba/dlgdoppiariportasaldi.h"
#include "ui/kivapp/doppiaba/doppiabasestampa2jccreator.h"
#include "ui/kivapp/doppiaba/doppiabasestampacreator.h"
#include "ui/kivapp/filtri/menuaddonsdatev.h"
#include "ui/kivapp/filtri/menuaddonsitalia.h"

#include <QAction>
#include <QDomDocument>
#include <QMenu>

namespace {

// These ids tie three places together: the menu actions, PreferitiGetEditor and
// PreferitiVisualizza. A new report needs a branch in both methods.
const QString idBilancio = QStringLiteral("ReportEnhancedSemplice");
const QString idBilancioGruppi = QStringLiteral("ReportEnhancedGruppiJC");

// A warning the person may go past; false when they stop.
bool goOnDespite(bool condizione, DoppiaMsg::TextId messaggio)
{
    // When the condition is false the answer is true at once, without a prompt.
    return !condizione || IUserPrompt::Get()->Continue(DoppiaMsg(messaggio, -1), false);
}

} // namespace

// Actions are created without text, and retranslateUi at the end names them, so it has to run
// after all of them exist. The same method can then rename them when the language changes.
DoppiaBaseWindow::DoppiaBaseWindow(KivCartella* cartella, QWidget* parent, Qt::WindowFlags flags)
    : ContaBaseWindow(cartella, parent, flags)
{
    bilancioAction = new ActionPreferiti(this, idBilancio, this);
    bilancioAction->setObjectName(QStringLiteral("bilancioAction"));
    addStatementAction(bilancioAction);
    bilancioGruppiAction = new ActionPreferiti(this, idBilancioGruppi, this);
    bilancioGruppiAction->setObjectName(QStringLiteral("bilancioGruppiAction"));
    addStatementAction(bilancioGruppiAction);
    prospettoAction = new QAction(this);
    prospettoAction->setObjectName(QStringLiteral("prospettoAction"));
    addStatementAction(prospettoAction);
    // The empty name makes ProspettoVisualizza start from the default favourite.
    connect(prospettoAction, &QAction::triggered, this,
        [this]() { ProspettoVisualizza(QString(), VisualizzaConDialogo); });
    nuovoAnnoAction = accountingMenu->addAction(QString());
    nuovoAnnoAction->setObjectName(QStringLiteral("nuovoAnnoAction"));
    connect(
        nuovoAnnoAction, &QAction::triggered, this, [this]() { showNewDocument(CreaNuovoAnno()); });
    saldiAperturaAction = accountingMenu->addAction(QString());
    saldiAperturaAction->setObjectName(QStringLiteral("saldiAperturaAction"));
    connect(
        saldiAperturaAction, &QAction::triggered, this, &DoppiaBaseWindow::AggiornaSaldiApertura);
    // Decided once, when the window is built: switching multi-currency on later does not add the
    // action to this window. CreaDifferenzeCambio tests the setting again, because it can be
    // switched off while the action exists.
    if (ContDoppia* motore = GetContDoppia(); motore && motore->datiBaseConta.ConMultidivisa) {
        diffCambioAction = accountingMenu->addAction(QString());
        diffCambioAction->setObjectName(QStringLiteral("diffCambioAction"));
        connect(
            diffCambioAction, &QAction::triggered, this, &DoppiaBaseWindow::CreaDifferenzeCambio);
    }
    // Both calls name the class because virtual dispatch in a constructor stops at the class being
    // built; a derived window has to do its own part.
    DoppiaBaseWindow::CreateAppsMenuItems();
    DoppiaBaseWindow::retranslateUi();
}

// Null when the document has no engine or one of another kind, so callers test the result before
// using it.
ContDoppia* DoppiaBaseWindow::GetContDoppia() const
{
    return qobject_cast<ContDoppia*>(GetKivAction());
}

// Can be run again when modules change. Existing menus are reused, and both are taken out of the
// list before being appended, so a repeated run neither creates nor lists a menu twice. A menu
// whose module was switched off stays in memory but out of the list.
void DoppiaBaseWindow::CreateAppsMenuItems()
{
    ContaBaseWindow::CreateAppsMenuItems();
    const SystemAddonsLibrary libreria;
    const QMap<QString, SystemAddonsLibrary::SystemAddon> moduli = libreria.GetSystemAddons();
    const bool datev
        = moduli.value(QString::fromLatin1(ResourceAddonsLibrary::DATEV_QRC_PREFIX)).on;
    const bool italia
        = moduli.value(QString::fromLatin1(ResourceAddonsLibrary::ITALY_VAT_QRC_PREFIX)).on;
    if (datev && !menuDatev)
        menuDatev = new MenuAddonsDatev(this, this);
    if (italia && !menuItalia)
        menuItalia = new MenuAddonsItalia(this, this);
    addonsMenuItems.removeAll(menuDatev);
    addonsMenuItems.removeAll(menuItalia);
    // Made once the module is on, shown only while it is and fits the book.
    if (menuDatev && datev && menuDatev->IsCompatible())
        addonsMenuItems.append(menuDatev);
    if (menuItalia && italia && menuItalia->IsCompatible())
        addonsMenuItems.append(menuItalia);
}

void DoppiaBaseWindow::retranslateUi()
{
    ContaBaseWindow::retranslateUi();
    if (bilancioAction)
        bilancioAction->setText(tr("Balance sheet by account classes..."));
    if (bilancioGruppiAction)
        bilancioGruppiAction->setText(tr("Enhanced balance sheet with groups..."));
    if (prospettoAction)
        prospettoAction->setText(tr("Accounting report..."));
    if (nuovoAnnoAction)
        nuovoAnnoAction->setText(tr("Create &new year..."));
    if (saldiAperturaAction)
        saldiAperturaAction->setText(tr("&Update opening balances..."));
    // This action exists only in a book that had multi-currency when the window was built.
    if (diffCambioAction)
        diffCambioAction->setText(tr("Create exchange rate &differences..."));
    if (menuItalia)
        menuItalia->retranslateUi();
}

// Every call that matches an id here makes a new editor with its own record. For the two balance
// sheets a missing engine gives null instead of a fall back to the base window.
IParametriEditor* DoppiaBaseWindow::PreferitiGetEditor(QString id)
{
    if (id == idBilancio) {
        ContDoppia* motore = GetContDoppia();
        return motore ? new DoppiaBaseStampaCreator(motore, GetKivCartella()) : nullptr;
    }
    if (id == idBilancioGruppi) {
        ContDoppia* motore = GetContDoppia();
        return motore ? new DoppiaBaseStampa2JCCreator(motore) : nullptr;
    }
    // This id comes from the engine itself, so without an engine there is nothing to compare and
    // the base window answers.
    if (ContDoppia* motore = GetContDoppia(); motore && id == motore->Resoconto_Preferiti().Id())
        return new DoppiaBaseProspettoEditor(motore);
    return ContaBaseWindow::PreferitiGetEditor(id);
}

// The branches mirror those of PreferitiGetEditor, with one addition: once the Italian menu has
// been made, it takes the journal over from the base window.
bool DoppiaBaseWindow::PreferitiVisualizza(QString id, QString nome, VisualizzaFlags flag)
{
    if (id == idBilancio)
        return BilancioVisualizza(nome, flag);
    if (id == idBilancioGruppi)
        return BilancioGruppiVisualizza(nome, flag);
    if (id == QLatin1String("SingleEntryJournal") && menuItalia)
        return menuItalia->ReportIvaItaliaLibroGiornale(nome, flag);
    if (ContDoppia* motore = GetContDoppia(); motore && id == motore->Resoconto_Preferiti().Id())
        return ProspettoVisualizza(nome, flag);
    return ContaBaseWindow::PreferitiVisualizza(id, nome, flag);
}

bool DoppiaBaseWindow::BilancioVisualizza(QString nome, VisualizzaFlags flag)
{
    ContDoppia* motore = GetContDoppia();
    if (!motore)
        return false;
    // Creator and favourites go into shared pointers, so whoever still holds one after this method
    // returns keeps it alive. The favourites are copied to the heap for that purpose.
    QSharedPointer<IReportCreator> creator(new DoppiaBaseStampaCreator(motore, GetKivCartella()));
    QSharedPointer<IPreferiti> preferiti(new IPreferiti(motore->BilReport1_Preferiti()));
    return ShowReport(creator, preferiti, nome, flag);
}

bool DoppiaBaseWindow::BilancioGruppiVisualizza(QString nome, VisualizzaFlags flag)
{
    ContDoppia* motore = GetContDoppia();
    if (!motore)
        return false;
    // A chart without section codes is offered them first; refused, the
    // statement reads the chart as it is.
    motore->BilReportSezioniDoppia_InizializzaColSezioni();
    QSharedPointer<IReportCreator> creator(new DoppiaBaseStampa2JCCreator(motore));
    QSharedPointer<IPreferiti> preferiti(
        new IPreferiti(motore->BilReportSezioniDoppiaJC_Preferiti()));
    return ShowReport(creator, preferiti, nome, flag);
}

// Runs in three stages: choose the parameters, calculate, then put the result into the document's
// table and show it. Cancelling or a failed calculation returns before the table is touched, so
// the previous report stays as it was.
bool DoppiaBaseWindow::ProspettoVisualizza(QString nome, VisualizzaFlags flag)
{
    ContDoppia* motore = GetContDoppia();
    KivCartella* cartella = GetKivCartella();
    if (!motore || !cartella)
        return false;
    if (nome.isEmpty())
        nome = QString::fromLatin1(IPreferiti::ID_PREFERITO_DEFAULT);
    IPreferiti preferiti = motore->Resoconto_Preferiti();
    DoppiaBaseProspettoEditor editor(motore);
    // With the dialog flag the person edits the favourite and may end on another one, which `nome`
    // then holds; without it the named favourite is loaded and used unseen.
    if (!flag.testFlag(VisualizzaConDialogo))
        editor.SetParametri(preferiti, nome);
    else if (!editor.ModificaPreferito(preferiti, nome, this))
        return false;
    const std::unique_ptr<AccountingReport> report
        = motore->CreaAccountingReport(editor.Parametri());
    if (!report || !report->Esegui())
        return false;
    // The table is taken out of the report into a pointer of its own, so it can be handed on
    // separately.
    std::unique_ptr<KDTabDati> risultato(report->RilasciaTabContiPeriodo());
    if (!risultato)
        return false;
    // One table of the file shows the latest report; it is never saved.
    KDTabDati* tabella = cartella->GetTabDati(CalcolaSeriePeriodi::TAB_CONTI);
    // The first report gives its table to the document. Later ones refill that same object, so
    // views already open on it keep a valid pointer, and the new result table is destroyed on
    // return.
    if (!tabella) {
        tabella = risultato.release();
        cartella->AddKivDataUnit(tabella);
    } else {
        // The begin and end notices must enclose the whole exchange: between them the old rows are
        // gone and the new ones incomplete, and a view reading then could reach deleted rows.
        tabella->NotifyViewBeginResetTable();
        // The views are replaced together with the rows, so the layout belongs to this report and
        // not to the one before.
        tabella->SetVisteList(risultato->GetVisteList());
        RigaList* righe = tabella->GetRigheMap(KDTabDati::ListaBase);
        righe->EveryDelete();
        righe->AddRighe(*risultato->GetRigheMap(KDTabDati::ListaBase), false);
        tabella->NotifyViewEndResetTable();
    }
    return ShowKivDataUnit(tabella) != nullptr;
}

// Restores the last options, proposes a date, asks, stores the answer and then has the engine
// create the entries. The options are saved before the engine runs, so they are kept even when it
// fails.
bool DoppiaBaseWindow::CreaDifferenzeCambio()
{
    ContDoppia* motore = GetContDoppia();
    KivCartella* cartella = GetKivCartella();
    if (!motore || !cartella || !motore->datiBaseConta.ConMultidivisa)
        return false;
    // Asked before any option is read, so stopping here leaves the document unchanged.
    if (!goOnDespite(motore->Verifica_CiSonoSbilanci(), DoppiaMsg::CAMBI_CISONOSBILANCI))
        return false;
    const QString sezione = QStringLiteral("CREADIFFERENZECAMBIO");
    Parametri_CalcolaDiffCambio parametri;
    QString salvati;
    QDomDocument documento;
    // Nothing stored, or a text that is not valid XML, leaves the parameters at their defaults.
    if (cartella->SysKey_GetValue(salvati, sezione, QString(), QString())
        && documento.setContent(salvati))
        parametri.FromXml(documento.documentElement());
    // New transactions since the last run: the date follows the latest one.
    QString ultima;
    // Finds the greatest value by text comparison. An empty text sorts before any other, so blank
    // rows do not count, and without a table or rows `ultima` stays empty.
    for (int r = 0; motore->tabMov && r < motore->tabMov->GetNrRighe(); ++r) {
        QString data;
        motore->tabMov->CampoDatiGet(r, 1010, data);
        ultima = qMax(ultima, data);
    }
    // The date moves when the latest transaction has changed or no date is set, and moves forward
    // only. Writing dates as plain numbers: latest 20 with stored date 15 proposes 20, while a
    // stored date of 25 stays 25. If the latest is unchanged, the person's earlier choice is kept,
    // whatever it was.
    if (ultima != parametri.csDataTransactionMax || parametri.csData.isEmpty()) {
        parametri.csDataTransactionMax = ultima;
        // A book without transactions keeps the stored date instead of losing it to an empty one.
        if (!ultima.isEmpty())
            parametri.csData = qMax(ultima, parametri.csData);
    }
    DlgCreaDifferenzeCambio dialogo(parametri, motore, this);
    if (dialogo.exec() != 1)
        return false;
    parametri = dialogo.GetParametri();
    QDomDocument nuovo(QStringLiteral("xmldata"));
    nuovo.appendChild(nuovo.importNode(parametri.ToXml(), true));
    // Comparing the texts keeps a run with the same options from marking the document as modified
    // on their account.
    if (nuovo.toString() != salvati) {
        cartella->SysKey_SetValue(nuovo.toString(), sezione, QString(), QString());
        cartella->SetModified(true);
    }
    const bool fatto = motore->CreaRegistrazioni_DiffCambio(parametri);
    // Sent whether or not the engine succeeded, so the display is brought up to date in both
    // cases.
    cartella->ChangeNotifyAfterCommand(true);
    // A negative row means there is no entry to jump to.
    if (fatto && parametri.nrRigaInserimento >= 0)
        ShowKivDataUnit(motore->tabMov, parametri.nrRigaInserimento, 1010);
    emit currentChanged();
    return fatto;
}

// The window is the Qt parent while the caller owns the pointer. Deleting a child removes it from
// its parent, so the dialog is not deleted a second time with the window.
std::unique_ptr<DlgContBaseImpostazioniBase> DoppiaBaseWindow::CreaDlgImpostazioniBase(
    DatiBaseCartella& datiBase, DatiBaseConta& datiConta, ContBase& motore)
{
    return std::make_unique<DlgDoppiaBaseImpostazioniBase>(datiBase, datiConta, motore, this);
}

// `anno` is the year whose result is carried forward, whereas the options are read from and stored
// in this window's document. For a new year both belong to the same book; for
// AggiornaSaldiApertura `anno` is the previous year's engine.
bool DoppiaBaseWindow::askCarryForward(CD_RiportaSaldi_Parametri& opzioni, ContDoppia* anno)
{
    KivCartella* cartella = GetKivCartella();
    const QString sezione = QStringLiteral("CONTA");
    const QString chiave = QStringLiteral("RIPRENDISALDI");
    opzioni.SysKey_GetValue(cartella, sezione, chiave);
    // The sign is turned by subtracting from zero: a result of 1500 gives -1500, and a loss of
    // -200 gives 200.
    const QString totale = (CDecimal() - CDecimal(anno->UtileDaBilancio())).GetAsQString();
    DlgDoppiaRiportaSaldi dialogo(opzioni, totale, GetContDoppia(), this);
    if (dialogo.exec() != QDialog::Accepted)
        return false;
    // Compared before `opzioni` is overwritten, as afterwards the two would be equal and a change
    // would go unnoticed.
    if (dialogo.GetParametri() != opzioni)
        cartella->SetModified(true);
    opzioni = dialogo.GetParametri();
    // The total is set from the calculated value after the dialog's answer has been copied, since
    // the copy replaces the whole record.
    opzioni.totaleDaRipartire = totale;
    opzioni.SysKey_SetValue(cartella, sezione, chiave);
    return true;
}

// Returns null when there is no engine, when the person stops at a warning or in the dialog, and
// when the engine creates nothing. The menu action passes the result straight to showNewDocument,
// null included.
KivCartella* DoppiaBaseWindow::CreaNuovoAnno()
{
    ContDoppia* motore = GetContDoppia();
    if (!motore)
        return nullptr;
    // Refusing the first warning skips the second, because || stops at the first true operand.
    if (!goOnDespite(motore->Verifica_CiSonoDifferenzeCambio(), DoppiaMsg::CHIUSURA_WRNDIFFCAMBI)
        || !goOnDespite(motore->Verifica_CiSonoSbilanci(), DoppiaMsg::CAMBI_CISONOSBILANCI))
        return nullptr;
    CD_RiportaSaldi_Parametri opzioni;
    if (!askCarryForward(opzioni, motore))
        return nullptr;
    ContDoppia* nuovo = motore->CreaNuovoAnno(opzioni);
    return nuovo ? nuovo->GetCartella() : nullptr;
}

// The warning concerns the opening balances alone. Without a double-entry engine there is nothing
// to check, and the base conversion starts directly.
KivCartella* DoppiaBaseWindow::ConvertiFile()
{
    ContDoppia* motore = GetContDoppia();
    if (motore
        && !goOnDespite(
            motore->Verifica_CiSonoSbilanci_Apertura(), DoppiaMsg::CAMBI_CISONOSBILANCI))
        return nullptr;
    return ContaBaseWindow::ConvertiFile();
}

void DoppiaBaseWindow::AggiornaSaldiApertura()
{
    ContDoppia* motore = GetContDoppia();
    // The manager is tested before the previous year is fetched, because the release at the end
    // depends on it.
    if (!motore || !ToolMgr::cartMgr)
        return;
    KivCartella* precedente = motore->GetCartAnnoPrec(true, false);
    if (!precedente)
        return;
    // Null when the previous file is not a double-entry one; the dialog is then skipped, but the
    // file must still be released.
    auto* motorePrecedente = qobject_cast<ContDoppia*>(precedente->GetKivAction());
    CD_RiportaSaldi_Parametri opzioni;
    if (motorePrecedente && askCarryForward(opzioni, motorePrecedente)) {
        motore->AggiornaSaldiApertura(motorePrecedente, opzioni);
        // Announced after a real update, not after a cancelled dialog.
        emit currentChanged();
    }
    // Reached on every path once the file has been obtained, cancelled ones included. A return
    // added above this line would leave the previous year's file held.
    ToolMgr::cartMgr->RilasciaKivCartella(precedente, false);
}
