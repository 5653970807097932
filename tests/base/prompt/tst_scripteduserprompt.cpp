/*
 * Runs a prompt that takes its answers from a queue filled beforehand, so that code asking
 * questions can be tested with nobody at the screen. One test queues five answers and asks five
 * questions in the matching order, then reads the record of what was asked. The other asks for a
 * kind of answer that is not at the head of the queue.
 */
#include "base/prompt/scripteduserprompt.h"
#include "base/services/appmsg.h"
#include "base/values/listacontcampo.h"
#include "devtools/testregistry.h"

#include <QTest>

class ScriptedUserPromptTest : public QObject
{
    Q_OBJECT

private slots:
    void answersInOrderAndRecordsQuestions();
    void outOfStepAnswerIsACancel();
};

void ScriptedUserPromptTest::answersInOrderAndRecordsQuestions()
{
    ScriptedUserPrompt script;
    ScriptedUserPrompt::Risposta ok;
    ok.tipo = ScriptedUserPrompt::TipoContinue;
    ok.pulsante = IUserPrompt::RispostaOk;
    script.Aggiungi(ok);
    ScriptedUserPrompt::Risposta no;
    no.tipo = ScriptedUserPrompt::TipoQuestion;
    no.pulsante = IUserPrompt::RispostaNo;
    script.Aggiungi(no);
    ScriptedUserPrompt::Risposta text;
    text.tipo = ScriptedUserPrompt::TipoText;
    text.pulsante = IUserPrompt::RispostaOk;
    // The blanks matter: InputText below has to hand back "Budget", so the scripted text reaches
    // the caller trimmed.
    text.testo = QStringLiteral("  Budget  ");
    script.Aggiungi(text);
    ScriptedUserPrompt::Risposta list;
    list.tipo = ScriptedUserPrompt::TipoLista;
    list.pulsante = IUserPrompt::RispostaOk;
    list.chiavi = QStringList { "20001" };
    script.Aggiungi(list);
    script.AggiungiPassword(QStringLiteral("secret"));

    QVERIFY(script.Continue(AppMsg(AppMsg::NESSUNUNDODOPO, -1), true));
    QCOMPARE(script.Question(AppMsg(AppMsg::UINIONECOPIADATIBASE, -1)), IUserPrompt::RispostaNo);
    QString value;
    QVERIFY(script.InputText(QStringLiteral("Table name"), value));
    QCOMPARE(value, QStringLiteral("Budget"));
    QStringList keys;
    IUserPrompt::RichiestaLista richiesta;
    richiesta.messaggio = QStringLiteral("Remove table");
    QVERIFY(script.InputBoxLista(richiesta, ListaContCampo(), keys));
    QCOMPARE(keys, QStringList { "20001" });
    QString password;
    QVERIFY(script.InputPassword(password));
    QCOMPARE(password, QStringLiteral("secret"));
    // Five answers were queued and five questions asked, so each question used up exactly one.
    QCOMPARE(script.RisposteRimaste(), 0);

    const QList<ScriptedUserPrompt::Domanda>& asked = script.Domande();
    QCOMPARE(asked.size(), 5);
    QCOMPARE(asked.at(0).messaggio, AppMsg(AppMsg::NESSUNUNDODOPO, -1).source());
    QCOMPARE(asked.at(2).messaggio, QStringLiteral("Table name"));
    QCOMPARE(asked.at(3).messaggio, QStringLiteral("Remove table"));
    QCOMPARE(asked.at(4).tipo, ScriptedUserPrompt::TipoPassword);
    // The password question is recorded by kind only, with no message.
    QVERIFY(asked.at(4).messaggio.isEmpty());
    // Beyond the script every question is cancelled.
    QVERIFY(!script.InputPassword(password));
    // A cancelled question leaves the caller's variable as it was.
    QCOMPARE(password, QStringLiteral("secret"));
}

void ScriptedUserPromptTest::outOfStepAnswerIsACancel()
{
    ScriptedUserPrompt script;
    script.AggiungiPassword(QStringLiteral("secret"));
    QCOMPARE(
        script.Question(AppMsg(AppMsg::UINIONECOPIADATIBASE, -1)), IUserPrompt::RispostaCancel);
    QVERIFY(!script.Continue(AppMsg(AppMsg::NESSUNUNDODOPO, -1), true));
    // Two refused questions have not used up the password. A mismatch leaves the answer at the
    // head of the queue, which is why the InputPassword call below still succeeds.
    QCOMPARE(script.RisposteRimaste(), 1);
    QString password;
    QVERIFY(script.InputPassword(password));
}

KIVARA_REGISTER_TEST(ScriptedUserPromptTest)
#include "tst_scripteduserprompt.moc"
