#pragma once

#include "base/services/tipomessaggio.h"
#include "kivapp/xbrl/element.h"

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QObject>
#include <QPair>
#include <QSet>
#include <QString>
#include <QStringList>

#include <set>

class ContXbrlProsp;
class QXmlStreamReader;
class RigaList;
class XbrlDocumentParam;
class XbrlSchema;
class XbrlSchemaDownloader;

// Loads one taxonomy for its statement document: every schema reached from
// the entry schemas through include, import and arc locators, from local
// files or downloaded, then the element and label indexes, then the
// messages. A location is a local path or an "http://" or "https://" URL,
// kept as written; two texts naming one file or URL are one document. Downloads run on the event
// loop, so Load may return while they are pending; the indexes are built, the tables filled and
// the messages posted each time none is pending, also while Load still runs.
// Each remote location is requested once per load, without a question: a
// taxonomy is data; a local file that does not open is tried again by each
// later pass. GUI thread.
class XbrlTemplate : public QObject
{
    Q_OBJECT

public:
    // A chain of includes deeper than this is cut with a message.
    static constexpr int MaxIncludeDepth = 100;
    // Schemas loaded or requested in one load.
    static constexpr int MaxDocuments = 10000;
    // Bounds of the search for a locator's file below its folder.
    static constexpr int MaxSearchDepth = 10;
    static constexpr int MaxSearchFolders = 10000;

    explicit XbrlTemplate(ContXbrlProsp* xbrlProsp);
    ~XbrlTemplate() override;

    // The folder of a location: a URL up to its last "/" excluded, a local
    // path with its closing "/", empty for a bare name.
    static QString GetPath(QString const& location);
    // A name used inside a document, within that document's folder.
    QString AddPathToFileName(QString fileName, QString path) const;
    static bool IsRemote(const QString& location);

    void Load(XbrlDocumentParam& param);
    void Clear();
    void LoadSchema(QString location);
    void LoadSchema(QString location, QByteArray data);
    void LoadSchema_ReadReferences(QXmlStreamReader& reader, QString basePath);
    void ReadDocumentUriLocators();
    void Update();
    void LoadElements();
    void LoadLabels();

    // The table fills, each replacing its table's rows; nothing without the
    // document or the table.
    void UpdateTabConcepts();
    void UpdateTabPresentation();
    void UpdateTabCalculation();
    void UpdateTabDimension();
    void UpdateTabInfo();
    // The root and arc rows of one role of each relationship table.
    void UpdateTabPresentation_AddArcs(QString roleId, QString roleUri, RigaList& rows);
    void UpdateTabCalculation_AddArcs(QString roleId, QString roleUri, RigaList& rows);
    void UpdateTabDimension_AddArcs(QString roleId, QString roleUri, RigaList& rows);
    // Orders as written in the trees: two decimals, half up, zero "0.00";
    // a text that is no number gives an empty text.
    static QString OrderNumberFormat(int order);
    static QString OrderNumberFormat(QString order);
    // Derived fields of rows naming their own and their parent's group:
    // the path of group ids from the top and the depth (no level written
    // for a level field below 1), the has-children mark, and the sort key of
    // the orders along the path, which reports repeated group ids.
    void SetGrPath(RigaList& rows, int groupField, int parentField, int pathField, int levelField);
    void SetGroupHasChildren(RigaList& rows, int groupField, int parentField, int flagField);
    void SetInternalSort(
        RigaList& rows, int groupField, int pathField, int orderField, int sortField);
    // Paths and sort keys of the Presentation table recomputed in place.
    void Test();

    // False, and the default element, for an unknown id.
    bool GetElement(QString id, Element& element) const;
    // The label text, else the element's prefixed name, else empty.
    QString GetLabelText(QString id, QString lang) const;
    // Language to text.
    QMap<QString, QString> GetLabelText(QString id) const;
    QList<TipoMessaggio> GetErrors() const;

    ContXbrlProsp* xbrlProsp;
    QList<TipoMessaggio> errors;
    QMap<QString, XbrlSchemaDownloader*> downloads;
    QList<XbrlSchema*> schemas;
    QMap<QPair<QString, QString>, QString> labelTexts;
    QMap<QString, Element> elements;
    // Ordered, so that a taxonomy's label languages keep their columns from
    // one load to the next.
    std::set<QString> languages;

public slots:
    void downloadFinished(XbrlSchemaDownloader* schemaDownloader);
    void downloadError(XbrlSchemaDownloader* schemaDownloader);

signals:
    // The indexes are built and the messages posted: nothing is pending.
    void loaded();

private:
    // One file or URL named by different texts ("a/../b.xsd", "b.xsd") is
    // one document: loaded once, fetched once, given up once.
    static QString locationKey(const QString& location);
    bool isLoaded(const QString& location) const;
    bool isPending(const QString& location) const;
    // The download-error message for the location; it is not asked for again.
    void giveUp(const QString& location, const QString& reason);
    void addError(const QString& text);
    // A missing local file named by a locator, looked for below the folder
    // before its "/..".
    QString findBelowRoot(const QString& location) const;
    void releaseDownloader(XbrlSchemaDownloader* downloader);

    QSet<QString> givenUp;
    QSet<QString> loadedKeys;
    int includeDepth = 0;
    int documentCount = 0;
    bool documentLimitReported = false;
};
