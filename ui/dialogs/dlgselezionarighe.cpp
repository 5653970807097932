#include "ui/dialogs/dlgselezionarighe.h"

#include "base/document/kivcartella.h"
#include "base/tables/strurigheestrai.h"
#include "base/values/kivpairmodel.h"
#include "ui/dialogs/tabestraifiltra.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {
constexpr int ColonnaTesto = 1;
} // namespace

DlgSelezionaRighe::DlgSelezionaRighe(
    StruRigheEstrai& filtro, KivCartella* cartella, ColonnaList& colonne, QWidget* parent)
    : DlgBase(parent)
    , filtro(filtro)
    , cartella(cartella)
    , colonne(colonne)
{
    setWindowTitle(tr("Extract rows"));
    confronti = new KivPairModel(this);
    TabEstraiFiltra::RiempiConfronti(*confronti, &StruRigheEstrai::GetTipoConfronto);

    auto* layout = new QVBoxLayout(this);
    tutte = new QRadioButton(tr("&All rows"), this);
    tutte->setObjectName(QStringLiteral("allRowsRadioButton"));
    selezionate = new QRadioButton(tr("&Selected rows"), this);
    selezionate->setObjectName(QStringLiteral("selectedRowsRadioButton"));
    perValore = new QRadioButton(tr("&Filter by value"), this);
    perValore->setObjectName(QStringLiteral("filterRadioButton"));
    layout->addWidget(tutte);
    layout->addWidget(selezionate);
    layout->addWidget(perValore);

    gruppo = new QGroupBox(this);
    auto* form = new QFormLayout(gruppo);
    campo = new QComboBox(gruppo);
    campo->setObjectName(QStringLiteral("fieldComboBox"));
    confronto = new QComboBox(gruppo);
    confronto->setObjectName(QStringLiteral("conditionComboBox"));
    confronto->setModel(confronti);
    confronto->setModelColumn(ColonnaTesto);
    valore = new QLineEdit(gruppo);
    valore->setObjectName(QStringLiteral("valueLineEdit"));
    maiuscole = new QCheckBox(tr("&Match case"), gruppo);
    maiuscole->setObjectName(QStringLiteral("matchCaseCheckBox"));
    inverti = new QCheckBox(tr("&Invert result"), gruppo);
    inverti->setObjectName(QStringLiteral("invertCheckBox"));
    form->addRow(tr("&Column"), campo);
    form->addRow(tr("&Condition"), confronto);
    form->addRow(tr("&Value"), valore);
    form->addRow(maiuscole);
    form->addRow(inverti);
    layout->addWidget(gruppo);

    auto* bottoni = new QDialogButtonBox(
        QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Help, this);
    layout->addWidget(bottoni);
    connect(bottoni, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(bottoni, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(bottoni, &QDialogButtonBox::helpRequested, this, &DlgBase::helpRequested);
    connect(perValore, &QRadioButton::toggled, this, &DlgSelezionaRighe::EnableFilterOptions);
    connect(this, &QDialog::accepted, this, &DlgSelezionaRighe::LeggiDatiDialog);
    AggiornaDatiDlg();
}

void DlgSelezionaRighe::AbilitaEstraiSelezione(bool abilita)
{
    selezionate->setEnabled(abilita);
}

void DlgSelezionaRighe::EnableFilterOptions(bool abilita)
{
    gruppo->setEnabled(abilita);
}

void DlgSelezionaRighe::AggiornaDatiDlg()
{
    campo->clear();
    campo->addItem(QString());
    int scelta = 0;
    for (int i = 0; i < colonne.length(); ++i) {
        const TipoColonna colonna = colonne.GetColonnaAtPosition(i);
        const QString nome = colonna.GetNomeCampo();
        campo->addItem(nome.isEmpty() ? QStringLiteral(" ") : nome);
        if (colonna.GetNrCampoDati() == filtro.campoChiave)
            scelta = i + 1;
    }
    campo->setCurrentIndex(scelta);
    confronto->setCurrentIndex(
        confronti->kivFindRowFromKey(QString::number(int(filtro.tipoConfronto))));
    QString testo = filtro.testoConfronto;
    if (cartella && colonne.NcdExist(filtro.campoChiave))
        testo = colonne.GetColonnaByNcd(filtro.campoChiave)
                    .GetDefCampo()
                    .ConvertiPerInputDati(testo, cartella->LangCurrent());
    valore->setText(testo);
    inverti->setChecked(filtro.invertResult);
    maiuscole->setChecked(!filtro.findCaseInsensitive);
    if (filtro.tutteRighe || filtro.righeSelezionate) {
        perValore->setChecked(false);
        tutte->setChecked(filtro.tutteRighe);
        if (filtro.righeSelezionate)
            selezionate->setChecked(true);
        EnableFilterOptions(false);
    } else {
        perValore->setChecked(true);
        EnableFilterOptions(true);
    }
}

bool DlgSelezionaRighe::LeggiDatiDialog()
{
    const int posizione = campo->currentIndex() - 1;
    filtro.campoChiave
        = colonne.IsValidIndex(posizione) ? colonne.GetColonnaAtPosition(posizione).GetNrCampoDati() : 0;
    filtro.testoConfronto = valore->text();
    filtro.findCaseInsensitive = !maiuscole->isChecked();
    filtro.invertResult = inverti->isChecked();
    filtro.tipoConfronto = StruRigheEstrai::tipiConfronto(
        confronti->kivGetKey(confronto->currentIndex()).toInt());
    filtro.tutteRighe = tutte->isChecked();
    filtro.righeSelezionate = selezionate->isChecked();
    if (filtro.campoChiave > 0) {
        const TipoDefCampo def = colonne.GetColonnaAtPosition(posizione).GetDefCampo();
        filtro.confrontoNumerico = def.IsNumeric();
        if (cartella)
            filtro.testoConfronto
                = def.ConvertiFromInputDati(filtro.testoConfronto, cartella->LangCurrent());
    }
    return true;
}
