#pragma once

#include <QDomDocument>
#include <QDomElement>
#include <QString>
#include <QStringList>

class ContenitoreUndo;
class KivCartella;
class ListaContCampo;
class ParametriDlgXML;
class TextDef;

// The favourites of one dialog or command: named parameter records kept as
// one XML document, with the favourite in use, the system favourite, the
// predefined favourite and the dialog page shown last. Everything changes in
// memory until the list is stored. Copies share the XML tree. Main thread.
class ClasseListaPreferiti
{
public:
    enum eNuovoNome {
        nuovoNomeStandard = 0,
        nuovoNomeUltimoUsato = 1,
        nuovoNomeDiSistema = 2,
    };
    // The element renamed by RinominaElemento: the section, group and
    // account references of report rows inside stored records.
    enum eOggettoRinomina {
        rinominaSezione = 0,
        rinominaGruppo = 1,
        rinominaConto = 2,
    };

    ClasseListaPreferiti() = default;
    // The list stored in the document under the id; an empty list without
    // a document. A stored text that cannot be read is reported.
    ClasseListaPreferiti(KivCartella* cartella, const QString& id);

    // Reads the stored form: UTF-8 bytes, one character per byte. A text
    // that is not a favourites list gives an empty list; GetErroreLettura
    // then says why.
    void FromString(const QString& testo);
    // Refreshes the trailing name and page elements, then writes the
    // stored form; a list without root gets an empty one first.
    QString ToString();
    // Empty when the last text read was a favourites list (or empty).
    QString GetErroreLettura() const { return erroreLettura; }

    QDomNode GetPreferito(const QString& nome) const;
    QStringList GetListaPreferitiContenuti() const;
    // Blanks around the name do not count; an empty name never exists.
    bool EsistePreferito(const QString& nome) const;
    QDomNode GetParametriDelPreferito(const QString& nome) const;
    // Resets the record, then gives it the favourite's stored values; false,
    // the record at its defaults, when there is no such favourite.
    bool ImpostaFavorito(const QString& nome, ParametriDlgXML& record) const;
    QString GetDescrizionePreferito(const QString& nome) const;
    bool GetApriDialogoPreferito(const QString& nome) const;
    bool GetSoloLetturaPreferito(const QString& nome) const;
    // A name no favourite bears: the proposal, else the proposal followed by
    // a blank and 2, 3 and so on. An empty proposal means the standard name.
    QString GetNomeNuovoPreferito(eNuovoNome tipo) const;
    QString GetNomeNuovoPreferito(const QString& proposta) const;
    // One entry per favourite with its name in fields 1, 3 and 4, by name.
    void ConvertToContCampoList(ListaContCampo& lista, bool) const;

    // Stores the record under the trimmed name, replacing the parameters of
    // a favourite of that name; returns the trimmed name, "" for a blank one.
    QString SalvaFavorito(QString nome, const ParametriDlgXML& record);
    QString SalvaFavorito(QString nome, QDomNode node);
    QString SalvaFavorito_DiSistema(ParametriDlgXML& record);
    QString SalvaFavorito_InUso(const ParametriDlgXML& record);
    bool EliminaPreferito(const QString& nome);
    // Returns the name the favourite now bears, made unique; the old name
    // when there is no such favourite.
    QString RinominaFavorito(const QString& vecchio, const QString& nuovo);
    // Renames a reference in every stored record and any other element
    // below the root; true when any element changed.
    bool RinominaElemento(const QString& vecchio, const QString& nuovo, eOggettoRinomina tipo);
    // Copies another list's favourite, replacing one of the new name here.
    bool ImportaFavorito(
        const ClasseListaPreferiti& altra, const QString& nome, const QString& nuovoNome);

    // Each sets its name only to an existing favourite and returns the name
    // it holds afterwards.
    QString SetUltimoSelezionato(const QString& nome);
    QString SetDiSistema(const QString& nome);
    QString SetPredefinito(const QString& nome);

    // Load the named favourite into the record, creating it from the
    // record's values when missing, make it the one in use and return its
    // name.
    QString UtilizzaPreferito(QString& nome, ParametriDlgXML& record);
    QString UtilizzaUltimoUsato(ParametriDlgXML& record);
    QString UtilizzaPredefinito(ParametriDlgXML& record);
    QString UtilizzaDiSistema(ParametriDlgXML& record);
    // Load the stored list, then apply its predefined or system favourite.
    void Inizializza_ConPredefinito(
        KivCartella* cartella, ParametriDlgXML& record, const QString& id);
    void Inizializza_ConDiSistema(
        KivCartella* cartella, ParametriDlgXML& record, const QString& id);

    // Whether the list as it stands differs from the stored one. The names
    // and page are not refreshed first, so a change of them alone does not
    // count.
    bool ParametriModificati(KivCartella* cartella, const QString& id) const;
    // Store the list under "PREFERITI" and the id when it changed and mark
    // the document modified; true when it was stored. With undo the step
    // gives the key back its earlier value.
    bool SalvaInSyskey(KivCartella* cartella, const QString& id);
    bool SalvaInSyskey_ConUndo(KivCartella* cartella, const QString& id, const TextDef& testoUndo);
    // Records the keys as they were in the caller's step before writing.
    bool SalvaInSyskey(KivCartella* cartella, const QString& id, ContenitoreUndo& comando);
    // Copy every list, or the list of one id, between documents' system
    // keys; an empty source list deletes the target's. No undo, and the
    // target is not marked modified.
    static void CopiaListaPreferiti(KivCartella* sorgente, KivCartella* destinazione);
    static void CopiaListaPreferiti(
        KivCartella* sorgente, KivCartella* destinazione, const QString& id);

    QString csNomeFavoritoInUso;
    QString csNomeDiSistema;
    QString csNomePredefinito;
    qint32 lastPageIndex = 0;
    // The number of "preferito" elements under the root.
    qint32 NumeroDiPreferiti = 0;

private:
    void readFromDocument(KivCartella* cartella, const QString& id);
    QString documentText() const;
    QDomElement createRoot();
    void renameBelow(const QDomNode& padre, const QString& tag, const QString& vecchio,
        const QString& nuovo, bool& cambiato);

    QDomDocument doc;
    QDomElement radice;
    QString erroreLettura;
};
