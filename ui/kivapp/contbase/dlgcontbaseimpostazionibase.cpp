/*
 * Supplies the accounting pages of the file-properties dialog: base data, options and, for files
 * with VAT, the VAT account. The pages work on references to the dialog's data, filling their
 * fields in AggiornaDatiDialog and writing them back in LeggiDatiDialog. Dates are shown through
 * inputDate and read through readTypedDate; the base page refuses a date that can't be read, while
 * the other two pages accept what is typed. The dialog's constructor places the pages among those
 * of its base class.
 */
#include "ui/kivapp/contbase/dlgcontbaseimpostazionibase.h"

#include "base/document/datibasecartella.h"
#include "base/services/appmsg.h"
#include "kivapp/contbase/contbase.h"
#include "kivapp/contbase/datibaseconta.h"
#include "system/cdate.h"
#include "system/cstringnumero.h"
#include "ui/dialogs/tabwidgetbase.h"

#include <QDate>
#include <QFormLayout>
#include <QLineEdit>
#include <QRegularExpression>

#include <algorithm>

namespace {

// Display and the comparison in BasePage::LeggiDatiDialog share this conversion; with two
// different ones an untouched date would look edited.
QString inputDate(const QString& data)
{
    return CStringNumero::ConvSNumToDateForInput(data, QString());
}

// A typed date as the grid's date cells take it, in the user's regional
// form, or in the ISO form; false for a text that names no real date. An
// empty text is no date; a text without a digit is no date either, where
// the regional reader would take today's.
bool readTypedDate(const QString& testo, QString& data)
{
    const QString typed = testo.trimmed();
    // Success with an empty result lets the user remove a stored date by clearing the field.
    if (typed.isEmpty()) {
        data.clear();
        return true;
    }
    if (!std::any_of(typed.begin(), typed.end(), [](QChar c) { return c.isDigit(); }))
        return false;
    // Four digits first: read by the regional layout it would give another day.
    static const QRegularExpression iso(QStringLiteral("^\\d{4}-\\d{1,2}-\\d{1,2}$"));
    // The pattern guarantees three groups of digits, so the indexes and number conversions below
    // can't fail: "2024-3-5" splits into 2024, 3 and 5 and gives 5 March 2024.
    if (iso.match(typed).hasMatch()) {
        const QStringList parti = typed.split(QLatin1Char('-'));
        const QDate giorno(parti.at(0).toInt(), parti.at(1).toInt(), parti.at(2).toInt());
        // "2023-2-29" fits the pattern but names no real day. Returning here keeps it from
        // reaching the regional reader.
        if (!giorno.isValid())
            return false;
        data = CDate::FromQDate(giorno);
        return true;
    }
    return CDate::TestaData_ConvIntDateToSNum(typed, data);
}

// A currency code as the file keeps it.
QString currencyCode(const QString& testo)
{
    // For example " chf " becomes "CHF".
    return testo.trimmed().toUpper();
}

// The headers of the document, the accounting period and the base currency.
class BasePage : public TabWidgetBase
{
public:
    // The page keeps references, so both objects must outlive it, and what LeggiDatiDialog writes
    // lands directly in the dialog's data.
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
        divisa = lineEdit("divisaBaseLineEdit");
        layout->addRow(DlgContBaseImpostazioniBase::tr("Header left"), intestazione1);
        layout->addRow(DlgContBaseImpostazioniBase::tr("Header right"), intestazione2);
        layout->addRow(DlgContBaseImpostazioniBase::tr("O&pening date"), inizio);
        layout->addRow(DlgContBaseImpostazioniBase::tr("&Closing date"), fine);
        layout->addRow(DlgContBaseImpostazioniBase::tr("Basic c&urrency"), divisa);
        // The fields must exist by now. The class name is spelled out because a virtual call from
        // a constructor wouldn't reach a derived class anyway.
        BasePage::AggiornaDatiDialog();
    }

    void AggiornaDatiDialog() override
    {
        intestazione1->setText(datiBase.intestazione1);
        intestazione2->setText(datiBase.intestazione2);
        inizio->setText(inputDate(datiConta.DataInizio));
        fine->setText(inputDate(datiConta.DataFine));
        divisa->setText(datiConta.DivisaBase);
    }

    // Derived from the error list, so the two answers can't disagree.
    bool ValuesValid() override { return ValuesErrors().isEmpty(); }

    QList<ValueError> ValuesErrors() override
    {
        QList<ValueError> errori;
        // Both dates are tried, so two bad ones give two entries. The parsed values are thrown
        // away and the data stay untouched.
        for (QLineEdit* campo : { inizio, fine }) {
            QString data;
            if (!readTypedDate(campo->text(), data))
                errori.append({ AppMsg(AppMsg::ERR_DATAINESATTA, -1), campo->text() });
        }
        return errori;
    }

    // Stops at the first edited date it can't read. With a good opening date and a bad closing
    // date, the headers and the opening date are already written while the currency is not.
    bool LeggiDatiDialog() override
    {
        datiBase.intestazione1 = intestazione1->text();
        datiBase.intestazione2 = intestazione2->text();
        // A date left as shown keeps its stored form.
        if (inizio->text() != inputDate(datiConta.DataInizio)
            && !readTypedDate(inizio->text(), datiConta.DataInizio))
            return false;
        if (fine->text() != inputDate(datiConta.DataFine)
            && !readTypedDate(fine->text(), datiConta.DataFine))
            return false;
        datiConta.DivisaBase = currencyCode(divisa->text());
        return true;
    }

private:
    DatiBaseCartella& datiBase;
    DatiBaseConta& datiConta;
    QLineEdit* intestazione1;
    QLineEdit* intestazione2;
    QLineEdit* inizio;
    QLineEdit* fine;
    QLineEdit* divisa;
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
        // The account is folded to upper case unless the file allows lower case: " 2200a " is
        // stored as "2200A", or as "2200a" with ConContiMinuscolo set.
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
    // The positions count among the tabs the base class provides. Inserting in rising order keeps
    // each index final: base page at 0, options at 1, one general page left at 2 and the VAT page
    // at 3.
    insertTab(0, new BasePage(datiBase, datiConta, this));
    insertTab(1, new OptionsPage(datiConta, this));
    if (datiConta.ConIva)
        insertTab(3, new VatPage(datiConta, this));
    // During construction this call resolves to the version in this class, so a derived dialog
    // with its own GetDlgTitle has to set the window title again.
    setWindowTitle(GetDlgTitle());
}

// Empty because the pages of this dialog are inserted by the constructor.
void DlgContBaseImpostazioniBase::createTabs() { }

QString DlgContBaseImpostazioniBase::GetDlgTitle()
{
    return tr("File and accounting properties");
}
