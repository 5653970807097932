#include "ui/dialogs/tabestraiordina.h"

#include "base/commands/estrairighe_parametri.h"
#include "base/values/kivpairmodel.h"
#include "ui/dialogs/tabestraifiltra.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

constexpr int ColonnaTesto = 1;
constexpr int IdDiscendente = 10;

QString nome(const char* prima, int chiave, const char* dopo)
{
    return QLatin1String(prima) + QString::number(chiave) + QLatin1String(dopo);
}

} // namespace

TabEstraiOrdina::TabEstraiOrdina(
    KivCartella* cartella, EstraiRighe_Parametri& parametri, QWidget* parent)
    : TabWidgetBase(parent)
    , cartella(cartella)
    , parametri(parametri)
{
    setWindowTitle(tr("Sort"));
    campi = new KivPairModel(this);
    auto* layout = new QVBoxLayout(this);
    tabellaLabel = new QLabel(tr("Table"), this);
    layout->addWidget(tabellaLabel);
    auto* gruppo = new QGroupBox(this);
    auto* griglia = new QGridLayout(gruppo);
    for (int k = 0; k < NrChiavi; ++k) {
        griglia->addWidget(new QLabel(k == 0 ? tr("Sort by:") : tr("Then by:"), gruppo), k, 0);
        campo[k] = new QComboBox(gruppo);
        campo[k]->setObjectName(nome("field", k + 1, "ComboBox"));
        ascendente[k] = new QRadioButton(tr("Ascending"), gruppo);
        ascendente[k]->setObjectName(nome("ascending", k + 1, "RadioButton"));
        discendente[k] = new QRadioButton(tr("Descending"), gruppo);
        discendente[k]->setObjectName(nome("descending", k + 1, "RadioButton"));
        // The page keeps one of each pair on; the buttons alone would make all
        // six exclusive.
        ascendente[k]->setAutoExclusive(false);
        discendente[k]->setAutoExclusive(false);
        numerico[k] = new QCheckBox(tr("Number"), gruppo);
        numerico[k]->setObjectName(nome("number", k + 1, "CheckBox"));
        griglia->addWidget(campo[k], k, 1);
        griglia->addWidget(ascendente[k], k, 2);
        griglia->addWidget(discendente[k], k, 3);
        griglia->addWidget(numerico[k], k, 4);
        const int id = k + 1;
        connect(ascendente[k], &QRadioButton::toggled, this,
            [this, id](bool) { LeggiAscendingRadioButtons(id); });
        connect(discendente[k], &QRadioButton::toggled, this,
            [this, id](bool) { LeggiAscendingRadioButtons(id + IdDiscendente); });
    }
    layout->addWidget(gruppo);
    auto* cancella = new QPushButton(tr("C&lear all"), this);
    cancella->setObjectName(QStringLiteral("clearAllPushButton"));
    layout->addWidget(cancella, 0, Qt::AlignLeft);
    selezione = checkBox("ordinaSelezione", tr("&Selected rows only"));
    selezione->hide();
    selezione->setEnabled(false);
    layout->addWidget(selezione);
    layout->addStretch();

    connect(campo[0], QOverload<int>::of(&QComboBox::currentIndexChanged), this,
        &TabEstraiOrdina::AggiornaNumericCheckBox);
    connect(campo[1], QOverload<int>::of(&QComboBox::currentIndexChanged), this,
        &TabEstraiOrdina::AggiornaNumericCheckBox_2);
    connect(campo[2], QOverload<int>::of(&QComboBox::currentIndexChanged), this,
        &TabEstraiOrdina::AggiornaNumericCheckBox_3);
    connect(cancella, &QPushButton::clicked, this, &TabEstraiOrdina::CancellaTuttiCampiChiave);
    TabEstraiOrdina::AggiornaDatiDialog();
}

void TabEstraiOrdina::AggiornaListaCampi(ColonnaList& lista, int tabDatiId)
{
    colonne = lista;
    if (tabDatiId > 0)
        parametri.tabDatiId = tabDatiId;
    AggiornaDatiDialog();
}

void TabEstraiOrdina::OpzioneSelezioneRigheAbilita(bool abilita)
{
    selezione->setEnabled(abilita);
}

void TabEstraiOrdina::OpzioneSelezioneRigheVisualizza(bool visualizza)
{
    selezione->setVisible(visualizza);
}

void TabEstraiOrdina::AggiornaDatiDialog()
{
    TabEstraiFiltra::LeggiTabella(cartella, parametri.tabDatiId, tabellaLabel, colonne);
    campi->clear();
    campi->kivAddPair(QString(), QString());
    for (int i = 0; i < colonne.length(); ++i) {
        const TipoColonna colonna = colonne.GetColonnaAtPosition(i);
        const QString testo = colonna.GetNomeCampo();
        campi->kivAddPair(QString::number(colonna.GetNrCampoDati()),
            testo.isEmpty() ? QStringLiteral(" ") : testo);
    }
    auto& sort = parametri.struSort;
    for (int k = 0; k < NrChiavi; ++k) {
        const QSignalBlocker blocco(campo[k]);
        campo[k]->setModel(campi);
        campo[k]->setModelColumn(ColonnaTesto);
        campo[k]->setCurrentIndex(
            qMax(0, campi->kivFindRowFromKey(QString::number(sort.nrCampo[k]))));
        aggiornaNumeric(k);
    }
    AggiornaAscendingRadioButtons();
    selezione->setChecked(parametri.copiaSelezione);
    sort.usaIntervallo = parametri.copiaSelezione;
}

bool TabEstraiOrdina::LeggiDatiDialog()
{
    auto& sort = parametri.struSort;
    for (int k = 0; k < NrChiavi; ++k) {
        sort.nrCampo[k] = campi->kivGetKey(campo[k]->currentIndex()).toInt();
        sort.alfanumerico[k] = numerico[k]->isEnabled() && numerico[k]->isChecked();
    }
    if (!selezione->isHidden()) {
        parametri.copiaSelezione = selezione->isChecked();
        sort.usaIntervallo = parametri.copiaSelezione;
    }
    return true;
}

void TabEstraiOrdina::aggiornaNumeric(int chiave)
{
    const int posizione = campo[chiave]->currentIndex() - 1;
    numerico[chiave]->setChecked(true);
    numerico[chiave]->setEnabled(colonne.IsValidIndex(posizione)
        && colonne.GetColonnaAtPosition(posizione).GetDefCampo().tipo == TVC_TESTO);
}

void TabEstraiOrdina::AggiornaNumericCheckBox()
{
    aggiornaNumeric(0);
}

void TabEstraiOrdina::AggiornaNumericCheckBox_2()
{
    aggiornaNumeric(1);
}

void TabEstraiOrdina::AggiornaNumericCheckBox_3()
{
    aggiornaNumeric(2);
}

void TabEstraiOrdina::AggiornaAscendingRadioButtons()
{
    for (int k = 0; k < NrChiavi; ++k) {
        const QSignalBlocker a(ascendente[k]);
        const QSignalBlocker d(discendente[k]);
        const bool su = parametri.struSort.ascendente[k];
        ascendente[k]->setChecked(su);
        discendente[k]->setChecked(!su);
    }
}

void TabEstraiOrdina::LeggiAscendingRadioButtons(int idSelectedRadioButton)
{
    const bool discendenteScelto = idSelectedRadioButton > IdDiscendente;
    const int chiave = idSelectedRadioButton - (discendenteScelto ? IdDiscendente : 0) - 1;
    if (chiave >= 0 && chiave < NrChiavi)
        parametri.struSort.ascendente[chiave] = !discendenteScelto;
    AggiornaAscendingRadioButtons();
}

void TabEstraiOrdina::CancellaTuttiCampiChiave()
{
    for (int k = 0; k < NrChiavi; ++k)
        parametri.struSort.nrCampo[k] = 0;
    AggiornaDatiDialog();
}
