#pragma once

#include "base/prompt/iuserprompt.h"

#include <QList>
#include <QString>
#include <QStringList>

// Answers the questions of engines from a script given beforehand, in
// order, and records what was asked (the kind and the untranslated message
// or label; never an entered text). A question beyond the script is
// answered as cancelled. For tests and runs without a user.
class ScriptedUserPrompt : public IUserPrompt
{
public:
    enum Tipo {
        TipoContinue,
        TipoQuestion,
        TipoPassword,
        TipoText,
        TipoLista,
        TipoRecover,
        TipoCritical,
        TipoAbortIgnore,
        TipoInformation
    };

    struct Risposta
    {
        Tipo tipo = TipoContinue;
        // Continue: Ok or Cancel; Question: Yes, No or Cancel; Recover: Yes
        // recovers, No does not, Cancel cancels; AbortIgnore: Ok ignores,
        // Cancel aborts; the dialogs: Ok accepts, Cancel cancels.
        IUserPrompt::Risposta pulsante = RispostaCancel;
        QString testo;
        QStringList chiavi;
    };

    struct Domanda
    {
        Tipo tipo = TipoContinue;
        QString messaggio;
        // The text above a confirmation, or the informative text of the
        // recovery question.
        QString dettaglio;
    };

    void Aggiungi(const Risposta& risposta) { script.append(risposta); }
    void AggiungiPassword(const QString& testo);
    void AggiungiAnnulla(Tipo tipo);

    // What was asked, oldest first.
    const QList<Domanda>& Domande() const { return questions; }
    // Answers not used yet.
    int RisposteRimaste() const { return script.size(); }

    bool Continue(const QString& testo, bool okDefault) override;
    bool Continue(const TextDef& messaggio, bool okDefault) override;
    bool Continue(const QString& testoPrima, const TextDef& messaggio, bool okDefault) override;
    IUserPrompt::Risposta Question(const TextDef& messaggio) override;
    bool InputPassword(QString& testo) override;
    bool InputText(const QString& etichetta, QString& valore) override;
    bool InputBoxLista(
        const RichiestaLista& richiesta, const ListaContCampo& lista, QStringList& chiavi) override;
    RispostaRecupero Recover(
        const QString& testo, const QString& informativo, const QString& helpId) override;
    // Recorded only: it takes no answer from the script.
    void Critical(const QString& testo) override;
    void Information(const QString& testo) override;
    // Recorded with the title as the message and the text as the detail.
    RispostaAbortIgnore AbortIgnore(const QString& titolo, const QString& testo) override;

private:
    // The next answer when it is of that kind; otherwise a cancel, and the
    // script stays where it is.
    Risposta nextAnswer(Tipo tipo, const QString& messaggio, const QString& dettaglio = QString());

    QList<Risposta> script;
    QList<Domanda> questions;
};
