// The add-ons the program has: every one, or those for a document.
#include "kivapp/http/httprequestmapperv1.h"

#include "base/document/kivcartella.h"
#include "base/files/tipofile.h"
#include "base/http/httprequest.h"
#include "base/services/toolmgr.h"
#include "base/storage/kivcartmgr.h"
#include "kivapp/filtri/addons/systemaddonslibrary.h"
#include "kivapp/filtri/ifilter.h"
#include "kivapp/http/httpdocreference.h"
#include "kivapp/http/httpurl.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <memory>

// Answers in one of three forms: JSON, the document's page, or a standalone page that also links
// to the same list of the open documents. The JSON array and the HTML table are filled in one
// pass, before the format is looked at, so both hold the same add-ons in the same order.
void HttpRequestMapperV1::handlerScripts(HttpRequest& request, HttpResponse& response)
{
    // Under a document only the add-ons for its type and properties.
    const bool ofDocument = getReqPath(request).startsWith(QLatin1String("/doc/"));
    // Kept at function level because the document pointer and the file name in the title are taken
    // from it further down.
    std::unique_ptr<HttpDocReference> reference;
    if (ofDocument) {
        reference = std::make_unique<HttpDocReference>(getReqDoc(request));
        // On failure the handler adds nothing more: the response stays as checkDocument left it.
        if (!checkDocument(*reference, response, "404 not found"))
            return;
    }
    KivCartella* document = reference ? reference->document() : nullptr;
    // Read only: what the list files and the apps folders hold now.
    const SystemAddonsLibrary library;
    // A null document, as for a path outside "/doc/", selects the whole list.
    const QList<IFilter*> addons
        = document ? library.GetAddonsByDocTypeAndProperties(document) : library.GetAddons();
    QJsonArray list;
    QString body
        = QStringLiteral("<table><tr><th>Id</th><th>Description</th><th>Task</th><th>On</th></tr>");
    for (IFilter* addon : addons) {
        const QString task = IFilter::TaskToString(addon->GetTask());
        // The state travels as the text "true" or "false" in the JSON too, not as a JSON boolean,
        // so a client has to compare strings.
        const QString on
            = library.IsAddonEnabled(addon) ? QStringLiteral("true") : QStringLiteral("false");
        list.append(QJsonObject { { QStringLiteral("id"), addon->GetId() },
            { QStringLiteral("description"), addon->GetDescrizione() },
            { QStringLiteral("task"), task }, { QStringLiteral("enabled"), on } });
        // One arg() call with four texts replaces the markers in a single pass. With chained
        // calls, a description containing "%3" would have the task put into it.
        body += QStringLiteral("<tr><td>%1</td><td>%2</td><td>%3</td><td>%4</td></tr>")
                    .arg(addon->GetId().toHtmlEscaped(), addon->GetDescrizione().toHtmlEscaped(),
                        task.toHtmlEscaped(), on);
    }
    body += QStringLiteral("</table>");
    if (getReqDataFormat(request) == QLatin1String("json")) {
        answerJsonText(
            response, QString::fromUtf8(QJsonDocument(list).toJson(QJsonDocument::Indented)));
        return;
    }
    if (document) {
        answerDocPage(request, response, document, QStringLiteral("scripts"),
            QStringLiteral("Document: %1 - Scripts").arg(reference->fileName()), body);
        return;
    }
    // The documents' own lists.
    const bool navigation = getReqShowNavigation(request);
    QString documents = QStringLiteral("<p><strong>Documents: </strong>");
    // Without a document manager the page is still answered, with no links after "Documents:".
    const QList<KivCartella*> open
        = ToolMgr::cartMgr ? ToolMgr::cartMgr->GetListaCartelle() : QList<KivCartella*>();
    // A flag rather than an index, since skipped documents would otherwise leave a separator
    // before the first link.
    bool first = true;
    for (KivCartella* each : open) {
        if (!each || each->GetNomeFile().isEmpty())
            continue;
        const QString name = TipoFile::EstraiFileName(each->GetNomeFile(), false);
        // Starting from the request's URL carries its token over. With navigation shown,
        // "/scripts?token=T&x=1" becomes "/doc/name/scripts?token=T&navigation=true". The
        // navigation item must be set after keepOnlyToken(), which would drop it.
        HttpUrl target = HttpUrl::fromString(getReqUrl(request));
        target.parts = QStringList { QStringLiteral("doc"), name, QStringLiteral("scripts") };
        target.keepOnlyToken();
        if (navigation)
            target.setQueryItem(QStringLiteral("navigation"), QStringLiteral("true"));
        documents
            += (first ? QString() : QStringLiteral(" | ")) + htmlLink(target.toString(), name);
        first = false;
    }
    documents += QStringLiteral("</p>");
    answerHtml(response, htmlTemplatePage(QStringLiteral("Scripts"), documents + body, navigation));
}
