/*
 * Builds the Reports and Accounting menus common to the accounting windows and carries out their
 * commands on the document's engine. A command typically fetches the engine and the document, lets
 * the person edit a copy of the options, stores what was accepted, has the engine compute, and
 * then shows the resulting table or tells the views of the change. Derived windows add their
 * statements with addStatementAction, print through ShowReport and may replace the properties
 * dialog through CreaDlgImpostazioniBase. Favourites and exports are dispatched by id string, and
 * ids not handled here go to KivDataWindow. The last import choices stay in members, while the
 * check options and the journal's period are kept in the document.
 */
#include "ui/kivapp/contbase/contabasewindow.h"

#include "base/document/datibasecartella.h"
#include "base/document/gruppiapplicazioni.h"
#include "base/document/ipreferiti.h"
#include "base/document/kivcartella.h"
#include "base/files/cartellaappdes.h"
#include "base/services/appcommonfiletypes.h"
#include "base/services/apptext.h"
#include "base/services/iwindowmanager.h"
#include "base/services/toolmgr.h"
#include "base/storage/kivcartmgr.h"
#include "base/tables/kdtabdati.h"
#include "base/undo/contenitoreundo.h"
#include "base/values/contcampo.h"
#include "base/values/listacontcampo.h"
#include "kivapp/cassa/contcassa.h"
#include "kivapp/contbase/contbase.h"
#include "kivapp/contbase/datibaseconta.h"
#include "kivapp/contbase/export/converttocontabase.h"
#include "kivapp/contbase/import/cd_importamovimenti.h"
#include "kivapp/contbase/journal/classelistaconti.h"
#include "kivapp/contbase/parametri/convertto_parametri_contabase.h"
#include "kivapp/contbase/parametri/datiselezionaperiodo.h"
#include "kivapp/contbase/parametri/parametri_controllaconta.h"
#include "kivapp/contbase/parametri/riassuntoiva_parametri.h"
#include "kivapp/contbase/parametri/schedaconto_parametri.h"
#include "kivapp/doppiaba/contdoppia.h"
#include "kivapp/filtri/addons/resourceaddonslibrary.h"
#include "kivapp/filtri/addons/systemaddonslibrary.h"
#include "report/css/csspagesize.h"
#include "report/outputs/qtmarginsf.h"
#include "ui/dialogs/ireportcreator.h"
#include "ui/dialogs/modificheapplicateconnector.h"
#include "ui/documentwindow/covertoeditors.h"
#include "ui/kivapp/cassa/reportsemplicecreator.h"
#include "ui/kivapp/contbase/dlgcontbaseimpostazionibase.h"
#include "ui/kivapp/contbase/dlgcontrollaconta.h"
#include "ui/kivapp/contbase/dlgconverttopdfcontabase.h"
#include "ui/kivapp/contbase/dlgimportaincontabilita.h"
#include "ui/kivapp/contbase/dlgriassuntoiva.h"
#include "ui/kivapp/contbase/dlgschedaconto.h"
#include "ui/kivapp/contbase/dlgsoloperiodo.h"
#include "ui/kivapp/contbase/singleentryjournaleditor.h"
#include "ui/kivapp/contbase/tabopzioniiva.h"
#include "ui/kivapp/doppiaba/doppiabasestampa2jccreator.h"
#include "ui/kivapp/filtri/menuaddonsetichette.h"
#include "ui/kivapp/flex/etichettecreator.h"
#include "ui/report/dlgprintpreview2.h"
#include "ui/tableview/tabdatiview.h"

#include <QAction>
#include <QCheckBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDomDocument>
#include <QFileDialog>
#include <QMenu>
#include <QVBoxLayout>

namespace {

// The export of the whole accounting file keeps the accounting options, and
// its dialog offers those of the VAT report it includes.
template <typename Editor> class ContaEditor : public Editor
{
public:
    // The engine is dereferenced at once to reach its document, so it must not be null;
    // PreferitiGetEditor calls exportEditor only after checking it.
    explicit ContaEditor(ContBase* motore)
        : Editor(motore->GetCartella())
        , motore(motore)
    {
    }

protected:
    // The record made here is what aggiungiPagine later casts to, so the two overrides have to
    // name the same class.
    std::unique_ptr<ConvertTo_Parametri> creaRecord() const override
    {
        return std::make_unique<ConvertTo_Parametri_ContaBase>(
            ConvertTo_Parametri::ConvertToTipo(this->tipo), this->cartella, nullptr);
    }
    void aggiungiPagine(DlgTabBase& dialogo, ConvertTo_Parametri& record) override
    {
        // A static cast has no check at run time: it holds because creaRecord makes a
        // ConvertTo_Parametri_ContaBase.
        auto& conta = static_cast<ConvertTo_Parametri_ContaBase&>(record);
        // The page is given the VAT parameters inside the export record itself, not a separate
        // set.
        dialogo.addTab(new TabOpzioniIva(motore, conta.parametriIva, &dialogo));
    }

private:
    ContBase* motore;
};

// The whole accounting file has no selection to export.
class PdfContaEditor : public ContaEditor<CovertToPdfEditor>
{
public:
    using ContaEditor::ContaEditor;

protected:
    DlgTabBase* creaDialogo(ConvertTo_Parametri& record, QWidget* parent) override
    {
        return new DlgConvertToPdfContaBase(this->cartella, record, parent);
    }
};

// Maps an export id to a new editor of the matching format. Null means that the id is no export,
// and the caller then goes on to the base class.
IParametriEditor* exportEditor(ContBase* motore, const QString& id)
{
    if (id == QLatin1String("ArchiviaExcel"))
        return new ContaEditor<CovertToExcelEditor>(motore);
    if (id == QLatin1String("ArchiviaHtml"))
        return new ContaEditor<CovertToHtmlEditor>(motore);
    if (id == QLatin1String("ArchiviaJCsv"))
        return new ContaEditor<CovertToJCsvEditor>(motore);
    if (id == QLatin1String("ArchiviaXml"))
        return new ContaEditor<CovertToXmlEditor>(motore);
    if (id == QLatin1String("ArchiviaPdf"))
        return new PdfContaEditor(motore);
    if (id == QLatin1String("ArchiviaOds"))
        return new ContaEditor<CovertToOdsEditor>(motore);
    return nullptr;
}

// The column from which accountAtCursor reads the account on rows of the accounts and categories
// tables.
constexpr int NcdAccount = 1011;
// Where the window keeps the options of the accounting check, as XML.
const QString sezioneControllo = QStringLiteral("CONTROLLACONTA");
// Section and key must be the same for reading and writing: opzioniControllo loads the text that
// ControllaContabilita stores.
const QString chiaveControllo = QStringLiteral("xmldata");
const QString idGiornale = QStringLiteral("SingleEntryJournal");

} // namespace

// Actions are made without text and named by the retranslateUi call at the end. The order of the
// calls is the order in the menus, so moving a block moves its entries.
ContaBaseWindow::ContaBaseWindow(KivCartella* cartella, QWidget* parent, Qt::WindowFlags flags)
    : KivDataWindow(cartella, parent, flags)
{
    reportMenu = new QMenu(this);
    reportMenu->setObjectName(QStringLiteral("reportMenu"));
    applicationMenus.append(reportMenu);
    accountingMenu = new QMenu(this);
    accountingMenu->setObjectName(QStringLiteral("accountingMenu"));
    applicationMenus.append(accountingMenu);
    importaAction = accountingMenu->addAction(QString());
    importaAction->setObjectName(QStringLiteral("importaAction"));
    connect(importaAction, &QAction::triggered, this, &ContaBaseWindow::ImportaInContabilita);
    accountingMenu->addSeparator();
    controllaAction = accountingMenu->addAction(QString());
    controllaAction->setObjectName(QStringLiteral("controllaAction"));
    connect(controllaAction, &QAction::triggered, this, &ContaBaseWindow::ControllaContabilita);
    ordinaDataAction = accountingMenu->addAction(QString());
    ordinaDataAction->setObjectName(QStringLiteral("ordinaDataAction"));
    connect(ordinaDataAction, &QAction::triggered, this, &ContaBaseWindow::OrdinaMovimentiPerData);
    bloccaAction = accountingMenu->addAction(QString());
    bloccaAction->setObjectName(QStringLiteral("bloccaAction"));
    connect(bloccaAction, &QAction::triggered, this, &ContaBaseWindow::BloccaRegistrazioni);
    sbloccaAction = accountingMenu->addAction(QString());
    sbloccaAction->setObjectName(QStringLiteral("sbloccaAction"));
    connect(sbloccaAction, &QAction::triggered, this, &ContaBaseWindow::SbloccaRegistrazioni);
    infoBloccoAction = accountingMenu->addAction(QString());
    infoBloccoAction->setObjectName(QStringLiteral("infoBloccoAction"));
    connect(
        infoBloccoAction, &QAction::triggered, this, &ContaBaseWindow::InfoBloccoRegistrazioni);
    accountingMenu->addSeparator();
    addCustomerSupplierMenus();
    // This separator marks the place where addStatementAction inserts. It must exist before a
    // derived constructor adds its statements, which then stand above the account card and the
    // journal.
    statementsEnd = reportMenu->addSeparator();
    schedaContoAction = reportMenu->addAction(QString());
    schedaContoAction->setObjectName(QStringLiteral("schedaContoAction"));
    // Without the dialog flag the card of the account under the cursor opens directly when the
    // default favourite lists no accounts; the journal below always asks for its period first.
    connect(schedaContoAction, &QAction::triggered, this,
        [this]() { SchedaContoVisualizza(QString(), VisualizzaFlags()); });
    giornaleAction = reportMenu->addAction(QString());
    giornaleAction->setObjectName(QStringLiteral("giornaleAction"));
    connect(giornaleAction, &QAction::triggered, this,
        [this]() { GiornaleVisualizza(VisualizzaConDialogo); });
    ContBase* motore = GetContBase();
    // The VAT entry exists only when the document has both tables at the time the window is made.
    // Otherwise the pointer stays null, which retranslateUi allows for.
    if (motore && motore->tabIvaCod && motore->tabRiassuntoIva) {
        riassuntoIvaAction = reportMenu->addAction(QString());
        riassuntoIvaAction->setObjectName(QStringLiteral("riassuntoIvaAction"));
        connect(riassuntoIvaAction, &QAction::triggered, this,
            &ContaBaseWindow::RiassuntoIvaVisualizza);
    }
    addSwissVatActions();
    // Both calls name the class: virtual dispatch does not reach derived overrides while this
    // constructor runs, so a derived class has to label its own actions.
    ContaBaseWindow::CreateAppsMenuItems();
    ContaBaseWindow::retranslateUi();
}

bool ContaBaseWindow::ImportaInContabilita()
{
    ContBase* motore = GetContBase();
    KivCartella* cartella = GetKivCartella();
    if (!motore || !cartella)
        return false;
    // The dialog opens with the choices of the previous import. They are overwritten only after
    // OK, so a cancel keeps them.
    DlgImportaInContabilita scelta(importaTipo, importaDaClipboard, importaUtf8, this);
    addImportKinds(scelta);
    addImportApps(scelta);
    if (scelta.exec() != QDialog::Accepted)
        return false;
    importaTipo = scelta.GetTipo();
    // An import through an app leaves here, before the clipboard and UTF-8 choices are read, so
    // those keep their earlier values.
    if (importaTipo == DlgImportaInContabilita::App) {
        importaApp = scelta.GetApp();
        return importWithApp(importaApp);
    }
    importaDaClipboard = scelta.GetDaClipboard();
    importaUtf8 = scelta.GetUtf8();
    // Depends on the order of the enumeration: kinds after EntrateUscite go to importOtherKind,
    // except the bank statement, which is handled below although it comes later too. A new kind
    // placed before EntrateUscite would end in the column-header import.
    if (importaTipo > DlgImportaInContabilita::EntrateUscite
        && importaTipo != DlgImportaInContabilita::EstrattoBancario)
        return importOtherKind(importaTipo);
    QString nome;
    // From the clipboard no file is asked for and the name stays empty. Bank statements get their
    // own file filters, the other kinds those for text.
    if (!importaDaClipboard) {
        const bool estratto = importaTipo == DlgImportaInContabilita::EstrattoBancario;
        const AppCommonFileTypes tipo(
            estratto ? AppCommonFileTypes::Iso20022 : AppCommonFileTypes::Text);
        const QString filtro = estratto
            ? tipo.FileFilterString({ AppCommonFileTypes::Mt940, AppCommonFileTypes::AllFiles })
            : tipo.FileFilterString(AppCommonFileTypes::AddAllFilesFilter);
        nome = QFileDialog::getOpenFileName(
            this, importaAction->text().remove(QLatin1Char('&')), cartella->PathCartella(), filtro);
        if (nome.isEmpty())
            return false;
    }
    CD_ImportaMovimenti importa(motore, nome, importaDaClipboard);
    importa.utf8 = importaUtf8;
    importa.params.utf8WithoutBom = importaUtf8;
    // The row count is taken before the import because the result is judged by it: with 120 rows
    // before and 125 after the method returns true, with 120 again it returns false. Views are
    // notified in both cases.
    const int prima = motore->tabMov ? motore->tabMov->GetNrRighe() : 0;
    if (importaTipo == DlgImportaInContabilita::EstrattoBancario)
        importa.EstrattoBancario_Importa();
    else if (importaTipo == DlgImportaInContabilita::EntrateUscite)
        importa.TxtEntrateUscite_Importa();
    else
        importa.ImportaTxtColHeader(true);
    cartella->ChangeNotifyAfterCommand(true);
    return motore->tabMov && motore->tabMov->GetNrRighe() != prima;
}

ContBase* ContaBaseWindow::GetContBase() const
{
    return qobject_cast<ContBase*>(GetKivAction());
}

// Fills the given document and style sheet with the enhanced statement of a favourite, without any
// dialog or preview. Double entry is tried first, then income and expense. For a null engine or
// one of another kind both outputs stay untouched.
void ContaBaseWindow::CreaReportEnhanced(ContBase* motore, const QString& preferito,
    Report::DocumentNode& documento, Report::CssStyleSheet& stile)
{
    // The creator and its favourites must come from the same kind of report, because SetParametri
    // looks up the favourite of one with the other.
    std::unique_ptr<IReportCreator> creator;
    std::unique_ptr<IPreferiti> preferiti;
    if (ContDoppia* doppia = motore ? motore->GetContDoppia() : nullptr) {
        creator = std::make_unique<DoppiaBaseStampa2JCCreator>(doppia);
        preferiti = std::make_unique<IPreferiti>(doppia->BilReportSezioniDoppiaJC_Preferiti());
    } else if (auto* cassa = qobject_cast<ContCassa*>(motore)) {
        creator = std::make_unique<ReportSempliceCreator>(cassa, cassa->GetCartella());
        preferiti = std::make_unique<IPreferiti>(cassa->EnhancedReport_Preferiti());
    } else {
        return;
    }
    // A favourite that is gone leaves the report's defaults.
    creator->SetParametri(*preferiti, preferito);
    creator->CreaDocumento(&documento, &stile, Report::CssPageSize().SizeF(), QtMarginsF());
}

std::unique_ptr<ConvertToBase> ContaBaseWindow::CreaEsportazione(int tipo)
{
    // Without an accounting engine the general export of the base window is used.
    if (!GetContBase())
        return KivDataWindow::CreaEsportazione(tipo);
    auto esportazione = std::make_unique<ConvertToContaBase>(
        GetKivCartella(), ConvertTo_Parametri::ConvertToTipo(tipo));
    // The cards, journal and reports the user has open stay as they are.
    QList<KDTabDati*> aperte;
    for (TabDatiView* vista : tableViews()) {
        if (KDTabDati* tabella = vista->GetTabDati())
            aperte.append(tabella);
    }
    esportazione->SetTabelleAperte(aperte);
    return esportazione;
}

// Brings the labels menu in line with the add-on's current state. It can be called again at any
// time: the entry is taken out first and put back only when the module is on, so it never appears
// twice. When the module goes off the menu object is kept for later use.
void ContaBaseWindow::CreateAppsMenuItems()
{
    const SystemAddonsLibrary libreria;
    const bool etichette = libreria.GetSystemAddons()
                               .value(QString::fromLatin1(ResourceAddonsLibrary::LABELS_QRC_PREFIX))
                               .on;
    // Made, with the document's default formats, once the module is on.
    if (etichette && !menuEtichette)
        menuEtichette = new MenuAddonsEtichette(this, this);
    addonsMenuItems.removeAll(menuEtichette);
    if (menuEtichette && etichette)
        addonsMenuItems.append(menuEtichette);
}

// The order of the tests matters: an accounting export is matched before the base class is asked,
// so the editors with the VAT options win over whatever the base offers for the same id.
IParametriEditor* ContaBaseWindow::PreferitiGetEditor(QString id)
{
    // Labels of the rows of any table of the book.
    if (id == QLatin1String("RubricaStampaEtichette") && GetKivAction()) {
        // Without a current table there are no rows to label, and the id falls through to the
        // tests below.
        if (TabDatiView* vista = CurrentTabDatiView(); vista && vista->GetTabDati())
            return new EtichetteCreator(
                GetKivAction(), vista->GetTabDati(), vista->GetTabDatiSelection());
    }
    if (id == idGiornale)
        return new SingleEntryJournalEditor(GetContBase());
    if (ContBase* motore = GetContBase()) {
        if (IParametriEditor* editor = exportEditor(motore, id))
            return editor;
    }
    return KivDataWindow::PreferitiGetEditor(id);
}

// The label ids need the menu object, which exists only once the module has been on. True means
// that the request was passed to the menu; what the person then does there is not reported back.
bool ContaBaseWindow::PreferitiVisualizza(QString id, QString nome, VisualizzaFlags flag)
{
    if (id == QLatin1String("RubricaStampaEtichette")) {
        if (!menuEtichette)
            return false;
        menuEtichette->AnteprimaEtichetta(nome, flag);
        return true;
    }
    if (id == QLatin1String("RubricaFormatiEtichette")) {
        if (!menuEtichette)
            return false;
        menuEtichette->FormatiEtichetta(nome, flag);
        return true;
    }
    return KivDataWindow::PreferitiVisualizza(id, nome, flag);
}

// Runs at the end of construction and again whenever the texts have to be renewed. The null checks
// are needed for parts that depend on the document or on a module, such as the VAT report and the
// labels menu.
void ContaBaseWindow::retranslateUi()
{
    KivDataWindow::retranslateUi();
    if (menuEtichette)
        menuEtichette->retranslateUi();
    if (reportMenu)
        reportMenu->setTitle(tr("&Reports"));
    if (accountingMenu)
        accountingMenu->setTitle(tr("&Accounting"));
    retranslateCustomerSupplierMenus();
    if (schedaContoAction)
        schedaContoAction->setText(tr("Account &card"));
    if (giornaleAction)
        giornaleAction->setText(tr("&Journal..."));
    if (riassuntoIvaAction)
        riassuntoIvaAction->setText(tr("&VAT report"));
    retranslateSwissVatActions();
    if (importaAction)
        importaAction->setText(tr("&Import to accounting..."));
    if (controllaAction)
        controllaAction->setText(tr("&Check accounting..."));
    if (ordinaDataAction)
        ordinaDataAction->setText(tr("&Sort transactions by date"));
    if (bloccaAction)
        bloccaAction->setText(tr("&Lock transactions..."));
    if (sbloccaAction)
        sbloccaAction->setText(tr("&Unlock transactions..."));
    if (infoBloccoAction)
        infoBloccoAction->setText(tr("Lock in&fo"));
}

void ContaBaseWindow::OrdinaMovimentiPerData()
{
    if (ContBase* motore = GetContBase()) {
        motore->OrdinaMovimentiPerData();
        emit currentChanged();
    }
}

void ContaBaseWindow::RicalcolaTotali()
{
    // Uses RicalcolaSemplice, whereas RicontrollaContabilita runs RicalcolaTutto or the checks.
    // The signal follows the calculation so that listeners see the new figures.
    if (ContBase* motore = GetContBase()) {
        motore->RicalcolaSemplice();
        emit currentChanged();
    }
}

void ContaBaseWindow::RicontrollaContabilita()
{
    ContBase* motore = GetContBase();
    if (!motore)
        return;
    // The checks chosen in "Check accounting" run here too when asked to.
    const Parametri_ControllaConta opzioni = opzioniControllo();
    if (opzioni.controlloEstesoConShiftF9)
        motore->ControllaConta(opzioni);
    else
        motore->RicalcolaTutto();
    emit currentChanged();
}

// Gives the stored check options, or the defaults when there is no document, no stored value, an
// empty one or text that is not valid XML. The conditions run from left to right, and the last one
// fills the XML document that FromXml reads.
Parametri_ControllaConta ContaBaseWindow::opzioniControllo() const
{
    Parametri_ControllaConta opzioni;
    KivCartella* cartella = GetKivCartella();
    QString salvate;
    QDomDocument documento;
    if (cartella && cartella->SysKey_GetValue(salvate, sezioneControllo, chiaveControllo, QString())
        && !salvate.isEmpty() && documento.setContent(salvate))
        opzioni.FromXml(documento.documentElement());
    return opzioni;
}

bool ContaBaseWindow::ControllaContabilita()
{
    ContBase* motore = GetContBase();
    KivCartella* cartella = GetKivCartella();
    if (!motore || !cartella)
        return false;
    Parametri_ControllaConta opzioni = opzioniControllo();
    {
        // The page writes into the record: it is taken only on OK.
        Parametri_ControllaConta copia = opzioni;
        DlgControllaConta dialogo(motore, copia, this);
        if (dialogo.exec() != 1)
            return false;
        opzioni = copia;
    }
    QDomDocument documento;
    // The element from ToXml belongs to another XML document, so it is imported, with its
    // children, before it is appended here.
    documento.appendChild(documento.importNode(opzioni.ToXml(), true));
    QString salvate;
    cartella->SysKey_GetValue(salvate, sezioneControllo, chiaveControllo, QString());
    // The options are written only when their text differs from the stored one, so repeating a
    // check with the same choices does not by itself mark the document as modified. On a first run
    // the stored text is empty, and even unchanged defaults are saved.
    if (documento.toString() != salvate) {
        cartella->SysKey_SetValue(
            documento.toString(), sezioneControllo, chiaveControllo, QString());
        cartella->SetModified(true);
    }
    motore->ControllaConta(opzioni);
    emit currentChanged();
    return true;
}

ListaContCampo ContaBaseWindow::ConvertiFile_Tipi() const
{
    ListaContCampo lista = KivDataWindow::ConvertiFile_Tipi();
    ContBase* motore = GetContBase();
    if (!motore)
        return lista;
    // Types compare by group and number; a version is no other type.
    QList<CartellaAppDes> offerti { GetKivCartella()->GetDatiBase().GetTipo() };
    // The program's menu groups of double entry and of income and expense.
    ListaContCampo tipi;
    GruppiApplicazioni::GetAppList(1, tipi);
    GruppiApplicazioni::GetAppList(2, tipi);
    for (int i = 0; i < tipi.count(); ++i) {
        ContCampo voce;
        tipi.GetContCampoAtIndex(i, voce);
        const CartellaAppDes tipo(voce.CampoDatiGetString(1));
        // Types of group 130 are left out for double entry documents; other documents can be
        // offered them.
        if (offerti.contains(tipo) || (motore->IsDoppia() && tipo.gruppo == 130))
            continue;
        offerti << tipo;
        lista.AddContCampo(voce);
    }
    return lista;
}

// Opens a window on a newly made document, then releases it in the document manager. A null
// document is ignored. The release comes last, after the window has been given the document, and
// happens even when there is no window manager.
void ContaBaseWindow::showNewDocument(KivCartella* nuova)
{
    if (!nuova)
        return;
    if (IWindowManager* finestre = ToolMgr::GetWinMgr())
        finestre->showKivWindow(nuova);
    if (ToolMgr::cartMgr)
        ToolMgr::cartMgr->RilasciaKivCartella(nuova, true);
}

void ContaBaseWindow::addStatementAction(QAction* action)
{
    // Inserts before the separator, so statements appear in the order they are added: in
    // CassaBaseWindow the enhanced statement, the one with groups, then the accounting report.
    reportMenu->insertAction(statementsEnd, action);
}

// Shared path of the statements to the print preview. It loads the favourite's parameters into the
// creator, lets the person edit them if the flag asks for it, marks the favourite as the one in
// use and opens the preview. An empty name stands for the default favourite.
bool ContaBaseWindow::ShowReport(QSharedPointer<IReportCreator> creator,
    QSharedPointer<IPreferiti> preferiti, QString nome, VisualizzaFlags flag)
{
    KivCartella* cartella = GetKivCartella();
    if (!creator || !preferiti || !cartella)
        return false;
    if (nome.isEmpty())
        nome = QString::fromLatin1(IPreferiti::ID_PREFERITO_DEFAULT);
    creator->SetParametri(*preferiti, nome);
    if (flag.testFlag(VisualizzaConDialogo)) {
        // Each Apply in the dialog shows the favourite in the preview at once.
        ModificheApplicateConnector connettore(preferiti.data(), creator.data(), this);
        if (!creator->ModificaPreferito(*preferiti, nome, this))
            return false;
    }
    // Reached only without a dialog or after OK: a cancel does not change which favourite is in
    // use.
    preferiti->SetPreferitoInUso(nome);
    DlgPrintPreview2::showPreview(creator, preferiti, cartella->PathCartella());
    return true;
}

// Asks what the copy should keep and returns it, or null on cancel or without an accounting
// engine. All three boxes start checked, so pressing OK at once keeps all three.
KivCartella* ContaBaseWindow::CreaCopiaFile()
{
    KivCartella* cartella = GetKivCartella();
    if (!cartella || !GetContBase())
        return nullptr;
    QDialog dialogo(this);
    dialogo.setWindowTitle(tr("Create file copy"));
    auto* layout = new QVBoxLayout(&dialogo);
    auto* aperture = new QCheckBox(tr("Keep &opening balances"), &dialogo);
    auto* movimenti = new QCheckBox(tr("Keep &transactions"), &dialogo);
    auto* memorizzate = new QCheckBox(tr("Keep &memorized transactions"), &dialogo);
    for (QCheckBox* scelta : { aperture, movimenti, memorizzate }) {
        scelta->setChecked(true);
        layout->addWidget(scelta);
    }
    auto* pulsanti
        = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialogo);
    layout->addWidget(pulsanti);
    connect(pulsanti, &QDialogButtonBox::accepted, &dialogo, &QDialog::accept);
    connect(pulsanti, &QDialogButtonBox::rejected, &dialogo, &QDialog::reject);
    if (dialogo.exec() != QDialog::Accepted)
        return nullptr;
    // The boxes are children of the dialog on the stack, so they can still be read here although
    // the dialog has closed.
    KivCartella* copia = cartella->CreaCopiaFile(
        aperture->isChecked(), movimenti->isChecked(), memorizzate->isChecked());
    if (copia)
        copia->PathCartella_SetDefault(cartella->PathCartella());
    return copia;
}

// Derived windows override this to supply a dialog with more pages. The dialog works on the
// caller's two records by reference, so it must not outlive them.
std::unique_ptr<DlgContBaseImpostazioniBase> ContaBaseWindow::CreaDlgImpostazioniBase(
    DatiBaseCartella& datiBase, DatiBaseConta& datiConta, ContBase& motore)
{
    return std::make_unique<DlgContBaseImpostazioniBase>(datiBase, datiConta, motore, this);
}

void ContaBaseWindow::ProprietaFileModifica(int setTabIndex)
{
    ContBase* motore = GetContBase();
    KivCartella* cartella = GetKivCartella();
    if (!motore || !cartella) {
        KivDataWindow::ProprietaFileModifica(setTabIndex);
        return;
    }
    DatiBaseCartella datiBase = cartella->GetDatiBase();
    // This call comes before the copy of datiBaseConta is taken, so that what it sets there is
    // also in the copy the dialog edits.
    motore->Cambi_MettiCambioDivisa2();
    DatiBaseConta datiConta = motore->datiBaseConta;
    std::unique_ptr<DlgContBaseImpostazioniBase> dialogo
        = CreaDlgImpostazioniBase(datiBase, datiConta, *motore);
    // The pages must exist before one of them can be selected.
    dialogo->createTabs();
    dialogo->setCurrentTabIndex(setTabIndex);
    if (dialogo->exec() != 1)
        return;
    // The undo command is made only while the history is active; otherwise SetDatiBase receives
    // null.
    std::unique_ptr<ContenitoreUndo> comando;
    if (cartella->GetStoriaUndo().isActiveUndo())
        comando = std::make_unique<ContenitoreUndo>(
            cartella, AppText(AppText::UNDO_MODIFICADATIBASE, -1));
    motore->SetDatiBase(datiBase, datiConta, comando.get());
    // release() hands the command to the undo history, after SetDatiBase has worked with it.
    // Adding it while the unique_ptr still owned it would delete it twice.
    if (comando)
        cartella->GetStoriaUndo().AggiungiRilasciaOperazioneUndo(comando.release());
    cartella->ChangeNotifyAfterCommand(true);
    cartella->SetModified(true);
}

// Returns the account meant by the current cell, or an empty string when there is none. Text
// counts as an account only if it is found in the accounts or the categories table, so a
// description or a date normally gives nothing.
QString ContaBaseWindow::accountAtCursor() const
{
    TabDatiView* vista = CurrentTabDatiView();
    KDTabDati* tabella = vista ? vista->GetTabDati() : nullptr;
    ContBase* motore = GetContBase();
    const int riga = vista ? vista->currentRow() : -1;
    if (!tabella || !motore || riga < 0)
        return QString();
    // On a row of the chart the row's account counts, whatever the column.
    const bool piano = tabella == motore->tabConti || tabella == motore->tabCategorie;
    const int ncd = piano ? NcdAccount : vista->currentColumn().GetNrCampoDati();
    QString testo;
    tabella->CampoDatiGet(riga, ncd, testo);
    testo = ContBase::SchedaConto_PulisciContoCtrp(testo.trimmed());
    // A single leading minus is dropped before the search: if the cleaned text is "-4000", then
    // "4000" is looked up and returned.
    if (testo.startsWith(QLatin1Char('-')))
        testo.remove(0, 1);
    int trovata = -1;
    for (KDTabDati* conti : { motore->tabConti, motore->tabCategorie }) {
        if (conti && !testo.isEmpty() && ContBase::TrovaConto(conti, testo, trovata))
            return testo;
    }
    return QString();
}

// Computes the cards and shows their table. The parameters are passed by value, so replacing the
// accounts here does not reach the caller's record.
bool ContaBaseWindow::showCards(SchedaConto_Parametri parametri, const QStringList& conti)
{
    ContBase* motore = GetContBase();
    if (!motore || !motore->tabSchedaConto)
        return false;
    // A given list replaces the accounts of the parameters, and typed text is switched off so that
    // it cannot add others. An empty list leaves the choice in the parameters as it is.
    if (!conti.isEmpty()) {
        parametri.listaConti.VuotaLista();
        parametri.usaTestoInputConti = false;
        for (const QString& conto : conti)
            parametri.listaConti.AddItem(conto);
    }
    if (!motore->SchedaConto_CreaSchede(parametri))
        return false;
    return ShowKivDataUnit(motore->tabSchedaConto) != nullptr;
}

// Opens the detail that fits the cell: the invoice card for a filled column 1031 of the
// transactions, otherwise the card of the account under the cursor, otherwise whatever the base
// window shows.
void ContaBaseWindow::SchedaVisualizza(int dataId, int row, int ncd, QString csText)
{
    ContBase* motore = GetContBase();
    if (motore && motore->tabMov && dataId == motore->tabMov->GetId() && ncd == 1031
        && !csText.trimmed().isEmpty()) {
        SchedaFatturaVisualizza(csText.trimmed());
        return;
    }
    const QString conto = motore ? accountAtCursor() : QString();
    // An empty account is tested first: without an engine it is always empty, so the pointer is
    // not followed. A request from the card table itself goes to the base class instead of
    // replacing the card being read.
    if (conto.isEmpty() || !motore->tabSchedaConto || dataId == motore->tabSchedaConto->GetId()) {
        KivDataWindow::SchedaVisualizza(dataId, row, ncd, csText);
        return;
    }
    // The card of the cell's account, with the default favourite's options.
    SchedaConto_Parametri parametri;
    motore->FaiSchedaConto_Preferiti().GetParametriPreferito(
        QString::fromLatin1(IPreferiti::ID_PREFERITO_DEFAULT), parametri);
    showCards(parametri, { conto });
}

bool ContaBaseWindow::SchedaContoVisualizza(QString nome, VisualizzaFlags flag)
{
    ContBase* motore = GetContBase();
    if (!motore)
        return false;
    if (nome.isEmpty())
        nome = QString::fromLatin1(IPreferiti::ID_PREFERITO_DEFAULT);
    SchedaConto_Parametri parametri;
    motore->FaiSchedaConto_Preferiti().GetParametriPreferito(nome, parametri);
    QStringList conti;
    // Neither listed accounts nor typed text: the favourite does not say which cards to make. Only
    // then is the cursor's account looked up.
    const bool nessuno = parametri.listaConti.entries.count() == 0 && !parametri.usaTestoInputConti;
    const QString corrente = nessuno ? accountAtCursor() : QString();
    // If the favourite names no account and the cursor is on account 1000, its card opens without
    // a question. If the cursor has no account either, the dialog opens even without the flag. A
    // favourite that names accounts is shown directly unless the dialog was asked for.
    if (!flag.testFlag(VisualizzaConDialogo) && nessuno && !corrente.isEmpty()) {
        conti << corrente;
    } else if (flag.testFlag(VisualizzaConDialogo) || nessuno) {
        // Asked for, or nothing to show: the person chooses the cards. The pages
        // write into the record at once, so they work on a copy.
        IPreferiti preferiti = motore->FaiSchedaConto_Preferiti();
        SchedaConto_Parametri copia;
        preferiti.GetParametriPreferito(nome, copia);
        DlgSchedaConto dialogo(motore, copia, this);
        dialogo.addTabPreferito(preferiti, nome, copia);
        if (dialogo.exec() != 1)
            return false;
        parametri = copia;
    }
    // After the dialog conti is still empty, so the accounts chosen there are used.
    return showCards(parametri, conti);
}

// Starts from the default favourite and always asks before it computes. It returns false on
// cancel, and also when no table was made or shown.
bool ContaBaseWindow::RiassuntoIvaVisualizza()
{
    ContBase* motore = GetContBase();
    if (!motore)
        return false;
    IPreferiti preferiti = motore->FaiRiassuntoIva_Preferiti();
    const QString nome = QString::fromLatin1(IPreferiti::ID_PREFERITO_DEFAULT);
    RiassuntoIva_Parametri parametri;
    preferiti.GetParametriPreferito(nome, parametri);
    {
        // The pages write at once: the record is taken only on OK.
        RiassuntoIva_Parametri copia = parametri;
        DlgRiassuntoIva dialogo(motore, copia, this);
        dialogo.addTabPreferito(preferiti, nome, copia);
        if (dialogo.exec() != 1)
            return false;
        parametri = copia;
    }
    KDTabDati* tabella = motore->FaiRiassuntoIva(parametri);
    return tabella && ShowKivDataUnit(tabella) != nullptr;
}

bool ContaBaseWindow::GiornaleVisualizza(VisualizzaFlags flag)
{
    ContBase* motore = GetContBase();
    KivCartella* cartella = GetKivCartella();
    if (!motore || !cartella)
        return false;
    // The book keeps the period last chosen for its journal.
    DatiSelezionaPeriodo periodo = motore->datiBaseConta.Giornale;
    if (flag.testFlag(VisualizzaConDialogo)) {
        DlgSoloPeriodo dialogo(
            periodo, DatiSelezionaPeriodo::GetPeriodoConta(motore, true), tr("Journal"), this);
        if (dialogo.exec() != 1)
            return false;
        periodo = dialogo.getDatiPeriodo();
        // The document is marked as modified only when the period really differs, so printing the
        // journal again for the same period leaves that mark alone.
        if (periodo != motore->datiBaseConta.Giornale) {
            motore->datiBaseConta.Giornale = periodo;
            cartella->SetModified(true);
        }
    }
    KDTabDati* tabella = motore->GiornaleCalcola(periodo, true);
    return tabella && ShowKivDataUnit(tabella) != nullptr;
}
