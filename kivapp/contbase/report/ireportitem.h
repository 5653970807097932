// A node of the report item tree built from the rows of an accounts table:
// the root, titles, sections and rows. It decides what is printed, prints
// itself into a report document and writes its decisions back into table
// columns. Items own their children and parameters, never their data
// source. GUI thread only; the reset signals bracket every rebuild of the
// tree, so models over it can reset.
#pragma once

#include <QObject>
#include <QString>

class IReportDati;
class KDTabDati;
class ParametriReport;
class RigaList;

namespace Report {
class INode;
}

class IReportItem : public QObject
{
    Q_OBJECT

public:
    virtual void AddFiglio(IReportItem* figlio) = 0;
    virtual QString Descrizione() const = 0;
    virtual QString DescrizioneOriginale() const = 0;
    virtual IReportItem* Figlio(int indice) const = 0;
    virtual IReportItem* FiglioAtRiga(int riga) const = 0;
    virtual bool FiglioInvertiImporti(const IReportItem* figlio) const = 0;
    virtual bool FiglioEsclusoDaStampa(const IReportItem* figlio) const = 0;
    virtual IReportDati* GetReportDati() const = 0;
    virtual bool InclusoInStampa() const = 0;
    virtual void LeggiParametri(RigaList* righe, int ncdOpzioni, int ncdOpzioniDefault) = 0;
    virtual bool Nascosto() const = 0;
    virtual int NrFigli() const = 0;
    virtual ParametriReport* Parametri() const = 0;
    virtual IReportItem* Parent() const = 0;
    virtual int NrRiga() const = 0;
    virtual void SalvaParametriRiga(
        KDTabDati* tabella, int ncdOpzioni, int ncdOpzioniDefault) const = 0;
    virtual void SalvaRigaBasePercRiga(KDTabDati* tabella, int ncd) const = 0;
    virtual void SalvaInvertiRiga(KDTabDati* tabella, int ncd) const = 0;
    virtual void SalvaTieniRiga(KDTabDati* tabella, int ncd) const = 0;
    virtual void SetDescrizione(const QString& testo) = 0;
    virtual Report::INode* Stampa(Report::INode* node, int livello) = 0;
    virtual int TipoItem() const = 0;
    virtual bool Vuoto() const = 0;

signals:
    void beginResetItem();
    void endResetItem();
};
