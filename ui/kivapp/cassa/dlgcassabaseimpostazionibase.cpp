#include "ui/kivapp/cassa/dlgcassabaseimpostazionibase.h"

#include "base/services/appmsg.h"
#include "kivapp/contbase/contbase.h"
#include "kivapp/contbase/datibaseconta.h"
#include "system/cstringnumero.h"
#include "ui/dialogs/tabwidgetbase.h"

#include <QFormLayout>
#include <QLineEdit>
#include <QSpinBox>

namespace {

// A rate or multiplier as typed: empty, or a number above zero.
bool positiveNumber(const QString& testo)
{
    const QString typed = testo.trimmed();
    if (typed.isEmpty())
        return true;
    const QString numero = CStringNumero::ConvIntNumToSNum(typed);
    bool letto = false;
    return numero.toDouble(&letto) > 0 && letto;
}

QString storedNumber(const QString& testo)
{
    const QString typed = testo.trimmed();
    return typed.isEmpty() ? QString() : CStringNumero::ConvIntNumToSNum(typed);
}

// The second currency of the file, its rate to the base currency and the
// decimals of its amounts.
class ForeignCurrencyPage : public TabWidgetBase
{
public:
    ForeignCurrencyPage(DatiBaseConta& datiConta, QWidget* parent)
        : TabWidgetBase(parent)
        , datiConta(datiConta)
    {
        setObjectName(QStringLiteral("TabCassaBaseMulti"));
        setWindowTitle(DlgCassaBaseImpostazioniBase::tr("Foreign currency"));
        auto* layout = new QFormLayout(this);
        divisa = lineEdit("currency2LineEdit");
        cambio = lineEdit("exchangeRateLineEdit");
        moltiplicatore = lineEdit("multiplierLineEdit");
        decimali = new QSpinBox(this);
        decimali->setObjectName(QStringLiteral("decimalPointsSpinBox"));
        decimali->setRange(0, 10);
        layout->addRow(DlgCassaBaseImpostazioniBase::tr("Currency &2"), divisa);
        layout->addRow(DlgCassaBaseImpostazioniBase::tr("&Exchange rate"), cambio);
        layout->addRow(DlgCassaBaseImpostazioniBase::tr("&Multiplier"), moltiplicatore);
        layout->addRow(DlgCassaBaseImpostazioniBase::tr("&Decimal points Currency 2"), decimali);
        ForeignCurrencyPage::AggiornaDatiDialog();
    }

    void AggiornaDatiDialog() override
    {
        divisa->setText(datiConta.Divisa2);
        cambio->setText(CStringNumero::ConvSNumToIntNum(datiConta.Divisa2_Cambio));
        moltiplicatore->setText(CStringNumero::ConvSNumToIntNum(datiConta.Divisa2_Molt));
        decimali->setValue(datiConta.ArrotondaDivisa2.decimals());
    }

    bool ValuesValid() override { return ValuesErrors().isEmpty(); }

    QList<ValueError> ValuesErrors() override
    {
        QList<ValueError> errori;
        for (QLineEdit* campo : { cambio, moltiplicatore }) {
            if (!positiveNumber(campo->text()))
                errori.append({ AppMsg(AppMsg::ERR_VALNUMERICO, -1), campo->text() });
        }
        return errori;
    }

    bool LeggiDatiDialog() override
    {
        if (!ValuesValid())
            return false;
        datiConta.Divisa2 = divisa->text().trimmed().toUpper();
        datiConta.Divisa2_Cambio = storedNumber(cambio->text());
        datiConta.Divisa2_Molt = storedNumber(moltiplicatore->text());
        datiConta.ArrotondaDivisa2.setDecimals(decimali->value());
        return true;
    }

private:
    DatiBaseConta& datiConta;
    QLineEdit* divisa;
    QLineEdit* cambio;
    QLineEdit* moltiplicatore;
    QSpinBox* decimali;
};

} // namespace

void DlgCassaBaseImpostazioniBase::createTabs()
{
    if (engine.datiBaseConta.ConMultidivisa)
        insertTab(3, new ForeignCurrencyPage(datiConta, this));
}
