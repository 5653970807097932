#pragma once

#include <QMap>
#include <QString>

class ContCampo;
class KivCartella;
class ParametriDlgFields;
class RigaList;

// Root of the option records of dialogs, reports and commands. A record can
// live in a numbered-field map under a system key or, through the XML
// subclasses, inside a favourites list. A subclass converts the root's field
// first with the same base number and numbers its own fields above base+1;
// a nested record takes a larger base so several records share one map.
//
// A record declares its fields once in declareFields (see
// ParametriDlgFields); InitValues and the numbered conversions walk that
// declaration, so a record overrides them only for what is no field.
// Constructors call InitValues, so a new record and a reset one are alike.
class ParametriDlgCC
{
public:
    ParametriDlgCC();
    virtual ~ParametriDlgCC() = default;
    ParametriDlgCC(const ParametriDlgCC&) = default;
    ParametriDlgCC& operator=(const ParametriDlgCC&) = default;

    virtual void InitValues();
    // Options of a batch command by name; the root has none.
    virtual void ConvertFrom_Map(const QMap<QString, QString>& valori);
    virtual void ConvertFrom_ContCampo(const ContCampo& campi, int base);
    virtual void ConvertTo_ContCampo(ContCampo& campi, int base) const;

    // The document's system keys under key1 and key2. False, and the record
    // unchanged, when no record has that address or the document has no
    // system keys.
    bool SysKey_GetValue(KivCartella* cartella, const QString& key1, const QString& key2);
    bool SysKey_GetValue(
        RigaList& lista, const QString& key1, const QString& key2, const QString& key3);
    // True when the stored record changed. Marks nothing modified and
    // records no undo: callers that act for the user do both.
    bool SysKey_SetValue(KivCartella* cartella, const QString& key1, const QString& key2) const;
    bool SysKey_SetValue(
        RigaList& lista, const QString& key1, const QString& key2, const QString& key3) const;

    qint32 lastPage;

protected:
    // The record's fields, its bases' first (see ParametriDlgFields). An
    // override calls its base's declaration where the base's XML belongs.
    virtual void declareFields(ParametriDlgFields& fields);
    // Walks the declaration; the walkers that only read the record are
    // given it through this const door.
    void walkFields(ParametriDlgFields& walker) const;
};
