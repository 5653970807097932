#include "kivapp/filtri/jsscripts/jsscript.h"

#include "base/storage/ifileprovider.h"
#include "kivapp/filtri/ifilter.h"

#include <QJSEngine>

namespace JsScripts {

JsScript::JsScript(QJSEngine* engine)
    : QObject(engine)
{
}

void JsScript::setFileProvider(std::shared_ptr<IFileProvider> provider)
{
    m_fileProvider = std::move(provider);
}

QString JsScript::getParamValue(const QString& paramName) const
{
    return m_filter ? m_filter->GetParamValue(paramName) : QString();
}

QStringList JsScript::getParamValues(const QString& paramName) const
{
    return m_filter ? m_filter->GetParamValues(paramName) : QStringList();
}

QString JsScript::getParamLocaleValue(const QString& paramName) const
{
    return m_filter ? m_filter->GetParamLocaleValue(paramName) : QString();
}

} // namespace JsScripts
