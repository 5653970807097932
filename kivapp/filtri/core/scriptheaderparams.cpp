/*
 * Forwards parameter queries to the add-on's filter and returns its answers unchanged, or an empty
 * result while no filter is set.
 */
#include "kivapp/filtri/core/scriptheaderparams.h"

#include "base/files/ifileprovider.h"
#include "kivapp/filtri/ifilter.h"

ScriptHeaderParams::ScriptHeaderParams(QObject* parent)
    : QObject(parent)
{
}

ScriptHeaderParams::~ScriptHeaderParams() = default;

void ScriptHeaderParams::setFileProvider(std::shared_ptr<IFileProvider> provider)
{
    m_fileProvider = std::move(provider);
}

QString ScriptHeaderParams::getParamValue(const QString& paramName) const
{
    // The filter is a plain pointer that does not turn null by itself, so it must outlive these
    // calls or be replaced through setFilter.
    return m_filter ? m_filter->GetParamValue(paramName) : QString();
}

QStringList ScriptHeaderParams::getParamValues(const QString& paramName) const
{
    return m_filter ? m_filter->GetParamValues(paramName) : QStringList();
}

QString ScriptHeaderParams::getParamLocaleValue(const QString& paramName) const
{
    return m_filter ? m_filter->GetParamLocaleValue(paramName) : QString();
}
