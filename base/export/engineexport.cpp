// The batch command "export" and the export favourites of every engine,
// which the document reaches through IEngineExport.
#include "base/document/iengineexport.h"

#include "base/document/ipreferiti.h"
#include "base/document/kivcartella.h"
#include "base/export/convertto_parametri.h"
#include "base/export/converttofilecompleto.h"
#include "base/export/exporttarget.h"
#include "base/import/cmdexecute_param.h"
#include "base/prompt/ifileopener.h"
#include "base/services/appmsg.h"
#include "base/services/apptext.h"
#include "base/services/msgmgr.h"
#include "base/services/toolmgr.h"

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
    return risolto.startsWith(base + QLatin1Char('/'));
}

void reportError(KivCartella* cartella, const TextDef& testo, const QString& valore)
{
    if (!ToolMgr::msgMgr)
        return;
    ToolMgr::msgMgr->SetMsgDisplay(true);
    ToolMgr::msgMgr->Aggiungi(testo, valore, cartella);
}

class EngineExport final : public IEngineExport
{
public:
    bool ExportDocument(KivCartella* documento, CmdExecute_param& param) override
    {
        const int formato = ConvertTo_Parametri::GetTipoDaStringa(param.param2);
        if (formato == ConvertTo_Parametri::Nessuno) {
            ReportUnknownFormat(documento, param.param2);
            return false;
        }
        if (!documento)
            return false;
        ConvertToFileCompleto esportazione(documento, formato);
        return ExportWithCommand(documento, param, esportazione);
    }

    bool ExportWithCommand(
        KivCartella* documento, CmdExecute_param& param, ConvertToBase& esportazione) override
    {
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
        parametri->ConvertFrom_Map(param.parameters);

        const QString nomeFile = parametri->GetFullFileName(documento);
        const bool daRigaComando = !param.parameters.value(QStringLiteral("cmd_p1")).isEmpty();
        if (!daRigaComando && !isInsideDocumentFolder(documento, nomeFile)) {
            reportError(documento, AppMsg(AppMsg::ERR_ESPORTA_FUORI_CARTELLA, -1), nomeFile);
            return false;
        }
        if (!ExportTarget::Accepts(nomeFile, documento))
            return false;

        // Written aside and put in place only when complete: a failed export
        // leaves an existing file untouched.
        QSaveFile file(nomeFile);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            reportError(documento, AppMsg(AppMsg::ERR_FILENONSCRIVE, -1), nomeFile);
            return false;
        }
        if (!esportazione.Archivia(&file)) {
            file.cancelWriting();
            return false;
        }
        if (!file.flush() || !file.commit()) {
            reportError(documento, AppMsg(AppMsg::ERR_FILENONSCRIVE, -1), nomeFile);
            return false;
        }
        if (parametri->shellExecute)
            IFileOpener::Get()->OpenFile(nomeFile);
        return true;
    }

    void ReportUnknownFormat(KivCartella* documento, const QString& nome) override
    {
        reportError(documento, AppMsg(AppMsg::ERR_ESPORTA_FORMATO, -1).addArg(nome), QString());
    }

    IPreferiti ExportFavourites(KivCartella* documento, int formato) const override
    {
        const QString esporta = AppText(AppText::ARCHIVIA, -1);
        switch (formato) {
        case ConvertTo_Parametri::Xml:
            return IPreferiti(
                documento, QStringLiteral("ArchiviaXml"), esporta + QStringLiteral("Xml"));
        case ConvertTo_Parametri::Excel:
            return IPreferiti(
                documento, QStringLiteral("ArchiviaExcel"), esporta + QStringLiteral("Excel"));
        case ConvertTo_Parametri::Pdf:
            return IPreferiti(
                documento, QStringLiteral("ArchiviaPdf"), esporta + QStringLiteral("Pdf"));
        case ConvertTo_Parametri::JCsv:
            return IPreferiti(
                documento, QStringLiteral("ArchiviaJCsv"), esporta + QStringLiteral("JCsv"));
        case ConvertTo_Parametri::Ods:
            return IPreferiti(
                documento, QStringLiteral("ArchiviaOds"), esporta + QStringLiteral("Ods"));
        default:
            return IPreferiti(documento, QStringLiteral("ArchiviaHtml"), QStringLiteral("Html"));
        }
    }
};

[[maybe_unused]] const bool exportersReachedByEngines = [] {
    static EngineExport exporter;
    return IEngineExport::Set(&exporter);
}();

} // namespace
