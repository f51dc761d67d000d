// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/ui/editor_fixture.h"

#include "core/io/file_system.h"
#include "ui/common/design_widgets.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QStringListModel>
#include <QTest>

namespace tavo::testing {

// Runs a real main window for a test, with a scripted object standing in for the user's dialogs. A
// test queues its answers first, then triggers actions or sends mouse and key events, and reads
// the result back from the widgets, which are looked up by object name. Restart() rebuilds
// session, preferences and window over the same folder, so what was written to disk carries over.
// The destructor fails a test that leaves unexpected questions or unused answers behind.
EditorFixture::EditorFixture(const std::optional<Bytes>& labelFile)
{
    std::filesystem::create_directories(programDirectory());
    if (labelFile)
        WriteFileBytes(programDirectory() / "text.tavo", *labelFile);
    Restart();
}

void EditorFixture::Restart()
{
    window.reset();
    session.reset();
    preferences.reset();
    session = std::make_unique<ui::CarsDocument>(DefaultFileSystem(), programDirectory());
    preferences = std::make_unique<ui::Preferences>(Utf8Path(settingsFile()));
    // The window as its design has it, unless a test shows the engine panel.
    if (!std::filesystem::exists(settingsFile()))
        preferences->SetChart(false, 0);
    window = std::make_unique<ui::Form1>(*session, interaction, *preferences);
    window->show();
    window->activateWindow();
    if (!QTest::qWaitForWindowActive(window.get()))
        qWarning("the main window did not become active");
}

EditorFixture::~EditorFixture()
{
    // Destroyed before the checks, so a question asked while the window goes down still counts. A
    // test that has already failed gets no second message.
    window.reset();
    if (QTest::currentTestFailed())
        return;
    // A question the test did not expect, or an answer it counted on that was never asked for.
    if (interaction.unexpectedQuestions > 0) {
        const QString first = !interaction.saveQuestions.empty()    ? interaction.saveQuestions.front()
                              : !interaction.confirmQuestions.empty() ? interaction.confirmQuestions.front()
                                                                      : interaction.changedFileQuestions.front();
        QTest::qFail(("the window asked a question the test did not answer: " + first.toUtf8()).constData(),
                     __FILE__, __LINE__);
        return;
    }
    if (!interaction.saveAnswers.empty() || !interaction.confirmAnswers.empty() || !interaction.carAnswers.empty() ||
        !interaction.changedFileAnswers.empty()) {
        QTest::qFail("the test ends with answers to questions that were never asked", __FILE__, __LINE__);
        return;
    }
    // An answer left over is a file dialog the test counted on that never opened.
    if (!interaction.answers.empty()) {
        const QString& first = interaction.answers.front();
        // With two answers left and a cancel first, this reads "the test ends with 2 file dialog
        // answer(s) unused, the first: Cancel". An empty string is how Cancel() queues its answer.
        const QByteArray message = "the test ends with " + QByteArray::number(qsizetype(interaction.answers.size())) +
                                   " file dialog answer(s) unused, the first: " +
                                   (first.isEmpty() ? QByteArray("Cancel") : "\"" + first.toUtf8() + "\"");
        QTest::qFail(message.constData(), __FILE__, __LINE__);
    }
}

std::filesystem::path EditorFixture::WriteDatabase(const std::string& name, const std::vector<CarSpec>& cars)
{
    const std::filesystem::path path = dir / name;
    WriteFileBytes(path, BuildDatabase(cars));
    return path;
}

QString EditorFixture::Utf8Path(const std::filesystem::path& path)
{
    return QString::fromStdString(PathToUtf8(path));
}

void EditorFixture::Answer(const std::filesystem::path& path)
{
    interaction.answers.push_back(Utf8Path(path));
}

void EditorFixture::Cancel()
{
    interaction.answers.push_back(QString());
}

void EditorFixture::Open(const std::filesystem::path& database)
{
    // Queued before the trigger, because the file dialog asks for its answer while the action
    // runs.
    Answer(database);
    Trigger("opp2");
}

void EditorFixture::Trigger(const char* name)
{
    QAction* item = action(name);
    // On a missing action this records the failure and returns from this helper only; the calling
    // test runs on.
    QVERIFY2(item != nullptr, name);
    item->trigger();
}

QLineEdit* EditorFixture::nastr(int k) const
{
    // The number becomes part of the object name, so 3 looks up "nastr3". The result is null when
    // the window has no such box.
    return Find<QLineEdit>(QStringLiteral("nastr%1").arg(k));
}

QLabel* EditorFixture::label2(int k) const
{
    return Find<QLabel>(QStringLiteral("Label2_%1").arg(k));
}

QLabel* EditorFixture::nomera(int k) const
{
    return Find<QLabel>(QStringLiteral("nomera%1").arg(k));
}

QScrollBar* EditorFixture::vscroll() const
{
    return Find<QScrollBar>(QStringLiteral("VScroll1"));
}

QListView* EditorFixture::list() const
{
    return Find<QListView>(QStringLiteral("List1"));
}

QRadioButton* EditorFixture::option(int n) const
{
    return Find<QRadioButton>(QStringLiteral("Option%1").arg(n));
}

QPushButton* EditorFixture::button(const char* name) const
{
    return Find<QPushButton>(QLatin1String(name));
}

QAction* EditorFixture::action(const char* name) const
{
    return Find<QAction>(QLatin1String(name));
}

int EditorFixture::listCount() const
{
    return list()->model()->rowCount();
}

QString EditorFixture::listText(int row) const
{
    return list()->model()->index(row, 0).data().toString();
}

int EditorFixture::currentRow() const
{
    const QModelIndex current = list()->currentIndex();
    return current.isValid() ? current.row() : -1;
}

void EditorFixture::ClickRow(int row)
{
    QListView* view = list();
    const QModelIndex index = view->model()->index(row, 0);
    // A row scrolled out of view has its rectangle outside the viewport, and the click would miss
    // it.
    view->scrollTo(index);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(index).center());
}

void EditorFixture::TypeInto(int row, const QString& text)
{
    QLineEdit* box = nastr(row);
    // A box that keeps the focus gets no new GotFocus and would not arm the commit.
    if (box->hasFocus())
        Click(Find<QLineEdit>(QStringLiteral("nayt")));
    Click(box);
    box->selectAll();
    // Deleting explicitly clears the box even when the new text is empty and no key follows.
    QTest::keyClick(box, Qt::Key_Delete);
    TypeText(box, text);
}

void EditorFixture::TypeText(QWidget* widget, const QString& text)
{
    // QTest::keyClicks takes Latin-1 only; a key event carries any text.
    for (qsizetype i = 0; i < text.size(); ++i) {
        // A character outside the basic plane takes two UTF-16 units and must go in one event. For
        // a letter followed by an emoji, lengths are 1 and 2, and the index moves from 0 to 1 to
        // 3.
        const qsizetype length = text.at(i).isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, text.mid(i, length), Qt::NoModifier);
        i += length - 1;
    }
}

void EditorFixture::Click(QWidget* widget)
{
    QTest::mouseClick(widget, Qt::LeftButton);
}

QStringList EditorFixture::PageTexts() const
{
    QStringList texts;
    for (int k = 0; k < ui::PageRows; ++k)
        texts.append(nastr(k)->text());
    return texts;
}

} // namespace tavo::testing

#include "core/record/characteristic_record.h"
#include "core/text/cp1251.h"

namespace tavo::testing {

QStringList ShownValuesOf(const Bytes& block)
{
    QStringList texts;
    for (const std::string& value : ValuesOf(block))
        texts.append(QString::fromStdString(std::string(UpToFirstNul(value))));
    return texts;
}

QString EditorFixture::statusNote() const
{
    return Find<ui::StatusLine>(QStringLiteral("Label3"))->note();
}

void EditorFixture::TriggerContextItem(QLineEdit* box, const char* item)
{
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 5), box->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(box, &event);
    // The event is handled before sendEvent returns, so the menu must already be open here,
    // without having blocked in a loop of its own.
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    QVERIFY(menu != nullptr);
    auto* action = menu->findChild<QAction*>(QLatin1String(item));
    QVERIFY2(action != nullptr, item);
    // Triggering a disabled action does nothing, so without this check the test would go on as if
    // the item had run.
    QVERIFY(action->isEnabled());
    action->trigger();
    menu->close();
}

} // namespace tavo::testing
