#pragma once

#include "base/tables/itabledocument.h"
#include "base/tables/itableengine.h"
#include "base/values/contcampo.h"

#include <QObject>
#include <QString>

class HashCalcola;
class KivAction;
class KivCartella;
class Param_ShowDataUnit;
class TipoNomeCampoCrea;

// Base of everything a document holds: the owning document, the table id,
// the names, the flags that decide how the unit is saved and shown, the ids
// of related tables, its place in the tab order and numbered attributes. The
// document owns its units; like the document, a unit lives on the GUI thread.
class KivDataUnit : public QObject
{
    Q_OBJECT

public:
    // The memorized-text copy of a table.
    static constexpr int IdTabellaTesti = 1001;

    KivDataUnit(KivCartella* cartella, int id);
    // The copy of a table: header, second header and protection start empty.
    KivDataUnit(KivDataUnit& other);
    KivDataUnit& operator=(const KivDataUnit&) = delete;

    // The attributes become those of the other unit.
    virtual bool CopyAllFrom(KivDataUnit* other);
    // Every concrete unit answers its kind; 1 is a data table.
    virtual int GetTipoDataUnit() const = 0;
    virtual void HashAddData(HashCalcola& hash) const;
    virtual bool IsModified() const { return modificato; }
    // The base merges nothing.
    virtual bool MergeDati(KivDataUnit* other, bool opzioneColonne);
    // Becoming modified is announced first and marks the document modified
    // when the unit is saved with it.
    virtual void SetModified(bool modificato);
    virtual void SysKey_SetSysKeyConValoriVariabili();
    virtual void SysKey_SetVaribiliConValoriSysKey();

    // Announces the deletion, then deletes the unit when control returns to
    // the event loop, so views can drop their pointers first.
    void ScheduleDelete();

    KivCartella* GetCartella() const { return cartella; }
    // The document as its tables use it; null without one.
    ITableDocument* GetTableDocument() const { return ITableDocument::Of(cartella); }
    KivAction* GetKivAction() const;
    // The hooks of the document's engine; null without one.
    ITableEngine* GetTableEngine() const { return ITableEngine::Of(GetKivAction()); }
    int GetId() const { return id; }
    // For readers that learn the id only from the stored unit.
    void SetId(int valore) { id = valore; }
    // The system-key section of the unit's own settings.
    QString GetDataID_CsKey1() const;

    // A new name also names the unit in files when it has no XML name yet.
    void SetName(const QString& nuovoNome);
    // XML name, name, header and second header from the four names.
    void SetName(const TipoNomeCampoCrea& nomi);
    void SetNameXML(const QString& testo);
    // The XML name exactly as given, for units made for scripts.
    void SetNameXMLAsIs(const QString& testo);
    void SetHeader(const QString& testo);
    const QString& GetName() const { return nome; }
    const QString& GetNameXML() const { return nomeXml; }
    // The header, or the name when the header is empty.
    QString GetHeader() const;
    // The header as set: empty while the name stands for it.
    const QString& GetOwnHeader() const { return intestazione; }
    const QString& GetHeader2() const { return intestazione2; }
    void SetHeader2(const QString& testo) { intestazione2 = testo; }

    bool IsSalvaConRighe() const { return salvaConRighe; }
    void SetSalvaConRighe(bool valore) { salvaConRighe = valore; }
    bool IsSalvaSenzaRighe() const { return salvaSenzaRighe; }
    void SetSalvaSenzaRighe(bool valore) { salvaSenzaRighe = valore; }
    bool IsVisibile() const { return visibile; }
    void SetVisibile(bool valore) { visibile = valore; }
    bool IsTabProtetta() const { return protetta != 0; }
    void SetTabProtetta(bool valore) { protetta = valore ? 1 : 0; }

    // 0 stands for no table in the related-table ids.
    int GetIdTabellaSeguita() const { return idTabellaSeguita; }
    void SetIdTabellaSeguita(int idTabella) { idTabellaSeguita = idTabella; }
    int GetIdTabellaOrigine() const { return idTabellaOrigine; }
    void SetIdTabellaOrigine(int idTabella) { idTabellaOrigine = idTabella; }
    int GetIdTabellaCopia() const { return idTabellaCopia; }
    void SetIdTabellaCopia(int idTabella) { idTabellaCopia = idTabella; }
    int GetIdListaCopia() const { return idListaCopia; }
    void SetIdListaCopia(int idLista) { idListaCopia = idLista; }

    int GetOrdineVisualizzazione() const { return ordineVisualizzazione; }
    void SetOrdineVisualizzazione(int ordine) { ordineVisualizzazione = ordine; }

    // Where the table view shows the unit, from the document's system keys;
    // a part never written reads as 0.
    Param_ShowDataUnit GetParam_ShowDataUnit() const;

    // Empty when absent.
    QString GetAttribute(int idAttributo) const;
    // An empty text removes the attribute.
    void SetAttribute(int idAttributo, const QString& testo);
    void ClearAttributes() { attributi.clear(); }
    const ContCampo& GetAttributi() const { return attributi; }

signals:
    void NameChanged();
    // Sent before the flag changes, only when the unit becomes modified.
    void DataModified();
    void AboutToDelete();

protected:
    // The flag alone: nobody is told, the document stays as it is.
    void SetModifiedFlag(bool valore) { modificato = valore; }

private:
    KivCartella* cartella;
    qint32 id;
    QString intestazione;
    QString nome;
    QString nomeXml;
    QString intestazione2;
    bool salvaConRighe = false;
    bool salvaSenzaRighe = false;
    bool modificato = false;
    bool visibile = false;
    qint32 protetta = 0;
    qint32 idTabellaSeguita = 0;
    qint32 idTabellaOrigine = 0;
    qint32 idTabellaCopia = 0;
    qint32 idListaCopia = 0;
    qint32 ordineVisualizzazione = 0;
    ContCampo attributi;
};
