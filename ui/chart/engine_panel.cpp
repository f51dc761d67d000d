// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/chart/engine_panel.h"

#include "ui/chart/engine_chart_data.h"
#include "ui/common/texts.h"
#include "ui/common/window_design.h"
#include "ui/dialogs/user_interaction.h"
#include "ui/document/cars_document.h"

#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace tavo::ui {
inline namespace chart {

namespace {

// The texts of the panel's free functions, in the panel's context.
struct PanelText {
    Q_DECLARE_TR_FUNCTIONS(tavo::ui::chart::EnginePanel)
};

// Light red: on the panel's dark grey (#404040) it reads at more than 4.5 : 1.
const QColor WarningColour(0xFF, 0xA0, 0xA0);

// The warnings show at least this many lines before they scroll.
constexpr int LeastWarningLines = 2;

ValueTable PageTexts(const CarsDocument& session)
{
    ValueTable values;
    for (int i = 0; i < ParameterCount; ++i)
        values[static_cast<std::size_t>(i)] = session.Text(i);
    return values;
}

// "99 кВт" for an estimate, "—" where it cannot be computed.
QString Figure(const Estimate& estimate, int decimals, const QString& unit)
{
    if (!estimate.value)
        return QStringLiteral("—");
    return FromUtf8(FormatFigure(*estimate.value, decimals)) + (unit.isEmpty() ? QString() : u' ' + unit);
}

QString Formula(const Estimate& estimate)
{
    return PanelText::tr("Оценка: %1").arg(FromUtf8(std::string(estimate.formula)));
}

struct FigureLine {
    QString text;
    QString tooltip;
};

std::vector<FigureLine> FigureLines(const EngineReport& report)
{
    const EngineFigures& f = report.figures;
    std::vector<FigureLine> lines{
        {PanelText::tr("Наибольшая мощность (оценка): %1 при %2")
             .arg(Figure(f.maxPowerKw, 1, chart::KwTitle()), Figure(f.maxPowerRpm, 0, chart::RpmTitle())),
         Formula(f.maxPowerKw) + u'\n' + Formula(f.maxPowerRpm)},
        {PanelText::tr("Наибольший момент (оценка): %1 при %2")
             .arg(Figure(f.maxTorqueNm, 0, chart::NmTitle()), Figure(f.maxTorqueRpm, 0, chart::RpmTitle())),
         Formula(f.maxTorqueNm) + u'\n' + Formula(f.maxTorqueRpm)},
        {PanelText::tr("Мощность на тонну (оценка): %1").arg(Figure(f.kwPerTonne, 1, PanelText::tr("кВт/т"))),
         Formula(f.kwPerTonne)},
        {PanelText::tr("Передачи (оценка): скорость при «maximum rpm», затем обороты в следующей"),
         PanelText::tr("Оценка по передаточным числам, без колёс и главной передачи.")},
    };
    for (const GearLine& gear : report.gearbox.gears) {
        // The line above says what the second figure is, so that a gear's line fits half the panel.
        const QString next = gear.nextGearRpm.value ? QStringLiteral(", %1").arg(
                                                          Figure(gear.nextGearRpm, 0, chart::RpmTitle()))
                                                    : QString();
        Estimate percent = gear.relativeSpeed;
        if (percent.value)
            *percent.value *= 100;
        lines.push_back({PanelText::tr("%1-я: %2%3").arg(gear.gear).arg(Figure(percent, 0, QStringLiteral("%")), next),
                         Formula(gear.relativeSpeed) + u'\n' + Formula(gear.nextGearRpm)});
    }
    return lines;
}

} // namespace

EnginePanel::EnginePanel(CarsDocument& session, UserInteraction& interaction, QWidget* parent)
    : QFrame(parent), session_(session), interaction_(interaction)
{
    setObjectName(QStringLiteral("EnginePanel"));
    setFrameShape(QFrame::NoFrame);
    setAutoFillBackground(true);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->setSpacing(2);
    chart_ = new EngineChart(this);
    chart_->setObjectName(QStringLiteral("EngineChart"));
    layout->addWidget(chart_, 1);
    figures_ = new QGridLayout;
    figures_->setHorizontalSpacing(12);
    figures_->setVerticalSpacing(0);
    layout->addLayout(figures_);

    warnings_ = new QLabel;
    warnings_->setObjectName(QStringLiteral("engineWarnings"));
    warnings_->setWordWrap(true);
    warnings_->setTextFormat(Qt::PlainText);
    warnings_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    QPalette red = warnings_->palette();
    red.setColor(QPalette::WindowText, WarningColour);
    warnings_->setPalette(red);
    warningList_ = new QScrollArea(this);
    warningList_->setObjectName(QStringLiteral("engineWarningList"));
    warningList_->setFrameShape(QFrame::NoFrame);
    warningList_->setWidgetResizable(true);
    warningList_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    warningList_->setWidget(warnings_);
    // The panel's grey shows through.
    warningList_->viewport()->setAutoFillBackground(false);
    warnings_->setAutoFillBackground(false);
    warningList_->hide();
    layout->addWidget(warningList_);

    refresh_ = new QTimer(this);
    refresh_->setSingleShot(true);
    refresh_->setInterval(0);
    connect(refresh_, &QTimer::timeout, this, &EnginePanel::Refresh);
    for (auto signal : {&CarsDocument::characteristicLoaded, &CarsDocument::referenceChanged})
        connect(&session_, signal, this, &EnginePanel::ScheduleRefresh);
    // The charts draw the page's characteristic: only its fields matter.
    connect(&session_, &CarsDocument::fieldsChanged, this, [this](const QList<FieldKey>& keys) {
        if (keys.isEmpty() ||
            std::any_of(keys.begin(), keys.end(), [this](const FieldKey& key) { return session_.OnPage(key); }))
            ScheduleRefresh();
    });
    connect(chart_, &EngineChart::saveRequested, this, &EnginePanel::SaveChart);
}

void EnginePanel::showEvent(QShowEvent* event)
{
    QFrame::showEvent(event);
    ScheduleRefresh();  // what changed while it was hidden
}

void EnginePanel::resizeEvent(QResizeEvent* event)
{
    QFrame::resizeEvent(event);
    FitWarnings();
}

void EnginePanel::ScheduleRefresh()
{
    // A hidden panel computes nothing; it catches up when it is shown.
    if (isVisible())
        refresh_->start();
}

bool EnginePanel::RefreshPending() const
{
    return refresh_->isActive();
}

void EnginePanel::Refresh()
{
    if (!isVisible())
        return;
    const EngineReport page = session_.HasValues() ? ComputeEngineReport(PageTexts(session_)) : EngineReport{};
    const std::optional<ValueTable>& reference = session_.referenceValues();
    const std::optional<EngineReport> theirs =
        reference && session_.HasValues() ? std::optional<EngineReport>(ComputeEngineReport(*reference)) : std::nullopt;
    chart_->Show(page, theirs ? &*theirs : nullptr);
    ShowFigures(page);
    QStringList warnings;
    for (const EngineWarning& warning : page.warnings)
        warnings.append(FromUtf8(warning.message));
    warnings_->setText(session_.HasValues() ? warnings.join(u'\n') : QString());
    FitWarnings();
}

// The warnings get the height their lines need, as far as the figures and the
// charts' least heights leave it; beyond that their list scrolls.
void EnginePanel::FitWarnings()
{
    if (warnings_->text().isEmpty()) {
        warningList_->hide();
        return;
    }
    const QMargins margins = layout()->contentsMargins();
    const int width = contentsRect().width() - margins.left() - margins.right();
    const int spacing = layout()->spacing();
    const int figures = figures_->hasHeightForWidth() ? figures_->heightForWidth(width) : figures_->sizeHint().height();
    const int room = contentsRect().height() - margins.top() - margins.bottom() - chart_->minimumSizeHint().height() -
                     figures - 2 * spacing;
    const int whole = warnings_->heightForWidth(width);
    const int line = warnings_->fontMetrics().lineSpacing();
    // Scrolled, the list shows whole lines, none cut at its foot.
    const int height = whole <= room ? whole : std::max(room / line, LeastWarningLines) * line;
    // The scroll bar only where the lines scroll: it takes its width from them.
    warningList_->setVerticalScrollBarPolicy(whole > height ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    warningList_->setFixedHeight(height);
    warningList_->show();
}

QLabel* EnginePanel::FigureLabel(std::size_t k)
{
    while (figureLabels_.size() <= k) {
        auto* label = new QLabel(this);
        label->setTextFormat(Qt::PlainText);
        const int n = static_cast<int>(figureLabels_.size());
        // The figures of the engine across, then the gears in two columns.
        constexpr int Across = 4;
        label->setWordWrap(true);  // a narrow panel breaks a long figure's line, never cuts it
        figures_->addWidget(label, n < Across ? n : Across + (n - Across) / 2, n < Across ? 0 : (n - Across) % 2, 1,
                            n < Across ? 2 : 1);
        // The label's own face at 8 points: all its families, as the first alone may be missing (Wine).
        QFont small = label->font();
        small.setPointSize(8);
        label->setFont(small);
        figureLabels_.push_back(label);
    }
    return figureLabels_[k];
}

void EnginePanel::ShowFigures(const EngineReport& report)
{
    const std::vector<FigureLine> lines = session_.HasValues() ? FigureLines(report) : std::vector<FigureLine>{};
    for (std::size_t k = 0; k < std::max(lines.size(), figureLabels_.size()); ++k) {
        QLabel* label = FigureLabel(k);
        label->setVisible(k < lines.size());
        if (k < lines.size()) {
            label->setText(lines[k].text);
            label->setToolTip(lines[k].tooltip);
        }
    }
}

QStringList EnginePanel::FigureTexts() const
{
    QStringList texts;
    for (const QLabel* label : figureLabels_)
        if (!label->isHidden())
            texts.append(label->text());
    return texts;
}

QString EnginePanel::WarningText() const
{
    return warnings_->text();
}

void EnginePanel::SaveChart(EngineChart::Which which, const QString& format)
{
    const QString suffix = format.toLower();
    const QString name = which == EngineChart::Which::Engine ? tr("двигатель") : tr("коробка");
    const QString folder = lastSaved_.isEmpty() ? QString() : QFileInfo(lastSaved_).absolutePath();
    const std::optional<QString> chosen = interaction_.SaveFile(
        {tr("Сохранить график"), QStringLiteral("*.%1|*.%1").arg(suffix), name + u'.' + suffix, folder,
         false, true, suffix});
    if (!chosen)
        return;
    lastSaved_ = *chosen;
    const bool saved = suffix == QStringLiteral("svg") ? chart_->SaveSvg(which, *chosen) : chart_->SavePng(which, *chosen);
    if (!saved)
        interaction_.ShowError(
            tr("Не удалось записать файл «%1».").arg(QDir::toNativeSeparators(*chosen)));
}

} // namespace chart
} // namespace tavo::ui
