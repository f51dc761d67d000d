// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/dialogs/merge_dialog.h"
#include "ui/common/window_problem.h"

#include "ui/common/application.h"
#include "ui/common/preferences.h"
#include "ui/common/texts.h"
#include "ui/dialogs/merge_conflicts_model.h"
#include "ui/dialogs/user_interaction.h"

#include "core/base/error.h"

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace tavo::ui {
inline namespace dialogs {

namespace {

struct FileRoleText {
    const char* label;   // with its key
    const char* dialog;  // the file dialog's title
    const char* name;    // the object name of its box
};

constexpr std::array<FileRoleText, 4> RoleTexts{{
    {QT_TRANSLATE_NOOP("tavo::ui::dialogs::MergeDialog", "О&ригинал:"),
     QT_TRANSLATE_NOOP("tavo::ui::dialogs::MergeDialog", "Оригинальный файл vehicles.bin"), "original"},
    {QT_TRANSLATE_NOOP("tavo::ui::dialogs::MergeDialog", "Мод &A:"),
     QT_TRANSLATE_NOOP("tavo::ui::dialogs::MergeDialog", "Файл vehicles.bin мода A"), "modA"},
    {QT_TRANSLATE_NOOP("tavo::ui::dialogs::MergeDialog", "Мод &B:"),
     QT_TRANSLATE_NOOP("tavo::ui::dialogs::MergeDialog", "Файл vehicles.bin мода B"), "modB"},
    {QT_TRANSLATE_NOOP("tavo::ui::dialogs::MergeDialog", "&Записать в:"),
     QT_TRANSLATE_NOOP("tavo::ui::dialogs::MergeDialog", "Записать объединённый файл vehicles.bin"), "output"},
}};

QString ItemCounts(const MergeItemCounts& counts)
{
    return QCoreApplication::translate("tavo::ui::dialogs::MergeDialog", "полей %1, вторых характеристик %2, машин %3")
        .arg(counts.fields)
        .arg(counts.secondCharacteristics)
        .arg(counts.cars);
}

std::filesystem::path PathOf(const QLineEdit* box)
{
    return PathFromUtf8(box->text().trimmed().toStdString());
}

} // namespace

MergeDialog::MergeDialog(FileSystem& fs, UserInteraction& interaction, Preferences& preferences,
                         const LabelTable& labels, const QString& openDatabase, QWidget* parent)
    : QDialog(parent), fs_(fs), interaction_(interaction), preferences_(preferences), labels_(labels)
{
    setObjectName(QStringLiteral("MergeDialog"));
    setWindowTitle(tr("Объединить моды"));
    auto* layout = new QVBoxLayout(this);
    auto* intro = new QLabel(tr("Два мода, сделанные из одного оригинала, объединяются в новый файл: "
                                "поле, изменённое одним модом, берётся из него; изменённое обоими "
                                "по-разному — конфликт, который решаете вы."),
                             this);
    intro->setWordWrap(true);
    layout->addWidget(intro);
    auto* grid = new QGridLayout;
    for (const FileRole role : {Original, ModA, ModB, Output}) {
        auto* label = new QLabel(tr(RoleTexts[role].label), this);
        files_[role] = new QLineEdit(this);
        files_[role]->setObjectName(QString::fromUtf8(RoleTexts[role].name));
        label->setBuddy(files_[role]);
        auto* browse = new QPushButton(tr("Обзор…"), this);
        browse->setObjectName(QString::fromUtf8(RoleTexts[role].name) + QStringLiteral("Browse"));
        browse->setAutoDefault(false);
        connect(browse, &QPushButton::clicked, this, [this, role] { Browse(role); });
        grid->addWidget(label, role, 0);
        grid->addWidget(files_[role], role, 1);
        grid->addWidget(browse, role, 2);
    }
    layout->addLayout(grid);
    const QStringList remembered = preferences_.mergeFiles();
    for (const FileRole role : {Original, ModA, ModB, Output})
        files_[role]->setText(remembered.value(role));
    if (files_[Original]->text().isEmpty())
        files_[Original]->setText(openDatabase);

    auto* find = new QPushButton(tr("&Найти конфликты"), this);
    find->setObjectName(QStringLiteral("findConflicts"));
    connect(find, &QPushButton::clicked, this, &MergeDialog::FindConflicts);
    layout->addWidget(find, 0, Qt::AlignLeft);

    model_ = new MergeConflictsModel(this);
    table_ = new QTableView(this);
    table_->setObjectName(QStringLiteral("conflicts"));
    table_->setModel(model_);
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->verticalHeader()->hide();
    table_->horizontalHeader()->setStretchLastSection(true);
    table_->setMinimumSize(720, 240);
    table_->setToolTip(tr("Клавиши A, B и О берут для выделенных строк версию мода A, мода B или оригинала."));
    table_->installEventFilter(this);
    layout->addWidget(table_, 1);

    auto* choices = new QHBoxLayout;
    const auto choice = [this, choices](const QString& text, const char* name, auto action) {
        auto* button = new QPushButton(text, this);
        button->setObjectName(QLatin1String(name));
        button->setAutoDefault(false);
        connect(button, &QPushButton::clicked, this, action);
        choices->addWidget(button);
    };
    choice(tr("Взять A"), "takeA", [this] { ChooseSelected(MergeSide::A); });
    choice(tr("Взять B"), "takeB", [this] { ChooseSelected(MergeSide::B); });
    choice(tr("Взять оригинал"), "takeBase", [this] { ChooseSelected(MergeSide::Base); });
    choices->addStretch();
    choice(tr("Все строки: A"), "allA", [this] { model_->ChooseAll(MergeSide::A); });
    choice(tr("Все строки: B"), "allB", [this] { model_->ChooseAll(MergeSide::B); });
    layout->addLayout(choices);

    counts_ = new QLabel(this);
    counts_->setObjectName(QStringLiteral("mergeCounts"));
    counts_->setWordWrap(true);
    counts_->setTextFormat(Qt::PlainText);
    counts_->setMinimumHeight(counts_->fontMetrics().lineSpacing() * 4);  // its four lines, before they come
    layout->addWidget(counts_);
    connect(model_, &QAbstractItemModel::dataChanged, this, [this] { counts_->setText(CountsText()); });

    auto* buttons = new QDialogButtonBox(this);
    merge_ = buttons->addButton(tr("&Объединить"), QDialogButtonBox::AcceptRole);
    merge_->setObjectName(QStringLiteral("merge"));
    QPushButton* close = buttons->addButton(tr("Закрыть"), QDialogButtonBox::RejectRole);
    close->setObjectName(QStringLiteral("close"));
    connect(merge_, &QPushButton::clicked, this, &MergeDialog::Merge);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
}

bool MergeDialog::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == table_ && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const QString text = key->text().toUpper();
        // The Cyrillic letters on the same keys choose too (А, В, О), without a switch of the keyboard.
        const auto is = [&text](const char* latin, char16_t cyrillic) {
            return text == QLatin1String(latin) || text == QString(QChar(cyrillic));
        };
        const std::optional<MergeSide> side = is("A", u'\u0410')   ? MergeSide::A
                                              : is("B", u'\u0412') ? MergeSide::B
                                              : is("O", u'\u041E')
                                                  ? std::optional<MergeSide>(MergeSide::Base)
                                                  : std::nullopt;
        if (side && key->modifiers() == Qt::NoModifier) {
            ChooseSelected(*side);
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void MergeDialog::SetFile(FileRole role, const QString& path)
{
    files_[role]->setText(path);
}

void MergeDialog::Browse(FileRole role)
{
    const QString current = files_[role]->text().trimmed();
    FileDialogSpec spec{tr(RoleTexts[role].dialog), QStringLiteral("*.bin|vehicles.bin"),
                        QFileInfo(current).fileName(), current.isEmpty() ? QString() : QFileInfo(current).absolutePath(),
                        role != Output, false, QStringLiteral("bin")};
    // The merge asks before it replaces a file, once it knows it will write.
    const std::optional<QString> chosen = role == Output ? interaction_.SaveFile(spec) : interaction_.OpenFile(spec);
    if (chosen)
        files_[role]->setText(*chosen);
}

std::optional<MergeRequest> MergeDialog::Request(bool dryRun)
{
    for (const FileRole role : {Original, ModA, ModB, Output}) {
        if ((role != Output || !dryRun) && files_[role]->text().trimmed().isEmpty()) {
            ShowProblem(tr("Укажите файл: «%1».").arg(tr(RoleTexts[role].label).remove(u'&').chopped(1)));
            files_[role]->setFocus();
            return std::nullopt;
        }
    }
    MergeRequest request{{PathOf(files_[Original]), PathOf(files_[ModA]), PathOf(files_[ModB])}, {}, dryRun, {}, {}};
    if (!dryRun)
        request.out = PathOf(files_[Output]);
    request.choices = model_->choices();
    RememberFiles();
    return request;
}

void MergeDialog::RememberFiles()
{
    QStringList files;
    for (const QLineEdit* box : files_)
        files.append(box->text().trimmed());
    preferences_.SetMergeFiles(files);
}

bool MergeDialog::FindConflicts()
{
    const std::optional<MergeRequest> request = Request(true);
    if (!request)
        return false;
    const std::optional<MergeOutcome> outcome = Run(*request);
    if (!outcome)
        return false;
    if (model_->rowCount() > 0) {
        table_->setFocus();
        table_->selectRow(0);
    }
    return true;
}

bool MergeDialog::Merge()
{
    // The conflicts of the files as they are now: a dry run first, whose choices the write takes.
    if (!FindConflicts())
        return false;
    if (model_->Undecided() > 0) {
        interaction_.Warn(
            tr("Не решено конфликтов: %n. Выберите для каждого A, B или оригинал.", nullptr, model_->Undecided()));
        return false;
    }
    std::optional<MergeRequest> request = Request(false);
    if (!request)
        return false;
    // Writing over one of the three is refused before the question whether to replace a file.
    if (const Status output = CheckMergeOutput(*request); !output.ok()) {
        ShowProblem(FromUtf8(WindowErrorMessage(output.error())));
        return false;
    }
    const QString out = files_[Output]->text().trimmed();
    if (QFileInfo::exists(out) &&
        !interaction_.Confirm(tr("Файл «%1» уже есть. Заменить его объединёнными модами?")
                                  .arg(QFileInfo(out).fileName())))
        return false;
    const std::optional<MergeOutcome> outcome = Run(*request);
    if (!outcome)
        return false;
    if (!outcome->written) {
        // Another program changed a file since the conflicts were listed.
        interaction_.Warn(tr("Файлы изменились: появились новые конфликты. Решите их и объедините снова."));
        return false;
    }
    interaction_.Inform(tr("Моды объединены в файл «%1».\n\n%2").arg(QFileInfo(out).fileName(), CountsText()));
    accept();
    return true;
}

std::optional<MergeOutcome> MergeDialog::Run(const MergeRequest& request)
{
    Result<MergeOutcome> outcome = MergeMods(fs_, request);
    if (!outcome) {
        ShowProblem(FromUtf8(WindowErrorMessage(outcome.error())));
        return std::nullopt;
    }
    ShowOutcome(*outcome);
    return std::move(*outcome);
}

void MergeDialog::ChooseSelected(MergeSide side)
{
    QList<int> rows;
    for (const QModelIndex& index : table_->selectionModel()->selectedRows())
        rows.append(index.row());
    model_->Choose(rows, side);
    // The next undecided row is selected, so that the keyboard goes on from there.
    for (int row = rows.isEmpty() ? 0 : rows.back() + 1; row < model_->rowCount(); ++row) {
        if (model_->data(model_->index(row, MergeConflictsModel::Taken), Qt::DisplayRole).toString() ==
            tr("не решено")) {
            table_->selectRow(row);
            break;
        }
    }
    table_->setFocus();
}

void MergeDialog::ShowOutcome(const MergeOutcome& outcome)
{
    model_->SetConflicts(outcome.conflicts, labels_);
    lastCounts_ = outcome.counts;
    counts_->setText(CountsText());
}

void MergeDialog::ShowProblem(const QString& text)
{
    interaction_.ShowError(text);
}

QString MergeDialog::CountsText() const
{
    if (!lastCounts_)
        return {};
    const MergeCounts c = model_->WithChoices(*lastCounts_);
    return tr("Из A: %1.\nИз B: %2.\nОдинаково в обоих: %3.\nКонфликтов: %4, не решено: %5.")
        .arg(ItemCounts(c.a), ItemCounts(c.b), ItemCounts(c.both))
        .arg(model_->rowCount())
        .arg(model_->Undecided());
}

} // namespace dialogs
} // namespace tavo::ui
