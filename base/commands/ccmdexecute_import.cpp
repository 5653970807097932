// Import of rows from delimited text files into a table.
#include "base/commands/ccmdexecute.h"

#include "base/app/appmsg.h"
#include "base/app/apptext.h"
#include "base/app/msgmgr.h"
#include "base/app/tipomessaggio.h"
#include "base/app/toolmgr.h"
#include "base/document/kivcartella.h"
#include "base/import/defstrutdatiexport.h"
#include "base/tables/kdtabdati.h"
#include "base/tables/rigalist.h"
#include "base/tables/tipocolonna.h"
#include "base/tables/tiporiga.h"
#include "system/cdate.h"
#include "system/cdecimal.h"
#include "system/cstart.h"
#include "system/cstringnumero.h"
#include "system/csystem.h"
#include "system/setupinternazionale.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QLocale>
#include <QRegularExpression>
#include <QTextCodec>

#include <climits>
#include <memory>

namespace {

// Larger files are refused rather than read whole into memory.
constexpr qint64 MaxImportBytes = 64 * 1024 * 1024;
// Past this many, the values an import refuses or changes are counted in
// one closing message instead of one message each.
constexpr int MaxCellMessages = 200;

struct Record
{
    QStringList fields;
    // Line of the file on which the record starts, from 1.
    int line = 0;
};

// Splits delimited text into records of fields; a quoted field may hold
// separators, doubled quotes and line breaks.
QList<Record> parseRecords(const QString& text, QChar separator)
{
    QList<Record> records;
    Record record;
    QString field;
    bool quoted = false;
    bool anyField = false;
    int line = 1;
    record.line = line;
    const auto endRecord = [&]() {
        records << record;
        record = Record();
        field.clear();
        anyField = false;
    };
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
                if (c == QLatin1Char('\n'))
                    ++line;
                field += c;
            }
            continue;
        }
        if (c == QLatin1Char('"') && field.isEmpty()) {
            quoted = true;
            anyField = true;
        } else if (c == separator) {
            record.fields << field;
            field.clear();
            anyField = true;
        } else if (c == QLatin1Char('\n') || c == QLatin1Char('\r')) {
            if (c == QLatin1Char('\r') && i + 1 < text.size()
                && text.at(i + 1) == QLatin1Char('\n'))
                ++i;
            if (anyField || !field.isEmpty())
                record.fields << field;
            endRecord();
            ++line;
            record.line = line;
        } else {
            field += c;
            anyField = true;
        }
    }
    if (anyField || !field.isEmpty()) {
        record.fields << field;
        records << record;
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

// How a text read from the file went into its column.
enum class CellOutcome {
    // As it stands, in the column's own form.
    Whole,
    // Stored in a form the column gave it (cut or rounded); reported.
    Changed,
    // Not stored; reported.
    Refused,
};

struct Cell
{
    CellOutcome outcome = CellOutcome::Refused;
    QString internal;
    ErrCDSet error = ERRCD_VALIDO;
};

QChar regionalDecimalPoint()
{
    return CStart::setupInt ? CStart::setupInt->decimalPoint : QLatin1Char('.');
}

QChar regionalGroupSeparator()
{
    return CStart::setupInt ? CStart::setupInt->groupSeparator : QLatin1Char('\'');
}

// A number in the internal and XML form: optional minus, digits, one point.
bool readInternalNumber(const QString& text, QString& number)
{
    static const QRegularExpression form(QStringLiteral("^-?(?:[0-9]+(?:\\.[0-9]*)?|\\.[0-9]+)$"));
    if (!form.match(text).hasMatch())
        return false;
    number = text;
    return true;
}

// A number as the user types and sees it: the regional decimal point, and
// group separators only between groups of three digits. No expressions: a
// date in an amount column must not compute to a number.
bool readRegionalNumber(const QString& text, QString& number)
{
    const QChar decimal = regionalDecimalPoint();
    QChar group = regionalGroupSeparator();
    QString typed = text;
    // The typographic apostrophe and the blanks a spreadsheet puts between
    // groups stand for the regional ones.
    if (group == QLatin1Char('\''))
        typed.replace(QChar(0x2019), group);
    if (group.isSpace() || group == QChar(0x202F)) {
        typed.replace(QChar(0xA0), QLatin1Char(' ')).replace(QChar(0x202F), QLatin1Char(' '));
        group = QLatin1Char(' ');
    }
    const QString d = QRegularExpression::escape(QString(decimal));
    const QString g = QRegularExpression::escape(QString(group));
    const QRegularExpression form(QStringLiteral("^(-?)([0-9]+|[0-9]{1,3}(?:%1[0-9]{3})+)(?:%2([0-9]*))?$")
                                      .arg(g, d));
    const QRegularExpressionMatch match = form.match(typed);
    if (decimal == group || !match.hasMatch())
        return false;
    number = match.captured(1) + match.captured(2).remove(group);
    if (!match.captured(3).isEmpty())
        number += QLatin1Char('.') + match.captured(3);
    return true;
}

// A date as eight digits year, month, day, or in the XML form yyyy-mm-dd.
bool readInternalDate(const QString& text, QString& date)
{
    static const QRegularExpression form(
        QStringLiteral("^([0-9]{4})-?([0-9]{2})-?([0-9]{2})$"));
    const QRegularExpressionMatch match = form.match(text);
    if (!match.hasMatch())
        return false;
    // Both separators or none.
    if (text.size() != 8 && text.size() != 10)
        return false;
    date = match.captured(1) + match.captured(2) + match.captured(3);
    QString tested = date;
    return CDate::TestaData(tested) && tested == date;
}

// A date in the regional short form, read only when its day, month and year
// are all there and read back as written: no part taken from today.
bool readRegionalDate(const QString& text, QString& date)
{
    static const QRegularExpression form(
        QStringLiteral("^([0-9]{1,4})[./\\- ]([0-9]{1,2})[./\\- ]([0-9]{1,4})$"));
    const QRegularExpressionMatch match = form.match(text);
    if (!match.hasMatch())
        return false;
    const QString format = CSystem::GetFormatShortDateW(true);
    QString order;
    for (const QChar c : format) {
        if ((c == QLatin1Char('d') || c == QLatin1Char('m') || c == QLatin1Char('y'))
            && !order.contains(c))
            order += c;
    }
    if (order.size() != 3)
        return false;
    QString read = CStringNumero::ConvIntDateToSNum(text, QString());
    if (read.size() != 8 || !CDate::TestaData(read) || read.size() != 8)
        return false;
    for (int i = 0; i < 3; ++i) {
        const QString part = match.captured(i + 1);
        switch (order.at(i).toLatin1()) {
        case 'd':
            if (part.toInt() != CDate::GetGiorno(read))
                return false;
            break;
        case 'm':
            if (part.toInt() != CDate::GetMese(read))
                return false;
            break;
        default:
            if (part.size() == 4 ? part.toInt() != CDate::GetAnno(read)
                                 : part.size() != 2 || part.toInt() != CDate::GetAnno(read) % 100)
                return false;
            break;
        }
    }
    date = read;
    return true;
}

// A time as hh:mm, hh:mm:ss or hh:mm:ss.zzz, or as its internal digits.
bool readTime(const QString& text, QString& time)
{
    static const QRegularExpression typed(QStringLiteral(
        "^[0-9]{1,2}:[0-9]{2}(?::[0-9]{2}(?:\\.[0-9]{1,3})?)?$"));
    static const QRegularExpression internal(QStringLiteral("^[0-9]{4}(?:[0-9]{2}(?:[0-9]{3})?)?$"));
    // The internal form always has nine digits.
    if (internal.match(text).hasMatch())
        time = text.leftJustified(9, QLatin1Char('0'));
    else if (typed.match(text).hasMatch())
        time = CStringNumero::ConvIntTimeToSNum(text);
    else
        return false;
    return true;
}

bool readBool(const QString& text, const LangModule* language, QString& value)
{
    const auto is = [&text](const QString& word) {
        return text.compare(word, Qt::CaseInsensitive) == 0;
    };
    if (is(QStringLiteral("1")) || is(QStringLiteral("true"))
        || is(TipoDefCampo::GetTestoBool(true, language))) {
        value = QStringLiteral("1");
        return true;
    }
    if (is(QStringLiteral("0")) || is(QStringLiteral("false"))
        || is(TipoDefCampo::GetTestoBool(false, language))) {
        value.clear();
        return true;
    }
    return false;
}

// Reads one trimmed, non-empty text of the file into the internal form of
// its column. A text the column's form does not take whole is refused, never
// cut down to the part that reads: the XML and internal forms the program
// writes come first, then the forms the user types. File type 1 reads those
// first, the other types the typed forms first.
Cell readCell(const TipoDefCampo& def, const QString& text, int fileType, const LangModule* language)
{
    Cell cell;
    const bool internalFirst = fileType == DefStrutDatiExport::Tab
        || fileType == DefStrutDatiExport::Nessuno;
    QString value;
    bool read = false;
    switch (def.tipo) {
    case TVC_TESTO:
        // Texts keep their tabs and line breaks, which the export quotes.
        value = text;
        read = true;
        break;
    case TVC_NUMERO:
    case TVC_IMPORTO:
        read = internalFirst
            ? readInternalNumber(text, value) || readRegionalNumber(text, value)
            : readRegionalNumber(text, value) || readInternalNumber(text, value);
        if (!read)
            cell.error = ERRCD_VALNUMERICO;
        break;
    case TVC_DATA:
        read = internalFirst ? readInternalDate(text, value) || readRegionalDate(text, value)
                             : readRegionalDate(text, value) || readInternalDate(text, value);
        if (!read)
            cell.error = ERRCD_DATAINESATTA;
        break;
    case TVC_ORA:
        read = readTime(text, value);
        if (!read)
            cell.error = ERRCD_ORAINESATTA;
        break;
    case TVC_BOOL:
        read = readBool(text, language, value);
        if (!read)
            cell.error = ERRCD_TIPOSCONOSCIUTO;
        break;
    case TVC_DATAORA:
        value = text;
        read = QDateTime::fromString(text, Qt::ISODate).isValid();
        if (!read)
            cell.error = ERRCD_DATAINESATTA;
        break;
    default:
        value = text;
        read = true;
        break;
    }
    if (!read)
        return cell;

    QString tested = value;
    const ErrCDSet error = def.TestaValore(tested);
    if (error != ERRCD_VALIDO) {
        cell.error = error;
        return cell;
    }
    cell.internal = tested;
    cell.outcome = CellOutcome::Whole;
    switch (def.tipo) {
    case TVC_TESTO:
        // Upper case is the column's rule, not a change of the value.
        if (tested.compare(text, Qt::CaseInsensitive) != 0)
            cell.outcome = CellOutcome::Changed;
        break;
    case TVC_NUMERO:
    case TVC_IMPORTO:
        // Rounded to the column's decimals.
        if (CDecimal(value) != CDecimal(tested.isEmpty() ? QStringLiteral("0") : tested))
            cell.outcome = CellOutcome::Changed;
        break;
    case TVC_DATA:
    case TVC_ORA:
    case TVC_BOOL:
        break;
    default:
        if (tested != value)
            cell.outcome = CellOutcome::Changed;
        break;
    }
    return cell;
}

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
        add(record, tableRow, ncd, text, TipoDefCampo::GetResourceMessErr(error).translate(nullptr));
    }

    void outsideColumns(const Record& record, int tableRow, const QString& text)
    {
        ++refusedCount;
        add(record, tableRow, 0, text, AppMsg(AppMsg::ERR_CAMPONONTROVATO, -1).translate(nullptr));
    }

    void changed(const Record& record, int tableRow, int ncd, const QString& text,
        const QString& stored)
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
    QList<Record> records = parseRecords(text, separator);
    const ColonnaList campi = tabella->GetVisteList().GetListaCampi();

    // File column (from 0) to field number.
    QHash<int, int> mappa;
    QStringList unknown;
    // Without a header line every position counts as named.
    int headerColumns = INT_MAX;
    if (parametri.conIntestazioni) {
        if (records.isEmpty())
            return fail(ERR_CMDPARAMNONVALIDO, AppMsg(AppMsg::ERR_FILENONVALIDO, -1), path);
        const QStringList header = records.takeFirst().fields;
        headerColumns = header.size();
        for (int i = 0; i < header.size(); ++i) {
            const QString name = header.at(i).trimmed();
            // "$$$" marks a column the file leaves out on purpose.
            if (name == QLatin1String("$$$"))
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
    CellReport report(messages, tabella, path);
    for (const Record& record : qAsConst(records)) {
        if (isEmptyRecord(record.fields))
            continue;
        const int rigaTabella = primaRiga + righe.count();
        auto riga = std::make_unique<TipoRiga>();
        for (int i = 0; i < record.fields.size(); ++i) {
            const int ncd = mappa.value(i, 0);
            const QString value = record.fields.at(i).trimmed();
            if (value.isEmpty())
                continue;
            if (ncd <= 0) {
                // Under a name the table does not know, reported once above;
                // elsewhere the value has no column at all.
                if (i >= headerColumns || !parametri.conIntestazioni)
                    report.outsideColumns(record, rigaTabella, value);
                continue;
            }
            const TipoDefCampo def = campi.GetColonnaByNcd(ncd).GetDefCampo();
            const Cell cell = readCell(def, value, parametri.tipoFile, language);
            switch (cell.outcome) {
            case CellOutcome::Refused:
                report.refused(record, rigaTabella, ncd, value, cell.error);
                continue;
            case CellOutcome::Changed:
                report.changed(record, rigaTabella, ncd, value,
                    def.ConvertiPerOutputXML(cell.internal, language));
                break;
            case CellOutcome::Whole:
                break;
            }
            riga->CampoDatiSet(ncd, cell.internal);
        }
        // A line whose every value was refused adds no empty row.
        if (riga->contDati.QueryMaxNcdUsed() > 0)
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
    return cartella->TabDatiAggiungiRigheConUndoEConNotify(
               tabella, righe, p.recordUndo, AppText(AppText::UNDO_RIGHEIMPORTA, -1))
        && whole;
}
