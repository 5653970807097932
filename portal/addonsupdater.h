#pragma once

#include <QDir>
#include <QHash>
#include <QObject>
#include <QSet>
#include <QStringList>
#include <QUrl>

class InternetPortal;
class NetworkReplyMapper;

// Brings a folder of installed add-ons up to date from a list on the
// portal (RSS 2.0), over https with the certificate checked. When the
// deployment names a portal signing key, the list must carry a valid
// Ed25519 signature beside it ("<list>.sig", Base64) made with that key,
// and each add-on must match the SHA-256 its item names; anything else is
// not installed. Without a key the list is used as the portal serves it,
// and only a digest that an item gives is checked. Files are written aside
// and replaced whole, under plain add-on file names only. An updater runs
// once. Main thread.
class AddOnsUpdater : public QObject
{
    Q_OBJECT

public:
    enum Error : int {
        NoError = 0,
        ListFailed = 1,
        ListNotFound = 2,
        AddOnFailed = 3,
        SaveFailed = 4,
        Aborted = 5,
    };

    static constexpr qint64 MaxAddOnBytes = 50 * 1024 * 1024;
    // The namespace of the item element "sha256" that holds the digest of
    // the add-on in hexadecimal.
    static const QString DIGEST_NAMESPACE;

    // Downloads through the portal given, or the program's portal.
    explicit AddOnsUpdater(const QUrl& listUrl = QUrl(), InternetPortal* portal = nullptr);
    ~AddOnsUpdater() override;

    void SetDestDir(const QDir& dir);
    virtual void StartUpdate();
    // No finished() follows.
    virtual void AbortUpdate();
    // 0 when the last update ended without error.
    virtual int GetError() const;
    // The files this run added to the folder (not those it replaced).
    QStringList GetNewFiles() const { return newFiles; }

    // The id as a file name in the folder: backslashes, "/" and ".."
    // removed, so that it cannot leave the folder.
    static QString AddOnFileName(const QString& id);

    // Lets the add-on and filter libraries create updaters of the portal's
    // lists; the add-ons an update adds are switched off in their library.
    static void RegisterWithLibraries();

signals:
    void progressChanged(int value);
    void finished();

public slots:
    void listDownloaded(NetworkReplyMapper* mapper);
    void itemDownloaded(NetworkReplyMapper* mapper);

protected:
    virtual bool SaveItem(const QString& id, QByteArray& data);

private:
    void signatureDownloaded(NetworkReplyMapper* mapper);
    void startItems(const QByteArray& list);
    void finish(int error);
    InternetPortal* portal() const;

    QUrl listUrl;
    QDir destDir;
    int runState = 0;
    int errorCode = 0;
    int itemCount = 0;
    int itemsLeft = 0;
    QSet<NetworkReplyMapper*> pendingMappers;
    QHash<NetworkReplyMapper*, QByteArray> digests;
    QByteArray listData;
    bool signedList = false;
    QStringList newFiles;
    InternetPortal* m_portal = nullptr;
};
