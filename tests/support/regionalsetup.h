#pragma once

#include "system/cstart.h"
#include "system/setupinternazionale.h"

#include <QLocale>
#include <QString>

// Points the process-wide regional set-up, and with `alsoDefaultLocale` Qt's
// default locale, at one locale for one scope; puts both back at its end.
class RegionalSetup
{
public:
    explicit RegionalSetup(const QString& locale, bool alsoDefaultLocale = false)
        : m_saved(CStart::setupInt)
        , m_restoreDefault(alsoDefaultLocale)
    {
        m_setup.AggiornaDati(QLocale(locale));
        CStart::setupInt = &m_setup;
        if (alsoDefaultLocale)
            QLocale::setDefault(QLocale(locale));
    }
    ~RegionalSetup()
    {
        CStart::setupInt = m_saved;
        if (m_restoreDefault)
            QLocale::setDefault(m_savedDefault);
    }
    RegionalSetup(const RegionalSetup&) = delete;
    RegionalSetup& operator=(const RegionalSetup&) = delete;

private:
    SetupInternazionale m_setup;
    SetupInternazionale* m_saved;
    QLocale m_savedDefault;
    bool m_restoreDefault;
};
