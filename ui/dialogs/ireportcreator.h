#pragma once

#include "base/services/tipomessaggio.h"
#include "ui/dialogs/iparametrieditor.h"

#include <QList>
#include <QSizeF>
#include <QString>

struct QtMarginsF;

namespace Report {
class CssStyleSheet;
class DocumentNode;
}

// A report the print preview can show: builds its document from the current
// parameters for a page size and the printer's unprintable margins (points).
// GUI thread only.
class IReportCreator : public IParametriEditor
{
    Q_OBJECT

public:
    // Fills the caller's empty document and style sheet.
    virtual bool CreaDocumento(Report::DocumentNode* documento, Report::CssStyleSheet* stile,
        const QSizeF& pagina, const QtMarginsF& margini)
        = 0;
    // The errors of the last document built.
    virtual QList<TipoMessaggio> GetErrori() const { return {}; }
    // Table rows, indexed by the data references set on the report's nodes.
    virtual QList<TipoMessaggio> GetRiferimentiDoc() const { return {}; }
    // 1 landscape, 2 portrait.
    virtual int OrientamentoPagina() const { return 2; }
    virtual QString TitoloReport() const { return QString(); }

signals:
    // The document or table reported on went away.
    void sourceDataDeleted();
};
