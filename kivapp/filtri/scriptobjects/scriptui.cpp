#include "kivapp/filtri/scriptobjects/scriptui.h"

#include "base/app/waittoolpauser.h"
#include "base/prompt/ifiledialogprompt.h"
#include "base/storage/ifileprovider.h"
#include "kivapp/filtri/scriptobjects/document.h"
#include "kivapp/filtri/iscriptdialogs.h"
#include "kivapp/filtri/qmlviewlibrary.h"
#include "kivapp/filtri/scriptobjects/scriptdataconvertiontools.h"
#include "kivapp/filtri/scriptmsg.h"
#include "system/cdate.h"
#include "system/scriptwatchdogpause.h"

#include <QCoreApplication>
#include <QFile>
#include <QScriptContext>
#include <QScriptEngine>
#include <QStandardPaths>
#include <QThread>

namespace ScriptObjects {

namespace {

bool onMainThread()
{
    return onGuiThread();
}

} // namespace

ScriptUi::ScriptUi(QScriptEngine* engine)
    : QObject(engine)
    , m_engine(engine)
{
}

void ScriptUi::setFileProvider(std::shared_ptr<IFileProvider> provider)
{
    m_fileProvider = std::move(provider);
}

void ScriptUi::throwScriptError(const QString& text)
{
    if (m_engine && m_engine->isEvaluating())
        m_engine->currentContext()->throwError(text);
}

QString ScriptUi::getOpenFileName(
    const QString& caption, const QString& path, const QString& filter)
{
    if (!onMainThread())
        return QString();
    const WaitToolPauser pause;
    const ScriptWatchdogPause scriptTimeStands;
    const QString folder = path.isEmpty()
        ? QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation)
        : path;
    return IFileDialogPrompt::Get()->GetOpenFileName(caption, folder, filter);
}

QScriptValue ScriptUi::createUi(const QString& uiFilePath)
{
    if (!onMainThread() || !m_fileProvider)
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
        if (invalid)
            throwScriptError(
                ScriptMsg(ScriptMsg::ERROR_SCRIPT_UI_FILE_NOT_VALID).addArg(uiFilePath));
        return QScriptValue();
    }
    return m_engine->newQObject(form, QScriptEngine::ScriptOwnership);
}

QScriptValue ScriptUi::createQml(const QString& qmlFilePath)
{
    return createQml(QString(), qmlFilePath);
}

QScriptValue ScriptUi::createQml(const QString& title, const QString& qmlFilePath)
{
    if (!onMainThread() || !m_fileProvider || !m_engine)
        return QScriptValue();
    const QString local
        = m_fileProvider->ToLocalFile(QStringLiteral("file:script/%1").arg(qmlFilePath), QString());
    // Views run code of their own: only from a package the user installed.
    if (!local.startsWith(QLatin1Char(':'))) {
        throwScriptError(ScriptMsg(ScriptMsg::SECURITY_ERROR_QML_OUTSIDE_RESOURCE));
        return QScriptValue();
    }
    if (!QFile::exists(local)) {
        throwScriptError(ScriptMsg(ScriptMsg::ERROR_SCRIPT_FILE_NOT_FOUND).addArg(local));
        return QScriptValue();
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
    if (!onMainThread())
        return QScriptValue(QScriptValue::UndefinedValue);
    const WaitToolPauser pause;
    const ScriptWatchdogPause scriptTimeStands;
    double result = 0;
    if (!IScriptDialogs::Get()->GetDouble(title, label, value, min, max, decimals, result))
        return QScriptValue(QScriptValue::UndefinedValue);
    return QScriptValue(result);
}

QScriptValue ScriptUi::getInt(
    const QString& title, const QString& label, int value, int min, int max, int steps)
{
    if (!onMainThread())
        return QScriptValue(QScriptValue::UndefinedValue);
    const WaitToolPauser pause;
    const ScriptWatchdogPause scriptTimeStands;
    int result = 0;
    if (!IScriptDialogs::Get()->GetInt(title, label, value, min, max, steps, result))
        return QScriptValue(QScriptValue::UndefinedValue);
    return QScriptValue(result);
}

QScriptValue ScriptUi::getItem(const QString& title, const QString& label, const QStringList& items,
    int currentItem, bool editable)
{
    if (!onMainThread())
        return QScriptValue(QScriptValue::UndefinedValue);
    const WaitToolPauser pause;
    const ScriptWatchdogPause scriptTimeStands;
    QString result;
    if (!IScriptDialogs::Get()->GetItem(title, label, items, currentItem, editable, result))
        return QScriptValue(QScriptValue::UndefinedValue);
    return QScriptValue(result);
}

QScriptValue ScriptUi::getText(const QString& title, const QString& label, const QString& text)
{
    if (!onMainThread())
        return QScriptValue(QScriptValue::UndefinedValue);
    const WaitToolPauser pause;
    const ScriptWatchdogPause scriptTimeStands;
    QString result;
    if (!IScriptDialogs::Get()->GetText(title, label, text, result))
        return QScriptValue(QScriptValue::UndefinedValue);
    return QScriptValue(result);
}

QScriptValue ScriptUi::getPeriod(const QString& title, QScriptValue startDate, QScriptValue endDate,
    QScriptValue selectionStartDate, QScriptValue selectionEndDate, bool selectionChecked)
{
    if (!onMainThread() || !m_engine)
        return QScriptValue(QScriptValue::UndefinedValue);
    const WaitToolPauser pause;
    const ScriptWatchdogPause scriptTimeStands;
    IScriptDialogs::Period period;
    period.startDate = ScriptDataConvertionTools::toKivaraDateFormat(startDate);
    period.endDate = ScriptDataConvertionTools::toKivaraDateFormat(endDate);
    period.selectionStartDate = ScriptDataConvertionTools::toKivaraDateFormat(selectionStartDate);
    period.selectionEndDate = ScriptDataConvertionTools::toKivaraDateFormat(selectionEndDate);
    if (period.selectionStartDate.isEmpty())
        period.selectionStartDate = period.startDate;
    if (period.selectionEndDate.isEmpty())
        period.selectionEndDate = period.endDate;
    period.selectionChecked = selectionChecked;
    if (!IScriptDialogs::Get()->GetPeriod(title, period))
        return QScriptValue(QScriptValue::UndefinedValue);
    QScriptValue result = m_engine->newObject();
    result.setProperty(QStringLiteral("startDate"),
        CDate::ToIsoDate(period.selectionChecked ? period.selectionStartDate : period.startDate));
    result.setProperty(QStringLiteral("endDate"),
        CDate::ToIsoDate(period.selectionChecked ? period.selectionEndDate : period.endDate));
    // A text, not a boolean: stored add-ons compare it with "true".
    result.setProperty(QStringLiteral("hasSelection"),
        period.selectionChecked ? QStringLiteral("true") : QStringLiteral("false"));
    return result;
}

void ScriptUi::showHelp(const QString& name)
{
    IScriptDialogs::Get()->ShowHelp(name);
}

void ScriptUi::showInformation(const QString& title, const QString& information)
{
    if (!onMainThread())
        return;
    const WaitToolPauser pause;
    const ScriptWatchdogPause scriptTimeStands;
    IScriptDialogs::Get()->ShowInformation(title, information);
}

bool ScriptUi::showQuestion(const QString& title, const QString& question)
{
    if (!onMainThread())
        return false;
    const WaitToolPauser pause;
    const ScriptWatchdogPause scriptTimeStands;
    return IScriptDialogs::Get()->ShowQuestion(title, question);
}

void ScriptUi::showText(const QString& text)
{
    showText(QString(), text, QScriptValue());
}

void ScriptUi::showText(const QString& title, const QString& text)
{
    showText(title, text, QScriptValue());
}

void ScriptUi::showText(const QString& title, const QString& text, QScriptValue options)
{
    if (!onMainThread())
        return;
    const WaitToolPauser pause;
    const ScriptWatchdogPause scriptTimeStands;
    QString folder = m_fileProvider
        ? m_fileProvider->ToLocalFile(QStringLiteral("file:document"), QString())
        : QString();
    if (folder.isEmpty())
        folder = QStandardPaths::standardLocations(QStandardPaths::DocumentsLocation).value(0);
    QString fileName;
    QString codecName;
    if (options.isObject()) {
        const QScriptValue name = options.property(QStringLiteral("outputFileName"));
        const QScriptValue codec = options.property(QStringLiteral("codecName"));
        if (name.isValid() && !name.isUndefined() && !name.isNull())
            fileName = name.toString();
        if (codec.isValid() && !codec.isUndefined() && !codec.isNull())
            codecName = codec.toString();
    }
    IScriptDialogs::Get()->ShowText(title, text, folder, fileName, codecName);
}

} // namespace ScriptObjects
