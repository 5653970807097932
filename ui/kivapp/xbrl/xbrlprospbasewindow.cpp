/*
 * Offers three commands on an XBRL document: loading a taxonomy, writing a script with its
 * package, and converting the taxonomy into a new accounting file. Each one checks the engine
 * first, then asks the user, and clears the document's old messages only once the answers are in.
 * The two generating commands collect their errors while they work and file them at the end
 * through showMessages, under the XBRL document.
 */
#include "ui/kivapp/xbrl/xbrlprospbasewindow.h"

#include "base/document/kivcartella.h"
#include "base/export/exporttarget.h"
#include "base/files/tipofile.h"
#include "base/prompt/opzionicreacartella.h"
#include "base/services/appcommonfiletypes.h"
#include "base/services/appmsg.h"
#include "base/services/msgmgr.h"
#include "base/services/toolmgr.h"
#include "base/storage/kivcartmgr.h"
#include "base/tables/kdtabdati.h"
#include "base/tables/kivdataunit.h"
#include "base/tables/rigalist.h"
#include "base/tables/tipocolonna.h"
#include "base/tables/tiporiga.h"
#include "kivapp/doppiaba/contdoppia.h"
#include "kivapp/xbrl/contxbrlprosp.h"
#include "kivapp/xbrl/xbrldocumentparam.h"
#include "kivapp/xbrl/xbrltoac2.h"
#include "kivapp/xbrl/xbrltojavascript.h"
#include "system/cdate.h"
#include "ui/dialogs/inputdialog.h"
#include "ui/tableview/kivunitview.h"

#include <QAction>
#include <QFileDialog>
#include <QLocale>
#include <QMenu>

namespace {

// The three parts of the key under which the document keeps the schema path. LoadTaxonomy reads
// and writes with the same three, so changing one would lose sight of the paths already stored.
const char* const kSezione = "XBRL_TEMPLATE";
const char* const kGruppo = "TAXONOMY_SCHEMA";
const char* const kChiave = "FILENAME";

// Files the messages under the given document. With an empty list it returns before touching the
// message manager, so the display is not switched on for nothing.
void showMessages(const QList<TipoMessaggio>& messages, KivCartella* cartella)
{
    if (messages.isEmpty() || !ToolMgr::msgMgr)
        return;
    ToolMgr::msgMgr->SetMsgDisplay(true);
    // Each message is copied, since the document is set on it and the caller's list is const.
    for (TipoMessaggio m : messages) {
        m.cartella = cartella;
        ToolMgr::msgMgr->Aggiungi(m);
    }
}

} // namespace

XbrlProspBaseWindow::XbrlProspBaseWindow(
    KivCartella* cartella, QWidget* parent, Qt::WindowFlags flags)
    : KivDataWindow(cartella, parent, flags)
{
    // The menu needs the actions and the texts need both, hence this order.
    XbrlProspBaseWindow::CreateActions();
    CreateMenus();
    XbrlProspBaseWindow::retranslateUi();
}

ContXbrlProsp* XbrlProspBaseWindow::GetContXbrlProsp() const
{
    return qobject_cast<ContXbrlProsp*>(GetKivAction());
}

void XbrlProspBaseWindow::CreateActions()
{
    actionLoadTaxonomy = new QAction(this);
    connect(actionLoadTaxonomy, &QAction::triggered, this, &XbrlProspBaseWindow::LoadTaxonomy);
    actionGenerateJavaScriptCode = new QAction(this);
    connect(actionGenerateJavaScriptCode, &QAction::triggered, this,
        &XbrlProspBaseWindow::GenerateJavaScriptCode);
    actionGenerateAc2File = new QAction(this);
    connect(
        actionGenerateAc2File, &QAction::triggered, this, &XbrlProspBaseWindow::GenerateAc2File);
}

void XbrlProspBaseWindow::CreateMenus()
{
    applicationMenus.clear();
    menuXbrl = new QMenu(this);
    menuXbrl->addAction(actionLoadTaxonomy);
    menuXbrl->addAction(actionGenerateJavaScriptCode);
    menuXbrl->addAction(actionGenerateAc2File);
    applicationMenus.append(menuXbrl);
}

void XbrlProspBaseWindow::retranslateUi()
{
    KivDataWindow::retranslateUi();
    // Each pointer is tested on its own, so this can run before the menu or any of the actions
    // exists.
    if (menuXbrl)
        menuXbrl->setTitle(tr("&Xbrl"));
    if (actionLoadTaxonomy)
        actionLoadTaxonomy->setText(tr("Load &taxonomy files..."));
    if (actionGenerateJavaScriptCode)
        actionGenerateJavaScriptCode->setText(tr("&Generate js for instance creation..."));
    if (actionGenerateAc2File)
        actionGenerateAc2File->setText(tr("&Convert calculation table to ac2 file..."));
}

bool XbrlProspBaseWindow::OpenHelp()
{
    return OpenHelpOfTable(QStringLiteral("xbrlreport"));
}

// Walks the base list of the script parameters, where column 3000 holds Key1, 3010 Key2 and 3030
// the Value. An empty key2 matches every row with the right Key1. Without engine, table or rows
// the result is an empty list.
QStringList XbrlProspBaseWindow::scriptParamValues(const QString& key1, const QString& key2) const
{
    QStringList values;
    ContXbrlProsp* motore = GetContXbrlProsp();
    RigaList* rows = motore && motore->tabScriptParam
        ? motore->tabScriptParam->GetRigheMap(KDTabDati::ListaBase)
        : nullptr;
    for (int i = 0; rows && i < rows->count(); ++i) {
        const TipoRiga* row = rows->at(i);
        if (row->CampoDatiGetString(3000) == key1
            && (key2.isEmpty() || row->CampoDatiGetString(3010) == key2))
            values.append(row->CampoDatiGetString(3030));
    }
    return values;
}

void XbrlProspBaseWindow::LoadTaxonomy()
{
    KivCartella* cartella = GetKivCartella();
    ContXbrlProsp* motore = GetContXbrlProsp();
    // Another kind of document gets neither the prompt nor the stored file.
    if (!cartella || !motore)
        return;
    const QString filtro = AppCommonFileTypes(QStringLiteral("XSD"))
                               .FileFilterString(AppCommonFileTypes::AddAllFilesFilter);
    QString nome;
    // The path stored by an earlier load is what the prompt proposes.
    cartella->SysKey_GetValue(
        nome, QLatin1String(kSezione), QLatin1String(kGruppo), QLatin1String(kChiave));
    if (!InputDialog::InputFile(tr("Taxonomy schema file"), nome, filtro, QString(), this))
        return;
    // Tested before the path is stored, so a name without a file never replaces the stored one.
    if (nome.isEmpty() || !TipoFile::Exists(nome)) {
        if (ToolMgr::msgMgr)
            ToolMgr::msgMgr->Aggiungi(AppMsg(AppMsg::ERR_FILENONVALIDO, -1), nullptr);
        return;
    }
    cartella->SysKey_SetValue(
        nome, QLatin1String(kSezione), QLatin1String(kGruppo), QLatin1String(kChiave));
    XbrlDocumentParam param;
    param.schema_path = nome;
    // Cleared just before the load, so the messages listed for this document afterwards are not
    // mixed with those of an earlier attempt.
    if (ToolMgr::msgMgr)
        ToolMgr::msgMgr->ClearList(cartella, false);
    motore->LoadTaxonomy(param);
    emit currentChanged();
}

void XbrlProspBaseWindow::GenerateJavaScriptCode()
{
    ContXbrlProsp* motore = GetContXbrlProsp();
    if (!motore)
        return;
    // The first matching row gives the proposed name; value(0) of an empty list is an empty
    // string, so the dialog also opens when no ID is set.
    const QString proposto
        = scriptParamValues(QStringLiteral("SCRIPT_PROPERTIES"), QStringLiteral("ID")).value(0);
    const QString filtro = AppCommonFileTypes(AppCommonFileTypes::JavaScript)
                               .FileFilterString(AppCommonFileTypes::AddAllFilesFilter);
    QString nomeFile = QFileDialog::getSaveFileName(this, QString(), proposto, filtro);
    if (nomeFile.isEmpty())
        return;
    KivCartella* cartella = GetKivCartella();
    if (ToolMgr::msgMgr)
        ToolMgr::msgMgr->ClearList(cartella, false);
    // Asked before anything is generated: a refused target leaves no script and no package behind.
    if (!ExportTarget::Accepts(nomeFile, cartella))
        return;
    XbrlToJavascript generator(motore);
    QString script;
    generator.Run(script);
    // The errors are read only after running, saving and copying, so one call shows those of all
    // three steps.
    generator.SaveScript(nomeFile, script);
    // The package is written even when the script is not, so both are named.
    generator.CopyUiFiles(nomeFile);
    showMessages(generator.GetErrors(), cartella);
}

void XbrlProspBaseWindow::GenerateAc2File()
{
    ContXbrlProsp* motore = GetContXbrlProsp();
    if (!motore)
        return;
    QString lingua = QStringLiteral("en");
    // Cancelling and an emptied field both end the command before any file is chosen.
    if (!InputDialog::InputText(QStringLiteral("Labels' language"), lingua, nullptr)
        || lingua.isEmpty())
        return;
    QString proposto;
    // The last row wins: with two taxonomy addresses the proposal is the file name taken from the
    // second.
    for (const QString& url : scriptParamValues(QStringLiteral("TAXONOMY_URL"), QString()))
        proposto = TipoFile::EstraiFileName(url, true);
    const QString filtro = AppCommonFileTypes(AppCommonFileTypes::Document)
                               .FileFilterString(AppCommonFileTypes::AddAllFilesFilter);
    const QString nomeFile = QFileDialog::getSaveFileName(this, QString(), proposto, filtro);
    if (nomeFile.isEmpty())
        return;
    KivCartella* cartella = GetKivCartella();
    if (ToolMgr::msgMgr)
        ToolMgr::msgMgr->ClearList(cartella, false);
    if (!ToolMgr::cartMgr)
        return;

    OpzioniCreaCartella opzioni(CartellaAppDes(100, 100, 100));
    // The language typed for the labels also becomes that of the new file. QLocale falls back to
    // the C locale for a code it does not know.
    opzioni.lingua = QLocale(lingua);
    KivCartella* nuova = ToolMgr::cartMgr->CreaKivCartella_ConTabelle(opzioni, false);
    if (!nuova)
        return;
    auto* base = qobject_cast<ContBase*>(nuova->GetKivAction());
    ContDoppia* doppia = base ? base->GetContDoppia() : nullptr;
    // From its creation on the new document must be released on every way out, also here where it
    // has no double-entry engine.
    if (!doppia) {
        ToolMgr::cartMgr->RilasciaKivCartella(nuova, false);
        return;
    }
    doppia->datiBaseConta.usaSegnoMenoComeSeparatoreSegmenti = false;
    // Read once and used for both ends, so a run across midnight cannot take them from two
    // different periods.
    const QString oggi = CDate::DataOggi();
    doppia->datiBaseConta.DataInizio = CDate::GetPrimaDataPeriodo(oggi, 12);
    doppia->datiBaseConta.DataFine = CDate::GetUltimaDataPeriodo(oggi, 12);
    // Account references keep the case of the taxonomy's element names.
    const QList<QPair<int, QList<int>>> colonne = {
        { 100, { 1011, 1010, 1014 } },
        { 103, { 1350, 1351, 1020, 1021, 1022 } },
    };
    // Pairs a table number with the columns to set in it. A table or column that the new file does
    // not have is skipped. This comes before the conversion, so the setting is in place when the
    // accounts are written.
    for (const auto& tabella : colonne) {
        KDTabDati* tab = nuova->GetTabDati(tabella.first);
        if (!tab)
            continue;
        for (int ncd : tabella.second)
            if (tab->ExistColonna(ncd))
                tab->GetVisteList().SetColonnaParametro(ncd, TipoColonna::COL_MAIUSCOLO, QString());
    }

    XbrlToAc2 converter(motore);
    converter.csLabelLanguage = lingua;
    // What could not be converted is named by the converter's messages; the
    // book is saved with the chart made so far.
    converter.ConvertTaxonomyToChartOfAccounts(140, nuova->GetTabDati(100));
    // Saved before it is released, as nuova must not be used afterwards. The messages therefore go
    // to the XBRL document, which stays open.
    nuova->SalvaInFile(nomeFile, true, true);
    ToolMgr::cartMgr->RilasciaKivCartella(nuova, false);
    showMessages(converter.GetErrors(), cartella);
}
