#pragma once

#include "kivapp/reportivaitalia/clientifornitoriitalia_dettaglio.h"
#include "kivapp/reportivaitalia/clientifornitoriitalia_totali.h"
#include "kivapp/reportivaitalia/registriivaitalia.h"
#include "kivapp/reportivaitalia/reportivaitalia_parametri.h"
#include "ui/dialogs/ireportcreator.h"

#include <QSharedPointer>

class ContBase;
class DatiContribuente;
class DlgTabBase;

// What the creators of the Italian VAT printouts share: the accounting, the
// settings record, the settings dialog on a favourite and the landscape
// page titled with the document's file name. The VAT lines the journal
// could not place go to the message window at every layout. GUI thread only.
class ReportIvaItaliaCreator : public IReportCreator
{
    Q_OBJECT

public:
    ~ReportIvaItaliaCreator() override;

    bool ModificaParametri(QWidget* parent) override;
    // The dialog on favourite `id`; on OK the favourite, its last page and
    // an undo step in the document. Cancel stores nothing.
    bool ModificaPreferito(IPreferiti& preferiti, QString& id, QWidget* parent) override;
    ParametriDlgXML* GetParametriDlg() override { return &parametri; }
    bool CreaDocumento(Report::DocumentNode* documento, Report::CssStyleSheet* stile,
        const QSizeF& pagina, const QtMarginsF& margini) override;
    int OrientamentoPagina() const override { return 1; }
    QString TitoloReport() const override;

    virtual QString GetIdPreferiti() const = 0;
    virtual QString GetDescrizionePreferiti() const = 0;

    ContBase* contabilita;
    ReportIvaItalia_Parametri parametri;

protected:
    explicit ReportIvaItaliaCreator(ContBase* contabilita);
    virtual ReportIvaItalia& reportIva() = 0;
    virtual DlgTabBase* creaDialogo(QWidget* parent) = 0;
    // The result of the layout from the report's own.
    virtual bool risultato(bool stampato) const { return stampato; }
};

class RegistriIvaItalia_Creator : public ReportIvaItaliaCreator
{
public:
    RegistriIvaItalia_Creator(ContBase* contabilita, QSharedPointer<DatiContribuente> dati);
    ~RegistriIvaItalia_Creator() override;

    QString GetIdPreferiti() const override;
    QString GetDescrizionePreferiti() const override;

    RegistriIvaItalia report;

protected:
    ReportIvaItalia& reportIva() override { return report; }
    DlgTabBase* creaDialogo(QWidget* parent) override;
};

class ClientiFornitoriItalia_Totali_Creator : public ReportIvaItaliaCreator
{
public:
    ClientiFornitoriItalia_Totali_Creator(
        ContBase* contabilita, QSharedPointer<DatiContribuente> dati);
    ~ClientiFornitoriItalia_Totali_Creator() override;

    QString GetIdPreferiti() const override;
    QString GetDescrizionePreferiti() const override;

    ClientiFornitoriItalia_Totali report;

protected:
    ReportIvaItalia& reportIva() override { return report; }
    DlgTabBase* creaDialogo(QWidget* parent) override;
    bool risultato(bool) const override { return true; }
};

class ClientiFornitoriItalia_Dettaglio_Creator : public ReportIvaItaliaCreator
{
public:
    ClientiFornitoriItalia_Dettaglio_Creator(
        ContBase* contabilita, QSharedPointer<DatiContribuente> dati);
    ~ClientiFornitoriItalia_Dettaglio_Creator() override;

    QString GetIdPreferiti() const override;
    QString GetDescrizionePreferiti() const override;

    ClientiFornitoriItalia_Dettaglio report;

protected:
    ReportIvaItalia& reportIva() override { return report; }
    DlgTabBase* creaDialogo(QWidget* parent) override;
    bool risultato(bool) const override { return true; }
};
