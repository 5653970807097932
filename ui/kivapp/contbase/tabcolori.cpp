/*
 * Shows the text and background colours of a report column as two samples and edits them in place.
 * Each button changes a colour string of the column and then has both samples redrawn from it. An
 * empty string means the default colour. The page holds a reference, so the column must outlive
 * it.
 */
#include "ui/kivapp/contbase/tabcolori.h"

#include "kivapp/contbase/periodseries/colonnareport.h"

#include <QColor>
#include <QColorDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QPushButton* button(QWidget* parent, const char* name, const QString& text)
{
    auto* b = new QPushButton(text, parent);
    b->setObjectName(QLatin1String(name));
    return b;
}

QLabel* sample(QWidget* parent, const char* name)
{
    auto* l = new QLabel(parent);
    l->setObjectName(QLatin1String(name));
    l->setMinimumWidth(120);
    l->setFrameShape(QFrame::Box);
    // A label does not fill its own background by default; without this the Window colour that
    // mostra puts in the palette would not show.
    l->setAutoFillBackground(true);
    return l;
}

} // namespace

TabColori::TabColori(ColonnaReport& colonna, QWidget* parent)
    : TabWidgetBase(parent)
    , colonna(colonna)
{
    setObjectName(QStringLiteral("TabColori"));
    setWindowTitle(tr("Colors"));
    textColorLabel = sample(this, "textColorLabel");
    backgroundColorLabel = sample(this, "backgroundColorLabel");
    textChangeButton = button(this, "textChangeButton", tr("&Change..."));
    textDefaultButton = button(this, "textDefaultButton", tr("Default Color"));
    backgroundChangeButton = button(this, "backgroundChangeButton", tr("&Change..."));
    backgroundDefaultButton = button(this, "backgroundDefaultButton", tr("Default Color"));

    auto* box = new QGroupBox(tr("Colors"), this);
    auto* grid = new QGridLayout(box);
    grid->addWidget(new QLabel(tr("Text"), box), 0, 0);
    grid->addWidget(textColorLabel, 0, 1);
    grid->addWidget(textChangeButton, 0, 2);
    grid->addWidget(textDefaultButton, 0, 3);
    grid->addWidget(new QLabel(tr("Background"), box), 1, 0);
    grid->addWidget(backgroundColorLabel, 1, 1);
    grid->addWidget(backgroundChangeButton, 1, 2);
    grid->addWidget(backgroundDefaultButton, 1, 3);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(box);
    layout->addStretch();

    // The explicit this-> reaches the member; the constructor parameter of the same name is not
    // captured. A cancelled choice leaves the samples as they are.
    connect(textChangeButton, &QPushButton::clicked, this, [this]() {
        if (scegliColore(this->colonna.coloreTesto))
            AggiornaDatiDialog();
    });
    connect(backgroundChangeButton, &QPushButton::clicked, this, [this]() {
        if (scegliColore(this->colonna.coloreSfondo))
            AggiornaDatiDialog();
    });
    connect(textDefaultButton, &QPushButton::clicked, this, [this]() {
        this->colonna.coloreTesto.clear();
        AggiornaDatiDialog();
    });
    connect(backgroundDefaultButton, &QPushButton::clicked, this, [this]() {
        this->colonna.coloreSfondo.clear();
        AggiornaDatiDialog();
    });
    AggiornaDatiDialog();
}

void TabColori::AggiornaDatiDialog()
{
    mostra(textColorLabel, colonna.coloreTesto);
    mostra(backgroundColorLabel, colonna.coloreSfondo);
}

void TabColori::mostra(QLabel* campione, const QString& nome)
{
    const QColor colore(nome);
    campione->setText(nome.isEmpty() ? tr("Default") : nome);
    // Starting again from the page's palette drops the colour of an earlier call, so a reset
    // sample loses its old fill. A name that is not a valid colour is still shown as text, on the
    // plain background.
    QPalette tavolozza = palette();
    if (!nome.isEmpty() && colore.isValid())
        tavolozza.setColor(QPalette::Window, colore);
    campione->setPalette(tavolozza);
}

bool TabColori::scegliColore(QString& nome)
{
    const QColor iniziale(nome);
    // The dialog opens on white when the column has no valid colour yet, and returns an invalid
    // colour on cancel, in which case nome stays untouched.
    const QColor scelto = QColorDialog::getColor(iniziale.isValid() ? iniziale : QColor(Qt::white),
        this, QString(), QColorDialog::DontUseNativeDialog);
    if (!scelto.isValid())
        return false;
    // Stored as "#rrggbb" without alpha: pure red becomes "#ff0000".
    nome = scelto.name(QColor::HexRgb);
    return true;
}
