#include "base/import/tipofileimporta.h"

#include "base/document/kivcartella.h"
#include "base/files/tipofile.h"
#include "base/import/defstrutdatiexport.h"
#include "base/services/appmsg.h"
#include "base/services/msgmgr.h"
#include "base/services/toolmgr.h"
#include "base/tables/kdtabdati.h"
#include "base/tables/rigalist.h"
#include "base/tables/tipocolonna.h"
#include "base/tables/tipodefcampo.h"
#include "base/tables/tiporiga.h"
#include "base/values/contcampo.h"
#include "base/values/listacontcampo.h"
#include "base/values/tabdatiposition.h"
#include "system/cdate.h"
#include "system/cstart.h"
#include "system/cstringnumero.h"
#include "system/listastringutils.h"
#include "system/setupinternazionale.h"
#include "system/systemmsg.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QRegularExpression>
#include <QTextCodec>

#include <algorithm>

namespace {

// A number in the internal and XML form: optional minus, digits, one point.
bool readInternalNumber(const QString& text, QString& number)
{
    static const QRegularExpression form(QStringLiteral("^-?(?:[0-9]+(?:\\.[0-9]*)?|\\.[0-9]+)$"));
    if (!form.match(text).hasMatch())
        return false;
    number = text;
    return true;
}

// A date as eight digits year, month, day, or in the XML form yyyy-mm-dd.
bool readInternalDate(const QString& text, QString& date)
{
    static const QRegularExpression form(QStringLiteral("^([0-9]{4})-?([0-9]{2})-?([0-9]{2})$"));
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

// Any value is true but a word for false, in every form of the file: a
// file's "false" or "0" is never read as true.
QString readBool(const QString& text, const LangModule* language)
{
    const auto is
        = [&text](const QString& word) { return text.compare(word, Qt::CaseInsensitive) == 0; };
    if (text.isEmpty() || text.startsWith(QLatin1Char('0')) || is(QStringLiteral("false"))
        || is(TipoDefCampo::GetTestoBool(false, language)))
        return QString();
    return QStringLiteral("1");
}

// Whether TipoFile::ReadQString reads the bytes as Latin-1: without a
// byte-order mark when UTF-8 is not asked for, and whenever the bytes are no
// valid UTF-8 where it is.
bool readAsLatin1(const QByteArray& bytes, bool utf8)
{
    if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF"))
        return false;
    const bool mark = bytes.startsWith("\xEF\xBB\xBF");
    if (!mark && !utf8)
        return true;
    QTextCodec::ConverterState state;
    const int skip = mark ? 3 : 0;
    QTextCodec::codecForName("UTF-8")->toUnicode(
        bytes.constData() + skip, bytes.size() - skip, &state);
    return state.invalidChars != 0 || state.remainingChars != 0;
}

} // namespace

TipoFileImporta::CellValue TipoFileImporta::ReadValue(
    const TipoDefCampo& def, const QString& text, int fileType, const LangModule* language)
{
    CellValue cell;
    const bool number = def.tipo == TVC_NUMERO || def.tipo == TVC_IMPORTO;
    const bool programsForm
        = fileType == DefStrutDatiExport::Tab || fileType == DefStrutDatiExport::Nessuno;
    if (def.tipo == TVC_BOOL) {
        cell.internal = readBool(text, language);
    } else if (programsForm && (number || def.tipo == TVC_DATA)) {
        // The conversions of these forms keep what reads and drop the rest
        // ("12x.5", "1'234.50" would be stored as other numbers): a number
        // or a date is read whole or refused.
        const bool read
            = number ? readInternalNumber(text, cell.internal) : readInternalDate(text, cell.internal);
        if (!read) {
            cell.error = number ? ERRCD_VALNUMERICO : ERRCD_DATAINESATTA;
            return cell;
        }
    } else if (fileType == DefStrutDatiExport::Tab) {
        cell.internal = def.ConvertiFromXML(text);
    } else if (fileType == DefStrutDatiExport::Nessuno) {
        cell.internal = def.ConvertiFromInternal(text);
    } else if (def.tipo == TVC_DATA) {
        // Read as a typed date, it must name the day written: the conversion
        // reads what it can and fills the rest from today.
        if (!CStringNumero::ReadTypedDate(text, cell.internal)) {
            cell.internal.clear();
            cell.error = ERRCD_DATAINESATTA;
            return cell;
        }
    } else {
        cell.internal = def.ConvertiFromInputDati(text, language);
    }
    // The time conversion keeps letters in their places ("12:30abc" gives
    // "1230ab00c"), which the time check takes for digits.
    if (def.tipo == TVC_ORA
        && !std::all_of(cell.internal.cbegin(), cell.internal.cend(),
            [](QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); })) {
        cell.internal.clear();
        cell.error = ERRCD_ORAINESATTA;
        return cell;
    }
    cell.read = true;
    return cell;
}

QChar TipoFileImporta::IndovinaSeparatore(const QString& text)
{
    QString cleaned;
    for (const QString& line : ListaStringUtils::fromString(text, 10)) {
        bool quoted = false;
        for (int i = 0; i < line.size(); ++i) {
            const QChar c = line.at(i);
            if (!quoted) {
                if (c == QLatin1Char('"'))
                    quoted = true;
                else
                    cleaned += c;
                continue;
            }
            const QChar next = i + 1 < line.size() ? line.at(i + 1) : QChar();
            if ((c == QLatin1Char('\\') || c == QLatin1Char('"')) && next == QLatin1Char('"'))
                ++i;
            else if (c == QLatin1Char('"'))
                quoted = false;
        }
        cleaned += QLatin1Char('\n');
    }
    QList<QChar> candidates { QLatin1Char('\t') };
    if (CStart::setupInt && !CStart::setupInt->listSeparator.isNull())
        candidates << CStart::setupInt->listSeparator;
    candidates << QLatin1Char(';') << QLatin1Char(',');
    for (const QChar candidate : qAsConst(candidates)) {
        if (cleaned.contains(candidate))
            return candidate;
    }
    return QChar();
}

bool TipoFileImporta::ReadBytes(const QString& fileName, QByteArray& bytes, bool showMessages)
{
    bytes.clear();
    const QFileInfo info(fileName);
    MsgMgr* messages = showMessages ? ToolMgr::msgMgr : nullptr;
    if (fileName.isEmpty() || !info.isFile()) {
        if (messages && !fileName.isEmpty())
            messages->Aggiungi(SystemMsg(SystemMsg::ERR_FILENONTROVATO, -1), fileName, nullptr);
        return false;
    }
    if (info.size() > MaxFileBytes) {
        if (messages)
            messages->Aggiungi(QCoreApplication::translate("TipoFileImporta",
                                   "%1 is larger than %2 MiB: nothing was imported")
                                   .arg(fileName)
                                   .arg(MaxFileBytes / (1024 * 1024)),
                nullptr);
        return false;
    }
    QFile file(fileName);
    // A file there but not to be opened is reported as one not found.
    if (!file.open(QIODevice::ReadOnly)) {
        if (messages)
            messages->Aggiungi(SystemMsg(SystemMsg::ERR_FILENONTROVATO, -1), fileName, nullptr);
        return false;
    }
    bytes = file.read(MaxFileBytes + 1);
    // Grown since it was measured.
    if (bytes.size() > MaxFileBytes) {
        bytes.clear();
        return false;
    }
    return true;
}

bool TipoFileImporta::ReadText(const QString& fileName, bool utf8, QString& text)
{
    text.clear();
    MsgMgr* messages = ToolMgr::msgMgr;
    QByteArray bytes;
    if (!ReadBytes(fileName, bytes))
        return false;
    // Read as Latin-1, a text would end at its first NUL and lose the rows
    // after it: such a file imports nothing. UTF-8 and UTF-16 keep every
    // character.
    if (bytes.contains('\0') && readAsLatin1(bytes, utf8)) {
        if (messages)
            messages->Aggiungi(AppMsg(AppMsg::ERR_FILENONVALIDO, -1), fileName, nullptr);
        return false;
    }
    return TipoFile::ReadQString(fileName, text, utf8);
}

bool TipoFileImporta::FileReadInListaCC(DefStrutDatiExport& params, ListaContCampo& lines)
{
    QString text;
    QString source = params.fileName;
    if (params.importFromClipboard) {
        if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
            return false;
        text = QGuiApplication::clipboard()->text(QClipboard::Clipboard);
        source = QCoreApplication::translate("TipoFileImporta", "Clipboard");
    } else if (!ReadText(params.fileName, params.unicode, text)) {
        return false;
    }
    if (params.separator.isNull())
        params.separator = IndovinaSeparatore(text);
    ListaContCampo read;
    int openQuote = 0;
    read.ConvFromString(text, params.separator, true, &openQuote);
    // Read on to the end, every row after the quote would be part of one
    // value.
    if (openQuote > 0) {
        if (ToolMgr::msgMgr)
            ToolMgr::msgMgr->Aggiungi(
                QCoreApplication::translate("TipoFileImporta",
                    "%1: the double quote on line %2 is never closed, so the rest of the text "
                    "would be one value: nothing was imported")
                    .arg(source)
                    .arg(openQuote),
                nullptr);
        return false;
    }
    lines = read;
    return true;
}

void TipoFileImporta::ListaCC_CreaNdcField(
    KDTabDati* table, ListaContCampo& lines, ContCampo& columnMap)
{
    columnMap = ContCampo();
    ContCampo header;
    if (!lines.GetContCampoAtIndex(0, header))
        return;
    lines.EliminaContCampoAtIndex(0);
    MsgMgr* messages = ToolMgr::msgMgr;
    const int last = header.QueryMaxNcdUsed();
    for (int i = 1; i <= last; ++i) {
        const QString name = header.CampoDatiGetString(i);
        if (!table) {
            columnMap.CampoDatiSetInt(i, i);
        } else if (table->ExistColonna(name)) {
            columnMap.CampoDatiSetInt(i, table->GetColonnaNcdByXmlName(name));
        } else if (name != QLatin1String("$$$") && messages) {
            messages->Aggiungi(AppMsg(AppMsg::ERR_CAMPONONTROVATO, -1), name, table->GetCartella());
        }
    }
}

void TipoFileImporta::ListaCC_ConvertiInRigaList(
    KDTabDati*, ListaContCampo& lines, ContCampo columnMap, RigaList& rows)
{
    const int last = columnMap.QueryMaxNcdUsed();
    ContCampo line;
    for (int index = 0; index < lines.count(); ++index) {
        lines.GetContCampoAtIndex(index, line);
        // A blank line of the text is an empty row.
        TipoRiga row;
        for (int j = 1; j <= last; ++j) {
            const int ncd = columnMap.CampoDatiGetInt(j);
            if (ncd > 0)
                row.CampoDatiSet(ncd, line.CampoDatiGetString(j).trimmed());
        }
        rows.AddRiga(row, true);
    }
}

void TipoFileImporta::RigaList_VerificaDati(
    KDTabDati* table, int fileType, RigaList& rows, bool unused)
{
    if (!table)
        return;
    for (int i = 0; i < rows.count(); ++i) {
        TipoRiga row;
        rows.RigaGet(i, row);
        Riga_VerificaDati(table, fileType, row, unused);
        rows.RigaSet(i, row);
    }
}

void TipoFileImporta::Riga_VerificaDati(KDTabDati* table, int fileType, TipoRiga& row, bool)
{
    if (!table)
        return;
    MsgMgr* messages = ToolMgr::msgMgr;
    ContCampo checked;
    for (const ContCampo::Voce campo : row.contDati) {
        const QString text = campo.valore.trimmed();
        if (text.isEmpty() || !table->ExistColonna(campo.ncd))
            continue;
        const TipoColonna colonna = table->GetColonna(campo.ncd);
        if (colonna.IsDiSistemaProtetto())
            continue;
        const CellValue cell = ReadValue(colonna.GetDefCampo(), text, fileType, nullptr);
        if (!cell.read) {
            if (messages)
                messages->Aggiungi(
                    TipoDefCampo::GetResourceMessErr(cell.error), text, table, -1, campo.ncd);
            continue;
        }
        QString value = cell.internal;
        const TabDatiPosition position(
            table->GetId(), KDTabDati::ListaBase, -1, campo.ncd, TabDatiPosition::SourceImport);
        if (table->TestaValore(position, value) && !value.isEmpty())
            checked.CampoDatiSet(campo.ncd, value);
    }
    row.contDati = checked;
}
