// Delimited text and JSON read into the first table of a general-tables
// document.
#include "kivapp/contbase/import/filetokivara.h"

#include "base/document/kivcartella.h"
#include "base/files/tipofile.h"
#include "base/import/filecsv.h"
#include "base/import/tipofileimporta.h"
#include "base/services/appmsg.h"
#include "base/services/msgmgr.h"
#include "base/services/toolmgr.h"
#include "base/storage/kivcartmgr.h"
#include "base/tables/colonnalist.h"
#include "base/tables/kdtabdati.h"
#include "base/tables/rigalist.h"
#include "base/tables/stileriga.h"
#include "base/values/listacontcampo.h"
#include "system/cstringconversione.h"

#include <QCoreApplication>
#include <QFile>
#include <QFont>
#include <QFontMetrics>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <QScopeGuard>
#include <QSet>

#include <algorithm>

namespace {

// Keys in ascending order of their character codes.
QStringList sortedKeys(const QJsonObject& object)
{
    QStringList keys = object.keys();
    // Columns get their field numbers in the order the keys are visited, so a fixed order makes
    // the same file give the same columns. The comparison is by code unit: "Z" comes before "a".
    std::sort(keys.begin(), keys.end());
    return keys;
}

// The shortest plain text that reads back as the same number, for a number
// a double holds as written: not six decimals; zero is empty.
QString jsonNumberText(double value)
{
    // FromJSON_IterateObjectProperties sets no field for an empty text, so zero, infinity and NaN
    // leave the cell blank.
    if (value == 0 || !qIsFinite(value))
        return QString();
    return QString::number(value, 'f', QLocale::FloatingPointShortest);
}

} // namespace

KivCartella* FileToKivara::FromCsv(const QString& fileName)
{
    currentFile = fileName;
    FileCSV csv;
    QString text;
    // Up to the call of createGeneralTables no document exists, so these early returns have
    // nothing to release.
    if (!csv.ReadFileData(fileName, text))
        return nullptr;
    ListaContCampo lines;
    csv.ConvertToListaCC(text, lines);
    text.clear();
    if (lines.count() == 0)
        return nullptr;
    // With params.fixed the settings are taken as given; the guesses here and further down are
    // skipped.
    if (!csv.params.fixed)
        csv.Indovina_ConHeaders(lines);
    ContCampo header;
    const bool withHeader = csv.params.header;
    if (withHeader) {
        lines.GetContCampoAtIndex(0, header);
        // The header line must leave the list, or the loop below would store the titles as a first
        // data row.
        lines.EliminaContCampoAtIndex(0);
    }

    KivCartella* document = nullptr;
    KDTabDati* table = createGeneralTables(document);
    if (!table)
        return nullptr;

    RigaList rows;
    // Indexed by field number, which starts at 1; element 0 only fills the gap. Each element holds
    // the longest text met in its column, from which the width is worked out.
    QVector<QString> longest(1);
    // n is the number of columns kept, never above MaxColonne, while widest counts without that
    // limit. Their difference is what gets reported: a line using three fields more than
    // MaxColonne gives 3 dropped columns.
    int n = qMin(header.QueryMaxNcdUsed(), int(MaxColonne));
    int widest = header.QueryMaxNcdUsed();
    ContCampo line;
    for (int l = 0; l < lines.count(); ++l) {
        lines.GetContCampoAtIndex(l, line);
        const int used = line.QueryMaxNcdUsed();
        widest = qMax(widest, used);
        const int kept = qMin(used, int(MaxColonne));
        n = qMax(n, kept);
        if (longest.size() <= kept)
            longest.resize(kept + 1);
        TipoRiga row;
        for (const auto& field : line) {
            if (field.ncd > kept || field.valore.isEmpty())
                continue;
            // Field 1 of the line goes to PrimoNcdUtente, field 2 to the next number, and so on.
            // The columns created below use the same formula; the two must stay equal or values
            // lose their column.
            row.CampoDatiSet(PrimoNcdUtente - 1 + field.ncd, field.valore);
            if (field.valore.size() > longest.at(field.ncd).size())
                longest[field.ncd] = field.valore;
        }
        rows.AddRiga(row, true);
    }
    lines = ListaContCampo();
    reportDroppedColumns(widest - n);
    // A header may have more fields than any data line. Without this the column loop, which runs
    // to n, would index past the end.
    longest.resize(n + 1);

    const QFont font = StileRiga::GetFont(0, 100);
    QFontMetrics metrics(font);
    ColonnaList columns;
    // The names taken, and per name the next number to try, so that a
    // header of thousands of equal names stays quick.
    QSet<QString> taken;
    QHash<QString, int> nextNumber;
    for (int j = 1; j <= n; ++j) {
        QString name = withHeader ? header.CampoDatiGetString(j) : QString();
        if (name.isEmpty())
            name = QStringLiteral("Column") + QString::number(j);
        const QString base = CStringConversione::ConvertiPerNomeCampo(name);
        QString xml = base;
        // Equal names get a number from 2 upwards, and names already taken are skipped. If the
        // converted names are A, A, A2, A, the columns become A, A2, A22, A3: the third finds A2
        // taken and is numbered from its own base.
        if (taken.contains(xml)) {
            int k = nextNumber.value(base, 2);
            while (taken.contains(base + QString::number(k)))
                ++k;
            xml = base + QString::number(k);
            nextNumber.insert(base, k + 1);
        }
        taken.insert(xml);
        QString& widestText = longest[j];
        // The column must also be wide enough for its own name when all its values are shorter or
        // empty.
        if (xml.size() > widestText.size())
            widestText = xml;
        // The type starts as undetermined; SetColonneType is called on the finished list once all
        // the rows are known.
        TipoColonna column(xml, PrimoNcdUtente - 1 + j,
            TipoDefCampo(static_cast<TipoValoreCampo>(FileCSV::TipoIndeterminato)), 0);
        column.SetIntestazione1(name);
        column.SetDescrizione(QString());
        column.SetLargUnit(CalcLarghezzaColonna(metrics, widestText));
        columns.append(column);
    }

    csv.SetColonneType(rows, columns);
    if (!csv.params.fixed)
        csv.Indovina_FormatoData(rows, columns);
    if (!csv.params.fixed)
        csv.Indovina_SeparatoreDecimale(rows, columns);
    // Comes last because it rewrites the values: the types, date format and decimal separator have
    // to be worked out from the text as it was read.
    csv.ConvertValuesToInternalFormat(rows, columns);

    table->SetRighe(&rows);
    finishTable(table, columns, fileName);
    return document;
}

KivCartella* FileToKivara::FromJSON(const QString& fileName)
{
    currentFile = fileName;
    // The members outlive one import, so results of an earlier file are cleared first. jsonRefused
    // stays false when the text simply does not parse, and becomes true where the JSON was
    // recognised but is turned down.
    jsonRefused = false;
    droppedCount = 0;
    droppedAsWritten.clear();
    if (!TipoFile::Exists(fileName))
        return nullptr;
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return nullptr;
    // One byte beyond the limit is enough to tell that the file is too large, without reading the
    // rest of it.
    const QByteArray bytes = file.read(TipoFileImporta::MaxFileBytes + 1);
    if (bytes.size() > TipoFileImporta::MaxFileBytes)
        return nullptr;
    // The figures belong to this file only.
    const auto forget = qScopeGuard([this] {
        // Runs on every way out from here on, the early returns included.
        jsonFigures = JsonFigures();
        figurePath.clear();
    });
    QJsonParseError error;
    const QJsonDocument json = JsonFigures::Parse(bytes, &error, jsonFigures);
    // A JSON text whose number no figure or double keeps would lose the
    // value, and is no delimited text either.
    if (jsonFigures.FigureRefused()) {
        jsonRefused = true;
        reportUnreadableNumber(bytes.left(error.offset).count('\n') + 1);
        return nullptr;
    }
    if (error.error != QJsonParseError::NoError || json.isNull())
        return nullptr;

    QJsonArray array;
    bool found = false;
    QStringList arrayPath;
    if (json.isArray()) {
        array = json.array();
        found = true;
    } else if (json.isObject()) {
        const QJsonObject top = json.object();
        // Only one array is imported, the first in key order: with "b" and "a" both holding
        // arrays, "a" is taken. Its key is kept in arrayPath because figures are looked up by the
        // path from the top of the file.
        for (const QString& key : sortedKeys(top)) {
            if (top.value(key).isArray()) {
                array = top.value(key).toArray();
                arrayPath << key;
                found = true;
                break;
            }
        }
    }
    if (!found) {
        if (ToolMgr::msgMgr)
            ToolMgr::msgMgr->Aggiungi(AppMsg(AppMsg::ERR_FILENONVALIDO, -1), fileName,
                static_cast<KivCartella*>(nullptr));
        return nullptr;
    }

    KivCartella* document = nullptr;
    KDTabDati* table = createGeneralTables(document);
    if (!table)
        return nullptr;

    ColonnaList columns;
    RigaList rows;
    QStringList path;
    jsonNcds.clear();
    jsonPaths.clear();
    // Entry 0 stands for the array element itself, the root of every path. In this list 0 means no
    // column looked up yet, a positive number is the field number, and -1 marks a path that is
    // left out.
    jsonPathNcd = { 0 };
    jsonColumnsFull = false;
    // The budget grows with the file, so the total length of the column names stays in proportion
    // to the bytes read.
    const qint64 nameBudget = NomiPerByteJson * bytes.size() + NomiInPiuJson;
    jsonNameBudget = nameBudget;
    namesTooLong = false;
    for (int k = 0; k < array.size() && !namesTooLong; ++k) {
        // Two paths are kept apart. figurePath includes the array's key and the row index; path
        // starts empty for each row, so the same member in different rows shares one column. For
        // the value in {"rows":[{"a":{"b":5}}]} they are rows, 0 and a, b.
        figurePath = arrayPath;
        figurePath << QString::number(k);
        jsonPath = 0;
        TipoRiga row;
        QJsonValue value = array.at(k);
        FromJSON_IterateObjectProperties(value, path, columns, row);
        rows.AddRiga(row, true);
    }
    jsonPaths.clear();
    jsonPathNcd.clear();
    if (namesTooLong) {
        namesTooLong = false;
        jsonRefused = true;
        if (ToolMgr::msgMgr)
            ToolMgr::msgMgr->Aggiungi(QCoreApplication::translate("FileToKivara",
                                          "The paths of the values would make column names "
                                          "of more than %1 characters in all, far more than "
                                          "the file holds: nothing was imported")
                                          .arg(nameBudget),
                fileName, static_cast<KivCartella*>(nullptr));
        // The document was already created by createGeneralTables, so this refusal has to release
        // it before returning.
        ToolMgr::cartMgr->RilasciaKivCartella(document, false);
        return nullptr;
    }
    reportDroppedColumns(droppedCount, droppedAsWritten);

    table->SetRighe(&rows);
    finishTable(table, columns, fileName);
    return document;
}

// Gives each distinct path a small number, found from the parent's number and the last segment, so
// that repeated rows need not join and convert the whole path again. From root 0, "a" may become 1
// and "b" below it 2; the next row with a.b finds 1 and 2 again. The number is an index into
// jsonPathNcd, so both containers must grow together.
int FileToKivara::jsonChildPath(const QString& segment)
{
    const QPair<int, QString> key(jsonPath, segment);
    const auto found = jsonPaths.constFind(key);
    if (found != jsonPaths.constEnd())
        return *found;
    const int id = jsonPathNcd.size();
    jsonPathNcd.append(0);
    jsonPaths.insert(key, id);
    return id;
}

// Walks the value depth first and writes each scalar into the row, adding a column when its path
// is first met. On entry jsonPath must be the number of path; both are put back after each child,
// so siblings start from the same parent.
void FileToKivara::FromJSON_IterateObjectProperties(
    QJsonValue& value, QStringList& path, ColonnaList& columns, TipoRiga& row)
{
    if (namesTooLong)
        return;
    switch (value.type()) {
    // No column is created for a null, so a member that is null in every row does not appear in
    // the table.
    case QJsonValue::Null:
    case QJsonValue::Undefined:
        return;
    case QJsonValue::Array: {
        const QJsonArray array = value.toArray();
        const int parent = jsonPath;
        for (int k = 0; k < array.size(); ++k) {
            // Array positions become part of the name: {"t":[7,8]} fills the columns of t.0 and
            // t.1.
            path.append(QString::number(k));
            jsonPath = jsonChildPath(path.constLast());
            QJsonValue element = array.at(k);
            FromJSON_IterateObjectProperties(element, path, columns, row);
            jsonPath = parent;
            path.removeLast();
        }
        return;
    }
    case QJsonValue::Object: {
        const QJsonObject object = value.toObject();
        const int parent = jsonPath;
        for (const QString& key : sortedKeys(object)) {
            path.append(key);
            jsonPath = jsonChildPath(key);
            QJsonValue member = object.value(key);
            FromJSON_IterateObjectProperties(member, path, columns, row);
            jsonPath = parent;
            path.removeLast();
        }
        return;
    }
    default:
        break;
    }

    int ncd = jsonPathNcd.at(jsonPath);
    if (ncd < 0)
        return;
    if (ncd == 0) {
        // The name of a path met first; counted only as far as the budget,
        // so that a deep value costs no more than it.
        qint64 length = path.size() - 1;
        for (int k = 0; k < path.size() && length <= jsonNameBudget; ++k)
            length += path.at(k).size();
        if (length > jsonNameBudget) {
            // Once no field number is left, a path whose name the budget
            // cannot pay for could only have met a column of its name: it
            // is left out, so that a wide file opens with the columns it
            // fills; before, the file's names are beyond any real file's.
            if (jsonColumnsFull) {
                jsonPathNcd[jsonPath] = -1;
                if (droppedAsWritten.size() <= MaxNamed)
                    droppedAsWritten.append(path.join(QLatin1Char('.')));
                ++droppedCount;
                return;
            }
            namesTooLong = true;
            return;
        }
        jsonNameBudget -= qMax<qint64>(length, 0);
        const QString name
            = CStringConversione::ConvertiPerNomeCampo(path.join(QLatin1Char('.')));
        // The columns are looked up by name in the index kept beside them; a
        // caller's own list, holding columns the index does not, is searched.
        ncd = jsonNcds.value(name, 0);
        if (ncd <= 0
            && (columns.length() <= jsonNcds.size()
                || !columns.NomeCampoXMLGetNcd(name, ncd, true)))
            ncd = 0;
        if (ncd <= 0 && !jsonColumnsFull) {
            ncd = columns.GetNuovoNcd();
            jsonColumnsFull = ncd <= 0;
            if (ncd > 0) {
                // The first value that is not null decides the type of the column; later values at
                // this path do not change it.
                const TipoValoreCampo type = value.isBool() ? TVC_BOOL
                    : value.isDouble()                      ? TVC_IMPORTO
                                                            : TVC_TESTO;
                columns.append(TipoColonna(name, ncd, TipoDefCampo(type), 0));
                jsonNcds.insert(name, ncd);
            }
        }
        // No field number left: the path's values are left out, the first
        // paths named in a message once the file is read.
        if (ncd <= 0) {
            jsonPathNcd[jsonPath] = -1;
            // One more than the message names, so that it shows more follow.
            if (droppedAsWritten.size() <= MaxNamed)
                droppedAsWritten.append(path.join(QLatin1Char('.')));
            ++droppedCount;
            return;
        }
        jsonPathNcd[jsonPath] = ncd;
    }
    QString text;
    if (value.isBool()) {
        // False is left blank, as zero is.
        text = value.toBool() ? QStringLiteral("1") : QString();
    } else if (value.isDouble()) {
        // The figure recorded while parsing is preferred; the double serves only when none is
        // found for this path.
        if (!jsonFigures.IsEmpty())
            text = jsonFigures.Figure(figurePath + path);
        if (text.isEmpty())
            text = jsonNumberText(value.toDouble());
    } else {
        text = value.toString();
    }
    if (!text.isEmpty())
        row.CampoDatiSet(ncd, text);
}
