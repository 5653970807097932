#include "base/export/converttobase.h"

#include "base/app/appmsg.h"
#include "base/app/apptext.h"
#include "base/app/kivaction.h"
#include "base/app/msgmgr.h"
#include "base/app/toolmgr.h"
#include "base/app/waittool.h"
#include "base/app/waittoolaccess.h"
#include "base/document/ipreferiti.h"
#include "base/document/kivcartella.h"
#include "base/export/convertertobase.h"
#include "base/export/convertertojcsv.h"
#include "base/export/convertto_parametri.h"

ConvertToBase::ConvertToBase(KivCartella* cartella, int tipo)
    : cartella(cartella)
{
    switch (tipo) {
    case ConvertTo_Parametri::Xml:
        favouritesKey = QStringLiteral("ArchiviaXml");
        formatSuffix = QStringLiteral("xml");
        break;
    case ConvertTo_Parametri::Excel:
        favouritesKey = QStringLiteral("ArchiviaExcel");
        formatSuffix = QStringLiteral("excel");
        break;
    case ConvertTo_Parametri::Pdf:
        favouritesKey = QStringLiteral("ArchiviaPdf");
        formatSuffix = QStringLiteral("pdf");
        break;
    case ConvertTo_Parametri::JCsv:
        favouritesKey = QStringLiteral("ArchiviaJCsv");
        formatSuffix = QStringLiteral("jcsv");
        break;
    default:
        favouritesKey = QStringLiteral("ArchiviaHtml");
        formatSuffix = QStringLiteral("html");
        break;
    }
}

ConvertToBase::~ConvertToBase() = default;

bool ConvertToBase::Parametri_SysKey_GetValue()
{
    if (!parametri)
        return false;
    parametri->InitValues();
    const IPreferiti preferiti(
        cartella, favouritesKey, AppText(AppText::ARCHIVIA, -1).translate(nullptr) + formatSuffix);
    preferiti.GetParametriPreferito(QLatin1String(IPreferiti::ID_PREFERITO_DEFAULT), *parametri);
    return true;
}

bool ConvertToBase::Parametri_SysKey_SetValue(bool conUndo)
{
    if (!parametri || !cartella)
        return false;
    IPreferiti preferiti(
        cartella, favouritesKey, AppText(AppText::ARCHIVIA, -1).translate(nullptr) + formatSuffix);
    preferiti.SetParametriPreferito(QLatin1String(IPreferiti::ID_PREFERITO_DEFAULT), *parametri);
    return preferiti.Salva(conUndo);
}

bool ConvertToBase::Archivia(QIODevice* device)
{
    WaitToolAccess progresso(AppMsg(AppMsg::ESPORTADATI, -1), 2);
    if (!parametri)
        return false;
    if (ToolMgr::msgMgr)
        ToolMgr::msgMgr->SetMsgDisplay(true);
    // Only the formats whose writer exists export; the others fail cleanly.
    if (parametri->tipo == ConvertTo_Parametri::JCsv)
        writer = std::make_unique<ConverterToJCsv>(*parametri);
    if (!writer)
        return false;
    if (parametri->ricalcolaTutto && cartella && cartella->GetKivAction())
        cartella->GetKivAction()->RicalcolaTutto();
    if (progresso.GetWaitTool())
        progresso->Step();
    return FaiTutto(device);
}
