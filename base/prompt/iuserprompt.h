#pragma once

#include <QString>
#include <QStringList>

#include <memory>

class ListaContCampo;
class TextDef;

// How engines ask the user: a confirmation, a question, a password, a line
// of text or a choice from a list. The user interface answers with its
// dialogs, tests from a script. Only the GUI thread asks. While none is set
// every question is answered as cancelled, so a run without a user never
// waits.
class IUserPrompt
{
public:
    enum Risposta { RispostaCancel = 0, RispostaOk, RispostaYes, RispostaNo };
    // The answers of the recovery question; a closed box cancels.
    enum RispostaRecupero { RecuperoAnnulla = 0, RecuperoNo = 1, RecuperoSi = 2 };
    // The answers of a critical box with Abort and Ignore; a closed box aborts.
    enum RispostaAbortIgnore { AbortIgnoreAbort = 0, AbortIgnoreIgnore = 1 };

    // A choice from a list of records: field 1 the key, field 3 the text shown.
    struct RichiestaLista
    {
        QString messaggio;
        QString helpId;
        bool conTestoInput = true;
        bool selezioneMultipla = false;
    };

    virtual ~IUserPrompt() = default;

    // Ok and Cancel; true only for Ok.
    virtual bool Continue(const QString& testo, bool okDefault) = 0;
    // Ok, Cancel and Help; true only for Ok.
    virtual bool Continue(const TextDef& messaggio, bool okDefault) = 0;
    // The same with a text shown above the message, a file name for instance.
    virtual bool Continue(const QString& testoPrima, const TextDef& messaggio, bool okDefault) = 0;
    // Yes, No, Cancel and Help, Yes as default.
    virtual Risposta Question(const TextDef& messaggio) = 0;
    // A masked field; the text entered only on Ok.
    virtual bool InputPassword(QString& testo) = 0;
    // One line prefilled with `valore`; on Ok the text entered, trimmed.
    virtual bool InputText(const QString& etichetta, QString& valore) = 0;
    // On acceptance the keys of every selected record.
    virtual bool InputBoxLista(
        const RichiestaLista& richiesta, const ListaContCampo& lista, QStringList& chiavi)
        = 0;
    // Recover (the default), Don't recover, Cancel, and Help when a topic is
    // given.
    virtual RispostaRecupero Recover(
        const QString& testo, const QString& informativo, const QString& helpId)
        = 0;
    // A critical message with Ok only.
    virtual void Critical(const QString& testo) = 0;
    // An information message with Ok only; nobody to answer, nothing shown.
    virtual void Information(const QString& /*testo*/) { }
    // A critical box with its own title and the buttons Abort and Ignore,
    // Ignore the default.
    virtual RispostaAbortIgnore AbortIgnore(const QString& titolo, const QString& testo) = 0;

    // Never null: without one set, the answerer that cancels everything.
    static IUserPrompt* Get();
    // Takes ownership; null goes back to cancelling everything.
    static void Set(std::unique_ptr<IUserPrompt> prompt);
};
