/*
 * Carries out the window's commands on the document held in cartella: saving, converting, merging,
 * mailing, editing its base data, adding or removing tables, and running add-ons and scripts.
 * Plain saving starts in SalvaFile, which passes to SalvaFileConNome when the document has no file
 * or is read-only; mailing saves first when the file on disk would not match the document.
 * Commands that need the engine ask GetKivAction for it and stop when it returns null. Where a
 * command returns bool, false covers a cancelled dialog as well as a failure, so callers must not
 * take it as an error to report.
 */
#include "ui/documentwindow/kivdatawindow.h"

#include "base/document/gruppiapplicazioni.h"
#include "base/document/kivaction.h"
#include "base/document/kivcartella.h"
#include "base/files/cartellaappdes.h"
#include "base/services/appcommonfiletypes.h"
#include "base/services/appmsg.h"
#include "base/services/apptext.h"
#include "base/services/impostazionibase.h"
#include "base/services/msgmgr.h"
#include "base/services/toolmgr.h"
#include "base/services/waittoolaccess.h"
#include "base/storage/kivcartmgr.h"
#include "base/tables/kdtabdati.h"
#include "base/undo/contenitoreundo.h"
#include "base/values/contcampo.h"
#include "base/values/listacontcampo.h"
#include "kivapp/filtri/addons/systemaddonslibrary.h"
#include "kivapp/filtri/scriptobjects/scriptfilter.h"
#include "ui/desktop/desktoptool.h"
#include "ui/dialogs/dlginputboxlista.h"
#include "ui/dialogs/kivmessagebox.h"
#include "ui/documentwindow/filtertools.h"
#include "ui/settings/dlgkivcartellaimpostazionibase.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QStandardPaths>

#include <memory>

namespace {

// Keeps the folder part alone: choosing /a/b/doc leaves /a/b for lastFolder to offer next time.
// Without base settings the choice is simply not remembered.
void rememberFolder(const QString& nomeFile)
{
    if (ToolMgr::impostazioniBase)
        ToolMgr::impostazioniBase->OpenFileLastDirectory = QFileInfo(nomeFile).absolutePath();
}

// An empty result leaves the starting folder to the file dialog.
QString lastFolder()
{
    return ToolMgr::impostazioniBase ? ToolMgr::impostazioniBase->OpenFileLastDirectory : QString();
}

// Field 1 carries the key that AggiungiFunzionalita compares after the dialog closes, field 3 the
// text. The order is stored as text; the values used here (200, 201, 400, 401) all have three
// digits, so they rank the same as text and as numbers.
void addChoice(ListaContCampo& lista, const QString& chiave, const QString& testo, int ordine)
{
    ContCampo voce;
    voce.CampoDatiSet(1, chiave);
    voce.CampoDatiSet(3, testo);
    voce.CampoDatiSet(ListaContCampo::NcdSortValue, QString::number(ordine));
    lista.AddContCampo(voce);
}

} // namespace

// Reports and nothing more: the caller still has to return its own failure.
void KivDataWindow::reportWriteError(const QString& nomeFile) const
{
    if (!ToolMgr::msgMgr)
        return;
    ToolMgr::msgMgr->SetMsgDisplay(true);
    ToolMgr::msgMgr->Aggiungi(AppMsg(AppMsg::ERR_FILENONSCRIVE, -1), nomeFile, cartella);
}

// Having no document counts as success, so a caller that saves before going on is not stopped by
// an empty window.
bool KivDataWindow::SalvaFile()
{
    if (!cartella)
        return true;
    SysKey_SetSysKeyConValoriVariabili();
    // A converted document that already has a file would write over it, so the user must agree
    // first. One without a name has nothing to replace and skips the question.
    if (!cartella->GetNomeFile().isEmpty() && cartella->IsConvertito()) {
        const QString nome = QFileInfo(cartella->GetNomeFile()).fileName();
        if (!KivMessageBox::Continue(
                QString(AppMsg(AppMsg::SALVAFILEPRECEDENTE, -1)).arg(nome), this))
            return false;
    }
    // Comes after the question above, so a converted read-only document asks for confirmation
    // first and for a new name second.
    if (cartella->IsReadOnly() || cartella->GetNomeFile().isEmpty())
        return SalvaFileConNome();
    return cartella->Salva();
}

// Repeats the name dialog until the user cancels or picks a file that no other loaded document
// uses.
bool KivDataWindow::SalvaFileConNome()
{
    if (!cartella)
        return true;
    const QString filtro = AppCommonFileTypes(AppCommonFileTypes::DocumentNative)
                               .FileFilterString(AppCommonFileTypes::AddAllFilesFilter);
    for (;;) {
        // Computed again on each pass, so after a refused name the dialog offers the document's
        // own name, not the refused one. Without a file name, the proposal joins the document's
        // folder and its generated name.
        QString proposto = cartella->GetNomeFile();
        if (proposto.isEmpty())
            proposto
                = QDir(cartella->PathCartella()).filePath(cartella->GetNomePerSalvataggio(true));
        const QString nome = QFileDialog::getSaveFileName(this, QString(), proposto, filtro);
        if (nome.isEmpty())
            return false;
        rememberFolder(nome);
        KivCartella* aperta
            = ToolMgr::cartMgr ? ToolMgr::cartMgr->TrovaCartellaDaNomeFile(nome, false) : nullptr;
        // The document found is released straight away. From here on aperta serves only as an
        // address to compare and must not be dereferenced.
        if (aperta)
            ToolMgr::cartMgr->RilasciaKivCartella(aperta, false);
        // Picking the document's own file is an ordinary save. A file belonging to another loaded
        // document is refused, because two documents would then write to the same place.
        if (aperta && aperta != cartella) {
            if (ToolMgr::msgMgr) {
                ToolMgr::msgMgr->SetMsgDisplay(true);
                ToolMgr::msgMgr->Aggiungi(AppMsg(AppMsg::ERR_APPGIACARICATA, -1), nome, cartella);
            }
            continue;
        }
        return cartella->SalvaInFile(nome, true, true);
    }
}

// The choices depend on the document's current type, so cartella must be set before the call.
ListaContCampo KivDataWindow::ConvertiFile_Tipi() const
{
    ListaContCampo lista;
    GruppiApplicazioni::AddToListaCC(lista, cartella->GetDatiBase().GetTipo());
    return lista;
}

// Returns the converted document, or null when there is no engine, the user cancels or the
// conversion gives nothing. The current document stays in the window; showing the new one is left
// to the caller.
KivCartella* KivDataWindow::ConvertiFile()
{
    KivAction* motore = GetKivAction();
    if (!motore)
        return nullptr;
    const CartellaAppDes& tipo = cartella->GetDatiBase().GetTipo();
    ListaContCampo lista = ConvertiFile_Tipi();
    DlgInputBoxLista dialogo(AppMsg(AppMsg::CONVERTINUOVA, -1),
        GruppiApplicazioni::GetAppDescrizione(tipo, nullptr), QStringLiteral("DlgConvertiFile"),
        this);
    dialogo.SetListaValori(lista);
    dialogo.SetConTestoInput(false);
    dialogo.SetTestoScelto(tipo.GetSelectionValue());
    dialogo.SetListaIndice(0);
    if (dialogo.exec() != QDialog::Accepted)
        return nullptr;
    CartellaAppDes scelto(dialogo.ChiaveScelta());
    KivCartella* nuova = motore->ConvertiInNuova(scelto);
    // The new document inherits the source's folder. SalvaFileConNome builds its proposal from
    // PathCartella when there is no file name, so a first save then starts beside the source.
    if (nuova)
        nuova->PathCartella_SetDefault(cartella->PathCartella());
    return nuova;
}

void KivDataWindow::UnisciFile()
{
    if (!cartella)
        return;
    const QString filtro = AppCommonFileTypes(AppCommonFileTypes::Document)
                               .FileFilterString(AppCommonFileTypes::AddAllFilesFilter);
    const QString nome = QFileDialog::getOpenFileName(this, QString(), lastFolder(), filtro);
    if (nome.isEmpty())
        return;
    // Created after the file dialog has closed and alive until the method returns, so it spans
    // both the reading and the merge.
    WaitToolAccess attesa(QString(AppMsg(AppMsg::APERTURAFILE, -1)).arg(nome), 1);
    rememberFolder(nome);
    if (!ToolMgr::cartMgr)
        return;
    KivCartella* altra = ToolMgr::cartMgr->LeggiDaFile(nome, QString(), false);
    if (!altra)
        return;
    // The document itself comes back when its own file is chosen: the merge
    // refuses it with its message.
    cartella->MergeDati(altra, true, true, 0, true);
    // Balances LeggiDaFile. It runs whatever the outcome of the merge, so the loaded document must
    // not be used afterwards.
    ToolMgr::cartMgr->RilasciaKivCartella(altra, true);
}

// The mail carries the file on disk, not the document in memory, which is why unsaved changes or a
// missing name lead to a save first.
void KivDataWindow::InviaFilePerMail()
{
    if (!cartella)
        return;
    if (cartella->IsModified() || cartella->GetNomeFile().isEmpty()) {
        const QString testo = saveQuestionText();
        if (KivMessageBox::Question(
                testo, QMessageBox::Save | QMessageBox::Cancel, QMessageBox::Save, this)
            != QMessageBox::Save)
            return;
        if (!SalvaFile())
            return;
    }
    // Read only after the save, since SalvaFileConNome may just have given the document its name.
    const QString nome = cartella->GetNomeFile();
    if (!DesktopTool::SendFileByMail(nome, cartella->GetDatiBase().intestazione1)) {
        KivMessageBox::Information(
            tr("The installed mail program is incompatible with this program.") + QLatin1Char('\n')
                + tr("To send the file via mail, attach the file '%1' to the mail.").arg(nome),
            nullptr);
    }
}

// The dialog edits a copy of the base data, so cancelling leaves the document as it was.
void KivDataWindow::ProprietaFileModifica(int setTabIndex)
{
    if (!cartella)
        return;
    DatiBaseCartella copia = cartella->GetDatiBase();
    DlgKivCartellaImpostazioniBase dialogo(copia, cartella, this);
    dialogo.createTabs();
    dialogo.setCurrentTabIndex(setTabIndex);
    // QDialog::Accepted has the value 1.
    if (dialogo.exec() != 1)
        return;
    // Stays null when undo is not active; SetDatiBase then receives a null pointer and no undo
    // step is added.
    std::unique_ptr<ContenitoreUndo> comando;
    if (cartella->GetStoriaUndo().isActiveUndo())
        comando = std::make_unique<ContenitoreUndo>(
            cartella, AppText(AppText::UNDO_MODIFICADATIBASE, -1));
    cartella->SetDatiBase(copia, comando.get());
    // Handed over only after SetDatiBase has worked with it. release() gives up ownership, so
    // comando is empty from here on.
    if (comando)
        cartella->GetStoriaUndo().AggiungiRilasciaOperazioneUndo(comando.release());
    cartella->ChangeNotifyAfterCommand(true);
    cartella->SetModified(true);
}

void KivDataWindow::FileInfoVisualizza()
{
    if (cartella)
        ShowKivDataUnit(cartella->FaiStatistica(), -1, 0);
}

// Offers only what fits the document: with one user table and no Documents table the built-in
// entries are 200, 201 and 400. The engine may add its own entries and handles their keys itself.
void KivDataWindow::AggiungiFunzionalita()
{
    KivAction* motore = GetKivAction();
    if (!motore)
        return;
    const bool conDocuments = cartella->GetTabDati(KivCartella::IdTabellaDocuments);
    bool conTabelleUtente = false;
    // A single user table is enough to offer the removal.
    for (KDTabDati* tabella : cartella->GetTabDatiList(false, true))
        conTabelleUtente = conTabelleUtente || KivCartella::IsTabellaUtente(tabella->GetId());

    ListaContCampo lista;
    addChoice(lista, QStringLiteral("addUserTable"), tr("Add new simple table"), 200);
    if (!conDocuments)
        addChoice(lista, QStringLiteral("addTableDocuments"), tr("Add Documents table"), 201);
    if (conTabelleUtente)
        addChoice(lista, QStringLiteral("removeUserTable"), tr("Remove simple table"), 400);
    if (conDocuments)
        addChoice(lista, QStringLiteral("removeTableDocuments"), tr("Remove Documents table"), 401);
    motore->AggiungiFunzionalita_FunzioniDisponibili(lista);
    // Must follow the engine's additions, or its entries would stay at the end instead of taking
    // their place by sort value.
    lista.Sort_ncdSortValue(true);

    DlgInputBoxLista dialogo(AppMsg(AppMsg::TXT_AGGIUNGINUOVAFUNZIONALITA, -1), this);
    dialogo.SetHelpId(QStringLiteral("dlgaggiunginuovafunzionalita"));
    dialogo.SetConTestoInput(false);
    dialogo.SetListaValori(lista);
    if (dialogo.exec() != QDialog::Accepted)
        return;
    const QString chiave = dialogo.ChiaveScelta();
    // These keys must match the ones given to addChoice above. An unmatched key goes to the
    // engine, while an empty one does nothing.
    if (chiave == QLatin1String("addTableDocuments"))
        ShowKivDataUnit(cartella->AggiungiFunzionalita_TabDatiDocuments_Aggiungi(true), -1, 0);
    else if (chiave == QLatin1String("addUserTable"))
        ShowKivDataUnit(cartella->AggiungiFunzionalita_TabDatiUser_Aggiungi(true), -1, 0);
    else if (chiave == QLatin1String("removeTableDocuments"))
        cartella->AggiungiFunzionalita_TabDatiDocuments_Rimuovi();
    else if (chiave == QLatin1String("removeUserTable"))
        cartella->AggiungiFunzionalita_TabDatiUser_Rimuovi();
    else if (!chiave.isEmpty())
        motore->AggiungiFunzionalita_Esegui(chiave);
}

// A document never saved has no file to point at, so the command does nothing.
void KivDataWindow::ApriCartella()
{
    if (cartella && !cartella->GetNomeFile().isEmpty())
        DesktopTool::ShowFileInFolder(cartella->GetNomeFile());
}

// An unknown path gives false without running anything. The library object stays alive until the
// run has ended, because both share this scope.
bool KivDataWindow::EseguiApps(QString appsFilePath)
{
    const SystemAddonsLibrary libreria;
    IFilter* addon = libreria.GetAddonByPath(appsFilePath);
    return addon && FilterTools::Esegui(addon, this);
}

// The filter lives on the stack, so it exists only for the length of this run.
bool KivDataWindow::EseguiScript(QString scriptFilePath)
{
    ScriptFilter script(scriptFilePath);
    return FilterTools::Esegui(&script, this);
}
