// SPDX-License-Identifier: GPL-3.0-or-later
// Where the program looks for text.tavo: beside a program run from its build
// folder, in the user's configuration folder for an installed one, and that
// the start-up then neither reads nor deletes a file of the program's folder.
#include "ui/common/label_folder.h"
#include "ui/document/cars_document.h"

#include "tests/support/temp_dir.h"

#include <QTest>

using namespace tavo;
using namespace tavo::testing;

namespace {

QString Text(const std::filesystem::path& path)
{
    return QString::fromStdU16String(path.u16string());
}

// A label file that switches custom labels on and names the first parameter.
Bytes LabelFileNaming(const std::string& label)
{
    const std::string text = "   100##" + label + "\r\n";
    return Bytes(text.begin(), text.end());
}

const Bytes ShortLabelFile{'#', '#', '1', '1'};

// An installed program's folder, a build folder elsewhere and the user's configuration folder.
struct Folders {
    TempDir dir;
    std::filesystem::path bin = dir / "usr" / "bin";
    std::filesystem::path build = dir / "build";
    std::filesystem::path config = dir / "config";

    Folders()
    {
        std::filesystem::create_directories(bin);
        std::filesystem::create_directories(build / "app");
        std::filesystem::create_directories(config / "TAVO");
        qputenv("XDG_CONFIG_HOME", Text(config).toUtf8());
    }
    ~Folders() { qunsetenv("XDG_CONFIG_HOME"); }
};

} // namespace

class LabelFolderTest : public QObject {
    Q_OBJECT

private slots:
    void aProgramInsideItsBuildFolderKeepsTheLabelsBesideIt()
    {
        Folders f;
        QCOMPARE(ui::LabelFolder(Text(f.build / "app"), Text(f.build)), f.build / "app");
    }

    void anInstalledProgramLooksInTheUsersConfigurationFolder()
    {
        Folders f;
        QCOMPARE(Text(ui::LabelFolder(Text(f.bin), Text(f.build))), Text(f.config / "TAVO"));
        QCOMPARE(Text(ui::LabelFolder(Text(f.bin), QString())), Text(f.config / "TAVO"));
    }

    void aFolderNamedLikeTheBuildFolderIsNotInsideIt()
    {
        Folders f;
        std::filesystem::create_directories(f.dir / "build2");
        QCOMPARE(Text(ui::LabelFolder(Text(f.dir / "build2"), Text(f.build))), Text(f.config / "TAVO"));
    }

    void theInstalledStartUpReadsTheConfigurationFolderAndLeavesTheProgramsFolderAlone()
    {
        Folders f;
        WriteFileBytes(f.bin / "text.tavo", ShortLabelFile);
        WriteFileBytes(f.config / "TAVO" / "text.tavo", LabelFileNaming("Mass"));
        ui::CarsDocument session(DefaultFileSystem(), ui::LabelFolder(Text(f.bin), Text(f.build)));
        session.ReadLabelFile();
        QCOMPARE(QString::fromStdString(session.LabelFileLabels()[0]), QStringLiteral("Mass"));
        QCOMPARE(ReadFileBytes(f.bin / "text.tavo"), ShortLabelFile);
    }

    void aShortLabelFileInTheConfigurationFolderIsDeleted()
    {
        Folders f;
        WriteFileBytes(f.config / "TAVO" / "text.tavo", ShortLabelFile);
        ui::CarsDocument session(DefaultFileSystem(), ui::LabelFolder(Text(f.bin), Text(f.build)));
        session.ReadLabelFile();
        QVERIFY(!std::filesystem::exists(f.config / "TAVO" / "text.tavo"));
        QCOMPARE(QString::fromStdString(session.LabelFileLabels()[0]), QString::fromStdString(BuiltInLabels()[0]));
    }
};

QTEST_MAIN(LabelFolderTest)
#include "label_folder_test.moc"
