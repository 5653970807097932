/*
 * Moves the owner's address between the members of DatiBaseIndirizzo and a document's system keys.
 * One table pairs each key with its member, and both directions walk that table, so a new address
 * field needs a member and one table row. The key texts are part of the stored form: renaming one
 * would leave values saved earlier unread.
 */
#include "base/document/datibaseindirizzo.h"

#include "base/tables/rigalist.h"

#include <utility>

namespace {

// One address field: the third part of its system key and the member that holds its text.
struct Voce
{
    const char* key;
    QString DatiBaseIndirizzo::*member;
};

// The stored order: company first.
constexpr Voce voci[] = {
    { "csAddressCompany", &DatiBaseIndirizzo::company },
    { "csAddressCourtesy", &DatiBaseIndirizzo::courtesy },
    { "csAddressName", &DatiBaseIndirizzo::name },
    { "csAddressFamilyName", &DatiBaseIndirizzo::familyName },
    { "csAddressStreet1", &DatiBaseIndirizzo::street1 },
    { "csAddressStreet2", &DatiBaseIndirizzo::street2 },
    { "csAddressZip", &DatiBaseIndirizzo::zip },
    { "csAddressCity", &DatiBaseIndirizzo::city },
    { "csAddressRegion", &DatiBaseIndirizzo::region },
    { "csAddressCountry", &DatiBaseIndirizzo::country },
    { "csAddressWeb", &DatiBaseIndirizzo::web },
    { "csAddressEmail", &DatiBaseIndirizzo::email },
    { "csAddressPhone", &DatiBaseIndirizzo::phone },
    { "csAddressMobile", &DatiBaseIndirizzo::mobile },
    { "csAddressFax", &DatiBaseIndirizzo::fax },
    { "csAddressFiscalNumber", &DatiBaseIndirizzo::fiscalNumber },
    { "csAddressVatNumber", &DatiBaseIndirizzo::vatNumber },
};

QString section()
{
    return QStringLiteral("CONTADATIBASE");
}
QString group()
{
    return QStringLiteral("ADDRESS");
}

} // namespace

void DatiBaseIndirizzo::SysKey_SetSysKeyConValoriVariabili(RigaList& store) const
{
    // Empty members are written as well, so a field the user has cleared replaces its earlier
    // stored value.
    for (const Voce& voce : voci)
        store.SysKey_SetValue(this->*voce.member, section(), group(), QLatin1String(voce.key));
}

void DatiBaseIndirizzo::SysKey_SetVaribiliConValoriSysKey(const RigaList& store)
{
    for (const Voce& voce : voci) {
        // Declared inside the loop so that no entry starts with the text read for the one before
        // it.
        QString value;
        store.SysKey_GetValue(value, section(), group(), QLatin1String(voce.key));
        this->*voce.member = std::move(value);
    }
}
