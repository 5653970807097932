#include "ui/prompt/dialognuovacartella.h"

#include "base/document/opzionicreacartella.h"
#include "base/storage/gruppiapplicazioni.h"
#include "base/tables/contcampo.h"
#include "base/tables/listacontcampo.h"

#include <QApplication>
#include <QCheckBox>
#include <QCoreApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QListWidget>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

QString tr(const char* testo)
{
    return QCoreApplication::translate("DialogNuovaCartella", testo);
}

// Catalogue records: field 1 group (or "COUNTRY"), 2 number, 4 description,
// 5 example file, 6 countries.
constexpr int RuoloScelta = Qt::UserRole;

void aggiungiVoce(QListWidget& lista, const QString& testo, const QString& file,
    const CartellaAppDes& tipo, const QLocale& locale)
{
    auto* voce = new QListWidgetItem(testo, &lista);
    voce->setData(RuoloScelta, file);
    voce->setData(RuoloScelta + 1, tipo.GetSelectionValue());
    voce->setData(RuoloScelta + 2, locale.name());
}

void riempi(QListWidget& lista, const ListaContCampo& esempi)
{
    QList<QPair<int, int>> tipi;
    for (int i = 0; i < esempi.count(); ++i) {
        ContCampo record;
        esempi.GetContCampoAtIndex(i, record);
        bool okGruppo = false;
        bool okNumero = false;
        const int gruppo = record.CampoDatiGetString(1).trimmed().toInt(&okGruppo);
        const int numero = record.CampoDatiGetString(2).trimmed().toInt(&okNumero);
        if (!okGruppo || !okNumero || gruppo == 0 || numero == 0)
            continue;
        const CartellaAppDes tipo(gruppo, numero, 100);
        if (!tipi.contains(qMakePair(gruppo, numero)))
            tipi.append(qMakePair(gruppo, numero));
        const QString paese
            = record.CampoDatiGetString(6).trimmed().section(QLatin1Char(';'), 0, 0);
        aggiungiVoce(lista,
            GruppiApplicazioni::GetAppDescrizione(tipo, nullptr) + QStringLiteral(": ")
                + record.CampoDatiGetString(4).trimmed(),
            record.CampoDatiGetString(5).trimmed(), tipo, QLocale(paese));
    }
    for (const auto& coppia : qAsConst(tipi)) {
        const CartellaAppDes tipo(coppia.first, coppia.second, 100);
        aggiungiVoce(lista,
            GruppiApplicazioni::GetAppDescrizione(tipo, nullptr) + QStringLiteral(": ")
                + tr("New blank file (without data, without chart of accounts)"),
            QString(), tipo, QLocale());
    }
}

} // namespace

bool DialogNuovaCartella::CreaNuova(const ListaContCampo& esempi, Scelta& scelta)
{
    QDialog dialog(QApplication::activeWindow());
    dialog.setWindowTitle(tr("Create new file"));
    auto* layout = new QVBoxLayout(&dialog);
    auto* lista = new QListWidget(&dialog);
    riempi(*lista, esempi);
    lista->setCurrentRow(0);
    layout->addWidget(lista);
    auto* pulsanti = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    layout->addWidget(pulsanti);
    QObject::connect(pulsanti, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(pulsanti, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    QObject::connect(lista, &QListWidget::itemDoubleClicked, &dialog, &QDialog::accept);
    if (dialog.exec() != QDialog::Accepted || !lista->currentItem())
        return false;
    const QListWidgetItem* voce = lista->currentItem();
    scelta.nomeFile = voce->data(RuoloScelta).toString();
    scelta.tipo = CartellaAppDes(voce->data(RuoloScelta + 1).toString());
    scelta.localeEsempi = QLocale(voce->data(RuoloScelta + 2).toString());
    return true;
}

bool DialogNuovaCartella::ImpostazioniNuova(OpzioniCreaCartella& opzioni)
{
    QDialog dialog(QApplication::activeWindow());
    dialog.setWindowTitle(tr("Outline to create new file"));
    auto* layout = new QFormLayout(&dialog);
    auto* decimali = new QSpinBox(&dialog);
    decimali->setRange(0, 12);
    decimali->setValue(opzioni.decimaliImporto);
    layout->addRow(tr("Decimal points for amounts"), decimali);
    auto* decimaliDivisa = new QSpinBox(&dialog);
    decimaliDivisa->setRange(0, 12);
    decimaliDivisa->setValue(opzioni.decimaliDivisa);
    layout->addRow(tr("Decimal points for foreign currency amounts"), decimaliDivisa);
    auto* indirizzi = new QCheckBox(tr("Address columns in the Accounts table"), &dialog);
    indirizzi->setChecked(opzioni.conIndirizziInTabConti);
    layout->addRow(indirizzi);
    auto* budget = new QCheckBox(tr("Budget table"), &dialog);
    budget->setChecked(opzioni.conTabBudget);
    layout->addRow(budget);
    auto* pulsanti = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    layout->addRow(pulsanti);
    QObject::connect(pulsanti, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(pulsanti, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    opzioni.decimaliImporto = decimali->value();
    opzioni.decimaliDivisa = decimaliDivisa->value();
    opzioni.conIndirizziInTabConti = indirizzi->isChecked();
    opzioni.conTabBudget = budget->isChecked();
    return true;
}
