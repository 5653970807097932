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
    return static_cast<float>(std::trunc(centesimi / 10.0));
}

// What the record's millimetres become, unless the user changed the box:
// then the record keeps its own value, tenths included.
float readBack(const QDoubleSpinBox* box, double shown, float stored)
{
    return box->value() == shown ? stored : millimetres(box);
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
    TabMargini::AggiornaDatiDialog();
}

QDoubleSpinBox* TabMargini::spinBox(const char* name)
{
    auto* box = new QDoubleSpinBox(this);
    box->setObjectName(QLatin1String(name));
    box->setSuffix(QStringLiteral(" cm"));
    box->setDecimals(2);
    box->setRange(0.0, 99.99);
    box->setSingleStep(1.0);
    return box;
}

void TabMargini::AggiornaDatiDialog()
{
    const auto show = [](QDoubleSpinBox* box, float mm, double& shown) {
        box->setValue(mm / 10.0);
        shown = box->value();
    };
    show(topDoubleSpinBox, margini.MarginTop(), shownTop);
    show(bottomDoubleSpinBox, margini.MarginBottom(), shownBottom);
    show(leftDoubleSpinBox, margini.MarginLeft(), shownLeft);
    show(rightDoubleSpinBox, margini.MarginRight(), shownRight);
    show(headerDoubleSpinBox, margini.Intestazione(), shownHeader);
    show(footerDoubleSpinBox, margini.PieDiPagina(), shownFooter);
    margAdattaCheckBox->setChecked(margini.AdattaMargini());
}

bool TabMargini::LeggiDatiDialog()
{
    margini.MarginTop(readBack(topDoubleSpinBox, shownTop, margini.MarginTop()));
    margini.MarginBottom(readBack(bottomDoubleSpinBox, shownBottom, margini.MarginBottom()));
    margini.MarginLeft(readBack(leftDoubleSpinBox, shownLeft, margini.MarginLeft()));
    margini.MarginRight(readBack(rightDoubleSpinBox, shownRight, margini.MarginRight()));
    margini.Intestazione(readBack(headerDoubleSpinBox, shownHeader, margini.Intestazione()));
    margini.PieDiPagina(readBack(footerDoubleSpinBox, shownFooter, margini.PieDiPagina()));
    margini.AdattaMargini(margAdattaCheckBox->isChecked());
    return true;
}
