// Import of rows from delimited text files into a table.
#include "base/commands/ccmdexecute.h"

#include "base/app/appmsg.h"
#include "base/app/apptext.h"
#include "base/app/kivaction.h"
#include "base/app/msgmgr.h"
#include "base/app/tipomessaggio.h"
#include "base/app/toolmgr.h"
#include "base/document/kivcartella.h"
#include "base/import/defstrutdatiexport.h"
#include "base/import/tipofileimporta.h"
#include "base/tables/contcampo.h"
#include "base/tables/kdtabdati.h"
#include "base/tables/listacontcampo.h"
#include "base/tables/rigalist.h"
#include "base/tables/tipocolonna.h"
#include "base/tables/tiporiga.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QHash>

#include <climits>
#include <memory>

namespace {

// Past this many, the values an import refuses or changes are counted in
// one closing message instead of one message each.
constexpr int MaxCellMessages = 200;

struct Record
{
    const ContCampo& fields;
    // Line of the file on which the record starts, from 1.
    int line = 0;
};

// Reports the texts an import refused or changed, naming the table row and
// column, the text and the line of the file; the first ones one by one, the
// rest counted.
class CellReport
{
public:
    CellReport(MsgMgr* messages, KDTabDati* table, const QString& fileName)
        : messages(messages)
        , table(table)
        , fileName(QFileInfo(fileName).fileName())
    {
    }

    void refused(const Record& record, int tableRow, int ncd, const QString& text, ErrCDSet error)
    {
        ++refusedCount;
        add(record, tableRow, ncd, text,
            TipoDefCampo::GetResourceMessErr(error).translate(nullptr));
    }

    void outsideColumns(const Record& record, int tableRow, const QString& text)
    {
        ++refusedCount;
        add(record, tableRow, 0, text, AppMsg(AppMsg::ERR_CAMPONONTROVATO, -1).translate(nullptr));
    }

    void changed(
        const Record& record, int tableRow, int ncd, const QString& text, const QString& stored)
    {
        ++changedCount;
        add(record, tableRow, ncd, text,
            QCoreApplication::translate("CCmdExecute", "Imported as \"%1\"").arg(stored));
    }

    void finish()
    {
        if (!messages || shown >= refusedCount + changedCount)
            return;
        messages->Aggiungi(QCoreApplication::translate("CCmdExecute",
                               "%1 further values of %2 were not imported as written")
                               .arg(refusedCount + changedCount - shown)
                               .arg(fileName),
            table, -1, 0);
    }

    int refusedCount = 0;
    int changedCount = 0;

private:
    void add(const Record& record, int tableRow, int ncd, const QString& text, const QString& why)
    {
        if (!messages || shown >= MaxCellMessages)
            return;
        ++shown;
        TipoMessaggio message(why
                + QCoreApplication::translate("CCmdExecute", " (%1, line %2)")
                      .arg(fileName)
                      .arg(record.line),
            text, table ? table->GetCartella() : nullptr, table, tableRow, ncd);
        messages->Aggiungi(message);
    }

    MsgMgr* messages;
    KDTabDati* table;
    QString fileName;
    int shown = 0;
};

} // namespace

bool CCmdExecute::Execute_CmdImport(CmdExecute_param& p, DefStrutDatiExport& parametri)
{
    KDTabDati* tabella = p.GetTabDati();
    KivCartella* cartella = p.document;
    // In a batch run the error text already leads the log; the messages of
    // single values and columns go to the log in every run.
    MsgMgr* messages = ToolMgr::msgMgr;
    const auto fail = [&](int code, const TextDef& text, const QString& value) {
        p.SetError(code, value);
        if (!messages || p.cmdMode)
            return false;
        const QString shown = text;
        if (shown.contains(QLatin1String("%1")))
            messages->Aggiungi(shown.arg(value), cartella);
        else
            messages->Aggiungi(text, value, cartella);
        return false;
    };
    if (!cartella || !tabella)
        return fail(ERR_CMDTABNONTROVATA, AppMsg(AppMsg::ERR_CMDTABNONTROVATA, -1), QString());

    QString path = QCoreApplication::translate("CCmdExecute", "clipboard");
    if (!parametri.importFromClipboard) {
        path = cartella->absoluteFilePath(parametri.fileName);
        if (parametri.fileName.isEmpty() || !QFileInfo(path).isFile())
            return fail(ERR_CMDFILENONTROVATO, AppMsg(AppMsg::ERR_CMDFILENONTROVATO, -1), path);
        parametri.fileName = path;
    }
    parametri.separator = DefStrutDatiExport::GetCharSeparator(parametri.fileType);
    ListaContCampo lines;
    QVector<int> firstLines;
    // The reader has said why (unreadable or too large).
    if (!TipoFileImporta::FileReadInListaCC(parametri, lines, &firstLines)) {
        p.SetError(ERR_CMDPARAMNONVALIDO, path);
        return false;
    }
    const ColonnaList campi = tabella->GetVisteList().GetListaCampi();

    // Position in the line (from 1) to field number.
    QHash<int, int> mappa;
    QStringList unknown;
    // Without a header line every position counts as named.
    int headerColumns = INT_MAX;
    int first = 0;
    if (parametri.columnHeader) {
        ContCampo header;
        if (!lines.GetContCampoAtIndex(0, header))
            return fail(ERR_CMDPARAMNONVALIDO, AppMsg(AppMsg::ERR_FILENONVALIDO, -1), path);
        first = 1;
        headerColumns = header.QueryMaxNcdUsed();
        for (int i = 1; i <= headerColumns; ++i) {
            // The XML name of a column, as written.
            const QString name = header.CampoDatiGetString(i);
            // "$$$" marks a column the file leaves out on purpose.
            if (name == QLatin1String("$$$"))
                continue;
            int ncd = 0;
            if (!campi.NomeCampoXMLGetNcd(name, ncd, false))
                ncd = 0;
            if (ncd > 0)
                mappa.insert(i, ncd);
            else
                unknown << name;
        }
        if (messages) {
            for (const QString& name : qAsConst(unknown))
                messages->Aggiungi(
                    QString(AppMsg(AppMsg::ERR_CMDCOLNONTROVATA, -1)).arg(name), tabella, -1, 0);
        }
        // Each unknown name was reported above.
        if (mappa.isEmpty()) {
            p.SetError(ERR_CMDCOLNONTROVATA, unknown.join(QStringLiteral(", ")));
            return false;
        }
    } else {
        const int last = parametri.columnMap.QueryMaxNcdUsed();
        for (int i = 1; i <= last; ++i) {
            const int ncd = parametri.columnMap.CampoDatiGetInt(i);
            if (ncd > 0)
                mappa.insert(i, ncd);
        }
    }

    const LangModule* language = cartella->LangCurrent();
    RigaList righe;
    const int primaRiga = tabella->GetNrRighe();
    CellReport report(messages, tabella, path);
    ContCampo fields;
    for (int index = first; index < lines.count(); ++index) {
        lines.GetContCampoAtIndex(index, fields);
        const Record record { fields, firstLines.value(index) };
        const int rigaTabella = primaRiga + righe.count();
        auto riga = std::make_unique<TipoRiga>();
        for (const ContCampo::Voce campo : fields) {
            const int i = campo.ncd;
            const int ncd = mappa.value(i, 0);
            const QString value = campo.valore.trimmed();
            if (value.isEmpty())
                continue;
            if (ncd <= 0) {
                // Under a name the table does not know, reported once above;
                // elsewhere the value has no column at all.
                if (i > headerColumns || !parametri.columnHeader)
                    report.outsideColumns(record, rigaTabella, value);
                continue;
            }
            const TipoDefCampo def = campi.GetColonnaByNcd(ncd).GetDefCampo();
            const TipoFileImporta::CellValue cell
                = TipoFileImporta::ReadValue(def, value, parametri.fileType, language);
            if (!cell.read) {
                report.refused(record, rigaTabella, ncd, value, cell.error);
                continue;
            }
            if (cell.changed)
                report.changed(record, rigaTabella, ncd, value,
                    def.ConvertiPerOutputXML(cell.internal, language));
            riga->CampoDatiSet(ncd, cell.internal);
        }
        // A line whose values were all refused stays a row, as a blank line.
        righe.listaRighe.push_back(std::move(riga));
    }
    report.finish();
    // A script that calls the program learns from the exit status that the
    // file was not imported as written; the messages say where.
    if (report.refusedCount > 0)
        p.SetError(ERR_CMDPARAMNONVALIDO, path);
    else if (!unknown.isEmpty())
        p.SetError(ERR_CMDCOLNONTROVATA, unknown.join(QStringLiteral(", ")));
    const bool whole = report.refusedCount == 0 && unknown.isEmpty();
    if (righe.count() == 0)
        return whole;
    // Asked for ("-cmd_op=A"), the document's logic completes the rows
    // before they are inserted.
    if (parametri.autocompleteValues && cartella->GetKivAction())
        cartella->GetKivAction()->CompletaRigaList(tabella->GetId(), righe);
    return cartella->TabDatiAggiungiRigheConUndoEConNotify(
               tabella, righe, p.recordUndo, AppText(AppText::UNDO_RIGHEIMPORTA, -1))
        && whole;
}
