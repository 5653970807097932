#include "ui/kivapp/contbase/dlgcontbaseimpostazionibase.h"

#include "base/document/datibasecartella.h"
#include "kivapp/contbase/contbase.h"
#include "kivapp/contbase/datibaseconta.h"
#include "system/cstringnumero.h"
#include "ui/dialogs/tabwidgetbase.h"

#include <QFormLayout>
#include <QLineEdit>

namespace {

QString inputDate(const QString& data)
{
    return CStringNumero::ConvSNumToDateForInput(data, QString());
}

// The headers of the document and the accounting period.
class BasePage : public TabWidgetBase
{
public:
    BasePage(DatiBaseCartella& datiBase, DatiBaseConta& datiConta, QWidget* parent)
        : TabWidgetBase(parent)
        , datiBase(datiBase)
        , datiConta(datiConta)
    {
        setObjectName(QStringLiteral("TabContBaseBase"));
        setWindowTitle(DlgContBaseImpostazioniBase::tr("Base"));
        auto* layout = new QFormLayout(this);
        intestazione1 = lineEdit("intestazione1");
        intestazione2 = lineEdit("intestazione2");
        inizio = lineEdit("dataInizioLineEdit");
        fine = lineEdit("dataFineLineEdit");
        layout->addRow(DlgContBaseImpostazioniBase::tr("Header left"), intestazione1);
        layout->addRow(DlgContBaseImpostazioniBase::tr("Header right"), intestazione2);
        layout->addRow(DlgContBaseImpostazioniBase::tr("Opening date"), inizio);
        layout->addRow(DlgContBaseImpostazioniBase::tr("Closing date"), fine);
        BasePage::AggiornaDatiDialog();
    }

    void AggiornaDatiDialog() override
    {
        intestazione1->setText(datiBase.intestazione1);
        intestazione2->setText(datiBase.intestazione2);
        inizio->setText(inputDate(datiConta.DataInizio));
        fine->setText(inputDate(datiConta.DataFine));
    }

    bool LeggiDatiDialog() override
    {
        datiBase.intestazione1 = intestazione1->text();
        datiBase.intestazione2 = intestazione2->text();
        // A date left as shown keeps its stored form.
        if (inizio->text() != inputDate(datiConta.DataInizio))
            datiConta.DataInizio = CStringNumero::ConvIntDateToSNum(inizio->text(), QString());
        if (fine->text() != inputDate(datiConta.DataFine))
            datiConta.DataFine = CStringNumero::ConvIntDateToSNum(fine->text(), QString());
        return true;
    }

private:
    DatiBaseCartella& datiBase;
    DatiBaseConta& datiConta;
    QLineEdit* intestazione1;
    QLineEdit* intestazione2;
    QLineEdit* inizio;
    QLineEdit* fine;
};

// The file's options: the previous year's file.
class OptionsPage : public TabWidgetBase
{
public:
    OptionsPage(DatiBaseConta& datiConta, QWidget* parent)
        : TabWidgetBase(parent)
        , datiConta(datiConta)
    {
        setObjectName(QStringLiteral("TabContBaseOpzioni"));
        setWindowTitle(DlgContBaseImpostazioniBase::tr("Options"));
        auto* layout = new QFormLayout(this);
        annoPrecedente = lineEdit("annoPrecedenteLineEdit");
        layout->addRow(
            DlgContBaseImpostazioniBase::tr("File of the previous year"), annoPrecedente);
        OptionsPage::AggiornaDatiDialog();
    }

    void AggiornaDatiDialog() override
    {
        annoPrecedente->setText(datiConta.NomeFileAnnoPrecedente);
    }

    bool LeggiDatiDialog() override
    {
        datiConta.NomeFileAnnoPrecedente = annoPrecedente->text().trimmed();
        return true;
    }

private:
    DatiBaseConta& datiConta;
    QLineEdit* annoPrecedente;
};

// The account of the VAT due.
class VatPage : public TabWidgetBase
{
public:
    VatPage(DatiBaseConta& datiConta, QWidget* parent)
        : TabWidgetBase(parent)
        , datiConta(datiConta)
    {
        setObjectName(QStringLiteral("TabContBaseIva"));
        setWindowTitle(DlgContBaseImpostazioniBase::tr("VAT"));
        auto* layout = new QFormLayout(this);
        conto = lineEdit("contoIvaLineEdit");
        layout->addRow(DlgContBaseImpostazioniBase::tr("VAT account"), conto);
        VatPage::AggiornaDatiDialog();
    }

    void AggiornaDatiDialog() override { conto->setText(datiConta.ContoIva); }

    bool LeggiDatiDialog() override
    {
        datiConta.ContoIva = conto->text().trimmed();
        if (!datiConta.ConContiMinuscolo)
            datiConta.ContoIva = datiConta.ContoIva.toUpper();
        return true;
    }

private:
    DatiBaseConta& datiConta;
    QLineEdit* conto;
};

} // namespace

DlgContBaseImpostazioniBase::DlgContBaseImpostazioniBase(DatiBaseCartella& documentData,
    DatiBaseConta& accountingData, ContBase& engine, QWidget* parent)
    : DlgKivCartellaImpostazioniBase(documentData, engine.GetCartella(), parent)
    , datiConta(accountingData)
    , engine(engine)
{
    setObjectName(QStringLiteral("DlgContBaseImpostazioniBase"));
    insertTab(0, new BasePage(datiBase, datiConta, this));
    insertTab(1, new OptionsPage(datiConta, this));
    if (datiConta.ConIva)
        insertTab(3, new VatPage(datiConta, this));
    setWindowTitle(GetDlgTitle());
}

void DlgContBaseImpostazioniBase::createTabs() { }

QString DlgContBaseImpostazioniBase::GetDlgTitle()
{
    return tr("File and accounting properties");
}
