/*
 * Defines contact, address, communication and payment columns and turns them into TipoColonna
 * objects. CreateColonna builds a FlexColumns object for one id, the constructor picks the
 * matching definition in its switch, and Create then receives the caller's extra styles, width and
 * heading pattern.
 */
#include "kivapp/flex/flexcolumns.h"

// Runs setColumn for the one id passed in. An id without a case leaves the object as the ColumnDef
// constructor made it, so a new column needs a case here as well as its id in TextId. The case
// names the id twice, as a value and as text.
FlexColumns::FlexColumns(TextId id, int count)
    : ColumnDef("FlexColumns", count)
{
    switch (id) {
    case CD_SELECTION_CODE1:
        // The third argument holds parts divided by semicolons: first a name without spaces, then
        // readable wording such as Code 1.
        setColumn(id, "CD_SELECTION_CODE1", "Code1;Code 1;Code 1", TVC_TESTO, ColumnStyles(), 250);
        break;
    case CD_GENERAL_LANGUAGE:
        setColumn(id, "CD_GENERAL_LANGUAGE", "Language;Language;Language", TVC_TESTO,
            ColumnStyles(AlignCenter), 250);
        break;
    case CD_NAME_PREFIX:
        setColumn(id, "CD_NAME_PREFIX", "NamePrefix;Prefix;Contact prefix", TVC_TESTO,
            ColumnStyles(), 250);
        break;
    case CD_NAME_FIRSTNAME:
        setColumn(id, "CD_NAME_FIRSTNAME", "FirstName;First name;Contact first name", TVC_TESTO,
            ColumnStyles(), 400);
        break;
    case CD_NAME_FAMILYNAME:
        setColumn(id, "CD_NAME_FAMILYNAME", "FamilyName;Family or Company name;Contact family name",
            TVC_TESTO, ColumnStyles(), 400);
        break;
    case CD_CONTACT_DATE_BIRTH:
        // A date type and not text. GetSmartFillsAttribute turns completion on for TVC_DATA just
        // as it does for TVC_TESTO.
        setColumn(id, "CD_CONTACT_DATE_BIRTH", "DateOfBirth;Birth;Contact date of birth", TVC_DATA,
            ColumnStyles(), 0);
        break;
    case CD_ORGANISATION_NAME:
        // A column apart from CD_NAME_FAMILYNAME, although the heading of that one also admits a
        // company name.
        setColumn(id, "CD_ORGANISATION_NAME", "OrganisationName;Organisation;Organisation/Company",
            TVC_TESTO, ColumnStyles(), 0);
        break;
    case CD_MEMBERSHIP_FEE:
        // RicalcolaTotali_ConLivelli adds up columns of type TVC_IMPORTO, so another type would
        // take the fee out of the totals by level.
        setColumn(
            id, "CD_MEMBERSHIP_FEE", "MemberFee;Fee;Member fee", TVC_IMPORTO, ColumnStyles(), 0);
        break;
    case CD_COMMUNICATION_PHONE_MAIN:
        // Phone numbers are text, as a number type would lose a leading zero or plus sign.
        setColumn(id, "CD_COMMUNICATION_PHONE_MAIN", "PhoneMain;Main phone;Phone main", TVC_TESTO,
            ColumnStyles(), 0);
        break;
    case CD_COMMUNICATION_PHONE_MOBILE:
        setColumn(id, "CD_COMMUNICATION_PHONE_MOBILE", "PhoneMobile;Mobile;Mobile phone", TVC_TESTO,
            ColumnStyles(), 0);
        break;
    case CD_COMMUNICATION_FAX:
        setColumn(id, "CD_COMMUNICATION_FAX", "Fax;Fax;Contact fax", TVC_TESTO, ColumnStyles(), 0);
        break;
    case CD_COMMUNICATION_EMAIL_WORK:
        setColumn(id, "CD_COMMUNICATION_EMAIL_WORK", "EmailWork;Email work;Email work", TVC_TESTO,
            ColumnStyles(), 0);
        break;
    case CD_COMMUNICATION_URL:
        setColumn(id, "CD_COMMUNICATION_URL", "Website;WWW;Contact Web site", TVC_TESTO,
            ColumnStyles(), 0);
        break;
    case CD_PAYMENT_BANKNAME:
        setColumn(id, "CD_PAYMENT_BANKNAME", "BankName;Bank name;Bank name", TVC_TESTO,
            ColumnStyles(), 0);
        break;
    case CD_PAYMENT_BANKACCOUNT:
        setColumn(id, "CD_PAYMENT_BANKACCOUNT", "BankAccount;Bank account;Bank account", TVC_TESTO,
            ColumnStyles(), 0);
        break;
    case CD_PAYMENT_IBAN:
        setColumn(
            id, "CD_PAYMENT_IBAN", "BankIban;IBAN;IBAN Account", TVC_TESTO, ColumnStyles(), 0);
        break;
    case CD_PAYMENT_BANKCLEARING:
        setColumn(id, "CD_PAYMENT_BANKCLEARING", "BankClearing;Bank clearing", TVC_TESTO,
            ColumnStyles(), 0);
        break;
    case CD_PAYMENT_CREDIT_LIMIT:
        setColumn(id, "CD_PAYMENT_CREDIT_LIMIT", "CreditLimit;Limit;Credit limit", TVC_TESTO,
            ColumnStyles(), 0);
        break;
    case CD_PAYMENT_TERM_INDDAYS:
        // Decimals0 fits a count of whole days.
        setColumn(id, "CD_PAYMENT_TERM_INDDAYS", "PaymentTermInDays;Days;Payment term in days",
            TVC_NUMERO, ColumnStyles(Decimals0), 0);
        break;
    case CD_ADDRESS_POBOX:
        setColumn(
            id, "CD_ADDRESS_POBOX", "POBox;P.O.Box;Address P.O.Box", TVC_TESTO, ColumnStyles(), 0);
        break;
    case CD_ADDRESS_EXTRA:
        setColumn(id, "CD_ADDRESS_EXTRA", "AddressExtra;Address extra;Address Extra information",
            TVC_TESTO, ColumnStyles(), 0);
        break;
    case CD_ADDRESS_STREET:
        setColumn(
            id, "CD_ADDRESS_STREET", "Street;Street;Address street", TVC_TESTO, ColumnStyles(), 0);
        break;
    case CD_ADDRESS_LOCALITY:
        setColumn(id, "CD_ADDRESS_LOCALITY", "Locality;Locality;Address locality / city", TVC_TESTO,
            ColumnStyles(), 250);
        break;
    case CD_ADDRESS_REGION:
        setColumn(id, "CD_ADDRESS_REGION", "Region;Region;Address State/Province", TVC_TESTO,
            ColumnStyles(), 100);
        break;
    case CD_ADDRESS_POSTALCODE:
        // As text, a code such as 01234 keeps its leading zero.
        setColumn(id, "CD_ADDRESS_POSTALCODE", "PostalCode;Zip;Address Postal code", TVC_TESTO,
            ColumnStyles(), 150);
        break;
    case CD_ADDRESS_COUNTRY:
        setColumn(id, "CD_ADDRESS_COUNTRY", "Country;Country;Address country", TVC_TESTO,
            ColumnStyles(), 250);
        break;
    case CD_ADDRESS_COUNTRY_CODE:
        // The styles are flags, so two of them can be joined into one ColumnStyles value.
        setColumn(id, "CD_ADDRESS_COUNTRY_CODE", "CountryCode;Country Code;Address country code",
            TVC_TESTO, ColumnStyles(UpperCase | AlignCenter), 100);
        break;
    }
}

// The FlexColumns object is a temporary that ends with the return statement, and the caller
// receives the finished TipoColonna by value.
TipoColonna FlexColumns::CreateColonna(TextId id, const DatiBaseCartella& datiBase,
    ColumnStyles extraStili, int larghezza, const QString& patternIntestazione)
{
    return FlexColumns(id, -1).Create(datiBase, extraStili, larghezza, patternIntestazione);
}
