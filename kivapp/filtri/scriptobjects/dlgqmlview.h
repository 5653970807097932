#pragma once

#include <QScriptValue>
#include <QtQuick/QQuickView>

#include <memory>

class QEventLoop;
class QScriptEngine;

namespace ScriptObjects {

// The Qt Quick window a legacy add-on creates from a QML file of its
// package. It loads no QML content: it shows an empty scene and waits until
// it is hidden or closed. Main thread.
class DlgQmlView : public QQuickView
{
    Q_OBJECT
    Q_PROPERTY(QScriptValue qmlObject READ qmlObject)

public:
    DlgQmlView(const QString& title, const QString& qmlFilePath, QScriptEngine* engine,
        QWindow* parent = nullptr);
    ~DlgQmlView() override;

    // No root object is exposed: an invalid script value.
    QScriptValue qmlObject() const { return QScriptValue(); }

public slots:
    int exec();
    int result() const { return 0; }

protected:
    bool event(QEvent* event) override;

private:
    QScriptEngine* m_engine;
    std::unique_ptr<QEventLoop> m_loop;
};

} // namespace ScriptObjects
