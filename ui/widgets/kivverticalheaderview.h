#pragma once

#include <QHeaderView>

// The row header: as wide as the number of rows needs.
class KivVerticalHeaderView : public QHeaderView
{
    Q_OBJECT

public:
    explicit KivVerticalHeaderView(QWidget* parent = nullptr);

    QSize sizeHint() const override;

protected:
    void mouseMoveEvent(QMouseEvent* event) override;
};
