/*
 * Joins the program's parts at start-up by handing factories, callbacks and dialog objects to
 * registries, so that the lower layers can create engines, windows and dialogs without knowing
 * their classes. A document kind needs two entries: an engine maker under its kind, and a window
 * entry that recognizes the engine and makes its window. kivaraMain calls registerServices before
 * it creates the application object, and that call registers the windows too. The prompts wait
 * until a main window is made, so a run without one does not install them. The help connection
 * comes last, as it needs the message manager.
 */
#include "ui/mainwindow/programsetup.h"

#include "base/document/gruppiapplicazioni.h"
#include "base/export/convertto_parametri.h"
#include "base/export/converttobase.h"
#include "base/prompt/ifiledialogprompt.h"
#include "base/prompt/ifileopener.h"
#include "base/prompt/iimportamovprompt.h"
#include "base/prompt/inuovacartelladlg.h"
#include "base/prompt/isetuptabelleprompt.h"
#include "base/prompt/iuserprompt.h"
#include "base/services/msgmgr.h"
#include "base/services/toolmgr.h"
#include "base/storage/kivcartmgr.h"
#include "cloud/google/gcontacts_tabmanager.h"
#include "cloud/google/googlebookslookup.h"
#include "kivapp/cambi/storicocambi.h"
#include "kivapp/cassa/contcassa.h"
#include "kivapp/contbase/export/converttocontabase.h"
#include "kivapp/contbase/import/filetokivara.h"
#include "kivapp/contbase/statements/contprosp1.h"
#include "kivapp/doppiaba/contdoppia.h"
#include "kivapp/filtri/fileaccess/fileproviderkivara.h"
#include "kivapp/filtri/jsscripts/jstools.h"
#include "kivapp/filtri/scripthelptopic.h"
#include "kivapp/filtri/scriptobjects/kivara.h"
#include "kivapp/flex/fassets.h"
#include "kivapp/flex/fbiblio.h"
#include "kivapp/flex/fcontacts.h"
#include "kivapp/flex/fcsveditor.h"
#include "kivapp/flex/ffilelisting.h"
#include "kivapp/flex/fgeneral.h"
#include "kivapp/flex/finventory.h"
#include "kivapp/flex/ftimesheet.h"
#include "kivapp/flex/ibookslookup.h"
#include "kivapp/http/httprequestmapper.h"
#include "kivapp/invoices/invoices.h"
#include "kivapp/payroll/payroll.h"
#include "kivapp/tsfiles/qttsfiles.h"
#include "kivapp/xbrl/contxbrlprosp.h"
#include "platform/objcbridge.h"
#include "portal/addonsupdater.h"
#include "portal/helpmgr.h"
#include "report/outputs/ireportprintout.h"
#include "report/tabdati/convertertopdf.h"
#include "report/tabdati/htmltoreport.h"
#include "ui/desktop/desktoptool.h"
#include "ui/dialogs/dlggooglecommit.h"
#include "ui/dialogs/dlgoauth2login.h"
#include "ui/dialogs/docimagecapture.h"
#include "ui/dialogs/helpshortcuts.h"
#include "ui/documentwindow/actionpreferiti.h"
#include "ui/documentwindow/kdwindowmangager.h"
#include "ui/kivapp/cambi/cambibasewindow.h"
#include "ui/kivapp/contbase/cassabasewindow.h"
#include "ui/kivapp/contbase/contabasewindow.h"
#include "ui/kivapp/contbase/doppiabasewindow.h"
#include "ui/kivapp/contbase/prospbasewindow.h"
#include "ui/kivapp/flex/fassetsbasewindow.h"
#include "ui/kivapp/flex/fbibliobasewindow.h"
#include "ui/kivapp/flex/fcontactsbasewindow.h"
#include "ui/kivapp/flex/fcsveditorbasewindow.h"
#include "ui/kivapp/flex/ffilelistingbasewindow.h"
#include "ui/kivapp/flex/fgeneralbasewindow.h"
#include "ui/kivapp/flex/finventorybasewindow.h"
#include "ui/kivapp/flex/ftimesheetwindow.h"
#include "ui/kivapp/flex/invoicesbasewindow.h"
#include "ui/kivapp/payroll/payrollbasewindow.h"
#include "ui/kivapp/swissvat/resocontoivachcreator.h"
#include "ui/kivapp/tsfiles/qttsfileswindow.h"
#include "ui/kivapp/xbrl/xbrlprospbasewindow.h"
#include "ui/mainwindow/screencapture.h"
#include "ui/panels/dlgfindandreplace.h"
#include "ui/prompt/dialogfiledialogprompt.h"
#include "ui/prompt/dialogimportamovprompt.h"
#include "ui/prompt/dialogjsguiprompt.h"
#include "ui/prompt/dialognuovacartella.h"
#include "ui/prompt/dialogscriptdialogs.h"
#include "ui/prompt/dialogsetuptabelleprompt.h"
#include "ui/prompt/dialoguserprompt.h"
#include "ui/prompt/scriptdebugger.h"
#include "ui/report/reportqtout.h"
#include "ui/tableview/tabdatiview.h"

#include <QApplication>

#include <memory>

namespace {

// Lets code that knows only IFileOpener open a file through the desktop; registerPrompts installs
// it.
class DesktopFileOpener : public IFileOpener
{
public:
    void OpenFile(const QString& path) override { DesktopTool::OpenFile(path); }
};

} // namespace

namespace ProgramSetup {

// Must run before any document is created or opened, since the engines are found through these
// entries. Nearly everything here only stores a function for later: the engines, dialogs and
// converters are made when they are asked for.
void registerServices()
{
    // Every engine maker has this form: it receives the document and the creation options and
    // returns a new engine. The stated return type makes the lambda return the common base pointer
    // instead of its own class. A new kind of engine also needs an entry in registerWindows to get
    // a window of its own.
    GruppiApplicazioni::RegistraMotore(GruppiApplicazioni::MotoreContabile::Doppia,
        [](KivCartella* cartella, const OpzioniCreaCartella& opzioni) -> KivAction* {
            return new ContDoppia(cartella, opzioni);
        });
    GruppiApplicazioni::RegistraMotore(GruppiApplicazioni::MotoreContabile::Cassa,
        [](KivCartella* cartella, const OpzioniCreaCartella& opzioni) -> KivAction* {
            return new ContCassa(cartella, opzioni);
        });
    GruppiApplicazioni::RegistraMotore(GruppiApplicazioni::MotoreContabile::Cambi,
        [](KivCartella* cartella, const OpzioniCreaCartella& opzioni) -> KivAction* {
            return new StoricoCambi(cartella, opzioni);
        });
    // The statement engine is known by three names: Prospetto as a kind, ContProsp1 as a class and
    // FinestraProsp as a window entry.
    GruppiApplicazioni::RegistraMotore(GruppiApplicazioni::MotoreContabile::Prospetto,
        [](KivCartella* cartella, const OpzioniCreaCartella& opzioni) -> KivAction* {
            return new ContProsp1(cartella, opzioni);
        });
    // General tables use FGeneral, which is one of the engines here and not a fallback for kinds
    // that have no entry.
    GruppiApplicazioni::RegistraMotore(GruppiApplicazioni::MotoreContabile::TabelleGenerali,
        [](KivCartella* cartella, const OpzioniCreaCartella& opzioni) -> KivAction* {
            return new FGeneral(cartella, opzioni);
        });
    GruppiApplicazioni::RegistraMotore(GruppiApplicazioni::MotoreContabile::Payroll,
        [](KivCartella* cartella, const OpzioniCreaCartella& opzioni) -> KivAction* {
            return new Payroll(cartella, opzioni);
        });
    GruppiApplicazioni::RegistraMotore(GruppiApplicazioni::MotoreContabile::Timesheet,
        [](KivCartella* cartella, const OpzioniCreaCartella& opzioni) -> KivAction* {
            return new FTimesheet(cartella, opzioni);
        });
    // Kind and class have different names here: Cespiti is made by FAssets, and Rubrica below by
    // FContacts. Search for both when following one of them.
    GruppiApplicazioni::RegistraMotore(GruppiApplicazioni::MotoreContabile::Cespiti,
        [](KivCartella* cartella, const OpzioniCreaCartella& opzioni) -> KivAction* {
            return new FAssets(cartella, opzioni);
        });
    GruppiApplicazioni::RegistraMotore(GruppiApplicazioni::MotoreContabile::Rubrica,
        [](KivCartella* cartella, const OpzioniCreaCartella& opzioni) -> KivAction* {
            return new FContacts(cartella, opzioni);
        });
    GruppiApplicazioni::RegistraMotore(GruppiApplicazioni::MotoreContabile::Biblio,
        [](KivCartella* cartella, const OpzioniCreaCartella& opzioni) -> KivAction* {
            return new FBiblio(cartella, opzioni);
        });
    // The bibliography code asks for a lookup through the interface, and only this line ties it to
    // the online book service. The parent is passed on to the new object.
    IBooksLookup::SetFactory([](QObject* parent) -> IBooksLookup* {
        return new GoogleBooksLookup(parent);
    });
    // Unlike the book lookup, the contacts synchronization is returned in a unique_ptr, so the
    // caller owns it and it ends with the caller's pointer. Both tables and the account's address
    // are passed through unchanged.
    IContactsSync::SetFactory([](QObject* parent, KDTabDati* contacts, KDTabDati* groups,
                                  const QString& email) -> std::unique_ptr<IContactsSync> {
        return std::make_unique<GContacts_TabManager>(parent, contacts, groups, email);
    });
    // The cloud code has no dialogs of its own: the confirmation before a commit and the login
    // window are lent to it as functions.
    GContacts_TabManager::SetCommitPrompt(&DlgGoogleCommit::Ask);
    GoogleOAuth2::SetLoginDialog(&DlgOauth2Login::Open);
    // The XBRL statement has its own engine and window, separate from the Prospetto entry above.
    GruppiApplicazioni::RegistraMotore(GruppiApplicazioni::MotoreContabile::Xbrl,
        [](KivCartella* cartella, const OpzioniCreaCartella& opzioni) -> KivAction* {
            return new ContXbrlProsp(cartella, opzioni);
        });
    GruppiApplicazioni::RegistraMotore(GruppiApplicazioni::MotoreContabile::FileListing,
        [](KivCartella* cartella, const OpzioniCreaCartella& opzioni) -> KivAction* {
            return new FFileListing(cartella, opzioni);
        });
    GruppiApplicazioni::RegistraMotore(GruppiApplicazioni::MotoreContabile::CsvEditor,
        [](KivCartella* cartella, const OpzioniCreaCartella& opzioni) -> KivAction* {
            return new FCsvEditor(cartella, opzioni);
        });
    GruppiApplicazioni::RegistraMotore(GruppiApplicazioni::MotoreContabile::Inventory,
        [](KivCartella* cartella, const OpzioniCreaCartella& opzioni) -> KivAction* {
            return new FInventory(cartella, opzioni);
        });
    GruppiApplicazioni::RegistraMotore(GruppiApplicazioni::MotoreContabile::Invoices,
        [](KivCartella* cartella, const OpzioniCreaCartella& opzioni) -> KivAction* {
            return new Invoices(cartella, opzioni);
        });
    // This engine also serves the file reader set below, which recognizes translation files by
    // itself.
    GruppiApplicazioni::RegistraMotore(GruppiApplicazioni::MotoreContabile::QtTsFiles,
        [](KivCartella* cartella, const OpzioniCreaCartella& opzioni) -> KivAction* {
            return new QtTsFiles(cartella, opzioni);
        });
    // The document API of the web server.
    HttpRequestMapper::Register();
    // Files that are no document open as new ones.
    // Translation files first, then the other formats.
    KivCartMgr::SetLeggiAltriFormati([](const QString& nomeFile) -> KivCartella* {
        // The more specific test goes first: a translation file never reaches the general reader,
        // even if that could make something of its contents.
        if (QtTsFiles::IsTsFile(nomeFile))
            return QtTsFiles::FromTsFile(nomeFile);
        // The reader lives only for this call, and its result, which may be a new document, is
        // returned to the document manager.
        FileToKivara lettore;
        return lettore.FromOtherFormats(nomeFile);
    });
    // Conversions between the accounting engines' kinds of file.
    ContBase::RegisterConversion(100, &ContDoppia::ConvertiDaCassa_CreaNuova);
    // The reverse of the conversion registered just above: that one goes from cash to double
    // entry, this one from double entry to cash. Each is a function of the engine that results.
    ContBase::RegisterConversion(110, &ContCassa::ConvertiDaDoppia_CreaNuovaTipoFornito);
    // Gives the platform layer Qt's beep as a plain function, so that it need not depend on the
    // widgets library.
    ObjCBridge::setBeep(&QApplication::beep);
    // Reports print through an interface; this chooses the Qt output as the one created for them.
    Report::IReportPrintOut::SetFactory(&Report::ReportQtOut::Create);
    // Links the PDF format to its writer. The conversion code looks the writer up by format, so a
    // further format needs its own line like this.
    ConvertToBase::RegistraWriter(ConvertTo_Parametri::Pdf, &ConverterToPdf::Create);
    // Lets the script code ask which help topic belongs to a script error without depending on the
    // help manager.
    ScriptHelpTopic::SetRule(&HelpMgr::GetTopicScriptError);
    // Gives the HTML report converter two functions: one fills a script engine with the program's
    // objects for a document, the other loads script files.
    HtmlToReport::SetScriptApi(
        [](QScriptEngine& engine, KivCartella* document) {
            // The provider is shared, because the script's root object keeps using it after this
            // function returns. It starts without a document and is given one on the next line.
            auto provider = std::make_shared<FileProviderKivara>(nullptr);
            provider->SetKivCartella(document);
            // The root object is built on the engine it serves. It gets the same document as its
            // file provider, so scripts and file access refer to one document.
            auto* root = new ScriptObjects::Kivara(&engine);
            root->SetKivCartella(document);
            root->SetFileProvider(provider);
        },
        &JsScripts::JsTools::LoadJsFile);
    // Reports with the enhanced layout are made by a window class, so the export code receives
    // that function from here.
    ConvertToContaBase::SetEnhancedReportMaker(&ContaBaseWindow::CreaReportEnhanced);
    // The base converter can run a recalculation that is still pending without knowing the
    // accounting converter that carries it out.
    ConvertToBase::SetPendingRecalculation(&ConvertToContaBase::RunPendingRecalculation);
    // These two classes register their own dialogs, so their details stay with them and only the
    // calls are needed here.
    ResocontoIvaChCreator::RegistraDialoghi();
    FAssetsBaseWindow::RegistraDialoghi();
    // What the dialogs and the table view reach in the windows above them.
    DocImageCapture::Set(&ScreenCapture::getShortcutCreateDocImage,
        [](QWidget* widget, const QString& name, bool fromScreen) {
            // A temporary object is enough, as it is used only for the duration of this call.
            ScreenCapture().createDocImageDialog(widget, name, fromScreen);
        });
    // The table view opens the find dialog through this function, so it need not include the panel
    // that contains it.
    TabDatiView::SetFindDialog(&DlgFindAndReplace::ShowDialog);
    // Builds the favourites action for a table. The parent passed in is given to the action, which
    // ties its lifetime to that widget.
    TabDatiView::SetFavouritesActionMaker(
        [](KivDataUnit* table, const QString& id, const QString& defaultName,
            const QString& defaultDescr, QWidget* parent) -> QAction* {
            auto* action = new ActionPreferiti(table, id, parent);
            // An empty default name means that the caller offers no default, and the description
            // is then ignored as well.
            if (!defaultName.isEmpty())
                action->SetDefaultAction(defaultName, defaultDescr);
            return action;
        });
    // Last, but part of the same call: whoever registers the engines also gets their windows.
    registerWindows();
}

// Each entry has three parts: a window kind, a test on the engine and a maker. The test is a cast
// that gives null for an engine of another class, so the kind of window follows from the engine
// and not from the file's name or type. The maker then receives the document and the parent
// widget.
void registerWindows()
{
    using W = KDWindowMangager;
    // Gives the window manager a way to tell an accounting window from the others without knowing
    // the class; for another window the result is null.
    W::SetContaWindowCast(
        [](KivDataWindow* window) { return qobject_cast<ContaBaseWindow*>(window); });
    // The cast needs the engine classes to be declared to Qt's meta-object system; a class without
    // its own Q_OBJECT would not be told apart from its base.
    W::RegistraFinestra(
        W::FinestraDoppia, [](KivAction* motore) { return qobject_cast<ContDoppia*>(motore); },
        [](KivCartella* cartella, QWidget* parent) -> KivDataWindow* {
            return new DoppiaBaseWindow(cartella, parent);
        });
    W::RegistraFinestra(
        W::FinestraCassa, [](KivAction* motore) { return qobject_cast<ContCassa*>(motore); },
        [](KivCartella* cartella, QWidget* parent) -> KivDataWindow* {
            return new CassaBaseWindow(cartella, parent);
        });
    W::RegistraFinestra(
        W::FinestraCambi, [](KivAction* motore) { return qobject_cast<StoricoCambi*>(motore); },
        [](KivCartella* cartella, QWidget* parent) -> KivDataWindow* {
            return new CambiBaseWindow(cartella, parent);
        });
    W::RegistraFinestra(
        W::FinestraProsp, [](KivAction* motore) { return qobject_cast<ContProsp1*>(motore); },
        [](KivCartella* cartella, QWidget* parent) -> KivDataWindow* {
            return new ProspBaseWindow(cartella, parent);
        });
    // Uses the XBRL engine class, so a plain statement engine fails this test and is left to the
    // entry above.
    W::RegistraFinestra(
        W::FinestraXbrlProsp,
        [](KivAction* motore) { return qobject_cast<ContXbrlProsp*>(motore); },
        [](KivCartella* cartella, QWidget* parent) -> KivDataWindow* {
            return new XbrlProspBaseWindow(cartella, parent);
        });
    W::RegistraFinestra(
        W::FinestraPayroll, [](KivAction* motore) { return qobject_cast<Payroll*>(motore); },
        [](KivCartella* cartella, QWidget* parent) -> KivDataWindow* {
            return new PayrollBaseWindow(cartella, parent);
        });
    W::RegistraFinestra(
        W::FinestraFGeneral, [](KivAction* motore) { return qobject_cast<FGeneral*>(motore); },
        [](KivCartella* cartella, QWidget* parent) -> KivDataWindow* {
            return new FGeneralBaseWindow(cartella, parent);
        });
    // This window class has no "Base" in its name, unlike most of its neighbours, but is
    // registered in the same way.
    W::RegistraFinestra(
        W::FinestraFTimesheet, [](KivAction* motore) { return qobject_cast<FTimesheet*>(motore); },
        [](KivCartella* cartella, QWidget* parent) -> KivDataWindow* {
            return new FTimesheetWindow(cartella, parent);
        });
    W::RegistraFinestra(
        W::FinestraFBiblio, [](KivAction* motore) { return qobject_cast<FBiblio*>(motore); },
        [](KivCartella* cartella, QWidget* parent) -> KivDataWindow* {
            return new FBiblioBaseWindow(cartella, parent);
        });
    W::RegistraFinestra(
        W::FinestraFContacts, [](KivAction* motore) { return qobject_cast<FContacts*>(motore); },
        [](KivCartella* cartella, QWidget* parent) -> KivDataWindow* {
            return new FContactsBaseWindow(cartella, parent);
        });
    W::RegistraFinestra(
        W::FinestraFFileListing,
        [](KivAction* motore) { return qobject_cast<FFileListing*>(motore); },
        [](KivCartella* cartella, QWidget* parent) -> KivDataWindow* {
            return new FFileListingBaseWindow(cartella, parent);
        });
    W::RegistraFinestra(
        W::FinestraFCsvEditor,
        [](KivAction* motore) { return qobject_cast<FCsvEditor*>(motore); },
        [](KivCartella* cartella, QWidget* parent) -> KivDataWindow* {
            return new FCsvEditorBaseWindow(cartella, parent);
        });
    W::RegistraFinestra(
        W::FinestraFInventory, [](KivAction* motore) { return qobject_cast<FInventory*>(motore); },
        [](KivCartella* cartella, QWidget* parent) -> KivDataWindow* {
            return new FInventoryBaseWindow(cartella, parent);
        });
    W::RegistraFinestra(
        W::FinestraInvoices, [](KivAction* motore) { return qobject_cast<Invoices*>(motore); },
        [](KivCartella* cartella, QWidget* parent) -> KivDataWindow* {
            return new InvoicesBaseWindow(cartella, parent);
        });
    W::RegistraFinestra(
        W::FinestraFAssets, [](KivAction* motore) { return qobject_cast<FAssets*>(motore); },
        [](KivCartella* cartella, QWidget* parent) -> KivDataWindow* {
            return new FAssetsBaseWindow(cartella, parent);
        });
    // The one entry without an engine maker in registerServices. qobject_cast also accepts derived
    // classes, so this test holds for a plain Flex and for any engine derived from it; check the
    // more specific entries when changing it.
    W::RegistraFinestra(
        W::FinestraFlex, [](KivAction* motore) { return qobject_cast<Flex*>(motore); },
        [](KivCartella* cartella, QWidget* parent) -> KivDataWindow* {
            return new FlexBaseWindow(cartella, parent);
        });
    // Completes the pair for translation files: the reader in registerServices produces the
    // document, and this entry gives it a window.
    W::RegistraFinestra(
        W::FinestraQtTsFiles, [](KivAction* motore) { return qobject_cast<QtTsFiles*>(motore); },
        [](KivCartella* cartella, QWidget* parent) -> KivDataWindow* {
            return new QtTsFilesWindow(cartella, parent);
        });
}

// Called from the main window factory in kivaraMain, just before the window is made. Each Set
// takes over the object it is given through the unique_ptr, so nothing here has to be deleted
// later.
void registerPrompts()
{
    IUserPrompt::Set(std::make_unique<DialogUserPrompt>());
    INuovaCartellaDlg::Set(std::make_unique<DialogNuovaCartella>());
    ISetupTabellePrompt::Set(std::make_unique<DialogSetupTabellePrompt>());
    IImportaMovPrompt::Set(std::make_unique<DialogImportaMovPrompt>());
    IFileDialogPrompt::Set(std::make_unique<DialogFileDialogPrompt>());
    // From here on, code below the interface opens files with the desktop's own program.
    IFileOpener::Set(std::make_unique<DesktopFileOpener>());
    // Scripts have separate entries for their graphical prompts, their dialogs and the debugger;
    // all three belong to runs with a window, so they are set here and not in registerServices.
    JsScripts::IJsGuiPrompt::Set(std::make_unique<DialogJsGuiPrompt>());
    IScriptDialogs::Set(std::make_unique<DialogScriptDialogs>());
    RegisterScriptDebugger();
    // The help manager shows the list of shortcuts through this function, as the dialog belongs to
    // the user interface.
    HelpMgr::SetShortcutHelp(&HelpShortcuts::ShowHelp);
    AddOnsUpdater::RegisterWithLibraries();
}

// Call it once, after the message manager has been created; kivaraMain does so after constructing
// the application object. Without a manager it does nothing, and a second call would open each
// requested topic twice.
void connectHelp()
{
    // The target is a plain function with no receiver object, so the connection lasts until the
    // message manager is destroyed.
    if (ToolMgr::msgMgr)
        QObject::connect(ToolMgr::msgMgr, &MsgMgr::HelpRequested, &HelpMgr::ShowTopic);
}

} // namespace ProgramSetup
