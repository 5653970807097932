#include "kivapp/filtri/jsscripts/jsgui.h"

#include "base/app/waittoolpauser.h"
#include "base/prompt/ifiledialogprompt.h"
#include "base/storage/ifileprovider.h"
#include "kivapp/filtri/ifilter.h"
#include "kivapp/filtri/jsscripts/ijsguiprompt.h"
#include "kivapp/filtri/jsscripts/jsdataconvertiontools.h"
#include "kivapp/filtri/jsscriptmsg.h"
#include "kivapp/filtri/qmlviewlibrary.h"
#include "system/cdate.h"
#include "system/scriptwatchdogpause.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QJSEngine>
#include <QStandardPaths>
#include <QThread>

namespace JsScripts {

JsGui::JsGui(QJSEngine* engine)
    : QObject(engine)
    , m_engine(engine)
{
}

bool JsGui::inMainThread()
{
    return QCoreApplication::instance()
        && QThread::currentThread() == QCoreApplication::instance()->thread();
}

QString JsGui::getOpenFileName(const QString& caption, const QString& dir, const QString& filter)
{
    return openFileName(caption, dir, filter);
}

QString JsGui::openFileName(const QString& caption, const QString& dir, const QString& filter)
{
    if (!inMainThread())
        return QString();
    QString folder = dir;
    if (folder.isEmpty()) {
        const QStringList documents
            = QStandardPaths::standardLocations(QStandardPaths::DocumentsLocation);
        folder = documents.isEmpty() ? QString() : documents.first();
    }
    const WaitToolPauser pause;
    const ScriptWatchdogPause scriptTimeStands;
    return IFileDialogPrompt::Get()->GetOpenFileName(caption, folder, filter);
}

QJSValue JsGui::getDouble(
    const QString& title, const QString& label, double value, double min, double max, int decimals)
{
    if (!inMainThread())
        return QJSValue();
    const WaitToolPauser pause;
    const ScriptWatchdogPause scriptTimeStands;
    double answer = value;
    if (!IJsGuiPrompt::Get()->getDouble(title, label, answer, min, max, decimals))
        return QJSValue();
    return QJSValue(answer);
}

QJSValue JsGui::getInt(
    const QString& title, const QString& label, int value, int min, int max, int steps)
{
    if (!inMainThread())
        return QJSValue();
    const WaitToolPauser pause;
    const ScriptWatchdogPause scriptTimeStands;
    int answer = value;
    if (!IJsGuiPrompt::Get()->getInt(title, label, answer, min, max, steps))
        return QJSValue();
    return QJSValue(answer);
}

QJSValue JsGui::getItem(const QString& title, const QString& label, const QStringList& items,
    int currentItem, bool editable)
{
    if (!inMainThread())
        return QJSValue();
    const WaitToolPauser pause;
    const ScriptWatchdogPause scriptTimeStands;
    QString answer;
    if (!IJsGuiPrompt::Get()->getItem(title, label, items, currentItem, editable, answer))
        return QJSValue();
    return QJSValue(answer);
}

QJSValue JsGui::getText(const QString& title, const QString& label, const QString& text)
{
    if (!inMainThread())
        return QJSValue();
    const WaitToolPauser pause;
    const ScriptWatchdogPause scriptTimeStands;
    QString answer = text;
    if (!IJsGuiPrompt::Get()->getText(title, label, answer))
        return QJSValue();
    return QJSValue(answer);
}

QJSValue JsGui::getPeriod(const QString& title, const QJSValue& startDate, const QJSValue& endDate,
    const QJSValue& selectionStartDate, const QJSValue& selectionEndDate, bool selectionChecked)
{
    if (!inMainThread() || !m_engine)
        return QJSValue();
    IJsGuiPrompt::PeriodRequest request;
    request.title = title;
    request.startDate = JsDataConvertionTools::toKivaraDateFormat(startDate);
    request.endDate = JsDataConvertionTools::toKivaraDateFormat(endDate);
    request.selectionStartDate = JsDataConvertionTools::toKivaraDateFormat(selectionStartDate);
    request.selectionEndDate = JsDataConvertionTools::toKivaraDateFormat(selectionEndDate);
    request.selectionChecked = selectionChecked;
    IJsGuiPrompt::PeriodAnswer answer;
    {
        const WaitToolPauser pause;
        const ScriptWatchdogPause scriptTimeStands;
        if (!IJsGuiPrompt::Get()->getPeriod(request, answer))
            return QJSValue();
    }
    QJSValue result = m_engine->newObject();
    result.setProperty(QStringLiteral("startDate"), CDate::ToIsoDate(answer.startDate));
    result.setProperty(QStringLiteral("endDate"), CDate::ToIsoDate(answer.endDate));
    // Texts, not booleans: scripts compare with "true".
    result.setProperty(QStringLiteral("hasSelection"),
        answer.selectionChecked ? QStringLiteral("true") : QStringLiteral("false"));
    return result;
}

void JsGui::showInformation(const QString& title, const QString& information)
{
    if (!inMainThread())
        return;
    const WaitToolPauser pause;
    const ScriptWatchdogPause scriptTimeStands;
    IJsGuiPrompt::Get()->showInformation(title, information);
}

bool JsGui::showQuestion(const QString& title, const QString& question)
{
    if (!inMainThread())
        return false;
    const WaitToolPauser pause;
    const ScriptWatchdogPause scriptTimeStands;
    return IJsGuiPrompt::Get()->showQuestion(title, question);
}

QString JsGui::documentFolder() const
{
    if (m_fileProvider) {
        const QString folder
            = m_fileProvider->ToLocalFile(QStringLiteral("file:document"), QString());
        if (!folder.isEmpty())
            return folder;
    }
    const QStringList documents
        = QStandardPaths::standardLocations(QStandardPaths::DocumentsLocation);
    return documents.isEmpty() ? QString() : documents.first();
}

void JsGui::showText(const QString& text)
{
    showText(QString(), text);
}

void JsGui::showText(const QString& title, const QString& text, const QJSValue& options)
{
    if (!inMainThread())
        return;
    IJsGuiPrompt::TextRequest request;
    request.title = title;
    request.text = text;
    request.outputDir = documentFolder();
    if (options.isObject()) {
        const QJSValue fileName = options.property(QStringLiteral("outputFileName"));
        if (!fileName.isUndefined() && !fileName.isNull())
            request.outputFileName = fileName.toString();
        const QJSValue codec = options.property(QStringLiteral("codecName"));
        if (!codec.isUndefined() && !codec.isNull())
            request.codecName = codec.toString();
    }
    const WaitToolPauser pause;
    const ScriptWatchdogPause scriptTimeStands;
    IJsGuiPrompt::Get()->showText(request);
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
    if (!inMainThread() || !m_fileProvider || !m_engine)
        return QJSValue();
    const QString fileName
        = m_fileProvider->ToLocalFile(QStringLiteral("file:script/") + qmlFilePath, QString());
    // Only the content of an add-on package, never a loose file beside a script.
    if (!fileName.startsWith(QLatin1Char(':'))) {
        return m_engine->newErrorObject(QJSValue::GenericError,
            JsScriptMsg(JsScriptMsg::SECURITY_ERROR_QML_OUTSIDE_RESOURCE, -1));
    }
    if (!QFileInfo::exists(fileName)) {
        JsScriptMsg msg(JsScriptMsg::ERROR_SCRIPT_FILE_NOT_FOUND, -1);
        msg.addArg(fileName);
        return m_engine->newErrorObject(QJSValue::GenericError, msg);
    }
    QObject* view = QmlViewLibrary::newJsQmlView(title, fileName,
        FilterContext(nullptr, QString(), -1, QString()), QFileInfo(fileName).baseName());
    if (!view)
        return m_engine->newErrorObject(QJSValue::GenericError, QmlViewLibrary::errorString());
    return m_engine->newQObject(view);
}

} // namespace JsScripts
