#include "portal/addonsupdater.h"

#include "kivapp/filtri/addons/addonsupdaterfactory.h"
#include "kivapp/filtri/addons/filteraddonslibrary.h"
#include "kivapp/filtri/addons/systemaddonslibrary.h"
#include "portal/kivaraportal.h"
#include "portal/networkreplymapper.h"
#include "portal/rss2file.h"

#include <QCryptographicHash>
#include <QDebug>
#include <QFileInfo>
#include <QMetaEnum>
#include <QSaveFile>
#include <QTimer>

#include <memory>

#include <sodium.h>

const QString AddOnsUpdater::DIGEST_NAMESPACE = QStringLiteral("https://www.kivara.org/ns/addons");

namespace {

enum State : int { Idle = 0, ListRunning = 1, ItemsRunning = 2, Finished = 3, Stopped = 4 };

constexpr qint64 kMaxSignatureBytes = 1024;

constexpr auto mapperFinished
    = static_cast<void (NetworkReplyMapper::*)(NetworkReplyMapper*)>(&NetworkReplyMapper::finished);

QString errorName(QNetworkReply::NetworkError error)
{
    return QString::fromLatin1(
        QMetaEnum::fromType<QNetworkReply::NetworkError>().valueToKey(error));
}

bool signatureHolds(const QByteArray& list, const QByteArray& signatureText)
{
    static const bool ready = sodium_init() >= 0;
    const QByteArray key = KivaraPortal::PortalSigningKey();
    const auto signature = QByteArray::fromBase64Encoding(
        signatureText.trimmed(), QByteArray::AbortOnBase64DecodingErrors);
    if (!ready || key.size() != crypto_sign_PUBLICKEYBYTES || !signature
        || signature.decoded.size() != crypto_sign_BYTES)
        return false;
    return crypto_sign_verify_detached(
               reinterpret_cast<const unsigned char*>(signature.decoded.constData()),
               reinterpret_cast<const unsigned char*>(list.constData()),
               static_cast<unsigned long long>(list.size()),
               reinterpret_cast<const unsigned char*>(key.constData()))
        == 0;
}

// The list, its signature and the add-ons arrive over https only.
QNetworkReply* requestHttps(InternetPortal* client, const QUrl& url, qint64 maxBytes)
{
    return client && url.scheme() == QLatin1String("https") ? client->RequestData(url, maxBytes)
                                                            : nullptr;
}

QByteArray itemDigest(const Rss2Item& item)
{
    for (QDomElement child = item.GetElement().firstChildElement(); !child.isNull();
         child = child.nextSiblingElement()) {
        if (child.namespaceURI() == AddOnsUpdater::DIGEST_NAMESPACE
            && child.localName() == QLatin1String("sha256"))
            return child.text().trimmed().toLower().toLatin1();
    }
    return QByteArray();
}

} // namespace

AddOnsUpdater::AddOnsUpdater(const QUrl& listUrl, InternetPortal* portal)
    : listUrl(listUrl)
    , m_portal(portal)
{
}

AddOnsUpdater::~AddOnsUpdater()
{
    AddOnsUpdater::AbortUpdate();
}

InternetPortal* AddOnsUpdater::portal() const
{
    return m_portal ? m_portal : KivaraPortal::Instance();
}

void AddOnsUpdater::SetDestDir(const QDir& dir)
{
    destDir = dir;
}

int AddOnsUpdater::GetError() const
{
    return errorCode;
}

void AddOnsUpdater::finish(int error)
{
    runState = Finished;
    if (error != NoError)
        errorCode = error;
    emit finished();
}

void AddOnsUpdater::StartUpdate()
{
    if (runState != Idle)
        return;
    runState = ListRunning;
    errorCode = NoError;
    itemsLeft = 0;
    InternetPortal* client = portal();
    QNetworkReply* reply = requestHttps(client, listUrl, InternetPortal::MaxDataBytes);
    auto* mapper = new NetworkReplyMapper(reply, this);
    pendingMappers.insert(mapper);
    if (reply) {
        connect(mapper, mapperFinished, this, &AddOnsUpdater::listDownloaded);
    } else {
        // A refused address gives no reply: the run still ends, as a failure.
        QTimer::singleShot(0, mapper, [this, mapper]() { listDownloaded(mapper); });
    }
}

void AddOnsUpdater::listDownloaded(NetworkReplyMapper* mapper)
{
    if (runState == Stopped)
        return;
    if (!mapper) {
        finish(ListFailed);
        return;
    }
    pendingMappers.remove(mapper);
    mapper->deleteLater();
    QNetworkReply* reply = mapper->GetNetworkReply();
    if (!reply || mapper->Error() != QNetworkReply::NoError) {
        qDebug().noquote() << "Error downloading application list:" << mapper->GetUrl()
                           << ", error: " << errorName(mapper->Error());
        finish(mapper->Error() == QNetworkReply::ContentNotFoundError ? ListNotFound : ListFailed);
        return;
    }
    listData = mapper->GetData();
    // Without a signing key named by the deployment the portal's list is
    // taken as it comes, over https with the certificate checked.
    signedList = KivaraPortal::IsSigningKeyNamed();
    if (!signedList) {
        startItems(listData);
        return;
    }

    // The signature sits beside the list.
    QUrl signatureUrl = listUrl;
    signatureUrl.setPath(
        listUrl.path(QUrl::FullyEncoded) + QStringLiteral(".sig"), QUrl::StrictMode);
    QNetworkReply* signatureReply = requestHttps(portal(), signatureUrl, kMaxSignatureBytes);
    if (!signatureReply) {
        finish(ListFailed);
        return;
    }
    auto* signature = new NetworkReplyMapper(signatureReply, this);
    pendingMappers.insert(signature);
    connect(signature, mapperFinished, this, &AddOnsUpdater::signatureDownloaded);
}

void AddOnsUpdater::signatureDownloaded(NetworkReplyMapper* mapper)
{
    if (runState == Stopped)
        return;
    pendingMappers.remove(mapper);
    mapper->deleteLater();
    if (mapper->Error() != QNetworkReply::NoError || !signatureHolds(listData, mapper->GetData())) {
        qDebug().noquote() << "Application list without a valid signature:" << mapper->GetUrl();
        finish(ListFailed);
        return;
    }
    startItems(listData);
}

void AddOnsUpdater::startItems(const QByteArray& list)
{
    emit progressChanged(10);
    runState = ItemsRunning;
    const Rss2File rss = Rss2File::FromData(list, true);
    if (rss.IsValid()) {
        const QList<Rss2Item> items = rss.GetChannel().GetItemList();
        itemCount = items.size();
        for (const Rss2Item& item : items) {
            ++itemsLeft;
            QNetworkReply* reply = requestHttps(portal(), QUrl(item.GetLink()), MaxAddOnBytes);
            auto* mapper = new NetworkReplyMapper(reply, item.GetGuid(), this);
            pendingMappers.insert(mapper);
            digests.insert(mapper, itemDigest(item));
            if (reply) {
                connect(mapper, mapperFinished, this, &AddOnsUpdater::itemDownloaded);
            } else {
                // A link the portal client refuses is a failed download.
                QTimer::singleShot(0, mapper, [this, mapper]() { itemDownloaded(mapper); });
            }
        }
    }
    if (itemsLeft == 0)
        finish(NoError);
}

void AddOnsUpdater::itemDownloaded(NetworkReplyMapper* mapper)
{
    --itemsLeft;
    if (runState == Stopped)
        return;
    if (mapper) {
        pendingMappers.remove(mapper);
        QNetworkReply* reply = mapper->GetNetworkReply();
        if (!reply || mapper->Error() != QNetworkReply::NoError) {
            qDebug().noquote() << "Error downloading application:" << mapper->GetUrl()
                               << ", error: " << errorName(mapper->Error());
            errorCode = AddOnFailed;
        } else {
            QByteArray data = mapper->GetData();
            const QByteArray expected = digests.value(mapper);
            const QByteArray actual
                = QCryptographicHash::hash(data, QCryptographicHash::Sha256).toHex();
            // A signed list vouches for every add-on through its digest; an
            // unsigned one is still held to a digest that it gives.
            const bool digestMissing = expected.isEmpty() && signedList;
            const bool digestWrong = !expected.isEmpty() && actual != expected;
            if (data.size() > MaxAddOnBytes || digestMissing || digestWrong) {
                qDebug().noquote() << "Application does not match its digest:" << mapper->GetUrl();
                errorCode = AddOnFailed;
            } else if (!SaveItem(mapper->GetId(), data)) {
                errorCode = SaveFailed;
            }
        }
    }
    if (itemCount > 0)
        emit progressChanged((itemCount - itemsLeft) * 90 / itemCount + 10);
    if (itemsLeft == 0) {
        runState = Finished;
        emit finished();
    }
}

QString AddOnsUpdater::AddOnFileName(const QString& id)
{
    QString name = id;
    name.remove(QLatin1Char('\\'));
    name.remove(QLatin1Char('/'));
    name.remove(QStringLiteral(".."));
    return name;
}

bool AddOnsUpdater::SaveItem(const QString& id, QByteArray& data)
{
    // Nothing left (or ".") names the folder itself, which cannot be opened.
    const QString name = AddOnFileName(id);
    const QString path = destDir.absoluteFilePath(name);
    const bool existed = QFileInfo::exists(path);
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(data) != data.size() || !file.commit()) {
        qDebug().noquote() << file.errorString();
        return false;
    }
    if (!existed)
        newFiles << name;
    return true;
}

void AddOnsUpdater::AbortUpdate()
{
    runState = Stopped;
    errorCode = Aborted;
    for (NetworkReplyMapper* mapper : qAsConst(pendingMappers))
        mapper->deleteLater();
    pendingMappers.clear();
}

void AddOnsUpdater::RegisterWithLibraries()
{
    AddOnsUpdaterFactory::Set(
        [](AddOnsUpdaterFactory::Kind kind, const QString& folder) -> AddOnsUpdater* {
            if (!KivaraPortal::Instance())
                return nullptr;
            const bool addOns = kind == AddOnsUpdaterFactory::AddOns;
            auto* updater = new AddOnsUpdater(
                addOns ? KivaraPortal::GetAddOnsUrl() : KivaraPortal::GetFiltersUrl());
            updater->SetDestDir(QDir(folder));
            connect(updater, &AddOnsUpdater::finished, updater, [updater, addOns, folder]() {
                const QStringList added = updater->GetNewFiles();
                if (added.isEmpty())
                    return;
                std::unique_ptr<AddonsLibrary> library;
                if (addOns)
                    library = std::make_unique<SystemAddonsLibrary>();
                else
                    library = std::make_unique<FilterAddonsLibrary>();
                library->LoadAddons();
                // Listed, so that a package is known too (the folder scan
                // finds scripts only), and switched off until the user turns
                // it on.
                for (const QString& name : added) {
                    const QString path = QDir(folder).absoluteFilePath(name);
                    if (!library->GetAddonByPath(path))
                        library->NewAddon(path, QString(), QStringLiteral("file:///") + path);
                    library->EnableAddon(path, false);
                }
                library->SaveAddons();
            });
            return updater;
        });
}
