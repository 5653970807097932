#include "ui/dialogs/dlgselectperiod.h"

#include "ui/dialogs/tabselezionaperiodo.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace JsScripts {

DlgSelectPeriod::DlgSelectPeriod(const QString& startDate, const QString& endDate,
    const QString& selectionStartDate, const QString& selectionEndDate, bool selectionChecked,
    QWidget* parent)
    : DlgBase(parent)
{
    m_whole.csPeriodo_DataInizio = startDate;
    m_whole.csPeriodo_DataFine = endDate;
    m_whole.periodoSpecificato = true;
    m_selected.csPeriodo_DataInizio = selectionStartDate.isEmpty() ? startDate : selectionStartDate;
    m_selected.csPeriodo_DataFine = selectionEndDate.isEmpty() ? endDate : selectionEndDate;
    m_selected.periodoSpecificato = selectionChecked;

    auto* layout = new QVBoxLayout(this);
    m_page = new TabSelezionaPeriodo(m_selected, m_whole, this);
    layout->addWidget(m_page);
    auto* row = new QHBoxLayout();
    row->addStretch();
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    row->addWidget(buttons);
    layout->addLayout(row);
    connect(buttons, &QDialogButtonBox::accepted, this, &DlgSelectPeriod::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    m_page->AggiornaDatiDialog();
    setWindowTitle(m_page->windowTitle());
    resize(400, 250);
}

void DlgSelectPeriod::accept()
{
    if (!m_page->ValuesValid()) {
        m_page->MostraErrori(this);
        return;
    }
    DlgBase::accept();
}

QString DlgSelectPeriod::startDate() const
{
    return m_selected.periodoSpecificato ? m_selected.csPeriodo_DataInizio
                                         : m_whole.csPeriodo_DataInizio;
}

QString DlgSelectPeriod::endDate() const
{
    return m_selected.periodoSpecificato ? m_selected.csPeriodo_DataFine
                                         : m_whole.csPeriodo_DataFine;
}

bool DlgSelectPeriod::selectionChecked() const
{
    return m_selected.periodoSpecificato;
}

} // namespace JsScripts
