#pragma once

#include "kivapp/filtri/ifilter.h"
#include "kivapp/invoices/stampaestratti.h"
#include "kivapp/invoices/stampafatture.h"
#include "kivapp/invoices/stamparichiami.h"
#include "kivapp/invoices/stampeclienti_parametri.h"
#include "ui/dialogs/ireportcreator.h"

#include <QJsonArray>
#include <QStringList>

class ContBase;
class ListaContCampo;

// The customer printouts for the print preview: the builder gives one JSON
// object per statement or invoice, and the layout app chosen in the
// printout's dialog lays each out through its function "printDocument".
// GUI thread.
class StampeClienti_Creator : public IReportCreator
{
    Q_OBJECT

public:
    ParametriDlgXML* GetParametriDlg() override { return &parametri(); }
    bool ModificaParametri(QWidget*) override { return false; }
    bool CreaDocumento(Report::DocumentNode* documento, Report::CssStyleSheet* stile,
        const QSizeF& pagina, const QtMarginsF& margini) override;
    int OrientamentoPagina() const override { return 2; }
    QString TitoloReport() const override;

    QString GetIdParametri() const { return parametri().GetIdParametri(); }
    QString GetDescrizioneParametri() const { return parametri().GetDescrizioneParametri(); }
    QString GetScriptFile() const { return parametri().scriptFile; }

    // The customer accounts and cost centres offered by the dialogs: those
    // of the customers' group, or the account the setting names.
    static ListaContCampo Clienti_GetListaConti(ContBase* contBase);

protected:
    explicit StampeClienti_Creator(ContBase* contBase);

    virtual StampeClienti_Parametri& parametri() = 0;
    const StampeClienti_Parametri& parametri() const
    {
        return const_cast<StampeClienti_Creator*>(this)->parametri();
    }
    virtual IFilter::Task task() const = 0;
    virtual const char* contesto() const = 0;
    virtual void caricaGiornale() = 0;
    virtual QJsonArray oggetti() = 0;
    virtual bool calcola() const = 0;
    // Before the first object, after each object laid out (its place in
    // the array and its invoice number) and after the last one.
    virtual void primaDegliOggetti(Report::DocumentNode&, const QJsonArray&) { }
    virtual void stampato(int, const QString&) { }
    virtual void fine() { }
    // The builder's messages: its own, then its journal's.
    virtual QList<TipoMessaggio> messaggiBuilder() const = 0;
    // Stores the record under the favourite after an accepted dialog.
    bool salvaPreferito(IPreferiti& preferiti, const QString& id, int risultato);

    ContBase* contBase;
    // Messages of the run that are not the builder's.
    QList<TipoMessaggio> propri;
};

class StampaEstratti_Creator : public StampeClienti_Creator
{
    Q_OBJECT

public:
    explicit StampaEstratti_Creator(ContBase* contBase);

    bool ModificaPreferito(IPreferiti& preferiti, QString& id, QWidget* parent) override;

protected:
    StampeClienti_Parametri& parametri() override { return record; }
    IFilter::Task task() const override { return IFilter::TASK_REPORT_CUSTOMER_STATEMENT; }
    const char* contesto() const override { return "StampaEstratti_Creator"; }
    void caricaGiornale() override { builder.LoadJournalInvoices(); }
    QJsonArray oggetti() override { return builder.GetEstrattiJson(); }
    bool calcola() const override { return true; }
    QList<TipoMessaggio> messaggiBuilder() const override { return builder.GetErrori(); }

private:
    StampaEstratti_Parametri record;
    StampaEstratti builder;
};

class StampaFatture_Creator : public StampeClienti_Creator
{
    Q_OBJECT

public:
    StampaFatture_Creator(ContBase* contBase, const QStringList& fatture);

    bool ModificaPreferito(IPreferiti& preferiti, QString& id, QWidget* parent) override;
    // The invoices the last printout laid out, in order.
    QStringList FattureStampate() const { return fattureStampate; }

protected:
    StampeClienti_Parametri& parametri() override { return record; }
    IFilter::Task task() const override { return IFilter::TASK_REPORT_CUSTOMER_INVOICE; }
    const char* contesto() const override { return "StampaFatture_Creator"; }
    void caricaGiornale() override;
    QJsonArray oggetti() override { return builder.GetFattureJson(); }
    bool calcola() const override { return false; }
    void stampato(int indice, const QString& numero) override;
    void fine() override;
    QList<TipoMessaggio> messaggiBuilder() const override { return builder.GetErrori(); }

private:
    StampaFatture_Parametri record;
    StampaFatture builder;
    QStringList fattureStampate;
};

// Payment reminders: the reminders of the record's list, those selected
// recorded as transactions at the first build of a printout, before the
// layout; a preview built again records nothing new. Opening the wizard
// again starts a new printout.
class StampaRichiami_Creator : public StampeClienti_Creator
{
    Q_OBJECT

public:
    explicit StampaRichiami_Creator(ContBase* contBase);

    bool ModificaPreferito(IPreferiti& preferiti, QString& id, QWidget* parent) override;
    StampaRichiami& GetBuilder() { return builder; }
    StampaRichiami_Parametri& GetRecord() { return record; }

protected:
    StampeClienti_Parametri& parametri() override { return record; }
    IFilter::Task task() const override { return IFilter::TASK_REPORT_CUSTOMER_REMINDER; }
    const char* contesto() const override { return "StampaRichiami_Creator"; }
    void caricaGiornale() override;
    QJsonArray oggetti() override { return builder.GetRichiamiJson(); }
    bool calcola() const override { return true; }
    void primaDegliOggetti(Report::DocumentNode& documento, const QJsonArray& array) override;
    QList<TipoMessaggio> messaggiBuilder() const override { return builder.GetErrori(); }

private:
    StampaRichiami_Parametri record;
    StampaRichiami builder;
    bool registrato = false;
};
