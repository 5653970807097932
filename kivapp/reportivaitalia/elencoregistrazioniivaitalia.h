#pragma once

#include <QList>
#include <QSharedPointer>
#include <QString>

class ContBase;
class DatiContribuente;
class DatiSelezionaPeriodo;
class JournalTransactions;
class KDTabDati;
class RigaList;

// The Italian VAT journal: the document's working table 160, rebuilt from
// the computed journal at every use and never saved, one row per VAT line
// with the register, its progressive number, the amounts by VAT kind, the
// variation-note marker, the receipts kind and the customer or supplier.
// The table belongs to the document. Main thread only.
class ElencoRegistrazioniIvaItalia
{
public:
    static constexpr int TABLE_ID = 160;

    // Columns added to the journal's.
    enum Colonna {
        AccountCustomer = 25000,
        AccountCustomerDes = 25001,
        AccountCustomerType = 25002,
        Registro = 25003,
        ProgRegistro = 25004,
        FiscalNumber = 25005,
        AmountLordo = 25006,
        AmountImponibile = 25007,
        AmountNonImponibile = 25008,
        AmountEsente = 25009,
        AmountNonEsposto = 25010,
        NVAPAmountLordo = 25011,
        NVAPAmountImponibile = 25012,
        NVAPAmountNonImponibile = 25013,
        NVAPAmountEsente = 25014,
        NVAPAmountNonEsposto = 25015,
        CustomerHeader = 25016,
        NotaDiVariazione = 25017,
        GrIva = 25018,
        Gr1Iva = 25019,
        PercIvaAssoluto = 25020,
        CRContraAccount = 25021,
        CRContraAccountDes = 25022,
        CRAmount = 25023,
        CorrFattureNormali = 25024,
        CorrFattureFiscali = 25025,
        CorrFattureScontrini = 25026,
        CorrFattureDifferite = 25027,
        CorrCorrispettiviNormali = 25028,
        CorrCorrispettiviScontrini = 25029,
        CorrRicevuteFiscali = 25030,
        CorrTotaleGiornaliero = 25031,
    };

    // A VAT line that no register, settlement or list counts: its VAT group
    // names no register or kind, or its VAT code is not in the codes table.
    struct RigaErrata
    {
        QString data;
        QString documento;
        QString codiceIva;
        QString errore;
    };

    ElencoRegistrazioniIvaItalia(ContBase* contabilita, QSharedPointer<DatiContribuente> dati);

    // The journal and the table afresh; false without engine, journal or
    // table.
    bool Calcola();
    // Rows in the period and, unless the register is empty, of that register
    // (exact text); 0 without a table.
    int ContaRighePeriodo(const DatiSelezionaPeriodo& periodo, const QString& registro) const;

    bool CreaTabella();
    bool CampiIvaAggiungi();
    bool CreaVisteBase();
    // Copies the journal's VAT lines into the table, the VAT marker removed
    // from their descriptions.
    bool PassaMovimenti(RigaList& righe);
    bool CampiIvaRiempi();
    bool CampiIvaRiempi_Doppia();
    bool CampiIvaRiempi_Semplice();
    void SetColAccountCustomer(int riga);
    bool ContoCliente(const QString& conto) const;

    // Filled by the last Calcola, one entry per row in error.
    const QList<RigaErrata>& GetRigheErrate() const { return righeErrate; }

    ContBase* contabilita;
    QSharedPointer<DatiContribuente> datiContribuente;
    QSharedPointer<JournalTransactions> journal;
    KDTabDati* tabella = nullptr;

private:
    void setCella(int riga, int ncd, const QString& valore);
    QList<RigaErrata> righeErrate;
};
