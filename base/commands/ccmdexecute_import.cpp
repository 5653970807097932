// Import of rows from delimited text files into a table.
#include "base/commands/ccmdexecute.h"

#include "base/app/appmsg.h"
#include "base/app/apptext.h"
#include "base/app/msgmgr.h"
#include "base/app/toolmgr.h"
#include "base/document/kivcartella.h"
#include "base/import/defstrutdatiexport.h"
#include "base/tables/kdtabdati.h"
#include "base/tables/rigalist.h"
#include "base/tables/tipocolonna.h"
#include "base/tables/tiporiga.h"

#include <QFile>
#include <QHash>
#include <QLocale>
#include <QTextCodec>

#include <memory>

namespace {

// Larger files are refused rather than read whole into memory.
constexpr qint64 MaxImportBytes = 64 * 1024 * 1024;

// Splits delimited text into records of fields; a quoted field may hold
// separators, doubled quotes and line breaks.
QList<QStringList> parseRecords(const QString& text, QChar separator)
{
    QList<QStringList> records;
    QStringList fields;
    QString field;
    bool quoted = false;
    bool anyField = false;
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (quoted) {
            if (c == QLatin1Char('"')) {
                if (i + 1 < text.size() && text.at(i + 1) == QLatin1Char('"')) {
                    field += c;
                    ++i;
                } else {
                    quoted = false;
                }
            } else {
                field += c;
            }
            continue;
        }
        if (c == QLatin1Char('"') && field.isEmpty()) {
            quoted = true;
            anyField = true;
        } else if (c == separator) {
            fields << field;
            field.clear();
            anyField = true;
        } else if (c == QLatin1Char('\n') || c == QLatin1Char('\r')) {
            if (c == QLatin1Char('\r') && i + 1 < text.size()
                && text.at(i + 1) == QLatin1Char('\n'))
                ++i;
            if (anyField || !field.isEmpty())
                fields << field;
            records << fields;
            fields.clear();
            field.clear();
            anyField = false;
        } else {
            field += c;
            anyField = true;
        }
    }
    if (anyField || !field.isEmpty()) {
        fields << field;
        records << fields;
    }
    return records;
}

bool isEmptyRecord(const QStringList& record)
{
    for (const QString& field : record) {
        if (!field.trimmed().isEmpty())
            return false;
    }
    return true;
}

} // namespace

bool CCmdExecute::Execute_CmdImport(CmdExecute_param& p, DefStrutDatiExport& parametri)
{
    KDTabDati* tabella = p.GetTabDati();
    KivCartella* cartella = p.document;
    MsgMgr* messages = p.cmdMode ? nullptr : ToolMgr::msgMgr;
    const auto fail = [&](int code, const TextDef& text, const QString& value) {
        p.SetError(code, value);
        if (!messages)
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

    const QString path = cartella->absoluteFilePath(parametri.csFileName);
    QFile file(path);
    if (parametri.csFileName.isEmpty() || !file.open(QIODevice::ReadOnly))
        return fail(ERR_CMDFILENONTROVATO, AppMsg(AppMsg::ERR_CMDFILENONTROVATO, -1), path);
    if (file.size() > MaxImportBytes)
        return fail(ERR_CMDPARAMNONVALIDO, AppMsg(AppMsg::ERR_FILENONVALIDO, -1), path);
    const QByteArray bytes = file.readAll();
    QString text;
    if (parametri.unicode) {
        // Bytes that are no UTF-8 import nothing instead of garbled rows.
        QTextCodec::ConverterState state;
        text
            = QTextCodec::codecForName("UTF-8")->toUnicode(bytes.constData(), bytes.size(), &state);
        if (state.invalidChars > 0)
            return fail(ERR_CMDPARAMNONVALIDO, AppMsg(AppMsg::ERR_FILENONVALIDO, -1), path);
        if (text.startsWith(QChar(0xFEFF)))
            text.remove(0, 1);
    } else {
        text = QString::fromLatin1(bytes);
    }

    const QChar separator
        = DefStrutDatiExport::Separatore(parametri.tipoFile, cartella->GetDatiBase().LangFormat());
    QList<QStringList> records = parseRecords(text, separator);
    const ColonnaList campi = tabella->GetVisteList().GetListaCampi();

    // File column (from 0) to field number.
    QHash<int, int> mappa;
    if (parametri.conIntestazioni) {
        if (records.isEmpty())
            return fail(ERR_CMDPARAMNONVALIDO, AppMsg(AppMsg::ERR_FILENONVALIDO, -1), path);
        const QStringList header = records.takeFirst();
        QStringList unknown;
        for (int i = 0; i < header.size(); ++i) {
            const QString name = header.at(i).trimmed();
            if (name.isEmpty())
                continue;
            int ncd = 0;
            if (!campi.NomeCampoXMLGetNcd(name, ncd, false)
                && !campi.NomeCampoGetNcd(name, ncd, false))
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
        for (auto it = parametri.mappaColonne.cbegin(); it != parametri.mappaColonne.cend(); ++it) {
            if (it.key() >= 1 && it.value() > 0)
                mappa.insert(it.key() - 1, it.value());
        }
    }

    const LangModule* language = cartella->LangCurrent();
    RigaList righe;
    const int primaRiga = tabella->GetNrRighe();
    for (const QStringList& record : qAsConst(records)) {
        if (isEmptyRecord(record))
            continue;
        auto riga = std::make_unique<TipoRiga>();
        for (int i = 0; i < record.size(); ++i) {
            const int ncd = mappa.value(i, 0);
            QString value = record.at(i).trimmed();
            if (ncd <= 0 || value.isEmpty())
                continue;
            const TipoDefCampo def = campi.GetColonnaByNcd(ncd).GetDefCampo();
            // Values exported as data are in internal form; others as typed.
            QString internal = value;
            ErrCDSet error = def.TestaValore(internal);
            if (error != ERRCD_VALIDO) {
                const ErrCDSet asStored = error;
                internal = def.ConvertiFromInputDati(value, language);
                // A text the input form cannot read converts to nothing.
                error = internal.isEmpty() ? asStored : def.TestaValore(internal);
            }
            if (error != ERRCD_VALIDO) {
                if (messages)
                    messages->Aggiungi(TipoDefCampo::GetResourceMessErr(error), value, tabella,
                        primaRiga + righe.count(), ncd);
                continue;
            }
            riga->CampoDatiSet(ncd, internal);
        }
        righe.listaRighe.push_back(std::move(riga));
    }
    if (righe.count() == 0)
        return true;
    return cartella->TabDatiAggiungiRigheConUndoEConNotify(
        tabella, righe, p.recordUndo, AppText(AppText::UNDO_RIGHEIMPORTA, -1));
}
