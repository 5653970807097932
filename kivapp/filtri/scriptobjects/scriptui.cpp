/*
 * Puts dialogs, forms and message boxes at the disposal of scripts and turns their outcomes into
 * script values. Input dialogs go through ScriptDialogRules::ask, which decides whether there is
 * an answer, while the dialogs themselves come from IScriptDialogs. Forms and QML views are read
 * through the file provider, which must be set before a script asks for one. Failures with a text
 * become script exceptions, and those without one end in an empty result.
 */
#include "kivapp/filtri/scriptobjects/scriptui.h"

#include "base/files/ifileprovider.h"
#include "kivapp/filtri/core/scriptdialogrules.h"
#include "kivapp/filtri/iscriptdialogs.h"
#include "kivapp/filtri/qmlviewlibrary.h"
#include "kivapp/filtri/scriptmsg.h"
#include "kivapp/filtri/scriptobjects/scriptdataconvertiontools.h"
#include "system/scriptwatchdogpause.h"

#include <QScriptContext>
#include <QScriptEngine>

namespace ScriptObjects {

ScriptUi::ScriptUi(QScriptEngine* engine)
    : QObject(engine)
    , m_engine(engine)
{
}

// Until a provider is set, createUi and createQml return an empty value and throw nothing.
void ScriptUi::setFileProvider(std::shared_ptr<IFileProvider> provider)
{
    m_fileProvider = std::move(provider);
}

void ScriptUi::throwScriptError(const QString& text)
{
    // An exception needs the context of a running script; when nothing is being evaluated the text
    // is dropped.
    if (m_engine && m_engine->isEvaluating())
        m_engine->currentContext()->throwError(text);
}

QString ScriptUi::getOpenFileName(
    const QString& caption, const QString& path, const QString& filter)
{
    return ScriptDialogRules::openFileName(caption, path, filter);
}

QScriptValue ScriptUi::createUi(const QString& uiFilePath)
{
    if (!onGuiThread() || !m_fileProvider)
        return QScriptValue();
    QIODevice* device = m_fileProvider->GetDevice(uiFilePath);
    if (!device) {
        throwScriptError(m_fileProvider->ErrorString());
        return QScriptValue();
    }
    bool invalid = false;
    QObject* form = IScriptDialogs::Get()->CreateForm(device, invalid);
    // The script waits while its form is shown.
    ScriptWatchdogPause::PauseWhileShown(form);
    if (!form) {
        // Only a form file reported as invalid throws; a null form for another reason gives the
        // script an empty value without an exception.
        if (invalid)
            throwScriptError(
                ScriptMsg(ScriptMsg::ERROR_SCRIPT_UI_FILE_NOT_VALID).addArg(uiFilePath));
        return QScriptValue();
    }
    // The form belongs to the script engine, so the garbage collector may delete it once no script
    // value refers to it.
    return m_engine->newQObject(form, QScriptEngine::ScriptOwnership);
}

QScriptValue ScriptUi::createQml(const QString& qmlFilePath)
{
    return createQml(QString(), qmlFilePath);
}

QScriptValue ScriptUi::createQml(const QString& title, const QString& qmlFilePath)
{
    if (!onGuiThread() || !m_fileProvider || !m_engine)
        return QScriptValue();
    QString local;
    // The check also fills the local path, which the not-found message and the view both use, so
    // it has to come first.
    switch (ScriptDialogRules::qmlFile(*m_fileProvider, qmlFilePath, local)) {
    case ScriptDialogRules::QmlFile::OutsideResource:
        throwScriptError(ScriptMsg(ScriptMsg::SECURITY_ERROR_QML_OUTSIDE_RESOURCE));
        return QScriptValue();
    case ScriptDialogRules::QmlFile::NotFound:
        throwScriptError(ScriptMsg(ScriptMsg::ERROR_SCRIPT_FILE_NOT_FOUND).addArg(local));
        return QScriptValue();
    case ScriptDialogRules::QmlFile::Usable:
        break;
    }
    QObject* view = QmlViewLibrary::newDlgQmlView(title, local, m_engine);
    if (!view) {
        throwScriptError(QmlViewLibrary::errorString());
        return QScriptValue();
    }
    return m_engine->newQObject(view, QScriptEngine::ScriptOwnership);
}

QScriptValue ScriptUi::getDouble(
    const QString& title, const QString& label, double value, double min, double max, int decimals)
{
    double result = 0;
    // The dialog writes into result, but its value counts only when ask returns true. Otherwise a
    // cancelled dialog would look like an entered 0.
    if (!ScriptDialogRules::ask([&] {
            return IScriptDialogs::Get()->GetDouble(
                title, label, value, min, max, decimals, result);
        }))
        return QScriptValue(QScriptValue::UndefinedValue);
    return QScriptValue(result);
}

QScriptValue ScriptUi::getInt(
    const QString& title, const QString& label, int value, int min, int max, int steps)
{
    int result = 0;
    if (!ScriptDialogRules::ask([&] {
            return IScriptDialogs::Get()->GetInt(title, label, value, min, max, steps, result);
        }))
        return QScriptValue(QScriptValue::UndefinedValue);
    return QScriptValue(result);
}

QScriptValue ScriptUi::getItem(const QString& title, const QString& label, const QStringList& items,
    int currentItem, bool editable)
{
    QString result;
    // An empty text is a possible answer, so the outcome is taken from ask and not from the text.
    if (!ScriptDialogRules::ask([&] {
            return IScriptDialogs::Get()->GetItem(
                title, label, items, currentItem, editable, result);
        }))
        return QScriptValue(QScriptValue::UndefinedValue);
    return QScriptValue(result);
}

QScriptValue ScriptUi::getText(const QString& title, const QString& label, const QString& text)
{
    QString result;
    if (!ScriptDialogRules::ask(
            [&] { return IScriptDialogs::Get()->GetText(title, label, text, result); }))
        return QScriptValue(QScriptValue::UndefinedValue);
    return QScriptValue(result);
}

QScriptValue ScriptUi::getPeriod(const QString& title, QScriptValue startDate, QScriptValue endDate,
    QScriptValue selectionStartDate, QScriptValue selectionEndDate, bool selectionChecked)
{
    if (!m_engine)
        return QScriptValue(QScriptValue::UndefinedValue);
    // One structure carries the proposed dates into the dialog and the chosen dates out of it, so
    // its fields mean something else after the call than before.
    IScriptDialogs::Period period;
    period.startDate = ScriptDataConvertionTools::toKivaraDateFormat(startDate);
    period.endDate = ScriptDataConvertionTools::toKivaraDateFormat(endDate);
    period.selectionStartDate = ScriptDataConvertionTools::toKivaraDateFormat(selectionStartDate);
    period.selectionEndDate = ScriptDataConvertionTools::toKivaraDateFormat(selectionEndDate);
    // This engine's dialog interface receives a whole selection: an empty
    // selection date takes the whole period's.
    if (period.selectionStartDate.isEmpty())
        period.selectionStartDate = period.startDate;
    // Each end is completed on its own. With a period from January to December and only March
    // given as selection start, the selection runs from March to December.
    if (period.selectionEndDate.isEmpty())
        period.selectionEndDate = period.endDate;
    period.selectionChecked = selectionChecked;
    if (!ScriptDialogRules::ask([&] { return IScriptDialogs::Get()->GetPeriod(title, period); }))
        return QScriptValue(QScriptValue::UndefinedValue);
    const bool selected = period.selectionChecked;
    // The checked flag, read after the dialog, picks the pair of dates: the selection when set,
    // the whole period when not. The script finds either pair under the same two names and tells
    // them apart by hasSelection.
    const ScriptDialogRules::Period chosen
        = ScriptDialogRules::chosenPeriod(selected ? period.selectionStartDate : period.startDate,
            selected ? period.selectionEndDate : period.endDate, selected);
    QScriptValue result = m_engine->newObject();
    result.setProperty(QStringLiteral("startDate"), chosen.startDate);
    result.setProperty(QStringLiteral("endDate"), chosen.endDate);
    result.setProperty(QStringLiteral("hasSelection"), chosen.hasSelection);
    return result;
}

void ScriptUi::showHelp(const QString& name)
{
    IScriptDialogs::Get()->ShowHelp(name);
}

void ScriptUi::showInformation(const QString& title, const QString& information)
{
    ScriptDialogRules::show([&] { IScriptDialogs::Get()->ShowInformation(title, information); });
}

bool ScriptUi::showQuestion(const QString& title, const QString& question)
{
    // The result is a plain bool, so a script has no undefined here that would tell a refusal from
    // a question left unanswered.
    return ScriptDialogRules::ask(
        [&] { return IScriptDialogs::Get()->ShowQuestion(title, question); });
}

void ScriptUi::showText(const QString& text)
{
    // The shorter forms pass an invalid options value, which is no object, so file name and codec
    // stay empty.
    showText(QString(), text, QScriptValue());
}

void ScriptUi::showText(const QString& title, const QString& text)
{
    showText(title, text, QScriptValue());
}

void ScriptUi::showText(const QString& title, const QString& text, QScriptValue options)
{
    QString fileName;
    QString codecName;
    if (options.isObject()) {
        const QScriptValue name = options.property(QStringLiteral("outputFileName"));
        const QScriptValue codec = options.property(QStringLiteral("codecName"));
        // A missing property is invalid, and one set to undefined or null is treated alike.
        // Without these tests toString would turn the latter two into the words "undefined" and
        // "null" and use them as a file name.
        if (name.isValid() && !name.isUndefined() && !name.isNull())
            fileName = name.toString();
        if (codec.isValid() && !codec.isUndefined() && !codec.isNull())
            codecName = codec.toString();
    }
    // The document folder is worked out inside the callback, so only when show really runs it.
    ScriptDialogRules::show([&] {
        IScriptDialogs::Get()->ShowText(title, text,
            ScriptDialogRules::documentFolder(m_fileProvider.get()), fileName, codecName);
    });
}

} // namespace ScriptObjects
