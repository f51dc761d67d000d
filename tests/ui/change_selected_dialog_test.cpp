// SPDX-License-Identifier: GPL-3.0-or-later
// «Изменить выделенные…»: the choice, the value box and what the dialog returns.
#include "ui/table/change_selected_dialog.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

using namespace tavo;
using namespace tavo::ui;

class ChangeSelectedDialogTest : public QObject {
    Q_OBJECT

private slots:
    void offersTheThreeOperationsInRussian()
    {
        ChangeSelectedDialog dialog;
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Изменить выделенные"));
        QCOMPARE(dialog.findChild<QRadioButton*>(QStringLiteral("set"))->text(), QStringLiteral("&Установить"));
        QCOMPARE(dialog.findChild<QRadioButton*>(QStringLiteral("add"))->text(), QStringLiteral("&Прибавить"));
        QCOMPARE(dialog.findChild<QRadioButton*>(QStringLiteral("multiply"))->text(), QStringLiteral("У&множить на"));
        QCOMPARE(dialog.findChild<QPushButton*>(QStringLiteral("ok"))->text(), QStringLiteral("ОК"));
        QCOMPARE(dialog.findChild<QPushButton*>(QStringLiteral("cancel"))->text(), QStringLiteral("Отмена"));
        QVERIFY(dialog.findChild<QRadioButton*>(QStringLiteral("set"))->isChecked());
    }

    void givesTheOperationChosenWithItsValue_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("change");
        QTest::addColumn<double>("value");
        QTest::newRow("set, decimal comma") << QStringLiteral("set") << QStringLiteral("1,5") << int(NumberChange::Set) << 1.5;
        QTest::newRow("add, negative") << QStringLiteral("add") << QStringLiteral("-20") << int(NumberChange::Add) << -20.0;
        QTest::newRow("multiply, decimal point") << QStringLiteral("multiply") << QStringLiteral("1.1")
                                                 << int(NumberChange::Multiply) << 1.1;
    }

    void givesTheOperationChosenWithItsValue()
    {
        QFETCH(QString, button);
        QFETCH(QString, typed);
        QFETCH(int, change);
        QFETCH(double, value);
        ChangeSelectedDialog dialog;
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        dialog.findChild<QRadioButton*>(button)->click();
        QTest::keyClicks(dialog.findChild<QLineEdit*>(QStringLiteral("value")), typed);
        QVERIFY(dialog.findChild<QPushButton*>(QStringLiteral("ok"))->isEnabled());
        dialog.findChild<QPushButton*>(QStringLiteral("ok"))->click();
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        const std::optional<NumberOperation> operation = dialog.operation();
        QVERIFY(operation);
        QCOMPARE(int(operation->change), change);
        QCOMPARE(operation->value, value);
        QCOMPARE(QString::fromStdString(operation->text), typed);
    }

    void aValueThatIsNoNumberKeepsOkOffAndSaysWhy()
    {
        ChangeSelectedDialog dialog;
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        auto* ok = dialog.findChild<QPushButton*>(QStringLiteral("ok"));
        auto* problem = dialog.findChild<QLabel*>(QStringLiteral("problem"));
        QVERIFY(!ok->isEnabled());  // nothing typed yet
        QVERIFY(problem->isHidden());
        QTest::keyClicks(dialog.findChild<QLineEdit*>(QStringLiteral("value")), QStringLiteral("1,1,1"));
        QVERIFY(!ok->isEnabled());
        QVERIFY(!problem->isHidden());
        QCOMPARE(problem->text(), QStringLiteral("«1,1,1» не число: введите число, например 1,1."));
        QTest::keyClick(dialog.findChild<QLineEdit*>(QStringLiteral("value")), Qt::Key_Return);
        QVERIFY(dialog.isVisible());  // Return does not accept it
        QVERIFY(!dialog.operation());
    }

    void askReturnsTheOperationOnOkAndNothingOnCancel()
    {
        QTimer::singleShot(0, this, [] {
            auto* dialog = qobject_cast<ChangeSelectedDialog*>(QApplication::activeModalWidget());
            QVERIFY(dialog);
            dialog->findChild<QRadioButton*>(QStringLiteral("multiply"))->click();
            QTest::keyClicks(dialog->findChild<QLineEdit*>(QStringLiteral("value")), QStringLiteral("1,1"));
            QTest::keyClick(dialog->findChild<QLineEdit*>(QStringLiteral("value")), Qt::Key_Return);
        });
        const std::optional<NumberOperation> chosen = ChangeSelectedDialog::Ask(nullptr);
        QVERIFY(chosen);
        QCOMPARE(int(chosen->change), int(NumberChange::Multiply));
        QCOMPARE(chosen->value, 1.1);

        QTimer::singleShot(0, this, [] {
            auto* dialog = qobject_cast<ChangeSelectedDialog*>(QApplication::activeModalWidget());
            QVERIFY(dialog);
            QTest::keyClicks(dialog->findChild<QLineEdit*>(QStringLiteral("value")), QStringLiteral("5"));
            QTest::keyClick(dialog, Qt::Key_Escape);
        });
        QVERIFY(!ChangeSelectedDialog::Ask(nullptr));
    }
};

QTEST_MAIN(ChangeSelectedDialogTest)
#include "change_selected_dialog_test.moc"
