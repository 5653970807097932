#pragma once

#include "cloud/cloudbase.h"

#include <QString>
#include <QUrl>

// A volume search of the books service: the Google Books volumes address,
// or the one the deployment names ("Google/BooksAddress", https only). The
// answer's body goes out with sigResponse; "error" (0 on success) and "url"
// describe the answered request, as do the other dynamic properties set on
// the object before its Execute. An answer above 1 MB, a TLS error or no
// answer within the time-out is a failed request; a redirect is not
// followed. GUI thread only.
class GoogleBooks : public CloudBase
{
    Q_OBJECT

public:
    enum requestType {
        FreeText = 0,
        Title = 1,
        Author = 2,
        Publisher = 3,
        Isbn = 5,
        Lccn = 6,
        Oclc = 7,
    };

    static constexpr int MaxAnswerBytes = 1024 * 1024;
    static constexpr const char* DefaultBooksAddress
        = "https://www.googleapis.com/books/v1/volumes";

    // The volumes address: the deployment's when it names one (empty when
    // that is no valid https address), otherwise the default.
    static QUrl BooksAddress();

    explicit GoogleBooks(QObject* parent);

    void AddQuery(int kind, const QString& value);
    // Sends nothing for an empty query; the query keeps its terms.
    void Execute();
    void SetTimeout(int milliseconds) { timeout = milliseconds; }
    QUrl GetVolumesAddress() const { return volumesAddress; }

    QString query;

signals:
    void sigResponse(const QString& body);

protected slots:
    void replyFinished(QNetworkReply* reply) override;

private:
    QUrl volumesAddress;
    int timeout = 30000;
};
