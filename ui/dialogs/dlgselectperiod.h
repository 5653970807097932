#pragma once

#include "kivapp/contbase/parametri/datiselezionaperiodo.h"
#include "ui/dialogs/dlgbase.h"

#include <QString>

class TabSelezionaPeriodo;

namespace JsScripts {

// The period question of scripts: the whole period or a selection inside
// it, on the period page. Dates are internal texts; an empty selection
// bound takes the whole period's.
class DlgSelectPeriod : public DlgBase
{
    Q_OBJECT

public:
    DlgSelectPeriod(const QString& startDate, const QString& endDate,
        const QString& selectionStartDate, const QString& selectionEndDate, bool selectionChecked,
        QWidget* parent);

    // The selection's dates when it is checked, else the whole period's.
    QString startDate() const;
    QString endDate() const;
    bool selectionChecked() const;

    TabSelezionaPeriodo* page() const { return m_page; }

public slots:
    // A typed date that is no day keeps the dialog open, named.
    void accept() override;

private:
    DatiSelezionaPeriodo m_whole;
    DatiSelezionaPeriodo m_selected;
    TabSelezionaPeriodo* m_page = nullptr;
};

} // namespace JsScripts
