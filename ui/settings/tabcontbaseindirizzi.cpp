#include "ui/settings/tabcontbaseindirizzi.h"

#include "base/document/datibaseindirizzo.h"

#include <QFormLayout>
#include <QLineEdit>

namespace {

struct CampoIndirizzo
{
    const char* nome;
    const char* etichetta;
    QString DatiBaseIndirizzo::*membro;
};

const CampoIndirizzo campiIndirizzo[] = {
    { "courtesyLineEdit", QT_TRANSLATE_NOOP("TabContBaseIndirizzi", "Courtesy"),
        &DatiBaseIndirizzo::courtesy },
    { "companyLineEdit", QT_TRANSLATE_NOOP("TabContBaseIndirizzi", "Company"),
        &DatiBaseIndirizzo::company },
    { "nameLineEdit", QT_TRANSLATE_NOOP("TabContBaseIndirizzi", "Name"),
        &DatiBaseIndirizzo::name },
    { "familyNameLineEdit", QT_TRANSLATE_NOOP("TabContBaseIndirizzi", "Family name"),
        &DatiBaseIndirizzo::familyName },
    { "street1LineEdit", QT_TRANSLATE_NOOP("TabContBaseIndirizzi", "Address 1"),
        &DatiBaseIndirizzo::street1 },
    { "street2LineEdit", QT_TRANSLATE_NOOP("TabContBaseIndirizzi", "Address 2"),
        &DatiBaseIndirizzo::street2 },
    { "zipLineEdit", QT_TRANSLATE_NOOP("TabContBaseIndirizzi", "Zip"), &DatiBaseIndirizzo::zip },
    { "cityLineEdit", QT_TRANSLATE_NOOP("TabContBaseIndirizzi", "City"),
        &DatiBaseIndirizzo::city },
    { "regionLineEdit", QT_TRANSLATE_NOOP("TabContBaseIndirizzi", "Region"),
        &DatiBaseIndirizzo::region },
    { "countryLineEdit", QT_TRANSLATE_NOOP("TabContBaseIndirizzi", "Country"),
        &DatiBaseIndirizzo::country },
    { "webLineEdit", QT_TRANSLATE_NOOP("TabContBaseIndirizzi", "Web"), &DatiBaseIndirizzo::web },
    { "emailLineEdit", QT_TRANSLATE_NOOP("TabContBaseIndirizzi", "Email"),
        &DatiBaseIndirizzo::email },
    { "phoneLineEdit", QT_TRANSLATE_NOOP("TabContBaseIndirizzi", "Phone"),
        &DatiBaseIndirizzo::phone },
    { "mobileLineEdit", QT_TRANSLATE_NOOP("TabContBaseIndirizzi", "Mobile"),
        &DatiBaseIndirizzo::mobile },
    { "faxLineEdit", QT_TRANSLATE_NOOP("TabContBaseIndirizzi", "Fax"), &DatiBaseIndirizzo::fax },
    { "fiscalNumberLineEdit", QT_TRANSLATE_NOOP("TabContBaseIndirizzi", "Fiscal number"),
        &DatiBaseIndirizzo::fiscalNumber },
    { "vatNumberLineEdit", QT_TRANSLATE_NOOP("TabContBaseIndirizzi", "VAT number"),
        &DatiBaseIndirizzo::vatNumber },
};

} // namespace

TabContBaseIndirizzi::TabContBaseIndirizzi(DatiBaseIndirizzo& indirizzo, QWidget* parent)
    : TabWidgetBase(parent)
    , indirizzo(indirizzo)
{
    setObjectName(QStringLiteral("TabContBaseIndirizzi"));
    setWindowTitle(tr("Address"));
    auto* layout = new QFormLayout(this);
    for (const CampoIndirizzo& campo : campiIndirizzo) {
        QLineEdit* riga = lineEdit(campo.nome);
        campi.append(riga);
        layout->addRow(tr(campo.etichetta), riga);
    }
    TabContBaseIndirizzi::AggiornaDatiDialog();
}

void TabContBaseIndirizzi::AggiornaDatiDialog()
{
    for (int i = 0; i < campi.size(); ++i)
        campi[i]->setText(indirizzo.*campiIndirizzo[i].membro);
}

bool TabContBaseIndirizzi::LeggiDatiDialog()
{
    for (int i = 0; i < campi.size(); ++i)
        indirizzo.*campiIndirizzo[i].membro = campi[i]->text();
    return true;
}
