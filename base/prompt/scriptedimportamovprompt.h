#pragma once

#include "base/prompt/iimportamovprompt.h"

#include <QList>

#include <functional>

// Answers "Import to accounting" from a script given beforehand, in order,
// and records what each request offered. A request beyond the script is
// answered as cancelled. For tests and runs without a user.
class ScriptedImportaMovPrompt : public IImportaMovPrompt
{
public:
    using Scelta = std::function<void(ParametriDlgCC&)>;

    // Accepted, after the choice has changed the options.
    void AggiungiAccetta(Scelta scelta = Scelta());
    void AggiungiAnnulla();

    const QList<Offerta>& Richieste() const { return requests; }
    int RisposteRimaste() const { return script.size(); }

    bool ImportaMov(KivAction* engine, ParametriDlgCC& params, const Offerta& offerta,
        QWidget* parent) override;

    // The other imports' options take their answers from the same script.
    const QList<QPair<Opzioni, Liste>>& RichiesteOpzioni() const { return optionRequests; }
    bool ImportaOpzioni(
        Opzioni tipo, KivAction*, ParametriDlgCC& params, const Liste& liste, QWidget*) override
    {
        optionRequests.append(qMakePair(tipo, liste));
        if (script.isEmpty())
            return false;
        const Answer risposta = script.takeFirst();
        if (risposta.accept && risposta.scelta)
            risposta.scelta(params);
        return risposta.accept;
    }

private:
    struct Answer
    {
        bool accept = false;
        Scelta scelta;
    };

    QList<Answer> script;
    QList<Offerta> requests;
    QList<QPair<Opzioni, Liste>> optionRequests;
};
