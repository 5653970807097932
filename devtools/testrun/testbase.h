#pragma once

#include <QObject>

// Names shared by the developer test runs.
class TestBase : public QObject
{
    Q_OBJECT

public:
    // A proposed differences file is this, the compared folder's name and ".txt".
    static constexpr const char* TEST_DIFF_FILE_NAME_PREFIX = "test_diff_to_";
};
