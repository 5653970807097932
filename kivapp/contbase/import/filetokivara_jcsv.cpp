// JCsv files read into a general-tables document, one table per table of
// the file.
#include "kivapp/contbase/import/filetokivara.h"

#include "base/document/kivcartella.h"
#include "base/files/tipofile.h"
#include "base/import/tipofileimporta.h"
#include "base/services/apptext.h"
#include "base/services/msgmgr.h"
#include "base/services/toolmgr.h"
#include "base/services/waittoolaccess.h"
#include "base/storage/kivcartmgr.h"
#include "base/tables/colonnalist.h"
#include "base/tables/colonnevistecontainer.h"
#include "base/tables/kdtabdati.h"
#include "base/tables/rigalist.h"
#include "base/tables/stileriga.h"
#include "base/tables/tipodefcampo.h"
#include "base/tables/tiponomecampocrea.h"
#include "system/carrotonda.h"
#include "system/cdate.h"
#include "system/cdecimal.h"
#include "system/cstringconversione.h"
#include "system/cstringnumero.h"
#include "system/ctime.h"
#include "system/langmodule.h"
#include "system/systemmsg.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QFont>
#include <QFontMetrics>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QJsonValue>
#include <QLocale>
#include <QScopeGuard>

#include <algorithm>
#include <limits>

namespace {

constexpr int IdPrimaTabella = 20000;
// Stands in a column's type while nothing has typed it yet. It is cast into TipoValoreCampo, so
// code that tests for it compares as int, and the finishing pass turns what is left of it into
// text.
constexpr int TipoIndeterminato = 100;
// Types from the data look at the first rows only.
constexpr int RigheTipiDaDati = 200;

// The values collected in sectionsSeen. They decide when a second "column-names" line begins
// another table, when a description comes too late to count, and whether types are derived from
// the rows.
enum Sezione { SezTable = 0, SezColumnNames = 1, SezColumns = 2, SezDataTypes = 3, SezData = 4 };

bool isNumeric(TipoValoreCampo type)
{
    return type == TVC_NUMERO || type == TVC_IMPORTO;
}

// The base name of new tables: the general tables' own text "Table",
// looked up in its catalogue by context and source.
QString tableBaseName(const KivCartella* document)
{
    // Without a document or a language of its own, the application's translator gives the text, so
    // a null document is allowed here.
    const LangModule* language = document ? document->LangCurrent() : nullptr;
    return language ? language->translate("FlexText", "Table", nullptr)
                    : QCoreApplication::translate("FlexText", "Table");
}

// The whole part of a count the file gives; one past the range of an int
// is the range's end rather than whatever the conversion would make of it.
int countOf(const QJsonValue& value)
{
    // The clamp is done on doubles, before the cast, because C++ leaves the conversion of an
    // out-of-range double undefined. 1e12 becomes 2147483647, 2.9 becomes 2, and a value that is
    // no number counts as 0.
    return int(qBound(double(std::numeric_limits<int>::min()), value.toDouble(),
        double(std::numeric_limits<int>::max())));
}

// The most decimals a rounding takes; beyond them it rounds to whole units.
constexpr int MaxRoundedDecimals = 33;

// A number cell rounded by the column; a number whose rounded form the
// decimal's digits do not hold is kept as written rather than lost.
QString numberOf(const QString& value, const CArrotonda& rounding)
{
    // An empty rounded text alone does not tell why it is empty. Only a finite number whose
    // rounding is not finite goes back as written; otherwise the empty text is returned, and the
    // caller then clears the cell.
    const CDecimal number(value);
    const QString rounded = number.GetAsQString(rounding, false);
    if (rounded.isEmpty() && number.IsFinite() && !number.Arrotonda(rounding).IsFinite())
        return value;
    return rounded;
}

// Clears both rows and columns, so that a table just created holds only what the file's lines put
// into it. The table must not be null.
void emptyTable(KDTabDati* table)
{
    const RigaList none;
    table->SetRighe(&none);
    table->GetVisteList().ClearColonneEViste();
}

// The two kinds of description use different words for a number: withNumber selects "number" (a
// "columns" line), otherwise "numeric" is expected (a "column-datatypes" line). The comparison is
// exact, and any other name, the empty one included, makes the column text.
void setTypeByName(TipoColonna& column, const QString& name, bool withNumber)
{
    TipoDefCampo& def = column.DefCampo();
    if (name == QLatin1String("date")) {
        def.tipo = TVC_DATA;
        column.SetAllineamento(0);
    } else if (name == QLatin1String("boolean")) {
        def.tipo = TVC_BOOL;
        column.SetAllineamento(2);
    } else if (name == QLatin1String("time")) {
        // The alignment stays as it was for a time, unlike in the other branches.
        def.tipo = TVC_ORA;
    } else if (name == (withNumber ? QLatin1String("number") : QLatin1String("numeric"))) {
        def.tipo = TVC_IMPORTO;
        column.SetAllineamento(1);
    } else {
        def.tipo = TVC_TESTO;
        column.SetAllineamento(0);
    }
}

// A number is its figure when a double does not hold it as written; else,
// as six decimals give it unless it has more ("0.1234567" stays whole).
QString cellText(const QJsonValue& value, const QString& figure)
{
    switch (value.type()) {
    case QJsonValue::Double: {
        if (!figure.isEmpty())
            return figure;
        // The 'f' format writes no exponent, so the characters after the point are the number's
        // real decimals: "0.1234567" has 9 characters with the point at 1, hence 7 decimals, and
        // is returned whole.
        const QString shortest
            = QString::number(value.toDouble(), 'f', QLocale::FloatingPointShortest);
        const int point = shortest.indexOf(QLatin1Char('.'));
        if (point >= 0 && shortest.size() - point - 1 > 6)
            return shortest;
        return CDecimal(value.toDouble()).GetAsQString();
    }
    case QJsonValue::Bool:
        return value.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    case QJsonValue::String:
        return value.toString();
    default:
        // Null, arrays and objects give no text, and the caller stores no cell for them.
        return QString();
    }
}

// A column limit as the figure the file writes: its figure when a double
// does not hold it, else the shortest text that reads back as the same
// number, in plain notation ("1e20" is 100000000000000000000, "0.1" stays
// 0.1).
QString limitText(double value, const QString& written)
{
    if (!written.isEmpty())
        return written;
    const QString shortest = QString::number(value, 'g', QLocale::FloatingPointShortest);
    const int e = shortest.indexOf(QLatin1Char('e'));
    const QString mantissa = e < 0 ? shortest : shortest.left(e);
    const int exponent = e < 0 ? 0 : shortest.mid(e + 1).toInt();
    const int point = mantissa.indexOf(QLatin1Char('.'));
    const int mantissaDecimals = point < 0 ? 0 : mantissa.size() - point - 1;
    // Each negative power of ten adds a decimal and each positive one takes one away. 1.5e-7 has
    // one mantissa decimal and exponent -7, so 8 decimals, 0.00000015; 1e+20 gives -20, raised to
    // 0.
    const int decimals = qBound(0, mantissaDecimals - exponent, 400);
    const CDecimal figure(mantissa + QLatin1Char('E') + QString::number(exponent));
    return figure.GetAsQString(CArrotonda(decimals, CArrotonda::ARROT_HALF_EVEN), true);
}

// A date value in internal form: an ISO date, or an ISO date-time whose time
// is one ("2024-01-10T10:15:00Z"); empty, and named, for any other text,
// which its first ten characters would make another value ("2024-01-10x").
QString dateOf(const QString& value, KDTabDati* table, int row, int ncd)
{
    // A text longer than a date must have a T right after the tenth character and be valid as a
    // whole for Qt. The size is tested before at(10), which needs an existing index.
    if (CDate::IsIsoDate(value)
        || (CDate::IsIsoDate(value.left(10)) && value.size() > 10
            && value.at(10) == QLatin1Char('T')
            && QDateTime::fromString(value, Qt::ISODate).isValid()))
        return CDate::FromIsoDate(value);
    if (ToolMgr::msgMgr)
        ToolMgr::msgMgr->Aggiungi(
            TipoDefCampo::GetResourceMessErr(ERRCD_DATAINESATTA), value, table, row, ncd);
    return QString();
}

// A time value in internal form, the figures as written ("25:00" too); empty,
// and named, for a text that is no time: the conversion keeps letters in
// their places ("12:30x" gives "12300x000").
QString timeOf(const QString& value, KDTabDati* table, int row, int ncd)
{
    // The digits are checked on the converted text, the signs on the text as written, since the
    // conversion may already have absorbed them. An empty conversion passes the digit check and is
    // returned without a message.
    const QString time = CStringNumero::ConvIntTimeToSNum(value);
    const auto digit = [](QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); };
    // A sign or an offset ("-1:00", "12:30+02:00") would be read as
    // other hours, minutes or milliseconds.
    const bool written = !value.contains(QLatin1Char('+')) && !value.contains(QLatin1Char('-'));
    if (written && std::all_of(time.cbegin(), time.cend(), digit))
        return time;
    if (ToolMgr::msgMgr)
        ToolMgr::msgMgr->Aggiungi(
            TipoDefCampo::GetResourceMessErr(ERRCD_ORAINESATTA), value, table, row, ncd);
    return QString();
}

} // namespace

// Works line by line: an object line describes the table or the next row, an array line is a row.
// sectionsSeen, columnNcds and namesDropped belong to the table being filled, which is finished
// when the next one begins or the file ends. The caller gets the document only if no line was
// refused for its numbers.
KivCartella* FileToKivara::FromJCsv(const QString& fileName)
{
    currentFile = fileName;
    if (!TipoFile::Exists(fileName)) {
        if (ToolMgr::msgMgr)
            ToolMgr::msgMgr->Aggiungi(SystemMsg(SystemMsg::ERR_FILENONTROVATO, -1), fileName,
                static_cast<KivCartella*>(nullptr));
        return nullptr;
    }
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return nullptr;
    // Asking for one byte more than the limit tells a file of exactly the limit, which is
    // accepted, from a larger one, without reading the larger one to its end.
    const QByteArray bytes = file.read(TipoFileImporta::MaxFileBytes + 1);
    if (bytes.size() > TipoFileImporta::MaxFileBytes)
        return nullptr;
    // Each JSON value must stand whole on one line, because lines are recognised by their first
    // and last characters; trimming lets indented lines pass that test. Empty lines stay in the
    // list so that line numbers match the file.
    QStringList lines = QString::fromUtf8(bytes).split(QLatin1Char('\n'));
    for (QString& line : lines)
        line = line.trimmed();

    KivCartella* document = nullptr;
    KDTabDati* table = createGeneralTables(document);
    if (!table)
        return nullptr;
    emptyTable(table);
    // The object may have read another file before. An empty sectionsSeen also marks the table
    // made with the document as unused, which lets the first "table" line name it instead of
    // creating a second one.
    sectionsSeen.clear();
    columnNcds.clear();
    namesDropped = 0;
    // The attributes of a "row-attributes" line wait here for the next row that is accepted.
    QJsonObject pending;
    // The figures are those of the line being read.
    const auto forget = qScopeGuard([this] { jsonFigures = JsonFigures(); });

    // A line Qt's parse refuses is passed over, but one it reads whose number
    // no figure or double holds would lose a value: the file is not read.
    bool refused = false;
    int lineNumber = 0;
    const auto parse = [&](const QString& line) {
        QJsonParseError error;
        // Each parse replaces jsonFigures, so the figures of a line must be looked up before the
        // next line is parsed. The error is not examined: a failed parse yields an empty object,
        // which matches no key below, or an empty array.
        const QJsonDocument parsed = JsonFigures::Parse(line.toUtf8(), &error, jsonFigures);
        refused = jsonFigures.FigureRefused();
        return parsed;
    };

    WaitToolAccess progress(lines.size());
    for (const QString& line : qAsConst(lines)) {
        progress.Step();
        ++lineNumber;
        if (line.startsWith(QLatin1Char('{')) && line.endsWith(QLatin1Char('}'))) {
            QJsonObject object = parse(line).object();
            if (refused)
                break;
            // The keys are tried in this order and only the first one found is handled, so a line
            // with both "table" and "column-names" counts as a "table" line.
            if (object.contains(QStringLiteral("table"))) {
                const QString name = object.value(QStringLiteral("table")).toString();
                if (sectionsSeen.isEmpty() && table) {
                    table->SetName(name);
                    table->SetNameXML(name);
                } else {
                    // The old table is finished before sectionsSeen and columnNcds are reset,
                    // because finishing still reads which kinds of line that table had.
                    FromJCsv_Finalize(table);
                    table = FromJCsv_CreateNewTabDati(document, name);
                }
                sectionsSeen = { SezTable };
                columnNcds.clear();
            } else if (object.contains(QStringLiteral("column-names"))) {
                // A second "column-names" line without a "table" line between them starts a table
                // of its own, with a generated name. The first one fills the current table.
                if (sectionsSeen.contains(SezColumnNames)) {
                    FromJCsv_Finalize(table);
                    sectionsSeen.clear();
                    columnNcds.clear();
                    table = FromJCsv_CreateNewTabDati(document, QString());
                }
                sectionsSeen << SezColumnNames;
                // The table is null when no new one could be created. Its lines are then passed
                // over until a later line starts another table, while the tables already read
                // remain.
                if (!table)
                    continue;
                ColonnaList columns(TipoNomeCampoCrea(
                    AppText(AppText::NOMEVISTABASE, -1), document->LangCurrent()));
                columns.SetNrVista(1);
                QSet<QString> taken;
                const QJsonArray names = object.value(QStringLiteral("column-names")).toArray();
                bool full = false;
                for (const QJsonValue& value : names) {
                    // Past the user columns a name and its values are left
                    // out, and said so when the table is finished; the list
                    // is not searched again for a field number.
                    const int ncd = full ? 0 : columns.GetNuovoNcd();
                    full = ncd <= 0;
                    // A name left out still gets its entry, with a number of 0 or less, so that
                    // position j in this list goes on matching value j of each row.
                    columnNcds << ncd;
                    if (full) {
                        ++namesDropped;
                        continue;
                    }
                    const QString text = value.toString();
                    const QString base = CStringConversione::ConvertiPerNomeCampo(text);
                    QString xml = base;
                    // Names that convert to the same text are told apart by a suffix: three that
                    // all give X become X, X_1 and X_2. The set holds the generated names too, so
                    // a later name cannot repeat one of them.
                    for (int k = 1; taken.contains(xml); ++k)
                        xml = base + QLatin1Char('_') + QString::number(k);
                    taken.insert(xml);
                    TipoColonna column(
                        xml, ncd, TipoDefCampo(static_cast<TipoValoreCampo>(TipoIndeterminato)), 0);
                    // The heading keeps the text as the file writes it; only the field name is
                    // converted and made unique.
                    column.SetIntestazione1(text);
                    columns.append(column);
                }
                table->GetVisteList().SetVista(columns);
            } else if (object.contains(QStringLiteral("column-datatypes"))) {
                // Once a row line has been met, type descriptions are ignored, as the types may
                // already have been derived from the data.
                if (sectionsSeen.contains(SezData) || !table)
                    continue;
                // From here on the rows no longer decide the types of this table. A column the
                // list does not reach stays undetermined, and ends as text unless a "columns" line
                // types it.
                sectionsSeen << SezDataTypes;
                ColonnaList columns = table->GetVisteList().GetListaCampi();
                const QJsonArray types = object.value(QStringLiteral("column-datatypes")).toArray();
                for (int j = 0; j < types.size() && j < columnNcds.size(); ++j) {
                    if (columnNcds.at(j) <= 0 || !columns.NcdExist(columnNcds.at(j)))
                        continue;
                    TipoColonna column = columns.GetColonnaByNcd(columnNcds.at(j));
                    setTypeByName(column, types.at(j).toString(), false);
                    columns.ColonnaReplace(column, true);
                }
                table->GetVisteList().SetVista(columns);
            } else if (object.contains(QStringLiteral("columns"))) {
                if (sectionsSeen.contains(SezData) || !table)
                    continue;
                sectionsSeen << SezColumns;
                ColonnaList columns = table->GetVisteList().GetListaCampi();
                FromJCsv_SetDataTypeFromColumns(object, columns);
                table->GetVisteList().SetVista(columns);
            } else if (object.contains(QStringLiteral("row-attributes"))) {
                pending = object.value(QStringLiteral("row-attributes")).toObject();
            }
            continue;
        }
        if (!(line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']'))))
            continue;
        // Recorded before the row is parsed or its length checked, so even a row that is then
        // passed over closes the table to further type descriptions.
        if (!sectionsSeen.contains(SezData))
            sectionsSeen << SezData;
        if (!table)
            continue;
        QJsonArray values = parse(line).array();
        if (refused)
            break;
        // Names left out count too, since their values are still in the row: with 5 names of which
        // 1 was left out, a row needs 5 values. A row of any other length is passed over whole
        // rather than shifted into wrong columns.
        const int expected = columnNcds.isEmpty() ? table->GetVisteList().GetListaCampi().length()
                                                  : columnNcds.size();
        if (values.size() != expected)
            continue;
        TipoRiga row;
        for (int j = 0; j < values.size() && j < columnNcds.size(); ++j) {
            // In an array line the path of a figure is just the value's index, "2" for the third
            // one. The path is built only when the line has such figures at all.
            const QString text = cellText(values.at(j),
                jsonFigures.IsEmpty() ? QString() : jsonFigures.Figure({ QString::number(j) }));
            if (!text.isEmpty() && columnNcds.at(j) > 0)
                row.CampoDatiSet(columnNcds.at(j), text);
        }
        // Used by one row and then cleared. A row passed over for its length does not reach this
        // point, so the attributes wait for the next accepted one.
        if (!pending.isEmpty()) {
            row.stileNr = pending.value(QStringLiteral("styleNumber")).toInt(0);
            pending = QJsonObject();
        }
        table->GetRigheMap(RigaList::ListaBase)->AddRiga(row, true);
        // Types come from the data only while no line has described them. The row is added first,
        // so the count compared with the limit already includes it.
        if (!sectionsSeen.contains(SezColumns) && !sectionsSeen.contains(SezDataTypes)
            && table->GetNrRighe() < RigheTipiDaDati)
            FromJCsv_SetDataTypeFromData(table, values);
    }
    // The loop stopped right at the refused line, so lineNumber still names it. The whole document
    // is released, with the tables and rows read before that line.
    if (refused) {
        reportUnreadableNumber(lineNumber);
        ToolMgr::cartMgr->RilasciaKivCartella(document, false);
        return nullptr;
    }
    // No line follows the last table to close it, so it is finished here.
    FromJCsv_Finalize(table);
    return document;
}

// Gives null when there is no document, no free name or no table created; the caller then passes
// over that table's lines. The table returned has neither rows nor columns.
KDTabDati* FileToKivara::FromJCsv_CreateNewTabDati(KivCartella* document, const QString& name)
{
    if (!document)
        return nullptr;
    const QString base = name.isEmpty() ? tableBaseName(document) : name;
    const auto taken = [document](const QString& candidate) {
        // A unit shown under that name would be given back by the creation
        // instead of a new table.
        return document->GetKivDataUnitFromNameXml(candidate, false)
            || document->GetKivDataUnitFromName(candidate, false);
    };
    // The given name is tried as it is and gets a number only when taken: "Sales", then "Sales1",
    // "Sales2". An empty name enters the loop at once, so the base name always carries a number,
    // as in "Table1".
    QString candidate = name;
    for (int k = 1; candidate.isEmpty() || taken(candidate); ++k) {
        // Past the range of user tables nothing more can be made.
        if (k > 2000)
            return nullptr;
        candidate = base + QString::number(k);
    }
    KDTabDati* table = document->CreateTabDatiUserDefined(candidate, candidate);
    if (table)
        emptyTable(table);
    return table;
}

// Changes the caller's list only; the caller stores it in the table. It must run while jsonFigures
// still holds the figures of this same line, because the limits are looked up there.
void FileToKivara::FromJCsv_SetDataTypeFromColumns(QJsonObject& line, ColonnaList& columns)
{
    const QJsonValue list = line.value(QStringLiteral("columns"));
    if (!list.isArray())
        return;
    const QJsonArray entries = list.toArray();
    for (int k = 0; k < entries.size(); ++k) {
        const QJsonObject description = entries.at(k).toObject();
        const QString name = description.value(QStringLiteral("name")).toString();
        int ncd = 0;
        // Entries are matched by field name, not by position, and create no columns. Names must
        // therefore come from an earlier "column-names" line, and an entry that finds no column is
        // passed over.
        if (name.isEmpty() || !columns.NomeCampoXMLGetNcd(name, ncd, true))
            continue;
        TipoColonna column = columns.GetColonnaByNcd(ncd);
        const QJsonValue datatype = description.value(QStringLiteral("datatype"));
        QString base;
        if (datatype.isString())
            base = datatype.toString().toLower();
        else if (datatype.isObject())
            base = datatype.toObject().value(QStringLiteral("base")).toString().toLower();
        // The type is set even when the entry gives no datatype: the base is then empty and the
        // column becomes text.
        setTypeByName(column, base, true);
        if (datatype.isObject()) {
            const QJsonObject type = datatype.toObject();
            TipoDefCampo& def = column.DefCampo();
            const QJsonValue scale = type.value(QStringLiteral("scale"));
            // A key that is absent or not a number leaves the column's setting as it was; the same
            // holds for the limits and lengths below. The scale set here takes the place of
            // decimals measured from the rows when the table is finished.
            if (scale.isDouble())
                def.arrotonda.setDecimals(countOf(scale));
            // The path repeats the nesting of the line: the minimum of the third entry is found
            // under "columns", "2", "datatype", "minimum".
            const auto figure = [this, k](const QString& key) {
                return jsonFigures.Figure({ QStringLiteral("columns"), QString::number(k),
                    QStringLiteral("datatype"), key });
            };
            const QJsonValue minimum = type.value(QStringLiteral("minimum"));
            if (minimum.isDouble())
                def.SetValMin(limitText(minimum.toDouble(), figure(QStringLiteral("minimum"))));
            const QJsonValue maximum = type.value(QStringLiteral("maximum"));
            if (maximum.isDouble())
                def.SetValMax(limitText(maximum.toDouble(), figure(QStringLiteral("maximum"))));
            const QJsonValue maxLength = type.value(QStringLiteral("maxLength"));
            if (maxLength.isDouble())
                def.lunMax = countOf(maxLength);
            const QJsonValue minLength = type.value(QStringLiteral("minLength"));
            if (minLength.isDouble())
                def.lunMinControllo = countOf(minLength);
            const QJsonValue format = type.value(QStringLiteral("format"));
            if (format.isString())
                column.SetFormato(format.toString());
        }
        const QJsonValue titles = description.value(QStringLiteral("titles"));
        // A list of titles fills the two heading lines with its first two texts, and further ones
        // are not used.
        if (titles.isString()) {
            column.SetIntestazione1(titles.toString());
        } else if (titles.isArray()) {
            const QJsonArray texts = titles.toArray();
            if (!texts.isEmpty())
                column.SetIntestazione1(texts.at(0).toString());
            if (texts.size() > 1)
                column.SetIntestazione2(texts.at(1).toString());
        }
        const QJsonValue note = description.value(QStringLiteral("dc:description"));
        if (note.isString())
            column.SetDescrizione(note.toString());
        // The column edited above is a copy, so without this call the changes would be lost.
        columns.ColonnaReplace(column, true);
    }
}

// Called after each of the first rows, it refines the types step by step. The first string makes
// an undetermined column text; only the next non-empty string is tested as date or time, and one
// that is neither settles it. So "2024-01-10", "2024-01-11", "abc" passes through text and date
// and ends as text.
void FileToKivara::FromJCsv_SetDataTypeFromData(KDTabDati* table, QJsonArray& values)
{
    if (!table)
        return;
    ColonnaList columns = table->GetVisteList().GetListaCampi();
    // Matching by position holds even when names were left out, because those come after the kept
    // ones: once the field numbers run out, no later name gets one.
    for (int i = 0; i < values.size() && i < columns.length(); ++i) {
        TipoColonna column = columns.GetColonnaAtPosition(i);
        TipoDefCampo& def = column.DefCampo();
        const QJsonValue value = values.at(i);
        const int type = int(def.tipo);
        if ((type == TVC_TESTO || type == TVC_DATA || type == TVC_ORA)
            && !column.IsExcludeFromPrint() && value.isString() && !value.toString().isEmpty()) {
            const QString text = value.toString();
            column.SetAllineamento(0);
            if (CDate::IsIsoDate(text)) {
                def.tipo = TVC_DATA;
            } else if (CTime::IsIsoTime(text)) {
                def.tipo = TVC_ORA;
            } else {
                // Settled: later values no longer change it.
                def.tipo = TVC_TESTO;
                // During the import this print flag serves as the mark of a settled text column,
                // tested above. The finishing pass clears it for every column.
                column.SetExcludeFromPrint(true);
            }
        } else if (type == TipoIndeterminato) {
            if (value.isDouble()) {
                def.tipo = TVC_IMPORTO;
                column.SetAllineamento(1);
            } else if (value.isBool()) {
                def.tipo = TVC_BOOL;
                column.SetAllineamento(0);
            } else if (value.isString()) {
                def.tipo = TVC_TESTO;
                column.SetAllineamento(0);
            } else {
                // A null, array or object says nothing about the type, so the column stays
                // undetermined for a later row.
                continue;
            }
        } else {
            // A column already numeric or boolean keeps its type whatever later rows hold, and so
            // does a settled text column.
            continue;
        }
        columns.ColonnaReplace(column, true);
    }
    table->GetVisteList().SetVista(columns);
}

// The decimals are fixed first, because the conversion that follows rounds the cells by them. With
// a null table only the count of names left out is reported and reset.
void FileToKivara::FromJCsv_Finalize(KDTabDati* table)
{
    if (table) {
        const bool described = sectionsSeen.contains(SezColumns);
        ColonnaList columns = table->GetVisteList().GetListaCampi();
        const RigaList* rows = table->GetRigheMap(RigaList::ListaBase);
        bool changed = false;
        for (int pos = 0; pos < columns.length(); ++pos) {
            TipoColonna column = columns.GetColonnaAtPosition(pos);
            if (!isNumeric(column.GetDefCampo().tipo))
                continue;
            const int ncd = column.GetNrCampoDati();
            int decimals = 0;
            for (int r = 0; r < rows->count(); ++r) {
                QString value = rows->at(r)->CampoDatiGetString(ncd);
                const int point = value.indexOf(QLatin1Char('.'));
                if (value.isEmpty() || point < 0)
                    continue;
                // Trailing zeros do not count as decimals: "12.500" becomes "12.5", 1 decimal, and
                // "7.00" becomes "7.", 0 decimals. The point ends the loop, so its position stays
                // valid.
                while (value.endsWith(QLatin1Char('0')))
                    value.chop(1);
                decimals = qMax(decimals, value.size() - point - 1);
            }
            // A single decimal is widened to two, so amounts such as 12.5 are rounded as 12.50.
            if (decimals == 1)
                decimals = 2;
            if (described)
                decimals = column.GetDefCampo().arrotonda.decimals();
            // A value the rounding cannot hold in the decimal's digits is
            // kept as written (numberOf), so only the rounding's own limit
            // bounds the decimals.
            decimals = qBound(0, decimals, MaxRoundedDecimals);
            // A described column is written back only when the bound moved its decimals; the
            // others are written back in any case, with the count measured from their rows.
            if (decimals == column.GetDefCampo().arrotonda.decimals() && described)
                continue;
            column.DefCampo().arrotonda.setDecimals(decimals);
            columns.ColonnaReplace(column, true);
            changed = true;
        }
        if (changed && columns.length() > 0)
            table->GetVisteList().SetVista(columns);
    }
    FromJCsv_Finalize_ValuesToInternalFormat(table);
    reportDroppedColumns(namesDropped);
    namesDropped = 0;
}

// First settles each column's type, then converts the cells while noting the longest text per
// column, and last sets the widths and stores the view. Cells are read as the file wrote them, so
// it is meant to run once per table.
void FileToKivara::FromJCsv_Finalize_ValuesToInternalFormat(KDTabDati* table)
{
    if (!table)
        return;
    ColonnaList columns = table->GetVisteList().GetListaCampi();
    if (columns.GetNrVista() == 0) {
        columns.SetNrVista(1);
        columns.SetNomeVista(
            TipoNomeCampoCrea(AppText(AppText::NOMEVISTABASE, -1),
                table->GetCartella() ? table->GetCartella()->LangCurrent() : nullptr),
            true);
    }
    const int n = columns.length();
    QVector<TipoColonna> list;
    QVector<QString> longest;
    for (int pos = 0; pos < n; ++pos) {
        TipoColonna column = columns.GetColonnaAtPosition(pos);
        if (int(column.GetDefCampo().tipo) == TipoIndeterminato)
            column.DefCampo().tipo = TVC_TESTO;
        column.SetExcludeFromPrint(false);
        list << column;
        // Starting from the heading keeps a column with short or no values wide enough for its
        // title.
        longest << column.GetIntestazione1();
    }
    RigaList* rows = table->GetRigheMap(RigaList::ListaBase);
    for (int r = 0; r < rows->count(); ++r) {
        for (int pos = 0; pos < n; ++pos) {
            const TipoColonna& column = list.at(pos);
            const int ncd = column.GetNrCampoDati();
            const QString value = rows->at(r)->CampoDatiGetString(ncd);
            if (value.isEmpty())
                continue;
            // Length is compared in characters and on the text as written, before conversion, so
            // only one text per column has to be measured with the font.
            if (value.size() > longest.at(pos).size())
                longest[pos] = value;
            const TipoValoreCampo type = column.GetDefCampo().tipo;
            QString internal = value;
            if (type == TVC_DATA)
                internal = dateOf(value, table, r, ncd);
            else if (isNumeric(type))
                internal = numberOf(value, column.GetDefCampo().arrotonda);
            else if (type == TVC_ORA)
                internal = timeOf(value, table, r, ncd);
            else
                continue;
            // Empty means the conversion refused the value: the cell is cleared instead of keeping
            // a text its column type does not fit. An unchanged value is not written again.
            if (internal.isEmpty())
                rows->CampoDatiVuota(r, ncd);
            else if (internal != value)
                rows->CampoDatiSet(r, ncd, internal);
        }
    }
    const QFont font = StileRiga::GetFont(0, 100);
    QFontMetrics metrics(font);
    for (int pos = 0; pos < n; ++pos) {
        list[pos].SetLargUnit(CalcLarghezzaColonna(metrics, longest.at(pos)));
        columns.ColonnaReplace(list.at(pos), true);
    }
    table->GetVisteList().SetVista(columns);
}
