#pragma once

#include "base/document/kivcartella.h"
#include "base/tables/kdtabdati.h"
#include "base/tables/kivdataunit.h"
#include "base/tables/rigalist.h"
#include "base/tables/tiporiga.h"
#include "kivapp/contbase/contbase.h"
#include "kivapp/reportivaitalia/daticontribuente.h"
#include "kivapp/reportivaitalia/elencoregistrazioniivaitalia.h"
#include "tests/kivapp/contbase/librocontabile.h"

#include <QSharedPointer>
#include <QString>

// A unit that takes the VAT journal's table id without being a table, so
// that the journal table cannot be made.
class IvaItaliaUnitaNonTabella : public KivDataUnit
{
public:
    IvaItaliaUnitaNonTabella(KivCartella* cartella, int id)
        : KivDataUnit(cartella, id)
    {
    }
    int GetTipoDataUnit() const override { return 0; }
};

// A double-entry file with VAT for the Italian registers: a customer and a
// supplier with tax identifiers, revenue, cost and receipts accounts, and a
// VAT code for every group the registers know, all on VAT account 2200.
// Transactions are added by the tests. Main thread.
struct IvaItaliaBook : LibroContabile
{
    using E = ElencoRegistrazioniIvaItalia;

    explicit IvaItaliaBook(const OpzioniCreaCartella& opzioni = opzioniDoppiaIva())
        : LibroContabile(opzioni)
        , dati(QSharedPointer<DatiContribuente>::create())
    {
        if (!motore)
            return;
        for (KDTabDati* t : { motore->tabConti, motore->tabMov, motore->tabIvaCod })
            if (t)
                svuota(t);
        conto("1000", "Banca");
        conto("1100", "Cliente Rossi", "12345678901", "RSSMRA80A01H501U");
        conto("1200", "Cliente senza codici");
        conto("2000", "Fornitore Bianchi", "98765432109");
        conto("2200", "IVA");
        conto("3000", "Ricavi");
        conto("3100", "Incassi negozio");
        conto("4000", "Costi");
        codice("V22", "V-IM", "22", true, "Vendite 22");
        codice("V10", "V-IM", "10", true, "Vendite 10");
        codice("VNI", "V-NI", "", true, "Non imponibile");
        codice("VES", "V-ES", "0", true, "Esente");
        codice("VNE", "V-NE", "0", true, "Non esposto");
        codice("VFC", "V-FC", "0", true, "Fuori campo");
        codice("VED", "V-ED", "22", true, "Editoria");
        codice("A22", "A-IM", "22", false, "Acquisti 22");
        codice("ARI", "A-IM-RI", "10", false, "Acquisti per rivendita");
        codice("AED", "A-ED", "22", false, "Acquisti editoria");
        codice("CV", "C-VEN", "22", true, "Corrispettivi da ventilare");
        codice("CN", "C-NVE", "10", true, "Corrispettivi");
        codice("LQ", "L", "0", false, "Liquidazione");
        dati->contoCorrispettiviNormali = QStringLiteral("3100");
    }

    // The VAT journal table of this file can no longer be made.
    bool bloccaTabellaIva()
    {
        return cartella->AddKivDataUnit(new IvaItaliaUnitaNonTabella(cartella.get(), E::TABLE_ID));
    }

    void conto(const QString& numero, const QString& descrizione, const QString& partitaIva = {},
        const QString& codiceFiscale = {})
    {
        Riga r { { 1011, numero }, { 1012, descrizione } };
        if (!partitaIva.isEmpty())
            r.append({ 1040, partitaIva });
        if (!codiceFiscale.isEmpty())
            r.append({ 1041, codiceFiscale });
        aggiungi(motore->tabConti, r);
    }

    void codice(const QString& id, const QString& gr, const QString& aliquota, bool dovuta,
        const QString& descrizione)
    {
        Riga r { { 1011, id }, { 1012, descrizione }, { 1013, gr }, { 1017, "2200" } };
        if (!aliquota.isEmpty())
            r.append({ 1016, aliquota });
        if (dovuta)
            r.append({ 1015, "1" });
        aggiungi(motore->tabIvaCod, r);
    }

    int mov(const QString& data, const QString& doc, const QString& descrizione,
        const QString& dare, const QString& avere, const QString& importo, const QString& codice)
    {
        Riga r { { 1010, data }, { 1011, doc }, { 1012, descrizione }, { 1352, importo } };
        if (!dare.isEmpty())
            r.append({ 1350, dare });
        if (!avere.isEmpty())
            r.append({ 1351, avere });
        if (!codice.isEmpty())
            r.append({ 1111, codice });
        return aggiungi(motore->tabMov, r);
    }

    // The VAT journal after a full recalculation.
    ElencoRegistrazioniIvaItalia& calcola()
    {
        motore->RicalcolaTutto();
        elenco = std::make_unique<ElencoRegistrazioniIvaItalia>(motore, dati);
        calcolato = elenco->Calcola();
        return *elenco;
    }

    int righe() const
    {
        return elenco && elenco->tabella ? elenco->tabella->GetNrRighe(KDTabDati::ListaBase) : 0;
    }

    QString at(int riga, int ncd) const { return cella(elenco->tabella, riga, ncd); }

    // The first row whose field holds the value, or -1.
    int rigaDove(int ncd, const QString& valore) const
    {
        for (int i = 0; i < righe(); ++i)
            if (at(i, ncd) == valore)
                return i;
        return -1;
    }

    QSharedPointer<DatiContribuente> dati;
    std::unique_ptr<ElencoRegistrazioniIvaItalia> elenco;
    bool calcolato = false;
};
