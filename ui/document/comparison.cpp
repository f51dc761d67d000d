// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/document/comparison.h"
#include "ui/common/window_problem.h"

#include "core/names/car_matching.h"
#include "core/record/typed_text.h"
#include "core/text/cp1251.h"

#include <QCoreApplication>
#include <QString>

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

namespace tavo::ui {
inline namespace document {

std::string ComparableText(int index, std::string_view text)
{
    return TextAsSaved(index, UpToFirstNul(text));
}

Status Comparison::WithFile(FileSystem& fs, const std::filesystem::path& other)
{
    const std::optional<FileStamp> stamp = FileStamp::Of(other);
    TAVO_TRY_ASSIGN(CarIndex index, BuildCarIndex(fs, other));
    reference_ = Reference{other, std::move(index), -1, CharacteristicChoice::First, stamp};
    matching_.reset();
    return Ok();
}

Status Comparison::WithCar(int row, CharacteristicChoice choice, int carCount)
{
    if (row < 0 || row >= carCount)
        return WindowError(WindowProblem::NoCarSelected);
    reference_ = Reference{std::nullopt, {}, row, choice, std::nullopt};
    return Ok();
}

void Comparison::End()
{
    reference_.reset();
    matching_.reset();
    shown_.reset();
    values_.reset();
    problem_.reset();
}

Result<Characteristic> Comparison::LoadCharacteristicOf(const ComparedPage& page)
{
    const std::filesystem::path& file = reference_->file ? *reference_->file : *page.database;
    const std::string fileName = PathToUtf8(file);
    const CarEntry* car = nullptr;
    CharacteristicChoice choice = reference_->choice;
    if (reference_->file) {
        if (page.car < 0 || page.car >= static_cast<int>(page.index.cars.size()))
            return WindowError(WindowProblem::NoCarSelected);
        const CarEntry* current = &page.index.cars[static_cast<std::size_t>(page.car)];
        // The other file's index is read again when the file changed since.
        if (const std::optional<FileStamp> stamp = FileStamp::Of(file); stamp != reference_->stamp) {
            TAVO_TRY_ASSIGN(reference_->index, BuildCarIndex(page.fs, file));
            reference_->stamp = stamp;
            matching_.reset();
        }
        // The same car as diff finds it: at the same place under the same name, else the first unmatched of that name.
        if (!matching_ || matching_->partner.size() != page.index.cars.size())
            matching_ = MatchCars(page.index, reference_->index);
        const std::optional<std::size_t> partner = matching_->partner.at(static_cast<std::size_t>(page.car));
        if (!partner)
            return Error(Problem::NoCarNamed).InFile(fileName).WithValue(current->systemName);
        car = &reference_->index.cars[*partner];
        choice = page.choice;
    } else {
        if (reference_->car >= static_cast<int>(page.index.cars.size()))
            return WindowError(WindowProblem::NoCarSelected).InFile(fileName);
        car = &page.index.cars[static_cast<std::size_t>(reference_->car)];
    }
    TAVO_TRY_ASSIGN(Characteristic loaded, LoadCharacteristic(page.fs, file, *car, choice));
    if (!loaded.knownType())
        return Error(Problem::UnsupportedCarType).InFile(fileName).OfCar(car->ref()).WithValue(
            std::to_string(loaded.carType));
    if (choice == CharacteristicChoice::Second && loaded.carType != TwoCharacteristics)
        return Error(Problem::NoSecondCharacteristic).InFile(fileName).OfCar(car->ref());
    return loaded;
}

void Comparison::Load(const ComparedPage& page)
{
    shown_.reset();
    values_.reset();
    problem_.reset();
    if (!reference_ || !page.database)
        return;
    Result<Characteristic> loaded = LoadCharacteristicOf(page);
    if (!loaded) {
        problem_ = loaded.error();
        return;
    }
    shown_ = std::move(*loaded);
    values_ = DecodeRecord(*shown_->record);
}

std::optional<ValueTable> Comparison::ValuesFor(const ComparedPage& page)
{
    if (!reference_ || !page.database)
        return std::nullopt;
    Result<Characteristic> loaded = LoadCharacteristicOf(page);
    if (!loaded || !loaded->record)
        return std::nullopt;
    return DecodeRecord(*loaded->record);
}

std::string Comparison::FileName() const
{
    return reference_ && reference_->file ? PathToUtf8(reference_->file->filename()) : std::string();
}

std::string Comparison::CarName() const
{
    if (!shown_)
        return {};
    const CarEntry& car = shown_->car;
    const QString name = shown_->block() == Block::Second
                             ? QCoreApplication::translate("Comparison", "машина № %1 «%2», характеристика 2")
                             : QCoreApplication::translate("Comparison", "машина № %1 «%2»");
    return name.arg(car.position + 1).arg(QString::fromStdString(car.systemName)).toStdString();
}

std::string Comparison::Name() const
{
    const std::string file = FileName();
    const std::string car = CarName();
    return file.empty() || car.empty() ? file + car : file + ", " + car;
}

bool Comparison::Differs(int index, std::string_view text) const
{
    return values_ && ComparableText(index, text) != ComparableText(index, (*values_)[static_cast<std::size_t>(index)]);
}

std::optional<Comparison::CarDifference> Comparison::NextDifferingCar(const ComparedPage& page, int direction) const
{
    if (!reference_ || !reference_->file || !page.database || page.index.cars.empty())
        return std::nullopt;
    Result<std::unique_ptr<ReadableFile>> mine = page.fs.OpenForReading(*page.database);
    Result<std::unique_ptr<ReadableFile>> theirs = page.fs.OpenForReading(*reference_->file);
    if (!mine || !theirs)
        return std::nullopt;
    const std::string mineName = PathToUtf8(*page.database);
    const std::string theirName = PathToUtf8(*reference_->file);
    const CarMatching matching = MatchCars(page.index, reference_->index);
    // The characteristics of a car that differ from their partners' (a car
    // without a partner, or a block that cannot be read, differs in nothing here).
    const auto differing = [&](int k) -> std::optional<CharacteristicChoice> {
        const std::optional<std::size_t> partner = matching.partner[static_cast<std::size_t>(k)];
        if (!partner)
            return std::nullopt;
        const Result<std::vector<Characteristic>> a =
            LoadAllCharacteristics(**mine, mineName, page.index.cars[static_cast<std::size_t>(k)]);
        const Result<std::vector<Characteristic>> b =
            LoadAllCharacteristics(**theirs, theirName, reference_->index.cars[*partner]);
        if (!a || !b)
            return std::nullopt;
        for (std::size_t c = 0; c < std::min(a->size(), b->size()); ++c)
            if (!DifferingParameters(DecodeRecord(*(*a)[c].record), DecodeRecord(*(*b)[c].record)).empty())
                return c == 0 ? CharacteristicChoice::First : CharacteristicChoice::Second;
        return std::nullopt;
    };
    const int count = static_cast<int>(page.index.cars.size());
    for (int step = 1; step < count; ++step) {
        const int k = ((page.car + direction * step) % count + count) % count;
        if (const std::optional<CharacteristicChoice> choice = differing(k)) {
            const bool wrapped = direction > 0 ? k < page.car : k > page.car;
            return CarDifference{k, *choice, wrapped};
        }
    }
    return std::nullopt;
}

} // namespace document
} // namespace tavo::ui
