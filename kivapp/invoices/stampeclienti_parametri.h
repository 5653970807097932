#pragma once

#include "base/document/parametridlgxml.h"
#include "base/tables/rigalist.h"

#include <QString>
#include <QStringList>

// What every customer printout needs: the layout add-on that renders it and
// the restriction to one customer. Reset keeps the common favourite fields
// and the printout's own options, so a favourite that lacks an element keeps
// the value shown before it was loaded.
class StampeClienti_Parametri : public ParametriDlgXML
{
public:
    StampeClienti_Parametri() = default;

    void InitValues() override;
    virtual QString GetIdParametri() const;
    virtual QString GetDescrizioneParametri() const;

    QString scriptFile;
    bool filtraSingoloCliente = false;
    QString csSingoloCliente;

protected:
    void declareFields(ParametriDlgFields& fields) override;
};

// Account statements. Dates in internal form "yyyyMMdd", amounts as plain
// decimals.
class StampaEstratti_Parametri : public StampeClienti_Parametri
{
public:
    StampaEstratti_Parametri();

    QString GetIdParametri() const override;
    QString GetDescrizioneParametri() const override;

    QString csDataEstratto;
    QString csImportoMinimoSaldo;
    QString csGiorniFattureScadute = QStringLiteral("10");
    bool escludiSaldiZero = false;
    bool escludiSaldiInferiori = false;
    bool includiAperture = false;
    bool includiSoloFattureAperte = true;
    bool includiSoloFattureScadute = false;

protected:
    void declareFields(ParametriDlgFields& fields) override;
};

// Invoices to print: 0 the listed numbers, 1 a date range, 3 those not yet
// printed; any other selection gives none.
class StampaFatture_Parametri : public StampeClienti_Parametri
{
public:
    enum Selezione {
        SelezioneLista = 0,
        SelezioneDate = 1,
        SelezioneNonStampate = 3,
    };
    // The most invoices one range of the list may stand for.
    static constexpr int maxFattureIntervallo = 10000;

    StampaFatture_Parametri() = default;

    QString GetIdParametri() const override;
    QString GetDescrizioneParametri() const override;

    // The numbers csListaFattureInStampa stands for, ranges expanded, blanks
    // around items removed. A range wider than maxFattureIntervallo gives an
    // empty list and, when asked, the message in error.
    QStringList GetListaFattureInStampa(QString* error = nullptr) const;
    void SetListaFattureInStampa(const QStringList& list);
    QString GetCommonPrefix(const QStringList& list) const;

    qint32 tipoSelezione = SelezioneLista;
    // Typed by the user; never kept in a favourite.
    QString csListaFattureInStampa;
    QString csFromDate;
    QString csToDate;
    bool aggiornaColonnaStampato = false;

protected:
    void declareFields(ParametriDlgFields& fields) override;
};

// Payment reminders. rigaListRichiami holds the reminder rows computed for
// one printout; it owns them and lives only in memory.
class StampaRichiami_Parametri : public StampeClienti_Parametri
{
public:
    enum Raggruppamento {
        PerFattura = 0,
        PerCliente = 1,
    };

    StampaRichiami_Parametri() = default;

    QString GetIdParametri() const override;
    QString GetDescrizioneParametri() const override;

    bool creaNuoviMovRichiami = true;
    QString csDataNuoviMovRichiami;
    QString csDataMovRichiamiEsistenti;
    qint32 raggruppamentoRichiami = PerFattura;
    bool includiFattureAperte = false;
    bool includiFatturePagate = false;
    bool includiAperture = false;
    bool stampaSommario = true;
    RigaList rigaListRichiami;

protected:
    void declareFields(ParametriDlgFields& fields) override;
};
