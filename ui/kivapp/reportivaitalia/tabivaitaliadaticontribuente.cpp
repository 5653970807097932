/*
 * Implements three dialog pages that edit a taxpayer record: the taxpayer's personal data, the
 * same kind of data for the soggetto tenuto, and the VAT settings with their accounts. Each page
 * loads the record into its widgets in AggiornaDatiDialog, called by the constructor, and copies
 * the widgets back in LeggiDatiDialog, so the record changes only there. Choices are stored by
 * key, not by row: riempiCombo turns a key into a row and chiaveCorrente a row into its key. Dates
 * go through a pair of helpers that let a date editor stand for an empty date.
 */
#include "ui/kivapp/reportivaitalia/tabivaitaliadaticontribuente.h"

#include "base/tables/kdtabdati.h"
#include "base/values/kivpairmodel.h"
#include "kivapp/contbase/journal/classelistaconti.h"
#include "kivapp/doppiaba/contdoppia.h"
#include "kivapp/reportivaitalia/daticontribuente.h"
#include "system/cdate.h"
#include "system/cdecimal.h"

#include "ui_tabivaitaliadatianagraficicontribuente.h"
#include "ui_tabivaitaliadatianagraficisoggettotenuto.h"
#include "ui_tabivaitaliadatiivacontribuente.h"

namespace {

// Field 1 takes the key that is stored in the record and field 3 the text the user sees; the
// hand-made lists here are built this way for kivFill.
void aggiungi(ListaContCampo& lista, const QString& chiave, const QString& testo)
{
    ContCampo voce;
    voce.CampoDatiSet(1, chiave);
    voce.CampoDatiSet(3, testo);
    lista.AddContCampo(voce);
}

// A model of its own filled from the list; the row of the key, or `riserva`
// when the key is not listed.
void riempiCombo(QComboBox* combo, QObject* owner, const ListaContCampo& lista,
    const QString& chiave, int riserva)
{
    // QComboBox does not take ownership of a model, so owner, the page, has to keep it alive and
    // destroy it.
    auto* modello = new KivPairModel(owner);
    modello->kivFill(lista);
    combo->setModel(modello);
    combo->setModelColumn(1);
    const int riga = modello->kivFindRowFromKey(chiave, KivPairModel::matchEqual);
    // With the payment list, whose keys are "1" and "3", the key "3" selects row 1, while "2" is
    // not found and selects riserva. A riserva of -1 leaves the combo with no selection.
    combo->setCurrentIndex(riga < 0 ? riserva : riga);
}

// A combo that riempiCombo never reached has another kind of model and gives an empty key, which
// toInt turns into 0.
QString chiaveCorrente(const QComboBox* combo)
{
    auto* modello = qobject_cast<KivPairModel*>(combo->model());
    return modello ? modello->kivGetKey(combo->currentIndex()) : QString();
}

// Shared by both personal data pages. The keys 1 and 2 are the numbers that
// EvIndexChanged_DisableControls compares with, so they must change together.
void creaListeAnagrafiche(ListaContCampo& tipi, ListaContCampo& sessi)
{
    tipi = ListaContCampo();
    aggiungi(tipi, QStringLiteral("1"), QStringLiteral("Persona fisica"));
    aggiungi(tipi, QStringLiteral("2"), QStringLiteral("Persona giuridica"));
    sessi = ListaContCampo();
    aggiungi(sessi, QStringLiteral("M"), QStringLiteral("Maschile"));
    aggiungi(sessi, QStringLiteral("F"), QStringLiteral("Femminile"));
}

} // namespace

void ImpostaDataVuotabile(QDateEdit* edit, const QString& data)
{
    // A QDateEdit cannot be empty, but it shows this text in place of its minimum date. The text
    // has to be a space, since an empty one switches the feature off.
    edit->setSpecialValueText(QStringLiteral(" "));
    const QDate giorno = CDate::ToQDate(data);
    // An empty or unreadable date becomes the minimum, which LeggiDataVuotabile turns back into an
    // empty string. With Qt's default minimum, 14 September 1752, that very day cannot be told
    // from no date.
    edit->setDate(giorno.isValid() ? giorno : edit->minimumDate());
}

QString LeggiDataVuotabile(const QDateEdit* edit)
{
    if (edit->date() == edit->minimumDate())
        return QString();
    return CDate::FromQDate(edit->date());
}

TabIvaItaliaDatiAnagraficiContribuente::TabIvaItaliaDatiAnagraficiContribuente(
    ContDoppia* contabilita, DatiContribuente& dati, QWidget* parent)
    : TabWidgetBase(parent)
    , contabilita(contabilita)
    , dati(dati)
    , ui(std::make_unique<Ui::TabIvaitaliaDatiAnagraficiContribuente>())
{
    ui->setupUi(this);
    // The fields are loaded before the signal is connected, so the enabled state has to be set
    // once by hand below.
    AggiornaDatiDialog();
    connect(ui->tipoContribuenteComboBox, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
        &TabIvaItaliaDatiAnagraficiContribuente::EvIndexChanged_DisableControls);
    EvIndexChanged_DisableControls();
}

TabIvaItaliaDatiAnagraficiContribuente::~TabIvaItaliaDatiAnagraficiContribuente() = default;

void TabIvaItaliaDatiAnagraficiContribuente::CreaListe()
{
    creaListeAnagrafiche(listaTipiContribuente, listaSessi);
}

void TabIvaItaliaDatiAnagraficiContribuente::AggiornaDatiDialog()
{
    // Without an accounting nothing is loaded; the type then reads as 0 and both the company and
    // the personal fields are disabled.
    if (!contabilita)
        return;
    CreaListe();
    riempiCombo(ui->tipoContribuenteComboBox, this, listaTipiContribuente,
        QString::number(dati.tipoContribuente), 0);
    riempiCombo(ui->sessoComboBox, this, listaSessi, dati.sesso, 0);
    ui->codicefiscaleLineEdit->setText(dati.codiceFiscale);
    ui->partitaivaLineEdit->setText(dati.partitaIva);
    ui->codiceattivitaLineEdit->setText(dati.codiceAttivita);
    ui->societaLineEdit->setText(dati.societa);
    ui->cognomeLineEdit->setText(dati.cognome);
    ui->nomeLineEdit->setText(dati.nome);
    ui->comunenascitaLineEdit->setText(dati.comuneNascita);
    ui->provincianascitaLineEdit->setText(dati.provinciaNascita);
    ImpostaDataVuotabile(ui->datanascitaDateEdit, dati.dataNascita);
    ui->localitaLineEdit->setText(dati.comuneSedeLegale);
    ui->provinciaLineEdit->setText(dati.provinciaSedeLegale);
    ui->telefonoLineEdit->setText(dati.telefono);
    ui->faxLineEdit->setText(dati.fax);
    ui->emailLineEdit->setText(dati.email);
}

// Key "2" gives tipo 2 and opens the company name, closing the personal fields; key "1" does the
// reverse. Any other number closes both groups. Disabling leaves the contents alone, so switching
// the type and back loses nothing.
void TabIvaItaliaDatiAnagraficiContribuente::EvIndexChanged_DisableControls()
{
    const int tipo = chiaveCorrente(ui->tipoContribuenteComboBox).toInt();
    const bool societa = tipo == 2;
    const bool persona = tipo == 1;
    ui->societaLabel->setEnabled(societa);
    ui->societaLineEdit->setEnabled(societa);
    // The list type is spelled out because the labels, editors and combo have different pointer
    // types, from which none could be deduced.
    for (QWidget* w : std::initializer_list<QWidget*> { ui->cognomeLabel, ui->cognomeLineEdit,
             ui->nomeLabel, ui->nomeLineEdit, ui->comunenascitaLabel, ui->comunenascitaLineEdit,
             ui->provincianascitaLabel, ui->provincianascitaLineEdit, ui->datanascitaLabel,
             ui->datanascitaDateEdit, ui->sessoLabel, ui->sessoComboBox })
        w->setEnabled(persona);
}

// Copies disabled fields too, so a company's record keeps whatever personal data was entered
// before. There is no validation and the answer is always true.
bool TabIvaItaliaDatiAnagraficiContribuente::LeggiDatiDialog()
{
    dati.tipoContribuente = chiaveCorrente(ui->tipoContribuenteComboBox).toInt();
    dati.sesso = chiaveCorrente(ui->sessoComboBox);
    dati.codiceFiscale = ui->codicefiscaleLineEdit->text();
    dati.partitaIva = ui->partitaivaLineEdit->text();
    dati.codiceAttivita = ui->codiceattivitaLineEdit->text();
    dati.societa = ui->societaLineEdit->text();
    dati.cognome = ui->cognomeLineEdit->text();
    dati.nome = ui->nomeLineEdit->text();
    dati.comuneNascita = ui->comunenascitaLineEdit->text();
    dati.provinciaNascita = ui->provincianascitaLineEdit->text();
    dati.dataNascita = LeggiDataVuotabile(ui->datanascitaDateEdit);
    dati.comuneSedeLegale = ui->localitaLineEdit->text();
    dati.provinciaSedeLegale = ui->provinciaLineEdit->text();
    dati.telefono = ui->telefonoLineEdit->text();
    dati.fax = ui->faxLineEdit->text();
    dati.email = ui->emailLineEdit->text();
    return true;
}

// Works like the taxpayer's page but on the SoggettoTenuto fields of the same record, so the two
// pages never write the same field.
TabIvaItaliaDatiAnagraficiSoggettoTenuto::TabIvaItaliaDatiAnagraficiSoggettoTenuto(
    ContDoppia* contabilita, DatiContribuente& dati, QWidget* parent)
    : TabWidgetBase(parent)
    , contabilita(contabilita)
    , dati(dati)
    , ui(std::make_unique<Ui::TabIvaitaliaDatiAnagraficiSoggettoTenuto>())
{
    ui->setupUi(this);
    AggiornaDatiDialog();
    connect(ui->tipoContribuenteComboBox, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
        &TabIvaItaliaDatiAnagraficiSoggettoTenuto::EvIndexChanged_DisableControls);
    EvIndexChanged_DisableControls();
}

TabIvaItaliaDatiAnagraficiSoggettoTenuto::~TabIvaItaliaDatiAnagraficiSoggettoTenuto() = default;

void TabIvaItaliaDatiAnagraficiSoggettoTenuto::CreaListe()
{
    creaListeAnagrafiche(listaTipiContribuente, listaSessi);
}

void TabIvaItaliaDatiAnagraficiSoggettoTenuto::AggiornaDatiDialog()
{
    if (!contabilita)
        return;
    CreaListe();
    riempiCombo(ui->tipoContribuenteComboBox, this, listaTipiContribuente,
        QString::number(dati.tipoContribuenteSoggettoTenuto), 0);
    riempiCombo(ui->sessoComboBox, this, listaSessi, dati.sessoSoggettoTenuto, 0);
    ui->codicefiscaleLineEdit->setText(dati.cfSoggettoTenuto);
    ui->codicecaricaLineEdit->setText(dati.codiceCaricaSoggettoTenuto);
    // EvIndexChanged_DisableControls leaves the procedure dates alone, so they can be entered for
    // a person and a company alike.
    ImpostaDataVuotabile(ui->datainizioproceduraDateEdit, dati.dataInizioProceduraSoggettoTenuto);
    ImpostaDataVuotabile(ui->datafineproceduraDateEdit, dati.dataFineProceduraSoggettoTenuto);
    ui->societaLineEdit->setText(dati.societaSoggettoTenuto);
    ui->cognomeLineEdit->setText(dati.cognomeSoggettoTenuto);
    ui->nomeLineEdit->setText(dati.nomeSoggettoTenuto);
    ui->comunenascitaLineEdit->setText(dati.comuneNascitaSoggettoTenuto);
    ui->provincianascitaLineEdit->setText(dati.provinciaNascitaSoggettoTenuto);
    ImpostaDataVuotabile(ui->datanascitaDateEdit, dati.dataNascitaSoggettoTenuto);
}

void TabIvaItaliaDatiAnagraficiSoggettoTenuto::EvIndexChanged_DisableControls()
{
    const int tipo = chiaveCorrente(ui->tipoContribuenteComboBox).toInt();
    const bool societa = tipo == 2;
    const bool persona = tipo == 1;
    ui->societaLabel->setEnabled(societa);
    ui->societaLineEdit->setEnabled(societa);
    for (QWidget* w : std::initializer_list<QWidget*> { ui->cognomeLabel, ui->cognomeLineEdit,
             ui->nomeLabel, ui->nomeLineEdit, ui->comunenascitaLabel, ui->comunenascitaLineEdit,
             ui->provincianascitaLabel, ui->provincianascitaLineEdit, ui->datanascitaLabel,
             ui->datanascitaDateEdit, ui->sessoLabel, ui->sessoComboBox })
        w->setEnabled(persona);
}

bool TabIvaItaliaDatiAnagraficiSoggettoTenuto::LeggiDatiDialog()
{
    dati.tipoContribuenteSoggettoTenuto = chiaveCorrente(ui->tipoContribuenteComboBox).toInt();
    dati.sessoSoggettoTenuto = chiaveCorrente(ui->sessoComboBox);
    dati.cfSoggettoTenuto = ui->codicefiscaleLineEdit->text();
    dati.codiceCaricaSoggettoTenuto = ui->codicecaricaLineEdit->text();
    dati.dataInizioProceduraSoggettoTenuto = LeggiDataVuotabile(ui->datainizioproceduraDateEdit);
    dati.dataFineProceduraSoggettoTenuto = LeggiDataVuotabile(ui->datafineproceduraDateEdit);
    dati.societaSoggettoTenuto = ui->societaLineEdit->text();
    dati.cognomeSoggettoTenuto = ui->cognomeLineEdit->text();
    dati.nomeSoggettoTenuto = ui->nomeLineEdit->text();
    dati.comuneNascitaSoggettoTenuto = ui->comunenascitaLineEdit->text();
    dati.provinciaNascitaSoggettoTenuto = ui->provincianascitaLineEdit->text();
    dati.dataNascitaSoggettoTenuto = LeggiDataVuotabile(ui->datanascitaDateEdit);
    return true;
}

TabIvaItaliaDatiIvaContribuente::TabIvaItaliaDatiIvaContribuente(
    ContDoppia* contabilita, DatiContribuente& dati, QWidget* parent)
    : TabWidgetBase(parent)
    , contabilita(contabilita)
    , dati(dati)
    , ui(std::make_unique<Ui::TabIvaitaliaDatiIvaContribuente>())
{
    ui->setupUi(this);
    AggiornaDatiDialog();
}

TabIvaItaliaDatiIvaContribuente::~TabIvaItaliaDatiIvaContribuente() = default;

// Runs parallel to campiConti: equal positions belong together, for instance position 3 pairs
// fatturedifferiteComboBox with contoFattureDifferite. Loading and reading both walk the two by
// index, so an account added to one must be added to the other at the same place.
QList<QComboBox*> TabIvaItaliaDatiIvaContribuente::comboConti() const
{
    return { ui->fatturenormaliComboBox, ui->fatturefiscaliComboBox, ui->fatturescontriniComboBox,
        ui->fatturedifferiteComboBox, ui->corrispettivinormaliComboBox,
        ui->corrispettiviscontriniComboBox, ui->ricevutefiscaliComboBox };
}

// Gives pointers into the record, so writing through them changes dati itself even though the
// method is const; they are valid only while the record lives.
QList<QString*> TabIvaItaliaDatiIvaContribuente::campiConti() const
{
    return { &dati.contoFattureNormali, &dati.contoFattureFiscali, &dati.contoFattureScontrini,
        &dati.contoFattureDifferite, &dati.contoCorrispettiviNormali,
        &dati.contoCorrispettiviScontrini, &dati.contoRicevuteFiscali };
}

void TabIvaItaliaDatiIvaContribuente::CreaListaConti()
{
    listaConti = ListaContCampo();
    // In these cases the list stays empty and the account combos offer nothing.
    if (!contabilita || !contabilita->IsDoppia() || !contabilita->tabConti)
        return;
    ClasseListaConti conti;
    // The empty entry comes first so that the user can choose no account.
    conti.AddItem(QString());
    ClasseListaConti::ParamAddConti scelta;
    scelta.SetContiNormale();
    scelta.SetClassiEconomico();
    scelta.insertTab = false;
    // In a multi-currency accounting only accounts in the base currency are asked for; otherwise
    // no currency is set in the request.
    if (contabilita->datiBaseConta.ConMultidivisa)
        scelta.currencies.insert(contabilita->datiBaseConta.DivisaBase);
    conti.AddConti(contabilita->tabConti, scelta);
    listaConti = conti.entries;
}

// The keys are not row numbers: "3" sits in row 1.
void TabIvaItaliaDatiIvaContribuente::CreaListaTipoVersamento()
{
    listaTipoVersamento = ListaContCampo();
    aggiungi(listaTipoVersamento, QStringLiteral("1"), QStringLiteral("mensile"));
    aggiungi(listaTipoVersamento, QStringLiteral("3"), QStringLiteral("trimestrale"));
}

void TabIvaItaliaDatiIvaContribuente::AggiornaDatiDialog()
{
    if (!contabilita)
        return;
    CreaListaConti();
    CreaListaTipoVersamento();
    riempiCombo(ui->tipoversamentoComboBox, this, listaTipoVersamento, dati.liqTipoVersamento, 0);
    const QList<QComboBox*> combo = comboConti();
    const QList<QString*> campi = campiConti();
    // An account that is not in the list leaves its combo blank instead of falling on the first
    // entry, as the -1 asks.
    for (int i = 0; i < combo.size(); ++i)
        riempiCombo(combo[i], this, listaConti, *campi[i], -1);
    ui->ivaprorataDoubleSpinBox->setValue(dati.liqPercProrata.GetAsDouble());
    ui->percinteressiDoubleSpinBox->setValue(dati.liqPercInteressi.GetAsDouble());
}

bool TabIvaItaliaDatiIvaContribuente::LeggiDatiDialog()
{
    dati.liqTipoVersamento = chiaveCorrente(ui->tipoversamentoComboBox);
    const QList<QComboBox*> combo = comboConti();
    // The same two lists as in loading, so each key returns to the field it came from.
    const QList<QString*> campi = campiConti();
    for (int i = 0; i < combo.size(); ++i)
        *campi[i] = chiaveCorrente(combo[i]);
    dati.liqPercProrata.SetFromDouble(ui->ivaprorataDoubleSpinBox->value());
    dati.liqPercInteressi.SetFromDouble(ui->percinteressiDoubleSpinBox->value());
    return true;
}
