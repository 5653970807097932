/*
 * Answers an engine's questions from a queue of typed answers and logs them for later checks. The
 * questions that expect an answer go through nextAnswer, which logs first and then uses up the
 * front answer only if its kind matches. Each method then turns the generic button into its own
 * result, and output arguments are written only on Ok.
 */
#include "base/prompt/scripteduserprompt.h"

#include "system/textdef.h"

void ScriptedUserPrompt::AggiungiPassword(const QString& testo)
{
    Risposta risposta;
    risposta.tipo = TipoPassword;
    risposta.pulsante = RispostaOk;
    risposta.testo = testo;
    script.append(risposta);
}

// The kind is required because a cancel, like other answers, is used up only by a question of its
// own kind.
void ScriptedUserPrompt::AggiungiAnnulla(Tipo tipo)
{
    Risposta risposta;
    risposta.tipo = tipo;
    risposta.pulsante = RispostaCancel;
    script.append(risposta);
}

ScriptedUserPrompt::Risposta ScriptedUserPrompt::nextAnswer(
    Tipo tipo, const QString& messaggio, const QString& dettaglio)
{
    // Logged before the script is checked, so questions that get no scripted answer still appear
    // in Domande.
    questions.append(Domanda { tipo, messaggio, dettaglio });
    // With a password and then a Continue answer queued, a Continue question is cancelled and both
    // stay; the second is reached only after a password question.
    if (script.isEmpty() || script.first().tipo != tipo) {
        Risposta annulla;
        annulla.tipo = tipo;
        return annulla;
    }
    return script.takeFirst();
}

bool ScriptedUserPrompt::Continue(const QString& testo, bool)
{
    return nextAnswer(TipoContinue, testo).pulsante == RispostaOk;
}

bool ScriptedUserPrompt::Continue(const TextDef& messaggio, bool)
{
    return nextAnswer(TipoContinue, messaggio.source()).pulsante == RispostaOk;
}

bool ScriptedUserPrompt::Continue(const QString& testoPrima, const TextDef& messaggio, bool)
{
    return nextAnswer(TipoContinue, messaggio.source(), testoPrima).pulsante == RispostaOk;
}

IUserPrompt::Risposta ScriptedUserPrompt::Question(const TextDef& messaggio)
{
    const IUserPrompt::Risposta pulsante = nextAnswer(TipoQuestion, messaggio.source()).pulsante;
    // A scripted Ok is not a valid answer to this question and counts as Cancel.
    return pulsante == RispostaYes || pulsante == RispostaNo ? pulsante : RispostaCancel;
}

bool ScriptedUserPrompt::InputPassword(QString& testo)
{
    const Risposta risposta = nextAnswer(TipoPassword, QString());
    if (risposta.pulsante != RispostaOk)
        return false;
    testo = risposta.testo;
    return true;
}

bool ScriptedUserPrompt::InputText(const QString& etichetta, QString& valore)
{
    const Risposta risposta = nextAnswer(TipoText, etichetta);
    if (risposta.pulsante != RispostaOk)
        return false;
    // Trimmed as the interface promises, so a scripted "  12 " arrives as "12".
    valore = risposta.testo.trimmed();
    return true;
}

bool ScriptedUserPrompt::InputBoxLista(
    const RichiestaLista& richiesta, const ListaContCampo&, QStringList& chiavi)
{
    const Risposta risposta = nextAnswer(TipoLista, richiesta.messaggio);
    if (risposta.pulsante != RispostaOk)
        return false;
    chiavi = risposta.chiavi;
    return true;
}

IUserPrompt::RispostaRecupero ScriptedUserPrompt::Recover(
    const QString& testo, const QString& informativo, const QString&)
{
    switch (nextAnswer(TipoRecover, testo, informativo).pulsante) {
    case RispostaYes:
        return RecuperoSi;
    case RispostaNo:
        return RecuperoNo;
    default:
        return RecuperoAnnulla;
    }
}

void ScriptedUserPrompt::Critical(const QString& testo)
{
    // Logged directly, without nextAnswer, so an answer queued with this kind would never be used
    // and would hold back those behind it.
    questions.append(Domanda { TipoCritical, testo, QString() });
}

void ScriptedUserPrompt::Information(const QString& testo)
{
    questions.append(Domanda { TipoInformation, testo, QString() });
}

IUserPrompt::RispostaAbortIgnore ScriptedUserPrompt::AbortIgnore(
    const QString& titolo, const QString& testo)
{
    // Only Ok ignores; a scripted Yes aborts like any other button.
    return nextAnswer(TipoAbortIgnore, titolo, testo).pulsante == RispostaOk ? AbortIgnoreIgnore
                                                                            : AbortIgnoreAbort;
}
