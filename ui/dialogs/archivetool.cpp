/*
 * Lists a tar archive's entries, narrows them by pattern, settles on one name and writes that
 * entry's bytes to the device. A single match is taken without asking; several open a list dialog.
 * The whole entry is read into memory before the first byte is written, so a failed read leaves
 * the device untouched.
 */
#include "ui/dialogs/archivetool.h"

#include "base/services/appcommonfiletypes.h"
#include "base/services/appmsg.h"
#include "base/services/apptext.h"
#include "base/services/msgmgr.h"
#include "base/services/toolmgr.h"
#include "base/values/kivpairmodel.h"
#include "qtrelated/qttararchive.h"
#include "ui/dialogs/dlginputboxlista.h"

#include <QApplication>
#include <QIODevice>
#include <QLineEdit>
#include <QRegularExpression>

namespace {

void reportInvalid(const QString& archiveFileName)
{
    if (ToolMgr::msgMgr)
        ToolMgr::msgMgr->Aggiungi(AppMsg(AppMsg::ERR_FILENONVALIDO, -1), archiveFileName, nullptr);
}

} // namespace

bool ArchiveTool::EstraiFile(
    QIODevice* output, const QString& archiveFileName, const QString& pattern)
{
    if (!AppCommonFileTypes::IsFileType(archiveFileName, AppCommonFileTypes::Tar))
        return false;
    QtTarArchive archivio(archiveFileName);
    if (!archivio.Open()) {
        reportInvalid(archiveFileName);
        return false;
    }
    // The pattern must match the whole entry name: data\.xml takes data.xml but not old/data.xml.
    // An invalid pattern matches nothing and ends as false without a message.
    const QRegularExpression esatto(QRegularExpression::anchoredPattern(pattern));
    QStringList nomi;
    for (const QString& nome : archivio.GetEntryList()) {
        if (pattern.isEmpty() || (esatto.isValid() && esatto.match(nome).hasMatch()))
            nomi.append(nome);
    }
    QString scelto;
    if (nomi.isEmpty())
        return false;
    if (nomi.size() == 1) {
        scelto = nomi.first();
    } else {
        KivPairModel modello;
        // Key and text are both the entry name, so ChiaveScelta gives back what ReadEntry needs.
        for (const QString& nome : nomi)
            modello.kivAddPair(nome, nome);
        DlgInputBoxLista dialogo(AppText(AppText::CAPTION_SELEZIONA_FILE, -1), QString(),
            QStringLiteral("DlgEstraiFile"), QApplication::activeWindow());
        dialogo.SetConTestoInput(false);
        dialogo.SetListaValori(&modello);
        if (dialogo.exec() != QDialog::Accepted)
            return false;
        scelto = dialogo.ChiaveScelta();
    }
    if (scelto.isEmpty())
        return false;
    if (!output)
        return true;
    QByteArray contenuto;
    if (!archivio.ReadEntry(scelto, contenuto)) {
        reportInvalid(archiveFileName);
        return false;
    }
    // A short write counts as a failure, though part of the entry may already be on the device.
    return output->write(contenuto) == contenuto.size();
}
