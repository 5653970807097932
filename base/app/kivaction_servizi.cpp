/*
 * Carries out actions on a document: export driven by command parameters, lookup of favourites by
 * id, and conversion into a new document. For an export, ArchiviaParam turns the format name into
 * a number and builds the converter; exportWithCommand then settles the options, checks where the
 * file may go and writes it. PreferitiGetParam routes an id to the method that builds its
 * favourites.
 */
#include "base/services/kivaction.h"

#include "base/document/ipreferiti.h"
#include "base/document/kivcartella.h"
#include "base/export/convertto_parametri.h"
#include "base/export/converttofilecompleto.h"
#include "base/files/cartellaappdes.h"
#include "base/import/cmdexecute_param.h"
#include "base/prompt/ifileopener.h"
#include "base/prompt/opzionicreacartella.h"
#include "base/services/appmsg.h"
#include "base/services/apptext.h"
#include "base/services/msgmgr.h"
#include "base/services/toolmgr.h"
#include "base/storage/kivcartmgr.h"
#include "base/tables/kdtabdati.h"
#include "system/hashcalcola.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

namespace {

// The canonical form of a path whose file may not exist yet: its existing
// folder resolved, links included; empty when the folder does not exist.
QString resolvedPath(const QString& percorso)
{
    const QFileInfo info(percorso);
    if (info.exists())
        return info.canonicalFilePath();
    // The file is not there yet, so only its folder can be resolved; the file name is added back
    // afterwards.
    const QString cartella = QFileInfo(info.absolutePath()).canonicalFilePath();
    if (cartella.isEmpty())
        return QString();
    return QDir(cartella).filePath(info.fileName());
}

// A name that did not come from the command line must stay in the folder
// relative names resolve against, so a document cannot make a batch run
// write anywhere else.
bool isInsideDocumentFolder(KivCartella* cartella, const QString& percorso)
{
    const QString base = QFileInfo(QDir::cleanPath(cartella->absoluteFilePath(QStringLiteral("."))))
                             .canonicalFilePath();
    const QString risolto = resolvedPath(percorso);
    if (base.isEmpty() || risolto.isEmpty() || QFileInfo(risolto).isDir())
        return false;
    // The slash keeps out a sibling folder with the same beginning: for /data/books, the file
    // /data/books2/x.csv fails and /data/books/sub/x.csv passes.
    return risolto.startsWith(base + QLatin1Char('/'));
}

void reportError(KivCartella* cartella, const TextDef& testo, const QString& valore)
{
    // Without a message manager the error text is dropped, and only the caller's return value
    // tells of the failure.
    if (!ToolMgr::msgMgr)
        return;
    ToolMgr::msgMgr->SetMsgDisplay(true);
    ToolMgr::msgMgr->Aggiungi(testo, valore, cartella);
}

// The part of a favourites id after its base word and separator; empty for
// the base word alone.
QString descriptionWithTable(
    const KivCartella* cartella, const QString& id, const QString& base, QString descrizione)
{
    // One more than the base length skips the separator: OrdinaRighe_12 has a base of 11 letters
    // and leaves 12. If that table exists its XML name is appended, otherwise the 12 itself, as in
    // Sort_12.
    const QString resto = id.mid(base.size() + 1);
    if (resto.isEmpty())
        return descrizione;
    const KDTabDati* tabella = cartella ? cartella->GetTabDati(resto.toInt()) : nullptr;
    return descrizione + QLatin1Char('_') + (tabella ? tabella->GetNameXML() : resto);
}

} // namespace

bool KivAction::ArchiviaParam(CmdExecute_param& param)
{
    const int formato = ConvertTo_Parametri::GetTipoDaStringa(param.param2);
    if (formato == ConvertTo_Parametri::Nessuno) {
        reportUnknownFormat(param.param2);
        return false;
    }
    if (!GetCartella())
        return false;
    ConvertToFileCompleto esportazione(GetCartella(), formato);
    return exportWithCommand(param, esportazione);
}

void KivAction::reportUnknownFormat(const QString& nome)
{
    reportError(GetCartella(), AppMsg(AppMsg::ERR_ESPORTA_FORMATO, -1).addArg(nome), QString());
}

bool KivAction::exportWithCommand(CmdExecute_param& param, ConvertToBase& esportazione)
{
    KivCartella* documento = GetCartella();
    ConvertTo_Parametri* parametri = esportazione.GetParametri();
    if (!documento || !parametri)
        return false;
    const bool conSalvati = param.parameters.contains(QStringLiteral("export_use_param"));
    // Without a base of tables the export would hold none of them.
    if (!conSalvati)
        parametri->InitValues();
    // Only the saved options may ask for the written file to be opened.
    parametri->shellExecute = false;
    if (conSalvati)
        esportazione.Parametri_SysKey_GetValue();
    // Applied last, on top of the initial or saved values; any earlier, and those would be loaded
    // over the command's own.
    parametri->ConvertFrom_Map(param.parameters);

    // The name is taken from the options, so it is asked for only once they are all in place.
    const QString nomeFile = parametri->GetFullFileName(documento);
    // A non-empty cmd_p1 means the name was given on the command line, and the folder test is then
    // skipped.
    const bool daRigaComando = !param.parameters.value(QStringLiteral("cmd_p1")).isEmpty();
    if (!daRigaComando && !isInsideDocumentFolder(documento, nomeFile)) {
        reportError(documento, AppMsg(AppMsg::ERR_ESPORTA_FUORI_CARTELLA, -1), nomeFile);
        return false;
    }

    // Written aside and put in place only when complete: a failed export
    // leaves an existing file untouched.
    QSaveFile file(nomeFile);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        reportError(documento, AppMsg(AppMsg::ERR_FILENONSCRIVE, -1), nomeFile);
        return false;
    }
    // A failed conversion adds no message here; the caller only gets false. Cancelling keeps the
    // partial output from replacing the target.
    if (!esportazione.Archivia(&file)) {
        file.cancelWriting();
        return false;
    }
    // If the flush fails, commit is not tried, and QSaveFile discards its temporary file when it
    // is destroyed.
    if (!file.flush() || !file.commit()) {
        reportError(documento, AppMsg(AppMsg::ERR_FILENONSCRIVE, -1), nomeFile);
        return false;
    }
    if (parametri->shellExecute)
        IFileOpener::Get()->OpenFile(nomeFile);
    return true;
}

IPreferiti KivAction::Archivia_Preferiti(int formato) const
{
    const QString esporta = AppText(AppText::ARCHIVIA, -1);
    switch (formato) {
    case ConvertTo_Parametri::Xml:
        return IPreferiti(cartella, QStringLiteral("ArchiviaXml"), esporta + QStringLiteral("Xml"));
    case ConvertTo_Parametri::Excel:
        return IPreferiti(
            cartella, QStringLiteral("ArchiviaExcel"), esporta + QStringLiteral("Excel"));
    case ConvertTo_Parametri::Pdf:
        return IPreferiti(cartella, QStringLiteral("ArchiviaPdf"), esporta + QStringLiteral("Pdf"));
    case ConvertTo_Parametri::JCsv:
        return IPreferiti(
            cartella, QStringLiteral("ArchiviaJCsv"), esporta + QStringLiteral("JCsv"));
    case ConvertTo_Parametri::Ods:
        return IPreferiti(cartella, QStringLiteral("ArchiviaOds"), esporta + QStringLiteral("Ods"));
    // Html also serves for every format without a case of its own, and its description lacks the
    // export word that the others carry.
    default:
        return IPreferiti(cartella, QStringLiteral("ArchiviaHtml"), QStringLiteral("Html"));
    }
}

IPreferiti KivAction::EstraiRighe_Preferiti(const QString& id) const
{
    const QString base = QStringLiteral("EstraiRighe");
    QString lista = base;
    QString descrizione = tr("Extract");
    // The full id becomes the list name, so each table has its own favourites; an id with another
    // beginning falls back to the base word.
    if (id.startsWith(base)) {
        lista = id;
        descrizione = descriptionWithTable(cartella, id, base, descrizione);
    }
    IPreferiti preferiti(cartella, lista, descrizione);
    preferiti.SetDescrPreferitoDefault(tr("Same content"));
    return preferiti;
}

IPreferiti KivAction::OrdinaRighe_Preferiti(const QString& id) const
{
    const QString base = QStringLiteral("OrdinaRighe");
    QString lista = base;
    QString descrizione = tr("Sort");
    if (id.startsWith(base)) {
        lista = id;
        descrizione = descriptionWithTable(cartella, id, base, descrizione);
    }
    return IPreferiti(cartella, lista, descrizione);
}

IPreferiti KivAction::Etichette_Preferiti() const
{
    return IPreferiti(
        cartella, QStringLiteral("RubricaStampaEtichette"), AppText(AppText::MENUITEM, -1));
}

IPreferiti KivAction::EtichetteFormati_Preferiti() const
{
    return IPreferiti(
        cartella, QStringLiteral("RubricaFormatiEtichette"), AppText(AppText::MENUITEM, -1));
}

// The row ids are matched by prefix, because a table number may follow the word, while the two
// label ids must match exactly. An id that fits none gives a default-constructed IPreferiti.
IPreferiti KivAction::PreferitiGetParam(const QString& id)
{
    // The export favourites are reached through Archivia_Preferiti; the
    // engines that list them by id answer those ids themselves.
    if (id.startsWith(QLatin1String("EstraiRighe")))
        return EstraiRighe_Preferiti(id);
    if (id.startsWith(QLatin1String("OrdinaRighe")))
        return OrdinaRighe_Preferiti(id);
    if (id == QLatin1String("RubricaStampaEtichette"))
        return Etichette_Preferiti();
    if (id == QLatin1String("RubricaFormatiEtichette"))
        return EtichetteFormati_Preferiti();
    return IPreferiti();
}

// Gives null when there is no document manager or the new document cannot be created; the steps
// after that report no failure.
KivCartella* KivAction::ConvertiInNuova(CartellaAppDes& tipo)
{
    if (!ToolMgr::cartMgr)
        return nullptr;
    OpzioniCreaCartella opzioni(cartella, 0);
    opzioni.tipo = tipo;
    KivCartella* nuova = ToolMgr::cartMgr->CreaKivCartella_ConTabelle(opzioni, true);
    if (!nuova)
        return nullptr;
    nuova->CopiaDatiBase(cartella, 0);
    // A reference into the new document's data, so the assignment below changes the document in
    // place. It comes after the base data is copied, so that the conversion works on the method
    // left by that copy.
    int& metodo = nuova->GetDatiBase().hashMethod;
    metodo = static_cast<int>(HashCalcola::ConvertToSecureAlgorithm(metodo));
    nuova->ConvertiNuova_CreaTabDatiUserDefined(cartella);
    nuova->MergeDati_MergeDataUnits(cartella, true);
    return nuova;
}
