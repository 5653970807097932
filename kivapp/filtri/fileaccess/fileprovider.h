// Turns the file references of scripts and reports into bytes or local
// paths: absolute paths, "file:" + host + "/" + path, bare relative paths
// (below the default host), and the references of registered protocols
// ("data:" always). Local files are read only when their canonical path,
// links and ".." resolved, lies inside a host root or an allowed folder;
// only regular files are read, at most MaxFileSize bytes. Each reference is
// read once and kept until the hosts, protocols or folders change, which
// change what a reference means. One thread at a time.
#pragma once

#include "base/files/ifileprovider.h"

#include <QByteArray>
#include <QMap>
#include <QSet>

// Serves the references of one protocol, given the text after its colon.
class IProtocolProvider : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;
    ~IProtocolProvider() override;

    virtual QString ErrorString() const = 0;
    virtual bool ReadDataDevice(const QString& rest, QByteArray& out) = 0;
    virtual QString ToLocalFile(const QString& rest) = 0;
};

class FileProvider : public IFileProvider
{
    Q_OBJECT

public:
    static const QString& PROTOCOL_FILE();
    static const QString& PROTOCOL_DATA();
    static const QString& PROTOCOL_DOCUMENTS();
    static constexpr qint64 MaxFileSize = 50 * 1024 * 1024;

    // Only host roots, the program's data folders and the folders a caller
    // adds are read.
    explicit FileProvider(QObject* parent);
    ~FileProvider() override;

    QString ErrorString() const override { return lastError; }
    // A new unopened buffer owned by the provider, or null.
    QIODevice* GetDevice(const QString& reference) override;
    // The path a reference names, neither read nor checked.
    QString ToLocalFile(const QString& reference, const QString& base) override;

    bool RegisterFileHost(const QString& host, const QString& rootPath);
    bool RemoveFileHost(const QString& host);
    // "file" and "data" are reserved. The provider is not taken over.
    bool RegisterProtocolProvider(const QString& protocol, IProtocolProvider* provider);
    bool RemoveProtocolProvider(const QString& protocol);
    void AddAllowedLocalFolderAccess(const QString& folder);
    void RemoveAllowedLocalFolderAccess(const QString& folder);
    bool IsLocaleFileAccessAllowed(const QString& path) const;
    bool ReadFileDevice(const QString& host, const QString& path, QByteArray& out);

    static void ParseProtocol(const QString& reference, QString& protocol, QString& rest);
    static void ParseHost(const QString& rest, QString& host, QString& path);

protected:
    // Forgets what was read, for bindings that change what references mean.
    void ClearCache();

    QString defaultHost;

private:
    QString rootOf(const QString& host) const;
    QIODevice* newBuffer(const QString& reference, const QByteArray& bytes);
    // Reads a checked local file whole; the reason in `reason` otherwise.
    static bool readLocalFile(const QString& file, QByteArray& out, QString& reason);

    QMap<QString, QString> hosts;
    QMap<QString, IProtocolProvider*> protocols;
    QSet<QString> allowedFolders;
    QMap<QString, QByteArray> cache;
    QString lastError;
};

// "data:" references: a media type, ";base64" or not, a comma and the data.
class ProtocolDataProvider : public IProtocolProvider
{
    Q_OBJECT

public:
    using IProtocolProvider::IProtocolProvider;

    QString ErrorString() const override { return lastError; }
    bool ReadDataDevice(const QString& rest, QByteArray& out) override;
    QString ToLocalFile(const QString& rest) override;

private:
    QString lastError;
};
