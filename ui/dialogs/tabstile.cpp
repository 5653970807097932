/*
 * Lets the user pick a report style and change its borders, fonts, alignments and colours. The
 * selected style gives builder and the selected property gives parametro, both raw pointers looked
 * up again at each change. The order is therefore fixed: ReloadDopoCambioStile, then
 * ReloadDopoCambioProprieta, then AggiornaDatiStile to adjust the controls. A new property value
 * goes into the parameter as soon as it is chosen, while the style choice, the check box and the
 * text fields are stored by LeggiDatiDialog.
 */
#include "ui/dialogs/tabstile.h"

#include "base/files/tipofile.h"
#include "base/services/appcommonfiletypes.h"
#include "base/services/apptext.h"
#include "base/values/kivpairmodel.h"
#include "kivapp/contbase/report/datistilereport.h"
#include "kivapp/contbase/report/istylebuilder.h"
#include "kivapp/contbase/report/paramstyle.h"
#include "kivapp/contbase/report/styletext.h"
#include "report/css/csscolor.h"
#include "ui/dialogs/dlginputboxlista.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStandardPaths>

#include <algorithm>
#include <utility>
#include <vector>

namespace {

// Parameter numbers under which the builder keeps the options text and the inline style;
// AggiornaDatiStile reads them and LeggiDatiDialog writes them.
constexpr int paramOptions = 500;
constexpr int paramInlineStyle = 700;

// Adds one choice: the key is the value stored in the style, field 3 the translated text the user
// sees.
void addChoice(ListaContCampo& lista, const char* chiave, StyleText::TextId testo)
{
    ContCampo voce;
    voce.CampoDatiSet(ListaContCampo::NcdReturnValue, QLatin1String(chiave));
    voce.CampoDatiSet(3, StyleText(testo, -1).translate(nullptr));
    lista.AddContCampo(voce);
}

// Entries sorted by their text, equal texts keeping their order.
void fillSorted(KivPairModel& model, std::vector<std::pair<QString, QString>> voci)
{
    // Plain QString comparison goes by character code and not by language rules, so "Z" comes
    // before "a".
    std::stable_sort(
        voci.begin(), voci.end(), [](const auto& a, const auto& b) { return a.second < b.second; });
    model.clear();
    for (const auto& [chiave, testo] : voci)
        model.kivAddPair(chiave, testo);
}

// The buddy receives the focus when the user presses the mnemonic marked by & in the text.
QLabel* buddyLabel(const QString& testo, QWidget* buddy, QWidget* parent, const char* name)
{
    auto* label = new QLabel(testo, parent);
    label->setObjectName(QLatin1String(name));
    label->setBuddy(buddy);
    return label;
}

// Returns the widget with its own type, so it can be created, named and assigned in one
// expression.
template <typename W> W* named(W* widget, const char* name)
{
    widget->setObjectName(QLatin1String(name));
    return widget;
}

} // namespace

TabStile::TabStile(DatiStileReport& dati, const QString& baseName, QWidget* parent)
    : TabWidgetBase(parent)
    , dati(dati)
    , baseName(baseName)
{
    setObjectName(QStringLiteral("TabStile"));
    setWindowTitle(tr("Style"));
    stileComboBox = named(new QComboBox(this), "stileComboBox");
    proprietaComboBox = named(new QComboBox(this), "proprietaComboBox");
    proprietaValoreLineEdit = named(new QLineEdit(this), "proprietaValoreLineEdit");
    // The field only displays the value. Changes go through the buttons, so that just values from
    // the choice lists or the colour dialog get in.
    proprietaValoreLineEdit->setEnabled(false);
    coloreLabel = named(new QLabel(this), "coloreLabel");
    coloreLabel->setFrameShape(QFrame::StyledPanel);
    coloreLabel->setAlignment(Qt::AlignCenter);
    cambiaProprietaPushButton
        = named(new QPushButton(tr("&Change..."), this), "cambiaProprietaPushButton");
    ripristinaProprietaPushButton
        = named(new QPushButton(tr("&Default"), this), "ripristinaProprietaPushButton");
    noFormattazioneLineeCheckBox
        = named(new QCheckBox(tr("&Ignore line formatting"), this), "noFormattazioneLineeCheckBox");
    stileEsternoLineEdit = named(new QLineEdit(this), "stileEsternoLineEdit");
    stileEsternoPushButton
        = named(new QPushButton(tr("&Browse..."), this), "stileEsternoPushButton");
    stileInlinePlainTextEdit = named(new QPlainTextEdit(this), "stileInlinePlainTextEdit");
    opzioniLineEdit = named(new QLineEdit(this), "opzioniLineEdit");

    auto* grid = new QGridLayout(this);
    grid->addWidget(buddyLabel(tr("&Use style"), stileComboBox, this, "stileLabel"), 0, 0);
    grid->addWidget(stileComboBox, 0, 1, 1, 2);
    grid->addWidget(
        buddyLabel(tr("&Style property"), proprietaComboBox, this, "proprietaLabel"), 1, 0);
    grid->addWidget(proprietaComboBox, 1, 1, 1, 2);
    grid->addWidget(
        buddyLabel(tr("&Value"), proprietaValoreLineEdit, this, "proprietaValoreLabel"), 2, 0);
    grid->addWidget(proprietaValoreLineEdit, 2, 1, 1, 2);
    grid->addWidget(coloreLabel, 3, 1, 1, 2);
    auto* bottoni = new QHBoxLayout;
    bottoni->addWidget(cambiaProprietaPushButton);
    bottoni->addWidget(ripristinaProprietaPushButton);
    bottoni->addStretch();
    grid->addLayout(bottoni, 4, 1, 1, 2);
    grid->addWidget(noFormattazioneLineeCheckBox, 5, 0, 1, 3);
    stileEsternoLabel
        = buddyLabel(tr("&External style"), stileEsternoLineEdit, this, "stileEsternoLabel");
    grid->addWidget(stileEsternoLabel, 6, 0);
    grid->addWidget(stileEsternoLineEdit, 6, 1);
    grid->addWidget(stileEsternoPushButton, 6, 2);
    stileInlineLabel
        = buddyLabel(tr("&Inline style"), stileInlinePlainTextEdit, this, "stileInlineLabel");
    grid->addWidget(stileInlineLabel, 7, 0);
    grid->addWidget(stileInlinePlainTextEdit, 7, 1, 1, 2);
    opzioniLabel = buddyLabel(tr("&Options"), opzioniLineEdit, this, "opzioniLabel");
    grid->addWidget(opzioniLabel, 8, 0);
    grid->addWidget(opzioniLineEdit, 8, 1, 1, 2);
    grid->setRowStretch(9, 1);

    // Kept in the form for the record's fields, but not offered.
    for (QWidget* nascosto : std::initializer_list<QWidget*> { stileEsternoLabel,
             stileEsternoLineEdit, stileEsternoPushButton, stileInlineLabel,
             stileInlinePlainTextEdit, opzioniLabel, opzioniLineEdit })
        nascosto->hide();

    // Transparent stands for no colour; ReloadDopoCambioProprieta returns to it before it reads a
    // value.
    colore = Qt::transparent;
    coloreLabel->hide();
    // Without auto fill the label would not paint the palette's Window colour, which is how the
    // chosen colour is shown.
    coloreLabel->setAutoFillBackground(true);
    coloreLabel->clear();
    // The choice lists must exist before AggiornaDatiDialog below, which looks up the text of the
    // current value in them.
    CreaListaParametri();
    modelloStili = new KivPairModel(this);
    stileComboBox->setModel(modelloStili);
    stileComboBox->setModelColumn(1);
    modelloProprieta = new KivPairModel(this);
    proprietaComboBox->setModel(modelloProprieta);
    proprietaComboBox->setModelColumn(1);
    // Called before the signals are connected, so the first fill runs each reload once and in
    // order, not through the selection slots.
    TabStile::AggiornaDatiDialog();

    connect(cambiaProprietaPushButton, &QPushButton::clicked, this,
        &TabStile::CmButton_CambiaProprieta);
    connect(ripristinaProprietaPushButton, &QPushButton::clicked, this,
        &TabStile::CmButton_RipristinaProprieta);
    connect(stileEsternoPushButton, &QPushButton::clicked, this, &TabStile::CmButton_Sfoglia);
    connect(stileComboBox, qOverload<int>(&QComboBox::currentIndexChanged), this,
        &TabStile::EvSelChange_ListaStili);
    connect(proprietaComboBox, qOverload<int>(&QComboBox::currentIndexChanged), this,
        &TabStile::EvSelChange_ListaProprieta);
}

TabStile::~TabStile() = default;

// Each list starts from an empty one, so a repeated call does not double the entries. The keys are
// the values compared with parametro->value and stored there, the texts are for display only.
void TabStile::CreaListaParametri()
{
    listaAllineamento = ListaContCampo();
    addChoice(listaAllineamento, IStyleBuilder::ALIGNMENT_CENTER, StyleText::ALLINEA_CENTRO);
    addChoice(listaAllineamento, IStyleBuilder::ALIGNMENT_LEFT, StyleText::ALLINEA_SIN);
    addChoice(listaAllineamento, IStyleBuilder::ALIGNMENT_RIGHT, StyleText::ALLINEA_DES);
    listaBordi = ListaContCampo();
    addChoice(listaBordi, IStyleBuilder::BORDERSTYLE_SOLID_1PX, StyleText::BORDERSTYLE_SOLID_1PX);
    addChoice(listaBordi, IStyleBuilder::BORDERSTYLE_SOLID_2PX, StyleText::BORDERSTYLE_SOLID_2PX);
    addChoice(listaBordi, IStyleBuilder::BORDERSTYLE_DASHED, StyleText::BORDERSTYLE_DASHED);
    addChoice(listaBordi, IStyleBuilder::BORDERSTYLE_DOTTED, StyleText::BORDERSTYLE_DOTTED);
    addChoice(listaBordi, IStyleBuilder::BORDERSTYLE_DOUBLE, StyleText::BORDERSTYLE_DOUBLE);
    addChoice(
        listaBordi, IStyleBuilder::BORDERSTYLE_DOUBLE_STRONG, StyleText::BORDERSTYLE_DOUBLE_STRONG);
    addChoice(listaBordi, IStyleBuilder::BORDERSTYLE_NONE, StyleText::BORDERSTYLE_NONE);
    listaFont = ListaContCampo();
    addChoice(listaFont, IStyleBuilder::FONTFAMILY_ARIAL, StyleText::FONTFAMILY_SSERIF);
    addChoice(listaFont, IStyleBuilder::FONTFAMILY_TIMES, StyleText::FONTFAMILY_SERIF);
}

void TabStile::CreaListaStili()
{
    std::vector<std::pair<QString, QString>> voci;
    // Style 0 gets an empty key, which currentStyleId converts back to 0. Null builders are left
    // out, so an offered style has one.
    for (const auto& [id, stile] : dati.buildersList)
        if (stile)
            voci.emplace_back(id == 0 ? QString() : QString::number(id), stile->GetName());
    fillSorted(*modelloStili, std::move(voci));
}

// Offers just the four kinds of parameter that have a way to be edited here. A new kind must be
// added here, in ReloadDopoCambioProprieta and in CmButton_CambiaProprieta; otherwise it is either
// not listed or listed without effect.
void TabStile::CreaListaProprieta()
{
    std::vector<std::pair<QString, QString>> voci;
    if (builder) {
        const QMap<int, ParamStyle*> parametri = builder->GetParamList();
        for (auto it = parametri.cbegin(); it != parametri.cend(); ++it) {
            switch (it.value()->type) {
            case ParamStyle::ParamBorderStyle:
            case ParamStyle::ParamColor:
            case ParamStyle::ParamFontFamily:
            case ParamStyle::ParamAlignment:
                voci.emplace_back(QString::number(it.key()), it.value()->name);
                break;
            default:
                break;
            }
        }
    }
    // Refilling moves the box's current row, and its slot would then load a property from a
    // half-filled list. Callers that need the new property loaded do it themselves afterwards.
    const QSignalBlocker quiet(proprietaComboBox);
    fillSorted(*modelloProprieta, std::move(voci));
}

// The id behind the current row. An empty key converts to 0, the id of the style stored without a
// number.
int TabStile::currentStyleId() const
{
    return modelloStili->kivGetKey(stileComboBox->currentIndex()).toInt();
}

void TabStile::AggiornaDatiDialog()
{
    {
        // Filling and selecting would otherwise run EvSelChange_ListaStili in the middle; the
        // three calls at the end do that work once.
        const QSignalBlocker quiet(stileComboBox);
        CreaListaStili();
        // Zero and negative ids look for the empty key, as CreaListaStili writes it. Style 4 looks
        // for "4".
        const QString cercata
            = dati.stileSelezionato > 0 ? QString::number(dati.stileSelezionato) : QString();
        const int riga = modelloStili->kivFindRowFromKey(cercata);
        // An id that is not in the list selects the first row, which is the first name in sorted
        // order and not necessarily style 0.
        stileComboBox->setCurrentIndex(riga >= 0 ? riga : 0);
    }
    noFormattazioneLineeCheckBox->setChecked(dati.rimuoviFormattazioneBase);
    stileEsternoLineEdit->setText(dati.csFileStileEsterno);
    ReloadDopoCambioStile();
    ReloadDopoCambioProprieta();
    AggiornaDatiStile();
}

// Stores what the slots have not stored yet and never refuses. Property values are not read here,
// since they went into the parameter when chosen.
bool TabStile::LeggiDatiDialog()
{
    // Looks up the builder of the current style again, so the two texts below go to the right one.
    // As a side effect the property list is rebuilt and returns to its first row.
    ReloadDopoCambioStile();
    dati.stileSelezionato = currentStyleId();
    dati.rimuoviFormattazioneBase = noFormattazioneLineeCheckBox->isChecked();
    dati.csFileStileEsterno = stileEsternoLineEdit->text();
    if (builder) {
        builder->SetParamValue(paramOptions, opzioniLineEdit->text());
        builder->SetParamValue(paramInlineStyle, stileInlinePlainTextEdit->toPlainText());
    }
    return true;
}

// The new style has its own parameters, so the property must be loaded again before the controls
// are adjusted.
void TabStile::EvSelChange_ListaStili()
{
    ReloadDopoCambioStile();
    ReloadDopoCambioProprieta();
    AggiornaDatiStile();
}

void TabStile::EvSelChange_ListaProprieta()
{
    ReloadDopoCambioProprieta();
    AggiornaDatiStile();
}

// Sets builder for the selected style, or null if the map has no such id. The pointer is borrowed:
// dati.buildersList keeps ownership, so it must not be deleted here or used after its entry is
// gone.
void TabStile::ReloadDopoCambioStile()
{
    builder = nullptr;
    const auto trovato = dati.buildersList.find(currentStyleId());
    if (trovato != dati.buildersList.end())
        builder = trovato->second.get();
    CreaListaProprieta();
    proprietaValoreLineEdit->clear();
    // Selecting the first property is silent; parametro still refers to the earlier choice until
    // ReloadDopoCambioProprieta runs.
    const QSignalBlocker quiet(proprietaComboBox);
    proprietaComboBox->setCurrentIndex(0);
}

// Sets parametro for the selected property and shows its value. Everything is cleared first, so
// nothing of the previous property remains if there is no parameter to show.
void TabStile::ReloadDopoCambioProprieta()
{
    parametro = nullptr;
    proprietaValoreLineEdit->clear();
    colore = Qt::transparent;
    const int id = modelloProprieta->kivGetKey(proprietaComboBox->currentIndex()).toInt();
    // An unknown id gives a null parameter; the other methods take null as no property selected.
    if (builder)
        parametro = builder->GetParamList().value(id, nullptr);
    if (!parametro)
        return;
    switch (parametro->type) {
    case ParamStyle::ParamBorderStyle:
        coloreLabel->hide();
        // Lists store a key but show a text, hence the lookup; a colour is shown as its own stored
        // text.
        showListValue(listaBordi);
        break;
    case ParamStyle::ParamFontFamily:
        coloreLabel->hide();
        showListValue(listaFont);
        break;
    case ParamStyle::ParamAlignment:
        coloreLabel->hide();
        showListValue(listaAllineamento);
        break;
    case ParamStyle::ParamColor: {
        proprietaValoreLineEdit->setText(parametro->value);
        if (!parametro->value.isEmpty()) {
            const Report::CssColor letto(&parametro->value);
            // Text that is not a valid colour is still displayed, but colore stays transparent and
            // so does the sample. The same colour is the starting point of the colour dialog.
            if (letto.Value().isValid())
                colore = letto.Value();
        }
        QPalette tavolozza = coloreLabel->palette();
        tavolozza.setColor(QPalette::Window, colore);
        coloreLabel->setPalette(tavolozza);
        coloreLabel->setText(parametro->value);
        coloreLabel->show();
        break;
    }
    default:
        break;
    }
}

// Shows the text belonging to the stored key. Needs a non-null parametro. If the list yields no
// entry, the field stays empty as the caller left it, and the stored value is not touched.
void TabStile::showListValue(const ListaContCampo& lista)
{
    const int riga = lista.FindValueUguale(ListaContCampo::NcdReturnValue, parametro->value);
    ContCampo voce;
    if (lista.GetContCampoAtIndex(riga, voce))
        proprietaValoreLineEdit->setText(voce.CampoDatiGetString(3));
}

void TabStile::AggiornaDatiStile()
{
    const bool conParametro = parametro != nullptr;
    for (QWidget* campo : std::initializer_list<QWidget*> {
             stileComboBox, coloreLabel, cambiaProprietaPushButton, ripristinaProprietaPushButton })
        campo->setEnabled(conParametro);
    // For a colour the label shows both the value and the sample, so the text field is hidden; it
    // is visible for the other kinds and when no property is selected.
    proprietaValoreLineEdit->setVisible(!conParametro || parametro->type != ParamStyle::ParamColor);
    // Without a builder the two texts keep their content; LeggiDatiDialog does not write them in
    // that case either.
    if (builder) {
        opzioniLineEdit->setText(builder->GetParamValue(paramOptions));
        stileInlinePlainTextEdit->clear();
        stileInlinePlainTextEdit->appendPlainText(builder->GetParamValue(paramInlineStyle));
    }
}

// Opens the dialog that fits the parameter's type. These are the types CreaListaProprieta lets
// into the list, so the default branch has nothing to do.
void TabStile::CmButton_CambiaProprieta()
{
    if (!parametro)
        return;
    switch (parametro->type) {
    case ParamStyle::ParamBorderStyle:
        VisualizzaDialogBorder();
        break;
    case ParamStyle::ParamColor:
        VisualizzaDialogColori();
        break;
    case ParamStyle::ParamFontFamily:
        VisualizzaDialogFont();
        break;
    case ParamStyle::ParamAlignment:
        VisualizzaDialogAllineamento();
        break;
    default:
        break;
    }
}

void TabStile::CmButton_RipristinaProprieta()
{
    if (!parametro)
        return;
    // Writes into the parameter at once, so the display is then rebuilt from it exactly as after a
    // change of property.
    parametro->value = parametro->defaultValue;
    ReloadDopoCambioProprieta();
    AggiornaDatiStile();
}

void TabStile::CmButton_Sfoglia()
{
    // Style files are kept beside the document, so names are relative to
    // its folder, not to the document file itself.
    const QString cartella = baseName.isEmpty() ? QString() : QFileInfo(baseName).absolutePath();
    const QString documenti = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // A relative name in the field is completed with the document's folder, or with the user's
    // documents folder while the document has no name, so the dialog opens near the current file.
    QString inizio = TipoFile::AggiungiPath(
        stileEsternoLineEdit->text(), cartella.isEmpty() ? documenti : cartella);
    if (inizio.isEmpty())
        inizio = documenti;
    const QString scelto
        = QFileDialog::getOpenFileName(this, AppText(AppText::CAPTION_SELEZIONA_FILE, -1), inizio,
            AppCommonFileTypes(AppCommonFileTypes::Css)
                .FileFilterString(AppCommonFileTypes::AddAllFilesFilter));
    // A cancelled dialog returns an empty name and the field keeps its text. The chosen path is
    // shortened against the same folder used above to complete it, so the two steps must go on
    // using one folder.
    if (!scelto.isEmpty())
        stileEsternoLineEdit->setText(TipoFile::RimuoviPath(scelto, cartella));
}

void TabStile::VisualizzaDialogColori()
{
    const QColor scelto
        = QColorDialog::getColor(colore, this, QString(), QColorDialog::DontUseNativeDialog);
    // QColorDialog returns an invalid colour when cancelled; the value and the sample then stay as
    // they were.
    if (!scelto.isValid())
        return;
    colore = scelto;
    if (!parametro)
        return;
    // The style stores text, so the colour is kept in hexadecimal form; ReloadDopoCambioProprieta
    // reads it back through CssColor. The label and its palette are updated by hand because
    // nothing is reloaded here.
    parametro->value = Report::CssColor(scelto).HexValue();
    proprietaValoreLineEdit->setText(parametro->value);
    coloreLabel->setText(parametro->value);
    QPalette tavolozza = coloreLabel->palette();
    tavolozza.setColor(QPalette::Window, colore);
    coloreLabel->setPalette(tavolozza);
}

void TabStile::VisualizzaDialogFont()
{
    chooseFromList(listaFont);
}

void TabStile::VisualizzaDialogBorder()
{
    chooseFromList(listaBordi);
}

void TabStile::VisualizzaDialogAllineamento()
{
    chooseFromList(listaAllineamento);
}

// Shared by the border, font and alignment dialogs. The dialog starts on the stored key, and a
// cancel returns before anything is written.
void TabStile::chooseFromList(const ListaContCampo& lista)
{
    if (!parametro)
        return;
    DlgInputBoxLista dialogo(parametro->name, this);
    dialogo.SetHelpId(QStringLiteral("TabStile"));
    dialogo.SetListaValori(lista);
    dialogo.SetChiaveScelta(parametro->value);
    if (dialogo.exec() != QDialog::Accepted)
        return;
    // The key goes into the style and the text into the field. Storing the translated text instead
    // would break the lookup in showListValue and tie the style to one language.
    parametro->value = dialogo.ChiaveScelta();
    proprietaValoreLineEdit->setText(dialogo.TestoScelto());
}
