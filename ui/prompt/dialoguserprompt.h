/*
 * Lets code without widgets ask the user and wait for the answer. Decisions come back as a bool or
 * an enum of the interface; typed text and chosen keys come back through reference arguments.
 */
#pragma once

#include "base/prompt/iuserprompt.h"

// Asks the user with the program's message boxes and input dialogs, over the
// active window.
class DialogUserPrompt : public IUserPrompt
{
public:
    bool Continue(const QString& testo, bool okDefault) override;
    bool Continue(const TextDef& messaggio, bool okDefault) override;
    bool Continue(const QString& testoPrima, const TextDef& messaggio, bool okDefault) override;
    Risposta Question(const TextDef& messaggio) override;
    bool InputPassword(QString& testo) override;
    bool InputText(const QString& etichetta, QString& valore) override;
    // `chiavi` is replaced by the selected keys on OK and left alone on a cancel.
    bool InputBoxLista(
        const RichiestaLista& richiesta, const ListaContCampo& lista, QStringList& chiavi) override;
    RispostaRecupero Recover(
        const QString& testo, const QString& informativo, const QString& helpId) override;
    void Critical(const QString& testo) override;
    void Information(const QString& testo) override;
    RispostaAbortIgnore AbortIgnore(const QString& titolo, const QString& testo) override;
};
