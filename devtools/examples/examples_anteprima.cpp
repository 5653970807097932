// HTML previews of example documents: the file properties and the main
// columns of the accounts, categories, VAT codes, exchange rates and items.
#include "devtools/examples/examples.h"

#include "base/document/datibasecartella.h"
#include "base/document/gruppiapplicazioni.h"
#include "base/document/kivcartella.h"
#include "base/export/exporttarget.h"
#include "base/files/tipofile.h"
#include "base/services/appcommonfiletypes.h"
#include "base/services/appmsg.h"
#include "base/services/apptext.h"
#include "base/services/msgmgr.h"
#include "base/services/toolmgr.h"
#include "base/services/waittool.h"
#include "base/services/waittoolaccess.h"
#include "base/storage/kivcartmgr.h"
#include "base/tables/colonnevistecontainer.h"
#include "base/tables/kdtabdati.h"
#include "base/tables/rigalist.h"
#include "base/tables/tipocolonna.h"
#include "base/tables/tiponomecampocrea.h"
#include "base/tables/tiporiga.h"
#include "kivapp/contbase/contbase.h"
#include "kivapp/contbase/texts/contatext.h"
#include "ui/mainwindow/screencapture.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QSaveFile>
#include <QScopeGuard>

namespace {

// Stored texts come from example files anyone may send: they are written
// as text, never as markup.
QString escaped(const QString& testo)
{
    // Meant for text placed between tags, which is where the callers put it. A string that is
    // already markup must not pass through here, or its tags would show up as characters.
    return testo.toHtmlEscaped();
}

// The screen capture's preview task reaches this tool through the hook, as
// the windows stand below it.
const bool previewRegistered
    = (ScreenCapture::SetHtmlPreview(&Examples::StartCreaAnteprimaHtmlFile), true);

} // namespace

// Builds one table as a string: a caption from the table's header, a heading row, then one row for
// each row of the base list. The same column list drives headings and cells, so the two stay
// aligned, in the order the caller gives.
QString Examples::StartCreaAnteprimaHtmlFile_TabDati(KDTabDati* tabella, const QList<int>& colonne)
{
    // A null table gives an empty string, so the caller can append the result for GetTabDati
    // without a check of its own.
    if (!tabella)
        return QString();
    QString html = QStringLiteral("<table class='ac2preview'><caption>")
        + escaped(tabella->GetHeader()) + QStringLiteral("</caption><tr>\n");
    for (const int ncd : colonne)
        html += QStringLiteral("<th>")
            + escaped(tabella->GetVisteList().GetColonna(ncd).GetIntestazione1())
            + QStringLiteral("</th>\n");
    html += QStringLiteral("</tr>\n");
    const RigaList& righe = *tabella->GetRigheMap(KDTabDati::ListaBase);
    for (int i = 0; i < righe.count(); ++i) {
        html += QStringLiteral("<tr>");
        for (const int ncd : colonne) {
            const QString testo = righe.at(i)->CampoDatiGetString(ncd);
            // The filler for an empty cell is an entity and bypasses escaped(), which would turn
            // its ampersand into visible text.
            html += QStringLiteral("<td>")
                + (testo.isEmpty() ? QStringLiteral("&nbsp;") : escaped(testo))
                + QStringLiteral("</td>\n");
        }
        html += QStringLiteral("</tr>\n");
    }
    html += QStringLiteral("</table>\n");
    return html;
}

bool Examples::StartCreaAnteprimaHtml(const QString& percorso)
{
    WaitToolAccess progresso(QStringLiteral("Crea anteprima html file esempi"), 1);
    if (!QFileInfo(percorso).isDir())
        return StartCreaAnteprimaHtmlFile(percorso, false);
    const QStringList files = exampleFiles(percorso);
    if (progresso.GetWaitTool())
        progresso->SetMaxCount(files.size() + 1);
    bool tutti = true;
    for (const QString& file : files) {
        // The &= does not short-circuit: after a failed file the remaining ones are still written,
        // and the failure stays in the result.
        tutti &= StartCreaAnteprimaHtmlFile(file, false);
        // Cancelling takes effect between files; previews already written stay on disk.
        if (progresso.GetWaitTool() && !progresso->Step())
            return false;
    }
    return tutti;
}

// Collects the markup in one string and touches the output only after the whole document has been
// read. An empty path, a missing file, an absent manager or a failed load counts as nothing to do
// and returns true, so it does not mark a folder run as failed.
bool Examples::StartCreaAnteprimaHtmlFile(const QString& percorso, bool chiedi)
{
    if (percorso.isEmpty() || !TipoFile::Exists(percorso) || !ToolMgr::cartMgr)
        return true;
    WaitToolAccess passo(percorso, 1);
    KivCartella* documento = ToolMgr::cartMgr->LeggiDaFile(percorso, QString(), true);
    if (!documento)
        return true;
    // Given back on every way out: the book stays open, its lock held, while
    // a reference is kept.
    const auto rilascia
        = qScopeGuard([documento] { ToolMgr::cartMgr->RilasciaKivCartella(documento, false); });
    QString html;
    // Room for a million characters, about 2 MB at two bytes each, spares repeated reallocation
    // while the tables are appended. It is no upper limit; the string still grows beyond it.
    html.reserve(1000000);
    // The cast gives null for a document whose action is not a ContBase. Nothing is appended then,
    // and the empty string ends the method below.
    if (auto* conta = qobject_cast<ContBase*>(documento->GetKivAction())) {
        const DatiBaseCartella& dati = documento->GetDatiBase();
        html += QStringLiteral("<div class='ac2preview accountingproperties'>");
        html += QStringLiteral("<p>") + escaped(dati.intestazione1) + QStringLiteral("</p>\n");
        if (!dati.intestazione2.isEmpty())
            html += QStringLiteral("<p>") + escaped(dati.intestazione2) + QStringLiteral("</p>\n");
        const QString divisa = conta->datiBaseConta.DivisaBase;
        if (!divisa.isEmpty()) {
            // The label follows the document's current language, not that of the program running
            // the preview.
            const TipoNomeCampoCrea etichetta(
                ContaText(ContaText::STAT_BASE_DIVISABASE, -1), documento->LangCurrent());
            html += QStringLiteral("<p>") + escaped(etichetta.GetIntestazione())
                + QStringLiteral(": ") + escaped(divisa) + QStringLiteral("</p>\n");
            html += QStringLiteral("<p>")
                + escaped(
                    GruppiApplicazioni::GetAppDescrizione(dati.GetTipo(), documento->LangCurrent()))
                + QStringLiteral("</p>\n");
        }
        html += QStringLiteral("</div>");
        // With ConMultidivisa the columns become 1010, 1011, 1012, 1050, 1014, otherwise 1010,
        // 1011, 1012, 1014. Column 1014 is appended last so that 1050 lands before it. Tables 100
        // and 101 share the list.
        QList<int> colonneConti { 1010, 1011, 1012 };
        if (conta->datiBaseConta.ConMultidivisa)
            colonneConti.append(1050);
        colonneConti.append(1014);
        html += StartCreaAnteprimaHtmlFile_TabDati(documento->GetTabDati(100), colonneConti);
        html += StartCreaAnteprimaHtmlFile_TabDati(documento->GetTabDati(101), colonneConti);
        html
            += StartCreaAnteprimaHtmlFile_TabDati(documento->GetTabDati(110), { 1011, 1012, 1016 });
        html
            += StartCreaAnteprimaHtmlFile_TabDati(documento->GetTabDati(105), { 1018, 1010, 1011 });
        html += StartCreaAnteprimaHtmlFile_TabDati(
            documento->GetTabDati(107), { 1010, 1011, 1012, 1013 });
    }
    // An accounting document has at least its properties block by now, so this is the case of
    // another document type: no preview is written, and that is not a failure.
    if (html.isEmpty())
        return true;
    // The suffix is added to the full name, not swapped for the extension: "a.ac2" gives
    // "a.ac2.html". Examples that differ only in extension therefore get separate previews.
    QString uscita = percorso + QStringLiteral(".html");
    if (chiedi) {
        uscita = QFileDialog::getSaveFileName(nullptr, AppText(AppText::CAPTION_SALVA_FILE, -1),
            uscita, AppCommonFileTypes(AppCommonFileTypes::Html).FileFilterString());
        if (uscita.isEmpty())
            return false;
    }
    // Never over a book, the example itself included, which is open here.
    if (!ExportTarget::Accepts(uscita, nullptr))
        return false;
    // Written whole or not at all: a preview cut short would replace a good one.
    QSaveFile file(uscita);
    // The order matters: commit() is reached only after a successful open and write, and it is
    // what puts the new content in place of the old file.
    if (!file.open(QIODevice::WriteOnly) || file.write(html.toUtf8()) < 0 || !file.commit()) {
        if (ToolMgr::msgMgr)
            ToolMgr::msgMgr->Aggiungi(AppMsg(AppMsg::ERR_FILENONSCRIVE, -1), percorso,
                static_cast<KivCartella*>(nullptr));
        return false;
    }
    return true;
}
