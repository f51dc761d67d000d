// SPDX-License-Identifier: GPL-3.0-or-later
// The reader of a patch document on arbitrary bytes: no crash, no exception; a
// refusal has its sentence; a patch it accepts refers only to what it holds,
// carries field bytes of the length of their field, and is written back by
// the writer as a document that reads as the same patch.
#include "fuzz/fuzz_check.h"

#include "cli/tables/patch_json.h"

#include "core/names/label_table.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace {

using namespace tavo;
using namespace tavo::cli;

void CheckPatch(const Patch& patch)
{
    for (std::size_t i = 1; i < patch.cars.size(); ++i)
        FUZZ_CHECK(patch.cars[i - 1].position < patch.cars[i].position);
    for (const PatchField& field : patch.fields) {
        FUZZ_CHECK(field.car < patch.cars.size());
        FUZZ_CHECK(field.index >= 0 && field.index < ParameterCount);
        FUZZ_CHECK(FitsField(field.index, field.before.view()) && FitsField(field.index, field.after.view()));
        FUZZ_CHECK(!(field.before == field.after));
        const int characteristic = field.choice == CharacteristicChoice::First ? 1 : 2;
        FUZZ_CHECK(characteristic <= patch.cars[field.car].characteristics);
    }
    for (const PatchSecond& second : patch.seconds) {
        FUZZ_CHECK(second.car < patch.cars.size());
        FUZZ_CHECK(patch.cars[second.car].characteristics == 1);
        FUZZ_CHECK(second.block.size() >= RecordLength);
    }
    for (const PatchAddedCar& car : patch.addedCars) {
        FUZZ_CHECK(!car.after || *car.after < patch.cars.size());
        FUZZ_CHECK(car.entry.size() >= NameFieldLength);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const Result<Patch> patch = ReadPatch(text, "mod.tavopatch");
    if (!patch.ok()) {
        tavo::fuzz::CheckError(patch.error());
        return 0;
    }
    CheckPatch(*patch);
    FUZZ_CHECK(PatchDocument(text).has_value());
    const std::string written = JsonText(PatchJson(*patch, BuiltInLabels()));
    const Result<Patch> again = ReadPatch(written, "again.tavopatch");
    FUZZ_CHECK(again.ok());
    FUZZ_CHECK(JsonText(PatchJson(*again, BuiltInLabels())) == written);
    return 0;
}
