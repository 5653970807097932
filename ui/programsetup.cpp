/*
 * Hooks the upper layers into the lower ones: an engine factory for each accounting kind, the
 * desktop beep and the opener of help topics. Registration builds no engine; a factory makes one
 * when the registry calls it with a document and its creation options.
 */
#include "ui/programsetup.h"

#include "base/app/msgmgr.h"
#include "base/app/toolmgr.h"
#include "base/storage/gruppiapplicazioni.h"
#include "kivapp/cambi/storicocambi.h"
#include "kivapp/cassa/contcassa.h"
#include "kivapp/doppiaba/contdoppia.h"
#include "platform/objcbridge.h"
#include "portal/helpmgr.h"

#include <QApplication>

namespace ProgramSetup {

void registerServices()
{
    GruppiApplicazioni::RegistraMotore(GruppiApplicazioni::MotoreContabile::Doppia,
        [](KivCartella* cartella, const OpzioniCreaCartella& opzioni) -> KivAction* {
            return new ContDoppia(cartella, opzioni);
        });
    GruppiApplicazioni::RegistraMotore(GruppiApplicazioni::MotoreContabile::Cassa,
        [](KivCartella* cartella, const OpzioniCreaCartella& opzioni) -> KivAction* {
            return new ContCassa(cartella, opzioni);
        });
    GruppiApplicazioni::RegistraMotore(GruppiApplicazioni::MotoreContabile::Cambi,
        [](KivCartella* cartella, const OpzioniCreaCartella& opzioni) -> KivAction* {
            return new StoricoCambi(cartella, opzioni);
        });
    ObjCBridge::setBeep(&QApplication::beep);
}

void connectHelp()
{
    // Without a message manager nothing is connected and no error is told, so the services must
    // exist first. A second call would add a second connection and open each topic twice.
    if (ToolMgr::msgMgr)
        QObject::connect(ToolMgr::msgMgr, &MsgMgr::HelpRequested, &HelpMgr::ShowTopic);
}

} // namespace ProgramSetup
