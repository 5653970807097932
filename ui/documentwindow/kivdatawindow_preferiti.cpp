/*
 * Exports the document to a file with the settings of a stored favourite, and runs favourites by
 * id. The format-specific export methods just choose a type for EsportaFile, which loads the
 * settings, checks the target and writes the file. PreferitiVisualizza turns an id into an export,
 * a row extraction, a row sort or an add-on run. The flags travel along unchanged, and
 * VisualizzaConDialogo among them asks for the settings dialog before the work starts.
 */
#include "ui/documentwindow/kivdatawindow.h"

#include "base/document/ipreferiti.h"
#include "base/document/kivaction.h"
#include "base/document/kivcartella.h"
#include "base/document/parametridlgxml.h"
#include "base/export/convertto_parametri.h"
#include "base/export/converttofilecompleto.h"
#include "base/export/exporttarget.h"
#include "base/services/appmsg.h"
#include "ui/desktop/desktoptool.h"
#include "ui/dialogs/kivmessagebox.h"
#include "ui/documentwindow/covertoeditors.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

#include <memory>

namespace {

// A stored favourite may come from another person's file: its output name
// must stay in the document's folder, whatever relative parts it holds.
bool isInsideFolder(KivCartella* cartella, const QString& nomeFile)
{
    // canonicalFilePath resolves links and ".." and returns an empty string for a path that does
    // not exist. The output file may not exist yet, so its folder is resolved instead of the file.
    const QString base = QFileInfo(cartella->PathCartella()).canonicalFilePath();
    const QFileInfo info(nomeFile);
    const QString cartellaFile = QFileInfo(info.absolutePath()).canonicalFilePath();
    if (base.isEmpty() || cartellaFile.isEmpty() || info.fileName().isEmpty() || info.isDir())
        return false;
    // The added slash keeps sibling folders out: with base /a/doc, /a/doc/out passes but /a/docs
    // does not.
    return cartellaFile == base || cartellaFile.startsWith(base + QLatin1Char('/'));
}

} // namespace

bool KivDataWindow::EsportaFileExcel(QString nomePreferito, VisualizzaFlags flag)
{
    return EsportaFile(nomePreferito, ConvertTo_Parametri::Excel, flag);
}

bool KivDataWindow::EsportaFileHtml(QString nomePreferito, VisualizzaFlags flag)
{
    return EsportaFile(nomePreferito, ConvertTo_Parametri::Html, flag);
}

bool KivDataWindow::EsportaFileJCsv(QString nomePreferito, VisualizzaFlags flag)
{
    return EsportaFile(nomePreferito, ConvertTo_Parametri::JCsv, flag);
}

bool KivDataWindow::EsportaFileXml(QString nomePreferito, VisualizzaFlags flag)
{
    return EsportaFile(nomePreferito, ConvertTo_Parametri::Xml, flag);
}

bool KivDataWindow::EsportaFilePdf(QString nomePreferito, VisualizzaFlags flag)
{
    return EsportaFile(nomePreferito, ConvertTo_Parametri::Pdf, flag);
}

bool KivDataWindow::EsportaFileOds(QString nomePreferito, VisualizzaFlags flag)
{
    return EsportaFile(nomePreferito, ConvertTo_Parametri::Ods, flag);
}

// Returns true only once the finished file is in place. Checks and questions come before the file
// is opened, so a refusal writes no output.
bool KivDataWindow::EsportaFile(QString nomePreferito, int tipo, VisualizzaFlags flag)
{
    KivAction* motore = GetKivAction();
    if (!motore)
        return false;
    const std::unique_ptr<ConvertToBase> esportazione = CreaEsportazione(tipo);
    if (!esportazione)
        return false;
    IPreferiti preferiti = motore->Archivia_Preferiti(tipo);
    const bool conDialogo = flag.testFlag(VisualizzaConDialogo);
    if (conDialogo) {
        // PreferitiGetEditor returns a new object, owned here. A favourite id without an editor
        // ends the export, as does cancelling.
        std::unique_ptr<IParametriEditor> editor(PreferitiGetEditor(preferiti.Id()));
        if (!editor || !editor->ModificaPreferito(preferiti, nomePreferito, this))
            return false;
    } else {
        // With no dialog to do it, the favourite is marked as in use and stored here.
        preferiti.SetPreferitoInUso(nomePreferito);
        preferiti.Salva(false);
    }
    ConvertTo_Parametri* parametri = esportazione->GetParametri();
    // Defaults go in first, then the favourite's values are read over them.
    parametri->InitValues();
    preferiti.GetParametriPreferito(nomePreferito, *parametri);
    const QString nomeFile = parametri->GetFullFileName(cartella);
    if (!ExportTarget::Accepts(nomeFile, cartella))
        return false;
    // A name typed in the dialog is the user's choice; a stored one leading
    // elsewhere is written there only once the user has seen where.
    if (!conDialogo && !isInsideFolder(cartella, nomeFile)
        && KivMessageBox::Question(
               QString(AppMsg(AppMsg::MSG_ESPORTA_FUORI_CARTELLA_CHIEDI, -1))
                   .arg(QDir::toNativeSeparators(QDir::cleanPath(nomeFile))),
               QMessageBox::Yes | QMessageBox::No, QMessageBox::No, this)
            != QMessageBox::Yes)
        return false;
    // Asked with or without the settings dialog, and after the folder question, so a target
    // outside the folder that already exists needs two confirmations.
    if (QFileInfo::exists(nomeFile)
        && !KivMessageBox::Continue(AppMsg(AppMsg::ERR_FILEGIAESISTERISCRIVI, -1), nomeFile, this))
        return false;
    // Written aside and put in place only when complete: a failed export
    // keeps the previous file.
    QSaveFile file(nomeFile);
    // QSaveFile writes to a temporary file, so opening it does not yet touch an existing target.
    if (!file.open(QIODevice::WriteOnly)) {
        reportWriteError(nomeFile);
        return false;
    }
    // The exporter puts the reason of a failure in the message list.
    if (!esportazione->Archivia(&file)) {
        // Nothing is reported here, as a second message would hide the exporter's own reason. The
        // temporary data is dropped.
        file.cancelWriting();
        return false;
    }
    // Buffered data may fail only now, for instance on a full disk. commit() renames the temporary
    // file over the target, and until it succeeds the old file remains.
    if (!file.flush() || !file.commit()) {
        reportWriteError(nomeFile);
        return false;
    }
    // Must come after commit(), so that the program started finds the complete file under its
    // final name.
    if (parametri->shellExecute)
        DesktopTool::OpenFile(nomeFile);
    return true;
}

std::unique_ptr<ConvertToBase> KivDataWindow::CreaEsportazione(int tipo)
{
    return std::make_unique<ConvertToFileCompleto>(cartella, tipo);
}

// The caller owns the returned editor; null means the id has no export editor. The ids must agree
// with those used in PreferitiVisualizza.
IParametriEditor* KivDataWindow::PreferitiGetEditor(QString id)
{
    if (id == QLatin1String("ArchiviaExcel"))
        return new CovertToExcelEditor(cartella);
    if (id == QLatin1String("ArchiviaHtml"))
        return new CovertToHtmlEditor(cartella);
    if (id == QLatin1String("ArchiviaJCsv"))
        return new CovertToJCsvEditor(cartella);
    if (id == QLatin1String("ArchiviaXml"))
        return new CovertToXmlEditor(cartella);
    if (id == QLatin1String("ArchiviaPdf"))
        return new CovertToPdfEditor(cartella);
    if (id == QLatin1String("ArchiviaOds"))
        return new CovertToOdsEditor(cartella);
    return nullptr;
}

bool KivDataWindow::PreferitiVisualizza(QString id, QString nome, VisualizzaFlags flag)
{
    if (id == QLatin1String("ArchiviaExcel"))
        return EsportaFileExcel(nome, flag);
    if (id == QLatin1String("ArchiviaHtml"))
        return EsportaFileHtml(nome, flag);
    if (id == QLatin1String("ArchiviaPdf"))
        return EsportaFilePdf(nome, flag);
    if (id == QLatin1String("ArchiviaXml"))
        return EsportaFileXml(nome, flag);
    if (id == QLatin1String("ArchiviaJCsv"))
        return EsportaFileJCsv(nome, flag);
    if (id == QLatin1String("ArchiviaOds"))
        return EsportaFileOds(nome, flag);
    // Matched by prefix because the id goes on with the table, as in "EstraiRighe_" plus a table
    // name.
    if (id.startsWith(QLatin1String("EstraiRighe")))
        return EstraiRigheVisualizza(id, nome, flag);
    if (id.startsWith(QLatin1String("OrdinaRighe")))
        return OrdinaRigheVisualizza(id, nome, flag);
    // For add-ons the favourite's name is the path of the add-on, and the flags play no part.
    if (id.startsWith(QLatin1String("Apps")))
        return EseguiApps(nome);
    return false;
}

// Lets the favourite decide about the dialog. The option is set to true before reading, so the
// dialog is skipped only when the favourite turns it off; the flags are then VisualizzaDaPreferito
// alone.
bool KivDataWindow::PreferitiVisualizza(QString id, QString nome)
{
    KivAction* motore = GetKivAction();
    if (!motore)
        return false;
    const IPreferiti preferiti = motore->PreferitiGetParam(id);
    ParametriDlgXML record;
    record.apriDialogoImpostazioni = true;
    preferiti.GetParametriPreferito(nome, record);
    VisualizzaFlags flag = VisualizzaDaPreferito;
    if (record.apriDialogoImpostazioni)
        flag |= VisualizzaConDialogo;
    return PreferitiVisualizza(id, nome, flag);
}

// Does not request the dialog, whatever the favourite stores. Row sorting may still open its
// editor by its own rule.
bool KivDataWindow::PreferitiVisualizzaDaTabView(QString id, QString nome)
{
    if (!GetKivAction())
        return false;
    return PreferitiVisualizza(id, nome, VisualizzaDaPreferito);
}

void KivDataWindow::PreferitiAggiorna(QString id, QString nome)
{
    PreferitiVisualizza(id, nome, VisualizzaDaPreferito);
}

// Requests the dialog even when the favourite has it turned off.
void KivDataWindow::PreferitiModifica(QString id, QString nome)
{
    PreferitiVisualizza(id, nome, VisualizzaConDialogo | VisualizzaDaPreferito);
}
