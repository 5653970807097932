#pragma once

#include "base/document/classelistapreferiti.h"

#include <QString>
#include <QStringList>

class KivCartella;
class KivPairModel;
class ParametriDlgXML;

// The favourites of one dialog or command of a document, as dialogs, menus,
// report creators and commands use them: the list of one id with the
// dialog's description, the default entry and storing with an undo step.
// Holds a reference to its document while it lives. Main thread.
class IPreferiti
{
public:
    // The favourite of a command's default parameters: stored like any
    // other, but no name a user may type.
    static constexpr char ID_PREFERITO_DEFAULT[] = "__default__";
    // The menu entry that resets a command to its default parameters.
    static constexpr char ID_PREFERITO_DEFAULT_RESET[] = "__defaultreset__";

    IPreferiti() = default;
    IPreferiti(KivCartella* cartella, const QString& id, const QString& descrizione);
    IPreferiti(const IPreferiti& other);
    IPreferiti& operator=(const IPreferiti&) = delete;
    virtual ~IPreferiti();

    virtual QString Descrizione() const;
    virtual bool EliminaPreferito(const QString& nome);
    virtual bool EsistePreferito(const QString& nome) const;
    // The text of the default entry; the translated "Composition" when none
    // was set.
    virtual QString GetDescrPreferitoDefault() const;
    virtual int GetLastPageIndex() const;
    // A free name from the proposal, or from the description when the
    // proposal is empty or the default favourite.
    virtual QString GetNomeNuovoPreferito(const QString& proposta) const;
    // Sorted by code units, case counting.
    virtual QStringList GetNomiPreferiti() const;
    virtual bool GetParametriPreferito(ParametriDlgXML& record) const;
    virtual bool GetParametriPreferito(const QString& nome, ParametriDlgXML& record) const;
    // The entries of a menu or combo box: key the name, value the text, one
    // entry marked as default, sorted by text.
    virtual void GetListaPreferiti(KivPairModel& model, bool tutti, bool segnaDialogo) const;
    virtual int GetPreferitiCount() const;
    virtual QString GetPreferitoInUso() const;
    // The system favourite when it exists, else the default favourite.
    virtual QString GetPreferitoDiSistema() const;
    virtual bool ImportaPreferito(IPreferiti& other, const QString& nome, QString nuovoNome);
    virtual bool ParametriModificati() const;
    // Stores the list in the document and announces it; false when nothing
    // changed or there is no document.
    virtual bool Salva(bool conUndo);
    // The same, recorded in a step the caller files with its other changes.
    bool Salva(ContenitoreUndo& comando);
    virtual void SetDescrPreferitoDefault(const QString& testo);
    virtual bool SetPreferitoInUso(const QString& nome);
    virtual bool SetPreferitoDiSistema(const QString& nome);
    virtual void SetLastPageIndex(int indice);
    virtual bool SetParametriPreferito(const ParametriDlgXML& record);
    virtual bool SetParametriPreferito(const QString& nome, const ParametriDlgXML& record);
    virtual bool RinominaPreferito(const QString& vecchio, const QString& nuovo);

    QString Id() const { return id; }

private:
    KivCartella* cartella = nullptr;
    QString id;
    QString descrizione;
    QString descrizioneDefault;
    ClasseListaPreferiti lista;
};
