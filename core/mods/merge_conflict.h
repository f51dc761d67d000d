// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/base/error.h"
#include "core/database/car_database.h"
#include "core/database/field_key.h"
#include "core/record/raw_field.h"

#include <compare>
#include <cstddef>
#include <optional>
#include <string>

namespace tavo {
inline namespace mods {

// What a patch or a merge carries, item by item: the bytes of a field, a
// second characteristic given to a car that has one, a car added.
enum class ItemKind { Field, SecondCharacteristic, Car };

// What a file holds of a second characteristic or an added car.
enum class AdditionState {
    None,           // not there, and for a second characteristic the car's values as in the base
    Added,          // there
    ValuesChanged,  // a second characteristic not there, but the car's values changed
};

// One side's version of an item: for a field its bytes and the text the page
// shows for them, for an addition its state.
struct ItemValue {
    RawField field;
    std::string text;
    AdditionState state = AdditionState::None;
};

// A field's version: its bytes and the text the page shows for them.
inline ItemValue FieldItem(int index, const RawField& field)
{
    return ItemValue{field, ShownFieldText(index, field), AdditionState::None};
}

// An addition's version.
inline ItemValue AdditionItem(AdditionState state)
{
    ItemValue value;
    value.state = state;
    return value;
}

// The three versions of a merge: the original and the two mods. A patch
// applied to a database is a merge of the patch (A) into the database (B).
enum class MergeSide { Base, A, B };

// Names a conflict in a later run on the same files, to give its choice.
struct ConflictKey {
    ItemKind kind = ItemKind::Field;
    // The car's position as Conflict::car has it, and a field's characteristic
    // and row; an addition has Second and row 0.
    FieldKey field;

    friend auto operator<=>(const ConflictKey&, const ConflictKey&) = default;
};

// An item that both sides changed, each in its own way: a field given
// different bytes, a second characteristic added differently or added where
// the other side changed the car's values, a car of one name added with
// different bytes.
struct Conflict {
    ItemKind kind = ItemKind::Field;
    // The car as the report names it: a merge's base car, a patched database's
    // car; a car added, by its place and name in B (the database).
    CarRef car;
    CharacteristicChoice choice = CharacteristicChoice::First;  // a field's; Second for a second characteristic
    int index = 0;                                              // a field's row, 0..99
    ItemValue base;
    ItemValue a;
    ItemValue b;
    std::optional<MergeSide> taken;  // the version a choice or a preference took; none while undecided

    ConflictKey key() const { return {kind, {car.position, choice, index}}; }
};

} // namespace mods
} // namespace tavo
