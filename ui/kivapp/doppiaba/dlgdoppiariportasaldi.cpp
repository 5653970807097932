/*
 * Asks which opening balances to carry forward and how to split the profit or loss over at most
 * three accounts. The dialog works on its own copy of the parameters: AggiornaDatiDialog fills the
 * controls from it and LeggiDatiDialog reads them back as they change. Allocation applies only
 * when the balance sheet is carried and the profit and loss statement is not. The remainder is
 * recomputed while typing, but after the first fill the amount fields are rewritten only when an
 * edit ends. Text that doesn't read as a number keeps the last amount and holds up OK.
 */
#include "ui/kivapp/doppiaba/dlgdoppiariportasaldi.h"

#include "base/document/kivcartella.h"
#include "base/services/msgmgr.h"
#include "base/services/toolmgr.h"
#include "base/tables/tipodefcampo.h"
#include "base/values/kivpairmodel.h"
#include "kivapp/contbase/journal/classelistaconti.h"
#include "kivapp/contbase/texts/doppiamsg.h"
#include "kivapp/doppiaba/contdoppia.h"
#include "system/carrotonda.h"
#include "system/cstringnumero.h"
#include "system/textdef.h"
#include "ui/dialogs/kivmessagebox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

#include <iterator>

namespace {

// Falls back to a default CArrotonda when there is no engine or no cartella.
CArrotonda roundingOf(const ContDoppia* engine)
{
    KivCartella* cartella = engine ? engine->GetCartella() : nullptr;
    return cartella ? cartella->GetDatiBase().GetArrotondaImporto() : CArrotonda();
}

QString display(const QString& amount)
{
    return amount.isEmpty() ? QString() : CStringNumero::ConvSNumToIntImporto(amount);
}

} // namespace

DlgDoppiaRiportaSaldi::DlgDoppiaRiportaSaldi(CD_RiportaSaldi_Parametri const& params,
    QString const& amount, ContDoppia* engine, QWidget* parent)
    : DlgBase(parent)
    , params(params)
    , totale(amount)
    , engine(engine)
{
    setObjectName(QStringLiteral("DlgDoppiaRiportaSaldi"));
    setWindowTitle(tr("Carry forward new balances"));

    carryForwardGroupBox = new QGroupBox(tr("Carry forward account opening balances"), this);
    carryForwardGroupBox->setObjectName(QStringLiteral("carryForwardGroupBox"));
    const auto box = [this](const char* name, const QString& text) {
        auto* check = new QCheckBox(text, carryForwardGroupBox);
        check->setObjectName(QLatin1String(name));
        return check;
    };
    carryBalanceSheetCheckBox = box("carryBalanceSheetCheckBox", tr("&Balance Sheet"));
    carryProfitLossStatementCheckBox
        = box("carryProfitLossStatementCheckBox", tr("Profit &and Loss Statement"));
    carryOffBalanceSheetCheckBox = box("carryOffBalanceSheetCheckBox", tr("O&ff balance sheet"));
    carryCostCenters1CheckBox = box("carryCostCenters1CheckBox", tr("Cost centers CC&1"));
    carryCostCenters2CheckBox = box("carryCostCenters2CheckBox", tr("Cost centers CC&2"));
    carryCostCenters3CheckBox = box("carryCostCenters3CheckBox", tr("Cost centers CC&3"));
    QCheckBox* boxes[] = { carryBalanceSheetCheckBox, carryProfitLossStatementCheckBox,
        carryOffBalanceSheetCheckBox, carryCostCenters1CheckBox, carryCostCenters2CheckBox,
        carryCostCenters3CheckBox };
    auto* carryLayout = new QVBoxLayout(carryForwardGroupBox);
    for (QCheckBox* check : boxes)
        carryLayout->addWidget(check);

    allocateGroupBox = new QGroupBox(tr("Allocation profit/loss"), this);
    allocateGroupBox->setObjectName(QStringLiteral("allocateGroupBox"));
    auto* grid = new QGridLayout(allocateGroupBox);
    grid->setHorizontalSpacing(20);
    grid->setVerticalSpacing(6);
    grid->setColumnStretch(0, 60);
    grid->setColumnStretch(1, 40);
    auto* captionAccounts = new QLabel(tr("Accounts"), allocateGroupBox);
    captionAccounts->setObjectName(QStringLiteral("label_2"));
    auto* captionAmounts = new QLabel(tr("Amounts"), allocateGroupBox);
    captionAmounts->setObjectName(QStringLiteral("label_3"));
    captionAmounts->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    grid->addWidget(captionAccounts, 1, 0);
    grid->addWidget(captionAmounts, 1, 1);
    // These fields only show results: they take no focus, and they are disabled one by one so that
    // they stay grey when EnableControlGruppoConti enables the group around them.
    const auto readOnly = [this](const char* name) {
        auto* edit = new QLineEdit(allocateGroupBox);
        edit->setObjectName(QLatin1String(name));
        edit->setReadOnly(true);
        edit->setAlignment(Qt::AlignRight);
        edit->setFocusPolicy(Qt::NoFocus);
        edit->setEnabled(false);
        return edit;
    };
    auto* totalLabel = new QLabel(tr("Total to allocate"), allocateGroupBox);
    totalLabel->setObjectName(QStringLiteral("totalAmountToAllocate"));
    totalAmountToAllocateLineEdit = readOnly("totalAmountToAllocateLineEdit");
    grid->addWidget(totalLabel, 2, 0);
    grid->addWidget(totalAmountToAllocateLineEdit, 2, 1);

    modelloConti = new KivPairModel(this);
    for (int i = 0; i < 3; ++i) {
        accountCombo[i] = new QComboBox(allocateGroupBox);
        accountCombo[i]->setObjectName(QStringLiteral("accountToAllocate%1Combobox").arg(i + 1));
        amountEdit[i] = new QLineEdit(allocateGroupBox);
        amountEdit[i]->setObjectName(QStringLiteral("amountToAllocate%1LineEdit").arg(i + 1));
        amountEdit[i]->setAlignment(Qt::AlignRight);
        grid->addWidget(accountCombo[i], 3 + i, 0);
        grid->addWidget(amountEdit[i], 3 + i, 1);
    }
    amountEdit[0]->setMinimumWidth(100);
    labelRemainingToAllocate = new QLabel(tr("Remaining"), allocateGroupBox);
    labelRemainingToAllocate->setObjectName(QStringLiteral("labelRemainingToAllocate"));
    amountRemainingToAllocate = readOnly("amountRemainingToAllocate");
    grid->addWidget(labelRemainingToAllocate, 7, 0);
    grid->addWidget(amountRemainingToAllocate, 7, 1);

    buttonBox = new QDialogButtonBox(
        QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Help, this);
    buttonBox->setObjectName(QStringLiteral("buttonBox"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(carryForwardGroupBox);
    layout->addWidget(allocateGroupBox);
    layout->addWidget(buttonBox);
    QWidget* ordine[] = { carryBalanceSheetCheckBox, carryProfitLossStatementCheckBox,
        carryOffBalanceSheetCheckBox, carryCostCenters1CheckBox, carryCostCenters2CheckBox,
        carryCostCenters3CheckBox, accountCombo[0], amountEdit[0], accountCombo[1], amountEdit[1],
        accountCombo[2], amountEdit[2] };
    for (int i = 0; i + 1 < int(std::size(ordine)); ++i)
        setTabOrder(ordine[i], ordine[i + 1]);

    // The balance-sheet accounts, in a foreign-currency file those in the
    // base currency only.
    ClasseListaConti conti;
    // The blank entry comes first and stands for no account; it is also why a count of 1 below
    // means that no account was found.
    conti.AddItem(QString());
    if (engine) {
        ClasseListaConti::ParamAddConti scelta;
        scelta.SetContiNormale();
        scelta.SetClassiBilancio();
        if (engine->datiBaseConta.ConMultidivisa)
            scelta.currencies.insert(engine->datiBaseConta.DivisaBase);
        conti.AddConti(engine->tabConti, scelta);
    }
    if (conti.entries.count() <= 1 && ToolMgr::msgMgr) {
        ToolMgr::msgMgr->SetMsgDisplay(true);
        ToolMgr::msgMgr->Aggiungi(
            DoppiaMsg(DoppiaMsg::ERR_RIPORTASALDI_MANCANOCONTI, -1).translate(nullptr),
            engine ? engine->GetCartella() : nullptr);
    }
    modelloConti->kivFill(conti.entries);
    for (QComboBox* combo : accountCombo) {
        combo->setModel(modelloConti);
        combo->setModelColumn(1);
        // The style's menu-like list would take the tab in an entry for the
        // start of a shortcut column and show the name cut at its right end.
        combo->setItemDelegate(new QStyledItemDelegate(combo));
    }

    // Both calls come before the connects. Otherwise the first box to be checked would run
    // CmCheckBoxClick, and LeggiDatiDialog would store the boxes not yet set, as unchecked, over
    // the params still to be shown.
    EnableControlGruppoConti();
    AggiornaDatiDialog();

    // OK runs both slots in this order. LeggiDatiDialog also runs when accept has refused; an
    // unreadable field then leaves its stored amount alone.
    connect(buttonBox, &QDialogButtonBox::accepted, this, &DlgDoppiaRiportaSaldi::accept);
    connect(buttonBox, &QDialogButtonBox::accepted, this, &DlgDoppiaRiportaSaldi::LeggiDatiDialog);
    connect(buttonBox, &QDialogButtonBox::rejected, this, &DlgDoppiaRiportaSaldi::reject);
    connect(
        buttonBox, &QDialogButtonBox::helpRequested, this, &DlgDoppiaRiportaSaldi::helpRequested);
    // Leaving a field rewrites the amounts in their display form; a keystroke only updates the
    // remainder, since rewriting then would change the text under the cursor.
    for (QLineEdit* edit : amountEdit) {
        connect(edit, &QLineEdit::editingFinished, this, &DlgDoppiaRiportaSaldi::AggiornaImporti);
        connect(edit, &QLineEdit::textChanged, this, &DlgDoppiaRiportaSaldi::AggiornaTotale);
    }
    for (QComboBox* combo : accountCombo)
        connect(
            combo, &QComboBox::currentTextChanged, this, &DlgDoppiaRiportaSaldi::AggiornaTotale);
    for (QCheckBox* check : boxes)
        connect(check, &QCheckBox::toggled, this, &DlgDoppiaRiportaSaldi::CmCheckBoxClick);
}

// importo1 takes the new total when it is empty or equals totaleDaRipartire: with
// totaleDaRipartire 500 and totale 620, an importo1 of 500 becomes 620, while 300 stays 300. This
// has to be settled before the amounts and the remainder are shown.
void DlgDoppiaRiportaSaldi::AggiornaDatiDialog()
{
    carryBalanceSheetCheckBox->setChecked(params.riportaBilancio);
    carryProfitLossStatementCheckBox->setChecked(params.riportaContoEconomico);
    carryOffBalanceSheetCheckBox->setChecked(params.riportaFuoriBilancio);
    carryCostCenters1CheckBox->setChecked(params.riportaCC1);
    carryCostCenters2CheckBox->setChecked(params.riportaCC2);
    carryCostCenters3CheckBox->setChecked(params.riportaCC3);
    // A whole allocation to the first account follows a changed result.
    if (params.importo1.isEmpty() || params.importo1 == params.totaleDaRipartire)
        params.importo1 = totale;
    if (!totale.isEmpty())
        totalAmountToAllocateLineEdit->setText(display(totale));
    const QString* conti[] = { &params.conto1, &params.conto2, &params.conto3 };
    for (int i = 0; i < 3; ++i)
        accountCombo[i]->setCurrentIndex(modelloConti->kivFindRowFromKey(*conti[i]));
    AggiornaDatiDialog_Importi();
    AggiornaDatiDialog_Totale();
}

// A field with unreadable text is not overwritten, so the user can correct it. setText raises
// textChanged and so AggiornaTotale, which writes no amount field, and the chain ends there.
void DlgDoppiaRiportaSaldi::AggiornaDatiDialog_Importi()
{
    const QString* importi[] = { &params.importo1, &params.importo2, &params.importo3 };
    for (int i = 0; i < 3; ++i) {
        if (amountReads(amountEdit[i]))
            amountEdit[i]->setText(display(*importi[i]));
    }
}

// Subtracts only amounts that have an account. With totale 1000, 600 on a chosen account and 400
// beside a blank one, 400 remains; choosing the second account brings it to 0. Allocating too much
// gives a negative remainder, which is red as well, since any sign other than 0 counts. The colour
// is only a hint: accept does not look at the remainder.
void DlgDoppiaRiportaSaldi::AggiornaDatiDialog_Totale()
{
    const CArrotonda arrotonda = roundingOf(engine);
    QString resto = totale;
    const QString* conti[] = { &params.conto1, &params.conto2, &params.conto3 };
    const QString* importi[] = { &params.importo1, &params.importo2, &params.importo3 };
    for (int i = 0; i < 3; ++i) {
        if (!conti[i]->isEmpty())
            resto = CStringNumero::ImportoSottrae(resto, *importi[i], arrotonda);
    }
    amountRemainingToAllocate->setText(display(resto));
    labelRemainingToAllocate->setStyleSheet(CStringNumero::ImportoGetSign(resto) != 0
            ? QStringLiteral("QLabel {color:red}")
            : QString());
}

// Reports no errors and returns true in each case; the check on unreadable amounts is in accept.
bool DlgDoppiaRiportaSaldi::LeggiDatiDialog()
{
    params.riportaBilancio = carryBalanceSheetCheckBox->isChecked();
    params.riportaContoEconomico = carryProfitLossStatementCheckBox->isChecked();
    params.riportaFuoriBilancio = carryOffBalanceSheetCheckBox->isChecked();
    params.riportaCC1 = carryCostCenters1CheckBox->isChecked();
    params.riportaCC2 = carryCostCenters2CheckBox->isChecked();
    params.riportaCC3 = carryCostCenters3CheckBox->isChecked();
    QString* conti[] = { &params.conto1, &params.conto2, &params.conto3 };
    QString* importi[] = { &params.importo1, &params.importo2, &params.importo3 };
    // While a text doesn't read as a number, the amount last read stays in params and the
    // remainder keeps counting with it.
    for (int i = 0; i < 3; ++i) {
        *conti[i] = modelloConti->kivGetKey(accountCombo[i]->currentIndex());
        if (amountReads(amountEdit[i]))
            *importi[i] = LeggiDatiImporto(amountEdit[i]);
    }
    // True when the balance sheet is carried without the profit and loss statement; ticking both,
    // or neither, makes it false.
    params.ripartisciUtile = params.riportaBilancio && !params.riportaContoEconomico;
    return true;
}

// Zero counts as no amount: typing 0 gives an empty string, and the field goes blank when the edit
// ends. Other numbers are rounded by the same CArrotonda the remainder uses.
QString DlgDoppiaRiportaSaldi::LeggiDatiImporto(QLineEdit const* edit) const
{
    if (!edit || edit->text().isEmpty())
        return QString();
    const QString numero = TipoDefCampo::readTypedNumber(edit->text());
    if (numero.isNull() || CStringNumero::ImportoGetSign(numero) == 0)
        return QString();
    return CStringNumero::ConvFromQString(numero, roundingOf(engine), true);
}

// An empty or blank field passes, as no amount, and so doesn't hold up OK.
bool DlgDoppiaRiportaSaldi::amountReads(QLineEdit const* edit)
{
    return !edit || edit->text().trimmed().isEmpty()
        || !TipoDefCampo::readTypedNumber(edit->text()).isNull();
}

// Stops at the first field that doesn't read, shows its text and puts the focus there, leaving the
// dialog open. Disabled fields are passed over, as the user couldn't correct them.
void DlgDoppiaRiportaSaldi::accept()
{
    for (QLineEdit* edit : amountEdit) {
        if (edit->isEnabled() && !amountReads(edit)) {
            KivMessageBox::Information(
                TipoDefCampo::GetResourceMessErr(ERRCD_VALNUMERICO), edit->text(), this);
            edit->setFocus();
            return;
        }
    }
    DlgBase::accept();
}

// The fields are rewritten from what LeggiDatiDialog just stored, which turns typed text into
// display form. The remainder comes last, from the same values.
void DlgDoppiaRiportaSaldi::AggiornaImporti()
{
    LeggiDatiDialog();
    AggiornaDatiDialog_Importi();
    AggiornaDatiDialog_Totale();
}

// Also runs for a changed account, because choosing or clearing one decides whether its amount
// counts.
void DlgDoppiaRiportaSaldi::AggiornaTotale()
{
    LeggiDatiDialog();
    AggiornaDatiDialog_Totale();
}

// LeggiDatiDialog must come first, since EnableControlGruppoConti decides from params and not from
// the boxes.
void DlgDoppiaRiportaSaldi::CmCheckBoxClick()
{
    LeggiDatiDialog();
    EnableControlGruppoConti();
}

// Works out ripartisciUtile itself because the constructor calls it before anything was read from
// the controls. Disabling clears nothing: accounts and amounts stay in the fields and in params,
// and ripartisciUtile tells whether they apply.
void DlgDoppiaRiportaSaldi::EnableControlGruppoConti()
{
    params.ripartisciUtile = params.riportaBilancio && !params.riportaContoEconomico;
    allocateGroupBox->setEnabled(params.ripartisciUtile);
    for (int i = 0; i < 3; ++i) {
        accountCombo[i]->setEnabled(params.ripartisciUtile);
        amountEdit[i]->setEnabled(params.ripartisciUtile);
    }
}
