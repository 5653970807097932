#pragma once

#include <QListWidget>

class TapGestureHandler;

// A list that reports taps on its items and shows a text while it is empty.
class KivListWidget : public QListWidget
{
    Q_OBJECT

public:
    explicit KivListWidget(QWidget* parent = nullptr);
    ~KivListWidget() override;

    void setEmptyText(const QString& text);
    QString emptyText() const { return testoVuoto; }
    int rowItem(QListWidgetItem* item) const { return row(item); }

signals:
    void itemTapped(QListWidgetItem* item);

public slots:
    void GotTapGesture(QPoint position);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString testoVuoto;
    TapGestureHandler* tapHandler = nullptr;
};
