/*
 * Collects a date, a document number and the historical-rates switch, and previews which dated
 * rates apply. The constructor gathers the distinct dates of the rates table, fills the widgets
 * through AggiornaDatiDialog and only then connects the change signals. From then on a change of
 * date or switch runs UdateHistoricalExchangeRatesDateValue, which reads the widgets back into
 * params before it searches the date list. The document number has no signal of its own, so CmOk
 * reads the widgets once more before it accepts.
 */
#include "ui/kivapp/doppiaba/dlgcreadifferenzecambio.h"

#include "base/tables/kdtabdati.h"
#include "kivapp/doppiaba/contdoppia.h"
#include "system/cdate.h"
#include "system/cstringnumero.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDateEdit>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include <algorithm>
#include <functional>

namespace {

constexpr int ncdCurrency = 1010;
constexpr int ncdDate = 1019;

// The texts are filed under the form's name, not the class's.
QString trForm(const char* text)
{
    return QCoreApplication::translate("DlgDoppiabaseCreaDifferenzeCambio", text);
}

} // namespace

DlgCreaDifferenzeCambio::DlgCreaDifferenzeCambio(
    Parametri_CalcolaDiffCambio params, ContDoppia* engine, QWidget* parent)
    : DlgBase(parent)
    , params(params)
    , engine(engine)
{
    setObjectName(QStringLiteral("DlgDoppiabaseCreaDifferenzeCambio"));
    setWindowTitle(trForm("Create transactions for exchange rate variation"));
    label = new QLabel(trForm("Date of the transactions for the exchange rate differences"), this);
    label->setObjectName(QStringLiteral("label"));
    exchangeRatesDateEdit = new QDateEdit(this);
    exchangeRatesDateEdit->setObjectName(QStringLiteral("exchangeRatesDateEdit"));
    exchangeRatesDateEdit->setCalendarPopup(true);
    labelDocNum = new QLabel(trForm("Document number"), this);
    labelDocNum->setObjectName(QStringLiteral("labelDocNum"));
    docNumTextEdit = new QLineEdit(this);
    docNumTextEdit->setObjectName(QStringLiteral("docNumTextEdit"));
    docNumTextEdit->setMaximumWidth(100);
    historicalExchangeRatesCheckBox = new QCheckBox(
        trForm("&Use historical exchange rates (exchange rate rows with date)"), this);
    historicalExchangeRatesCheckBox->setObjectName(
        QStringLiteral("historicalExchangeRatesCheckBox"));
    historicalExchangeRatesDate = new QLabel(this);
    historicalExchangeRatesDate->setObjectName(QStringLiteral("historicalExchangeRatesDate"));
    buttonBox = new QDialogButtonBox(
        QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Help, this);
    buttonBox->setObjectName(QStringLiteral("buttonBox"));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label);
    auto* dateRow = new QHBoxLayout;
    dateRow->addWidget(exchangeRatesDateEdit);
    dateRow->addStretch();
    layout->addLayout(dateRow);
    layout->addWidget(labelDocNum);
    auto* docRow = new QHBoxLayout;
    docRow->addWidget(docNumTextEdit);
    docRow->addStretch();
    layout->addLayout(docRow);
    layout->addWidget(historicalExchangeRatesCheckBox);
    layout->addWidget(historicalExchangeRatesDate);
    layout->addWidget(buttonBox);
    setTabOrder(historicalExchangeRatesCheckBox, exchangeRatesDateEdit);
    resize(367, 221);

    connect(buttonBox, &QDialogButtonBox::accepted, this, &DlgCreaDifferenzeCambio::CmOk);
    connect(buttonBox, &QDialogButtonBox::rejected, this, &DlgCreaDifferenzeCambio::reject);
    connect(
        buttonBox, &QDialogButtonBox::helpRequested, this, &DlgCreaDifferenzeCambio::helpRequested);

    // A row without currency is no rate.
    KDTabDati* cambi = engine ? engine->tabCambi : nullptr;
    // Without an engine or a rates table the loop does not run and dateCambi stays empty, which
    // later disables the switch.
    for (int r = 0; cambi && r < cambi->GetNrRighe(); ++r) {
        QString data;
        QString divisa;
        cambi->CampoDatiGet(r, ncdDate, data);
        cambi->CampoDatiGet(r, ncdCurrency, divisa);
        if (!data.isEmpty() && !divisa.isEmpty() && !dateCambi.contains(data))
            dateCambi.append(data);
    }
    // UdateHistoricalExchangeRatesDateValue takes the first date that is not too late, so it
    // depends on this descending order. The comparison is between texts, hence the stored form
    // must sort as text in the order of time.
    std::sort(dateCambi.begin(), dateCambi.end(), std::greater<QString>());

    // The form is filled before the signals are connected: otherwise setChecked would start a read
    // of the widgets while date and document number are still unset, and overwrite both in params.
    AggiornaDatiDialog();
    if (!dateCambi.isEmpty()) {
        connect(exchangeRatesDateEdit, &QDateEdit::dateChanged, this,
            &DlgCreaDifferenzeCambio::UdateHistoricalExchangeRatesDateValue);
        connect(historicalExchangeRatesCheckBox, &QCheckBox::stateChanged, this,
            &DlgCreaDifferenzeCambio::UdateHistoricalExchangeRatesDateValue);
    }
}

// The first call comes from the constructor, where a virtual call stops at this class: an override
// in a derived class would not run then.
void DlgCreaDifferenzeCambio::AggiornaDatiDialog()
{
    // With no dated rates the option is switched off in params too, so the caller never gets it
    // back as true.
    if (dateCambi.isEmpty()) {
        params.usaCambiStorici = false;
        historicalExchangeRatesCheckBox->setEnabled(false);
    }
    historicalExchangeRatesCheckBox->setChecked(params.usaCambiStorici);
    docNumTextEdit->setText(params.csDocNumber);
    // A date that does not convert to a valid one is replaced by today's.
    QDate data = CDate::ToQDate(params.csData);
    if (!data.isValid())
        data = CDate::ToQDate(CDate::DataOggi());
    exchangeRatesDateEdit->setDate(data);
    // Called directly because on the first fill no signal is connected yet.
    UdateHistoricalExchangeRatesDateValue();
}

bool DlgCreaDifferenzeCambio::LeggiDatiDialog()
{
    params.usaCambiStorici = historicalExchangeRatesCheckBox->isChecked();
    params.csData = CDate::FromQDate(exchangeRatesDateEdit->date());
    params.csDocNumber = docNumTextEdit->text();
    return true;
}

void DlgCreaDifferenzeCambio::UdateHistoricalExchangeRatesDateValue()
{
    LeggiDatiDialog();
    // Clears the colour of the previous choice, since two of the paths below return without
    // setting one.
    historicalExchangeRatesDate->setStyleSheet(QString());
    if (!params.usaCambiStorici) {
        historicalExchangeRatesDate->setText(QString());
        return;
    }
    QString valida;
    // Finds the latest rates date not after the chosen one. With rates at the end of December,
    // June and March and a day in November chosen, December is skipped and June is taken. If all
    // are later, valida stays empty and so does the label.
    for (const QString& d : qAsConst(dateCambi)) {
        if (!(params.csData < d)) {
            valida = d;
            break;
        }
    }
    historicalExchangeRatesDate->setText(valida.isEmpty()
            ? QString()
            : CStringNumero::ConvSNumToIntDate_YearThousand(valida, QString()));
    // Rates of exactly the chosen day need no highlight.
    if (valida == params.csData)
        return;
    const bool fineAnno = engine && params.csData == engine->datiBaseConta.DataFine;
    historicalExchangeRatesDate->setStyleSheet(
        fineAnno ? QStringLiteral("color: red;") : QStringLiteral("color: blue;"));
}

void DlgCreaDifferenzeCambio::CmOk()
{
    LeggiDatiDialog();
    accept();
}
