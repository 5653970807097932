/*
 * Edits a second set of fields in a ClientiFornitori_Parametri object that is held by reference
 * and must outlive the page. The constructor builds the widgets and loads them through
 * AggiornaDatiDialog; LeggiDatiDialog writes them back. The rounding is the one field that can be
 * refused: ValuesErrors reports it without changing anything, and LeggiDatiDialog applies the same
 * test before storing the number.
 */
#include "ui/kivapp/invoices/tabimpostazioniclientifornitori2.h"

#include "base/document/kivcartella.h"
#include "base/tables/tipodefcampo.h"
#include "kivapp/contbase/contbase.h"
#include "kivapp/contbase/parametri/clientifornitori_parametri.h"
#include "kivapp/contbase/texts/clientifornitoritext.h"
#include "system/cstringnumero.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

TabImpostazioniClientiFornitori2::TabImpostazioniClientiFornitori2(
    ContBase* contBase, ClientiFornitori_Parametri& parametri, QWidget* parent)
    : TabWidgetBase(parent)
    , contBase(contBase)
    , parametri(parametri)
{
    setObjectName(QStringLiteral("TabImpostazioniClientiFornitori2"));
    setWindowTitle(tr("Advanced"));
    commandLineEdit = lineEdit("commandLineEdit");
    auto* commandLabel = new QLabel(tr("&Link to the invoice document"), this);
    commandLabel->setObjectName(QStringLiteral("commandLabel"));
    commandLabel->setBuddy(commandLineEdit);
    altTextPaymentLineEdit = lineEdit("altTextPaymentLineEdit");
    // Either contBase or its cartella may be null, and the language is then null too; the test
    // avoids a call through a null pointer.
    const LangModule* lingua
        = contBase && contBase->GetCartella() ? contBase->GetCartella()->LangCurrent() : nullptr;
    // Shows in parentheses the payment text that ClientiFornitoriText gives for the current
    // language. The parts are joined outside tr() because that inner text is looked up at run time
    // and can't be part of a translatable literal.
    altTextPaymentLabel
        = new QLabel(tr("&Alternative text for autocomplete payment") + QStringLiteral(" (")
                + ClientiFornitoriText(ClientiFornitoriText::TXT_DESCRIPTIONPREFIXFORPAYMENT, -1)
                      .translate(lingua)
                + QLatin1Char(')'),
            this);
    altTextPaymentLabel->setObjectName(QStringLiteral("altTextPaymentLabel"));
    altTextPaymentLabel->setBuddy(altTextPaymentLineEdit);
    invoiceTotalRoundingLineEdit = lineEdit("invoiceTotalRoundingLineEdit");
    invoiceTotalRoundingLabel = new QLabel(tr("&Invoice rounding (base currency)"), this);
    invoiceTotalRoundingLabel->setObjectName(QStringLiteral("invoiceTotalRoundingLabel"));
    invoiceTotalRoundingLabel->setBuddy(invoiceTotalRoundingLineEdit);
    disableAutocompleteCheckBox
        = checkBox("disableAutocompleteCheckBox", tr("Di&sable autocomplete of invoice data"));
    warnDuplicatedCheckBox = checkBox(
        "warnDuplicatedCheckBox", tr("&Warn about duplicate numbers from same customer"));
    // Neither AggiornaDatiDialog nor LeggiDatiDialog touches this check box, so its state has no
    // effect on parametri.
    warnDuplicatedCheckBox->setEnabled(false);
    warnDuplicatedCheckBox->hide();

    auto* layout = new QVBoxLayout(this);
    layout->setObjectName(QStringLiteral("verticalLayout"));
    layout->addWidget(commandLabel);
    layout->addWidget(commandLineEdit);
    layout->addWidget(altTextPaymentLabel);
    layout->addWidget(altTextPaymentLineEdit);
    layout->addWidget(invoiceTotalRoundingLabel);
    auto* arrotonda = new QHBoxLayout;
    arrotonda->addWidget(invoiceTotalRoundingLineEdit);
    arrotonda->addStretch();
    layout->addLayout(arrotonda);
    layout->addWidget(disableAutocompleteCheckBox);
    layout->addWidget(warnDuplicatedCheckBox);
    layout->addStretch();
    // Comes last because it writes to the widgets created above. Called from a constructor, the
    // virtual method resolves to this class's own version.
    AggiornaDatiDialog();
}

void TabImpostazioniClientiFornitori2::AggiornaDatiDialog()
{
    commandLineEdit->setText(parametri.csCommandLineOpenDocInvoice);
    altTextPaymentLineEdit->setText(parametri.csTestoRegistrazioniPagamento);
    // The stored number is converted for display, so the text in the field is not the stored form.
    // LeggiDatiDialog takes the reverse path through readTypedNumber and doesn't copy the text
    // straight back.
    invoiceTotalRoundingLineEdit->setText(
        CStringNumero::ConvSNumToIntImporto(parametri.csArrotondamentoFatturaDivisaBase));
    disableAutocompleteCheckBox->setChecked(parametri.autoCompleteInvoiceDataIsDisabled);
}

QList<ValueError> TabImpostazioniClientiFornitori2::ValuesErrors()
{
    const QString arrotonda = invoiceTotalRoundingLineEdit->text().trimmed();
    // A null result marks text that is no number, so "abc" gives one error. An empty field, or one
    // with spaces alone, is accepted.
    if (arrotonda.isEmpty() || !TipoDefCampo::readTypedNumber(arrotonda).isNull())
        return {};
    // Pairs the message with the trimmed text, so that the offending input can be shown.
    return { { TipoDefCampo::GetResourceMessErr(ERRCD_VALNUMERICO), arrotonda } };
}

bool TabImpostazioniClientiFornitori2::LeggiDatiDialog()
{
    parametri.csCommandLineOpenDocInvoice = commandLineEdit->text();
    parametri.csTestoRegistrazioniPagamento = altTextPaymentLineEdit->text();
    const QString arrotonda = invoiceTotalRoundingLineEdit->text().trimmed();
    // Same trimming and parsing as in ValuesErrors, so both accept the same input; a change to the
    // rule has to be made in both.
    const QString numero = TipoDefCampo::readTypedNumber(arrotonda);
    if (numero.isNull() && !arrotonda.isEmpty())
        return false;
    // Reached with a readable number or an empty field, and takes the parsed form, not the typed
    // text.
    parametri.csArrotondamentoFatturaDivisaBase = numero;
    parametri.autoCompleteInvoiceDataIsDisabled = disableAutocompleteCheckBox->isChecked();
    return true;
}
