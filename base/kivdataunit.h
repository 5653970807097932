#pragma once

#include <QObject>
#include <QString>

class KivCartella;
class TipoNomeCampoCrea;

// Base of everything a document holds: the owning document, the table id,
// the names, whether the document window shows the unit as a tab and its
// place in the tab order. The document owns its units.
class KivDataUnit : public QObject
{
    Q_OBJECT

public:
    KivDataUnit(KivCartella* cartella, int id);

    // Every concrete unit answers its kind; 1 is a data table.
    virtual int GetTipoDataUnit() const = 0;

    KivCartella* GetCartella() const { return cartella; }
    int GetId() const { return id; }

    // XML name, name, header and second header from the four names.
    void SetName(const TipoNomeCampoCrea& nomi);
    const QString& GetName() const { return nome; }
    const QString& GetNameXML() const { return nomeXml; }
    // The header, or the name when the header is empty.
    QString GetHeader() const;
    const QString& GetHeader2() const { return intestazione2; }

    bool IsVisibile() const { return visibile; }
    void SetVisibile(bool valore) { visibile = valore; }
    int GetOrdineVisualizzazione() const { return ordineVisualizzazione; }
    void SetOrdineVisualizzazione(int ordine) { ordineVisualizzazione = ordine; }

signals:
    void NameChanged();

private:
    KivCartella* cartella;
    qint32 id;
    QString intestazione;
    QString nome;
    QString nomeXml;
    QString intestazione2;
    bool visibile = false;
    qint32 ordineVisualizzazione = 0;
};
