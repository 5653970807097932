/*
 * Takes one export from stored options to bytes on a device. The constructor chooses the
 * favourites key of the format, the two SysKey methods load and store the options under that key,
 * and Archivia creates the writer, settles recalculation and then hands over to the subclass's
 * FaiTutto. Subclasses have to create the options themselves: the base constructor leaves them
 * null, and the methods that need them then return false. Two function-local statics hold what
 * higher layers register at start-up, the extra writer factories and the recalculation hook.
 */
#include "base/export/converttobase.h"

#include "base/document/ipreferiti.h"
#include "base/document/kivaction.h"
#include "base/document/kivcartella.h"
#include "base/export/convertertobase.h"
#include "base/export/convertertoexcel.h"
#include "base/export/convertertohtml.h"
#include "base/export/convertertojcsv.h"
#include "base/export/convertertoods.h"
#include "base/export/convertertoxml.h"
#include "base/export/convertto_parametri.h"
#include "base/export/odspackage.h"
#include "base/services/appmsg.h"
#include "base/services/apptext.h"
#include "base/services/commandrun.h"
#include "base/services/msgmgr.h"
#include "base/services/toolmgr.h"
#include "base/services/waittool.h"
#include "base/services/waittoolaccess.h"

#include <QBuffer>
#include <QFileDevice>
#include <QHash>

namespace {

// Built on first use, so a registration made during the static initialisation of another source
// file still finds the table constructed.
QHash<int, ConvertToBase::WriterFactory>& registeredWriters()
{
    static QHash<int, ConvertToBase::WriterFactory> writers;
    return writers;
}

ConvertToBase::PendingRecalculation& pendingRecalculation()
{
    static ConvertToBase::PendingRecalculation run = nullptr;
    return run;
}

// The caller owns the result. Formats with a case here win over a factory registered for the same
// number; Pdf (5) has none, so it goes to the table of factories, and the result is null when
// nothing was registered for it.
ConverterToBase* createWriter(const ConvertTo_Parametri& param)
{
    switch (param.tipo) {
    case ConvertTo_Parametri::Html:
        return new ConverterToHtml(param);
    case ConvertTo_Parametri::Xml:
        return new ConverterToXml(param);
    case ConvertTo_Parametri::Excel:
        return new ConverterToExcel(param);
    case ConvertTo_Parametri::JCsv:
        return new ConverterToJCsv(param);
    case ConvertTo_Parametri::Ods:
        return new ConverterToOds(param);
    default:
        break;
    }
    const ConvertToBase::WriterFactory factory = registeredWriters().value(param.tipo);
    return factory ? factory(param) : nullptr;
}

void reportFailure(KivCartella* cartella, const TextDef& testo, QIODevice* device)
{
    if (!ToolMgr::msgMgr)
        return;
    // The cast is to QFileDevice, the common base of QFile and QSaveFile, so both give their name;
    // another device, such as a buffer, is reported with an empty one.
    const auto* file = qobject_cast<const QFileDevice*>(device);
    ToolMgr::msgMgr->Aggiungi(testo, file ? file->fileName() : QString(), cartella);
}

} // namespace

void ConvertToBase::RegistraWriter(int tipo, WriterFactory factory)
{
    registeredWriters().insert(tipo, factory);
}

void ConvertToBase::SetPendingRecalculation(PendingRecalculation run)
{
    pendingRecalculation() = run;
}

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
    // The spreadsheet keeps its own: sharing those of HTML proposed the last
    // HTML file for it, to be replaced by a spreadsheet.
    case ConvertTo_Parametri::Ods:
        favouritesKey = QStringLiteral("ArchiviaOds");
        formatSuffix = QStringLiteral("ods");
        break;
    // Formats without a case of their own, such as Txt (6), share the key and suffix of HTML.
    default:
        favouritesKey = QStringLiteral("ArchiviaHtml");
        formatSuffix = QStringLiteral("html");
        break;
    }
}

// Defined here because the unique_ptr members need the complete types of the options and the
// writer, which the header only declares.
ConvertToBase::~ConvertToBase() = default;

bool ConvertToBase::Parametri_SysKey_GetValue()
{
    if (!parametri)
        return false;
    // The reset comes before the favourite is read, so load the options first and change single
    // fields afterwards.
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
    preferiti.SetLastPageIndex(0);
    // Unchanged options save nothing, which is no failure.
    preferiti.Salva(conUndo);
    return true;
}

// Uses the document and its action object unchecked; Archivia tests both before calling, and an
// override can count on that too.
void ConvertToBase::RicalcolaTutto()
{
    cartella->GetKivAction()->RicalcolaTutto();
}

bool ConvertToBase::Archivia(QIODevice* device)
{
    WaitToolAccess progresso(AppMsg(AppMsg::ESPORTADATI, -1), 2);
    if (!parametri)
        return false;
    // One command, whatever steps it takes: limits such as the time of the
    // budget formulas hold for the whole export.
    const CommandRun run;
    if (ToolMgr::msgMgr)
        ToolMgr::msgMgr->SetMsgDisplay(true);
    // Only the formats whose writer exists export.
    if (ConverterToBase* made = createWriter(*parametri))
        writer.reset(made);
    // When createWriter gives null the member keeps what it held, so this fails only if no writer
    // was set earlier either.
    if (!writer)
        return false;
    // Empty headings keep their separators: "A", "" and "C" give "A  C", with two spaces.
    if (parametri->tipo == ConvertTo_Parametri::Pdf)
        writer->SetTitle(parametri->csIntestazione1 + QLatin1Char(' ') + parametri->csIntestazione2
            + QLatin1Char(' ') + parametri->csIntestazione3);
    // Runs ahead of the pending check below, so that whatever a stopped full recalculation leaves
    // behind can still block the export.
    if (parametri->ricalcolaTutto && cartella && cartella->GetKivAction())
        RicalcolaTutto();
    // Whatever the options say, no export writes figures the engine still
    // has to compute; a stopped recalculation has said so itself.
    if (cartella && pendingRecalculation() && !pendingRecalculation()(cartella)) {
        reportFailure(cartella, AppMsg(AppMsg::ERR_ESPORTA_NONRIUSCITA, -1), device);
        return false;
    }
    if (progresso.GetWaitTool())
        progresso->Step();
    if (parametri->tipo == ConvertTo_Parametri::Ods) {
        // The writer gives the content document; a spreadsheet program
        // opens it only inside its package.
        QBuffer contenuto;
        contenuto.open(QIODevice::WriteOnly);
        // The content is gathered in memory, so a failure up to this point leaves the real device
        // without a single byte.
        if (!FaiTutto(&contenuto))
            return false;
        const QByteArray pacchetto = OdsPackage::Write(contenuto.data());
        // An empty package counts as failure, and so does a short write, since write returns the
        // number of bytes taken or -1.
        return !pacchetto.isEmpty() && device->write(pacchetto) == pacchetto.size();
    }
    // The result of the writer decides; the driver adds no message.
    return FaiTutto(device);
}
