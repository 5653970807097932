#pragma once

#include <QHash>
#include <QList>
#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>

#include "system/jsonfigures.h"

class CartellaAppDes;
class ColonnaList;
class KDTabDati;
class KivCartella;
class QFontMetrics;
class QJsonArray;
class QJsonObject;
class QJsonValue;
class TipoRiga;

// Turns a file that is no native document into a new unsaved document
// registered with the document manager: a bank statement (camt or MT940,
// whatever its suffix) into a cash book, JSON, delimited text and JCsv into
// general tables with columns named, typed and sized from the data. The
// manager creates one object per file it cannot read as a document.
// Every failure gives null and leaves no document behind. GUI thread only.
class FileToKivara : public QObject
{
    Q_OBJECT

public:
    // User columns take the field numbers 4096 to 8191.
    static constexpr int PrimoNcdUtente = 4096;
    static constexpr int MaxColonne = 4096;
    // Paths of left-out columns a message names.
    static constexpr int MaxNamed = 20;
    // The characters of JSON column names made from a file's paths, at most:
    // this many for each byte of the file, and this many more. A real file
    // names each column once in far fewer; beyond it the file is not read.
    static constexpr qint64 NomiPerByteJson = 16;
    static constexpr qint64 NomiInPiuJson = 1 << 20;

    explicit FileToKivara(QObject* parent = nullptr);

    // A statement first, then by suffix: "json" and "txt" as JSON, "csv",
    // "txt" and "tsv" as delimited text, "jcsv" as JCsv.
    KivCartella* FromOtherFormats(const QString& fileName);
    KivCartella* FromIso20022Mt940(const QString& fileName);
    KivCartella* FromCsv(const QString& fileName);
    KivCartella* FromJSON(const QString& fileName);
    // One JSON value walked into the row, with its property path.
    void FromJSON_IterateObjectProperties(
        QJsonValue& value, QStringList& path, ColonnaList& columns, TipoRiga& row);

    KivCartella* FromJCsv(const QString& fileName);
    KDTabDati* FromJCsv_CreateNewTabDati(KivCartella* document, const QString& name);
    void FromJCsv_SetDataTypeFromColumns(QJsonObject& line, ColonnaList& columns);
    void FromJCsv_SetDataTypeFromData(KDTabDati* table, QJsonArray& values);
    void FromJCsv_Finalize(KDTabDati* table);
    void FromJCsv_Finalize_ValuesToInternalFormat(KDTabDati* table);

    // Three times the text's width plus 5, at most 1200.
    static int CalcLarghezzaColonna(QFontMetrics& metrics, const QString& text);

    // The line kinds met since the current JCsv table began.
    QList<int> sectionsSeen;

private:
    // A new listed document of the type; null, with nothing left behind,
    // when its logic is not the one asked for.
    KivCartella* createDocument(const CartellaAppDes& type, const char* engineClass);
    KDTabDati* createGeneralTables(KivCartella*& document);
    void finishTable(KDTabDati* table, ColonnaList& columns, const QString& fileName);
    // The count of columns left out, and the names of those that have one
    // (the first few: a wide file has thousands).
    void reportDroppedColumns(int count, QStringList names = QStringList()) const;
    // The file is not read for the number on the line (1 the first), which
    // neither a figure nor a double keeps as written.
    void reportUnreadableNumber(int line) const;

    QString currentFile;
    // The figures of the numbers of the JSON being read that a double does
    // not hold, and the path above the value being walked (JSON: the array's
    // member and the element's index); empty outside a read.
    JsonFigures jsonFigures;
    QStringList figurePath;
    // JSON: the path below the one being walked by segment, made once.
    int jsonChildPath(const QString& segment);

    // JSON: the columns by XML name. Each path met has an id by its parent's
    // id and its last segment (0 the top one), and the field number its
    // values take (0 not yet known, -1 left out), so that a column's name is
    // made once per path rather than at every value.
    QHash<QString, int> jsonNcds;
    QHash<QPair<int, QString>, int> jsonPaths;
    QVector<int> jsonPathNcd;
    int jsonPath = 0;
    // JSON: the characters left for making names; no field number left.
    qint64 jsonNameBudget = 0;
    bool jsonColumnsFull = false;
    // JSON: the count of paths left out, the first as the file writes them.
    int droppedCount = 0;
    QStringList droppedAsWritten;
    // JSON: names beyond the budget, and a file refused for them (no text to
    // read as delimited either).
    bool namesTooLong = false;
    bool jsonRefused = false;
    // JCsv: the field numbers of the current table's named columns.
    QList<int> columnNcds;
    int namesDropped = 0;
};
