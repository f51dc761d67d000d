// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/record/parameter_table.h"

#include "core/base/translation.h"

namespace tavo {
inline namespace record {

namespace {

using enum FieldKind;
using enum ParameterGroup;

constexpr std::string_view Rpm = TAVO_TR_NOOP("Parameter", "об/мин");
constexpr std::string_view Kilowatt = TAVO_TR_NOOP("Parameter", "кВт");
constexpr std::string_view ShareOfMaxRpm = TAVO_TR_NOOP("Parameter", "доля maximum rpm");
constexpr std::string_view Unknown = TAVO_TR_NOOP("Parameter", "Назначение неизвестно.");

// The rows other than the gears, in index order: kind, offset, group, unit, description.
struct Row {
    FieldKind kind;
    std::size_t offset;
    ParameterGroup group;
    std::string_view unit;
    std::string_view description;
};

constexpr Row Engine0To18[] = {
    {Single, 0, Engine, TAVO_TR_NOOP("Parameter", "кг"), TAVO_TR_NOOP("Parameter", "Масса машины.")},
    {Single, 4, Engine, "", TAVO_TR_NOOP("Parameter", "Скорость машины.")},
    {Single, 8, Engine, "",
        TAVO_TR_NOOP("Parameter", "Назначение неизвестно; имя говорит об отношении мощности к массе.")},
    {Single, 12, Engine, Rpm, TAVO_TR_NOOP("Parameter", "Обороты двигателя, с которых начинается красная зона.")},
    {Single, 16, Engine, Rpm,
        TAVO_TR_NOOP("Parameter", "Наибольшие обороты двигателя; точки переключения передач считаются от них.")},
    {Single, 20, Engine, Rpm, TAVO_TR_NOOP("Parameter", "Обороты холостого хода.")},
    {Single, 24, Engine, Kilowatt, TAVO_TR_NOOP("Parameter", "Мощность двигателя на оборотах холостого хода.")},
    {Single, 28, Engine, Kilowatt, TAVO_TR_NOOP("Parameter", "Мощность двигателя на оборотах красной зоны.")},
    {Single, 32, Engine, Kilowatt,
        TAVO_TR_NOOP("Parameter", "Наибольшая мощность двигателя: её он даёт от PowerBandRPMlo до PowerBandRPMhi.")},
    {Single, 36, Engine, Rpm, TAVO_TR_NOOP("Parameter", "Нижняя граница оборотов наибольшей мощности.")},
    {Single, 40, Engine, Rpm, TAVO_TR_NOOP("Parameter", "Верхняя граница оборотов наибольшей мощности.")},
    {Single, 44, Engine, "", TAVO_TR_NOOP("Parameter", "Прочность машины.")},
    {Single, 48, Engine, "", Unknown},
    {Single, 52, Engine, "", TAVO_TR_NOOP("Parameter", "Назначение неизвестно; по подписи растёт вместе с мощностью.")},
    {Single, 56, Gearbox, "", TAVO_TR_NOOP("Parameter", "Время, за которое переключается передача.")},
    {Single, 60, Engine, "", TAVO_TR_NOOP("Parameter", "Время, за которое двигатель набирает обороты.")},
    {Single, 64, Aerodynamics, "", TAVO_TR_NOOP("Parameter", "Прижимная сила спереди.")},
    {Single, 68, Aerodynamics, "", TAVO_TR_NOOP("Parameter", "Прижимная сила сзади.")},
    {Single, 72, Gearbox, Rpm,
        TAVO_TR_NOOP("Parameter", "Обороты, при которых сцепление само соединяет двигатель с колёсами.")},
};

constexpr Row Chassis53To99[] = {
    {Single, 212, Aerodynamics, "",
        TAVO_TR_NOOP("Parameter", "Назначение неизвестно; по подписи — число от 0,1 до 1.")},
    {Single, 216, Aerodynamics, "", TAVO_TR_NOOP("Parameter", "Коэффициент сопротивления воздуха.")},
    {Single, 220, Aerodynamics, "", TAVO_TR_NOOP("Parameter", "Множитель следующего параметра (56).")},
    {Single, 224, Aerodynamics, "",
        TAVO_TR_NOOP("Parameter", "Сила, что прижимает перед машины тем сильнее, чем выше скорость.")},
    {Single, 228, Aerodynamics, "", TAVO_TR_NOOP("Parameter", "Множитель следующего параметра (58).")},
    {Single, 232, Aerodynamics, "",
        TAVO_TR_NOOP("Parameter", "Сила, что прижимает зад машины тем сильнее, чем выше скорость.")},
    {Single, 264, Suspension, "", TAVO_TR_NOOP("Parameter", "Положение кузова машины по оси Z.")},
    {Single, 268, Suspension, "", TAVO_TR_NOOP("Parameter", "Положение центра тяжести машины.")},
    {Single, 272, Suspension, "", TAVO_TR_NOOP("Parameter", "Положение кузова машины по оси X.")},
    {Single, 276, Suspension, "", TAVO_TR_NOOP("Parameter", "Сцепление колёс с дорогой.")},
    {Single, 280, Fuel, "", TAVO_TR_NOOP("Parameter", "Ёмкость бензобака.")},
    {Single, 284, Fuel, "", TAVO_TR_NOOP("Parameter", "Расход бензина.")},
    {Single, 288, Suspension, "",
        TAVO_TR_NOOP("Parameter", "Назначение точно не известно; по подписи — сила притяжения передней части.")},
    {Single, 292, Suspension, "", TAVO_TR_NOOP("Parameter", "Высота передней подвески.")},
    {Single, 296, Suspension, "", TAVO_TR_NOOP("Parameter", "Передний амортизатор.")},
    {Single, 300, Suspension, "", TAVO_TR_NOOP("Parameter", "Задний амортизатор.")},
    {Byte, 384, Drive, "", TAVO_TR_NOOP("Parameter", "1 — передние колёса ведущие, 0 — нет.")},
    {Single, 407, Suspension, "",
        TAVO_TR_NOOP("Parameter", "Назначение точно не известно; по подписи — сила притяжения задней части.")},
    {Single, 411, Suspension, "", TAVO_TR_NOOP("Parameter", "Высота задней подвески.")},
    {Byte, 503, Drive, "", TAVO_TR_NOOP("Parameter", "1 — задние колёса ведущие, 0 — нет.")},
    {Byte, 1526, Aerodynamics, "", TAVO_TR_NOOP("Parameter", "1 — у машины есть крыша, 0 — нет.")},
    {Text16, 1760, Textures, "", TAVO_TR_NOOP("Parameter", "Файл текстуры первого стекла.")},
    {Text16, 1776, Textures, "", TAVO_TR_NOOP("Parameter", "Файл текстуры второго стекла.")},
    {Text16, 3171, Sounds, "", TAVO_TR_NOOP("Parameter", "Звук пуска двигателя.")},
    {Text16, 3187, Sounds, "", TAVO_TR_NOOP("Parameter", "Звук остановки двигателя.")},
    {Text16, 3203, Sounds, "", TAVO_TR_NOOP("Parameter", "Звук двигателя, который не заводится.")},
    {Text16, 3219, Sounds, "", TAVO_TR_NOOP("Parameter", "Звук двигателя на нейтральной передаче.")},
    {Text16, 3251, Sounds, "", TAVO_TR_NOOP("Parameter", "Звук двигателя на 1-й передаче.")},
    {Text16, 3300, Sounds, "", TAVO_TR_NOOP("Parameter", "Звук двигателя на 2-й передаче.")},
    {Text16, 3349, Sounds, "", TAVO_TR_NOOP("Parameter", "Звук двигателя на 3-й передаче.")},
    {Text16, 3398, Sounds, "", TAVO_TR_NOOP("Parameter", "Звук двигателя на 4-й передаче.")},
    {Text16, 3447, Sounds, "",
        TAVO_TR_NOOP("Parameter", "Назначение не подтверждено; по подписи — звук 5-й передачи.")},
    {Text16, 3496, Sounds, "",
        TAVO_TR_NOOP("Parameter", "Назначение не подтверждено; по подписи — звук 6-й передачи.")},
    {Text16, 3545, Sounds, "",
        TAVO_TR_NOOP("Parameter", "Назначение не подтверждено; по подписи — звук 7-й передачи.")},
    {Text16, 3594, Sounds, "",
        TAVO_TR_NOOP("Parameter", "Назначение не подтверждено; по подписи — звук 8-й передачи.")},
    {Text16, 3643, Sounds, "",
        TAVO_TR_NOOP("Parameter", "Назначение не подтверждено; по подписи — звук 9-й передачи.")},
    {Text16, 3692, Sounds, "",
        TAVO_TR_NOOP("Parameter", "Назначение не подтверждено; по подписи — звук 10-й передачи.")},
    {Text16, 3741, Sounds, "", TAVO_TR_NOOP("Parameter", "Назначение неизвестно; это звуковой файл.")},
    {Text16, 3789, Sounds, "", TAVO_TR_NOOP("Parameter", "Звук задней передачи.")},
    {Text16, 3837, Sounds, "", TAVO_TR_NOOP("Parameter", "Назначение неизвестно; это звуковой файл.")},
    {Text16, 3885, Sounds, "", TAVO_TR_NOOP("Parameter", "Назначение неизвестно; это звуковой файл.")},
    {Text16, 3933, Sounds, "", TAVO_TR_NOOP("Parameter", "Назначение неизвестно; это звуковой файл.")},
    {Text16, 3981, Sounds, "", TAVO_TR_NOOP("Parameter", "Назначение неизвестно; это звуковой файл.")},
    {Text16, 4005, Sounds, "", TAVO_TR_NOOP("Parameter", "Назначение неизвестно; это звуковой файл.")},
    {Text16, 4041, Sounds, "", TAVO_TR_NOOP("Parameter", "Звук гудка.")},
    {Text16, 4349, Sounds, "", TAVO_TR_NOOP("Parameter", "Звук открывания двери.")},
    {Text16, 4365, Sounds, "", TAVO_TR_NOOP("Parameter", "Звук закрывания двери.")},
};

// The gearbox from index 20: the reverse gear's ratio and its shift point given
// twice, then for each forward gear 1..10 its ratio, shift-up and shift-down
// point, all Singles at 4 × index.
constexpr int ReverseRatio = 20;
constexpr int FirstForwardGear = 23;
constexpr int AfterGears = FirstForwardGear + 3 * ForwardGearCount;  // 53

constexpr std::string_view RatioText =
    TAVO_TR_NOOP("Parameter", "Передаточное число этой передачи: чем оно больше, тем выше обороты двигателя при той "
                              "же скорости.");
constexpr std::string_view ShiftUpText =
    TAVO_TR_NOOP("Parameter", "Обороты, при которых автоматическая коробка переключает с этой передачи на "
                              "следующую, как доля maximum rpm (0,9 — 90 %); значение больше 1,5 читается как "
                              "проценты.");
constexpr std::string_view ShiftDownText =
    TAVO_TR_NOOP("Parameter", "Обороты, при которых автоматическая коробка переключает с этой передачи на "
                              "предыдущую, как доля maximum rpm (0,9 — 90 %); значение больше 1,5 читается как "
                              "проценты.");

constexpr ParameterInfo GearRow(int index, GearField gear, std::string_view unit, std::string_view description)
{
    return ParameterInfo{index, Single, 4 * static_cast<std::size_t>(index), Gearbox, gear, unit, description};
}

constexpr std::array<ParameterInfo, ParameterCount> BuildTable()
{
    std::array<ParameterInfo, ParameterCount> table{};
    const auto put = [&table](int index, const Row& row) {
        table[static_cast<std::size_t>(index)] =
            ParameterInfo{index, row.kind, row.offset, row.group, std::nullopt, row.unit, row.description};
    };
    for (int i = 0; i < static_cast<int>(std::size(Engine0To18)); ++i)
        put(i, Engine0To18[i]);
    table[parameter::GearCount] =
        ParameterInfo{parameter::GearCount, Single, 76, Gearbox, std::nullopt, "",
                      TAVO_TR_NOOP("Parameter", "Число передач вперёд, до 10; передачи за ним не используются.")};
    table[ReverseRatio] = GearRow(ReverseRatio, {0, GearRole::Ratio}, "",
        TAVO_TR_NOOP("Parameter", "Передаточное число задней передачи."));
    for (const int i : {ReverseRatio + 1, ReverseRatio + 2})
        table[static_cast<std::size_t>(i)] = GearRow(
            i, {0, GearRole::ShiftUp}, "",
                TAVO_TR_NOOP("Parameter", "Назначение неизвестно; подпись говорит о переключении задней передачи."));
    for (int gear = 1; gear <= ForwardGearCount; ++gear) {
        const int first = FirstForwardGear + 3 * (gear - 1);
        table[static_cast<std::size_t>(first)] = GearRow(first, {gear, GearRole::Ratio}, "", RatioText);
        table[static_cast<std::size_t>(first + 1)] =
            GearRow(first + 1, {gear, GearRole::ShiftUp}, ShareOfMaxRpm, ShiftUpText);
        table[static_cast<std::size_t>(first + 2)] =
            GearRow(first + 2, {gear, GearRole::ShiftDown}, ShareOfMaxRpm, ShiftDownText);
    }
    for (int i = AfterGears; i < ParameterCount; ++i)
        put(i, Chassis53To99[i - AfterGears]);
    return table;
}

constexpr std::array<ParameterInfo, ParameterCount> Table = BuildTable();

// The table holds every field once, in index order, without overlaps inside the record.
constexpr bool TableIsConsistent()
{
    for (int i = 0; i < ParameterCount; ++i) {
        if (Table[static_cast<std::size_t>(i)].index != i || Table[static_cast<std::size_t>(i)].description.empty())
            return false;
        if (i > 0) {
            const ParameterInfo& previous = Table[static_cast<std::size_t>(i - 1)];
            if (previous.offset + previous.length() > Table[static_cast<std::size_t>(i)].offset)
                return false;
        }
    }
    const ParameterInfo& last = Table[LastParameterIndex];
    return last.offset + last.length() == 4381;
}
static_assert(TableIsConsistent());

} // namespace

const ParameterInfo& Parameter(int index)
{
    return Table.at(static_cast<std::size_t>(index));
}

std::span<const ParameterInfo, ParameterCount> Parameters()
{
    return Table;
}

std::string DescriptionOf(const ParameterInfo& parameter)
{
    return Translated("Parameter", parameter.description.data());
}

std::string UnitOf(const ParameterInfo& parameter)
{
    return parameter.unit.empty() ? std::string() : Translated("Parameter", parameter.unit.data());
}

std::optional<int> GearParameter(int gear, GearRole role)
{
    if (gear == 0 && role == GearRole::ShiftDown)
        return std::nullopt;
    if (gear == 0)
        return role == GearRole::Ratio ? ReverseRatio : ReverseRatio + 1;
    if (gear < 1 || gear > ForwardGearCount)
        return std::nullopt;
    return FirstForwardGear + 3 * (gear - 1) + static_cast<int>(role);
}

std::string GroupName(ParameterGroup group)
{
    switch (group) {
    case Engine:
        return Translated("Parameter", TAVO_TR_NOOP("Parameter", "двигатель"));
    case ParameterGroup::Gearbox:
        return Translated("Parameter", TAVO_TR_NOOP("Parameter", "коробка передач"));
    case Aerodynamics:
        return Translated("Parameter", TAVO_TR_NOOP("Parameter", "аэродинамика"));
    case Suspension:
        return Translated("Parameter", TAVO_TR_NOOP("Parameter", "подвеска"));
    case Drive:
        return Translated("Parameter", TAVO_TR_NOOP("Parameter", "привод"));
    case Fuel:
        return Translated("Parameter", TAVO_TR_NOOP("Parameter", "топливо"));
    case Textures:
        return Translated("Parameter", TAVO_TR_NOOP("Parameter", "текстуры"));
    case Sounds:
        return Translated("Parameter", TAVO_TR_NOOP("Parameter", "звуки"));
    }
    return {};
}

std::string FieldKindName(FieldKind kind)
{
    switch (kind) {
    case Single:
        return Translated("Parameter", TAVO_TR_NOOP("Parameter", "число (Single)"));
    case Byte:
        return Translated("Parameter", TAVO_TR_NOOP("Parameter", "целое число от 0 до 255 (байт)"));
    case Text16:
        return Translated("Parameter", TAVO_TR_NOOP("Parameter", "текст до 16 знаков"));
    }
    return {};
}

} // namespace record
} // namespace tavo
