#include "ui/dialogs/dlgnuovocampo.h"

#include "base/services/msgmgr.h"
#include "base/services/toolmgr.h"
#include "base/tables/colonnalist.h"
#include "base/tables/tipocolonna.h"
#include "base/tables/tipodefcampo.h"
#include "base/values/kivpairmodel.h"
#include "ui/widgets/kivcombobox.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {

void postMessage(const QString& testo)
{
    if (ToolMgr::msgMgr)
        ToolMgr::msgMgr->Aggiungi(testo, static_cast<KivCartella*>(nullptr));
}

} // namespace

DlgNuovoCampo::DlgNuovoCampo(TipoColonna& colonna, ColonnaList& colonne, QWidget* parent)
    : DlgBase(parent)
    , colonna(colonna)
    , colonne(colonne)
{
    setWindowTitle(tr("New column"));
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    nameEdit = new QLineEdit(this);
    nameEdit->setObjectName(QStringLiteral("nameEdit"));
    xmlNameEdit = new QLineEdit(this);
    xmlNameEdit->setObjectName(QStringLiteral("xmlNameEdit"));
    typeCombo = new KivComboBox(this);
    typeCombo->setObjectName(QStringLiteral("typeCombo"));
    form->addRow(tr("&Name"), nameEdit);
    form->addRow(tr("Name &Xml"), xmlNameEdit);
    form->addRow(tr("&Data type"), typeCombo);
    layout->addLayout(form);
    auto* buttons = new QDialogButtonBox(
        QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Help, this);
    buttons->setObjectName(QStringLiteral("buttons"));
    layout->addWidget(buttons);

    setWindowTitle(GetDlgTitle());
    tipi = new KivPairModel(this);
    RiempiTipiValore(*tipi);
    typeCombo->setKivPairModel(tipi);

    // Ok accepts only once the names pass.
    connect(buttons, &QDialogButtonBox::accepted, this, &DlgNuovoCampo::LeggiDatiDialog);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(buttons, &QDialogButtonBox::helpRequested, this, &DlgBase::helpRequested);
    connect(nameEdit, &QLineEdit::editingFinished, this, &DlgNuovoCampo::NameChanged);
    AggiornaDatiDialog();
}

QString DlgNuovoCampo::GetDlgTitle() const
{
    return tr("New column [%1]").arg(colonne.GetNomeVista());
}

void DlgNuovoCampo::RiempiTipiValore(KivPairModel& model)
{
    for (const int tipo :
        { TVC_TESTO, TVC_NUMERO, TVC_IMPORTO, TVC_DATA, TVC_ORA, TVC_BOOL, TVC_MIME })
        model.kivAddPair(QString::number(tipo), TipoDefCampo::GetDescrizione(tipo));
}

void DlgNuovoCampo::AggiornaDatiDialog()
{
    typeCombo->setCurrentIndex(
        tipi->kivFindRowFromKey(QString::number(int(colonna.GetDefCampo().tipo))));
    xmlNameEdit->setText(colonna.GetNomeCampoXML());
    nameEdit->setText(colonna.GetNomeCampo());
    nameEdit->selectAll();
    nameEdit->setFocus();
}

void DlgNuovoCampo::NameChanged()
{
    if (!nomeXmlAutomatico)
        return;
    const QString nome = nameEdit->text();
    if (nome.isEmpty() || nome == colonna.GetNomeCampo())
        return;
    xmlNameEdit->setText(nome);
    nomeXmlAutomatico = false;
}

bool DlgNuovoCampo::LeggiDatiDialog()
{
    const QString nome = nameEdit->text();
    const QString nomeXml = xmlNameEdit->text();
    if (!colonne.NomeNuovoCampoValido(nome, colonna.GetNrCampoDati())) {
        postMessage(tr("Name is empty or already exists"));
        return false;
    }
    if (!colonne.NomeNuovoCampoXMLValido(nomeXml, colonna.GetNrCampoDati())) {
        postMessage(tr("Name Xml is empty or already exists"));
        return false;
    }
    colonna.SetNomeCampo(nome);
    colonna.SetNomeCampoXML(nomeXml);
    colonna.SetIntestazione1(nome);
    colonna.SetDescrizione(nome);

    const QString chiave = typeCombo->getCurrentKey();
    TipoDefCampo def = colonna.GetDefCampo();
    def.tipo = TipoValoreCampo(chiave.toInt());
    const auto decimali = [this, &def](int n) {
        def.arrotonda.setDecimals(n);
        // The column's own copy is what its XML form carries.
        colonna.SetDefCampoDecimali(n);
    };
    if (chiave == QLatin1String("0")) {
        colonna.SetLargUnit(400);
    } else if (chiave == QLatin1String("1") || chiave == QLatin1String("2")) {
        colonna.SetLargUnit(250);
        colonna.SetAllineamento(1);
        decimali(2);
    } else if (chiave == QLatin1String("3")) {
        colonna.SetLargUnit(200);
    } else if (chiave == QLatin1String("4")) {
        colonna.SetLargUnit(120);
    } else if (chiave == QLatin1String("5")) {
        colonna.SetLargUnit(100);
    }
    colonna.SetDefCampo(def);
    accept();
    return true;
}
