// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/common/output_format.h"
#include "cli/common/cli_problem.h"

#include "core/messages/error_message.h"
#include "core/text/cp1251.h"

namespace tavo::cli {
inline namespace common {

std::string TabField(std::string_view text)
{
    std::string field;
    field.reserve(text.size());
    for (const char c : text) {
        switch (c) {
        case '\t': field += "\\t"; break;
        case '\r': field += "\\r"; break;
        case '\n': field += "\\n"; break;
        case '\\': field += "\\\\"; break;
        case '\0': field += "\\0"; break;
        default: field += c;
        }
    }
    return field;
}

std::string JsonText(const Json& value, int indent)
{
    return value.dump(indent, ' ', false, Json::error_handler_t::replace);
}

std::string ShownText(std::string_view value)
{
    return std::string(UpToFirstNul(value));
}

namespace {

const char* KindName(ErrorKind kind)
{
    switch (kind) {
    case ErrorKind::Io:
        return "io";
    case ErrorKind::Malformed:
        return "malformed";
    case ErrorKind::InvalidValue:
        return "invalid_value";
    case ErrorKind::Unsupported:
        return "unsupported";
    case ErrorKind::Changed:
        return "changed";
    }
    return "";
}

const char* OperationName(FileOperation operation)
{
    static constexpr const char* names[] = {"open",   "create", "read",        "write",  "sync",
                                            "close",  "remove", "sync_folder", "rename", "copy_permissions"};
    return names[static_cast<int>(operation)];
}

const char* FaultName(ValueFault fault)
{
    static constexpr const char* names[] = {"too_long",  "not_a_number", "does_not_fit", "not_in_code_page",
                                            "too_small", "holds_nul",    "line_break"};
    return names[static_cast<int>(fault)];
}

} // namespace

Json ErrorJson(const Error& e)
{
    Json json{{"message", CliErrorMessage(e)}, {"kind", KindName(e.kind)}, {"problem", CliProblemName(e.problem)}};
    const auto put = [&json](const char* key, auto&& value) { json[key] = value; };
    if (!e.file.empty())
        put("file", e.file);
    if (!e.otherFile.empty())
        put("other_file", e.otherFile);
    if (e.car) {
        Json car{{"position", e.car->position + 1}, {"name", e.car->name}};
        if (e.car->previous)
            car["previous"] = *e.car->previous;
        put("car", std::move(car));
    }
    if (e.block)
        put("block", *e.block == Block::First ? 1 : 2);
    if (e.row)
        put("row", *e.row + 1);
    if (e.offset)
        put("offset", *e.offset);
    if (e.size)
        put("size", *e.size);
    if (e.limit)
        put("limit", *e.limit);
    if (!e.value.empty())
        put("value", e.value);
    if (e.fault)
        put("fault", FaultName(*e.fault));
    if (!e.character.empty())
        put("character", e.character);
    if (!e.positions.empty()) {
        Json positions = Json::array();
        for (const std::size_t k : e.positions)
            positions.push_back(k + 1);
        put("positions", std::move(positions));
    }
    if (e.operation)
        put("operation", OperationName(*e.operation));
    if (e.systemCode != 0)
        put("system_code", e.systemCode);
    if (!e.systemText.empty())
        put("system_text", e.systemText);
    if (!e.strayFile.empty())
        put("stray_file", e.strayFile);
    return json;
}

Json ParametersJson(const ValueTable& values, const LabelTable& labels)
{
    Json parameters = Json::array();
    for (int i = 0; i < ParameterCount; ++i)
        parameters.push_back(Json{{"row", i + 1}, {"label", labels[i]}, {"value", ShownText(values[i])}});
    return parameters;
}

} // namespace common
} // namespace tavo::cli
