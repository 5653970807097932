#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

#include <memory>

class IFileProvider;
class IFilter;
class QJSEngine;

namespace JsScripts {

// "Kivara.script": the header parameters of the running add-on, its
// comment lines "// @name = value". Empty results without an add-on. Its Qt
// parent is the engine. Main thread.
class JsScript : public QObject
{
    Q_OBJECT

public:
    explicit JsScript(QJSEngine* engine);

    void setFilter(IFilter* filter) { m_filter = filter; }
    void setFileProvider(std::shared_ptr<IFileProvider> provider);

public slots:
    QString getParamValue(const QString& paramName) const;
    QStringList getParamValues(const QString& paramName) const;
    // The value for the program's language first, then the plain one.
    QString getParamLocaleValue(const QString& paramName) const;

private:
    IFilter* m_filter = nullptr;
    std::shared_ptr<IFileProvider> m_fileProvider;
};

} // namespace JsScripts
