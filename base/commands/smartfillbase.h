#pragma once

#include "base/models/stringpair.h"

#include <QChar>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

class KDTabDati;
class KivCartella;
class KivPairModel;
class RigaList;
class TabDatiPosition;

// One search of a completion list over a row list. The request keeps what
// its searches found, so a second search (another table, last year's rows)
// adds to the first and a key is proposed once.
class ParamAddToListBox
{
public:
    // The search column also starts the description columns.
    ParamAddToListBox(const RigaList* righe, const QString& testo, int ncdValore, int ncdCerca);

    const RigaList* rowList = nullptr;
    QString text;
    int valueColumn = 0;
    QList<int> searchColumns;
    QList<int> descriptionColumns;
    QFlags<stringPair::Flag> pairFlags;
    // 0 no limit.
    int maxEntries = 0;
    bool sortOnKey = true;
    bool fromLastRow = false;
    int skipRow = -1;
    // Values beginning with one of these characters are not proposed.
    QString excludedStarts;
    // With a prefix character only values beginning with exactly prefixCount
    // of it, and more after them, are proposed, without those characters.
    QChar prefixChar;
    int prefixCount = 1;
    QString keyPrefix;
    // Rows with a value in this column are left out; 0 none.
    int disableColumn = 0;
    // Every value enters the list when at least one key begins with the filter.
    bool showAll = false;

    // Found so far: keys beginning with the filter, rows whose searched
    // columns contain it, and every value (for showAll).
    QList<stringPair> matches;
    QList<stringPair> found;
    QList<stringPair> all;
    QSet<QString> keys;
};

// Completion lists and progressive numbers made from the rows of a table.
class SmartFillBase
{
public:
    SmartFillBase() = delete;

    // Runs the search and replaces the model's pairs by what the request has
    // found so far; a search that found nothing leaves the model unchanged.
    static void TrovaRighe(ParamAddToListBox& richiesta, KivPairModel& model);

    // Text before the trailing digits, and the trailing digits.
    static void SplitAlphaNum(const QString& valore, QString& prefisso, QString& numero);
    // The highest value of each prefix used in the column (by the trailing
    // number; pure numbers under the empty prefix), in prefix order.
    static QStringList GetValoriAlphaNumMax(const RigaList& righe, int ncd);
    // Prefix and the trailing number plus 1 (1 without number), padded with
    // zeros to the value's length; empty for an empty value.
    static QString GetNextValoreAlphaNum(const QString& valore);
    // The highest value of the column with the text's prefix, incremented;
    // the text itself when the column holds none.
    static QString GetNextValoreAlphaNum(const RigaList& righe, int ncd, const QString& testo);
    // The next number of every prefix of the cell's column that begins with
    // the upper-cased text.
    static void GetSmartFills_DocProgressive(KivCartella* cartella,
        const TabDatiPosition& posizione, bool, const QString& testo, KivPairModel& model);
};
