// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/table/change_selected_dialog.h"

#include "core/messages/grid_message.h"

#include <QButtonGroup>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace tavo::ui {
inline namespace table {

ChangeSelectedDialog::ChangeSelectedDialog(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("ChangeSelectedDialog"));
    setWindowTitle(tr("Изменить выделенные"));
    auto* layout = new QVBoxLayout(this);

    set_ = new QRadioButton(tr("&Установить"), this);
    set_->setObjectName(QStringLiteral("set"));
    add_ = new QRadioButton(tr("&Прибавить"), this);
    add_->setObjectName(QStringLiteral("add"));
    multiply_ = new QRadioButton(tr("У&множить на"), this);
    multiply_->setObjectName(QStringLiteral("multiply"));
    auto* group = new QButtonGroup(this);
    for (QRadioButton* button : {set_, add_, multiply_}) {
        group->addButton(button);
        layout->addWidget(button);
    }
    set_->setChecked(true);

    auto* form = new QFormLayout;
    value_ = new QLineEdit(this);
    value_->setObjectName(QStringLiteral("value"));
    value_->setPlaceholderText(tr("например 1,1"));
    form->addRow(tr("&Значение:"), value_);
    layout->addLayout(form);

    problem_ = new QLabel(this);
    problem_->setObjectName(QStringLiteral("problem"));
    problem_->setWordWrap(true);
    layout->addWidget(problem_);

    auto* note = new QLabel(tr("Числа записываются так, как их показывает страница; текстовые параметры не меняются."),
                            this);
    note->setWordWrap(true);
    layout->addWidget(note);

    buttons_ = new QDialogButtonBox(this);
    QPushButton* ok = buttons_->addButton(tr("ОК"), QDialogButtonBox::AcceptRole);
    ok->setObjectName(QStringLiteral("ok"));
    ok->setDefault(true);
    buttons_->addButton(tr("Отмена"), QDialogButtonBox::RejectRole)->setObjectName(QStringLiteral("cancel"));
    layout->addWidget(buttons_);
    connect(buttons_, &QDialogButtonBox::accepted, this, [this] {
        if (operation())
            accept();
    });
    connect(buttons_, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(value_, &QLineEdit::textChanged, this, &ChangeSelectedDialog::ValueChanged);
    ValueChanged();
    value_->setFocus();
    // Wide enough for the title and the note on two lines, whatever the font.
    setMinimumWidth(fontMetrics().averageCharWidth() * 48);
}

NumberChange ChangeSelectedDialog::change() const
{
    if (add_->isChecked())
        return NumberChange::Add;
    if (multiply_->isChecked())
        return NumberChange::Multiply;
    return NumberChange::Set;
}

std::optional<NumberOperation> ChangeSelectedDialog::operation() const
{
    return ReadNumberOperation(change(), value_->text().toStdString());
}

// OK waits for a number; the reason is shown once something was typed.
void ChangeSelectedDialog::ValueChanged()
{
    const bool number = operation().has_value();
    buttons_->findChild<QPushButton*>(QStringLiteral("ok"))->setEnabled(number);
    const QString text = value_->text();
    problem_->setText(number || text.trimmed().isEmpty()
                          ? QString()
                          : QString::fromStdString(NotANumberOperationMessage(text.toStdString())));
    problem_->setVisible(!problem_->text().isEmpty());
}

std::optional<NumberOperation> ChangeSelectedDialog::Ask(QWidget* parent)
{
    ChangeSelectedDialog dialog(parent);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.operation();
}

} // namespace table
} // namespace tavo::ui
