#pragma once

#include "base/services/tipomessaggio.h"
#include "base/tables/tabdatiselection.h"
#include "base/values/listacontcampo.h"
#include "kivapp/flex/strustampaetichette.h"

#include <QList>
#include <QSizeF>
#include <QString>

class KDTabDati;
class KivAction;
struct QtMarginsF;

namespace Report {
class CssStyleSheet;
class DocumentNode;
class INode;
}

// Lays the labels of a table out on label sheets: one report table per
// sheet, one cell per label, and the style rules that size them to the
// chosen format. Made afresh for each document. GUI thread only.
class StampaEtichette
{
public:
    static const QString CLASS_LABEL;
    static const QString CLASS_LABEL_TEXT;
    static const QString CLASS_TOP_PRINT_MARGIN;
    static const QString CLASS_BOTTOM_PRINT_MARGIN;
    static const QString CLASS_LEFT_PRINT_MARGIN;
    static const QString CLASS_RIGHT_PRINT_MARGIN;
    // More labels across are refused.
    static constexpr int MaxLabelPerLato = 1000;

    StampaEtichette(KivAction* application, KDTabDati* table, const TabDatiSelection& selection);
    virtual ~StampaEtichette() = default;

    // The parameters with their format imported, and the labels; false, with
    // a message where the user can act, when no label can be made.
    bool SetParametri(const StruStampaEtichette& p);
    const StruStampaEtichette& GetParametri() const { return parametri; }
    const ListaContCampo& GetListaEtichette() const { return listaEtichette; }

    // The page in points; the margins are the printer's unprintable ones in
    // points. False without document, sheet or application, or for more
    // labels across than a sheet can hold.
    virtual bool CreaDocumento(Report::DocumentNode* document, Report::CssStyleSheet* sheet,
        const QSizeF& page, const QtMarginsF& margins);
    QList<TipoMessaggio> GetDocReferences() const { return riferimentiDoc; }

    void StampaDocumento(Report::DocumentNode& document);
    void StampaStili(Report::CssStyleSheet& sheet, const QSizeF& page, const QtMarginsF& margins);
    void StampaEtichetta(Report::INode* cell, const ContCampo& label);

    // A message for a count across no sheet can hold; empty when it fits.
    static QString VerificaFormato(const StruStampaEtichette& p);

private:
    KivAction* application;
    KDTabDati* table;
    TabDatiSelection selection;
    StruStampaEtichette parametri;
    ListaContCampo listaEtichette;
    // The source row of each label, in the order of the list.
    QList<TabDatiPosition> origini;
    QList<TipoMessaggio> riferimentiDoc;
};
