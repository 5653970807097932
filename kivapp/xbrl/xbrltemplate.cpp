/*
 * Loads the entry schemas and whatever they reach through includes, imports and locators, then
 * fills the document's tables. Local files are read at once and recursively; remote ones come back
 * later through downloadFinished or downloadError. The loaded, pending and given-up locations
 * together decide whether a location is asked for again. Whoever finds no download pending calls
 * Update, which may start new ones and then leaves the rest to the last of them.
 */
#include "kivapp/xbrl/xbrltemplate.h"

#include "base/services/msgmgr.h"
#include "base/services/toolmgr.h"
#include "base/services/waittoolaccess.h"
#include "kivapp/xbrl/contxbrlprosp.h"
#include "kivapp/xbrl/xbrlconst.h"
#include "kivapp/xbrl/xbrldocumentparam.h"
#include "kivapp/xbrl/xbrlschema.h"
#include "kivapp/xbrl/xbrlschemadownloader.h"
#include "kivapp/xbrl/xbrlxml.h"
#include "system/textdef.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QUrl>
#include <QXmlStreamReader>
#include <QtDebug>

namespace {

QString tr(const char* text)
{
    return QCoreApplication::translate("XbrlTemplate", text);
}

} // namespace

XbrlTemplate::XbrlTemplate(ContXbrlProsp* xbrlProsp)
    : xbrlProsp(xbrlProsp)
{
}

XbrlTemplate::~XbrlTemplate()
{
    for (int i = schemas.size() - 1; i >= 0; --i)
        delete schemas.at(i);
    qDeleteAll(downloads);
}

// The match is case-sensitive and covers these two schemes only; everything else is treated as a
// local path.
bool XbrlTemplate::IsRemote(const QString& location)
{
    return location.startsWith(QLatin1String("http://"))
        || location.startsWith(QLatin1String("https://"));
}

void XbrlTemplate::Load(XbrlDocumentParam& param)
{
    WaitToolAccess wait(tr("Loading schemas..."), 3);
    if (xbrlProsp)
        xbrlProsp->Clear();
    Clear();
    if (!param.schema_path.isEmpty())
        LoadSchema(param.schema_path);
    wait.Step();
    if (!param.schema2_path.isEmpty())
        LoadSchema(param.schema2_path);
    wait.Step();
    // With a download pending, Update is left to the slot that ends the last one; running it now
    // would fill the tables from half a taxonomy.
    if (downloads.isEmpty())
        Update();
    wait.Step();
}

void XbrlTemplate::Clear()
{
    errors.clear();
    labelTexts.clear();
    elements.clear();
    languages.clear();
    givenUp.clear();
    loadedKeys.clear();
    documentCount = 0;
    documentLimitReported = false;
    for (int i = schemas.size() - 1; i >= 0; --i)
        delete schemas.at(i);
    schemas.clear();
    // The map is emptied before the downloaders are deleted, so it never holds pointers to deleted
    // objects.
    const auto pending = downloads;
    downloads.clear();
    qDeleteAll(pending);
}

// Gives different spellings of one place the same key: "a/../b.xsd" and "b.xsd" agree. A relative
// local path is completed from the working directory, so its key holds only while that stays the
// same.
QString XbrlTemplate::locationKey(const QString& location)
{
    if (IsRemote(location))
        return QUrl::fromEncoded(location.toLocal8Bit(), QUrl::TolerantMode)
            .adjusted(QUrl::NormalizePathSegments)
            .toString();
    return QDir::cleanPath(QFileInfo(location).absoluteFilePath());
}

bool XbrlTemplate::isLoaded(const QString& location) const
{
    return loadedKeys.contains(locationKey(location));
}

bool XbrlTemplate::isPending(const QString& location) const
{
    // The pending map is keyed by the location as it was written, so each entry has to be
    // normalised before it is compared.
    const QString key = locationKey(location);
    for (auto it = downloads.cbegin(); it != downloads.cend(); ++it) {
        if (locationKey(it.key()) == key)
            return true;
    }
    return false;
}

void XbrlTemplate::addError(const QString& text)
{
    errors.append(XbrlXml::message(text));
}

// A taxonomy is data: the files it names are fetched without a question.
// The message names the location only; the reason goes to the log.
void XbrlTemplate::giveUp(const QString& location, const QString& reason)
{
    // Stops later locator passes from requesting the same location again.
    givenUp.insert(locationKey(location));
    if (!reason.isEmpty())
        qWarning().noquote() << "XbrlTemplate:" << location << reason;
    addError(QStringLiteral("XbrlTemplate: downloadError from ") + location);
}

void XbrlTemplate::LoadSchema(QString location)
{
    // Empty data means that the content still has to be fetched.
    LoadSchema(location, QByteArray());
}

// Serves both a first request, with empty data, and the delivery of a finished download. A
// delivery skips the given-up, pending and document limit checks, as its document was counted when
// the request started.
void XbrlTemplate::LoadSchema(QString location, QByteArray data)
{
    if (location.isEmpty() || isLoaded(location))
        return;
    if (data.isEmpty() && givenUp.contains(locationKey(location)))
        return;
    if (data.isEmpty()) {
        // A pending location is asked for once: its download ends for all.
        if (IsRemote(location) && isPending(location))
            return;
        if (documentCount >= MaxDocuments) {
            const QString reason = tr("More than %1 documents in one load.").arg(MaxDocuments);
            if (IsRemote(location)) {
                giveUp(location, reason);
            } else {
                givenUp.insert(locationKey(location));
                // Beyond the limit, local files share one message, while each remote location is
                // still named through giveUp.
                if (!documentLimitReported)
                    addError(QLatin1Char('[') + location + QStringLiteral("] ") + reason);
            }
            documentLimitReported = true;
            return;
        }
    }
    if (includeDepth >= MaxIncludeDepth) {
        givenUp.insert(locationKey(location));
        addError(QLatin1Char('[') + location + QStringLiteral("] ")
            + tr("Included more than %1 levels deep.").arg(MaxIncludeDepth));
        return;
    }
    if (data.isEmpty() && IsRemote(location)) {
        ++documentCount;
        auto* downloader = new XbrlSchemaDownloader(this);
        // Entered before the request starts, so that the location already counts as pending and
        // releaseDownloader can find it.
        downloads.insert(location, downloader);
        downloader->download(location);
        return;
    }
    if (data.isEmpty()) {
        const QString reason = XbrlXml::readFile(location, data);
        // A null reason means success, so the test is isNull and not isEmpty.
        if (!reason.isNull()) {
            // Not given up: a later locator pass tries it again and names it again.
            addError(QLatin1Char('[') + location + QStringLiteral("] ") + reason);
            return;
        }
        if (data.isEmpty())
            return;
        // Counted once read: a file that does not open or is empty is tried
        // again by each pass, and those tries are not documents of the load.
        ++documentCount;
    }
    auto* schema = new XbrlSchema(location, data);
    schemas.append(schema);
    // Entered before the references are read: if A includes B and B includes A, the inner call for
    // A returns at once. Otherwise the two would load each other until the depth limit.
    loadedKeys.insert(locationKey(location));
    const QString basePath = GetPath(location);
    QXmlStreamReader reader(schema->content);
    XbrlXml::prepare(reader);
    // Counts loads nested on the call stack. A downloaded schema starts again from the event loop
    // at zero, so chains of remote documents are bounded by documentCount instead.
    ++includeDepth;
    LoadSchema_ReadReferences(reader, basePath);
    --includeDepth;
    qDebug() << "schema loaded, GetSchemaPath(): " << schema->schemaPath << " "
             << " _url: " << location << " nuovaBaseDir: " << basePath;
}

void XbrlTemplate::LoadSchema_ReadReferences(QXmlStreamReader& reader, QString basePath)
{
    const QString xsd = XbrlConst::xsd();
    int depth = 0;
    while (XbrlXml::next(reader, depth)) {
        if (!reader.isStartElement() || reader.namespaceUri() != xsd)
            continue;
        if (reader.name() != QLatin1String("include") && reader.name() != QLatin1String("import"))
            continue;
        QString schemaLocation;
        const auto attributes = reader.attributes();
        for (const QXmlStreamAttribute& attribute : attributes) {
            if (attribute.name() == QLatin1String("schemaLocation"))
                schemaLocation = attribute.value().toString();
        }
        // An import may lack a schemaLocation and then names no file to load. Otherwise the
        // location is combined with the directory of the referring schema, and the load is
        // complete or pending before the next reference is read.
        if (!schemaLocation.isEmpty())
            LoadSchema(AddPathToFileName(schemaLocation, basePath));
    }
    if (reader.hasError())
        addError(QStringLiteral("[XbrlTemplate::ReadTaxonomySchemaRef] ") + reader.errorString());
}

void XbrlTemplate::releaseDownloader(XbrlSchemaDownloader* downloader)
{
    const QString location = downloader->getUrl();
    // Removes the entry only if it still belongs to this downloader; another one may have been
    // entered for the same location.
    if (downloads.value(location) == downloader)
        downloads.remove(location);
    // Its signal is still being delivered.
    downloader->deleteLater();
}

void XbrlTemplate::downloadFinished(XbrlSchemaDownloader* schemaDownloader)
{
    if (schemaDownloader) {
        const QString location = schemaDownloader->getUrl();
        // A download can succeed with an empty body. Passed to LoadSchema, that would look like a
        // new request and start the download again, so the location is given up instead.
        const QByteArray data = schemaDownloader->getData();
        // Loaded before the entry leaves the pending list, so that the list
        // cannot run empty while this schema's own references are pending.
        if (data.isEmpty())
            givenUp.insert(locationKey(location));
        else
            LoadSchema(location, data);
        releaseDownloader(schemaDownloader);
    }
    if (downloads.isEmpty())
        Update();
}

void XbrlTemplate::downloadError(XbrlSchemaDownloader* schemaDownloader)
{
    if (schemaDownloader) {
        // The location and reason are read before the downloader is released.
        giveUp(schemaDownloader->getUrl(), schemaDownloader->getErrorText());
        releaseDownloader(schemaDownloader);
    }
    if (downloads.isEmpty())
        Update();
}

void XbrlTemplate::Update()
{
    // Documents found through locators name further ones; the passes go on
    // until none is new, so what is loaded does not depend on which
    // download ends last.
    for (;;) {
        // With 3 schemas before a pass and 5 after it, another pass follows; when that one also
        // ends at 5, nothing new was found and the loop stops.
        const int before = schemas.size();
        ReadDocumentUriLocators();
        // The slot that ends the last download calls Update again, and the passes resume with the
        // new schemas.
        if (!downloads.isEmpty())
            return;
        if (schemas.size() == before)
            break;
    }
    // Reached only when nothing is pending and a pass has added no schema, so the lists and tables
    // are built from the complete set.
    LoadElements();
    LoadLabels();
    UpdateTabConcepts();
    UpdateTabPresentation();
    UpdateTabCalculation();
    UpdateTabDimension();
    UpdateTabInfo();
    const QList<TipoMessaggio> messages = GetErrors();
    if (!messages.isEmpty() && ToolMgr::msgMgr) {
        ToolMgr::msgMgr->SetMsgDisplay(true);
        // Taken by value, because each message gets its folder before it is passed on.
        for (TipoMessaggio message : messages) {
            message.cartella = xbrlProsp ? xbrlProsp->GetCartella() : nullptr;
            ToolMgr::msgMgr->Aggiungi(message);
        }
    }
    // Sent even when there are messages. If everything was local, it is sent from within Load, so
    // a receiver has to be connected before Load is called.
    emit loaded();
}

// The template's own messages come first, then those of each schema in load order. The list is
// gathered anew on every call.
QList<TipoMessaggio> XbrlTemplate::GetErrors() const
{
    QList<TipoMessaggio> result = errors;
    for (const XbrlSchema* schema : schemas)
        result += schema->GetErrors();
    return result;
}
