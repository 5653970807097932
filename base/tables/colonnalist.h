#pragma once

#include "base/tables/defstrutabstampa.h"
#include "base/tables/tipocolonna.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QVector>

class TipoNomeCampoCrea;

// An ordered list of columns that is also a view of a table: name, XML name,
// number, print settings and display flags. Serves as a stored view, as the
// field list of a view container and as a working list for printing and
// exporting. A position index maps each field number to its position.
class ColonnaList
{
public:
    enum { NUM_TESTI_RISERVATI = 3 };

    ColonnaList() = default;
    // A system view named after nomi, its header also the print title.
    explicit ColonnaList(const TipoNomeCampoCrea& nomi);

    void SetNomeVista(const TipoNomeCampoCrea& nomi, bool conTitolo);
    void SetNomeVista(const QString& nome, bool conTitolo);
    void SetNomeVistaXML(const QString& nome);
    void SetStampaOrizzontale(bool orizzontale);

    const QString& GetNomeVista() const { return csNomeVista; }
    const QString& GetNomeVistaXML() const { return csNomeVistaXML; }
    int GetNrVista() const { return nrVista; }
    void SetNrVista(int nr) { nrVista = nr; }
    bool IsDiSistema() const { return diSistema; }
    void SetDiSistema(bool valore) { diSistema = valore; }
    bool IsVisibile() const { return visibile; }
    void SetVisibile(bool valore) { visibile = valore; }
    int GetSequenzaVisualizza() const { return sequenzaVisualizza; }
    void SetSequenzaVisualizza(int valore) { sequenzaVisualizza = valore; }
    int GetStileNrMaxSize() const { return stileNrMaxSize; }
    void SetStileNrMaxSize(int valore) { stileNrMaxSize = valore; }
    const DefStruTabStampa& GetDefStruTabStampa() const { return defStruTabStampa; }
    void SetDefStruTabStampa(const DefStruTabStampa& stampa) { defStruTabStampa = stampa; }
    QString GetTestoRiservato(int indice) const;
    void SetTestoRiservato(int indice, const QString& testo);

    // Appends unless the field number is already present.
    bool append(const TipoColonna& colonna);
    // Appends every column without looking for duplicates: the index then
    // points to the later of two equal field numbers.
    ColonnaList& operator+=(const ColonnaList& altra);
    // Refused for field numbers 0 or below and duplicates; pos -1 appends.
    bool ColonnaInsertAt(const TipoColonna& colonna, int pos);
    bool ColonnaInsertAfterNcd(const TipoColonna& colonna, int ncdDopo);
    bool ColonnaReplace(const TipoColonna& colonna, bool teniVisibile);
    // New names and value definition, display values kept; absent: appended.
    bool ColonnaSetDatiCampo(const TipoColonna& colonna);
    // New display values; absent: appended.
    bool ColonnaSetValoriVisualizzazione(const TipoColonna& colonna, bool conVisibile);
    bool CambiaNcd(int ncdVecchio, int ncdNuovo);
    bool RemoveColonna(int ncd);
    void SetPosizione(int ncd, int nuovaPos);
    void TogliColonneNonVisibili();
    void TogliColonneNonStampabili();
    void aggiornaHash();
    // Removes every column and the index; the view properties stay.
    void clearColonne();

    bool SetColonnaVisibile(int ncd, bool visibile);
    void SetColonneVisibili(const QList<int>& ncds);
    void SetAllHidden(bool nascondi);
    void SetColonnaParametro(int ncd, TipoColonna::colParam parametro, const QString& valore);
    // Headers, format and width of the columns altra also has.
    void CopiaAttributiDa(const ColonnaList& altra);
    void SetLargPercenutaleColonne();

    int length() const { return listaColonne.size(); }
    bool IsValidIndex(int pos) const { return pos >= 0 && pos < listaColonne.size(); }
    bool NcdExist(int ncd) const { return indice.contains(ncd); }
    int GetPosizioneInLista(int ncd) const { return indice.value(ncd, -1); }
    TipoColonna GetColonnaByNcd(int ncd) const;
    TipoColonna GetColonnaAtPosition(int pos) const;
    // First free number of 4096..8191, 0 when all are taken.
    int GetNuovoNcd() const;
    bool NomeCampoGetNcd(const QString& nome, int& ncd, bool caseSensitive) const;
    bool NomeCampoXMLGetNcd(const QString& nome, int& ncd, bool caseSensitive) const;
    bool NomeNuovoCampoValido(const QString& nome, int ncd) const;
    bool NomeNuovoCampoXMLValido(const QString& nome, int ncd) const;
    // Columns 1 to n-1 (never column 0) in descending key order; equal keys
    // in position order. Stored row digests are computed in this order.
    ColonnaList GetColonnaListSorted(int criterio) const;

    // Element "vista".
    QDomElement ToXml() const;
    // Adds what the first child element "vista" of node (or node itself)
    // holds; columns already held stay in front. Never fails: a number that
    // is not a whole number reads as 0.
    void FromXml(const QDomNode& node);

private:
    QString csNomeVista;
    QString csNomeVistaXML;
    qint32 nrVista = 0;
    DefStruTabStampa defStruTabStampa;
    bool diSistema = false;
    bool visibile = true;
    qint32 sequenzaVisualizza = 0;
    qint32 stileNrMaxSize = 0;
    QString testiRiservati[NUM_TESTI_RISERVATI];
    QVector<TipoColonna> listaColonne;
    QHash<int, int> indice;
};
