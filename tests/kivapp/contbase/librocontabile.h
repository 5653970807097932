#pragma once

#include "base/document/kivcartella.h"
#include "base/prompt/opzionicreacartella.h"
#include "base/services/msgmgr.h"
#include "base/tables/kdtabdati.h"
#include "base/tables/rigalist.h"
#include "base/tables/tiporiga.h"
#include "kivapp/contbase/contbase.h"
#include "tests/support/documentbuilder.h"
#include "tests/support/scopedmanagers.h"

#include <QList>
#include <QPair>
#include <QString>

#include <memory>

// A new accounting file made by the program's engine, with a message list of
// its own, and rows added to its tables as the tests write them. Main thread.
class LibroContabile
{
public:
    using Riga = QList<QPair<int, QString>>;

    // Double entry with VAT, amounts with two decimals rounded half up.
    static OpzioniCreaCartella opzioniDoppiaIva()
    {
        OpzioniCreaCartella opzioni(CartellaAppDes(100, 110, 130));
        opzioni.lingua = QLocale::c();
        opzioni.tipoArrotondamento = CArrotonda::ARROT_HALF_UP;
        opzioni.utenteModificaIvaImportoBaseIs = false;
        opzioni.conCentriDiCosto = true;
        return opzioni;
    }

    explicit LibroContabile(const OpzioniCreaCartella& opzioni = opzioniDoppiaIva())
    {
        gestori.set(&messaggi);
        cartella = DocumentBuilder(opzioni).programEngine().build();
        motore = cartella ? dynamic_cast<ContBase*>(cartella->GetKivAction()) : nullptr;
    }

    bool valido() const { return motore != nullptr; }

    // Appends a row to the main list of the table; returns its index.
    static int aggiungi(KDTabDati* tabella, const Riga& campi)
    {
        TipoRiga riga;
        for (const auto& campo : campi)
            riga.CampoDatiSet(campo.first, campo.second);
        RigaList* righe = tabella->GetRigheMap(KDTabDati::ListaBase);
        righe->AddRiga(riga, true);
        tabella->SetModified(true, true);
        return righe->count() - 1;
    }

    // Empties the main list, the empty first row of a new table included.
    static void svuota(KDTabDati* tabella)
    {
        tabella->GetRigheMap(KDTabDati::ListaBase)->clear();
        tabella->SetModified(true, true);
    }

    QString cella(KDTabDati* tabella, int riga, int ncd) const
    {
        QString valore;
        tabella->CampoDatiGet(riga, ncd, valore);
        return valore;
    }

    QList<TipoMessaggio> messaggiDi(KDTabDati* tabella, int riga) const
    {
        QList<TipoMessaggio> risultato;
        for (const TipoMessaggio& m : messaggi.GetListaMessaggi()) {
            if (m.dataUnit == tabella && m.nrRiga == riga)
                risultato.append(m);
        }
        return risultato;
    }

    MsgMgr messaggi;
    ScopedManagers gestori;
    std::unique_ptr<KivCartella> cartella;
    ContBase* motore = nullptr;
};
