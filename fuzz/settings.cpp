// The program's settings file as another program or a damaged disk may
// leave it.
#include "fuzz/fuzzsupport.h"

#include "base/services/cprogrversion.h"
#include "base/services/impostazionibase.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>

// Puts the raw input where QSettings keeps the user's settings for this program, then runs both
// profile readers on it.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzSupport::init();
    static const QString path = [] {
        const QSettings store(QSettings::NativeFormat, QSettings::UserScope,
            CProgrVersion::GetOrganizationName(), CProgrVersion::GetAppFullName());
        return store.fileName();
    }();
    // The folder may not exist yet, and the write below does not get past a missing one.
    QDir().mkpath(QFileInfo(path).absolutePath());
    if (!FuzzSupport::writeFile(path, data, size))
        return 0;
    ImpostazioniBase impostazioni;
    impostazioni.ReadImpostazioniFromProfile();
    impostazioni.ReadFileAutoBackupFromProfile();
    return 0;
}
