#include "ui/kivapp/doppiaba/dlgdoppiariprendicassa.h"

#include "base/models/kivpairmodel.h"
#include "kivapp/doppiaba/cd_riprendicassa_parametri.h"
#include "system/cdate.h"
#include "system/cstringnumero.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

QComboBox* pairCombo(KivPairModel& model, const QString& current, const char* name, QWidget* parent)
{
    auto* combo = new QComboBox(parent);
    combo->setObjectName(QLatin1String(name));
    combo->setEditable(true);
    for (int r = 0; r < model.rowCount(); ++r) {
        QString key;
        QString value;
        model.kivGetPair(r, key, value);
        combo->addItem(
            value.isEmpty() || value == key ? key : key + QStringLiteral("  ") + value, key);
    }
    const int found = combo->findData(current);
    if (found >= 0)
        combo->setCurrentIndex(found);
    else
        combo->setEditText(current);
    return combo;
}

QString chosenKey(const QComboBox* combo)
{
    const int index = combo->currentIndex();
    if (index >= 0 && combo->itemText(index) == combo->currentText())
        return combo->itemData(index).toString();
    return combo->currentText().trimmed();
}

QString shownDate(const QString& date)
{
    return date.isEmpty() ? QString() : CStringNumero::ConvSNumToIntDate(date);
}

bool readDate(const QLineEdit* edit, QString& date)
{
    const QString text = edit->text().trimmed();
    date.clear();
    if (text.isEmpty())
        return true;
    date = CStringNumero::ConvIntDateToSNum(text);
    return CDate::TestaData(date);
}

} // namespace

DlgDoppiaRiprendiCassa::DlgDoppiaRiprendiCassa(CD_RiprendiCassa_Parametri& record,
    KivPairModel& accounts, KivPairModel& documentNumbers, QWidget* parent)
    : QDialog(parent)
    , parametri(record)
{
    setObjectName(QStringLiteral("DlgDoppiaRiprendiCassa"));
    setWindowTitle(tr("Import cash/bank transactions"));
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    startDoc = pairCombo(documentNumbers, parametri.nrDocIniziale, "startDoc", this);
    form->addRow(tr("Initial &document number"), startDoc);
    destAccount = pairCombo(accounts, parametri.contoDestinazione, "destAccount", this);
    form->addRow(tr("Destination &account"), destAccount);
    startDate = new QLineEdit(shownDate(parametri.dataInizio.isEmpty() ? parametri.dataMinimaCassa
                                                                       : parametri.dataInizio),
        this);
    startDate->setObjectName(QStringLiteral("startDate"));
    form->addRow(tr("&Start date"), startDate);
    endDate = new QLineEdit(
        shownDate(parametri.dataFine.isEmpty() ? parametri.dataMassimaCassa : parametri.dataFine),
        this);
    endDate->setObjectName(QStringLiteral("endDate"));
    form->addRow(tr("&End date"), endDate);
    layout->addLayout(form);

    auto* box = new QGroupBox(tr("Grouping"), this);
    auto* boxLayout = new QVBoxLayout(box);
    grouping = new QButtonGroup(this);
    const struct
    {
        const char* text;
        int months;
    } choices[] = { { QT_TR_NOOP("&No period grouping"), 0 }, { QT_TR_NOOP("&Monthly"), 1 },
        { QT_TR_NOOP("&Quarterly"), 3 }, { QT_TR_NOOP("By Semes&ter"), 6 },
        { QT_TR_NOOP("&Yearly"), 12 } };
    for (const auto& choice : choices) {
        auto* radio = new QRadioButton(tr(choice.text), box);
        radio->setObjectName(QStringLiteral("grouping%1").arg(choice.months));
        grouping->addButton(radio, choice.months);
        boxLayout->addWidget(radio);
    }
    QAbstractButton* current = grouping->button(parametri.raggruppamento);
    (current ? current : grouping->button(1))->setChecked(true);
    onePerAccount = new QCheckBox(tr("O&ne transaction per account"), box);
    onePerAccount->setObjectName(QStringLiteral("onePerAccount"));
    onePerAccount->setChecked(parametri.unaRegPerConto);
    boxLayout->addWidget(onePerAccount);
    layout->addWidget(box);
    connect(grouping, &QButtonGroup::idToggled, this, &DlgDoppiaRiprendiCassa::groupingChanged);
    groupingChanged();

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &DlgDoppiaRiprendiCassa::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
}

void DlgDoppiaRiprendiCassa::groupingChanged()
{
    onePerAccount->setEnabled(grouping->checkedId() > 0);
}

void DlgDoppiaRiprendiCassa::accept()
{
    QString start;
    QString end;
    if (!readDate(startDate, start) || !readDate(endDate, end)) {
        QMessageBox::warning(this, windowTitle(), tr("The date is not valid"));
        return;
    }
    parametri.nrDocIniziale = chosenKey(startDoc);
    parametri.contoDestinazione = chosenKey(destAccount);
    parametri.dataInizio = start;
    parametri.dataFine = end;
    parametri.raggruppamento = qMax(0, grouping->checkedId());
    parametri.unaRegPerConto = onePerAccount->isChecked();
    QDialog::accept();
}
