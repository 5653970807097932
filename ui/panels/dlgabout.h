#pragma once

#include <QDialog>

// The About box: program name, version and build.
class DlgAbout : public QDialog
{
    Q_OBJECT

public:
    explicit DlgAbout(QWidget* parent = nullptr);
};
