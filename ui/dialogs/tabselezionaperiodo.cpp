/*
 * Lets the user choose between the whole period and a start and end date, writing each change
 * straight into edited. The selector ties the two date fields to the month and year lists and
 * reports changes, which are read into edited and passed on as periodoChanged. A copy taken at
 * each fill, saved, supplies the dates to put back when "All" is chosen.
 */
#include "ui/dialogs/tabselezionaperiodo.h"

#include "base/services/appmsg.h"
#include "ui/dialogs/periodoadvancedselector.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace {

QLineEdit* dateField(QWidget* parent, const char* name)
{
    auto* field = new QLineEdit(parent);
    field->setObjectName(QLatin1String(name));
    return field;
}

QComboBox* listBox(QWidget* parent, const char* name)
{
    auto* box = new QComboBox(parent);
    box->setObjectName(QLatin1String(name));
    box->setEditable(false);
    box->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    return box;
}

} // namespace

TabSelezionaPeriodo::TabSelezionaPeriodo(
    DatiSelezionaPeriodo& edited, const DatiSelezionaPeriodo& whole, QWidget* parent)
    : TabWidgetBase(parent)
    , edited(edited)
    , whole(whole)
{
    setObjectName(QStringLiteral("TabSelezionaPeriodo"));
    setWindowTitle(tr("Period"));
    resize(391, 218);
    periodAllRadioButton = new QRadioButton(tr("All"), this);
    periodAllRadioButton->setObjectName(QStringLiteral("periodAllRadioButton"));
    periodAllRadioButton->setChecked(true);
    periodSelectionRadioButton = new QRadioButton(tr("Period selected"), this);
    periodSelectionRadioButton->setObjectName(QStringLiteral("periodSelectionRadioButton"));
    startDateEdit = dateField(this, "startDateEdit");
    endDateEdit = dateField(this, "endDateEdit");
    monthComboBox = listBox(this, "monthComboBox");
    yearComboBox = listBox(this, "yearComboBox");

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(periodAllRadioButton);
    layout->addWidget(periodSelectionRadioButton);
    auto* grid = new QGridLayout;
    grid->setColumnMinimumWidth(0, 20);
    auto* startLabel = new QLabel(tr("Start date (inclusive)"), this);
    startLabel->setBuddy(startDateEdit);
    auto* endLabel = new QLabel(tr("End date (inclusive)"), this);
    endLabel->setBuddy(endDateEdit);
    grid->addWidget(startLabel, 0, 1);
    grid->addWidget(startDateEdit, 0, 2);
    grid->addWidget(endLabel, 1, 1);
    grid->addWidget(endDateEdit, 1, 2);
    auto* combos = new QHBoxLayout;
    combos->addWidget(monthComboBox, 200);
    combos->addWidget(yearComboBox, 100);
    grid->addLayout(combos, 2, 2);
    layout->addLayout(grid);
    layout->addStretch();
    setTabOrder(periodAllRadioButton, periodSelectionRadioButton);
    setTabOrder(periodSelectionRadioButton, startDateEdit);
    setTabOrder(startDateEdit, endDateEdit);
    setTabOrder(endDateEdit, monthComboBox);
    setTabOrder(monthComboBox, yearComboBox);

    selector = new PeriodoAdvancedSelector(
        startDateEdit, endDateEdit, monthComboBox, yearComboBox, this);
    connect(selector, &PeriodoAdvancedSelector::periodoChanged, this,
        &TabSelezionaPeriodo::SelectedPeriodoChanged);
    // Runs before the radio button is connected, so the first fill does not reach
    // PeriodAllChanged. The selector must already exist, since the fill hands it the dates.
    TabSelezionaPeriodo::AggiornaDatiDialog();
    connect(
        periodAllRadioButton, &QRadioButton::toggled, this, &TabSelezionaPeriodo::PeriodAllChanged);
}

void TabSelezionaPeriodo::AggiornaDatiDialog()
{
    // Taken before the empty dates are filled in. If edited came with no dates, the fields show
    // those of whole, yet reading with "All" checked puts the empty ones back.
    saved = edited;
    if (edited.csPeriodo_DataInizio.isEmpty())
        edited.csPeriodo_DataInizio = whole.csPeriodo_DataInizio;
    if (edited.csPeriodo_DataFine.isEmpty())
        edited.csPeriodo_DataFine = whole.csPeriodo_DataFine;
    periodAllRadioButton->setText(tr("&All %1").arg(whole.CreaString_Periodo()));
    {
        // On a refill the button is already connected; without the blocker a change of state would
        // run PeriodAllChanged and emit periodoChanged as if the user had clicked.
        const QSignalBlocker blocker(periodAllRadioButton);
        SetPeriodoAll(!edited.periodoSpecificato);
    }
    // Comes after the radio buttons are set, so that a change reported by the selector meanwhile
    // is read with the right choice.
    selector->SetDates(edited.csPeriodo_DataInizio, edited.csPeriodo_DataFine,
        whole.csPeriodo_DataInizio, whole.csPeriodo_DataFine);
}

// An invalid date counts only while a period is selected; under "All" the disabled fields may hold
// anything.
QList<ValueError> TabSelezionaPeriodo::ValuesErrors()
{
    const QString text = selector->InvalidDateText();
    if (!periodSelectionRadioButton->isChecked() || text.isEmpty())
        return {};
    return { { AppMsg(AppMsg::ERR_DATAINESATTA, -1), text } };
}

bool TabSelezionaPeriodo::LeggiDatiDialog()
{
    // The choice is stored even when the read then fails. In that case the dates in edited keep
    // their previous values.
    edited.periodoSpecificato = periodSelectionRadioButton->isChecked();
    if (edited.periodoSpecificato && !selector->InvalidDateText().isEmpty())
        return false;
    if (edited.periodoSpecificato) {
        edited.csPeriodo_DataInizio = selector->GetStartDate();
        edited.csPeriodo_DataFine = selector->GetEndDate();
    } else {
        edited.csPeriodo_DataInizio = saved.csPeriodo_DataInizio;
        edited.csPeriodo_DataFine = saved.csPeriodo_DataFine;
    }
    return true;
}

// Works for code and for clicks alike: checking a button that is already checked emits nothing, so
// the call from PeriodAllChanged does not loop.
void TabSelezionaPeriodo::SetPeriodoAll(bool all)
{
    if (all)
        periodAllRadioButton->setChecked(true);
    else
        periodSelectionRadioButton->setChecked(true);
    for (QWidget* w : { static_cast<QWidget*>(startDateEdit), static_cast<QWidget*>(endDateEdit),
             static_cast<QWidget*>(monthComboBox), static_cast<QWidget*>(yearComboBox) })
        w->setEnabled(!all);
}

// The result of the read is not used, so listeners are told of a change even while a date is
// invalid.
void TabSelezionaPeriodo::SelectedPeriodoChanged()
{
    LeggiDatiDialog();
    emit periodoChanged();
}

// toggled fires both when "All" is checked and when the other button unchecks it, so this one
// connection covers both choices. The fields are enabled or disabled first, then edited is
// updated, so listeners find it current.
void TabSelezionaPeriodo::PeriodAllChanged(bool periodAll)
{
    SetPeriodoAll(periodAll);
    LeggiDatiDialog();
    emit periodoChanged();
}
