#pragma once

#include <QString>

// A widget or layout built in code, given the object name by which tests
// and stored window states find it.
template <typename T> T* named(T* object, const char* name)
{
    object->setObjectName(QLatin1String(name));
    return object;
}
