// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/reports/patch_report.h"

#include "cli/common/car_selection.h"

namespace tavo::cli {
inline namespace reports {

std::string ItemTitle(ItemKind kind, const CarRef& car, CharacteristicChoice choice, int index,
                      const LabelTable& labels)
{
    std::string title = "car " + std::to_string(car.position + 1);
    if (!car.name.empty())
        title.append(" ").append(car.name);
    if (kind == ItemKind::Field)
        title.append(" [")
            .append(std::to_string(CharacteristicNumber(choice)))
            .append("] ")
            .append(std::to_string(index + 1))
            .append(" ")
            .append(labels[static_cast<std::size_t>(index)]);
    else if (kind == ItemKind::SecondCharacteristic)
        title.append(" [2] second characteristic");
    return title;
}

std::string ItemText(ItemKind kind, const ItemValue& value)
{
    if (kind == ItemKind::Field)
        return TabField(value.text);
    switch (value.state) {
    case AdditionState::None:
        return "none";
    case AdditionState::Added:
        return "added";
    case AdditionState::ValuesChanged:
        return "values changed";
    }
    return {};
}

std::string ConflictLine(const Conflict& conflict, const LabelTable& labels)
{
    return ItemTitle(conflict.kind, conflict.car, conflict.choice, conflict.index, labels) + ": " +
           ItemText(conflict.kind, conflict.base) + " → " + ItemText(conflict.kind, conflict.a) + " | " +
           ItemText(conflict.kind, conflict.b);
}

const char* ItemKindName(ItemKind kind)
{
    switch (kind) {
    case ItemKind::Field:
        return "field";
    case ItemKind::SecondCharacteristic:
        return "second_characteristic";
    case ItemKind::Car:
        return "car";
    }
    return "";
}

Json ItemJson(ItemKind kind, const CarRef& car, CharacteristicChoice choice, int index, const LabelTable& labels)
{
    const bool field = kind == ItemKind::Field;
    return Json{{"kind", ItemKindName(kind)},
                {"position", car.position + 1},
                {"name", car.name},
                {"characteristic", kind == ItemKind::Car ? Json(nullptr) : Json(CharacteristicNumber(choice))},
                {"row", field ? Json(index + 1) : Json(nullptr)},
                {"label", field ? Json(labels[static_cast<std::size_t>(index)]) : Json(nullptr)}};
}

Json ConflictJson(const Conflict& conflict, const LabelTable& labels, const char* aKey, const char* bKey)
{
    Json json = ItemJson(conflict.kind, conflict.car, conflict.choice, conflict.index, labels);
    // A field's values are the page's texts, not escaped for a line.
    const auto text = [&](const ItemValue& value) {
        return conflict.kind == ItemKind::Field ? value.text : ItemText(conflict.kind, value);
    };
    json["base"] = text(conflict.base);
    json[aKey] = text(conflict.a);
    json[bKey] = text(conflict.b);
    Json taken = nullptr;
    if (conflict.taken)
        taken = *conflict.taken == MergeSide::Base ? "base" : *conflict.taken == MergeSide::A ? aKey : bKey;
    json["taken"] = std::move(taken);
    return json;
}

} // namespace reports
} // namespace tavo::cli
