#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

#include <memory>

class IFileProvider;
class IFilter;

// What the "script" objects of both script engines do, their slots
// included: the header parameters of the running add-on, its comment lines
// "// @name = value", read again at every call. Empty results without an
// add-on. Each engine's object only registers. Main thread.
class ScriptHeaderParams : public QObject
{
    Q_OBJECT

public:
    explicit ScriptHeaderParams(QObject* parent);
    ~ScriptHeaderParams() override;

    // Not owned.
    void setFilter(IFilter* filter) { m_filter = filter; }
    // Kept for the add-on's files; the parameters do not read it.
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
