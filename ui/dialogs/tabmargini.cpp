/*
 * Shows six lengths of the caller's MarginiStampa as centimetre spin boxes, plus one check box,
 * and writes them back on request. The object holds millimetres, so filling divides by 10 and
 * reading goes through millimetres(), which drops any fraction of a millimetre. The constructor
 * builds the widgets and then fills them; the page keeps no copy of the values, and it changes the
 * caller's object only in LeggiDatiDialog.
 */
#include "ui/dialogs/tabmargini.h"

#include "base/tables/marginistampa.h"

#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QVBoxLayout>

#include <cmath>

namespace {

constexpr int labelWidth = 100;

// Whole millimetres from centimetres, cut toward zero.
float millimetres(const QDoubleSpinBox* box)
{
    // The spin box holds two decimals; rounding them first keeps 2.55 from
    // reading as 25.4999.
    const double centesimi = std::round(box->value() * 100.0);
    // Dividing by 10.0 leaves the last digit as a fraction for trunc to drop: 2.59 cm is 259
    // hundredths, then 25.9, and 25 is returned.
    return static_cast<float>(std::trunc(centesimi / 10.0));
}

} // namespace

TabMargini::TabMargini(MarginiStampa& margini, QWidget* parent)
    : TabWidgetBase(parent)
    , margini(margini)
{
    setObjectName(QStringLiteral("TabMargini"));
    setWindowTitle(tr("Margins"));
    topDoubleSpinBox = spinBox("topDoubleSpinBox");
    bottomDoubleSpinBox = spinBox("bottomDoubleSpinBox");
    leftDoubleSpinBox = spinBox("leftDoubleSpinBox");
    rightDoubleSpinBox = spinBox("rightDoubleSpinBox");
    headerDoubleSpinBox = spinBox("headerDoubleSpinBox");
    footerDoubleSpinBox = spinBox("footerDoubleSpinBox");
    margAdattaCheckBox = new QCheckBox(tr("&Increase margins to printable area"), this);
    margAdattaCheckBox->setObjectName(QStringLiteral("margAdattaCheckBox"));

    auto* gruppo = new QGroupBox(tr("Margins"), this);
    auto* grid = new QGridLayout(gruppo);
    const std::pair<QString, QDoubleSpinBox*> righe[]
        = { { tr("&Top"), topDoubleSpinBox }, { tr("&Bottom"), bottomDoubleSpinBox },
              { tr("&Left"), leftDoubleSpinBox }, { tr("&Right"), rightDoubleSpinBox },
              { tr("&Header"), headerDoubleSpinBox }, { tr("&Footer"), footerDoubleSpinBox } };
    int riga = 0;
    for (const auto& [testo, box] : righe) {
        // The four margins take rows 0 to 3. At 4 a spacer goes in and riga moves on to 5, so
        // Header lands in row 5, Footer in row 6, and the test cannot match twice.
        if (riga == 4)
            grid->addItem(new QSpacerItem(20, 10), riga++, 0);
        auto* label = new QLabel(testo, gruppo);
        label->setBuddy(box);
        if (box != rightDoubleSpinBox)
            label->setMinimumWidth(labelWidth);
        grid->addWidget(label, riga, 0);
        grid->addWidget(box, riga++, 1);
    }
    grid->setColumnStretch(2, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(gruppo);
    layout->addWidget(margAdattaCheckBox);
    layout->addStretch();
    setTabOrder(topDoubleSpinBox, bottomDoubleSpinBox);
    setTabOrder(bottomDoubleSpinBox, leftDoubleSpinBox);
    setTabOrder(leftDoubleSpinBox, rightDoubleSpinBox);
    setTabOrder(rightDoubleSpinBox, headerDoubleSpinBox);
    setTabOrder(headerDoubleSpinBox, footerDoubleSpinBox);
    setTabOrder(footerDoubleSpinBox, margAdattaCheckBox);
    // Needs all the boxes to exist. Naming the class spells out that a virtual call made in a
    // constructor reaches this class's version, not an override further down.
    TabMargini::AggiornaDatiDialog();
}

QDoubleSpinBox* TabMargini::spinBox(const char* name)
{
    auto* box = new QDoubleSpinBox(this);
    box->setObjectName(QLatin1String(name));
    box->setSuffix(QStringLiteral(" cm"));
    box->setDecimals(2);
    // Bounds what LeggiDatiDialog can read: the top value, 99.99 cm, comes back as 999 mm.
    // setValue clamps to the same range.
    box->setRange(0.0, 99.99);
    box->setSingleStep(1.0);
    return box;
}

void TabMargini::AggiornaDatiDialog()
{
    // A stored 25.4 mm shows as 2.54 cm and is written back as 25, so OK changes a fractional
    // margin even without an edit.
    topDoubleSpinBox->setValue(margini.MarginTop() / 10.0);
    bottomDoubleSpinBox->setValue(margini.MarginBottom() / 10.0);
    leftDoubleSpinBox->setValue(margini.MarginLeft() / 10.0);
    rightDoubleSpinBox->setValue(margini.MarginRight() / 10.0);
    headerDoubleSpinBox->setValue(margini.Intestazione() / 10.0);
    footerDoubleSpinBox->setValue(margini.PieDiPagina() / 10.0);
    margAdattaCheckBox->setChecked(margini.AdattaMargini());
}

bool TabMargini::LeggiDatiDialog()
{
    margini.MarginTop(millimetres(topDoubleSpinBox));
    margini.MarginBottom(millimetres(bottomDoubleSpinBox));
    margini.MarginLeft(millimetres(leftDoubleSpinBox));
    margini.MarginRight(millimetres(rightDoubleSpinBox));
    margini.Intestazione(millimetres(headerDoubleSpinBox));
    margini.PieDiPagina(millimetres(footerDoubleSpinBox));
    margini.AdattaMargini(margAdattaCheckBox->isChecked());
    return true;
}
