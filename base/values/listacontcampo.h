#pragma once

#include "base/values/contcampo.h"

#include <QChar>
#include <QString>
#include <QVector>

class StruCampiChiaviSort;

// An ordered list of field maps: choice lists (field 1 the value returned,
// field 4 the value sorted by), the file lists of the settings, lists of
// dates and tables read from or written to separated text. Indexes from 0.
class ListaContCampo
{
public:
    static constexpr int NcdReturnValue = 1;
    static constexpr int NcdSortValue = 4;

    int count() const { return m_items.size(); }
    bool IsValidIndex(int index) const { return index >= 0 && index < m_items.size(); }

    void AddContCampo(const ContCampo& campi);
    // A new entry whose fields 1, 3 and 4 hold the text.
    void AddString(const QString& text);

    // Replaces the list by one entry per line; with quotes every double quote
    // opens or closes a quoted part, in which a line break becomes one blank.
    // CR LF and LF CR count as one break. openQuoteLine, when given, receives
    // the line (from 1) on which a quote the text never closes opened, else 0.
    void ConvFromString(
        const QString& text, QChar separator, bool quotes, int* openQuoteLine = nullptr);
    // Every line with as many fields as the widest entry, each ending in CR LF.
    void ConvToString(QString& text, QChar separator, bool quotes) const;

    // Index of the first entry whose field equals the text exactly, -1 if none.
    int FindValueUguale(int ncd, const QString& text) const;
    // Smallest value of the field compared as text, empty when none; with
    // includeEmpty an entry without the field makes the result empty.
    QString GetDateMin(int ncd, bool includeEmpty) const;
    QString GetDateMax(int ncd) const;

    // The entry at the index; an empty one for an invalid index.
    const ContCampo& operator[](int index) const;
    bool GetContCampoAtIndex(int index, ContCampo& campi) const;
    bool SetContCampoAtIndex(int index, const ContCampo& campi);
    bool EliminaContCampoAtIndex(int index);
    QString GetReturnValueAtIndex(int index) const;
    // The leading integer of field 1; 0 when empty or the index is invalid.
    int GetReturnValueliAtIndex(int index) const;

    // Sets the field of every entry; an empty text removes it.
    void SetValoreContCampo(int ncd, const QString& text);
    // Entries with equal keys keep their order.
    void Sort(const StruCampiChiaviSort& criterio);
    // By field 4 in natural text order.
    void Sort_ncdSortValue(bool ascending);
    // Removes every entry whose field differs from the text.
    void TieniSoloSeValoreUguale(int ncd, const QString& text);

private:
    QVector<ContCampo> m_items;
};
