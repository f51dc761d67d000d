// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/database/car_database.h"
#include "core/database/field_key.h"
#include "core/record/characteristic_record.h"

#include <QAbstractTableModel>
#include <QList>
#include <QStringList>

#include <cstddef>
#include <optional>
#include <unordered_map>
#include <vector>

namespace tavo::ui {
inline namespace document {
class CarsDocument;
} // namespace document
} // namespace tavo::ui

namespace tavo::ui {
inline namespace table {

// Every characteristic of every car of the open file as one table over the
// document: a row per characteristic (the car's position, its name as the car
// list shows it, characteristic 1 or 2), then a column per parameter under
// the page's labels. Nothing is copied: each cell asks the document for its
// field's text as the page would show it, and the document's signals tell
// the views which cells changed. An edit is one step of the document's history.
class CarsTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column { PositionColumn, NameColumn, CharacteristicColumn, FixedColumns };
    // The marks of a cell, as the page colours its value boxes.
    enum Role {
        ChangedRole = Qt::UserRole + 1,  // Save would change the field
        RefusedRole,                     // the last Save refused its text
        DiffersRole,                     // it differs from the comparison's value
        UnusualRole,                     // the note of a value unusual for this file, else none
    };

    CarsTableModel(CarsDocument& document, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

    // The field a cell shows; none for the position, name and characteristic columns.
    std::optional<FieldKey> KeyAt(const QModelIndex& index) const;
    // The parameter of a column, and the column of a parameter.
    static std::optional<int> ParameterOf(int column);
    static int ColumnOf(int parameter) { return FixedColumns + parameter; }
    // The characteristic of a row, and the row of a characteristic (none when the car has no such row).
    struct Characteristic {
        std::size_t car = 0;
        CharacteristicChoice choice = CharacteristicChoice::First;
    };
    Characteristic CharacteristicAt(int row) const { return rows_.at(static_cast<std::size_t>(row)); }
    std::optional<int> RowOf(std::size_t car, CharacteristicChoice choice) const;
    QModelIndex IndexOf(const FieldKey& key) const;

    // The name column shows what the car list shows: the system names or the make names.
    void ShowMakeNames(bool makeNames);
    // New texts for several cells as one step named `name`; none: the stored value.
    void SetTexts(const QString& name, const std::vector<std::pair<FieldKey, std::optional<std::string>>>& texts);

private:
    void Rebuild();
    void FieldsChanged(const QList<FieldKey>& keys);
    void AllCellsChanged();
    QVariant FieldData(const FieldKey& key, int role) const;
    bool Differs(const FieldKey& key, const std::string& text) const;
    const std::optional<ValueTable>& ReferenceOf(int row) const;

    CarsDocument& document_;
    std::vector<Characteristic> rows_;
    std::vector<int> firstRow_;  // per car, its first row
    QStringList names_;
    bool makeNames_ = false;
    bool comparing_ = false;  // as the cells were last told
    // The comparison's values of the rows read lately; forgotten when it changes.
    mutable std::unordered_map<int, std::optional<ValueTable>> references_;
};

} // namespace table
} // namespace tavo::ui
