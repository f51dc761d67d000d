// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/messages/grid_message.h"

#include "core/base/translation.h"
#include "core/messages/error_message.h"
#include "core/record/parameter_table.h"

namespace tavo {
inline namespace messages {

namespace {

std::string OperatorList()
{
    return ">, <, >=, <=, =, <>";
}

std::string RowNumbers(const std::vector<int>& parameters)
{
    std::string list;
    for (const int parameter : parameters) {
        if (!list.empty())
            list += ", ";
        // Appended piece by piece: GCC 12 at -O3 warns of an overlap in "#" + std::string.
        list += '#';
        list += std::to_string(parameter + 1);
    }
    return list;
}

std::string FilterProblem(const FilterError& e)
{
    const std::string word = Quoted(ShownText(e.word));
    const std::string at = std::to_string(e.position);
    switch (e.fault) {
    case FilterFault::MissingColumn:
        return Filled(TAVO_TR("Table", "перед %1 (знак %2) нет столбца; нужна подпись столбца или номер параметра, например #4."),
                      {word, at});
    case FilterFault::NotAColumn:
        return Filled(
            TAVO_TR("Table", "%1 (знак %2) не подпись столбца таблицы и не номер параметра вида #4."), {word, at});
    case FilterFault::AmbiguousColumn:
        return Filled(TAVO_TR("Table", "подпись %1 (знак %2) носят несколько столбцов (%3); укажите номер, например %4."),
                      {word, at, RowNumbers(e.columns), RowNumbers({e.columns.front()})});
    case FilterFault::NoSuchParameter:
        return Filled(TAVO_TR("Table", "параметра %1 (знак %2) нет; номера идут от #1 до #%3."),
                      {word, at, std::to_string(e.parameterCount)});
    case FilterFault::MissingOperator:
        return Filled(TAVO_TR("Table", "после %1 (знак %2) нужен знак сравнения: %3."), {word, at, OperatorList()});
    case FilterFault::MissingValue:
        return Filled(TAVO_TR("Table", "после %1 (знак %2) нужно число, текст или столбец."), {word, at});
    case FilterFault::UnclosedQuote:
        return Filled(TAVO_TR("Table", "кавычка %1 (знак %2) не закрыта."), {word, at});
    case FilterFault::MissingCondition:
        return Filled(TAVO_TR("Table", "рядом с %1 (знак %2) нет условия."), {word, at});
    case FilterFault::ExtraText:
        return Filled(TAVO_TR("Table", "%1 (знак %2) лишнее: условия соединяются словом «и»."), {word, at});
    }
    return {};
}

std::string Cell(std::string_view car, const ChangeRefusal& r, std::string_view label)
{
    const std::string row = std::to_string(r.index + 1);
    if (car.empty() && label.empty())
        return Filled(TAVO_TR("Table", "Параметр № %1"), {row});
    if (car.empty())
        return Filled(TAVO_TR("Table", "Параметр № %1 %2"), {row, Quoted(std::string(label))});
    if (label.empty())
        return Filled(TAVO_TR("Table", "Машина %1, параметр № %2"), {Quoted(std::string(car)), row});
    return Filled(TAVO_TR("Table", "Машина %1, параметр № %2 %3"), {Quoted(std::string(car)), row, Quoted(std::string(label))});
}

} // namespace

std::string FilterErrorMessage(const FilterError& error)
{
    return Filled(TAVO_TR("Table", "Фильтр не читается: %1"), {FilterProblem(error)});
}

std::string FilterMatchesNothingMessage(std::string_view filter)
{
    return Filled(TAVO_TR("Table", "Фильтру %1 не отвечает ни одна машина."), {Quoted(ShownText(filter))});
}

std::string PasteRefusalMessage(const PasteRefusal& r)
{
    const std::string rows = std::to_string(r.blockRows);
    const std::string columns = std::to_string(r.blockColumns);
    switch (r.fault) {
    case PasteFault::NothingToPaste:
        return TAVO_TR("Table", "Вставлять нечего: в буфере обмена нет ни одной ячейки.");
    case PasteFault::NoCell:
        return TAVO_TR("Table", "Вставка не выполнена: в таблице не выбрана ни одна ячейка.");
    case PasteFault::BeyondLastRow:
        return Filled(TAVO_TR("Table", "Вставка не помещается в таблицу: блок %1 × %2 (строк × столбцов) от строки %3 "
                                       "занял бы строки до %4-й, а в таблице их %5. Ничего не вставлено."),
                      {rows, columns, std::to_string(r.start.row + 1), std::to_string(r.start.row + r.blockRows),
                       std::to_string(r.shape.rows)});
    case PasteFault::BeyondLastColumn:
        return Filled(TAVO_TR("Table", "Вставка не помещается в таблицу: блок %1 × %2 (строк × столбцов) от столбца %3 "
                                       "занял бы столбцы до %4-го, а в таблице их %5. Ничего не вставлено."),
                      {rows, columns, std::to_string(r.start.column + 1), std::to_string(r.start.column + r.blockColumns),
                       std::to_string(r.shape.columns)});
    case PasteFault::OntoFixedColumn:
        return Filled(TAVO_TR("Table", "Вставка не выполнена: столбец %1 не меняется, вставлять можно только в "
                                       "столбцы параметров. Ничего не вставлено."),
                      {r.columnLabel.empty() ? std::to_string(r.column + 1) : Quoted(r.columnLabel)});
    }
    return {};
}

std::string ChangeRefusalMessage(const ChangeRefusal& r, std::string_view car, std::string_view label)
{
    const std::string cell = Cell(car, r, label);
    const std::string value = Quoted(VisibleText(r.text));
    const std::string result = r.resultText;
    const std::string kind(FieldKindName(Parameter(r.index).kind));
    switch (r.fault) {
    case ChangeFault::NotANumber:
        return Filled(TAVO_TR("Table", "%1: значение %2 не число, оно оставлено как было."), {cell, value});
    case ChangeFault::NotWhole:
        return Filled(TAVO_TR("Table", "%1: результат %2 не целое число; значение %3 оставлено как было."),
                      {cell, result, value});
    case ChangeFault::DoesNotFit:
        return Filled(TAVO_TR("Table", "%1: результат %2 не помещается в поле (%3); значение %4 оставлено как было."),
                      {cell, result, kind, value});
    case ChangeFault::TooSmall:
        return Filled(TAVO_TR("Table", "%1: результат %2 слишком близок к нулю для поля (%3); значение %4 оставлено "
                                       "как было."),
                      {cell, result, kind, value});
    }
    return {};
}

std::string MoreCellsKeptMessage(std::size_t more)
{
    return Filled(TAVO_TR("Table", "Других ячеек, оставленных как были: %1."), {std::to_string(more)});
}

std::string TextCellsLeftMessage(std::size_t count)
{
    return Filled(TAVO_TR("Table", "Ячейки текстовых параметров оставлены как были: %1."), {std::to_string(count)});
}

std::string NotANumberOperationMessage(std::string_view text)
{
    return Filled(TAVO_TR("Table", "%1 не число: введите число, например 1,1."), {Quoted(ShownText(text))});
}

} // namespace messages
} // namespace tavo
