#pragma once

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QTest>

// A home folder whose private folder a script reaches from the documents
// folder only through links or "..":
//   home/.ssh/chosen.txt        private     (what "lnk/../chosen.txt" opens)
//   home/.ssh/key.txt           key
//   home/.ssh/inner/            the target of docs/lnk
//   docs/chosen.txt             mine        (the file the user chooses)
//   docs/lnk -> home/.ssh/inner
//   docs/secretlink.txt -> home/.ssh/key.txt
//   home/docslink -> docs
// `docs` is an existing folder inside `home`. The texts are tables of one
// column, so that they open as documents too.
struct PrivateFiles
{
    static QByteArray privateText() { return "Secret\nprivate\n"; }
    static QByteArray keyText() { return "Secret\nkey\n"; }
    static QByteArray mineText() { return "Secret\nmine\n"; }

    PrivateFiles(const QString& home, const QString& docs)
        : home(home)
        , docs(docs)
    {
        made = QDir(home).mkpath(QStringLiteral(".ssh/inner")) && QDir(docs).exists()
            && write(ssh(QStringLiteral("chosen.txt")), privateText())
            && write(ssh(QStringLiteral("key.txt")), keyText())
            && write(doc(QStringLiteral("chosen.txt")), mineText())
            && QFile::link(ssh(QStringLiteral("inner")), doc(QStringLiteral("lnk")))
            && QFile::link(ssh(QStringLiteral("key.txt")), doc(QStringLiteral("secretlink.txt")))
            && QFile::link(docs, QDir(home).filePath(QStringLiteral("docslink")));
    }

    static bool write(const QString& path, const QByteArray& bytes)
    {
        QFile file(path);
        return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
    }
    static QByteArray read(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }

    QString ssh(const QString& name) const { return QDir(home).filePath(".ssh/" + name); }
    QString doc(const QString& name) const { return QDir(docs).filePath(name); }
    // "HOME/" at the start stands for the home folder.
    QString expand(const QString& name) const
    {
        return name.startsWith(QLatin1String("HOME/")) ? QDir(home).filePath(name.mid(5)) : name;
    }
    // Nothing was written into the private folder.
    bool untouched() const
    {
        return read(ssh(QStringLiteral("chosen.txt"))) == privateText()
            && read(ssh(QStringLiteral("key.txt"))) == keyText()
            && QDir(ssh(QString())).entryList(QDir::Files).size() == 2;
    }

    QString home;
    QString docs;
    bool made = false;
};

// Names of private files a script may pass, relative to the documents
// folder, none of them chosen by the user.
inline void addUnchosenNameRows()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("through a linked folder") << "lnk/../chosen.txt";
    QTest::newRow("a linked file") << "secretlink.txt";
    QTest::newRow("the private folder") << "HOME/.ssh/chosen.txt";
    QTest::newRow("up and over") << "../.ssh/chosen.txt";
    QTest::newRow("a text beside the document") << "chosen.txt";
}

// A file the user chose in a dialog ("open" or "save"; home-relative), the
// name a script then reads or writes ("new" written; relative to the
// documents folder), what the script sees (result and error text joined by
// "|") and what a file of the documents folder holds afterwards. With
// namesAsWritten only the very name the dialog gave is granted; otherwise
// any name that leads to the chosen file.
inline void addChosenFileRows(bool namesAsWritten)
{
    QTest::addColumn<QString>("dialog");
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("operation");
    QTest::addColumn<QString>("seen");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QByteArray>("content");
    const QString mine = QString::fromLatin1(PrivateFiles::mineText());
    const QString readRefused = QStringLiteral("|not allowed to read file");
    const QString writeRefused = QStringLiteral("false|not allowed to write file");
    QTest::newRow("read through a linked folder")
        << "open"
        << "docs/chosen.txt"
        << "lnk/../chosen.txt"
        << "read" << readRefused << "chosen.txt" << PrivateFiles::mineText();
    QTest::newRow("written through a linked folder")
        << "save"
        << "docs/chosen.txt"
        << "lnk/../chosen.txt"
        << "write" << writeRefused << "chosen.txt" << PrivateFiles::mineText();
    QTest::newRow("made through a linked folder")
        << "save"
        << "docs/new.txt"
        << "lnk/../new.txt"
        << "write" << writeRefused << "new.txt" << QByteArray("<missing>");
    QTest::newRow("a linked file")
        << "open"
        << "docs/chosen.txt"
        << "secretlink.txt"
        << "read" << readRefused << "chosen.txt" << PrivateFiles::mineText();
    QTest::newRow("the chosen file read") << "open"
                                          << "docs/chosen.txt"
                                          << "chosen.txt"
                                          << "read" << mine + "|"
                                          << "chosen.txt" << PrivateFiles::mineText();
    QTest::newRow("the chosen file written") << "save"
                                             << "docs/chosen.txt"
                                             << "chosen.txt"
                                             << "write"
                                             << "true|"
                                             << "chosen.txt" << QByteArray("new");
    QTest::newRow("a chosen new file made") << "save"
                                            << "docs/new.txt"
                                            << "new.txt"
                                            << "write"
                                            << "true|"
                                            << "new.txt" << QByteArray("new");
    const QString otherSpelling = namesAsWritten ? readRefused : mine + "|";
    QTest::newRow("chosen through a linked documents folder")
        << "open"
        << "docslink/chosen.txt"
        << "chosen.txt"
        << "read" << otherSpelling << "chosen.txt" << PrivateFiles::mineText();
    QTest::newRow("the chosen file named through its own folder")
        << "open"
        << "docs/chosen.txt"
        << "./chosen.txt"
        << "read" << otherSpelling << "chosen.txt" << PrivateFiles::mineText();
    QTest::newRow("the chosen file written under another name")
        << "save"
        << "docs/chosen.txt"
        << "../docs/chosen.txt"
        << "write" << (namesAsWritten ? writeRefused : QStringLiteral("true|")) << "chosen.txt"
        << (namesAsWritten ? PrivateFiles::mineText() : QByteArray("new"));
}

// The script of a row of addChosenFileRows, `io` the IO object's name.
inline QString chosenFileScript(const QString& io, const QString& operation)
{
    return QStringLiteral("var f = %1.getLocalFile(name); ").arg(io)
        + (operation == QLatin1String("read")
                ? QStringLiteral("f.read() + '|' + f.errorString")
                : QStringLiteral("f.write('new') + '|' + f.errorString"));
}
