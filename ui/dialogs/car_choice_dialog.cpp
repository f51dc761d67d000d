// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/dialogs/car_choice_dialog.h"

#include <QDialogButtonBox>
#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace tavo::ui {
inline namespace dialogs {

CarChoiceDialog::CarChoiceDialog(const QString& title, const QString& acceptText, const QStringList& cars,
                                 std::vector<bool> hasSecond, int current, QWidget* parent)
    : QDialog(parent), hasSecond_(std::move(hasSecond))
{
    setObjectName(QStringLiteral("CarChoiceDialog"));
    setWindowTitle(title);
    auto* layout = new QVBoxLayout(this);
    filter_ = new QLineEdit(this);
    filter_->setObjectName(QStringLiteral("filter"));
    filter_->setPlaceholderText(tr("Фильтр: часть имени или номер"));
    filter_->setClearButtonEnabled(true);
    filter_->installEventFilter(this);
    layout->addWidget(filter_);
    list_ = new QListWidget(this);
    list_->setObjectName(QStringLiteral("cars"));
    list_->setUniformItemSizes(true);
    for (qsizetype k = 0; k < cars.size(); ++k) {
        auto* item = new QListWidgetItem(QString::number(k + 1) + QStringLiteral(". ") + cars.at(k), list_);
        item->setData(Qt::UserRole, static_cast<int>(k));
    }
    layout->addWidget(list_);

    auto* choice = new QHBoxLayout;
    choice->addWidget(new QLabel(tr("Характеристика:"), this));
    first_ = new QRadioButton(QStringLiteral("&1"), this);
    second_ = new QRadioButton(QStringLiteral("&2"), this);
    first_->setChecked(true);
    choice->addWidget(first_);
    choice->addWidget(second_);
    choice->addStretch();
    layout->addLayout(choice);

    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton(acceptText, QDialogButtonBox::AcceptRole);
    buttons->addButton(tr("Отмена"), QDialogButtonBox::RejectRole);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, [this] {
        if (list_->currentItem() != nullptr && !list_->currentItem()->isHidden())
            accept();
    });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(list_, &QListWidget::itemDoubleClicked, this, &QDialog::accept);
    connect(list_, &QListWidget::currentRowChanged, this, &CarChoiceDialog::RowChanged);
    connect(filter_, &QLineEdit::textChanged, this, &CarChoiceDialog::Filter);
    list_->setCurrentRow(std::max(current, 0));
    RowChanged();
    filter_->setFocus();
    resize(320, 420);
}

bool CarChoiceDialog::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == filter_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Down || key == Qt::Key_Up || key == Qt::Key_PageDown || key == Qt::Key_PageUp) {
            list_->setFocus();
            QApplication::sendEvent(list_, event);
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// The cars whose number or name holds the text, letter case ignored; the first
// of them becomes the current one when the current one is filtered out.
void CarChoiceDialog::Filter(const QString& text)
{
    const QString needle = text.trimmed();
    QListWidgetItem* firstShown = nullptr;
    for (int row = 0; row < list_->count(); ++row) {
        QListWidgetItem* item = list_->item(row);
        const bool shown = needle.isEmpty() || item->text().contains(needle, Qt::CaseInsensitive);
        item->setHidden(!shown);
        if (shown && firstShown == nullptr)
            firstShown = item;
    }
    if (list_->currentItem() == nullptr || list_->currentItem()->isHidden())
        list_->setCurrentItem(firstShown);
}

int CarChoiceDialog::CarOfRow(int row) const
{
    const QListWidgetItem* item = list_->item(row);
    return item != nullptr ? item->data(Qt::UserRole).toInt() : -1;
}

void CarChoiceDialog::RowChanged()
{
    const int car = CarOfRow(list_->currentRow());
    const bool two = car >= 0 && static_cast<std::size_t>(car) < hasSecond_.size() && hasSecond_[static_cast<std::size_t>(car)];
    second_->setEnabled(two);
    if (!two)
        first_->setChecked(true);
}

CarChoiceAnswer CarChoiceDialog::answer() const
{
    return CarChoiceAnswer{CarOfRow(list_->currentRow()), second_->isChecked()};
}

} // namespace dialogs
} // namespace tavo::ui
