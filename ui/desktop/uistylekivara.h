#pragma once

#include <QFont>
#include <QIcon>
#include <QList>
#include <QObject>
#include <QPalette>
#include <QPixmap>

class QAction;
class QWidget;

// The program's one style manager. Widgets register under the name of a
// style sheet in the resources; the manager fills the sheet's colour
// placeholders from the current palette and applies it, draws the icons of
// actions whose icon is a letter, and does both again whenever the
// application palette really changes. A widget or action registered twice is
// styled twice. Main thread only.
class uiStyleKivara : public QObject
{
    Q_OBJECT

public:
    static uiStyleKivara* instance();
    static void deleteInstance();

    void setKivStyle(QWidget* widget, const QString& sheetName);
    void SetIconFromText(
        QAction* action, const QString& text, int fontWeight, int fontStyle, bool underline);
    void updateAllStyles();

    static QIcon highlightIcon(const QColor& color);
    static QIcon textColorIcon(const QColor& color);
    static QPixmap textImage(int width, int height, const QColor& background,
        const QColor& textColor, const QFont& font, const QString& text);

    // The sheet text with its placeholders filled from the palette; empty when
    // no resource has that name.
    static QString styleSheetText(const QString& sheetName, const QPalette& palette);
    // The colour a placeholder stands for; invalid for an unknown name.
    static QColor placeholderColor(const QString& name, const QPalette& palette);

public slots:
    void updateWidgetStyle(QWidget* widget);
    void updateActionIcon(QAction* action);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private slots:
    void RemoveWidget(QObject* object);
    void RemoveAction(QObject* object);

private:
    uiStyleKivara();
    ~uiStyleKivara() override;

    QList<QWidget*> widgets;
    QList<QAction*> actions;
    QPalette lastPalette;
};
