#include "ui/prompt/dialognuovacartella.h"

#include "base/document/opzionicreacartella.h"
#include "base/storage/gruppiapplicazioni.h"
#include "base/tables/contcampo.h"
#include "base/tables/listacontcampo.h"
#include "system/langmodule.h"
#include "system/languagedll.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QListWidget>
#include <QScreen>
#include <QSpinBox>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>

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

// The margin an item view's delegate keeps on each side of a text.
int MargineTestoVoce(const QWidget& vista)
{
    return vista.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &vista) + 1;
}

// Wide enough that every entry reads whole, and some rows high, within the
// screen; on a screen too narrow for the longest entries they wrap.
void adattaAlleVoci(QListWidget& lista)
{
    const QScreen* schermo = lista.screen();
    const QRect spazio = schermo ? schermo->availableGeometry() : QRect(0, 0, 1024, 768);
    const int cornice = 2 * lista.frameWidth();
    const int barra = lista.style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, &lista);
    const int larghezza = lista.sizeHintForColumn(0) + cornice + barra;
    const int massimo = spazio.width() * 9 / 10;
    lista.setMinimumWidth(qMin(larghezza, massimo));
    if (larghezza > massimo) {
        lista.setWordWrap(true);
        const int voce = massimo - cornice - barra;
        const int testo = voce - 2 * MargineTestoVoce(lista);
        for (int i = 0; i < lista.count(); ++i) {
            QListWidgetItem* item = lista.item(i);
            const QRect righe = lista.fontMetrics().boundingRect(
                QRect(0, 0, testo, 100000), Qt::TextWordWrap, item->text());
            item->setSizeHint(QSize(voce, righe.height() + 4));
        }
    }
    const int righe = qBound(4, lista.count(), 14);
    const int altezza = qMax(lista.sizeHintForRow(0), lista.fontMetrics().height()) * righe;
    lista.setMinimumHeight(qMin(altezza + cornice, spazio.height() * 2 / 3));
}

// Key of the row that stands for the system's language.
const QString ChiaveLinguaPredefinita = QStringLiteral("0");

QString testoLingua(const LangModule& modulo)
{
    QString testo = modulo.Language();
    const QString inglese = modulo.LanguageEnglishName();
    if (!inglese.isEmpty() && inglese != testo)
        testo += QStringLiteral(" (%1)").arg(inglese);
    return testo;
}

// The system's language first, then one row per language the program
// offers, by the language's own name, sorted. The options' locale is
// chosen, else a row of its language, else a row of its own; the C locale
// (no language set, as with LANG=C) is the system's language.
void riempiLingue(QComboBox& combo, const QLocale& attuale)
{
    const LanguageDll* lingue = LanguageDll::GetInstance();
    QList<QPair<QString, QString>> righe;
    for (const LangModule* modulo : lingue->LanguagesList())
        righe.append({ testoLingua(*modulo), modulo->LocaleName() });
    std::sort(righe.begin(), righe.end());
    if (const LangModule* predefinita = lingue->GetLanguage(QLocale()))
        combo.addItem(tr("Default language") + QStringLiteral(" [%1]").arg(predefinita->Language()),
            ChiaveLinguaPredefinita);
    for (const auto& riga : qAsConst(righe))
        combo.addItem(riga.first, riga.second);
    if (attuale.language() == QLocale::C) {
        combo.setCurrentIndex(0);
        return;
    }
    int scelta = combo.findData(attuale.name());
    for (int i = 0; scelta < 0 && i < combo.count(); ++i) {
        if (combo.itemData(i).toString().left(2).compare(
                attuale.name().left(2), Qt::CaseInsensitive)
            == 0)
            scelta = i;
    }
    if (scelta < 0) {
        QString testo = attuale.nativeLanguageName();
        if (const LangModule* modulo = lingue->GetLanguageStrict(attuale))
            testo = testoLingua(*modulo);
        else if (testo.isEmpty())
            testo = QLocale::languageToString(attuale.language());
        combo.addItem(testo, attuale.name());
        scelta = combo.count() - 1;
    }
    combo.setCurrentIndex(scelta);
}

QLocale localeScelto(const QComboBox& combo)
{
    const QString chiave = combo.currentData().toString();
    return chiave == ChiaveLinguaPredefinita ? QLocale::c() : QLocale(chiave);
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
    adattaAlleVoci(*lista);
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

bool DialogNuovaCartella::ImpostazioniNuova(OpzioniCreaCartella& opzioni, bool soloLingua)
{
    QDialog dialog(QApplication::activeWindow());
    dialog.setWindowTitle(tr("Outline to create new file"));
    auto* layout = new QFormLayout(&dialog);
    auto* lingua = new QComboBox(&dialog);
    lingua->setObjectName(QStringLiteral("languageComboBox"));
    riempiLingue(*lingua, opzioni.lingua);
    const int linguaIniziale = lingua->currentIndex();
    layout->addRow(tr("&Language"), lingua);
    auto* decimali = new QSpinBox(&dialog);
    decimali->setRange(0, 12);
    decimali->setValue(opzioni.decimaliImporto);
    auto* etichettaDecimali = new QLabel(tr("Decimal points for amounts"), &dialog);
    layout->addRow(etichettaDecimali, decimali);
    auto* decimaliDivisa = new QSpinBox(&dialog);
    decimaliDivisa->setRange(0, 12);
    decimaliDivisa->setValue(opzioni.decimaliDivisa);
    auto* etichettaDivisa = new QLabel(tr("Decimal points for foreign currency amounts"), &dialog);
    layout->addRow(etichettaDivisa, decimaliDivisa);
    // A converted file brings its own decimals.
    for (QWidget* w : { static_cast<QWidget*>(etichettaDecimali), static_cast<QWidget*>(decimali),
             static_cast<QWidget*>(etichettaDivisa), static_cast<QWidget*>(decimaliDivisa) })
        w->setVisible(!soloLingua);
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
    // A row of the same language stands for the options' locale, whose
    // country the number and date formats follow: only a change counts.
    if (lingua->currentIndex() != linguaIniziale)
        opzioni.lingua = localeScelto(*lingua);
    opzioni.decimaliImporto = decimali->value();
    opzioni.decimaliDivisa = decimaliDivisa->value();
    opzioni.conIndirizziInTabConti = indirizzi->isChecked();
    opzioni.conTabBudget = budget->isChecked();
    return true;
}
