// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ui/document/cars_document.h"

#include "core/record/parameter_table.h"
#include "tests/support/database_builder.h"
#include "tests/support/temp_dir.h"

#include <QString>
#include <QTest>
#include <QUndoStack>

#include <cstdint>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace tavo::testing {

// The document without a window, over databases written into a temporary
// folder: given cars, the file `name` is written and opened at once.
class DocumentFixture {
public:
    DocumentFixture() = default;
    explicit DocumentFixture(std::vector<CarSpec> written, const std::string& name = "vehicles.bin")
        : cars(std::move(written)), path(dir / name)
    {
        WriteFileBytes(path, BuildDatabase(cars));
        QVERIFY(session.Open(path).ok());
    }

    TempDir dir;
    ui::CarsDocument session{DefaultFileSystem(), dir.path()};
    std::vector<CarSpec> cars;
    std::filesystem::path path;

    std::filesystem::path Write(const std::string& name, const std::vector<CarSpec>& written) const
    {
        WriteFileBytes(dir / name, BuildDatabase(written));
        return dir / name;
    }
    // The open file as another program writes it.
    void Replace(const std::vector<CarSpec>& other) const { WriteFileBytes(path, BuildDatabase(other)); }
    // Where row `index` of the first characteristic of `car` lies in a file of `in`.
    static std::uint64_t Field(const std::vector<CarSpec>& in, std::size_t car, int index)
    {
        return BodyOffsetOf(in, car) + 40 + Parameter(index).offset;
    }
    QString UndoText() const { return session.undoStack().undoText(); }
    QString RedoText() const { return session.undoStack().redoText(); }
};

} // namespace tavo::testing
