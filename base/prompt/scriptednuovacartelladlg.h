#pragma once

#include "base/prompt/inuovacartelladlg.h"
#include "base/prompt/opzionicreacartella.h"

#include <QList>

#include <functional>

// Answers the new-document dialogs from a script given beforehand, in order,
// and counts what was asked. A question beyond the script, or of another
// kind than the next answer, is answered as cancelled. For tests and runs
// without a user.
class ScriptedNuovaCartellaDlg : public INuovaCartellaDlg
{
public:
    // The next "Create new file" answer.
    void AggiungiScelta(const Scelta& scelta);
    // The next outline answer: the options are changed by the function.
    void AggiungiImpostazioni(std::function<void(OpzioniCreaCartella&)> modifica);
    void AggiungiAnnulla();

    int RisposteRimaste() const { return script.size(); }
    // The number of example records the last "Create new file" was offered.
    int EsempiOfferti() const { return examplesOffered; }
    // Whether the last outline asked for the language only.
    bool UltimaSoloLingua() const { return lastLanguageOnly; }

    bool CreaNuova(const ListaContCampo& esempi, Scelta& scelta) override;
    bool ImpostazioniNuova(OpzioniCreaCartella& opzioni, bool soloLingua) override;

private:
    enum Tipo { AnswerChoice, AnswerSettings, AnswerCancel };
    struct Answer
    {
        Tipo tipo = AnswerCancel;
        Scelta choice;
        std::function<void(OpzioniCreaCartella&)> edit;
    };

    // True when the next answer is of that kind; a cancel is used up, any
    // other answer stays for a later question.
    bool nextAnswerIs(Tipo tipo);

    QList<Answer> script;
    int examplesOffered = -1;
    bool lastLanguageOnly = false;
};
