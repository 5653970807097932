#include "ui/dialogs/kivmessagebox.h"

#include "base/services/cprogrversion.h"
#include "base/services/waittoolpauser.h"
#include "portal/helpmgr.h"
#include "system/textdef.h"

#include <QApplication>
#include <QPushButton>

namespace {

// Help answers the question with the topic and asks again, this many times
// at most.
constexpr int MaxGiri = 10;

QMessageBox::StandardButton mostra(QMessageBox::Icon icona, const QString& testo,
    QMessageBox::StandardButtons pulsanti, QMessageBox::StandardButton pulsanteDefault,
    QWidget* parent)
{
    WaitToolPauser pausa;
    QMessageBox box(
        icona, CProgrVersion::GetCaptionName(), testo, pulsanti, KivMessageBox::checkParent(parent));
    box.setTextFormat(Qt::PlainText);
    if (pulsanteDefault != QMessageBox::NoButton)
        box.setDefaultButton(pulsanteDefault);
    return static_cast<QMessageBox::StandardButton>(box.exec());
}

// The box of a catalogue message with its Help loop; `finale` after the
// last Help answer.
QMessageBox::StandardButton conAiuto(QMessageBox::Icon icona, const TextDef& messaggio,
    const QString& prefisso, QMessageBox::StandardButtons pulsanti,
    QMessageBox::StandardButton pulsanteDefault, QMessageBox::StandardButton finale,
    QWidget* parent)
{
    WaitToolPauser pausa;
    const QString testo = prefisso.isEmpty()
        ? messaggio.translate(nullptr)
        : prefisso + QLatin1Char('\n') + messaggio.translate(nullptr);
    for (int giro = 0; giro < MaxGiri; ++giro) {
        const QMessageBox::StandardButton scelto
            = mostra(icona, testo, pulsanti | QMessageBox::Help, pulsanteDefault, parent);
        if (scelto != QMessageBox::Help)
            return scelto;
        HelpMgr::ShowTopic(messaggio.id());
    }
    return finale;
}

} // namespace

QWidget* KivMessageBox::checkParent(QWidget* parent)
{
    return parent ? parent : QApplication::activeWindow();
}

bool KivMessageBox::Continue(const QString& testo, QWidget* parent)
{
    return Continue(testo, QMessageBox::Ok, parent);
}

bool KivMessageBox::Continue(
    const QString& testo, QMessageBox::StandardButton pulsanteDefault, QWidget* parent)
{
    return mostra(QMessageBox::Question, testo, QMessageBox::Ok | QMessageBox::Cancel,
               pulsanteDefault, parent)
        == QMessageBox::Ok;
}

bool KivMessageBox::Continue(const TextDef& messaggio, QWidget* parent)
{
    return Continue(messaggio, QString(), QMessageBox::Ok, parent);
}

bool KivMessageBox::Continue(const TextDef& messaggio, const QString& prefisso, QWidget* parent)
{
    return Continue(messaggio, prefisso, QMessageBox::Ok, parent);
}

bool KivMessageBox::Continue(const TextDef& messaggio, const QString& prefisso,
    QMessageBox::StandardButton pulsanteDefault, QWidget* parent)
{
    return conAiuto(QMessageBox::Question, messaggio, prefisso,
               QMessageBox::Ok | QMessageBox::Cancel, pulsanteDefault, QMessageBox::Cancel, parent)
        == QMessageBox::Ok;
}

bool KivMessageBox::Continue(
    const TextDef& messaggio, QMessageBox::StandardButton pulsanteDefault, QWidget* parent)
{
    return Continue(messaggio, QString(), pulsanteDefault, parent);
}

void KivMessageBox::Information(const QString& testo, QWidget* parent)
{
    mostra(QMessageBox::Information, testo, QMessageBox::Ok, QMessageBox::NoButton, parent);
}

void KivMessageBox::Information(
    const QString& testo, QMessageBox::StandardButton pulsante, QWidget* parent)
{
    mostra(QMessageBox::Information, testo, pulsante, pulsante, parent);
}

void KivMessageBox::Information(const TextDef& messaggio, QWidget* parent)
{
    Information(messaggio, QString(), parent);
}

void KivMessageBox::Information(const TextDef& messaggio, const QString& prefisso, QWidget* parent)
{
    conAiuto(QMessageBox::Information, messaggio, prefisso, QMessageBox::Close, QMessageBox::Close,
        QMessageBox::Close, parent);
}

void KivMessageBox::Critical(const QString& testo, QWidget* parent)
{
    mostra(QMessageBox::Critical, testo, QMessageBox::Ok, QMessageBox::NoButton, parent);
}

void KivMessageBox::Critical(
    const QString& testo, QMessageBox::StandardButton pulsante, QWidget* parent)
{
    mostra(QMessageBox::Critical, testo, pulsante, pulsante, parent);
}

void KivMessageBox::Critical(const TextDef& messaggio, QWidget* parent)
{
    conAiuto(QMessageBox::Critical, messaggio, QString(), QMessageBox::Close, QMessageBox::Close,
        QMessageBox::Close, parent);
}

QMessageBox::StandardButton KivMessageBox::Question(const QString& testo, QWidget* parent)
{
    return Question(testo, QMessageBox::Yes, parent);
}

QMessageBox::StandardButton KivMessageBox::Question(
    const QString& testo, QMessageBox::StandardButton pulsanteDefault, QWidget* parent)
{
    return mostra(QMessageBox::Question, testo,
        QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, pulsanteDefault, parent);
}

QMessageBox::StandardButton KivMessageBox::Question(const QString& testo,
    QMessageBox::StandardButtons pulsanti, QMessageBox::StandardButton pulsanteDefault,
    QWidget* parent)
{
    WaitToolPauser pausa;
    QMessageBox box(QMessageBox::Question, CProgrVersion::GetCaptionName(), testo, pulsanti,
        checkParent(parent));
    box.setTextFormat(Qt::PlainText);
    box.setDefaultButton(pulsanteDefault);
    const QString nonSalvare = QCoreApplication::translate("KivMessageBox", "Don't Save");
    const QString salva = QCoreApplication::translate("KivMessageBox", "Save");
    if (QAbstractButton* scarta = box.button(QMessageBox::Discard); scarta && !nonSalvare.isEmpty())
        scarta->setText(nonSalvare);
    if (QAbstractButton* salvaButton = box.button(QMessageBox::Save); salvaButton && !salva.isEmpty())
        salvaButton->setText(salva);
    return static_cast<QMessageBox::StandardButton>(box.exec());
}

QMessageBox::StandardButton KivMessageBox::Question(const TextDef& messaggio, QWidget* parent)
{
    return conAiuto(QMessageBox::Question, messaggio, QString(),
        QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Yes,
        QMessageBox::Cancel, parent);
}

int KivMessageBox::Overwrite(const QString& testo, QWidget* parent)
{
    QMessageBox box(parent);
    box.setTextFormat(Qt::PlainText);
    box.setText(testo);
    QPushButton* sostituisci = box.addButton(
        QCoreApplication::translate("KivMessageBox", "Replace"), QMessageBox::AcceptRole);
    QPushButton* entrambi = box.addButton(
        QCoreApplication::translate("KivMessageBox", "Keep both"), QMessageBox::AcceptRole);
    QPushButton* nonCopiare = box.addButton(
        QCoreApplication::translate("KivMessageBox", "Don't copy"), QMessageBox::DestructiveRole);
    box.addButton(
        QCoreApplication::translate("KivMessageBox", "Cancel"), QMessageBox::DestructiveRole);
    box.setDefaultButton(nonCopiare);
    box.exec();
    const QAbstractButton* scelto = box.clickedButton();
    if (scelto == nonCopiare)
        return 1;
    if (scelto == sostituisci)
        return 2;
    if (scelto == entrambi)
        return 3;
    return 0;
}

int KivMessageBox::Recover(
    const QString& testo, const QString& dettagli, const QString& helpTopic, QWidget* parent)
{
    for (int giro = 0; giro < MaxGiri; ++giro) {
        QMessageBox box(parent);
        box.setTextFormat(Qt::PlainText);
        box.setText(testo);
        box.setInformativeText(dettagli + QLatin1Char('\n'));
        box.setSizeGripEnabled(true);
        QPushButton* recupera = box.addButton(
            QCoreApplication::translate("KivMessageBox", "Recover"), QMessageBox::YesRole);
        QPushButton* nonRecuperare = box.addButton(
            QCoreApplication::translate("KivMessageBox", "Don't recover"), QMessageBox::NoRole);
        box.addButton(
            QCoreApplication::translate("KivMessageBox", "Cancel"), QMessageBox::RejectRole);
        QPushButton* aiuto = helpTopic.isEmpty()
            ? nullptr
            : box.addButton(
                QCoreApplication::translate("KivMessageBox", "Help"), QMessageBox::HelpRole);
        box.setDefaultButton(recupera);
        box.exec();
        const QAbstractButton* scelto = box.clickedButton();
        if (aiuto && scelto == aiuto) {
            HelpMgr::ShowTopic(helpTopic);
            continue;
        }
        if (scelto == recupera)
            return 2;
        return scelto == nonRecuperare ? 1 : 0;
    }
    return 0;
}
