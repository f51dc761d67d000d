#include "car_choice_dialog.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace tavo::ui {

CarChoiceDialog::CarChoiceDialog(const QString& title, const QStringList& cars, std::vector<bool> hasSecond,
                                 int current, QWidget* parent)
    : QDialog(parent), hasSecond_(std::move(hasSecond))
{
    setObjectName(QStringLiteral("CarChoiceDialog"));
    setWindowTitle(title);
    auto* layout = new QVBoxLayout(this);
    list_ = new QListWidget(this);
    list_->setObjectName(QStringLiteral("cars"));
    for (qsizetype k = 0; k < cars.size(); ++k)
        list_->addItem(QString::number(k + 1) + QStringLiteral(". ") + cars.at(k));
    layout->addWidget(list_);

    auto* choice = new QHBoxLayout;
    choice->addWidget(new QLabel(QStringLiteral("Характеристика:"), this));
    first_ = new QRadioButton(QStringLiteral("&1"), this);
    second_ = new QRadioButton(QStringLiteral("&2"), this);
    first_->setChecked(true);
    choice->addWidget(first_);
    choice->addWidget(second_);
    choice->addStretch();
    layout->addLayout(choice);

    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton(QStringLiteral("Сравнить"), QDialogButtonBox::AcceptRole);
    buttons->addButton(QStringLiteral("Отмена"), QDialogButtonBox::RejectRole);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(list_, &QListWidget::itemDoubleClicked, this, &QDialog::accept);
    connect(list_, &QListWidget::currentRowChanged, this, &CarChoiceDialog::RowChanged);
    list_->setCurrentRow(std::max(current, 0));
    RowChanged(list_->currentRow());
    resize(320, 420);
}

void CarChoiceDialog::RowChanged(int row)
{
    const bool two = row >= 0 && static_cast<std::size_t>(row) < hasSecond_.size() && hasSecond_[row];
    second_->setEnabled(two);
    if (!two)
        first_->setChecked(true);
}

CarChoiceAnswer CarChoiceDialog::answer() const
{
    return CarChoiceAnswer{list_->currentRow(), second_->isChecked()};
}

} // namespace tavo::ui
