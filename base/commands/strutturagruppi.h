#pragma once

#include "base/services/tipomessaggio.h"

#include <QList>
#include <QMap>
#include <QSet>
#include <QString>

#include <list>

class RigaList;

// The tree of groups over the rows of one row list: a row may define a group
// (its code in column ncdGruppo) and may belong to one (the code in column
// ncdGr). Answers parents, roots, depths and members by row index (-1 is no
// row). Loops in the belongs-to links are cut where found and reported once
// each, so every walk up the tree ends. Codes are compared exactly as they
// stand; with a code defined twice the row added last defines the group.
// The rows themselves are never changed, and the user pointers are not owned.
// GUI thread only.
class StrutturaGruppi
{
public:
    StrutturaGruppi() = default;
    virtual ~StrutturaGruppi() = default;

    // False for row -1. Checks the chain from the row for a loop.
    bool AggiungiRiga(int riga, const QString& codice, const QString& codiceGr, void* dati);
    // Starts over from the rows; true when no loop was found.
    virtual bool LeggiRighe(RigaList& righe, int ncdGruppo, int ncdGr);
    void MarcaRigheRecursive(int riga);
    // From the row of every group, in ascending code order.
    void MarcaRigheRecursive();

    virtual bool Errori() const;
    virtual QList<TipoMessaggio> GetErrori() const;

    int GetRigaGruppo(const QString& codice) const;
    QString GetIdGruppo(int riga) const;
    bool IsGruppo(int riga) const;
    int GetRigaParent(int riga) const;
    int GetRigaRoot(int riga) const;
    int GetLivello(int riga) const;
    // Steps up to rigaGruppo, or to the top when it is no ancestor.
    int GetLivello(int riga, int rigaGruppo) const;
    int GetLivello(int riga, const QString& codice) const;
    // A row does not belong to itself.
    bool AppartieneAlGruppo(int riga, int rigaGruppo) const;
    bool AppartieneAlGruppo(int riga, const QString& codice) const;
    // Appends the parents up to and including rigaStop, or to the top.
    // Follows the links as stored, cuts included: false, with what was
    // appended so far, when a parent is already in the list.
    bool GetParentList(int riga, std::list<int>& parents, int rigaStop) const;
    // Direct members, ascending by row.
    QList<int> GetSottoConti(int riga) const;
    bool HaSottoConti(int riga) const;
    // More direct members stand below the group row than above it.
    bool SottoContiDopo(int riga) const;
    void* GetData(int riga) const;
    QMap<QString, int> GetGruppi() const;

protected:
    int ncdGruppo = 0;
    int ncdGr = 0;
    QMap<QString, int> mapGruppi;
    QMap<int, QString> mapGr;
    QMap<int, void*> mapDati;
    QList<TipoMessaggio> errori;
    QSet<int> righeInLoop;

private:
    // The loop check from one row; rows known to end at the top stop it.
    void checkChain(int riga, QSet<int>* finisconoInCima);
};
