#pragma once

#include <QLabel>

// A label that acts as a clickable tab: plain, a link, or the selected link.
// Its look comes from the program's label style sheet, which selects on the
// "linkState" property.
class KivLabel : public QLabel
{
    Q_OBJECT

public:
    explicit KivLabel(QWidget* parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());

    void setTabLinkStyle();
    void setTabLinkSelectedStyle();
    int getLinkState() const { return linkState; }

signals:
    // In every state, also for the selected link.
    void linkClicked();

public slots:
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void setLinkState(int state, Qt::CursorShape cursor);

    int linkState = 0;
};
