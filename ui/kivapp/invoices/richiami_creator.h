#pragma once

#include "kivapp/contbase/parametri/clienti_parametri.h"
#include "kivapp/invoices/richiami.h"
#include "kivapp/invoices/richiami_parametri.h"
#include "ui/dialogs/ireportcreator.h"

class ContBase;

// The payment reminder letters for the print preview, set up as favourites
// of the book in "Payment Reminders". The letters work on a copy of the
// customers' settings, taken from the book whenever they are edited. A
// printout records its reminders once: the first build that lays out a
// reminder, once the command started or the settings were accepted, posts
// them; later builds of the same printout show the same letters and post
// nothing. GUI thread only.
class Richiami_Creator : public IReportCreator
{
    Q_OBJECT

public:
    explicit Richiami_Creator(ContBase* contBase);

    // Takes the customers' settings; shows nothing.
    bool ModificaParametri(QWidget* parent) override;
    // On Ok writes the terms and print choices back into the book's
    // customers' settings and stores the favourite with an undo step.
    bool ModificaPreferito(IPreferiti& preferiti, QString& id, QWidget* parent) override;
    ParametriDlgXML* GetParametriDlg() override { return &parametriRichiami; }
    bool CreaDocumento(Report::DocumentNode* documento, Report::CssStyleSheet* stile,
        const QSizeF& pagina, const QtMarginsF& margini) override;
    int OrientamentoPagina() const override { return 2; }
    QString TitoloReport() const override;

    static QString IdReport();
    static QString NomeReport();

    // Posts the reminders of the last printout unless they are recorded;
    // false when the settings do not ask for reminder transactions.
    bool CreaRegistrazioniRichiami();

private:
    void prendiImpostazioniClienti();
    void registra();

    ContBase* contBase;
    Richiami_Parametri parametriRichiami;
    Clienti_Parametri parametriClienti;
    Richiami richiami;
};
