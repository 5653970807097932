#include "ui/kivapp/reportivaitalia/tabivaitaliatestiregistri.h"

#include "base/values/kivpairmodel.h"
#include "kivapp/reportivaitalia/reportivaitalia.h"

#include "ui_tabivaitaliatestiregistri.h"

#include <QSignalBlocker>

TabIvaItaliaTestiRegistri::TabIvaItaliaTestiRegistri(
    ReportIvaItalia_Parametri& parametri, QWidget* parent)
    : TabWidgetBase(parent)
    , ui(std::make_unique<Ui::TabIvaitaliaTestiregistri>())
    , parametri(parametri)
{
    ui->setupUi(this);
    testiUtente = parametri.testiUtente;
    registroCorrente = parametri.testiUtenteSelezione.isEmpty()
        ? QString::fromLatin1(ReportIvaItalia::REGISTRO_ACQUISTI)
        : parametri.testiUtenteSelezione;
    CreaListaTipiRegistro();
    modelloTipiRegistro = new KivPairModel(this);
    ui->tipoRegistroComboBox->setModel(modelloTipiRegistro);
    ui->tipoRegistroComboBox->setModelColumn(1);
    modelloTipiRegistro->kivFill(listaTipiRegistro);
    connect(ui->tipoRegistroComboBox, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
        &TabIvaItaliaTestiRegistri::Ev_ListaTipoRegistroChanged);
    AggiornaDatiDialog();
}

TabIvaItaliaTestiRegistri::~TabIvaItaliaTestiRegistri() = default;

void TabIvaItaliaTestiRegistri::CreaListaTipiRegistro()
{
    listaTipiRegistro = ListaContCampo();
    for (const char* nome : { ReportIvaItalia::REGISTRO_ACQUISTI, ReportIvaItalia::REGISTRO_VENDITE,
             ReportIvaItalia::REGISTRO_CORRISPETTIVI, ReportIvaItalia::REGISTRO_LIQUIDAZIONI }) {
        ContCampo voce;
        voce.CampoDatiSet(1, QString::fromLatin1(nome));
        voce.CampoDatiSet(3, QString::fromLatin1(nome));
        listaTipiRegistro.AddContCampo(voce);
    }
}

void TabIvaItaliaTestiRegistri::AggiornaDatiDialog()
{
    {
        const QSignalBlocker blocco(ui->tipoRegistroComboBox);
        if (registroCorrente.isEmpty()) {
            ui->tipoRegistroComboBox->setCurrentIndex(0);
        } else {
            const int riga = modelloTipiRegistro->kivFindRowFromKey(
                registroCorrente, KivPairModel::matchEqual);
            if (riga >= 0)
                ui->tipoRegistroComboBox->setCurrentIndex(riga);
        }
    }
    mostraRegistro();
}

void TabIvaItaliaTestiRegistri::mostraRegistro()
{
    ui->testoTextEdit->clear();
    ui->testoGroupBox->setChecked(false);
    const auto trovato = testiUtente.find(registroCorrente);
    if (trovato == testiUtente.end())
        return;
    ui->testoTextEdit->setText(trovato->second.first);
    ui->testoGroupBox->setChecked(trovato->second.second == QLatin1String("1"));
}

void TabIvaItaliaTestiRegistri::salvaRegistroVisualizzato()
{
    if (registroCorrente.isEmpty())
        return;
    auto& testo = testiUtente[registroCorrente];
    testo.first = ui->testoTextEdit->toPlainText();
    testo.second = ui->testoGroupBox->isChecked() ? QStringLiteral("1") : QString();
}

void TabIvaItaliaTestiRegistri::Ev_ListaTipoRegistroChanged(int currentIndex)
{
    salvaRegistroVisualizzato();
    registroCorrente = currentIndex < 0 ? QString() : modelloTipiRegistro->kivGetKey(currentIndex);
    mostraRegistro();
}

bool TabIvaItaliaTestiRegistri::LeggiDatiDialog()
{
    salvaRegistroVisualizzato();
    parametri.testiUtente = testiUtente;
    parametri.testiUtenteSelezione = registroCorrente;
    return true;
}
