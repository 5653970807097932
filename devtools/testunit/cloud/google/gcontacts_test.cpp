#include "devtools/testunit/cloud/google/gcontacts_test.h"

#include "base/document/kivcartella.h"
#include "base/prompt/opzionicreacartella.h"
#include "base/tables/kdtabdati.h"
#include "base/tables/rigalist.h"
#include "cloud/google/gcontacts_rigaconverter.h"
#include "cloud/google/gcontacts_tabmanager.h"
#include "cloud/google/gcontactsconnections.h"
#include "cloud/google/googleoauth2.h"
#include "cloud/google/googletestlogin.h"
#include "devtools/testregistry.h"
#include "kivapp/flex/fcontacts.h"

#include <QDomDocument>
#include <QEventLoop>
#include <QTest>
#include <QTimer>

using Conv = GContacts_RigaConverter;

GoogleThread::GoogleThread() = default;

GoogleThread::~GoogleThread()
{
    // The manager goes with the document's engine.
    document.RilasciaCartella();
}

void GoogleThread::initialize()
{
    OpzioniCreaCartella options(CartellaAppDes(400, 120, 100));
    KivCartella* kivCartella = document.CreaNuova(options);
    QVERIFY(kivCartella);
    auto* contacts = qobject_cast<FContacts*>(kivCartella->GetKivAction());
    QVERIFY(contacts);
    KDTabDati* tabContacts = kivCartella->GetTabDati(FContacts::IdContacts);
    QVERIFY(tabContacts);
    KDTabDati* tabGroups = kivCartella->GetTabDati(FContacts::IdGroups);
    QVERIFY(tabGroups);
    // The test account's address signs in with the test login at once.
    auto* tabManager = new GContacts_TabManager(tabContacts, tabGroups, GoogleTestLogin::Account());
    // An unattended run has nobody to close a message box: errors go to the
    // log.
    tabManager->SetErrorsShown(false);
    connect(tabManager, &GContacts_TabManager::sigError, this, [this](const QString& error) {
        errors << error;
        qWarning("%s", qPrintable(error));
    });
    contacts->SetContactsSync(tabManager);
    manager = tabManager;
    QVERIFY(tabManager);
    tabContacts->GetRigheMap(RigaList::ListaBase)->clear();
    connect(manager, &IContactsSync::Finished, this, &GoogleThread::operationFinished,
        Qt::DirectConnection);
    groups = tabGroups;
    contactsTable = tabContacts;
}

TipoRiga GoogleThread::creaRiga(bool service) const
{
    TipoRiga row;
    const QList<QPair<int, const char*>> common = {
        { 3242, "CD_ADDRESS_EXTRA" },
        { 3244, "CD_ADDRESS_LOCALITY" },
        { 3241, "CD_ADDRESS_POBOX" },
        { 3246, "CD_ADDRESS_POSTALCODE" },
        { 3245, "CD_ADDRESS_REGION" },
        { 3243, "CD_ADDRESS_STREET" },
        { 3186, "CD_COMMUNICATION_FAX1;CD_COMMUNICATION_FAX2" },
        { 3181, "CD_COMMUNICATION_PHONE_HOME1;CD_COMMUNICATION_PHONE_HOME2" },
        { 3180,
            "CD_COMMUNICATION_PHONE_MAIN;CD_COMMUNICATION_PHONE_MAIN2;CD_COMMUNICATION_PHONE_"
            "MAIN3" },
        { 3183,
            "CD_COMMUNICATION_PHONE_MOBILE1;CD_COMMUNICATION_PHONE_MOBILE2;CD_COMMUNICATION_PHONE_"
            "MOBILE3" },
        { 3184, "CD_COMMUNICATION_PHONE_OTHER1;CD_COMMUNICATION_PHONE_OTHER2" },
        { 3182,
            "CD_COMMUNICATION_PHONE_WORK1;CD_COMMUNICATION_PHONE_WORK2;CD_COMMUNICATION_PHONE_"
            "WORk3" },
        { 3191, "CD_COMMUNICATION_URL1;CD_COMMUNICATION_URL2" },
        { 3193, "TWITTER1;TWITTER2" },
        { 3192, "FACEBOOK1;FACEBOOK2" },
        { 3131, "19800101" },
        { 3121, "m" },
        { 3128, "CD_CONTACT_PARTNER" },
        { 3129, "CD_CONTACT_PATERNITY" },
        { 3031, "CD_GROUPING_BELONGTO1" },
        { 3100, "CD_NAME_PREFIX" },
        { 3103, "CD_NAME_FAMILYNAME" },
        { 3101, "CD_NAME_FIRSTNAME" },
        { 3106, "CD_NAME_INITIALS" },
        { 3102, "CD_NAME_MIDDLENAME" },
        { 3105, "CD_NAME_NICKNAME" },
        { 3107, "CD_LETTER_START" },
        { 3104, "CD_NAME_SUFFIX" },
        { 3155, "CD_ORGANISATION_NAME" },
        { 3158, "CD_ORGANISATION_ROLE" },
        { 3157, "CD_ORGANISATION_TITLE" },
        { 3156, "CD_ORGANISATION_UNIT" },
        { 100, "CD_ROW_ID" },
        { 103, "CD_ROW_NOTES" },
        { 3143, "CD_CONTACT_HOBBY" },
    };
    for (const auto& field : common)
        row.CampoDatiSet(field.first, QString::fromLatin1(field.second));
    if (service) {
        row.CampoDatiSet(3247, QStringLiteral("Switzerland"));
        row.CampoDatiSet(3248, QStringLiteral("CH"));
        row.CampoDatiSet(
            3187, QStringLiteral("home1@example.org;home2@example.org;home3@example.org"));
        row.CampoDatiSet(3188, QStringLiteral("work1@example.org;work2@example.org"));
        row.CampoDatiSet(
            3189, QStringLiteral("Club:club@example.org;other@example.org;Team:team@example.org"));
        row.CampoDatiSet(3052, QStringLiteral("Italian"));
        row.CampoDatiSet(3700, QString());
    } else {
        row.CampoDatiSet(3247, QStringLiteral("CD_ADDRESS_COUNTRY"));
        row.CampoDatiSet(3248, QStringLiteral("CD_ADDRESS_COUNTRY_CODE"));
        row.CampoDatiSet(3187, QStringLiteral("CD_COMMUNICATION_EMAIL_HOME"));
        row.CampoDatiSet(3188, QStringLiteral("CD_COMMUNICATION_EMAIL_WORK"));
        row.CampoDatiSet(3189, QStringLiteral("CD_COMMUNICATION_EMAIL_OTHER"));
        row.CampoDatiSet(3052, QStringLiteral("CD_GENERAL_LANGUAGE"));
        row.CampoDatiSet(3702, QStringLiteral("CD_GOOGLE_ID"));
        row.CampoDatiSet(3703, QStringLiteral("CD_GOOGLE_ETAG"));
    }
    row.CampoDatiSet(3810, QStringLiteral("CD_JOIN_CONTACTS_GROUPS"));
    return row;
}

TipoRiga GoogleThread::getCurrentSyncRiga() const
{
    if (!contactsTable)
        return TipoRiga();
    const RigaList& rows = *contactsTable->GetRigheMap(RigaList::ListaBase);
    return rows.count() > 0 ? *rows.at(rows.count() - 1) : TipoRiga();
}

RigaList GoogleThread::GroupRows() const
{
    return groups ? *groups->GetRigheMap(RigaList::ListaBase) : RigaList();
}

bool GoogleThread::run(int timeoutMs)
{
    if (!contactsTable)
        initialize();
    if (!contactsTable)
        return false;
    RigaList& rows = *contactsTable->GetRigheMap(RigaList::ListaBase);
    finished = false;
    switch (operation) {
    case 0:
        rows.clear();
        groups->GetRigheMap(RigaList::ListaBase)->clear();
        manager->StartCompleteDownload();
        break;
    case 1:
    case 3:
        if (operation == 1)
            rows.clear();
        rows.AddRiga(creaRiga(true), true);
        manager->StartSend(false);
        break;
    case 2: {
        const int last = rows.count() - 1;
        if (last >= 0) {
            for (int ncd : Conv::GetListNcd())
                rows.CampoDatiSet(last, ncd, QString());
            rows.CampoDatiSet(last, Conv::NcdFirstName, QStringLiteral("Name Updated"));
        }
        manager->StartSend(false);
        break;
    }
    case 4:
        manager->DeleteAll();
        break;
    default:
        // Nothing starts: the wait lasts until it is ended.
        break;
    }
    if (finished)
        return true;
    QEventLoop waiting;
    QTimer limit;
    limit.setSingleShot(true);
    limit.setTimerType(Qt::PreciseTimer);
    connect(&limit, &QTimer::timeout, &waiting, &QEventLoop::quit);
    limit.start(timeoutMs);
    loop = &waiting;
    waiting.exec();
    loop = nullptr;
    return finished;
}

void GoogleThread::operationFinished()
{
    finished = true;
    if (loop)
        loop->quit();
}

TestGContacts::TestGContacts(QObject* parent)
    : QObject(parent)
{
}

TestGContacts::~TestGContacts() = default;

QString TestGContacts::CheckRiga(const TipoRiga& first, const TipoRiga& second)
{
    for (int ncd : Conv::GetListNcd()) {
        const QString value = first.CampoDatiGetString(ncd);
        if (value != second.CampoDatiGetString(ncd))
            return value + QStringLiteral(" at element ") + QString::number(ncd);
    }
    return QString();
}

QString TestGContacts::CheckRigaFromXmlContent(const QString& xml, const TipoRiga& row) const
{
    QDomDocument doc;
    doc.setContent(xml, false);
    const TipoRiga converted = Conv::XmlToRiga(doc.documentElement(), thread.GroupRows());
    return CheckRiga(converted, row);
}

void TestGContacts::TestRigaConverter()
{
    RigaList groupsList;
    TipoRiga group;
    group.CampoDatiSet(3704, QStringLiteral("<feed></entry></feed>"));
    group.CampoDatiSet(100, QStringLiteral("CD_JOIN_CONTACTS_GROUPS"));
    group.CampoDatiSet(3702, QStringLiteral("gId1"));
    groupsList.AddRiga(group, true);
    const TipoRiga rigaPrima = thread.creaRiga(false);
    const QList<int> usedIds = Conv::GetListNcd();
    for (int i = 0; i < usedIds.size(); ++i)
        QVERIFY(!rigaPrima.CampoDatiGetString(usedIds.at(i)).isEmpty());
    const QDomElement entry = Conv::RigaToXml(rigaPrima, groupsList, false);
    const TipoRiga rigaDopo = Conv::XmlToRiga(entry, groupsList);
    for (int i = 0; i < usedIds.size(); ++i)
        QCOMPARE(rigaPrima.CampoDatiGetString(usedIds.at(i)),
            rigaDopo.CampoDatiGetString(usedIds.at(i)));
}

void TestGContacts::TestConnectivity()
{
    if (GContactsConnections::ContactsAddress().isEmpty()
        || !GoogleOAuth2::ReadDeployment().isValid() || GoogleTestLogin::Account().isEmpty())
        QSKIP("No contacts service and test account are set up.");
    QString loginError;
    if (GoogleTestLogin::RefreshToken(&loginError).isEmpty())
        QSKIP(qPrintable(loginError));

    auto start = [this](int code) {
        thread.setOperation(code);
        return thread.run();
    };
    bool done = start(0);
    QVERIFY(done);
    QTest::qWait(1000);
    done = start(4);
    QVERIFY(done);
    QTest::qWait(2000);
    done = start(3);
    QVERIFY(done);
    QTest::qWait(1000);
    const TipoRiga sent = thread.getCurrentSyncRiga();
    const QString xml = sent.CampoDatiGetString(Conv::NcdGoogleXml);
    QVERIFY(!xml.isEmpty());
    QString check = CheckRigaFromXmlContent(xml, sent);
    if (!check.isEmpty()) {
        const QString EmptyString;
        check.prepend(QStringLiteral("Sending error: "));
        QCOMPARE(check, EmptyString);
    }

    done = start(2);
    QVERIFY(done);
    QTest::qWait(1000);
    const TipoRiga updated = thread.getCurrentSyncRiga();
    done = start(0);
    QVERIFY(done);
    QTest::qWait(1000);
    const TipoRiga downloaded = thread.getCurrentSyncRiga();
    check = CheckRiga(downloaded, updated);
    if (!check.isEmpty()) {
        const QString EmptyString;
        check.prepend(QStringLiteral("Update and Download don't match: "));
        QCOMPARE(check, EmptyString);
    }

    done = start(4);
    QVERIFY(done);
    QTest::qWait(2000);
    done = start(0);
    QVERIFY(done);
}

KIVARA_REGISTER_SELFTEST(TestGContacts)
