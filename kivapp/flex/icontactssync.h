#pragma once

#include <QObject>
#include <QString>

#include <functional>
#include <memory>

class KDTabDati;

// A contacts service kept in step with an address book: download and send
// of contacts and groups. Made by the factory the program sets at start-up;
// without one the address book cannot synchronise. GUI thread only.
class IContactsSync : public QObject
{
    Q_OBJECT

public:
    // The parent is the window that asked; contacts and groups are the
    // address book's tables; the e-mail is the account used last.
    using Factory = std::function<std::unique_ptr<IContactsSync>(
        QObject* parent, KDTabDati* contacts, KDTabDati* groups, const QString& email)>;

    static void SetFactory(Factory factory);
    static const Factory& GetFactory();

    // Signs in first when needed.
    virtual void StartDownload() = 0;
    // With `commit`, the changes to send are shown to be confirmed first.
    virtual void StartSend(bool commit) = 0;
    virtual QString GetEmailUsed() const = 0;

signals:
    void Finished();
};
