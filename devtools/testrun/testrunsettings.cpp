#include "devtools/testrun/testrunsettings.h"

#include "base/services/cprogrversion.h"
#include "base/services/impostazionibase.h"

std::unique_ptr<QSettings> OpenTestSettings()
{
    auto settings = std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope,
        CProgrVersion::GetOrganizationName(), CProgrVersion::GetAppFullName());
    settings->beginGroup(ImpostazioniBase::GetSettingsGroup(ImpostazioniBase::Test));
    return settings;
}
