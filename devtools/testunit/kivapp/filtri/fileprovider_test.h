#pragma once

#include "devtools/outsidetempfolder.h"

#include <QByteArray>
#include <QObject>
#include <QString>

#include <memory>

class FileProviderKivara;
class KivCartella;
class QIODevice;

// Built-in self-test of the file provider that scripts and reports open
// files through: names under the script and document folders, data URLs,
// the document's attachments and absolute paths in allowed folders.
class TestFileProvider : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void testGetDeviceRelativeToScript();
    void testGetDeviceRelativeToDocument();
    void testGetDeviceFromData();
    void testGetDeviceFromDocuments();
    void testGetDeviceAbsolutePath();
    void testToLocaleFile();

private:
    QString ReadText(QIODevice* device);
    QByteArray ReadData(QIODevice* device);

    KivCartella* bc1 = nullptr;
    FileProviderKivara* fileProvider1 = nullptr;
    // The fixture book keeps its name, and so its folder, also when the
    // checkout lies in the temporary folder.
    std::unique_ptr<OutsideTempFolder> fuoriTemp;
};
