// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace tavo {
inline namespace record {

// What each of the 100 parameters of a characteristic is, said once: the kind
// and place of its field in the record, its group on the page and, for the
// gearbox, which gear it belongs to and what it says about it. The codec, the
// checks, the window, the charts and the command line ask this table rather
// than compare indices or switch on kinds.

inline constexpr int ParameterCount = 100;
inline constexpr int LastParameterIndex = ParameterCount - 1;
inline constexpr std::size_t TextFieldLength = 16;

enum class FieldKind { Single, Byte, Text16 };

// The number of bytes of a field of this kind.
constexpr std::size_t FieldLength(FieldKind kind)
{
    return kind == FieldKind::Single ? 4 : kind == FieldKind::Byte ? 1 : TextFieldLength;
}

enum class ParameterGroup { Engine, Gearbox, Aerodynamics, Suspension, Drive, Fuel, Textures, Sounds };

// What a gearbox parameter says about its gear.
enum class GearRole { Ratio, ShiftUp, ShiftDown };

struct GearField {
    int gear = 0;  // 0 for the reverse gear, else 1..10
    GearRole role = GearRole::Ratio;
};

struct ParameterInfo {
    int index = 0;  // 0..99; the page shows index + 1
    FieldKind kind = FieldKind::Single;
    std::size_t offset = 0;  // of the field in the record
    ParameterGroup group = ParameterGroup::Engine;
    std::optional<GearField> gear;
    std::string_view unit;         // marked Russian source, empty where it is not known
    std::string_view description;  // marked Russian source, one or two sentences

    constexpr bool isText() const { return kind == FieldKind::Text16; }
    constexpr bool isNumber() const { return kind != FieldKind::Text16; }
    constexpr std::size_t length() const { return FieldLength(kind); }
};

// Parameter `index`, 0..99.
const ParameterInfo& Parameter(int index);
std::span<const ParameterInfo, ParameterCount> Parameters();

// The parameters the engine and gearbox figures are read from.
namespace parameter {
inline constexpr int Weight = 0;
inline constexpr int Redline = 3;
inline constexpr int MaxRpm = 4;
inline constexpr int IdleRpm = 5;
inline constexpr int PowerAtIdle = 6;
inline constexpr int PowerAtRedline = 7;
inline constexpr int PowerBandKw = 8;
inline constexpr int PowerBandRpmLow = 9;
inline constexpr int PowerBandRpmHigh = 10;
inline constexpr int GearCount = 19;
} // namespace parameter

inline constexpr int ForwardGearCount = 10;

// The parameter that holds `role` of `gear` (0 reverse, 1..10 forward), if any.
// The reverse gear has a ratio and one shift point, given twice.
std::optional<int> GearParameter(int gear, GearRole role);

// The description and the unit of a parameter in the chosen language.
std::string DescriptionOf(const ParameterInfo& parameter);
std::string UnitOf(const ParameterInfo& parameter);

// "двигатель", "коробка передач", … in the chosen language.
std::string GroupName(ParameterGroup group);

// "число (Single)", "целое число 0…255", "текст до 16 знаков" in the chosen language.
std::string FieldKindName(FieldKind kind);

} // namespace record
} // namespace tavo
