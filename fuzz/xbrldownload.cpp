// The answers a taxonomy's downloads get: a local entry schema imports one
// remote schema, the person allows downloads, and each download that is
// asked for is answered in turn with the input's next part (parts separated
// by lines "----"; a part's first byte picks the status, an error or a
// content type, the rest is the body). A downloaded schema may ask for more
// downloads; once the parts run out the rest fail as unreachable. Nothing
// may crash; every download ends, and the load ends once with its indexes
// built.
#include "fuzz/cannedreply.h"
#include "fuzz/fuzzsupport.h"

#include "base/prompt/scripteduserprompt.h"
#include "kivapp/xbrl/xbrldocumentparam.h"
#include "kivapp/xbrl/xbrlschemadownloader.h"
#include "kivapp/xbrl/xbrltemplate.h"

#include <QCoreApplication>
#include <QEvent>

#include <memory>

namespace {

const QByteArray entrySchema
    = "<?xml version=\"1.0\"?>"
      "<xsd:schema xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\" targetNamespace=\"urn:e\">"
      "<xsd:import namespace=\"urn:r\" schemaLocation=\"http://127.0.0.1:9/tax/remote.xsd\"/>"
      "<xsd:element id=\"e_1\" name=\"one\"/>"
      "</xsd:schema>";

void quiet(QtMsgType, const QMessageLogContext&, const QString&) { }

QList<QByteArray> partsOf(const QByteArray& bytes)
{
    QList<QByteArray> parts;
    int from = 0;
    for (;;) {
        const int at = bytes.indexOf("\n----\n", from);
        if (at < 0 || parts.size() == 31) {
            parts.append(bytes.mid(from));
            return parts;
        }
        parts.append(bytes.mid(from, at - from));
        from = at + 6;
    }
}

CannedReply* answerOf(const QString& url, const QByteArray& part)
{
    const QUrl address(url);
    if (part.isEmpty())
        return new CannedReply(
            address, 0, QByteArray(), QByteArray(), QNetworkReply::HostNotFoundError);
    static const int statuses[] = { 200, 200, 200, 404, 500, 301 };
    static const char* const types[] = { "application/xml", "text/xml", "text/html", "" };
    const uchar pick = uchar(part.at(0));
    const int status = statuses[pick % 6];
    const QNetworkReply::NetworkError error = status == 404 ? QNetworkReply::ContentNotFoundError
        : status == 500                                     ? QNetworkReply::InternalServerError
                                                            : QNetworkReply::NoError;
    return new CannedReply(address, status, types[(pick >> 3) % 4], part.mid(1), error);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzSupport::init();
    static bool prepared = false;
    if (!prepared) {
        prepared = true;
        qInstallMessageHandler(quiet);
        const QString entry = FuzzSupport::scratchPath(QStringLiteral("entry.xsd"));
        if (!FuzzSupport::writeFile(entry,
                reinterpret_cast<const uint8_t*>(entrySchema.constData()),
                size_t(entrySchema.size())))
            FuzzSupport::fail("xbrldownload", QStringLiteral("cannot write the entry schema"));
    }
    if (size > 1024 * 1024)
        return 0;
    const QList<QByteArray> parts
        = partsOf(QByteArray(reinterpret_cast<const char*>(data), int(size)));

    auto prompt = std::make_unique<ScriptedUserPrompt>();
    ScriptedUserPrompt::Risposta yes;
    yes.tipo = ScriptedUserPrompt::TipoQuestion;
    yes.pulsante = IUserPrompt::RispostaYes;
    prompt->Aggiungi(yes);
    IUserPrompt::Set(std::move(prompt));

    int loads = 0;
    {
        XbrlTemplate xbrl(nullptr);
        QObject::connect(&xbrl, &XbrlTemplate::loaded, [&loads]() { ++loads; });
        XbrlDocumentParam param;
        param.schema_path = FuzzSupport::scratchPath(QStringLiteral("entry.xsd"));
        xbrl.Load(param);
        int next = 0;
        int rounds = 0;
        while (!xbrl.downloads.isEmpty()) {
            if (++rounds > 200)
                FuzzSupport::fail("xbrldownload", QStringLiteral("downloads never end"));
            XbrlSchemaDownloader* downloader = xbrl.downloads.first();
            const QByteArray part = next < parts.size() ? parts.at(next++) : QByteArray();
            downloader->downloadFinished(answerOf(downloader->getUrl(), part));
            if (!xbrl.downloads.isEmpty() && xbrl.downloads.first() == downloader)
                FuzzSupport::fail("xbrldownload", QStringLiteral("an answered download stays"));
        }
        if (loads != 1)
            FuzzSupport::fail("xbrldownload", QStringLiteral("%1 ends of one load").arg(loads));
        for (const auto& pair : xbrl.labelTexts.keys())
            xbrl.GetLabelText(pair.first, pair.second);
        xbrl.GetErrors();
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    IUserPrompt::Set(nullptr);
    return 0;
}
