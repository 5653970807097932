#include "ui/dialogs/tabestraifiltra.h"

#include "base/commands/estrairighe_parametri.h"
#include "base/document/kivcartella.h"
#include "base/tables/kdtabdati.h"
#include "base/values/kivpairmodel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

constexpr int ColonnaTesto = 1;
constexpr int ConfrontoVuoto = 9;
constexpr int ConfrontoNonVuoto = 10;
constexpr int RigheFisse = 3;

QString nomeControllo(const char* prima, int row, const char* dopo)
{
    return QLatin1String(prima) + QString::number(row) + QLatin1String(dopo);
}

int chiaveScelta(const QComboBox* combo, const KivPairModel* modello)
{
    return modello->kivGetKey(combo->currentIndex()).toInt();
}

void scegliChiave(QComboBox* combo, const KivPairModel* modello, int chiave)
{
    combo->setCurrentIndex(modello->kivFindRowFromKey(QString::number(chiave)));
}

} // namespace

TabEstraiFiltra::TabEstraiFiltra(
    KivCartella* cartella, EstraiRighe_Parametri& parametri, QWidget* parent)
    : TabWidgetBase(parent)
    , cartella(cartella)
    , parametri(parametri)
{
    setWindowTitle(tr("Extract"));
    confronti = new KivPairModel(this);
    RiempiConfronti(*confronti, &EstraiRighe_Condizione::GetTipoConfronto);
    operatori = new KivPairModel(this);
    for (int operatore = EstraiRighe_Condizione::operatoreNessuno;
         operatore <= EstraiRighe_Condizione::operatoreOr; ++operatore)
        operatori->kivAddPair(
            QString::number(operatore), EstraiRighe_Condizione::GetTipoOperatore(operatore));

    auto* layout = new QVBoxLayout(this);
    tabellaLabel = new QLabel(tr("Table"), this);
    layout->addWidget(tabellaLabel);
    auto* area = new QScrollArea(this);
    area->setWidgetResizable(true);
    auto* contenuto = new QWidget(area);
    griglia = new QGridLayout(contenuto);
    griglia->addWidget(new QLabel(tr("Column:"), contenuto), 0, 1);
    griglia->addWidget(new QLabel(tr("Condition:"), contenuto), 0, 2);
    griglia->addWidget(new QLabel(tr("Value:"), contenuto), 0, 3);
    griglia->setRowStretch(1000, 1);
    area->setWidget(contenuto);
    layout->addWidget(area, 1);

    auto* bottoni = new QHBoxLayout;
    auto* aggiungi = new QPushButton(tr("&Add"), this);
    aggiungi->setObjectName(QStringLiteral("addPushButton"));
    auto* cancella = new QPushButton(tr("&Clear all"), this);
    cancella->setObjectName(QStringLiteral("clearAllPushButton"));
    bottoni->addWidget(aggiungi);
    bottoni->addWidget(cancella);
    bottoni->addStretch();
    layout->addLayout(bottoni);
    selezione = checkBox("copiaSelezione", tr("&Selected rows only"));
    selezione->setEnabled(false);
    totale = checkBox("aggiungiRigaTotale", tr("&Total row"));
    layout->addWidget(selezione);
    layout->addWidget(totale);

    for (int row = 0; row < RigheFisse; ++row)
        creaRiga(row);
    RigaControlli prima;
    if (controlliRiga(0, prima)) {
        prima.operatore->setCurrentIndex(0);
        prima.operatore->hide();
    }
    connect(aggiungi, &QPushButton::clicked, this, &TabEstraiFiltra::AggiungiNuovaCondizione);
    connect(cancella, &QPushButton::clicked, this, &TabEstraiFiltra::CancellaTutteCondizioni);
    TabEstraiFiltra::AggiornaDatiDialog();
}

void TabEstraiFiltra::RiempiConfronti(KivPairModel& modello, QString (*testo)(int))
{
    static const int ordine[] = { 1, 2, 7, 8, 9, 10, 11, 12, 3, 5, 4, 6 };
    for (int confronto : ordine)
        modello.kivAddPair(QString::number(confronto), testo(confronto));
}

void TabEstraiFiltra::LeggiTabella(
    KivCartella* cartella, int tabDatiId, QLabel* etichetta, ColonnaList& colonne)
{
    KDTabDati* tabella = cartella ? cartella->GetTabDati(tabDatiId) : nullptr;
    if (!tabella)
        return;
    etichetta->setText(tr("Table:") + QLatin1Char(' ') + tabella->GetName());
    colonne = tabella->GetVisteList().GetVista(0);
}

void TabEstraiFiltra::AggiornaListaCampi(ColonnaList& lista, int tabDatiId)
{
    colonne = lista;
    if (tabDatiId > 0)
        parametri.tabDatiId = tabDatiId;
    AggiornaDatiDialog();
}

void TabEstraiFiltra::OpzioneSelezioneRigheAbilita(bool abilita)
{
    selezione->setEnabled(abilita);
}

void TabEstraiFiltra::OpzioneSelezioneRigheVisualizza(bool visualizza)
{
    selezione->setVisible(visualizza);
}

bool TabEstraiFiltra::controlliRiga(int row, RigaControlli& riga) const
{
    riga.operatore = findChild<QComboBox*>(nomeControllo("operator", row, "ComboBox"));
    riga.campo = findChild<QComboBox*>(nomeControllo("field", row, "ComboBox"));
    riga.confronto = findChild<QComboBox*>(nomeControllo("condition", row, "ComboBox"));
    riga.valore = findChild<QLineEdit*>(nomeControllo("value", row, "LineEdit"));
    return riga.operatore && riga.campo && riga.confronto && riga.valore;
}

void TabEstraiFiltra::creaRiga(int row)
{
    QWidget* contenuto = griglia->parentWidget();
    auto* operatore = new QComboBox(contenuto);
    operatore->setObjectName(nomeControllo("operator", row, "ComboBox"));
    operatore->setModel(operatori);
    operatore->setModelColumn(ColonnaTesto);
    auto* campo = new QComboBox(contenuto);
    campo->setObjectName(nomeControllo("field", row, "ComboBox"));
    auto* confronto = new QComboBox(contenuto);
    confronto->setObjectName(nomeControllo("condition", row, "ComboBox"));
    confronto->setModel(confronti);
    confronto->setModelColumn(ColonnaTesto);
    auto* valore = new QLineEdit(contenuto);
    valore->setObjectName(nomeControllo("value", row, "LineEdit"));
    griglia->addWidget(operatore, row + 1, 0);
    griglia->addWidget(campo, row + 1, 1);
    griglia->addWidget(confronto, row + 1, 2);
    griglia->addWidget(valore, row + 1, 3);
    connect(campo, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
        &TabEstraiFiltra::AbilitaRigheCondizioni);
    connect(confronto, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
        &TabEstraiFiltra::AbilitaRigheCondizioni);
}

void TabEstraiFiltra::fillRow(int row)
{
    RigaControlli riga;
    controlliRiga(row, riga);
    AggiornaDatiDialog_Condizioni(row, riga.operatore, riga.campo, riga.confronto, riga.valore);
}

void TabEstraiFiltra::removeRowsFrom(int first)
{
    for (int row = nrRighe - 1; row >= qMax(first, RigheFisse); --row) {
        RigaControlli riga;
        controlliRiga(row, riga);
        delete riga.operatore;
        delete riga.campo;
        delete riga.confronto;
        delete riga.valore;
        --nrRighe;
    }
}

void TabEstraiFiltra::AggiornaDatiDialog()
{
    LeggiTabella(cartella, parametri.tabDatiId, tabellaLabel, colonne);
    const int condizioni = parametri.mapCondizioni.size();
    for (int row = 0; row < RigheFisse; ++row)
        fillRow(row);
    for (int n = RigheFisse; n < condizioni; ++n) {
        if (n < nrRighe)
            fillRow(n);
        else
            AggiungiNuovaCondizione();
    }
    // Rows left over from a longer set of conditions would be read back on Ok.
    removeRowsFrom(condizioni);

    bool conImporto = false;
    for (int i = 0; i < colonne.length() && !conImporto; ++i)
        conImporto = colonne.GetColonnaAtPosition(i).GetDefCampo().tipo == TVC_IMPORTO;
    totale->setEnabled(conImporto);
    if (!conImporto)
        parametri.aggiungiRigaTotale = false;
    totale->setChecked(parametri.aggiungiRigaTotale);
    selezione->setChecked(parametri.copiaSelezione);
    AbilitaRigheCondizioni();
}

void TabEstraiFiltra::AggiornaDatiDialog_Condizioni(int row, QComboBox* operatorComboBox,
    QComboBox* fieldComboBox, QComboBox* conditionComboBox, QLineEdit* valueLineEdit)
{
    if (row < 0 || !fieldComboBox || !conditionComboBox || !valueLineEdit)
        return;
    const QSignalBlocker blocco(fieldComboBox);
    fieldComboBox->clear();
    fieldComboBox->addItem(QString(), 0);
    for (int i = 0; i < colonne.length(); ++i) {
        const TipoColonna colonna = colonne.GetColonnaAtPosition(i);
        if (!colonna.GetNomeCampo().isEmpty())
            fieldComboBox->addItem(colonna.GetNomeCampo(), colonna.GetNrCampoDati());
    }
    valueLineEdit->clear();
    EstraiRighe_Condizione condizione;
    if (parametri.GetCondizione(row, condizione)) {
        fieldComboBox->setCurrentIndex(qMax(0, fieldComboBox->findData(condizione.campoChiave)));
        scegliChiave(conditionComboBox, confronti, condizione.tipoConfronto);
        if (operatorComboBox)
            scegliChiave(operatorComboBox, operatori, condizione.tipoOperatore);
        if (cartella && colonne.NcdExist(condizione.campoChiave))
            valueLineEdit->setText(
                colonne.GetColonnaByNcd(condizione.campoChiave)
                    .GetDefCampo()
                    .ConvertiPerInputDati(condizione.testoConfronto, cartella->LangCurrent()));
    } else {
        fieldComboBox->setCurrentIndex(0);
        conditionComboBox->setCurrentIndex(0);
        if (operatorComboBox)
            operatorComboBox->setCurrentIndex(0);
    }
}

bool TabEstraiFiltra::LeggiDatiDialog()
{
    parametri.mapCondizioni.clear();
    for (int row = 0; row < nrRighe; ++row) {
        RigaControlli riga;
        if (controlliRiga(row, riga))
            LeggiDatiDialog_Condizioni(row, riga.operatore, riga.campo, riga.confronto, riga.valore);
    }
    parametri.copiaSelezione = selezione->isChecked();
    parametri.aggiungiRigaTotale = totale->isChecked();
    return true;
}

void TabEstraiFiltra::LeggiDatiDialog_Condizioni(int row, QComboBox* operatorComboBox,
    QComboBox* fieldComboBox, QComboBox* conditionComboBox, QLineEdit* valueLineEdit)
{
    Q_UNUSED(row)
    if (!fieldComboBox || !conditionComboBox || !valueLineEdit)
        return;
    EstraiRighe_Condizione condizione;
    condizione.campoChiave = fieldComboBox->currentData().toInt();
    if (condizione.campoChiave == 0)
        return;
    condizione.tipoConfronto = chiaveScelta(conditionComboBox, confronti);
    condizione.tipoOperatore = operatorComboBox ? chiaveScelta(operatorComboBox, operatori) : 0;
    condizione.testoConfronto = valueLineEdit->text();
    if (cartella) {
        const TipoDefCampo def = colonne.GetColonnaByNcd(condizione.campoChiave).GetDefCampo();
        condizione.testoConfronto
            = def.ConvertiFromInputDati(condizione.testoConfronto, cartella->LangCurrent());
        condizione.confrontoNumerico = def.IsNumeric();
    }
    parametri.AppendCondizione(condizione);
}

void TabEstraiFiltra::AggiungiNuovaCondizione()
{
    const int row = nrRighe;
    creaRiga(row);
    fillRow(row);
    ++nrRighe;
    AbilitaRigheCondizioni();
}

void TabEstraiFiltra::CancellaTutteCondizioni()
{
    parametri.mapCondizioni.clear();
    removeRowsFrom(RigheFisse);
    for (int row = 0; row < RigheFisse; ++row) {
        RigaControlli riga;
        if (!controlliRiga(row, riga))
            continue;
        riga.operatore->setCurrentIndex(0);
        riga.campo->setCurrentIndex(0);
        riga.confronto->setCurrentIndex(0);
        riga.valore->clear();
    }
    AggiornaDatiDialog();
}

void TabEstraiFiltra::AbilitaRigheCondizioni()
{
    for (int row = 0; row < nrRighe; ++row) {
        RigaControlli riga;
        if (!controlliRiga(row, riga))
            continue;
        const bool conColonna = riga.campo->currentData().toInt() != 0;
        if (!conColonna) {
            riga.operatore->setCurrentIndex(0);
            riga.confronto->setEnabled(false);
            riga.valore->setEnabled(false);
            continue;
        }
        if (riga.operatore->currentIndex() <= 0)
            riga.operatore->setCurrentIndex(1);
        riga.confronto->setEnabled(true);
        const int confronto = chiaveScelta(riga.confronto, confronti);
        riga.valore->setEnabled(confronto != ConfrontoVuoto && confronto != ConfrontoNonVuoto);
    }
}
