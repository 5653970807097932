/*
 * Edits the zoom and page orientation held in the caller's opzioni record, which is kept by
 * reference and must outlive the page. The constructor builds the controls and ends with
 * AggiornaDatiDialog, which copies the record into them; LeggiDatiDialog copies them back.
 * orientamentoScelto connects the two by telling a row the user picked from one that is merely
 * displayed.
 */
#include "ui/kivapp/contbase/tablayout.h"

#include "kivapp/contbase/parametri/reportbilanciopergruppi_parametri.h"

#include <QComboBox>
#include <QFormLayout>
#include <QSpinBox>
#include <QVBoxLayout>

TabLayout::TabLayout(ReportBilancioPerGruppi_Parametri& opzioni, QWidget* parent)
    : TabWidgetBase(parent)
    , opzioni(opzioni)
{
    setObjectName(QStringLiteral("TabLayout"));
    setWindowTitle(tr("Layout"));
    zoomSpinBox = new QSpinBox(this);
    zoomSpinBox->setObjectName(QStringLiteral("zoomSpinBox"));
    zoomSpinBox->setRange(20, 400);
    zoomSpinBox->setSuffix(QStringLiteral(" %"));
    orientationComboBox = new QComboBox(this);
    orientationComboBox->setObjectName(QStringLiteral("orientationComboBox"));
    orientationComboBox->addItem(tr("Automatic"), QStringLiteral("auto"));
    orientationComboBox->addItem(tr("Landscape"), QStringLiteral("landscape"));
    orientationComboBox->addItem(tr("Portrait"), QStringLiteral("portrait"));
    auto* form = new QFormLayout;
    form->addRow(tr("&Font size"), zoomSpinBox);
    form->addRow(tr("&Orientation"), orientationComboBox);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addStretch();
    // activated is sent only for a choice by the user, so the setCurrentIndex call in
    // AggiornaDatiDialog does not set the flag.
    connect(orientationComboBox, QOverload<int>::of(&QComboBox::activated), this,
        [this]() { orientamentoScelto = true; });
    AggiornaDatiDialog();
}

void TabLayout::AggiornaDatiDialog()
{
    orientamentoScelto = false;
    zoomSpinBox->setValue(opzioni.parametriStile.nZoom);
    const int indice = orientationComboBox->findData(opzioni.parametriStile.csOrientamento);
    // An orientation missing from the list is displayed as the first row, Automatic, while the
    // record keeps its own value.
    orientationComboBox->setCurrentIndex(indice < 0 ? 0 : indice);
}

// The spin box clamps what it displays: a stored 10 shows as 20, which equals qBound(20, 10, 400),
// so the record keeps 10 until the user changes the number.
bool TabLayout::LeggiDatiDialog()
{
    // A value outside the spin box's range, as stored, stays until edited.
    if (zoomSpinBox->value() != qBound(20, opzioni.parametriStile.nZoom, 400))
        opzioni.parametriStile.nZoom = zoomSpinBox->value();
    // An orientation this page does not know stays unless the user chose one.
    if (orientamentoScelto
        || orientationComboBox->findData(opzioni.parametriStile.csOrientamento) >= 0)
        opzioni.parametriStile.csOrientamento = orientationComboBox->currentData().toString();
    return true;
}
