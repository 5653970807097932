#include "ui/kivapp/reportivaitalia/tabivaitaliaopzioniregistri.h"

#include "base/values/kivpairmodel.h"
#include "kivapp/reportivaitalia/reportivaitalia.h"
#include "kivapp/reportivaitalia/reportivaitalia_parametri.h"

#include "ui_tabivaitaliaopzioniregistri.h"

namespace {

// Key and shown text both the register name.
void aggiungiRegistro(ListaContCampo& lista, const char* nome)
{
    ContCampo voce;
    voce.CampoDatiSet(1, QString::fromLatin1(nome));
    voce.CampoDatiSet(3, QString::fromLatin1(nome));
    lista.AddContCampo(voce);
}

} // namespace

TabIvaItaliaOpzioniRegistri::TabIvaItaliaOpzioniRegistri(
    ReportIvaItalia_Parametri& parametri, QWidget* parent)
    : TabWidgetBase(parent)
    , ui(std::make_unique<Ui::TabIvaitaliaOpzioniregistri>())
    , parametri(parametri)
{
    ui->setupUi(this);
    AggiornaDatiDialog();
}

TabIvaItaliaOpzioniRegistri::~TabIvaItaliaOpzioniRegistri() = default;

void TabIvaItaliaOpzioniRegistri::CreaListaTipiRegistro()
{
    listaTipiRegistro = ListaContCampo();
    for (const char* nome : { ReportIvaItalia::REGISTRO_UNICO, ReportIvaItalia::REGISTRO_ACQUISTI,
             ReportIvaItalia::REGISTRO_VENDITE, ReportIvaItalia::REGISTRO_CORRISPETTIVI,
             ReportIvaItalia::REGISTRO_LIQUIDAZIONI })
        aggiungiRegistro(listaTipiRegistro, nome);
}

void TabIvaItaliaOpzioniRegistri::AggiornaDatiDialog()
{
    CreaListaTipiRegistro();
    if (!modelloTipiRegistro)
        modelloTipiRegistro = new KivPairModel(this);
    ui->tipoRegistroComboBox->setModel(modelloTipiRegistro);
    ui->tipoRegistroComboBox->setModelColumn(1);
    modelloTipiRegistro->kivFill(listaTipiRegistro);
    const int riga = modelloTipiRegistro->kivFindRowFromKey(
        parametri.registroRichiesto, KivPairModel::matchEqual);
    ui->tipoRegistroComboBox->setCurrentIndex(riga < 0 ? 0 : riga);
    ui->visualizzaDataOraCheckBox->setChecked(parametri.visualizzaDataOra);
    ui->numerazioneAutomaticaCheckBox->setChecked(parametri.numerazioneAutomaticaProtocollo);
    ui->stampaDefinitivaCheckBox->setChecked(parametri.stampaDefinitiva);
    ui->inizionumerazionepagineSpinBox->setValue(parametri.inizioNumerazionePagine);
}

bool TabIvaItaliaOpzioniRegistri::LeggiDatiDialog()
{
    const QString registro = modelloTipiRegistro
        ? modelloTipiRegistro->kivGetKey(ui->tipoRegistroComboBox->currentIndex())
        : QString();
    if (registro != parametri.registroRichiesto)
        parametri.registroRichiesto = registro;
    parametri.visualizzaDataOra = ui->visualizzaDataOraCheckBox->isChecked();
    parametri.numerazioneAutomaticaProtocollo = ui->numerazioneAutomaticaCheckBox->isChecked();
    parametri.stampaDefinitiva = ui->stampaDefinitivaCheckBox->isChecked();
    parametri.inizioNumerazionePagine = ui->inizionumerazionepagineSpinBox->value();
    return true;
}
