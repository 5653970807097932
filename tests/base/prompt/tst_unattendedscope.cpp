#include "base/prompt/iuserprompt.h"
#include "base/prompt/scripteduserprompt.h"
#include "base/prompt/unattendedscope.h"
#include "base/services/appmsg.h"
#include "devtools/testregistry.h"

#include <QScopeGuard>
#include <QTest>

#include <memory>

// Work done for nobody at the screen asks nobody, whatever answerer the
// program has set, and knows whether a question came.
class UnattendedScopeTest : public QObject
{
    Q_OBJECT

private slots:
    void questionsInsideAreCancelledUnasked();
};

void UnattendedScopeTest::questionsInsideAreCancelledUnasked()
{
    auto scripted = std::make_unique<ScriptedUserPrompt>();
    ScriptedUserPrompt* person = scripted.get();
    person->AggiungiPassword(QStringLiteral("secret"));
    IUserPrompt::Set(std::move(scripted));
    const auto restore = qScopeGuard([]() { IUserPrompt::Set(nullptr); });
    QCOMPARE(IUserPrompt::Get(), person);
    QVERIFY(!UnattendedScope::IsActive());
    {
        const UnattendedScope outer;
        QVERIFY(UnattendedScope::IsActive());
        QVERIFY(!outer.questionRefused());
        QString password;
        {
            const UnattendedScope inner;
            QVERIFY(IUserPrompt::Get() != person);
            QVERIFY(!IUserPrompt::Get()->InputPassword(password));
            QVERIFY(inner.questionRefused());
        }
        // The outer scope saw the question too, and is still in force.
        QVERIFY(outer.questionRefused());
        QVERIFY(UnattendedScope::IsActive());
        QCOMPARE(IUserPrompt::Get()->Question(AppMsg(AppMsg::UINIONECOPIADATIBASE, -1)),
            IUserPrompt::RispostaCancel);
        QVERIFY(password.isEmpty());
        // Each scope names the questions it saw; a password has no text.
        QCOMPARE(outer.refusedQuestions(),
            QStringList({ QString(), QString(AppMsg(AppMsg::UINIONECOPIADATIBASE, -1)) }));
    }
    QVERIFY(!UnattendedScope::IsActive());
    QVERIFY(person->Domande().isEmpty());
    // Outside, the person at the screen is asked again.
    QCOMPARE(IUserPrompt::Get(), person);
    const UnattendedScope later;
    QVERIFY(!later.questionRefused());
    QVERIFY(later.refusedQuestions().isEmpty());
}

KIVARA_REGISTER_TEST(UnattendedScopeTest)
#include "tst_unattendedscope.moc"
