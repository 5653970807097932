/*
 * Moves eight print options between the record and the page's fields. The constructor builds the
 * widgets, lays them out as a header box, a footer box and a separate cover page option, and then
 * fills them. AggiornaDatiDialog and LeggiDatiDialog are mirror images over the same eight fields,
 * so an option added to one needs its line in the other, or it is shown without being saved or
 * saved without being shown.
 */
#include "ui/kivapp/doppiaba/tabdoppiabasestampapagina.h"

#include "kivapp/contbase/parametri/reportbilanciopergruppi_parametri.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

TabDoppiabaseStampaPagina::TabDoppiabaseStampaPagina(
    ReportBilancioPerGruppi_Parametri& opzioni, QWidget* parent)
    : TabWidgetBase(parent)
    , opzioni(opzioni)
{
    setObjectName(QStringLiteral("TabDoppiabaseStampaPagina"));
    setWindowTitle(tr("Page"));
    intest1LineEdit = lineEdit("intest1LineEdit");
    intest2LineEdit = lineEdit("intest2LineEdit");
    intest3LineEdit = lineEdit("intest3LineEdit");
    intest4LineEdit = lineEdit("intest4LineEdit");
    headerPeriodCheckBox = checkBox("headerPeriodCheckBox", tr("Print &period and/or subdivision"));
    pageNumberCheckBox = checkBox("pageNumberCheckBox", tr("Print page &numbers"));
    dateCheckBox = checkBox("dateCheckBox", tr("Print &date"));
    coverPageCheckBox = checkBox("coverPageCheckBox", tr("Print &cover page"));

    auto* header = new QGroupBox(tr("Header"), this);
    auto* grid = new QGridLayout(header);
    // The position in this array also numbers the label and picks the grid row: the first entry
    // gets the label intest1Label in grid row 0.
    const std::pair<QString, QLineEdit*> righe[]
        = { { tr("Row &1"), intest1LineEdit }, { tr("Row &2"), intest2LineEdit },
              { tr("Row &3"), intest3LineEdit }, { tr("Row &4"), intest4LineEdit } };
    int r = 0;
    for (const auto& [testo, campo] : righe) {
        auto* label = new QLabel(testo, header);
        label->setObjectName(QStringLiteral("intest%1Label").arg(r + 1));
        // The buddy makes the label's mnemonic work: Alt+1 puts the cursor in the first line.
        label->setBuddy(campo);
        grid->addWidget(label, r, 0);
        grid->addWidget(campo, r, 1);
        ++r;
    }
    // The loop leaves r at 4, the first free grid row, and the box spans both columns there.
    grid->addWidget(headerPeriodCheckBox, r, 0, 1, 2);
    auto* footer = new QGroupBox(tr("Footer"), this);
    auto* footerLayout = new QVBoxLayout(footer);
    footerLayout->addWidget(pageNumberCheckBox);
    footerLayout->addWidget(dateCheckBox);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(header);
    layout->addWidget(footer);
    layout->addWidget(coverPageCheckBox);
    layout->addStretch();
    AggiornaDatiDialog();
}

void TabDoppiabaseStampaPagina::AggiornaDatiDialog()
{
    intest1LineEdit->setText(opzioni.csIntestazione1);
    intest2LineEdit->setText(opzioni.csIntestazione2);
    intest3LineEdit->setText(opzioni.csIntestazione3);
    intest4LineEdit->setText(opzioni.csIntestazione4);
    headerPeriodCheckBox->setChecked(opzioni.conIntestazionePeriodo);
    pageNumberCheckBox->setChecked(opzioni.conNumeriPagina);
    dateCheckBox->setChecked(opzioni.conData);
    coverPageCheckBox->setChecked(opzioni.conPaginaIniziale);
}

// Takes the texts as typed, empty or not, and returns true in every case because nothing is
// validated.
bool TabDoppiabaseStampaPagina::LeggiDatiDialog()
{
    opzioni.csIntestazione1 = intest1LineEdit->text();
    opzioni.csIntestazione2 = intest2LineEdit->text();
    opzioni.csIntestazione3 = intest3LineEdit->text();
    opzioni.csIntestazione4 = intest4LineEdit->text();
    opzioni.conIntestazionePeriodo = headerPeriodCheckBox->isChecked();
    opzioni.conNumeriPagina = pageNumberCheckBox->isChecked();
    opzioni.conData = dateCheckBox->isChecked();
    opzioni.conPaginaIniziale = coverPageCheckBox->isChecked();
    return true;
}
