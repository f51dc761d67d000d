// SPDX-License-Identifier: GPL-3.0-or-later
#include "car_selection.h"
#include "core/error_message.h"
#include "commands.h"
#include "labels_option.h"
#include "output_format.h"

namespace tavo::cli {

Status ShowCharacteristic(FileSystem& fs, const ShowOptions& options, std::ostream& out)
{
    // Labels come first, so a refused label file ends the command before the database is opened.
    TAVO_TRY_ASSIGN(auto labels, LoadLabels(fs, options.labelFile));
    const CarChoice& target = options.target;
    TAVO_TRY_ASSIGN(auto selection, SelectCharacteristic(fs, target.database, target.car, target.second));
    // Decoded once for both forms. The JSON hands these values to ParametersJson directly, while
    // the text lines pass each through ShownText.
    const ValueTable values = DecodeRecord(*selection.shown.record);

    if (options.json) {
        const Json document{{"position", selection.car().position + 1},
                            {"name", selection.car().systemName},
                            {"characteristic", CharacteristicNumber(selection.shown.choice)},
                            {"parameters", ParametersJson(values, labels)}};
        out << JsonText(document, 2) << '\n';
        return Ok();
    }
    // One index picks both label and value. The printed number is i + 1, the same numbering from 1
    // that SetValues takes.
    for (int i = 0; i < ParameterCount; ++i)
        out << i + 1 << '\t' << TabField((labels)[i]) << '\t' << TabField(ShownText(values[i])) << '\n';
    return Ok();
}

} // namespace tavo::cli
