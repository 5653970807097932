/*
 * Loads, saves and resets the fields of a parameter object from a single declaration.
 * declareFields lists the fields once; walkFields sends a walker over that list, and the walker
 * decides what happens to them: ResetWalker gives initial values, NumberedWriter and
 * NumberedReader move values to and from a ContCampo. The SysKey methods store such a ContCampo in
 * a row list or fetch it from there, the list being given directly or found through the document's
 * system key table.
 */
#include "base/document/parametridlgcc.h"

#include "base/document/kivcartella.h"
#include "base/document/parametridlgfields.h"
#include "base/document/parametridlgxml.h"
#include "base/tables/kdtabdati.h"
#include "base/tables/rigalist.h"
#include "base/values/contcampo.h"

namespace {

// Null when there is no document or it has no system key table; the callers turn that into false.
RigaList* sysKeyRows(KivCartella* cartella)
{
    KDTabDati* tabella = cartella ? cartella->SysKey_GetUnit() : nullptr;
    return tabella ? tabella->GetRigheMap(RigaList::ListaBase) : nullptr;
}

class ResetWalker : public ParametriDlgFields
{
protected:
    void visit(bool& value, bool initial, const Where& where) override
    {
        reset(value, initial, where);
    }
    void visit(int& value, int initial, const Where& where) override
    {
        reset(value, initial, where);
    }
    void visit(QString& value, const QString& initial, const Where& where) override
    {
        reset(value, initial, where);
    }
    // A nested record resets itself to its own initial values; no reset flag holds it back here.
    void visitRecord(ParametriDlgXML& value, const char*, int) override { value.InitValues(); }

private:
    template <typename T> static void reset(T& value, const T& initial, const Where& where)
    {
        // Fields declared without reset keep their current value through InitValues.
        if (where.reset)
            value = initial;
    }
};

class NumberedWriter : public ParametriDlgFields
{
public:
    NumberedWriter(ContCampo& campi, int base)
        : campi(campi)
        , base(base)
    {
    }

protected:
    void visit(bool& value, bool, const Where& where) override
    {
        // An ncd of 0 means the field is not stored by number. The base shifts a whole block: ncd
        // 1 with base 100 is written under 101, so reader and writer must be given the same base.
        if (where.ncd)
            campi.CampoDatiSetBool(base + where.ncd, value);
    }
    void visit(int& value, int, const Where& where) override
    {
        if (where.ncd)
            campi.CampoDatiSetInt(base + where.ncd, value);
    }
    void visit(QString& value, const QString&, const Where& where) override
    {
        if (where.ncd)
            campi.CampoDatiSet(base + where.ncd, value);
    }
    void visitRecord(ParametriDlgXML& value, const char*, int ncd) override
    {
        // The shifted number is handed on as the base of the nested record.
        if (ncd)
            value.ConvertTo_ContCampo(campi, base + ncd);
    }

private:
    ContCampo& campi;
    const int base;
};

class NumberedReader : public ParametriDlgFields
{
public:
    NumberedReader(const ContCampo& campi, int base)
        : campi(campi)
        , base(base)
    {
    }

protected:
    void visit(bool& value, bool, const Where& where) override
    {
        // Read back as a number: a nonzero value counts as true.
        if (where.ncd)
            value = campi.CampoDatiGetInt(base + where.ncd) != 0;
    }
    void visit(int& value, int, const Where& where) override
    {
        if (where.ncd)
            value = campi.CampoDatiGetInt(base + where.ncd);
    }
    void visit(QString& value, const QString&, const Where& where) override
    {
        if (where.ncd)
            value = campi.CampoDatiGetString(base + where.ncd);
    }
    void visitRecord(ParametriDlgXML& value, const char*, int ncd) override
    {
        if (ncd)
            value.ConvertFrom_ContCampo(campi, base + ncd);
    }

private:
    const ContCampo& campi;
    const int base;
};

} // namespace

ParametriDlgCC::ParametriDlgCC()
{
    // During construction a call cannot reach a derived class, so fields that a derived class
    // declares are not initialised here; its own constructor has to see to them.
    ParametriDlgCC::InitValues();
}

void ParametriDlgCC::declareFields(ParametriDlgFields& fields)
{
    fields.field(lastPage, 0, "lastPage", 1);
}

void ParametriDlgCC::walkFields(ParametriDlgFields& walker) const
{
    // Writers only read the fields; the declaration takes them as
    // references so one list serves readers and writers.
    const_cast<ParametriDlgCC*>(this)->declareFields(walker);
}

void ParametriDlgCC::InitValues()
{
    ResetWalker walker;
    walkFields(walker);
}

void ParametriDlgCC::ConvertFrom_Map(const QMap<QString, QString>&) { }

void ParametriDlgCC::ConvertFrom_ContCampo(const ContCampo& campi, int base)
{
    NumberedReader walker(campi, base);
    walkFields(walker);
}

void ParametriDlgCC::ConvertTo_ContCampo(ContCampo& campi, int base) const
{
    NumberedWriter walker(campi, base);
    walkFields(walker);
}

bool ParametriDlgCC::SysKey_GetValue(
    RigaList& lista, const QString& key1, const QString& key2, const QString& key3)
{
    ContCampo campi;
    // When the lookup fails the fields keep their values, so defaults must be set beforehand if
    // they are wanted.
    if (!lista.SysKey_ContCampoGet(campi, key1, key2, key3))
        return false;
    ConvertFrom_ContCampo(campi, 0);
    return true;
}

bool ParametriDlgCC::SysKey_SetValue(
    RigaList& lista, const QString& key1, const QString& key2, const QString& key3) const
{
    ContCampo campi;
    ConvertTo_ContCampo(campi, 0);
    return lista.SysKey_ContCampoSet(campi, key1, key2, key3);
}

bool ParametriDlgCC::SysKey_GetValue(
    KivCartella* cartella, const QString& key1, const QString& key2)
{
    RigaList* righe = sysKeyRows(cartella);
    return righe && SysKey_GetValue(*righe, key1, key2, QString());
}

bool ParametriDlgCC::SysKey_SetValue(
    KivCartella* cartella, const QString& key1, const QString& key2) const
{
    RigaList* righe = sysKeyRows(cartella);
    return righe && SysKey_SetValue(*righe, key1, key2, QString());
}
