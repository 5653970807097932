#pragma once

#include "kivapp/contbase/report/reportitemtitolo.h"

#include <QString>

// A title whose printed text is its own, not the row's: the accounts titles
// of a cash book read "ESTATE". A description the user wrote in the row's
// options still wins. GUI thread only.
class ReportItemTitoloProxy : public ReportItemTitolo
{
    Q_OBJECT

public:
    ReportItemTitoloProxy(
        IReportDati* dati, int riga, ParametriReport* parametri, IReportItem* parent);

    // The options' description when set; else the own text, while the
    // item has a data source.
    QString Descrizione() const override;
    QString DescrizioneOriginale() const override;
    // Only the own text; the options stay as they are.
    void SetDescrizione(const QString& testo) override;

private:
    QString descrizione;
};
