#pragma once

#include <QWidget>

// One line of status text, painted left-aligned; repaints only on a change.
class WdgStatusText : public QWidget
{
    Q_OBJECT

public:
    explicit WdgStatusText(QWidget* parent = nullptr);

    QString text() const { return testo; }
    void setText(const QString& text);
    void clear();
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString testo;
};
