/*
 * Holds the catalogue of the columns with ids from 3011 to 3923 and turns its rows into table
 * columns. A request starts with an id: the constructor picks the matching row of the constant
 * definitions array, and CreateColonna turns it into a column for one document. AddColonne does
 * this for a whole list of ids, sending those below 3000 to BaseColumns, and appends the results
 * to a view. GetBlock supplies ready lists of ids for common groups of columns, whose order
 * becomes the order in the view. The only shared data is the constant array, so no call depends on
 * an earlier one.
 */
#include "kivapp/contbase/flexcolumns.h"

#include "base/tables/basecolumns.h"
#include "base/tables/colonnalist.h"
#include "base/tables/kdtabdati.h"

namespace {

using Definition = ColumnDef::Definition;

// In id order.
const Definition definitions[] = {
    { 3011, "CD_ROW_KIND", "ContactsKind;Kind;Kind of contact", TVC_TESTO, ColumnDef::AlignCenter, 100 },
    { 3020, "CD_SELECTION_CODE1", "Code1;Code 1;Code 1", TVC_TESTO, 0, 250 },
    { 3021, "CD_SELECTION_CODE2", "Code2;Code 2;Code 2", TVC_TESTO, 0, 250 },
    { 3022, "CD_SELECTION_CODE3", "Code3;Code 3;Code 3", TVC_TESTO, 0, 250 },
    { 3031, "CD_GROUPING_BELONGTO1", "RowBelongTo;Belong to;Product belong to", TVC_TESTO, ColumnDef::AlignCenter, 250 },
    { 3032, "CD_GROUPING_BELONGTO1_DESCRIPTION", "RowBelongToDescription;Belong to descr.;Product belong to description", TVC_TESTO, 0, 600 },
    { 3033, "CD_GROUPING_BELONGTO2", "RowBelongTo2;Belong to 2;Product belong to 2", TVC_TESTO, ColumnDef::AlignCenter, 250 },
    { 3034, "CD_GROUPING_BELONGTO2_DESCRIPTION", "RowBelongTo2Description;Belong to descr. 2;Product belong to description 2", TVC_TESTO, 0, 600 },
    { 3035, "CD_GROUPING_GROUP_FORSUM", "RowGroup;Group;Group for sums", TVC_TESTO, 0, 100 },
    { 3036, "CD_GROUPING_GROUP_SUMIN", "RowGroupIn;In Group;Sum in the indicated group", TVC_TESTO, 0, 100 },
    { 3040, "CD_GENERAL_LINKS", "RowLinks;Links", TVC_TESTO, 0, 0 },
    { 3041, "CD_GENERAL_COMMENTS", "RowComments;Comments", TVC_TESTO, 0, 0 },
    { 3042, "CD_GENERAL_KEYWORDS", "RowKeywords;Keywords", TVC_TESTO, 0, 0 },
    { 3043, "CD_GENERAL_RATING", "RowRating;Rating;Rating", TVC_TESTO, 0, 0 },
    { 3045, "CD_GENERAL_PHOTO", "Photo;Photo;Photo", TVC_TESTO, 0, 250 },
    { 3050, "CD_GENERAL_CURRENCY", "Currency;Currency;Currency", TVC_TESTO, ColumnDef::AlignCenter, 100 },
    { 3051, "CD_GENERAL_ACCOUNT", "Account;Account;Contact account number", TVC_TESTO, 0, 250 },
    { 3052, "CD_GENERAL_LANGUAGE", "Language;Language;Language", TVC_TESTO, ColumnDef::AlignCenter, 250 },
    { 3053, "CD_GENERAL_CONTRACCOUNT", "ContraAccount;Contra Account;Contra Account", TVC_TESTO, 0, 250 },
    { 3056, "CD_GENERAL_URL", "WebSite;WebSite;Web site", TVC_TESTO, 0, 0 },
    { 3057, "CD_GENERAL_LOCATION", "Location;Location;Location", TVC_TESTO, 0, 0 },
    { 3058, "CD_GENERAL_GEO", "GeoPosition;Geo;Geographic coordinates", TVC_TESTO, 0, 250 },
    { 3059, "CD_GENERAL_TIMEZONE", "TimeZone;Time zone;Time zone", TVC_TESTO, 0, 250 },
    { 3100, "CD_NAME_PREFIX", "NamePrefix;Prefix;Contact prefix", TVC_TESTO, 0, 250 },
    { 3101, "CD_NAME_FIRSTNAME", "FirstName;First name;Contact first name", TVC_TESTO, 0, 400 },
    { 3102, "CD_NAME_MIDDLENAME", "MiddleName;Middle name;Contact middle name", TVC_TESTO, 0, 250 },
    { 3103, "CD_NAME_FAMILYNAME", "FamilyName;Family or Company name;Contact family name", TVC_TESTO, 0, 400 },
    { 3104, "CD_NAME_SUFFIX", "NameSuffix;Suffix;Contact suffix", TVC_TESTO, 0, 100 },
    { 3105, "CD_NAME_NICKNAME", "Nickname;Nickname;Contact nickname", TVC_TESTO, 0, 250 },
    { 3106, "CD_NAME_INITIALS", "NameInitials;Initials;Contact initials", TVC_TESTO, 0, 100 },
    { 3107, "CD_LETTER_START", "LetterStart;LetterStart;Letter start", TVC_TESTO, 0, 600 },
    { 3121, "CD_CONTACT_GENDER", "Gender;Gender;Contact gender", TVC_TESTO, 0, 100 },
    { 3127, "CD_CONTACT_FAMILYSTATUS", "FamilyStatus;Family status;Family status", TVC_TESTO, 0, 250 },
    { 3128, "CD_CONTACT_PARTNER", "Partner;Partner;Contact Partner", TVC_TESTO, 0, 250 },
    { 3129, "CD_CONTACT_PATERNITY", "Paternity;Paternity;Paternity", TVC_TESTO, 0, 250 },
    { 3131, "CD_CONTACT_DATE_BIRTH", "DateOfBirth;Birth;Contact date of birth", TVC_DATA, 0, 0 },
    { 3132, "CD_CONTACT_DATE_DEATH", "DateOfDeath;Death;Contact date of death", TVC_DATA, 0, 0 },
    { 3133, "CD_CONTACT_DATE_ANNIVERSARY", "Anniversary;Anniversary;Anniversary date", TVC_DATA, 0, 0 },
    { 3136, "CD_CONTACT_NATIONALITY", "Nationality;Nationality;Contact Nationality", TVC_TESTO, 0, 250 },
    { 3137, "CD_CONTACT_ORIGIN", "Origin;Origin;Contact origin", TVC_TESTO, 0, 250 },
    { 3138, "CD_TAX_FISCALNUMBER", "FiscalNumber;Fiscal number;Contact Fiscal number", TVC_TESTO, 0, 0 },
    { 3139, "CD_TAX_VATNUMBER", "VatNumber;VAT Number;Contact VAT/Sales tax number", TVC_TESTO, 0, 0 },
    { 3143, "CD_CONTACT_HOBBY", "Hobby;Hobby;Contact Hobby", TVC_TESTO, 0, 250 },
    { 3155, "CD_ORGANISATION_NAME", "OrganisationName;Organisation;Organisation/Company", TVC_TESTO, 0, 0 },
    { 3156, "CD_ORGANISATION_UNIT", "OrganisationUnit;Unit;Organisation unit", TVC_TESTO, 0, 0 },
    { 3157, "CD_ORGANISATION_TITLE", "OrganisationTitle;Title;Organisation title", TVC_TESTO, 0, 0 },
    { 3158, "CD_ORGANISATION_ROLE", "OrganisationRole;Role;Organisation role", TVC_TESTO, 0, 0 },
    { 3159, "CD_ORGANISATION_LOGO", "OrganisationLogo;Logo;Logo", TVC_TESTO, 0, 0 },
    { 3160, "CD_MEMBERSHIP_TYPE", "MemberType;M.Type;Member type", TVC_TESTO, ColumnDef::AlignCenter, 100 },
    { 3163, "CD_MEMBERSHIP_VOTE", "MemberVote;M.Vote;Member vote", TVC_BOOL, ColumnDef::AlignCenter, 0 },
    { 3164, "CD_MEMBERSHIP_FEE", "MemberFee;Fee;Member fee", TVC_IMPORTO, 0, 0 },
    { 3180, "CD_COMMUNICATION_PHONE_MAIN", "PhoneMain;Main phone;Phone main", TVC_TESTO, 0, 0 },
    { 3181, "CD_COMMUNICATION_PHONE_HOME", "PhoneHome;Home phone;Phone home", TVC_TESTO, 0, 0 },
    { 3182, "CD_COMMUNICATION_PHONE_WORK", "PhoneWork;Work phone;Phone work", TVC_TESTO, 0, 0 },
    { 3183, "CD_COMMUNICATION_PHONE_MOBILE", "PhoneMobile;Mobile;Mobile phone", TVC_TESTO, 0, 0 },
    { 3184, "CD_COMMUNICATION_PHONE_OTHER", "PhoneOther;Other phone;Other phone", TVC_TESTO, 0, 0 },
    { 3185, "CD_COMMUNICATION_PHONE_OTHER_TYPE", "PhoneOtherType;O.PhoneType;Other phone type", TVC_TESTO, 0, 0 },
    { 3186, "CD_COMMUNICATION_FAX", "Fax;Fax;Contact fax", TVC_TESTO, 0, 0 },
    { 3187, "CD_COMMUNICATION_EMAIL_HOME", "EmailHome;Email home;Email home", TVC_TESTO, 0, 0 },
    { 3188, "CD_COMMUNICATION_EMAIL_WORK", "EmailWork;Email work;Email work", TVC_TESTO, 0, 0 },
    { 3189, "CD_COMMUNICATION_EMAIL_OTHER", "EmailOther;Email other;Email other", TVC_TESTO, 0, 0 },
    { 3190, "CD_COMMUNICATION_EMAIL_OTHER_TYPE", "EmailOtherType;E.Other type;Email other type", TVC_TESTO, 0, 0 },
    { 3191, "CD_COMMUNICATION_URL", "Website;WWW;Contact Web site", TVC_TESTO, 0, 0 },
    { 3192, "CD_COMMUNICATION_FACEBOOK", "Facebook;Facebook;Contact Facebook contact", TVC_TESTO, 0, 0 },
    { 3193, "CD_COMMUNICATION_TWITTER", "Twitter;Twitter;Contact Twitter account", TVC_TESTO, 0, 0 },
    { 3200, "CD_PAYMENT_BANKNAME", "BankName;Bank name;Bank name", TVC_TESTO, 0, 0 },
    { 3201, "CD_PAYMENT_BANKACCOUNT", "BankAccount;Bank account;Bank account", TVC_TESTO, 0, 0 },
    { 3202, "CD_PAYMENT_IBAN", "BankIban;IBAN;IBAN Account", TVC_TESTO, 0, 0 },
    { 3203, "CD_PAYMENT_BANKADDRESS", "BankAddress;Bank Address", TVC_TESTO, 0, 0 },
    { 3204, "CD_PAYMENT_BANKCLEARING", "BankClearing;Bank clearing", TVC_TESTO, 0, 0 },
    { 3209, "CD_PAYMENT_CREDIT_LIMIT", "CreditLimit;Limit;Credit limit", TVC_TESTO, 0, 0 },
    { 3210, "CD_PAYMENT_TERM_INDDAYS", "PaymentTermInDays;Days;Payment term in days", TVC_NUMERO, ColumnDef::Decimals0, 0 },
    { 3240, "CD_ADDRESS_TYPE", "AddressType;Ad.Type;Address street", TVC_TESTO, 0, 100 },
    { 3241, "CD_ADDRESS_POBOX", "POBox;P.O.Box;Address P.O.Box", TVC_TESTO, 0, 0 },
    { 3242, "CD_ADDRESS_EXTRA", "AddressExtra;Address extra;Address Extra information", TVC_TESTO, 0, 0 },
    { 3243, "CD_ADDRESS_STREET", "Street;Street;Address street", TVC_TESTO, 0, 0 },
    { 3244, "CD_ADDRESS_LOCALITY", "Locality;Locality;Address locality / city", TVC_TESTO, 0, 250 },
    { 3245, "CD_ADDRESS_REGION", "Region;Region;Address State/Province", TVC_TESTO, 0, 100 },
    { 3246, "CD_ADDRESS_POSTALCODE", "PostalCode;Zip;Address Postal code", TVC_TESTO, 0, 150 },
    { 3247, "CD_ADDRESS_COUNTRY", "Country;Country;Address country", TVC_TESTO, 0, 250 },
    { 3248, "CD_ADDRESS_COUNTRY_CODE", "CountryCode;Country Code;Address country code", TVC_TESTO, ColumnDef::AlignCenter | ColumnDef::UpperCase, 100 },
    { 3250, "CD_ADDRESS2_TYPE", "Address2Type;A2 Type;Address 2 street", TVC_TESTO, 0, 100 },
    { 3251, "CD_ADDRESS2_POBOX", "Address2POBox;A2 P.O.Box;Address 2 P.O.Box", TVC_TESTO, 0, 0 },
    { 3252, "CD_ADDRESS2_EXTRA", "Address2Extra;A2 Extra;Address 2 Extra information", TVC_TESTO, 0, 0 },
    { 3253, "CD_ADDRESS2_STREET", "Address2Street;A2 Street;Address 2 Street", TVC_TESTO, 0, 0 },
    { 3254, "CD_ADDRESS2_LOCALITY", "Address2Locality;A2 Locality;Address 2 Locality/City", TVC_TESTO, 0, 250 },
    { 3255, "CD_ADDRESS2_REGION", "Address2Region;A2 Region;Address 2 State/Province", TVC_TESTO, 0, 100 },
    { 3256, "CD_ADDRESS2_POSTALCODE", "Address2PostalCode;A2 Zip;Address 2 Postal code", TVC_TESTO, 0, 150 },
    { 3257, "CD_ADDRESS2_COUNTRY", "Address2Country;A2 Country;Address 2 country", TVC_TESTO, 0, 250 },
    { 3258, "CD_ADDRESS2_COUNTRY_CODE", "Address2CountryCode;A2 Country Code;Address 2 country code", TVC_TESTO, ColumnDef::AlignCenter | ColumnDef::UpperCase, 100 },
    { 3260, "CD_ADDRESS3_TYPE", "Address3Type;A3 Type;Address 3 street", TVC_TESTO, 0, 100 },
    { 3261, "CD_ADDRESS3_POBOX", "Address3POBox;A3 P.O.Box;Address 3 P.O.Box", TVC_TESTO, 0, 0 },
    { 3262, "CD_ADDRESS3_EXTRA", "Address3Extra;A3 Extra;Address 3 Extra information", TVC_TESTO, 0, 0 },
    { 3263, "CD_ADDRESS3_STREET", "Address3Street;A3 Street;Address 3 Street", TVC_TESTO, 0, 0 },
    { 3264, "CD_ADDRESS3_LOCALITY", "Address3Locality;A3 Locality;Address 3 Locality/City", TVC_TESTO, 0, 250 },
    { 3265, "CD_ADDRESS3_REGION", "Address3Region;A3 Region;Address 3 State/Province", TVC_TESTO, 0, 100 },
    { 3266, "CD_ADDRESS3_POSTALCODE", "Address3PostalCode;A3 Zip;Address 3 Postal code", TVC_TESTO, 0, 150 },
    { 3267, "CD_ADDRESS3_COUNTRY", "Address3Country;A3 Country;Address 3 country", TVC_TESTO, 0, 250 },
    { 3268, "CD_ADDRESS3_COUNTRY_CODE", "Address3CountryCode;A3 Country Code;Address 3 country code", TVC_TESTO, ColumnDef::AlignCenter | ColumnDef::UpperCase, 100 },
    { 3305, "CD_OPERA_TITLE", "Title;Title;Title", TVC_TESTO, 0, 0 },
    { 3306, "CD_OPERA_SUBTITLE", "SubTitle;Sub title;Sub title", TVC_TESTO, 0, 0 },
    { 3307, "CD_OPERA_AUTHOR", "Author;Author;Author", TVC_TESTO, 0, 0 },
    { 3308, "CD_OPERA_EDITION", "Edition;Edition;Edition", TVC_TESTO, 0, 0 },
    { 3309, "CD_OPERA_SERIES", "Publication;Publication;Publication", TVC_TESTO, 0, 0 },
    { 3310, "CD_OPERA_SUMMARY", "Summary;Summary;Summary", TVC_TESTO, 0, 0 },
    { 3311, "CD_OPERA_REVIEW", "Review;Review;Review", TVC_TESTO, 0, 0 },
    { 3320, "CD_OPERA_DIRECTOR", "Director;Director;Director", TVC_TESTO, 0, 0 },
    { 3321, "CD_OPERA_CAST", "Cast;Cast;Cast", TVC_TESTO, 0, 0 },
    { 3322, "CD_OPERA_PRODUCER", "Producer;Producer;Producer", TVC_TESTO, 0, 0 },
    { 3323, "CD_OPERA_PUBLISHER", "Publisher;Publisher;Publisher", TVC_TESTO, 0, 0 },
    { 3324, "CD_OPERA_PUBLICATION_YEAR", "PublicationYear;Publ.Year;Publication year", TVC_NUMERO, 0, 100 },
    { 3325, "CD_OPERA_PUBLICATION_DATE", "PublicationDate;Publ.Date;Publication date", TVC_DATA, 0, 0 },
    { 3326, "CD_OPERA_PAGECOUNT", "PageCount;Pages;Page count", TVC_NUMERO, 0, 100 },
    { 3327, "CD_OPERA_CLASSIFICATION", "Classification;Classification;Product classification", TVC_TESTO, 0, 0 },
    { 3328, "CD_OPERA_VOLUME", "ProductVolume;Volume;Volume", TVC_TESTO, 0, 0 },
    { 3329, "CD_OPERA_GENRE", "Genres;Genres;Genres", TVC_TESTO, 0, 0 },
    { 3330, "CD_OPERA_SUBJECT", "Subject;Subject;Subject", TVC_TESTO, 0, 0 },
    { 3331, "CD_OPERA_CATEGORY", "Category;Category;Category", TVC_TESTO, 0, 0 },
    { 3333, "CD_OPERA_AUDIANCE", "Audience;Audience;Audience", TVC_TESTO, 0, 0 },
    { 3334, "CD_OPERA_FORMAT", "Format;Format;Format", TVC_TESTO, 0, 0 },
    { 3335, "CD_OPERA_ISBN", "Isbn;ISBN;ISBN", TVC_TESTO, 0, 0 },
    { 3336, "CD_OPERA_CODE", "Code;Code;Code", TVC_TESTO, ColumnDef::AlignCenter, 0 },
    { 3344, "CD_OPERA_SUBCATEGORY", "SubCategory;SubCategory;Sub category", TVC_TESTO, 0, 0 },
    { 3347, "CD_PRODUCT_SIGNATURE", "Signature;Signature;Signature", TVC_TESTO, 0, 0 },
    { 3348, "CD_PRODUCT_LOANDAYS", "LoanDays;Loan Days;Loans days", TVC_NUMERO, 0, 0 },
    { 3350, "CD_PRODUCT_DATE_ENTRY", "DateEntry;DateEntry;Date of entry", TVC_DATA, 0, 0 },
    { 3351, "CD_PRODUCT_DATE_EXIT", "DateExit;DateExit;Date of exit", TVC_DATA, 0, 0 },
    { 3352, "CD_PRODUCT_DATE_RETURN", "DateReturn;D.Return;Date return", TVC_DATA, 0, 0 },
    { 3360, "CD_QUANTITY_ACTUAL", "Quantity;Qt.;Quantity", TVC_NUMERO, ColumnDef::Decimals4, 0 },
    { 3361, "CD_QUANTITY_BEGIN", "QuantityBegin;Qt.Begin;Quantity begin", TVC_NUMERO, ColumnDef::Decimals4, 0 },
    { 3362, "CD_QUANTITY_CHANGE", "QuantityChange;Qt.Change;Quantity change", TVC_NUMERO, ColumnDef::Decimals4, 0 },
    { 3363, "CD_QUANTITY_PLUS", "QuantityPlus;Qt.Plus;Quantity plus", TVC_NUMERO, ColumnDef::Decimals4, 0 },
    { 3364, "CD_QUANTITY_MINUS", "QuantityMinus;Qt.Minus;Quantity minus", TVC_NUMERO, ColumnDef::Decimals4, 0 },
    { 3365, "CD_QUANTITY_DIFFERENCE", "QuantityDifference;Qt.Difference;Quantity difference", TVC_NUMERO, ColumnDef::Decimals4, 0 },
    { 3366, "CD_QUANTITY_BALANCE", "QuantityBalance;Qt.Balance;Quantity balance", TVC_NUMERO, ColumnDef::Decimals4, 0 },
    { 3371, "CD_ITEM_UNIT", "ProductId;Unit;Product unit", TVC_TESTO, ColumnDef::AlignCenter, 100 },
    { 3372, "CD_ITEM_UNIT_PRICE", "UnitPrice;U.Price;Product unit price", TVC_IMPORTO, 0, 0 },
    { 3373, "CD_PRICING_COST_UNIT", "Cost;Cost;Product cost", TVC_IMPORTO, 0, 0 },
    { 3374, "CD_PRICING_COST_TOTAL", "CostTotal;Cost total;Product cost total", TVC_IMPORTO, 0, 0 },
    { 3375, "CD_ITEM_UNIT_PRICE_TOTAL", "PriceTotal;Tot.Price;Price total", TVC_IMPORTO, 0, 0 },
    { 3376, "CD_ITEM_DISCOUNT_PERCENTAGE", "DiscountPercentage;%Disc.;Percentage discount", TVC_NUMERO, ColumnDef::Decimals2, 0 },
    { 3377, "CD_ITEM_DISCOUNT_AMOUNT", "DiscountAmount;Disc.Amount;Product discount amount", TVC_IMPORTO, 0, 0 },
    { 3378, "CD_ITEM_AMOUNT_TOTAL", "AmountTotal;Amount tot.;Product amount total", TVC_IMPORTO, 0, 0 },
    { 3380, "CD_TAX_CODE", "VatCode;Vat Code;Vat code", TVC_TESTO, ColumnDef::AlignCenter, 100 },
    { 3381, "CD_TAX_PERCENTAGE", "VatPercentage;%Vat;Product percentage VAT", TVC_NUMERO, ColumnDef::Decimals2, 100 },
    { 3382, "CD_TAX_EXTRA", "VatExtra;VatExtra;Product vat extra", TVC_TESTO, ColumnDef::AlignCenter, 100 },
    { 3383, "CD_ITEM_UNIT_VOLUME_CBM", "Volume;Volume;Volume m3", TVC_NUMERO, ColumnDef::Decimals3, 0 },
    { 3384, "CD_ITEM_UNIT_WEIGHT_KG", "Weight;Weight;Product weight kg", TVC_NUMERO, ColumnDef::Decimals3, 0 },
    { 3400, "CD_DATE", "Date;Date;Date", TVC_DATA, 0, 0 },
    { 3402, "CD_DATE_DOCUMENT", "DateDocument;D.Doc;Date document", TVC_DATA, 0, 0 },
    { 3403, "CD_DATE_EXPIRATION", "DateExpiration;Expiration;Date expiration", TVC_DATA, 0, 0 },
    { 3404, "CD_DATE_PAYMENT", "DatePayment;Payment;Date payment", TVC_DATA, 0, 0 },
    { 3405, "CD_DATE_RETURN", "DateReturn;Return;Date return", TVC_DATA, 0, 0 },
    { 3407, "CD_JOURNAL_DOCUMENT", "JournalDocument;Doc.;Journal document", TVC_TESTO, ColumnDef::AlignCenter, 100 },
    { 3408, "CD_JOURNAL_NUMBER", "JournalNumber;Number;Journal number", TVC_TESTO, ColumnDef::AlignCenter, 100 },
    { 3411, "CD_JOURNAL_SOURCE_REF", "SourceReference;Ext.Reference;Source reference", TVC_TESTO, 0, 0 },
    { 3412, "CD_DATE_BEGIN", "DateBegin;Date Begin;Begin date ", TVC_DATA, 0, 0 },
    { 3413, "CD_DATE_END", "DateEnd;Date End;End date", TVC_DATA, 0, 0 },
    { 3430, "CD_TIME_DAYTYPE", "TimeDayType;Festive;Festive", TVC_TESTO, ColumnDef::AlignCenter, 100 },
    { 3433, "CD_TIME_WORK1", "TimeWork1;Work1;Time work 1", TVC_TESTO, ColumnDef::AlignRight, 120 },
    { 3434, "CD_TIME_WORK2", "TimeWork2;Work2;Time work 2 ", TVC_TESTO, ColumnDef::AlignRight, 120 },
    { 3438, "CD_TIME_START1", "TimeStart1;Start1;Time start 1", TVC_TESTO, ColumnDef::AlignRight, 120 },
    { 3439, "CD_TIME_STOP1", "TimeStop1;Stop1;Time stop 1", TVC_TESTO, ColumnDef::AlignRight, 120 },
    { 3440, "CD_TIME_START2", "TimeStart2;Start2;Time start 2", TVC_TESTO, ColumnDef::AlignRight, 120 },
    { 3441, "CD_TIME_STOP2", "TimeStop2;Stop2;Time stop 2", TVC_TESTO, ColumnDef::AlignRight, 120 },
    { 3442, "CD_TIME_START3", "TimeStart3;Start3;Time start 3", TVC_TESTO, ColumnDef::AlignRight, 120 },
    { 3443, "CD_TIME_STOP3", "TimeStop3;Stop3;Time stop 3", TVC_TESTO, ColumnDef::AlignRight, 120 },
    { 3444, "CD_TIME_START4", "TimeStart4;Start4;Time start 4", TVC_TESTO, ColumnDef::AlignRight, 120 },
    { 3445, "CD_TIME_STOP4", "TimeStop4;Stop4;Time stop 4", TVC_TESTO, ColumnDef::AlignRight, 120 },
    { 3446, "CD_TIME_START5", "TimeStart5;Start5;Time start 5", TVC_TESTO, ColumnDef::AlignRight, 120 },
    { 3447, "CD_TIME_STOP5", "TimeStop5;Stop5;Time stop 5", TVC_TESTO, ColumnDef::AlignRight, 120 },
    { 3448, "CD_TIME_WORKED_TOTAL", "TimeWorkedTotal;Worked;Time worked total", TVC_TESTO, ColumnDef::SystemColumn | ColumnDef::Protected | ColumnDef::AlignRight, 120 },
    { 3450, "CD_TIME_ABSENCE_DISEASE", "TimeAbsanceDisease;Disease;Absance for disease", TVC_TESTO, ColumnDef::AlignRight, 120 },
    { 3451, "CD_TIME_ABSENCE_VACATION", "TimeAbsanceHoliday;Holiday;Absance for holiday", TVC_TESTO, ColumnDef::AlignRight, 120 },
    { 3452, "CD_TIME_ABSENCE_OTHER", "TimeAbsanceOther;Other;Absance other", TVC_TESTO, ColumnDef::AlignRight, 120 },
    { 3453, "CD_TIME_ABSENCE_TOTAL", "TimeAbsanceTotal;Absence;Absance total", TVC_TESTO, ColumnDef::SystemColumn | ColumnDef::Protected | ColumnDef::AlignRight, 180 },
    { 3454, "CD_TIME_DAY_TOTAL", "TimeDayTotal;Total;Time day total", TVC_TESTO, ColumnDef::SystemColumn | ColumnDef::Protected | ColumnDef::AlignRight, 120 },
    { 3455, "CD_TIME_DUEDAY_TYPE", "TimeDueType;Due type;Due type", TVC_TESTO, ColumnDef::AlignCenter, 100 },
    { 3456, "CD_TIME_DUEDAY", "TimeDueDay;Due day;Due day", TVC_TESTO, ColumnDef::AlignRight, 180 },
    { 3457, "CD_TIME_DUE_DIFFERENCE", "TimeDifference;Difference;Time day difference", TVC_TESTO, ColumnDef::AlignRight, 180 },
    { 3458, "CD_TIME_DUE_DIFFERENCE_CUMULATED", "TimeProgressive;Progressive;Progressive balance", TVC_TESTO, ColumnDef::AlignRight, 180 },
    { 3460, "CD_TIME_SPLIT_1", "TimeSplit1;Split 1;Split 1", TVC_TESTO, ColumnDef::AlignRight, 120 },
    { 3461, "CD_TIME_SPLIT_2", "TimeSplit2;Split 2;Split 2", TVC_TESTO, ColumnDef::AlignRight, 120 },
    { 3601, "CD_INVOICE_DATE", "InvoiceDate;Date;Date Invoice", TVC_DATA, 0, 0 },
    { 3603, "CD_INVOICE_DATE_DOCUMENT", "InvoiceDateDocument;Date Doc;Invoice date document", TVC_DATA, 0, 0 },
    { 3604, "CD_INVOICE_DATE_EXPIRATION", "InvoiceDateExpiration;Expiration;Invoice date expiration", TVC_DATA, 0, 0 },
    { 3605, "CD_INVOICE_DATE_PAYMENT", "InvoiceDatePayment;Payment;Invoice date payment or cancellation", TVC_DATA, 0, 0 },
    { 3606, "CD_INVOICE_DOCUMENT", "InvoiceDocument;Doc.;Invoice document", TVC_TESTO, ColumnDef::AlignCenter, 100 },
    { 3607, "CD_INVOICE_DESCRIPTION", "InvoiceDescription;Invoice Description;Invoice description", TVC_TESTO, 0, 600 },
    { 3608, "CD_INVOICE_PRODUCTS", "InvoiceProducts;Products;Invoice products", TVC_TESTO, ColumnDef::Protected, 0 },
    { 3609, "CD_INVOICE_AMOUNT_TOTAL", "InvoiceTotalAmount;Total Amount;Invoice total amount", TVC_IMPORTO, ColumnDef::Protected, 0 },
    { 3610, "CD_INVOICE_STATUS", "InvoiceStatus;Status;Invoice status", TVC_TESTO, 0, 250 },
    { 3611, "CD_INVOICE_STATUS_CHANGE_DATE", "InvoiceDateStatus;Date status;Invoice date status", TVC_DATA, 0, 0 },
    { 3612, "CD_INVOICE_PRINTED", "InvoicePrinted;Printed;Invoice printed status", TVC_TESTO, 0, 0 },
    { 3613, "CD_INVOICE_BALANCE", "InvoiceBalance;Balance;Invoice balance", TVC_IMPORTO, 0, 0 },
    { 3619, "CD_INVOICE_JSON", "InvoiceData;Data;Invoice data", TVC_TESTO, ColumnDef::NoMaxLength, 0 },
    { 3630, "CD_INSURANCE_VALUE", "ValueInsurance;Insurance Value;Insurance value", TVC_IMPORTO, 0, 0 },
    { 3631, "CD_INSURANCE_NAME", "InsuranceName;Insurance;Insurance name", TVC_TESTO, 0, 0 },
    { 3632, "CD_INSURANCE_NUMBER", "InsuranceNumber;Insr.Nmbr.;Insurance number", TVC_TESTO, 0, 0 },
    { 3633, "CD_INSURANCE_EXPIRATION", "InsuranceExpiration;Insr.Exp.;Insurance expiration", TVC_DATA, 0, 0 },
    { 3634, "CD_INSURANCE_CANCELLATION", "InsuranceCancellation;Insr.Cancel.;Insurance cancellation date", TVC_DATA, 0, 0 },
    { 3700, "CD_GOOGLE_NOTSYNCRONIZED", "GoogleNotSynchronized;NotSync;Google not synchronized", TVC_BOOL, ColumnDef::AlignCenter, 100 },
    { 3701, "CD_GOOGLE_LAST_UPDATE", "GoogleLastUpdate;Last update;Last update", TVC_DATAORA, 0, 0 },
    { 3702, "CD_GOOGLE_ID", "GoogleId;Google Id;Google Id", TVC_TESTO, 0, 600 },
    { 3704, "CD_GOOGLE_SOURCE_XML", "GoogleXml;Google Xml;Google Xml", TVC_TESTO, 0, 600 },
    { 3800, "CD_JOIN_CONTACT_ID", "ContactsId;Contact Id;Contact Id", TVC_TESTO, ColumnDef::AlignCenter, 100 },
    { 3801, "CD_JOIN_CONTACT_DESCRIPTION", "ContactsDescription;Contact Description;Contact description", TVC_TESTO, 0, 600 },
    { 3802, "CD_JOIN_ITEM_ID", "ItemsId;Item Id;Items Id", TVC_TESTO, ColumnDef::AlignCenter, 100 },
    { 3803, "CD_JOIN_ITEM_DESCRIPTION", "ItemsDescription;Item Description;Items description", TVC_TESTO, 0, 600 },
    { 3804, "CD_JOIN_PROJECT_ID", "ProjectsId;Prj. Id;Project id", TVC_TESTO, ColumnDef::AlignCenter, 100 },
    { 3805, "CD_JOIN_PROJECT_DESCRIPTION", "ProjectsDescription;Pj.Description;Project description", TVC_TESTO, 0, 0 },
    { 3806, "CD_JOIN_LOANS_ID", "LoansId;Loans Id;Loans id", TVC_TESTO, ColumnDef::AlignCenter, 100 },
    { 3807, "CD_JOIN_LOANS_DESCRIPTION", "LoansDescription;L.Description;Loans description", TVC_TESTO, 0, 0 },
    { 3808, "CD_JOIN_JOURNAL_ID", "JournalId;Prj. Id;Journal id", TVC_TESTO, ColumnDef::AlignCenter, 100 },
    { 3809, "CD_JOIN_JOURNAL_DESCRIPTION", "JournalDescription;J.Description;Journal description", TVC_TESTO, 0, 0 },
    { 3810, "CD_JOIN_CONTACTS_GROUPS", "GroupsId;Groupd;Groupd id", TVC_TESTO, ColumnDef::AlignCenter, 100 },
    { 3811, "CD_JOIN_CONTACTS_GROUPS_DESCRIPTION", "GroupsDescription;Group Description;Group description", TVC_TESTO, 0, 0 },
    { 3900, "CD_FILE_NAME", "Name;Name;File or directory name", TVC_TESTO, 0, 400 },
    { 3901, "CD_FILE_DIRECTORY", "Path;Path;Path name", TVC_TESTO, 0, 600 },
    { 3902, "CD_FILE_SUFFIX", "Suffix;Suffix;Suffix", TVC_TESTO, 0, 150 },
    { 3903, "CD_FILE_SIZE", "Size;Size;Size", TVC_IMPORTO, ColumnDef::Decimals0, 0 },
    { 3904, "CD_FILE_SIZE_SUB", "SizeTree;Size Tree;Size inclusive subdirectories", TVC_IMPORTO, ColumnDef::Decimals0, 0 },
    { 3905, "CD_FILE_COUNT", "Count;Count;Count files", TVC_IMPORTO, ColumnDef::Decimals0, 150 },
    { 3906, "CD_FILE_COUNT_SUB", "CountTree;Count Tree;Count inclusive subdirectories", TVC_IMPORTO, ColumnDef::Decimals0, 150 },
    { 3907, "CD_FILE_OWNER", "Owner;Owner;Owner", TVC_TESTO, 0, 250 },
    { 3908, "CD_FILE_OWNERID", "OwnerId;OwnerId;Owner Id", TVC_TESTO, 0, 250 },
    { 3909, "CD_FILE_GROUP", "Group;Group;Group", TVC_TESTO, 0, 250 },
    { 3910, "CD_FILE_GROUPID", "GroupId;Group Id;Group Id", TVC_TESTO, 0, 250 },
    { 3911, "CD_FILE_PERMISIIONS", "Permissions;Permissions;Permissions", TVC_NUMERO, 0, 0 },
    { 3912, "CD_FILE_TYPE", "FileType;Type;Filey type", TVC_TESTO, ColumnDef::AlignCenter, 100 },
    { 3913, "CD_FILE_LEVEL", "Level;Level;Level", TVC_NUMERO, ColumnDef::Decimals0, 100 },
    { 3920, "CD_FILE_CREATED", "Created;Created;Created", TVC_DATAORA, 0, 400 },
    { 3921, "CD_FILE_LASTMODIFIED", "LastModified;Modified;Last modified", TVC_DATAORA, 0, 0 },
    { 3922, "CD_FILE_LASTREAD", "LastRead;Read;Last read", TVC_DATAORA, 0, 0 },
    { 3923, "CD_FILE_HASH", "Hash;Hash;Hash", TVC_TESTO, 0, 400 },
};

} // namespace

// A FlexColumns object describes one column, not the catalogue: the id selects the row, and count
// goes untouched to ColumnDef. The base is complete before the body runs, which the body needs,
// because it fills that base from the row.
FlexColumns::FlexColumns(TextId id, int count)
    : ColumnDef("FlexColumns", count)
{
    // The lookup key is the id, so an id must stay unique in the array and must not be renumbered
    // while callers pass it as a plain number. For 3244 the matching row carries the texts
    // beginning with Locality, the type TVC_TESTO, no style flags and 250 as its last value. The
    // texts share one string, parted by semicolons; there are usually three, but rows such as 3040
    // have two, so a reader of them can't count on the third.
    setFromDefinitions(definitions, int(id));
}

// Builds the column in two steps: the id picks the definition, then Create combines it with the
// document's base data and the caller's styles, width and heading pattern. Those last values are
// handed on unchanged, so how they weigh against the definition is decided in Create alone. An id
// without a definition is not reported here; the caller has to look at the column's number, as
// AddColonne does.
TipoColonna FlexColumns::CreateColonna(TextId id, const DatiBaseCartella& datiBase,
    ColumnStyles extraStili, int larghezza, const QString& patternIntestazione)
{
    // The FlexColumns object is a temporary that ends with this statement. That is fine because
    // the finished column is returned by value, and nothing of the definition object has to
    // outlive the call. It also means the lookup runs again for each column asked for.
    return FlexColumns(id, -1).Create(datiBase, extraStili, larghezza, patternIntestazione);
}

// Extends vista at its end and leaves the columns already there in place. New ones follow in the
// order of ids, so the caller arranges the view by arranging the list. The table only supplies the
// base data; its own views are changed only if vista is one of them. Nothing is returned, so a
// caller that must know how many columns came in has to compare the size of vista before and
// after.
void FlexColumns::AddColonne(KDTabDati* tabella, const QList<int>& ids, ColonnaList& vista)
{
    // Without a table there are no base data to create columns from, so vista stays as it was. The
    // test has to come before the next statement, which uses the pointer.
    if (!tabella)
        return;
    // One reference serves the whole loop, since all the new columns belong to the same document.
    // Both catalogues take it, so columns from either side are created against the same base data.
    const DatiBaseCartella& datiBase = tabella->GetDatiBaseCartella();
    // The loop may append to vista while it runs, because it walks ids, which is a separate list
    // of another type. An empty ids list, such as GetBlock gives for an unknown block, adds
    // nothing.
    for (int id : ids) {
        // Keeps each id from being added twice, both against columns the view had before and
        // against repeats within ids, since an earlier pass has already appended the first one.
        // This lets blocks that overlap be added one after the other: after BLOCK_ADDRESS,
        // BLOCK_GENERAL skips 3247, 3248 and 3245, which stay where the address block put them.
        // The test goes by id only, so two columns with like texts but different ids both come in.
        if (vista.NcdExist(id))
            continue;
        // The number alone decides the catalogue: 201 goes to BaseColumns, 3011 to the array
        // above. There is no second try in the other one, so a row added to definitions with an id
        // below 3000 would not be reached from here. Both sides get the same plain settings, with
        // no extra styles, width 0 and no heading pattern, so columns added this way follow their
        // definitions. A caller that wants its own width or heading uses CreateColonna and appends
        // the column itself.
        TipoColonna colonna = id < 3000
            ? BaseColumns::CreateColonna(BaseColumns::TextId(id), datiBase, ColumnStyles(), 0, QString())
            : CreateColonna(TextId(id), datiBase, ColumnStyles(), 0, QString());
        // An empty default column means no catalogue defines the id.
        if (colonna.GetNrCampoDati() == id)
            vista.append(colonna);
    }
}

// Gives the ids of a group as a new list, which the caller may extend or reorder without touching
// the next caller's. The lists mix both catalogues and share some ids, and nothing here checks
// them against definitions; AddColonne does the checking when it receives them. The order in each
// list is deliberate data, not sorted by id, because it becomes the left to right order of the new
// columns.
QList<int> FlexColumns::GetBlock(BlockType block)
{
    // Every branch returns, so no case runs into the next and no statement is needed after the
    // switch. A new block needs its own case here, otherwise it falls to the default.
    switch (block) {
    case BLOCK_ADDRESS:
        // The order follows an address as it is written rather than the ids: type, street, extra
        // line, post box, postal code, locality, region, then the country code before the country.
        // Sorting the list would put the post box ahead of the street.
        return { 3240, 3243, 3242, 3241, 3246, 3244, 3245, 3248, 3247 };
    case BLOCK_ADDRESS2:
        // The same sequence as BLOCK_ADDRESS with 10 added to each id, so the postal code 3246
        // becomes 3256 and the country code 3248 becomes 3258. A change of order or a new field in
        // one address block has to be repeated in the other two to keep them parallel.
        return { 3250, 3253, 3252, 3251, 3256, 3254, 3255, 3258, 3257 };
    case BLOCK_ADDRESS3:
        // The third address adds 20 to the ids of the first: street 3243 becomes 3263 and country
        // 3247 becomes 3267.
        return { 3260, 3263, 3262, 3261, 3266, 3264, 3265, 3268, 3267 };
    case BLOCK_ARCHIVE:
        // Both ids are below 3000, so AddColonne creates this block wholly from BaseColumns and
        // the array above plays no part in it.
        return { 200, 201 };
    case BLOCK_COMMUNICATION:
        // The mobile number 3183 is put in front; the rest follow by id, with each column for
        // another kind of phone or email directly before the column for its type. The web column
        // 3191 is separate from 3056 in BLOCK_GENERAL, so a view given both blocks has two web
        // columns.
        return { 3183, 3180, 3181, 3182, 3184, 3185, 3186, 3187, 3188, 3189, 3190, 3191, 3192, 3193 };
    case BLOCK_CONTACT:
        // Text columns come first and the three dates, 3131 to 3133, last, which is why 3136, 3137
        // and 3143 stand before them. The fiscal and VAT numbers, 3138 and 3139, lie within this
        // range but belong to no block, so a caller that wants them has to add their ids itself.
        return { 3121, 3127, 3128, 3129, 3136, 3137, 3143, 3131, 3132, 3133 };
    case BLOCK_GENERAL:
        // Borrows from other groups: 3143 is also in BLOCK_CONTACT, and 3247, 3248 and 3245 are
        // also in BLOCK_ADDRESS. When both blocks go into one view, the one added first fixes the
        // place of the shared columns. The contra account 3053 is not part of the block although
        // its id lies in the range.
        return { 3040, 3041, 3042, 3043, 3044, 3045, 3046, 3143, 3050, 3051, 3052, 3247, 3248, 3245, 3056, 3057, 3058, 3059 };
    case BLOCK_GROUPING:
        // Starts with 3810, the group id from the join columns, ahead of the block's own 3031 to
        // 3036. Its companion 3811, the group description, is not included and has to be asked for
        // by id.
        return { 3810, 3031, 3032, 3033, 3034, 3035, 3036 };
    case BLOCK_MEMBERSHIP:
        // The start and end of a membership use the general date columns 3412 and 3413 instead of
        // ids of their own. A view can therefore hold that pair once only, and cannot show a
        // second period next to it through these ids.
        return { 3160, 3412, 3413, 3163, 3164 };
    case BLOCK_NAME:
        // Here the id order is already the wanted order, from the prefix to the letter opening,
        // and the block takes every id from 3100 to 3107.
        return { 3100, 3101, 3102, 3103, 3104, 3105, 3106, 3107 };
    case BLOCK_OPERA:
        // The short set for a work, led by the ISBN and the title. It takes 3057, the location,
        // from the general columns, and the publication year 3324, which is a number and not a
        // date.
        return { 3335, 3305, 3306, 3307, 3308, 3323, 3331, 3326, 3057, 3324, 3329, 3333, 3310 };
    case BLOCK_OPERA_COMPLETE:
        // Despite the name this is not a superset of BLOCK_OPERA: the title 3305, the author 3307
        // and the ISBN 3335, among others, are only in that one. The two are meant to be joined by
        // adding both; they share 3308, 3310 and 3329, so 13 and 15 ids give 25 different ones.
        // This list has the full publication date 3325 where the short one has the year.
        return { 3308, 3309, 3310, 3311, 3320, 3321, 3322, 3327, 3328, 3329, 3325, 3334, 3344, 3330, 3336 };
    case BLOCK_ORGANISATION:
        return { 3155, 3156, 3157, 3158, 3159 };
    case BLOCK_ROW:
        // Mixes the two catalogues: 100 to 103 come from BaseColumns, while 3011, the kind of
        // contact, comes from the array above. AddColonne chooses the source id by id, so 3011
        // still lands between 100 and 101.
        return { 100, 3011, 101, 102, 103, 3048 };
    case BLOCK_GOOGLE:
        // The identifier comes first and the flag that excludes a row from synchronization, 3700,
        // last. The last update, 3701, is of the type TVC_DATAORA, unlike the plain dates of the
        // other blocks.
        return { 3702, 3701, 3703, 3704, 3700 };
    default:
        // A value without a case gives an empty list instead of an error. Passed on to AddColonne,
        // it leaves the view unchanged, so the caller sees no difference from a block whose
        // columns were all there already.
        return {};
    }
}
