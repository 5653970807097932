// The system-key store: named settings kept as records of a row list.
#include "base/tables/rigalist.h"

#include "system/cstringconversione.h"
#include "system/cstringnumero.h"
#include "system/xmldepthcheck.h"

#include <QDomDocument>
#include <QTextStream>

namespace {
// The four key fields that together identify a record. Two addresses are equal only when all four
// parts are, with null and empty counting as the same.
struct KeyAddress
{
    QString parts[4];

    bool operator==(const KeyAddress& other) const
    {
        for (int i = 0; i < 4; ++i) {
            if (parts[i] != other.parts[i])
                return false;
        }
        return true;
    }
};

KeyAddress addressOf(const ContCampo& campi)
{
    KeyAddress out;
    // Relies on the four key fields having consecutive numbers from NcdSysKey1.
    for (int i = 0; i < 4; ++i)
        out.parts[i] = campi.CampoDatiGetString(RigaList::NcdSysKey1 + i);
    return out;
}

// The fourth part stays empty, so a record stored with a non-empty fourth part is not found
// through this address.
KeyAddress makeAddress(const QString& section, const QString& group, const QString& key)
{
    KeyAddress out;
    out.parts[0] = section;
    out.parts[1] = group;
    out.parts[2] = key;
    return out;
}

// Section equal; group and key equal or not given.
bool matchesFilter(
    const ContCampo& campi, const QString& section, const QString& group, const QString& key)
{
    return campi.CampoDatiGetString(RigaList::NcdSysKey1) == section
        && (group.isEmpty() || campi.CampoDatiGetString(RigaList::NcdSysKey2) == group)
        && (key.isEmpty() || campi.CampoDatiGetString(RigaList::NcdSysKey3) == key);
}

// A linear scan that returns the first match. The pointer belongs to the list and is valid only
// while that row stays in it.
const TipoRiga* findAddress(const RigaList& lista, const KeyAddress& wanted)
{
    for (const auto& row : lista.listaRighe) {
        if (addressOf(row->contDati) == wanted)
            return row.get();
    }
    return nullptr;
}
} // namespace

// False means that nothing was changed: either the section is empty or the record already holds
// this content. It is not by itself a sign of failure.
bool RigaList::SysKey_SetValue(const QString& value, const QString& section, const QString& group,
    const QString& key, const QString& /*fourthPart*/)
{
    if (section.isEmpty())
        return false;
    ContCampo campi;
    campi.CampoDatiSet(NcdSysKey1, section);
    campi.CampoDatiSet(NcdSysKey2, group);
    campi.CampoDatiSet(NcdSysKey3, key);
    campi.CampoDatiSet(NcdSysValue, value);
    return SysKey_ContCampoSet(campi);
}

bool RigaList::SysKey_SetValue(
    const QString& value, const QString& section, QString group, QString key)
{
    // The explicit fifth argument selects the overload that does the work; with four arguments the
    // call could resolve to this method again.
    return SysKey_SetValue(value, section, group, key, QString());
}

bool RigaList::SysKey_SetValue(long value, QString section, QString group, QString key)
{
    return SysKey_SetValue(QString::number(value), section, group, key, QString());
}

// The node is stored as XML text indented by 3, which the QDomDocument getter parses back.
bool RigaList::SysKey_SetValue(
    const QDomNode& node, const QString& section, QString group, QString key)
{
    QString text;
    QTextStream stream(&text);
    node.save(stream, 3);
    stream.flush();
    return SysKey_SetValue(text, section, group, key, QString());
}

// The value is cleared before any check, so it is empty whenever false is returned. A true result
// with an empty value means that the record exists but holds no text.
bool RigaList::SysKey_GetValue(QString& value, const QString& section, const QString& group,
    const QString& key, const QString& /*fourthPart*/) const
{
    value.clear();
    if (section.isEmpty())
        return false;
    const TipoRiga* row = findAddress(*this, makeAddress(section, group, key));
    if (!row)
        return false;
    value = row->CampoDatiGetString(NcdSysValue);
    return true;
}

bool RigaList::SysKey_GetValue(
    QString& value, const QString& section, QString group, QString key) const
{
    return SysKey_GetValue(value, section, group, key, QString());
}

// The result tells whether the record exists, not whether its text is a number. Without a record
// the value is 0.
bool RigaList::SysKey_GetValue(int& value, const QString& section, QString group, QString key) const
{
    value = 0;
    QString text;
    if (!SysKey_GetValue(text, section, group, key, QString()))
        return false;
    value = CStringNumero::ConvToi(text);
    return true;
}

bool RigaList::SysKey_GetValue(
    long& value, const QString& section, QString group, QString key) const
{
    value = 0;
    QString text;
    if (!SysKey_GetValue(text, section, group, key, QString()))
        return false;
    value = CStringNumero::ConvToli(text);
    return true;
}

bool RigaList::SysKey_GetValue(
    bool& value, const QString& section, QString group, QString key) const
{
    value = false;
    QString text;
    if (!SysKey_GetValue(text, section, group, key, QString()))
        return false;
    value = CStringConversione::toBool(text);
    return true;
}

bool RigaList::SysKey_GetValue(
    QDomDocument& document, const QString& section, QString group, QString key) const
{
    QString text;
    const bool found = SysKey_GetValue(text, section, group, key, QString());
    // Text that does not parse leaves an empty document, yet the method still returns true if the
    // record was found. Callers that need the content must check the document too.
    if (!XmlDepthCheck::SetContent(document, text.toUtf8(), false))
        document.clear();
    return found;
}

bool RigaList::SysKey_IsKeySet(
    const QString& section, QString group, QString key, QString fourthPart) const
{
    if (section.isEmpty())
        return false;
    KeyAddress wanted = makeAddress(section, group, key);
    // Here the fourth part does take part in the comparison, so a record can be reported as set
    // that the three-part getters do not find.
    wanted.parts[3] = fourthPart;
    return findAddress(*this, wanted) != nullptr;
}

void RigaList::SysKey_DeleteAllKey(QString section, QString group, QString key)
{
    // An empty group or key widens the deletion: a section alone removes all its records, a
    // section and group remove that group. A key without its group is refused, as is an empty
    // section.
    if (section.isEmpty() || (group.isEmpty() && !key.isEmpty()))
        return;
    for (size_t i = 0; i < listaRighe.size();) {
        // Erasing moves the next row into position i, so i advances only when a row is kept.
        // Otherwise the row after each deleted one would be skipped.
        if (matchesFilter(listaRighe[i]->contDati, section, group, key))
            listaRighe.erase(listaRighe.begin() + qint64(i));
        else
            ++i;
    }
}

// The map is both request and result. Its four key fields are saved before the clear and written
// back, so after a miss it holds the address and none of its earlier data.
bool RigaList::SysKey_ContCampoGet(ContCampo& map) const
{
    const KeyAddress wanted = addressOf(map);
    map.clear();
    for (int i = 0; i < 4; ++i)
        map.CampoDatiSet(NcdSysKey1 + i, wanted.parts[i]);
    if (wanted.parts[0].isEmpty())
        return false;
    const TipoRiga* row = findAddress(*this, wanted);
    if (!row)
        return false;
    map.SetCampi(row->contDati);
    return true;
}

bool RigaList::SysKey_ContCampoGet(
    ContCampo& map, const QString& section, QString group, QString key) const
{
    map.clear();
    if (section.isEmpty())
        return false;
    map.CampoDatiSet(NcdSysKey1, section);
    map.CampoDatiSet(NcdSysKey2, group);
    map.CampoDatiSet(NcdSysKey3, key);
    const bool found = SysKey_ContCampoGet(map);
    // The address is removed after the look-up, whether or not it succeeded, so the caller gets
    // just the data fields.
    SysKey_ContCampoVuotaKey(map);
    return found;
}

void RigaList::SysKey_ContCampoVuotaKey(ContCampo& map)
{
    map.CampoDatiVuotaTutti(NcdSysKey1, NcdSysKey4);
}

// Updates the first record with the same address or appends a new one. True means that the store
// changed, which the copy methods below use to report their own result.
bool RigaList::SysKey_ContCampoSet(const ContCampo& map)
{
    const KeyAddress wanted = addressOf(map);
    if (wanted.parts[0].isEmpty())
        return false;
    for (auto& row : listaRighe) {
        if (addressOf(row->contDati) == wanted) {
            // Setting identical content again reports no change.
            if (row->contDati.ContentIsSame(map))
                return false;
            row->contDati.SetCampi(map);
            return true;
        }
    }
    TipoRiga row;
    row.contDati.SetCampi(map);
    AddRiga(row, true);
    return true;
}

// The map is taken by value, so writing the address leaves the caller's map alone. A fourth key
// field already in it is kept and counts in the address.
bool RigaList::SysKey_ContCampoSet(
    ContCampo map, const QString& section, QString group, QString key)
{
    if (section.isEmpty())
        return false;
    map.CampoDatiSet(NcdSysKey1, section);
    map.CampoDatiSet(NcdSysKey2, group);
    map.CampoDatiSet(NcdSysKey3, key);
    return SysKey_ContCampoSet(map);
}

bool RigaList::SysKey_CopyFromOther(RigaList& other, QString section, QString group, QString key)
{
    // Empty parts match everything, but only from the right: section "A" alone copies that
    // section, and three empty parts copy the whole store. A group without a section or a key
    // without a group is refused.
    if ((section.isEmpty() && !group.isEmpty()) || (group.isEmpty() && !key.isEmpty()))
        return false;
    // A copy, so that copying a store into itself walks stable rows.
    const RigaList source(other);
    bool changed = false;
    for (const auto& row : source.listaRighe) {
        const ContCampo& campi = row->contDati;
        if ((section.isEmpty() || campi.CampoDatiGetString(NcdSysKey1) == section)
            && (group.isEmpty() || campi.CampoDatiGetString(NcdSysKey2) == group)
            && (key.isEmpty() || campi.CampoDatiGetString(NcdSysKey3) == key)
            && SysKey_ContCampoSet(campi))
            changed = true;
    }
    return changed;
}

// Carries over just the value and the first three key parts, where SysKey_CopyFromOther hands on
// the whole map. Rows with an empty section are skipped by SysKey_SetValue.
bool RigaList::SysKey_AddReplaceFromOther(RigaList& other)
{
    const RigaList source(other);
    bool changed = false;
    for (const auto& row : source.listaRighe) {
        const ContCampo& campi = row->contDati;
        if (SysKey_SetValue(campi.CampoDatiGetString(NcdSysValue),
                campi.CampoDatiGetString(NcdSysKey1), campi.CampoDatiGetString(NcdSysKey2),
                campi.CampoDatiGetString(NcdSysKey3), QString()))
            changed = true;
    }
    return changed;
}

// Updates records present in both stores and adds none: with A and B here and B and C in the
// other, only B can change.
bool RigaList::SysKey_ReplaceValueFromOther(RigaList& other)
{
    bool changed = false;
    for (auto& row : listaRighe) {
        const TipoRiga* found = findAddress(other, addressOf(row->contDati));
        // When other is this same list, the look-up can return the row itself, which needs no
        // update.
        if (found && found != row.get() && !row->contDati.ContentIsSame(found->contDati)) {
            row->contDati.SetCampi(found->contDati);
            changed = true;
        }
    }
    return changed;
}
