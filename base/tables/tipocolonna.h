#pragma once

#include "base/tables/tipodefcampo.h"
#include "base/values/contcampo.h"

#include <QDomElement>
#include <QMetaType>
#include <QString>

class TipoNomeCampoCrea;

// Definition of one column of a data table: field number, names, value
// definition, display and print attributes, protections and numbered
// attributes. A plain value: views hold their own copies and every lookup
// returns one, so a change reaches a table only when stored back.
class TipoColonna
{
public:
    // Generic setters take these numbers; other subsystems pass them as plain
    // ints, so the values are fixed. 101 and above address attribute 101...
    enum colParam : int {
        COL_INTESTAZIONE1 = 1,
        COL_INTESTAZIONE2 = 2,
        COL_DESCRIZIONE = 3,
        COL_NOMECAMPO = 4,
        COL_NOMECAMPOXML = 5,
        COL_VISIBILE = 6,
        COL_WORDWRAP = 7,
        COL_STILENR = 8,
        COL_NRCAMPODATI = 9,
        COL_DISISTEMAPROTETTO = 10,
        COL_VERSIONPROTETTO = 11,
        COL_MAIUSCOLO = 12,
        COL_VALMIN = 13,
        COL_VALMAX = 14,
        COL_EXCLUDEFROMPRINT = 15,
        COL_LUNMINCONTROLLO = 16,
        COL_LUNMAX = 17,
        COL_FORMATO = 18,
        COL_LARGUNIT = 19,
        COL_ATTRIBUTO = 101,
    };

    enum { NUM_TESTI_RISERVATI = 4 };

    // The invalid column; lets a column travel in a QVariant.
    TipoColonna()
        : TipoColonna(false)
    {
    }
    // true: the default column; false: the invalid column lookups return.
    explicit TipoColonna(bool valid);
    TipoColonna(const TipoNomeCampoCrea& nomi, int ncd, const TipoDefCampo& def, int larg);
    TipoColonna(const QString& nome, int ncd, const TipoDefCampo& def, int larg);

    const QString& GetNomeCampo() const { return nomeCampo; }
    const QString& GetNomeCampoXML() const { return csNomeCampoXML; }
    const QString& GetIntestazione1() const { return intestazione1; }
    const QString& GetIntestazione2() const { return intestazione2; }
    const QString& GetDescrizione() const { return descrizione; }
    const QString& GetFormato() const { return formato; }
    int GetAllineamento() const { return allineamento; }
    bool IsCancellata() const { return cancellata; }
    const TipoDefCampo& GetDefCampo() const { return defCampo; }
    int GetDefCampoDecimali() const { return defCampoDecimali; }
    bool IsDiSistema() const { return diSistema; }
    bool IsDiSistemaProtetto() const { return diSistemaProtetto; }
    int GetLargUnit() const { return largUnit; }
    int GetNrCampoDati() const { return nrCampoDati; }
    bool IsUserProtetto() const { return userProtetto; }
    bool IsVersionProtetto() const { return versionProtetto; }
    bool IsVisible() const { return visibile; }
    bool IsWordWrap() const { return wordWrap; }
    int GetStileNr() const { return stileNr; }
    bool IsExcludeFromPrint() const { return excludeFromPrint; }
    bool IsValid() const { return valid; }
    // Index 0 to 3; the empty text outside.
    QString GetTestoRiservato(int indice) const;
    double GetLargPercentuale() const { return largPercentuale; }
    const ContCampo& GetAttributi() const { return attributi; }

    // Names are always stored made safe as field names.
    void SetNomeCampo(const QString& nome);
    void SetNomeCampoXML(const QString& nome);
    void SetIntestazione1(const QString& testo) { intestazione1 = testo; }
    void SetIntestazione2(const QString& testo) { intestazione2 = testo; }
    void SetDescrizione(const QString& testo) { descrizione = testo; }
    void SetFormato(const QString& testo) { formato = testo; }
    void SetAllineamento(int valore) { allineamento = valore; }
    void SetCancellata(bool valore) { cancellata = valore; }
    void SetDefCampo(const TipoDefCampo& def) { defCampo = def; }
    TipoDefCampo& DefCampo() { return defCampo; }
    void SetDefCampoDecimali(int valore) { defCampoDecimali = valore; }
    void SetDiSistema(bool valore) { diSistema = valore; }
    void SetDiSistemaProtetto(bool valore) { diSistemaProtetto = valore; }
    void SetLargUnit(int valore) { largUnit = valore; }
    void SetNrCampoDati(int ncd) { nrCampoDati = ncd; }
    void SetUserProtetto(bool valore) { userProtetto = valore; }
    void SetVersionProtetto(bool valore) { versionProtetto = valore; }
    void SetVisible(bool valore) { visibile = valore; }
    void SetWordWrap(bool valore) { wordWrap = valore; }
    void SetStileNr(int valore) { stileNr = valore; }
    void SetExcludeFromPrint(bool valore) { excludeFromPrint = valore; }
    void SetValid(bool valore) { valid = valore; }
    void SetTestoRiservato(int indice, const QString& testo);
    void SetLargPercentuale(double valore) { largPercentuale = valore; }

    void SetColonnaParametro(colParam parametro, const QString& valore);
    // Headers, description, format, style, attributes, alignment, both widths
    // and user protection; visibility only with conVisibile.
    void SetValoriVisualizzazione(const TipoColonna& da, bool conVisibile);

    QString GetAttribute(int nr) const;
    // An empty text removes the attribute.
    void SetAttribute(int nr, const QString& valore);

    bool IsNonEditabileInTabella() const;

    // Element "tipoColonna".
    QDomElement ToXml() const;
    // Reads the first child element "tipoColonna" of node, or node itself.
    // Missing elements keep their values; the value definition is rebuilt from
    // the stored type and decimals. Never fails: a number that is not a whole
    // number reads as 0.
    void FromXml(QDomNode node);

private:
    void setWidthAndAlignment(int larg);

    QString nomeCampo;
    QString csNomeCampoXML;
    QString intestazione1;
    QString intestazione2;
    QString descrizione;
    QString formato;
    qint32 allineamento = 0;
    bool cancellata = false;
    TipoDefCampo defCampo;
    qint32 defCampoDecimali = 2;
    bool diSistema = false;
    bool diSistemaProtetto = false;
    qint32 largUnit = 0;
    qint32 nrCampoDati = 0;
    bool userProtetto = false;
    bool versionProtetto = false;
    bool visibile = true;
    bool wordWrap = false;
    qint32 stileNr = 0;
    bool excludeFromPrint = false;
    bool valid = true;
    QString testiRiservati[NUM_TESTI_RISERVATI];
    double largPercentuale = 0;
    ContCampo attributi;
};

Q_DECLARE_METATYPE(TipoColonna)
