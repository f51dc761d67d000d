// SPDX-License-Identifier: GPL-3.0-or-later
// The window's first write of a file in a run: the file as it was is kept as
// NAME.bak (a setting turns that off), and a file with other names is written
// under this one only when the user agrees.
#include "tests/ui/editor_fixture.h"

#include "core/record/characteristic_record.h"
#include "ui/common/design_widgets.h"

#include <QTest>

using namespace tavo;
using namespace tavo::testing;

namespace {

void TypeAndSave(EditorFixture& f, int row, const QString& text)
{
    f.TypeInto(row, text);
    f.Click(f.button("Command1"));
    QVERIFY(f.interaction.errors.empty() && f.interaction.warnings.empty());
}

std::filesystem::path BackupOf(const std::filesystem::path& path)
{
    return std::filesystem::path(path).concat(".bak");
}

} // namespace

class FirstWriteTest : public QObject {
    Q_OBJECT

    std::vector<CarSpec> cars_{MakeCar("A", 1, 4381, 3), MakeCar("B", 2, 4381, 4)};

private slots:
    // The backup is of the file before this run's first write, not before each
    // write: the second Save and an import leave it; the next run makes its own.
    void theFirstWriteOfARunKeepsTheFileAsItWas()
    {
        EditorFixture f;
        const auto path = f.WriteDatabase("vehicles.bin", cars_);
        const Bytes original = ReadFileBytes(path);
        QVERIFY(f.action("backup")->isChecked());
        f.Open(path);
        f.Click(f.button("Command1"));  // nothing changed: nothing written, no backup
        QVERIFY(!std::filesystem::exists(BackupOf(path)));

        TypeAndSave(f, 1, QStringLiteral("1111"));
        QVERIFY(ReadFileBytes(BackupOf(path)) == original);
        QVERIFY2(f.statusNote().contains(QStringLiteral("прежний файл сохранён как «vehicles.bin.bak»")),
                 qPrintable(f.statusNote()));
        const Bytes afterFirst = ReadFileBytes(path);
        TypeAndSave(f, 2, QStringLiteral("2222"));
        f.Answer(f.WriteDatabase("other.bin", {cars_[1]}));
        f.Trigger("compareFile");  // only reads
        f.Trigger("endCompare");
        QVERIFY(ReadFileBytes(BackupOf(path)) == original);

        f.Restart();
        f.Open(path);
        const Bytes beforeSecondRun = ReadFileBytes(path);
        QVERIFY(beforeSecondRun != afterFirst);
        f.interaction.confirmAnswers.push_back(true);
        f.Click(f.button("AddXar"));  // the second characteristic: a write as well
        QVERIFY(f.interaction.errors.empty());
        QVERIFY(ReadFileBytes(BackupOf(path)) == beforeSecondRun);
    }

    // The status line names the backup after the write that kept it, and
    // after no other: not after the next Save, and it does after writing
    // my changes into a file another program changed.
    void theBackupIsNamedExactlyAfterTheWriteThatKeptIt()
    {
        const QString kept = QStringLiteral("прежний файл сохранён как «vehicles.bin.bak»");
        EditorFixture f;
        const auto path = f.WriteDatabase("vehicles.bin", cars_);
        f.Open(path);
        TypeAndSave(f, 1, QStringLiteral("1111"));
        QVERIFY2(f.statusNote().contains(kept), qPrintable(f.statusNote()));
        TypeAndSave(f, 2, QStringLiteral("2222"));
        QVERIFY2(!f.statusNote().contains(QStringLiteral(".bak")), qPrintable(f.statusNote()));

        f.Restart();
        f.Open(path);
        f.TypeInto(3, QStringLiteral("3333"));
        Bytes other = ReadFileBytes(path);
        PutFloat(other, BodyOffsetOf(cars_, 0) + 40 + Parameter(5).offset, 5.5f);
        WriteFileBytes(path, other);
        f.session->NoticeOutsideChange();
        f.interaction.changedFileAnswers.push_back(ui::ChangedFileAnswer::WriteMine);
        f.Click(f.button("Command1"));
        QVERIFY(f.interaction.errors.empty());
        QVERIFY(ReadFileBytes(BackupOf(path)) == other);
        QVERIFY2(f.statusNote().contains(kept), qPrintable(f.statusNote()));
    }

    void theSettingTurnsTheBackupOffAndIsRemembered()
    {
        EditorFixture f;
        const auto path = f.WriteDatabase("vehicles.bin", cars_);
        f.Trigger("backup");
        QVERIFY(!f.action("backup")->isChecked());
        f.Restart();
        QVERIFY(!f.action("backup")->isChecked());
        f.Open(path);
        TypeAndSave(f, 1, QStringLiteral("1111"));
        QVERIFY(!std::filesystem::exists(BackupOf(path)));
        QVERIFY(!f.statusNote().contains(QStringLiteral(".bak")));
    }

    // A second name of the file keeps the old content: the user is told before
    // the first write, and No writes nothing.
    void aFileWithOtherNamesIsWrittenOnlyWhenTheUserAgrees()
    {
        EditorFixture f;
        const auto path = f.WriteDatabase("vehicles.bin", cars_);
        std::error_code code;
        std::filesystem::create_hard_link(path, f.dir / "linked.bin", code);
        if (code || std::filesystem::hard_link_count(path) != 2)
            QSKIP("this file system has no hard links");
        const Bytes original = ReadFileBytes(path);
        f.Trigger("backup");  // no backup: the file itself stays
        f.Open(path);
        f.interaction.confirmAnswers.push_back(false);
        f.TypeInto(1, QStringLiteral("1111"));
        f.Click(f.button("Command1"));
        QCOMPARE(f.interaction.confirmQuestions.size(), std::size_t{1});
        QCOMPARE(f.interaction.confirmQuestions.back(),
                 QStringLiteral("У файла «vehicles.bin» есть и другие имена (жёстких ссылок: 2). Новое содержимое "
                                "получит только это имя, под остальными останется прежнее. Записать файл?"));
        QVERIFY(ReadFileBytes(path) == original);
        QVERIFY(f.window->isWindowModified());  // the edit is still there

        f.interaction.confirmAnswers.push_back(true);
        f.Click(f.button("Command1"));
        QVERIFY(ReadFileBytes(path) != original);
        QVERIFY(ReadFileBytes(f.dir / "linked.bin") == original);
        QVERIFY(!f.window->isWindowModified());
        TypeAndSave(f, 2, QStringLiteral("2222"));  // asked once a run: the file now has one name anyway
        QCOMPARE(f.interaction.confirmQuestions.size(), std::size_t{2});
    }
};

QTEST_MAIN(FirstWriteTest)
#include "first_write_test.moc"
