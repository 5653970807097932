#pragma once

#include "base/tables/colonnalist.h"
#include "base/values/contcampo.h"

#include <QDomElement>
#include <QString>
#include <QVector>

// The column model of one data table: the field list with every column, the
// views and the default view number. Changes to the set of columns or to a
// column's data definition reach the field list and every view; display
// values belong to each view. The field list is the view last stored.
// Main thread only.
class ColonneVisteContainer
{
public:
    enum { NUM_TESTI_RISERVATI = 3 };

    ColonneVisteContainer() = default;

    int GetDefaultNrVista() const { return defaultNrVista; }
    const ColonnaList& GetListaCampi() const { return listaCampi; }
    int CountViste() const { return listaViste.size(); }
    const ContCampo& GetAttributi() const { return attributi; }
    ContCampo& Attributi() { return attributi; }
    QString GetTestoRiservato(int indice) const;
    void SetTestoRiservato(int indice, const QString& testo);

    void AppendVista(const ColonnaList& vista);
    void InsertVista(int indice, const ColonnaList& vista);
    bool SetVista(const ColonnaList& vista);
    bool RemoveVista(int nr);
    // nr 0 is the default view; an unknown number gives the first view, and
    // a container without views its field list.
    ColonnaList GetVista(int nr) const;
    ColonnaList GetVistaAt(int indice) const;
    bool isValidIndex(int indice) const { return indice >= 0 && indice < listaViste.size(); }
    bool VistaExist(int nr) const;
    bool GetNomeVista(int nr, QString& nome) const;
    int GetNrVista(int indice) const;
    int GetNrVistaInSequenza(int n, bool soloVisibili) const;
    int CountVisteVisibili() const;
    int GetNuovoNrVista() const;
    bool SetDefaultNrVista(int nr);
    bool NuovoNomeVistaValido(const QString& nome, int nr) const;
    bool NuovoNomeVistaXmlValido(const QString& nome, int nr) const;

    void AppendColonne(const ColonnaList& colonne);
    bool ColonnaInsertAfterNcd(const TipoColonna& colonna, int ncdDopo);
    bool ColonnaReplace(const TipoColonna& colonna, bool teniVisibile);
    void RemoveColonna(int ncd);
    void CambiaNcd(int ncdVecchio, int ncdNuovo);
    void SetColonnaParametro(int ncd, TipoColonna::colParam parametro, const QString& valore);
    void SetColonnaIntestazione2(int ncd, const QString& testo);
    void NotifyDatiCampoChange(ColonnaList& modificate);
    // The program texts of the print settings of the field list and every view.
    void SetTestoProgr(const QString& testo1, const QString& testo2);

    // Only the views with that number (0: the default view); names refused.
    void SetColonnaParametro(
        int nrVista, int ncd, TipoColonna::colParam parametro, const QString& valore);
    bool SetColonnaVisibileInVista(int nrVista, int ncd, bool visibile);
    void NotifyAttributiChange(ColonnaList& vista, bool conVisibile);

    bool ColonnaExist(int ncd) const { return listaCampi.NcdExist(ncd); }
    TipoColonna GetColonna(int ncd) const { return listaCampi.GetColonnaByNcd(ncd); }
    TipoColonna GetColonnaAtPosition(int pos) const { return listaCampi.GetColonnaAtPosition(pos); }
    int FindNcd(const QString& nome, bool perXml, bool caseSensitive) const;

    // Empties the field list's columns and removes every view; the default
    // number, attributes and reserved texts stay.
    void ClearColonneEViste();

    // Element "tipoVisteList".
    QDomElement ToXml() const;
    // Adds what the XML holds; clears nothing. Never fails: a number that is
    // not a whole number reads as 0.
    void FromXml(QDomNode node);
    // The same from a stored text. A text that does not parse reads nothing:
    // the parser keeps what it saw before an error, which would give a
    // silently cut column model.
    bool FromXmlText(const QString& testo, QString* errore = nullptr);
    // Replaces columns and views by those of a saved column model. The XML
    // form carries only each column's value type and decimals, so a column
    // the table already had keeps its full value definition (length limit,
    // upper case, limits, round type); new columns get the plain one.
    void RipristinaDaXml(QDomNode node);

private:
    int indexOfView(int nr) const;

    qint32 defaultNrVista = 0;
    ColonnaList listaCampi;
    QVector<ColonnaList> listaViste;
    ContCampo attributi;
    QString testiRiservati[NUM_TESTI_RISERVATI];
};
