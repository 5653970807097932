#include "ui/kivapp/flex/tabpagesettingslabel.h"

#include "kivapp/flex/formatoetichette.h"

#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

template <typename Spin>
Spin* cella(QGridLayout* griglia, int riga, int colonna, const char* nome, const QString& testo,
    QWidget* parent)
{
    auto* spin = new Spin(parent);
    spin->setObjectName(QLatin1String(nome));
    auto* etichetta = new QLabel(testo, parent);
    etichetta->setBuddy(spin);
    griglia->addWidget(etichetta, riga, colonna * 2);
    griglia->addWidget(spin, riga, colonna * 2 + 1);
    return spin;
}

QDoubleSpinBox* lunghezza(QGridLayout* griglia, int riga, int colonna, const char* nome,
    const QString& testo, QWidget* parent)
{
    QDoubleSpinBox* spin = cella<QDoubleSpinBox>(griglia, riga, colonna, nome, testo, parent);
    spin->setPrefix(QString());
    spin->setSuffix(QStringLiteral(" cm"));
    return spin;
}

QDoubleSpinBox* corpo(const char* nome, double iniziale, QWidget* parent)
{
    auto* spin = new QDoubleSpinBox(parent);
    spin->setObjectName(QLatin1String(nome));
    spin->setSuffix(QStringLiteral(" pt"));
    spin->setDecimals(0);
    spin->setMinimum(1);
    spin->setSingleStep(1);
    spin->setValue(iniziale);
    return spin;
}

} // namespace

TabPageSettingsLabel::TabPageSettingsLabel(FormatoEtichette& formato, QWidget* parent)
    : TabWidgetBase(parent)
    , formato(formato)
{
    setWindowTitle(tr("Options"));
    resize(404, 410);
    auto* layout = new QVBoxLayout(this);
    auto* pagina = new QGroupBox(tr("Page"), this);
    pagina->setObjectName(QStringLiteral("groupBox"));
    auto* gp = new QGridLayout(pagina);
    pageLeftMarginSpinBox
        = lunghezza(gp, 0, 0, "pageLeftMarginSpinBox", tr("&Left margin"), pagina);
    pageRightMarginSpinBox
        = lunghezza(gp, 0, 1, "pageRightMarginSpinBox", tr("Right &margin"), pagina);
    pageTopMarginSpinBox = lunghezza(gp, 1, 0, "pageTopMarginSpinBox", tr("Top mar&gin"), pagina);
    pageBottomMarginSpinBox
        = lunghezza(gp, 1, 1, "pageBottomMarginSpinBox", tr("&Bottom margin"), pagina);
    numberColumnsSpinBox = cella<QSpinBox>(
        gp, 2, 0, "numberColumnsSpinBox", tr("&Number horizontal labels"), pagina);
    numberRowsSpinBox
        = cella<QSpinBox>(gp, 2, 1, "numberRowsSpinBox", tr("N&umber vertical labels"), pagina);
    printLandscapeCheckBox = new QCheckBox(tr("Print Lan&dscape"), pagina);
    printLandscapeCheckBox->setObjectName(QStringLiteral("printLandscapeCheckBox"));
    gp->addWidget(printLandscapeCheckBox, 3, 0, 1, 4);
    arrangeLabelsRightToLeftCheckBox
        = new QCheckBox(tr("&Arrange labels from right to left"), pagina);
    arrangeLabelsRightToLeftCheckBox->setObjectName(
        QStringLiteral("arrangeLabelsRightToLeftCheckBox"));
    gp->addWidget(arrangeLabelsRightToLeftCheckBox, 4, 0, 1, 4);
    layout->addWidget(pagina);
    auto* etichetta = new QGroupBox(tr("Label"), this);
    etichetta->setObjectName(QStringLiteral("groupBox_2"));
    auto* ge = new QGridLayout(etichetta);
    labelLeftMarginSpinBox
        = lunghezza(ge, 0, 0, "labelLeftMarginSpinBox", tr("L&eft margin"), etichetta);
    labelRightMarginSpinBox
        = lunghezza(ge, 0, 1, "labelRightMarginSpinBox", tr("R&ight margin"), etichetta);
    labelTopMarginSpinBox
        = lunghezza(ge, 1, 0, "labelTopMarginSpinBox", tr("To&p margin"), etichetta);
    labelBottomMarginSpinBox
        = lunghezza(ge, 1, 1, "labelBottomMarginSpinBox", tr("Bo&ttom margin"), etichetta);
    textCenterHoriziontallyCheckBox = new QCheckBox(tr("Center text &horizontally"), etichetta);
    textCenterHoriziontallyCheckBox->setObjectName(
        QStringLiteral("textCenterHoriziontallyCheckBox"));
    ge->addWidget(textCenterHoriziontallyCheckBox, 2, 0, 1, 2);
    textCenterVerticallyCheckBox = new QCheckBox(tr("Center text verticall&y"), etichetta);
    textCenterVerticallyCheckBox->setObjectName(QStringLiteral("textCenterVerticallyCheckBox"));
    ge->addWidget(textCenterVerticallyCheckBox, 2, 2, 1, 2);
    for (QGridLayout* g : { gp, ge }) {
        g->setColumnStretch(1, 1);
        g->setColumnStretch(3, 1);
    }
    layout->addWidget(etichetta);
    auto* font = new QGroupBox(tr("Font size"), this);
    font->setObjectName(QStringLiteral("groupBox_3"));
    auto* gf = new QGridLayout(font);
    fontBaseSizeSpinBox = corpo("fontBaseSizeSpinBox", 12, font);
    auto* base = new QLabel(tr("Base &size"), font);
    base->setBuddy(fontBaseSizeSpinBox);
    gf->addWidget(base, 0, 0);
    gf->addWidget(fontBaseSizeSpinBox, 0, 1);
    fontSizeReduceToFitCheckBox = new QCheckBox(tr("&Reduce to fit, but no less than"), font);
    fontSizeReduceToFitCheckBox->setObjectName(QStringLiteral("fontSizeReduceToFitCheckBox"));
    fontMinSizeSpinBox = corpo("fontMinSizeSpinBox", 7, font);
    gf->addWidget(fontSizeReduceToFitCheckBox, 1, 0);
    gf->addWidget(fontMinSizeSpinBox, 1, 1);
    layout->addWidget(font);
    layout->addStretch();
    connect(
        fontSizeReduceToFitCheckBox, &QCheckBox::toggled, fontMinSizeSpinBox, &QWidget::setEnabled);
    AggiornaDatiDialog();
}

void TabPageSettingsLabel::AggiornaDatiDialog()
{
    pageLeftMarginSpinBox->setValue(formato.margineFoglioSx / 100);
    pageRightMarginSpinBox->setValue(formato.margineFoglioDx / 100);
    pageTopMarginSpinBox->setValue(formato.margineFoglioAlto / 100);
    pageBottomMarginSpinBox->setValue(formato.margineFoglioBasso / 100);
    numberColumnsSpinBox->setValue(formato.nrLabelOriz);
    numberRowsSpinBox->setValue(formato.nrLabelVert);
    printLandscapeCheckBox->setChecked(formato.isLandscape);
    arrangeLabelsRightToLeftCheckBox->setChecked(formato.flowPrint == 1);
    labelLeftMarginSpinBox->setValue(formato.bordoLabelSx / 100);
    labelRightMarginSpinBox->setValue(formato.bordoLabelDx / 100);
    labelTopMarginSpinBox->setValue(formato.bordoLabelAlto / 100);
    labelBottomMarginSpinBox->setValue(formato.bordoLabelBasso / 100);
    textCenterHoriziontallyCheckBox->setChecked(formato.isCenterTextOriz);
    textCenterVerticallyCheckBox->setChecked(formato.isCenterTextVert);
    fontBaseSizeSpinBox->setValue(formato.defaultFontSize);
    fontSizeReduceToFitCheckBox->setChecked(formato.isCorpoAuto);
    fontMinSizeSpinBox->setValue(formato.minFontSize);
    fontMinSizeSpinBox->setEnabled(formato.isCorpoAuto);
}

bool TabPageSettingsLabel::LeggiDatiDialog()
{
    // Whole tenths of a millimetre: 0.5 cm is 50, not 49.99999.
    auto decimi
        = [](const QDoubleSpinBox* spin) { return qRound(spin->value() * 100 * 1000) / 1000.0; };
    formato.margineFoglioSx = decimi(pageLeftMarginSpinBox);
    formato.margineFoglioDx = decimi(pageRightMarginSpinBox);
    formato.margineFoglioAlto = decimi(pageTopMarginSpinBox);
    formato.margineFoglioBasso = decimi(pageBottomMarginSpinBox);
    formato.nrLabelOriz = numberColumnsSpinBox->value();
    formato.nrLabelVert = numberRowsSpinBox->value();
    formato.isLandscape = printLandscapeCheckBox->isChecked();
    formato.flowPrint = arrangeLabelsRightToLeftCheckBox->isChecked() ? 1 : 0;
    formato.bordoLabelSx = decimi(labelLeftMarginSpinBox);
    formato.bordoLabelDx = decimi(labelRightMarginSpinBox);
    formato.bordoLabelAlto = decimi(labelTopMarginSpinBox);
    formato.bordoLabelBasso = decimi(labelBottomMarginSpinBox);
    formato.isCenterTextOriz = textCenterHoriziontallyCheckBox->isChecked();
    formato.isCenterTextVert = textCenterVerticallyCheckBox->isChecked();
    if (fontBaseSizeSpinBox->value() >= 1)
        formato.defaultFontSize = int(fontBaseSizeSpinBox->value());
    formato.isCorpoAuto = fontSizeReduceToFitCheckBox->isChecked();
    if (fontMinSizeSpinBox->value() >= 1)
        formato.minFontSize = int(fontMinSizeSpinBox->value());
    return true;
}
