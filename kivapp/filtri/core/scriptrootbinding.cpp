/*
 * Passes what the host sets on to the application, script and IO objects, skipping those that are
 * null. setObjects() has to come first: a setter reaches only the objects known at that moment,
 * and setObjects() does not repeat earlier values.
 */
#include "kivapp/filtri/core/scriptrootbinding.h"

#include "base/files/ifileprovider.h"
#include "base/services/cprogrversionnum.h"
#include "kivapp/filtri/core/scriptapplicationbase.h"
#include "kivapp/filtri/core/scriptfileaccess.h"
#include "kivapp/filtri/core/scriptheaderparams.h"

int ScriptRootBinding::compareVersion(const QString& first, const QString& second)
{
    return CProgrVersionNum(first).Compare(CProgrVersionNum(second));
}

void ScriptRootBinding::setObjects(
    ScriptApplicationBase* application, ScriptHeaderParams* script, ScriptFileAccess* io)
{
    m_application = application;
    m_script = script;
    m_io = io;
    // The application and IO objects then work with one access manager; without an IO object the
    // application is given null.
    if (m_application)
        m_application->setFileGrants(m_io ? m_io->accessManager() : nullptr);
}

void ScriptRootBinding::setScriptId(const QString& id)
{
    // The id is not kept here.
    if (m_application)
        m_application->setScriptId(id);
}

void ScriptRootBinding::setFilter(IFilter* filter)
{
    if (m_script)
        m_script->setFilter(filter);
}

void ScriptRootBinding::setFileProvider(std::shared_ptr<IFileProvider> provider)
{
    m_fileProvider = provider;
    if (m_application)
        m_application->setFileProvider(provider);
    if (m_script)
        m_script->setFileProvider(provider);
    if (m_io)
        m_io->setFileProvider(provider);
}
