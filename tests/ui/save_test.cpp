// SPDX-License-Identifier: GPL-3.0-or-later
// Save: the commit, the check with its red box and message, and the write of
// exactly the record of the chosen characteristic.
#include "tests/ui/editor_fixture.h"

#include "core/record/characteristic_record.h"

#include <QMainWindow>
#include <QTest>

using namespace tavo;
using namespace tavo::testing;

namespace {

const QColor Red(0xFF, 0, 0);

// The page row that shows parameter `index` once the page starts at `top`.
void Edit(EditorFixture& f, int index, const QString& text)
{
    // The page cannot start below LastPageTop, so a later index lies further down, in row index -
    // LastPageTop; any other index lands in row 0. Scrolling first also commits an edit left
    // pending by an earlier call.
    const int top = std::min(index, ui::LastPageTop);
    f.vscroll()->setValue(top);
    f.TypeInto(index - top, text);
}

} // namespace

class SaveTest : public QObject {
    Q_OBJECT

private slots:
    void aValidSaveChangesOnlyTheEditedField()
    {
        EditorFixture f;
        const std::vector<CarSpec> cars{MakeCar("A", 1, 4381, 1), MakeCar("B", 1, 4381, 2), MakeCar("C", 2, 4381, 3)};
        const auto path = f.WriteDatabase("vehicles.bin", cars);
        f.Open(path);
        f.ClickRow(1);
        // Taken before the save, then patched in one field, so comparing whole files proves that
        // no other byte changed, in this car or its neighbours.
        Bytes expected = ReadFileBytes(path);
        PutFloat(expected, BodyOffsetOf(cars, 1) + 40 + Parameter(3).offset, 1.5f);

        Edit(f, 3, QStringLiteral("1.5"));
        // click() moves no focus, so no box is left and Save has to commit the pending text
        // itself.
        f.button("Command1")->click();  // as a shortcut would: the focus stays in the box

        QVERIFY(f.interaction.warnings.empty());
        QVERIFY(f.interaction.errors.empty());
        QCOMPARE(f.interaction.beeps, 1);
        QVERIFY(ReadFileBytes(path) == expected);
        QCOMPARE(f.session->values()[3], std::string("1,5"));  // read back from the file
        // The page shows the value as stored, at the same place, the focus where it was.
        QCOMPARE(f.nastr(0)->text(), QStringLiteral("1,5"));
        // Edit scrolled index 3 to the top, and reading the record back must not reset that.
        QCOMPARE(f.vscroll()->value(), 3);
        QVERIFY(f.nastr(0)->hasFocus());
        QCOMPARE(f.nastr(0)->palette().color(QPalette::Base), QColor(Qt::white));
    }

    void theSecondCharacteristicIsWrittenBehindTheFirstBlock()
    {
        EditorFixture f;
        const std::vector<CarSpec> cars{MakeCar("TWO", 2, 4421, 4), MakeCar("NEXT", 1, 4381, 5)};
        const auto path = f.WriteDatabase("vehicles.bin", cars);
        f.Open(path);
        f.Click(f.option(2));
        QCOMPARE(f.PageTexts(), ShownValuesOf(cars[0].blocks[1]).mid(0, ui::PageRows));
        Bytes expected = ReadFileBytes(path);
        // The car has two characteristics, and its blocks start 44 bytes after the body offset.
        // Adding 4421, the size of the first block, reaches the second. 250.25 is exact in a
        // float, so the bytes can be compared.
        PutFloat(expected, BodyOffsetOf(cars, 0) + 44 + 4421 + Parameter(10).offset, 250.25f);

        Edit(f, 10, QStringLiteral("250,25"));
        f.Click(f.button("Command1"));
        QVERIFY(ReadFileBytes(path) == expected);
        QVERIFY(f.option(2)->isChecked());
    }

    void aWrongValueIsShownInRedAndNothingIsWritten_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("top");
        QTest::addColumn<int>("redRow");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("reason");
        const QString notANumber = QStringLiteral("Это не число.");
        QTest::newRow("parameter 60") << 60 << QStringLiteral("abc") << 44 << 16 << QStringLiteral("abc") << notANumber;
        QTest::newRow("parameter 49") << 49 << QStringLiteral("x1") << 49 << 0 << QStringLiteral("x1") << notANumber;
        QTest::newRow("parameter 50") << 50 << QStringLiteral("1.2.3") << 34 << 16 << QStringLiteral("1,2,3")
                                      << notANumber;
        QTest::newRow("ten digits") << 5 << QStringLiteral("1234567890") << 5 << 0 << QStringLiteral("1234567890")
                                    << QStringLiteral("Больше 9 знаков.");
        QTest::newRow("empty") << 0 << QString() << 0 << 0 << QString() << notANumber;
        QTest::newRow("byte") << 72 << QStringLiteral("256") << 56 << 16 << QStringLiteral("256")
                              << QStringLiteral("Здесь нужно целое число от 0 до 255.");
        QTest::newRow("text") << 80 << QStringLiteral("a日b") << 64 << 16 << QStringLiteral("a日b")
                              << QStringLiteral("Знак «日» нельзя записать в кодировке Windows-1251.");
    }
    void aWrongValueIsShownInRedAndNothingIsWritten()
    {
        QFETCH(int, index);
        QFETCH(QString, typed);
        QFETCH(int, top);
        QFETCH(int, redRow);
        QFETCH(QString, shown);
        QFETCH(QString, reason);
        EditorFixture f;
        const auto path = f.WriteDatabase("vehicles.bin", {MakeCar("A", 1, 4381, 9)});
        f.Open(path);
        const Bytes before = ReadFileBytes(path);
        Edit(f, 72, QStringLiteral("7"));  // a later wrong value is named after the first
        Edit(f, 99, QStringLiteral("日"));
        Edit(f, index, typed);

        QColor redDuringMessage;
        f.interaction.duringWarning = [&] { redDuringMessage = f.nastr(redRow)->palette().color(QPalette::Base); };
        f.Click(f.button("Command1"));

        QCOMPARE(f.interaction.errors, std::vector<QString>{});
        QCOMPARE(f.interaction.warnings.size(), std::size_t{1});
        // Every refusal names its row and its label, as the command line names the row.
        const auto label = [&f](int i) { return QString::fromStdString(f.session->labels().at(std::size_t(i))); };
        QCOMPARE(f.interaction.warnings[0],
                 QStringLiteral("Параметр № %1 «%2»: неправильная запись «%3». %4").arg(index + 1).arg(label(index),
                                                                                              shown, reason) +
                     QStringLiteral("\n\nНеправильные записи и в других параметрах:\nПараметр № 100 «%1»: "
                                    "неправильная запись «日». Знак «日» нельзя записать в кодировке Windows-1251.")
                         .arg(label(99)));
        QCOMPARE(f.vscroll()->value(), top);
        QCOMPARE(redDuringMessage, Red);
        QCOMPARE(f.nastr(redRow)->palette().color(QPalette::Base), Red);
        for (int k = 0; k < ui::PageRows; ++k)
            if (k != redRow)
                QVERIFY(f.nastr(k)->palette().color(QPalette::Base) != Red);
        QCOMPARE(f.nastr(redRow)->text(), shown);
        QVERIFY(ReadFileBytes(path) == before);
        QCOMPARE(f.interaction.beeps, 0);
    }

    // Values the page shows in more than 9 characters, or with fewer digits than
    // they have, are no edits: they neither block Save nor change.
    void untouchedValuesKeepTheirBytesWhateverTheirText()
    {
        EditorFixture f;
        CarSpec car = MakeCar("PRECISE", 1, 4381, 4);
        // Gives each Single its own large value, so that a mix-up of fields would show. The text
        // holds seven significant digits, too few to restore every float, so writing untouched
        // values back from their texts could change bytes.
        for (int i = 0; i < ParameterCount; ++i)
            if (Parameter(i).kind == FieldKind::Single)
                PutFloat(car.blocks[0], Parameter(i).offset, -5.7768943e22f * (1.0f + static_cast<float>(i) / 997.0f));
        const auto path = f.WriteDatabase("vehicles.bin", {car});
        f.Open(path);
        // For index 2 the factor is 1 + 2/997, which gives -5,788483E+22: 13 characters, more than
        // the 9 a typed number may have.
        QCOMPARE(f.nastr(2)->text().size(), qsizetype(13));  // e.g. -5,788483E+22

        Edit(f, 1, QStringLiteral("120"));
        f.Click(f.button("Command1"));
        QVERIFY(f.interaction.warnings.empty() && f.interaction.errors.empty());
        // Built from the spec and not read from the file, so it also shows that opening left the
        // bytes alone.
        Bytes expected = BuildDatabase({car});
        PutFloat(expected, BodyOffsetOf({car}, 0) + 40 + Parameter(1).offset, 120.0f);
        QVERIFY(ReadFileBytes(path) == expected);
    }

    void aCarOfAnUnknownTypeIsNotSaved()
    {
        EditorFixture f;
        const auto path = f.WriteDatabase("vehicles.bin", {MakeCar("GOOD", 1, 4381, 1), MakeCar("ODD", 0, 4381, 2)});
        f.Open(path);
        f.ClickRow(1);
        QCOMPARE(f.PageTexts(), QStringList(ui::PageRows, QString()));  // nothing of the first car stays
        // Selecting a car of type 0 empties the page silently; the error comes only when Save is
        // asked for.
        QVERIFY(f.interaction.errors.empty());
        const Bytes before = ReadFileBytes(path);
        f.Click(f.button("Command1"));
        QCOMPARE(f.interaction.errors.size(), std::size_t{1});
        QVERIFY(f.interaction.errors[0].contains(QStringLiteral("тип 0")));
        QVERIFY(ReadFileBytes(path) == before);
    }

    // Edits of another car are written from a page that has no values of its
    // own, by the button, by Ctrl+S and by the table window's Save.
    void editsOfOtherCarsAreSavedFromAPageWithoutValues_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<int>("type");
        QTest::addColumn<std::size_t>("size");
        for (const char* how : {"button", "shortcut", "table"}) {
            QTest::addRow("%s, unknown type", how) << QString::fromLatin1(how) << 0 << std::size_t{4381};
            QTest::addRow("%s, short block", how) << QString::fromLatin1(how) << 1 << std::size_t{1000};
        }
    }
    void editsOfOtherCarsAreSavedFromAPageWithoutValues()
    {
        QFETCH(QString, how);
        QFETCH(int, type);
        QFETCH(std::size_t, size);
        EditorFixture f;
        const std::vector<CarSpec> cars{MakeCar("GOOD", 1, 4381, 1), MakeCar("ODD", type, size, 2)};
        const auto path = f.WriteDatabase("vehicles.bin", cars);
        f.Open(path);
        Edit(f, 3, QStringLiteral("1,5"));
        f.ClickRow(1);
        QVERIFY(!f.session->HasValues());
        QVERIFY(f.button("Command1")->isEnabled());
        Bytes expected = ReadFileBytes(path);
        PutFloat(expected, BodyOffsetOf(cars, 0) + 40 + Parameter(3).offset, 1.5f);

        if (how == QStringLiteral("button")) {
            f.Click(f.button("Command1"));
        } else if (how == QStringLiteral("shortcut")) {
            QTest::keyClick(f.window.get(), Qt::Key_S, Qt::ControlModifier);
        } else {
            f.Trigger("table");
            auto* table = f.window->findChild<QMainWindow*>();
            QVERIFY(table);
            QAction* save = table->findChild<QAction*>(QStringLiteral("tableSave"));
            QVERIFY(save && save->isEnabled());
            save->trigger();
        }

        QVERIFY(ReadFileBytes(path) == expected);
        QVERIFY(!f.session->IsModified());
    }

    void aBlockTooSmallForTheRecordIsNeitherLoadedNorWritten()
    {
        EditorFixture f;
        const auto path = f.WriteDatabase("vehicles.bin", {MakeCar("GOOD", 1, 4381, 1), MakeCar("SHORT", 1, 1000, 2)});
        f.Open(path);
        f.ClickRow(1);
        QCOMPARE(f.interaction.errors.size(), std::size_t{1});  // the load says why
        const Bytes before = ReadFileBytes(path);
        f.Click(f.button("Command1"));
        // The list keeps the error from loading, so two means that Save added one of its own.
        QCOMPARE(f.interaction.errors.size(), std::size_t{2});
        QVERIFY(ReadFileBytes(path) == before);
        QCOMPARE(f.interaction.beeps, 0);
    }
};

QTEST_MAIN(SaveTest)
#include "save_test.moc"
