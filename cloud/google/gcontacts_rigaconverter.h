#pragma once

#include <QDomElement>
#include <QList>
#include <QString>

class RigaList;
class TipoRiga;

// One contact row of an address book to and from one contact entry of the
// contacts service (Atom entries, matched by their literal prefixed names).
// Only static functions: no state, no messages, no requests.
class GContacts_RigaConverter
{
public:
    // Field numbers the synchronisation reads or writes.
    enum Ncd : int {
        NcdRowId = 100,
        NcdNotes = 103,
        NcdArchivedDate = 200,
        NcdRowBelongTo = 3031,
        NcdLanguage = 3052,
        NcdNamePrefix = 3100,
        NcdFirstName = 3101,
        NcdMiddleName = 3102,
        NcdFamilyName = 3103,
        NcdNameSuffix = 3104,
        NcdNickname = 3105,
        NcdNameInitials = 3106,
        NcdLetterStart = 3107,
        NcdGender = 3121,
        NcdPartner = 3128,
        NcdPaternity = 3129,
        NcdDateOfBirth = 3131,
        NcdHobby = 3143,
        NcdOrganisationName = 3155,
        NcdOrganisationUnit = 3156,
        NcdOrganisationTitle = 3157,
        NcdOrganisationRole = 3158,
        NcdPhoneMain = 3180,
        NcdPhoneHome = 3181,
        NcdPhoneWork = 3182,
        NcdPhoneMobile = 3183,
        NcdPhoneOther = 3184,
        NcdFax = 3186,
        NcdEmailHome = 3187,
        NcdEmailWork = 3188,
        NcdEmailOther = 3189,
        NcdWebsite = 3191,
        NcdFacebook = 3192,
        NcdTwitter = 3193,
        NcdPOBox = 3241,
        NcdAddressExtra = 3242,
        NcdStreet = 3243,
        NcdLocality = 3244,
        NcdRegion = 3245,
        NcdPostalCode = 3246,
        NcdCountry = 3247,
        NcdCountryCode = 3248,
        NcdGoogleNotSynchronized = 3700,
        NcdGoogleLastUpdate = 3701,
        NcdGoogleId = 3702,
        NcdGoogleEtag = 3703,
        NcdGoogleXml = 3704,
        NcdGroupsId = 3810,
    };
    // Notes fields of a row being sent: the send mark and the change type.
    static constexpr int NcdNotesSendMark = 100;
    static constexpr int NcdNotesChangeType = 101;

    static const QString& NsGd();
    static const QString& NsAtom();
    static const QString& NsContacts();
    static const QString& NsBatch();
    static const QString& NsOpenSearch();
    // The name of the program's own extended property on an entry.
    static const QString& ExtendedPropertyName();
    // An element serialised with no added white space at all.
    static QString ElementToString(const QDomElement& element);

    static QList<int> GetListNcd();
    static void RigaSetValue(TipoRiga& row, int ncd, const QString& value);
    static QDomElement GetPrimaryElement(
        const QDomElement& element, const QString& name, const QString& rel, bool noFallback);
    static QDomElement XmlReplaceValue(
        const QString& name, const QString& value, QDomElement parent, bool skipBlank);
    static QDomElement GetExtendedProperties(const QDomElement& entry);
    static void FillExtendedProperties(const QDomElement& entry, TipoRiga& row);
    static void XmlSetExtendedProperties(QDomElement entry, const TipoRiga& row);

    // Reading.
    static TipoRiga XmlToRiga(const QDomElement& entry, const RigaList& groups);
    // The synchronised columns whose local value differs from what the
    // stored copy of the contact gives when read again.
    static QList<int> GetDirtyNcd(const TipoRiga& local, const RigaList& groups);

    // Writing: starts from the stored copy so that what has no column goes
    // back unchanged.
    static QDomElement RigaToXml(const TipoRiga& row, const RigaList& groups, bool batch);
    static bool XmlSetBatchInfo(QDomElement entry, const TipoRiga& row);
    static void XmlAppendAttributeValue(QDomElement parent, const QString& name,
        const QString& attribute, const QString& list, const QString& rel, const QString& label);
    static void XmlAppendElementValue(QDomElement parent, const QString& name,
        const QString& list, const QString& rel, const QString& label);
    static void XmlRemoveByNameAndAttribute(QDomElement parent, const QString& name,
        const QString& attribute, const QStringList& values);
    // Sets one attribute of a single web detail, creating the element (with
    // its rel) when there is none; a blank value removes the element.
    static void XmlSetWebDetail(QDomElement parent, QDomElement& element, const QString& name,
        const QString& rel, const QString& attribute, const QString& value);

private:
    static void FillGroupMembership(const QDomElement& entry, TipoRiga& row, const RigaList& groups);
    static void FillHomepages(const QDomElement& entry, TipoRiga& row);
    static void FillLanguages(const QDomElement& entry, TipoRiga& row);
    static void FillMails(const QDomElement& entry, TipoRiga& row);
    static void FillName(const QDomElement& entry, TipoRiga& row);
    static void FillOrganisation(const QDomElement& entry, TipoRiga& row);
    static void FillPartners(const QDomElement& entry, TipoRiga& row);
    static void FillPhones(const QDomElement& entry, TipoRiga& row);
    static void FillPostalAddress(const QDomElement& entry, TipoRiga& row);

    static void XmlSetBirthday(QDomElement entry, const TipoRiga& row);
    static void XmlSetGender(QDomElement entry, const TipoRiga& row);
    static void XmlSetGroups(QDomElement entry, const TipoRiga& row, const RigaList& groups);
    static void XmlSetHomepages(QDomElement entry, const TipoRiga& row);
    static void XmlSetLanguages(QDomElement entry, const TipoRiga& row);
    static void XmlSetMails(QDomElement entry, const TipoRiga& row);
    static void XmlSetName(QDomElement entry, const TipoRiga& row);
    static void XmlSetOrganisation(QDomElement entry, const TipoRiga& row);
    static void XmlSetPartners(QDomElement entry, const TipoRiga& row);
    static void XmlSetPhones(QDomElement entry, const TipoRiga& row);
    static void XmlSetPostalAddress(QDomElement entry, const TipoRiga& row);
};
