/*
 * Fixes the numbers of the contact columns and declares two ways to use them. The constructor
 * builds the ColumnDef for one id, while the static CreateColonna returns a TipoColonna for an id
 * from the base data, extra styles, a width and a header pattern, so its caller needs no
 * FlexColumns object. The number is what links the two.
 */
#pragma once

#include "base/tables/columndef.h"

// The contact columns of the flexible tables. The accounts table borrows them
// for its address columns, so both look the same.
class FlexColumns : public ColumnDef
{
public:
    // Each value is written out and the gaps are kept, so adding an entry does not renumber the
    // ones after it.
    enum TextId {
        CD_SELECTION_CODE1 = 3020,
        CD_GENERAL_LANGUAGE = 3052,
        CD_NAME_PREFIX = 3100,
        CD_NAME_FIRSTNAME = 3101,
        CD_NAME_FAMILYNAME = 3103,
        CD_CONTACT_DATE_BIRTH = 3131,
        CD_ORGANISATION_NAME = 3155,
        CD_MEMBERSHIP_FEE = 3164,
        CD_COMMUNICATION_PHONE_MAIN = 3180,
        CD_COMMUNICATION_PHONE_MOBILE = 3183,
        CD_COMMUNICATION_FAX = 3186,
        CD_COMMUNICATION_EMAIL_WORK = 3188,
        CD_COMMUNICATION_URL = 3191,
        CD_PAYMENT_BANKNAME = 3200,
        CD_PAYMENT_BANKACCOUNT = 3201,
        CD_PAYMENT_IBAN = 3202,
        CD_PAYMENT_BANKCLEARING = 3204,
        CD_PAYMENT_CREDIT_LIMIT = 3209,
        CD_PAYMENT_TERM_INDDAYS = 3210,
        CD_ADDRESS_POBOX = 3241,
        CD_ADDRESS_EXTRA = 3242,
        CD_ADDRESS_STREET = 3243,
        CD_ADDRESS_LOCALITY = 3244,
        CD_ADDRESS_REGION = 3245,
        CD_ADDRESS_POSTALCODE = 3246,
        CD_ADDRESS_COUNTRY = 3247,
        CD_ADDRESS_COUNTRY_CODE = 3248,
    };

    FlexColumns(TextId id, int count);

    static TipoColonna CreateColonna(TextId id, const DatiBaseCartella& datiBase,
        ColumnStyles extraStili, int larghezza, const QString& patternIntestazione);
};
