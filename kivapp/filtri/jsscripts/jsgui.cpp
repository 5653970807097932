/*
 * Turns script calls for dialogs and QML views into requests to the application and its answers
 * into script values. Calls that wait for an answer go through ScriptDialogRules::ask, those that
 * only display something mostly through ScriptDialogRules::show, and the lambda given to either
 * reaches the current IJsGuiPrompt. Creating a view takes another path: the file name is checked
 * first, then QmlViewLibrary builds the object. The file provider is set apart from the
 * constructor and has to be there before a view can be created.
 */
#include "kivapp/filtri/jsscripts/jsgui.h"

#include "base/files/ifileprovider.h"
#include "kivapp/filtri/core/scriptdialogrules.h"
#include "kivapp/filtri/ifilter.h"
#include "kivapp/filtri/jsscriptmsg.h"
#include "kivapp/filtri/jsscripts/ijsguiprompt.h"
#include "kivapp/filtri/jsscripts/jsdataconvertiontools.h"
#include "kivapp/filtri/qmlviewlibrary.h"

#include <QFileInfo>
#include <QJSEngine>

namespace JsScripts {

JsGui::JsGui(QJSEngine* engine)
    : QObject(engine)
    , m_engine(engine)
{
}

QString JsGui::getOpenFileName(const QString& caption, const QString& dir, const QString& filter)
{
    // The static form holds the work, so C++ callers without a JsGui object get the same dialog.
    return openFileName(caption, dir, filter);
}

QString JsGui::openFileName(const QString& caption, const QString& dir, const QString& filter)
{
    return ScriptDialogRules::openFileName(caption, dir, filter);
}

QJSValue JsGui::getDouble(
    const QString& title, const QString& label, double value, double min, double max, int decimals)
{
    // Carries the script's default into the prompt and is returned only when ask() gives true;
    // otherwise the default is dropped and the script gets undefined, not value.
    double answer = value;
    if (!ScriptDialogRules::ask([&] {
            return IJsGuiPrompt::Get()->getDouble(title, label, answer, min, max, decimals);
        }))
        return QJSValue();
    return QJSValue(answer);
}

QJSValue JsGui::getInt(
    const QString& title, const QString& label, int value, int min, int max, int steps)
{
    int answer = value;
    if (!ScriptDialogRules::ask(
            [&] { return IJsGuiPrompt::Get()->getInt(title, label, answer, min, max, steps); }))
        return QJSValue();
    return QJSValue(answer);
}

QJSValue JsGui::getItem(const QString& title, const QString& label, const QStringList& items,
    int currentItem, bool editable)
{
    // Starts empty, as the preselection travels as the index currentItem, not as text.
    QString answer;
    if (!ScriptDialogRules::ask([&] {
            return IJsGuiPrompt::Get()->getItem(title, label, items, currentItem, editable, answer);
        }))
        return QJSValue();
    return QJSValue(answer);
}

QJSValue JsGui::getText(const QString& title, const QString& label, const QString& text)
{
    QString answer = text;
    if (!ScriptDialogRules::ask([&] { return IJsGuiPrompt::Get()->getText(title, label, answer); }))
        return QJSValue();
    return QJSValue(answer);
}

QJSValue JsGui::getPeriod(const QString& title, const QJSValue& startDate, const QJSValue& endDate,
    const QJSValue& selectionStartDate, const QJSValue& selectionEndDate, bool selectionChecked)
{
    // The engine is needed below to create the result object, so this is settled before the user
    // is asked anything.
    if (!m_engine)
        return QJSValue();
    // This engine's dialog interface takes the selection as the script gave
    // it and fills in what is empty itself.
    IJsGuiPrompt::PeriodRequest request;
    request.title = title;
    // All four dates pass through the same conversion, so the prompt gets one date format whatever
    // form the script used.
    request.startDate = JsDataConvertionTools::toKivaraDateFormat(startDate);
    request.endDate = JsDataConvertionTools::toKivaraDateFormat(endDate);
    request.selectionStartDate = JsDataConvertionTools::toKivaraDateFormat(selectionStartDate);
    request.selectionEndDate = JsDataConvertionTools::toKivaraDateFormat(selectionEndDate);
    request.selectionChecked = selectionChecked;
    IJsGuiPrompt::PeriodAnswer answer;
    if (!ScriptDialogRules::ask([&] { return IJsGuiPrompt::Get()->getPeriod(request, answer); }))
        return QJSValue();
    // Only the answer counts from here on, not the request. The script gets one start and one end
    // date, and hasSelection tells whether they come with a selection.
    const ScriptDialogRules::Period chosen = ScriptDialogRules::chosenPeriod(
        answer.startDate, answer.endDate, answer.selectionChecked);
    QJSValue result = m_engine->newObject();
    result.setProperty(QStringLiteral("startDate"), chosen.startDate);
    result.setProperty(QStringLiteral("endDate"), chosen.endDate);
    // Being text, "false" is truthy in JavaScript: a script has to compare it with "true" rather
    // than test it directly.
    result.setProperty(QStringLiteral("hasSelection"), chosen.hasSelection);
    return result;
}

void JsGui::showInformation(const QString& title, const QString& information)
{
    ScriptDialogRules::show([&] { IJsGuiPrompt::Get()->showInformation(title, information); });
}

bool JsGui::showQuestion(const QString& title, const QString& question)
{
    // False stands both for a declined question and for one that could not be asked.
    return ScriptDialogRules::ask(
        [&] { return IJsGuiPrompt::Get()->showQuestion(title, question); });
}

void JsGui::showText(const QString& text)
{
    showText(QString(), text);
}

void JsGui::showText(const QString& title, const QString& text, const QJSValue& options)
{
    IJsGuiPrompt::TextRequest request;
    request.title = title;
    request.text = text;
    // Options that are no object, such as the default undefined, are skipped. A missing, undefined
    // or null member leaves the request's own default, where toString() would have given the text
    // "undefined" or "null"; other values become text, so the number 1251 arrives as "1251".
    if (options.isObject()) {
        const QJSValue fileName = options.property(QStringLiteral("outputFileName"));
        if (!fileName.isUndefined() && !fileName.isNull())
            request.outputFileName = fileName.toString();
        const QJSValue codec = options.property(QStringLiteral("codecName"));
        if (!codec.isUndefined() && !codec.isNull())
            request.codecName = codec.toString();
    }
    ScriptDialogRules::show([&] {
        // Looked up inside the lambda, so the folder is worked out only when show() runs it.
        request.outputDir = ScriptDialogRules::documentFolder(m_fileProvider.get());
        IJsGuiPrompt::Get()->showText(request);
    });
}

void JsGui::showHelp(const QString& name)
{
    IJsGuiPrompt::Get()->showHelp(name);
}

QJSValue JsGui::createQml(const QString& qmlFilePath)
{
    return createQml(QString(), qmlFilePath);
}

QJSValue JsGui::createQml(const QString& title, const QString& qmlFilePath)
{
    // These cases give undefined, unlike the refusals below, which give an error object. The
    // provider is dereferenced in the next step, so it has to be tested here.
    if (!onGuiThread() || !m_fileProvider || !m_engine)
        return QJSValue();
    // Refusals are returned as error objects, never thrown.
    QString fileName;
    // Besides the verdict, the call fills fileName, which the not-found message and the view
    // creation use in place of the script's own path.
    switch (ScriptDialogRules::qmlFile(*m_fileProvider, qmlFilePath, fileName)) {
    case ScriptDialogRules::QmlFile::OutsideResource:
        return m_engine->newErrorObject(QJSValue::GenericError,
            JsScriptMsg(JsScriptMsg::SECURITY_ERROR_QML_OUTSIDE_RESOURCE, -1));
    case ScriptDialogRules::QmlFile::NotFound: {
        JsScriptMsg msg(JsScriptMsg::ERROR_SCRIPT_FILE_NOT_FOUND, -1);
        msg.addArg(fileName);
        return m_engine->newErrorObject(QJSValue::GenericError, msg);
    }
    case ScriptDialogRules::QmlFile::Usable:
        break;
    }
    // The view gets a context of null and empty values. The last argument is the file name up to
    // its first dot: "forms/sales.v2.qml" gives "sales".
    QObject* view = QmlViewLibrary::newJsQmlView(title, fileName,
        FilterContext(nullptr, QString(), -1, QString()), QFileInfo(fileName).baseName());
    if (!view)
        return m_engine->newErrorObject(QJSValue::GenericError, QmlViewLibrary::errorString());
    // If the view has no parent, newQObject() gives it to the engine, whose garbage collector may
    // then delete it.
    return m_engine->newQObject(view);
}

} // namespace JsScripts
