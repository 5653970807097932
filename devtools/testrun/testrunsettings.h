#pragma once

#include <QSettings>

#include <memory>

// The program settings opened in the group "Test" of the developer test runs.
std::unique_ptr<QSettings> OpenTestSettings();
