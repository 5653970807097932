/*
 * Tests how a KivCartella stores and checks its password. Clear text handed to SetDatiBase()
 * becomes an argon2id verifier, while a value written straight into the base data field stays as
 * given. TestaPassword() takes the entry as its argument or, when that is empty and a password is
 * set, from the scripted prompt, and reports failures to the test's own MsgMgr. The message list
 * is made anew for each test function, so message counts start at zero.
 */
#include "base/document/kivcartella.h"
#include "base/prompt/opzionicreacartella.h"
#include "base/prompt/scripteduserprompt.h"
#include "base/services/appmsg.h"
#include "base/services/msgmgr.h"
#include "base/tables/kdtabdati.h"
#include "devtools/testregistry.h"
#include "tests/support/scopedmanagers.h"

#include <QTest>

#include <memory>

namespace {

OpzioniCreaCartella options()
{
    OpzioniCreaCartella o(CartellaAppDes(600, 100, 100));
    o.lingua = QLocale::c();
    return o;
}

// Goes through a copy and SetDatiBase(), because that call is what turns clear text into a
// verifier. Tests that need a particular stored value write to GetDatiBase().password instead.
void setPassword(KivCartella& doc, const QString& password)
{
    DatiBaseCartella dati = doc.GetDatiBase();
    dati.password = password;
    doc.SetDatiBase(dati, nullptr);
}

} // namespace

// Checks passwords with a scripted user and a message list of its own.
class KivCartellaPasswordTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void withoutPassword();
    void givenPasswordIgnoresCase_data();
    void givenPasswordIgnoresCase();
    void dialogAttempts_data();
    void dialogAttempts();
    void storedOnlyAsVerifier();
    void olderClearValueBecomesVerifier();
    void emptyPasswordRemovesIt();

private:
    QStringList messageSources() const;
    ScriptedUserPrompt* installScript();

    // Declared before managers so that it is destroyed after it, as managers is handed its raw
    // pointer.
    std::unique_ptr<MsgMgr> messages;
    ScopedManagers managers;
    // Made once: every verifier costs a deliberately slow hash.
    QString secretVerifier;
};

// Qt Test runs this once before the first init(), so messages is still null here. The password is
// given in upper case, and givenPasswordIgnoresCase() tries other spellings against this one
// verifier.
void KivCartellaPasswordTest::initTestCase()
{
    KivCartella doc(options());
    setPassword(doc, QStringLiteral("S3CRET PASS"));
    secretVerifier = doc.GetDatiBase().password;
}

void KivCartellaPasswordTest::init()
{
    messages = std::make_unique<MsgMgr>();
    messages->SetTestMode(true);
    managers.set(messages.get());
}

// Qt Test calls this even after a failed check. The managers are restored before the message list
// is destroyed, since they were given its raw pointer.
void KivCartellaPasswordTest::cleanup()
{
    IUserPrompt::Set(nullptr);
    managers.restore();
    messages.reset();
}

QStringList KivCartellaPasswordTest::messageSources() const
{
    QStringList out;
    for (const TipoMessaggio& m : messages->GetListaMessaggi())
        out.append(m.testo);
    return out;
}

// IUserPrompt takes ownership of the script. The returned pointer is borrowed: callers may query
// it until cleanup() replaces the prompt, but must not delete it.
ScriptedUserPrompt* KivCartellaPasswordTest::installScript()
{
    auto* script = new ScriptedUserPrompt;
    IUserPrompt::Set(std::unique_ptr<IUserPrompt>(script));
    return script;
}

void KivCartellaPasswordTest::withoutPassword()
{
    ScriptedUserPrompt* script = installScript();
    KivCartella doc(options());
    // An empty entry matches a document without password. A non-empty one is refused with a single
    // message, and neither case opens a dialog.
    QVERIFY(doc.TestaPassword(QString()));
    QVERIFY(script->Domande().isEmpty());
    QVERIFY(messageSources().isEmpty());
    QVERIFY(!doc.TestaPassword(QStringLiteral("secret")));
    QVERIFY(script->Domande().isEmpty());
    QCOMPARE(messageSources(), QStringList { QString(AppMsg(AppMsg::ERR_PASSWORDERRATA, -1)) });
}

void KivCartellaPasswordTest::givenPasswordIgnoresCase_data()
{
    QTest::addColumn<QString>("given");
    QTest::addColumn<bool>("expected");
    QTest::newRow("lower") << "s3cret pass" << true;
    QTest::newRow("upper") << "S3CRET PASS" << true;
    QTest::newRow("mixed") << "S3cReT pAsS" << true;
    QTest::newRow("other") << "s3cret pas" << false;
    // Ignoring case does not extend to accents: é is not taken for e.
    QTest::newRow("accented") << QString::fromUtf8("s3crét pass") << false;
}

void KivCartellaPasswordTest::givenPasswordIgnoresCase()
{
    QFETCH(QString, given);
    QFETCH(bool, expected);
    ScriptedUserPrompt* script = installScript();
    KivCartella doc(options());
    doc.GetDatiBase().password = secretVerifier;
    QCOMPARE(doc.TestaPassword(given), expected);
    QVERIFY(script->Domande().isEmpty());
    QCOMPARE(messageSources().size(), expected ? 0 : 1);
}

// The column asked counts the dialogs shown, including one that is cancelled. A script that has
// run out of entries answers as a cancel, so one wrong entry and then nothing gives one message
// but two questions.
void KivCartellaPasswordTest::dialogAttempts_data()
{
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<bool>("expected");
    QTest::addColumn<int>("wrongMessages");
    QTest::addColumn<bool>("exhausted");
    QTest::addColumn<int>("asked");
    // The fourth entry would be right but is never asked for, because the third failure ends the
    // attempts.
    QTest::newRow("three wrong") << QStringList { "a", "b", "c", "secret" } << false << 3 << true
                                 << 3;
    QTest::newRow("right at the third")
        << QStringList { "a", "b", "Secret" } << true << 2 << false << 3;
    QTest::newRow("right at once") << QStringList { "SECRET" } << true << 0 << false << 1;
    QTest::newRow("cancel at once") << QStringList {} << false << 0 << false << 1;
    QTest::newRow("cancel after a wrong one") << QStringList { "a" } << false << 1 << false << 2;
}

void KivCartellaPasswordTest::dialogAttempts()
{
    QFETCH(QStringList, entries);
    QFETCH(bool, expected);
    QFETCH(int, wrongMessages);
    QFETCH(bool, exhausted);
    QFETCH(int, asked);
    ScriptedUserPrompt* script = installScript();
    for (const QString& entry : entries)
        script->AggiungiPassword(entry);
    // A value in clear from an earlier version keeps the attempts cheap.
    KivCartella doc(options());
    doc.GetDatiBase().password = QStringLiteral("SECRET");

    QCOMPARE(doc.TestaPassword(QString()), expected);
    QCOMPARE(script->Domande().size(), asked);
    const QString wrong = AppMsg(AppMsg::ERR_PASSWORDERRATA, -1);
    const QString maximum = AppMsg(AppMsg::ERR_PASSWORDESAURITITENTATIVI, -1);
    // The message about exhausted attempts follows the one for the last wrong entry and does not
    // replace it. Three wrong entries thus give four messages; two wrong ones and a right one give
    // two.
    QStringList expectedMessages;
    for (int i = 0; i < wrongMessages; ++i)
        expectedMessages.append(wrong);
    if (exhausted)
        expectedMessages.append(maximum);
    QCOMPARE(messageSources(), expectedMessages);
    // Nothing the user typed reaches the messages.
    for (const TipoMessaggio& m : messages->GetListaMessaggi())
        QVERIFY(m.valore.isEmpty());
}

void KivCartellaPasswordTest::storedOnlyAsVerifier()
{
    KivCartella first(options());
    KivCartella second(options());
    setPassword(first, QStringLiteral("SECRET"));
    setPassword(second, QStringLiteral("SECRET"));
    const QString stored = first.GetDatiBase().password;
    QVERIFY(stored.startsWith(QLatin1String("$argon2id$")));
    QVERIFY(!stored.contains(QLatin1String("SECRET"), Qt::CaseInsensitive));
    // Equal passwords give different stored values, so a match can't be found by comparing stored
    // text and has to go through TestaPassword().
    QVERIFY(stored != second.GetDatiBase().password);

    first.SysKey_CreateUnit();
    first.SysKey_SetSysKeyConValoriVariabili();
    QString key;
    QVERIFY(first.SysKey_GetValue(
        key, QStringLiteral("CARTELLA"), QStringLiteral("DATIBASECARTELLA"), QStringLiteral("PW")));
    QCOMPARE(key, stored);
    QVERIFY(KivCartella::SysKey_IsRiservata(
        QStringLiteral("CARTELLA"), QStringLiteral("DATIBASECARTELLA"), QStringLiteral("PW")));
    QVERIFY(!KivCartella::SysKey_IsRiservata(
        QStringLiteral("CARTELLA"), QStringLiteral("DATIBASECARTELLA"), QStringLiteral("pw")));

    // A verifier handed back unchanged (a copy of the base data) stays.
    setPassword(first, stored);
    // If the verifier were taken for clear text and hashed again, the old password would stop
    // matching.
    QCOMPARE(first.GetDatiBase().password, stored);
    QVERIFY(first.TestaPassword(QStringLiteral("secret")));
}

// A clear value is replaced only by a successful check. A wrong entry must leave it untouched, or
// the right password would no longer match afterwards.
void KivCartellaPasswordTest::olderClearValueBecomesVerifier()
{
    KivCartella doc(options());
    doc.SysKey_CreateUnit();
    doc.GetDatiBase().password = QStringLiteral("OLD PASS");
    QVERIFY(!doc.TestaPassword(QStringLiteral("old pas")));
    QCOMPARE(doc.GetDatiBase().password, QStringLiteral("OLD PASS"));
    QVERIFY(doc.TestaPassword(QStringLiteral("Old Pass")));
    const QString stored = doc.GetDatiBase().password;
    QVERIFY(stored.startsWith(QLatin1String("$argon2id$")));
    // What a save writes into the keys is the verifier.
    doc.SysKey_SetSysKeyConValoriVariabili();
    QString key;
    doc.SysKey_GetValue(
        key, QStringLiteral("CARTELLA"), QStringLiteral("DATIBASECARTELLA"), QStringLiteral("PW"));
    QCOMPARE(key, stored);
    QVERIFY(doc.TestaPassword(QStringLiteral("OLD PASS")));
    QVERIFY(!doc.TestaPassword(QStringLiteral("OLD")));
}

// An empty password must stay empty and not become a verifier of the empty string, or
// TestaPassword() would no longer treat the document as one without password.
void KivCartellaPasswordTest::emptyPasswordRemovesIt()
{
    KivCartella doc(options());
    setPassword(doc, QStringLiteral("SECRET"));
    setPassword(doc, QString());
    QVERIFY(doc.GetDatiBase().password.isEmpty());
    QVERIFY(doc.TestaPassword(QString()));
}

KIVARA_REGISTER_TEST(KivCartellaPasswordTest)
#include "tst_kivcartella_password.moc"
