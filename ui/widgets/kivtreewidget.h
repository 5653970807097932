#pragma once

#include <QTreeWidget>

class TapGestureHandler;

// A tree that reports taps on its items and shows a text while no top-level
// item is visible.
class KivTreeWidget : public QTreeWidget
{
    Q_OBJECT

public:
    explicit KivTreeWidget(QWidget* parent = nullptr);
    ~KivTreeWidget() override;

    void setEmptyText(const QString& text);
    QString emptyText() const { return testoVuoto; }
    // True when there is no top-level item or every one is hidden.
    bool showsEmptyText() const;

signals:
    void itemTapped(QTreeWidgetItem* item);

public slots:
    void GotTapGesture(QPoint position);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString testoVuoto;
    TapGestureHandler* tapHandler = nullptr;
};
