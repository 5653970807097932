#pragma once

#include <QJSValue>
#include <QString>
#include <QtQuick/QQuickView>

#include <memory>

class FilterContext;
class QEventLoop;
class QQmlEngine;

namespace JsScripts {

class JsKivaraObject;

// The Qt Quick window of an add-on. It loads no QML content: it shows an
// empty scene, waits until it is hidden or closed and hands back the
// attached root object's return value (none is ever attached, so the empty
// text). Application-modal while it waits, so that the program takes no
// input under a waiting script. Main thread.
class JsQmlView : public QQuickView
{
    Q_OBJECT
    Q_PROPERTY(QJSValue qmlObject READ qmlObject CONSTANT)

public:
    JsQmlView(const QString& title, const QString& qmlFilePath, const FilterContext& context,
        const QString& name, QWindow* parent = nullptr);
    JsQmlView(const QString& title, const QString& qmlFilePath, QQmlEngine* engine,
        QWindow* parent = nullptr);
    ~JsQmlView() override;

    QJSValue qmlObject() const { return QJSValue(); }

public slots:
    QString exec(const QString& args = QString());
    QString result() const;

protected:
    bool event(QEvent* event) override;

private:
    std::unique_ptr<QEventLoop> m_loop;
    JsKivaraObject* m_kivara = nullptr;
};

} // namespace JsScripts
