// SPDX-License-Identifier: GPL-3.0-or-later
// The editor window on the offscreen platform, with a database of 32 767 cars
// (the most the Int16 car count holds):
//   selectCar       - a click on another car: load, decode, page refresh of 17 rows;
//   selectCarPainted- the same and the event loop's repaint of what changed;
//   scrollOneRow    - the scroll bar moved by one row: commit and page refresh;
//   saveCharacteristic - Save of the shown characteristic: check, write, reload;
//   selectCarWithEdits - a click on another car while 1 000 cars have edits;
//   saveEditsOfManyCars - Save of edits on 1 000 cars in one rewrite;
//   copyAndSyncFloor - cp of the file and sync of the copy: what a rewrite cannot beat;
//   openDatabase    - the open command: index scan, List1 filled, car 0 shown;
//   fillList1       - List1 given 32 767 names and laid out and painted again;
//   typeWithChart   - a typed change redrawn in the engine and gearbox charts;
//   startToFirstWindow - a fresh process of this program from its start until
//                    the main window is shown and exposed (see FirstWindowMain);
//   openTable       - «Таблица всех машин» (Ctrl+T) opened and painted, 32 767 cars;
//   scrollTableScreen - the table scrolled by a screenful and painted: data() for its cells;
//   sortTable       - the table sorted by a parameter's column, the other way each time;
//   sortTableFromFile - the same just after the file was opened, while its bytes
//                    are still being read in the background: the records read from the file;
//   filterTable     - the filter box's «Вес > 1500» applied to every row, then cleared;
//   setManyCells    - 10 000 cells of one column set as one step, the table open;
//   tableMemory     - what the open table, scrolled through and sorted, adds to the
//                    program's resident memory.
//   documentMemory  - what a document of its own adds to the program's resident
//                    memory once the file's ranges are read: with no edits, and
//                    with edits on 100 and on 1 000 cars.
#include "bench/bench_database.h"

#include "core/record/parameter_table.h"
#include "tests/support/temp_dir.h"
#include "ui/common/application.h"
#include "ui/common/preferences.h"
#include "ui/dialogs/user_interaction.h"
#include "ui/document/cars_document.h"
#include "ui/page/car_list.h"
#include "ui/table/cars_table_model.h"
#include "ui/table/cars_table_sort.h"
#include "ui/table/cars_table_window.h"
#include "ui/table/frozen_table_view.h"
#include "ui/window/form1.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QElapsedTimer>
#include <QProcess>
#include <QPushButton>
#include <QScrollBar>
#include <QUndoStack>
#include <QtTest>

#include <algorithm>
#include <cstdio>
#include <malloc.h>
#include <fstream>
#include <cstring>
#include <memory>
#include <vector>

namespace tavo::bench {

namespace {

const char* const FirstWindowArgument = "--first-window";

// Answers the open dialog with the generated database; nothing else is asked.
class BenchInteraction final : public ui::UserInteraction {
public:
    QString database;
    std::optional<QString> OpenFile(const ui::FileDialogSpec&) override { return database; }
    std::optional<QString> SaveFile(const ui::FileDialogSpec&) override { return std::nullopt; }
    void Warn(const QString&) override {}
    void ShowError(const QString& text) override { qWarning("error shown: %s", qUtf8Printable(text)); }
    void Inform(const QString&) override {}
    ui::SaveAnswer AskToSave(const QString&) override { return ui::SaveAnswer::Cancel; }
    bool Confirm(const QString&) override { return false; }
    ui::RevertAnswer AskWhichToRevert(const QString&) override { return ui::RevertAnswer::Cancel; }
    ui::ChangedFileAnswer AskAboutChangedFile(const QString&, bool) override { return ui::ChangedFileAnswer::Cancel; }
    std::optional<std::vector<bool>> ChooseBothChanged(const QString&,
                                                       const std::vector<ui::BothChangedField>&) override
    {
        return std::nullopt;
    }
    std::optional<ui::CarChoiceAnswer> ChooseCar(const QString&, const QString&, const QStringList&,
                                                 const std::vector<bool>&, int) override
    {
        return std::nullopt;
    }
    void Beep() override { ++beeps; }
    int beeps = 0;
};

// What app/main.cpp does, then quits as soon as the window is on the screen.
int FirstWindowMain(int argc, char** argv)
{
    QApplication app(argc, argv);
    ui::PrepareApplication(app);
    ui::QtUserInteraction interaction;
    ui::CarsDocument session(DefaultFileSystem(),
                              PathFromUtf8(QCoreApplication::applicationDirPath().toStdString()));
    const std::unique_ptr<ui::Preferences> preferences = ui::Preferences::ForProgram();
    ui::Form1 window(session, interaction, *preferences);
    window.show();
    if (!QTest::qWaitForWindowExposed(&window))
        return 1;
    std::puts("shown");
    std::fflush(stdout);
    return 0;
}

} // namespace

class WindowBench : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        const auto database = folder_ / "vehicles.bin";
        QVERIFY(WriteGeneratedDatabase(database, MostCars));
        interaction_.database = QString::fromStdString(PathToUtf8(database));
        session_ = std::make_unique<ui::CarsDocument>(DefaultFileSystem(), folder_.path());
        preferences_ = std::make_unique<ui::Preferences>(QString::fromStdString(PathToUtf8(folder_ / "tavo.ini")));
        window_ = std::make_unique<ui::Form1>(*session_, interaction_, *preferences_);
        window_->show();
        QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
        Open();
        list1_ = window_->findChild<ui::CarList*>(QStringLiteral("List1"));
        vscroll1_ = window_->findChild<QScrollBar*>(QStringLiteral("VScroll1"));
        QVERIFY(list1_ && vscroll1_);
        QCOMPARE(list1_->count(), MostCars);
        QCOMPARE(list1_->currentRow(), 0);
        WaitForRanges();
    }

    void cleanupTestCase()
    {
        window_.reset();
        session_.reset();
    }

    // Alternates between two cars in the middle of the list, so that every
    // iteration really changes the selection.
    void selectCar()
    {
        int row = MostCars / 2;
        QBENCHMARK {
            row = row == MostCars / 2 ? MostCars / 2 + 2 : MostCars / 2;
            list1_->setCurrentRow(row);
        }
        QCOMPARE(session_->currentCar(), row);
    }

    void selectCarPainted()
    {
        int row = MostCars / 2;
        QBENCHMARK {
            row = row == MostCars / 2 ? MostCars / 2 + 2 : MostCars / 2;
            list1_->setCurrentRow(row);
            QCoreApplication::processEvents();
        }
        QCOMPARE(session_->currentCar(), row);
    }

    void scrollOneRow()
    {
        int top = 10;
        QBENCHMARK {
            top = top == 10 ? 11 : 10;
            vscroll1_->setValue(top);
        }
        QCOMPARE(window_->page().shownTop(), top);
    }

    // Save of the shown characteristic, unchanged, so that every click writes
    // the same bytes: the check, the write and the reload.
    void saveCharacteristic()
    {
        auto* command1 = window_->findChild<QPushButton*>(QStringLiteral("Command1"));
        QVERIFY(command1);
        const int beeps = interaction_.beeps;
        QBENCHMARK {
            command1->click();
        }
        QVERIFY(interaction_.beeps > beeps);  // every save got through the check
    }

    // 1 000 cars spread over the list carry an edit of their first row: the
    // click on another car keeps the page's edits and takes the next car's.
    void selectCarWithEdits()
    {
        EditManyCars(1);
        int row = EditedCar(500);
        QBENCHMARK {
            row = row == EditedCar(500) ? EditedCar(500) + 1 : EditedCar(500);
            list1_->setCurrentRow(row);
        }
        QCOMPARE(session_->currentCar(), row);
        QCOMPARE(session_->ChangedCarCount(), std::size_t(EditedCars));
        session_->RevertAll(true);
    }

    // Save of edits on 1 000 cars: the values checked over their records, one
    // crash-safe rewrite of the whole file, the page read again. Each round
    // types new values first (not timed); the median of five Saves.
    void saveEditsOfManyCars()
    {
        std::vector<double> times;
        for (int round = 0; round < Rounds; ++round) {
            EditManyCars(round + 2);
            WaitForRanges();
            QElapsedTimer timer;
            timer.start();
            const Result<ui::SaveResult> saved = session_->Save();
            times.push_back(static_cast<double>(timer.nsecsElapsed()) / 1e6);
            QVERIFY(saved && saved->written && saved->refused.empty());
            QVERIFY(!session_->IsModified());
        }
        std::sort(times.begin(), times.end());
        QTest::setBenchmarkResult(times[Rounds / 2], QTest::WalltimeMilliseconds);
    }

    // The floor of any rewrite of the file: `cp` to a new file and `sync` of it.
    void copyAndSyncFloor()
    {
        const QString from = interaction_.database;
        const QString to = QString::fromStdString(PathToUtf8(folder_ / "copy.bin"));
        std::vector<double> times;
        for (int round = 0; round < Rounds; ++round) {
            QElapsedTimer timer;
            timer.start();
            QCOMPARE(QProcess::execute(QStringLiteral("sh"), {QStringLiteral("-c"), QStringLiteral("cp \"$0\" \"$1\" && sync \"$1\""), from, to}), 0);
            times.push_back(static_cast<double>(timer.nsecsElapsed()) / 1e6);
        }
        std::sort(times.begin(), times.end());
        QTest::setBenchmarkResult(times[Rounds / 2], QTest::WalltimeMilliseconds);
    }

    // One typed change of PowerBandKwMax on a 10-gear characteristic with the
    // engine and gearbox panel shown: the report computed and both charts
    // drawn again. The target is a frame, 16 ms.
    void typeWithChart()
    {
        QAction* chart = window_->findChild<QAction*>(QStringLiteral("chart"));
        QVERIFY(chart);
        if (!chart->isChecked())
            chart->trigger();
        auto* panel = window_->findChild<QWidget*>(QStringLiteral("EnginePanel"));
        QVERIFY(panel && panel->isVisible());
        session_->EditValue(parameter::GearCount, "10");
        for (int gear = 1; gear <= ForwardGearCount; ++gear)
            session_->EditValue(*GearParameter(gear, GearRole::Ratio), std::to_string(4.0 - 0.3 * gear));
        int kw = 100;
        QBENCHMARK {
            kw = kw == 100 ? 101 : 100;
            session_->SetPendingText(parameter::PowerBandKw, std::to_string(kw));
            QCoreApplication::processEvents();  // the charts' scenes take their new curves
            panel->repaint();
        }
        session_->DiscardPending();
        session_->RevertAll();
        chart->trigger();
    }

    void openDatabase()
    {
        QBENCHMARK {
            Open();
        }
        QCOMPARE(list1_->count(), MostCars);
    }

    void fillList1()
    {
        const QStringList names = list1_->texts();
        QBENCHMARK {
            list1_->fill(names);
            list1_->repaint();
        }
        QCOMPARE(list1_->count(), MostCars);
        Open();  // the list selects nothing after a fill; give it its car back
    }

    // Each round closes the table (its window is deleted) and opens it anew.
    void openTable()
    {
        std::vector<double> times;
        for (int round = 0; round < Rounds; ++round) {
            CloseTable();
            QElapsedTimer timer;
            timer.start();
            ui::CarsTableWindow& table = OpenTable();
            table.repaint();
            times.push_back(static_cast<double>(timer.nsecsElapsed()) / 1e6);
            QCOMPARE(table.model().rowCount(), TableRows());
        }
        std::sort(times.begin(), times.end());
        QTest::setBenchmarkResult(times[Rounds / 2], QTest::WalltimeMilliseconds);
    }

    void scrollTableScreen()
    {
        ui::CarsTableWindow& table = OpenTable();
        table.resize(1600, 900);
        QScrollBar& bar = *table.view().verticalScrollBar();
        bar.setValue(bar.maximum() / 2);
        QCoreApplication::processEvents();
        const int middle = bar.value();
        QVERIFY(middle > 0);
        QBENCHMARK {
            bar.setValue(bar.value() == middle ? middle + bar.pageStep() : middle);
            table.view().viewport()->repaint();
        }
    }

    void sortTable()
    {
        ui::CarsTableWindow& table = OpenTable();
        const int column = ui::CarsTableModel::ColumnOf(1);
        Qt::SortOrder order = Qt::AscendingOrder;
        QBENCHMARK {
            order = order == Qt::AscendingOrder ? Qt::DescendingOrder : Qt::AscendingOrder;
            table.view().sortByColumn(column, order);
        }
        table.view().sortByColumn(ui::CarsTableModel::PositionColumn, Qt::AscendingOrder);
    }

    void sortTableFromFile()
    {
        std::vector<double> times;
        for (int round = 0; round < Rounds; ++round) {
            Open();
            ui::CarsTableWindow& table = OpenTable();
            QVERIFY(!session_->KeepsReadContent());
            QElapsedTimer timer;
            timer.start();
            table.view().sortByColumn(ui::CarsTableModel::ColumnOf(1), Qt::AscendingOrder);
            times.push_back(static_cast<double>(timer.nsecsElapsed()) / 1e6);
            table.view().sortByColumn(ui::CarsTableModel::PositionColumn, Qt::AscendingOrder);
        }
        WaitForRanges();
        std::sort(times.begin(), times.end());
        QTest::setBenchmarkResult(times[Rounds / 2], QTest::WalltimeMilliseconds);
    }

    void filterTable()
    {
        ui::CarsTableWindow& table = OpenTable();
        bool filtered = false;
        QBENCHMARK {
            filtered = !filtered;
            table.filterBox().setText(filtered ? QStringLiteral("Вес > 1500") : QString());
            table.ApplyFilter();
        }
        table.filterBox().clear();
        table.ApplyFilter();
        QCOMPARE(table.sorted().rowCount(), TableRows());
    }

    // The weights of 10 000 cars as one step, as «Изменить выделенные…» or a paste sets them.
    void setManyCells()
    {
        ui::CarsTableWindow& table = OpenTable();
        constexpr int Cells = 10000;
        int weight = 1000;
        QBENCHMARK {
            weight = weight == 1000 ? 1001 : 1000;
            std::vector<std::pair<FieldKey, std::optional<std::string>>> texts;
            texts.reserve(Cells);
            for (int car = 0; car < Cells; ++car)
                texts.emplace_back(FieldKey{static_cast<std::size_t>(car) * 3, CharacteristicChoice::First, 0},
                                   std::to_string(weight));
            table.model().SetTexts(QStringLiteral("изменить выделенные"), texts);
        }
        QCOMPARE(session_->ChangedFieldCount(), std::size_t{Cells});
        session_->RevertAll(true);
        session_->undoStack().clear();
    }

    void tableMemory()
    {
        CloseTable();
        const double before = ResidentBytes();
        ui::CarsTableWindow& table = OpenTable();
        table.resize(1600, 900);
        QCoreApplication::processEvents();
        QScrollBar& bar = *table.view().verticalScrollBar();
        for (int value = 0; value <= bar.maximum(); value += bar.pageStep() * 8) {
            bar.setValue(value);
            table.view().viewport()->repaint();
        }
        table.view().sortByColumn(ui::CarsTableModel::ColumnOf(1), Qt::AscendingOrder);
        table.view().sortByColumn(ui::CarsTableModel::NameColumn, Qt::AscendingOrder);
        const double after = ResidentBytes();
        qInfo("resident memory: %.0f MB before the table, %.0f MB with it", before / 1e6, after / 1e6);
        QTest::setBenchmarkResult(after - before, QTest::BytesAllocated);
        table.view().sortByColumn(ui::CarsTableModel::PositionColumn, Qt::AscendingOrder);
    }

    // QBENCHMARK would time the child's exit too: the median of seven starts,
    // each timed until the child reports its window shown, is reported instead.
    void startToFirstWindow()
    {
        constexpr int Starts = 7;
        std::vector<double> times;
        for (int i = 0; i < Starts; ++i) {
            QProcess child;
            QElapsedTimer timer;
            timer.start();
            child.start(QCoreApplication::applicationFilePath(), {QString::fromLatin1(FirstWindowArgument)});
            QByteArray output;
            while (!output.contains("shown") && child.waitForReadyRead(30000))
                output += child.readAllStandardOutput();
            times.push_back(static_cast<double>(timer.nsecsElapsed()) / 1e6);
            QVERIFY(output.contains("shown"));
            QVERIFY(child.waitForFinished(30000));
            QCOMPARE(child.exitCode(), 0);
        }
        std::sort(times.begin(), times.end());
        QTest::setBenchmarkResult(times[Starts / 2], QTest::WalltimeMilliseconds);
    }

    void documentMemory_data()
    {
        QTest::addColumn<int>("cars");
        QTest::newRow("no edits") << 0;
        QTest::newRow("edits on 100 cars") << 100;
        QTest::newRow("edits on 1000 cars") << 1000;
        QTest::newRow("edits on every car") << MostCars;
    }

    // Each row a document of its own over the file, beside the window's: the
    // memory it takes once the background reading has read the file, and
    // with the first row of `cars` cars typed, as the page would have it.
    void documentMemory()
    {
        QFETCH(int, cars);
        ::malloc_trim(0);  // freed memory given back, before and after: what is counted is in use
        const double before = ResidentBytes();
        const double heapBefore = HeapInUse();
        {
            ui::CarsDocument document(DefaultFileSystem(), folder_.path());
            QVERIFY(document.Open(PathFromUtf8(interaction_.database.toStdString())).ok());
            QTRY_VERIFY_WITH_TIMEOUT(document.rangesState() == ui::RangesReader::State::Read, 60000);
            QVERIFY(document.KeepsReadContent());
            for (int k = 0; k < cars; ++k) {
                QVERIFY(document.SelectCar(k * (MostCars / cars)).ok());
                document.EditValue(0, "1234");
            }
            QVERIFY(document.SelectCar(0).ok());
            QCOMPARE(document.ChangedCarCount(), std::size_t(cars));
            ::malloc_trim(0);  // what the reading used and freed is not the document's
            const double after = ResidentBytes();
            // Small allocations fill the holes earlier ones left in resident
            // pages: the heap in use shows the edits where the pages do not.
            qInfo("resident memory: %.1f MB before the document, %.1f MB with it; heap in use %+.2f MB (the file: %.0f MB)",
                  before / 1e6, after / 1e6, (HeapInUse() - heapBefore) / 1e6,
                  static_cast<double>(std::filesystem::file_size(folder_ / "vehicles.bin")) / 1e6);
            QTest::setBenchmarkResult(after - before, QTest::BytesAllocated);
        }
    }

private:
    static constexpr int EditedCars = 1000;
    static constexpr int Rounds = 5;
    static int EditedCar(int k) { return k * (MostCars / EditedCars); }

    // Row 1 of every edited car typed, as the page would have it; then car 0 on the page.
    void EditManyCars(int round)
    {
        for (int k = 0; k < EditedCars; ++k) {
            QVERIFY(session_->SelectCar(EditedCar(k)).ok());
            session_->EditValue(0, std::to_string(1000 + round));
        }
        QVERIFY(session_->SelectCar(0).ok());
    }

    // The ranges are read in the background after every open and write; a
    // benchmark that ran beside that reading would time the reading too.
    void WaitForRanges()
    {
        QTRY_VERIFY_WITH_TIMEOUT(session_->rangesState() != ui::RangesReader::State::Reading, 60000);
    }

    int TableRows() const
    {
        int rows = 0;
        for (const CarEntry& car : session_->carIndex().cars)
            rows += car.typeAtScan == TwoCharacteristics ? 2 : 1;
        return rows;
    }

    ui::CarsTableWindow& OpenTable()
    {
        auto* table = window_->findChild<QAction*>(QStringLiteral("table"));
        [&] { QVERIFY(table); }();
        table->trigger();
        auto* opened = window_->findChild<ui::CarsTableWindow*>(QStringLiteral("carsTable"));
        [&] { QVERIFY(QTest::qWaitForWindowExposed(opened)); }();
        return *opened;
    }

    void CloseTable()
    {
        if (auto* table = window_->findChild<ui::CarsTableWindow*>(QStringLiteral("carsTable"))) {
            table->close();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }

    // The program's resident memory, from /proc (Linux).
    static double ResidentBytes()
    {
        std::ifstream statm("/proc/self/statm");
        double pages = 0;
        double resident = 0;
        statm >> pages >> resident;
        return resident * 4096.0;
    }

    // The bytes malloc has handed out and not taken back, of the window's
    // thread's heap and of every large block (glibc).
    static double HeapInUse()
    {
        const struct mallinfo2 info = ::mallinfo2();
        return static_cast<double>(info.uordblks + info.hblkhd);
    }

    void Open()
    {
        auto* opp2 = window_->findChild<QAction*>(QStringLiteral("opp2"));
        QVERIFY(opp2);
        opp2->trigger();
    }

    testing::TempDir folder_;
    BenchInteraction interaction_;
    std::unique_ptr<ui::CarsDocument> session_;
    std::unique_ptr<ui::Preferences> preferences_;
    std::unique_ptr<ui::Form1> window_;
    ui::CarList* list1_ = nullptr;
    QScrollBar* vscroll1_ = nullptr;
};

} // namespace tavo::bench

int main(int argc, char** argv)
{
    if (argc == 2 && std::strcmp(argv[1], tavo::bench::FirstWindowArgument) == 0)
        return tavo::bench::FirstWindowMain(argc, argv);
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    tavo::ui::PrepareApplication(app);
    tavo::bench::WindowBench bench;
    return QTest::qExec(&bench, argc, argv);
}

#include "window_bench.moc"
