// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/commands/commands.h"
#include "cli/common/car_selection.h"
#include "cli/common/labels_option.h"
#include "cli/common/output_format.h"
#include "core/messages/error_message.h"

namespace tavo::cli {
inline namespace commands {

Status ShowCharacteristic(FileSystem& fs, const ShowOptions& options, std::ostream& out)
{
    TAVO_TRY_ASSIGN(auto labels, LoadLabels(fs, options.labelFile));
    const CarChoice& target = options.target;
    TAVO_TRY_ASSIGN(auto selection, SelectCharacteristic(fs, target.database, target.car, target.second));
    const ValueTable values = DecodeRecord(*selection.shown.record);

    if (options.json) {
        const Json document{{"position", selection.car().position + 1},
                            {"name", selection.car().systemName},
                            {"characteristic", CharacteristicNumber(selection.shown.choice)},
                            {"parameters", ParametersJson(values, labels)}};
        out << JsonText(document, 2) << '\n';
        return Ok();
    }
    for (int i = 0; i < ParameterCount; ++i)
        out << i + 1 << '\t' << TabField((labels)[i]) << '\t' << TabField(ShownText(values[i])) << '\n';
    return Ok();
}

} // namespace commands
} // namespace tavo::cli
