#pragma once

#include "base/tables/tipochiave.h"
#include "base/values/kivpairmodel.h"
#include "base/values/stringpair.h"

#include <QList>
#include <QMap>
#include <QPair>
#include <QSet>
#include <QString>
#include <QStringList>

class KDTabDati;
class KivCartella;
class RigaList;
class TabDatiPosition;

// One search of a completion list over a row list, with what its searches
// found so far. The intermediate lists and the keys seen are never reset, so
// a second search (another table, last year's rows) adds to the first and a
// key is proposed once, the first row's description winning. Not copyable;
// GUI thread only, like the rows it reads.
class ParamAddToListBox
{
public:
    // The one column is searched and described.
    ParamAddToListBox(const RigaList* righe, const QString& testo, int ncdValore, int ncd);
    ParamAddToListBox(
        const RigaList* righe, const QString& testo, int ncdValore, const QList<int>& ncdList);
    ParamAddToListBox(const ParamAddToListBox&) = delete;
    ParamAddToListBox& operator=(const ParamAddToListBox&) = delete;

    // Not owned; null finds nothing.
    const RigaList* righe = nullptr;
    // Upper-cased by the search.
    QString testo;
    int ncdValore = 0;
    // Columns in which the typed text is sought anywhere, as a second chance.
    QList<int> ncdCercaIn;
    QList<int> ncdDescrizione;
    QFlags<stringPair::Flag> flagsCoppia;
    // Most pairs of each intermediate list; 0 no limit.
    int maxElementi = 0;
    bool ordinaSuChiave = true;
    bool dalFondo = false;
    // From 0: a value stands for its part of that index, parts split at ':'.
    int indiceToken = -1;
    // A value is a list of items split at ';', each proposed on its own.
    bool valoriMultipli = false;
    int rigaEsclusa = -1;
    // Items beginning with one of these characters are never proposed.
    QString primiCaratteriEsclusi;
    // Its first character, repeated `livello` times at the start of an item
    // and followed by more, selects the items (segments ':', cost centres
    // '.', ',' or ';'); the proposal loses those characters.
    QString caratteriLivello;
    int livello = 1;
    QString prefissoChiave;
    // Above 0: rows with a value in this column are left out.
    int ncdDisabilitato = 0;
    QSet<QString> chiaviEscluse;
    // When some key matches, every row is proposed.
    bool tutteLeRighe = false;

    TipoChiave chiaviViste;
    KivPairModel modelloTutte;
    KivPairModel modelloInizio;
    KivPairModel modelloContiene;
};

// Completion lists, date and country proposals and progressive codes made
// from the rows of a table. Static functions without data.
class SmartFillBase
{
public:
    SmartFillBase() = delete;

    // Replaces the model's pairs by the list the request's searches chose
    // (keys beginning with the text, else rows whose searched columns hold
    // it); a null row list leaves the model as it is.
    static void TrovaRighe(ParamAddToListBox& richiesta, KivPairModel& model);
    // Every Text column of the table's field list, in order.
    static void AddTextColumnsToNcdCercaIn(KDTabDati* tabella, ParamAddToListBox& richiesta);
    // The proposals of a cell of a table without logic of its own: dates for
    // a Date column, the column's other values for a Text column; false
    // when the cell gets none.
    static bool GetSmartFills_Default(KivCartella* cartella, const TabDatiPosition& posizione,
        const QString& testo, KivPairModel& model);

    // Complete dates for a typed day, day and month or "+n" days, counted
    // from the nearest date in the 20 rows above the cell (else the default,
    // else today). Appended; the model shows keys only afterwards.
    static void GetSmartFills_ColumnDate(KivCartella* cartella, const TabDatiPosition& posizione,
        const QString& testo, KivPairModel& model);
    static void GetSmartFills_ColumnDate(KivCartella* cartella, const TabDatiPosition& posizione,
        const QString& dataDefault, const QString& testo, KivPairModel& model);
    // The base date is internal; empty means today.
    static void GetSmartFills_ColumnDate(
        const QString& dataBase, const QString& testo, KivPairModel& model);
    // One pair per country of the platform's locale data: the code, and the
    // English name followed by each native name once, joined with ";".
    static void GetSmartFills_CountryCode(KivPairModel& model);

    // A code split into the text before its trailing digit run and the run's
    // value; -1 means no number, 0 a run that is no decimal number or does
    // not fit into 64 bits.
    static QPair<QString, qint64> ScomponiValoreAlphaNum(const QString& valore);
    // The same split with the run as text (ASCII digits, any length, padding
    // kept), so that codes longer than 64 bits still count and go on; an
    // empty run means no number. Numbers of other scripts read as their
    // ASCII digits; a run that is no decimal number reads "0".
    static QPair<QString, QString> ScomponiValoreAlphaNumCifre(const QString& valore);
    // Prefix and the number plus 1 (1 without number), zero padded to the
    // code's length while it fits; empty for an empty code.
    static QString GetNextValoreAlphaNum(const QString& valore);
    // Enters the column's highest code per prefix into the map (the first of
    // equal numbers stays; the column's largest integer competes for the
    // empty prefix) and returns the map's codes in prefix order.
    static QStringList GetValoriAlphaNumMax(
        const RigaList& righe, int ncd, QMap<QString, QString>& massimi);
    static QStringList GetValoriAlphaNumMax(const RigaList& righe, int ncd);
    static QStringList GetValoriAlphaNumMax(KDTabDati* tabella, int ncd);
    // The next free code for the prefix of the typed text: after the
    // column's highest code of that prefix, else the prefix numbered 1;
    // empty for an empty prefix that the column does not number.
    static QString GetNextValoreAlphaNum(const RigaList& righe, int ncd, const QString& testo);
    // The next code of every prefix of the cell's column beginning with the
    // typed text, described "Automatic progressive number"; "1" for an empty
    // column and text. With the archive rows counted when asked.
    static void GetSmartFills_DocProgressive(KivCartella* cartella,
        const TabDatiPosition& posizione, bool conArchivio, const QString& testo,
        KivPairModel& model);
    // The same, then the codes of the table's template rows beginning with
    // the text, described by their description columns, flagged to run the
    // cell's command.
    static void GetSmartFills_DocProgressive_WithExamples(KivCartella* cartella,
        const TabDatiPosition& posizione, const QList<int>& ncdDescrizioni, bool conArchivio,
        const QString& testo, KivPairModel& model);

    // The codes of the table's main rows (and archive rows when asked, after
    // storing pending template edits) into the map.
    static QStringList CollectHighestCodes(
        KDTabDati* tabella, int ncd, bool conArchivio, QMap<QString, QString>& massimi);
};
