#include "output_format.h"

#include "core/cp1251.h"

namespace tavo::cli {

std::string CsvField(std::string_view text)
{
    // Text with none of these four characters goes out unquoted: abc stays abc, while 1,5 becomes
    // "1,5" and a"b becomes "a""b".
    if (text.find_first_of(",\"\r\n") == std::string_view::npos)
        return std::string(text);
    std::string quoted = "\"";
    for (const char c : text) {
        if (c == '"')
            quoted += '"';
        quoted += c;
    }
    quoted += '"';
    return quoted;
}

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

Json ParametersJson(const ValueTable& values, const LabelTable& labels)
{
    Json parameters = Json::array();
    // Label and value share the index i, and row is that index plus 1. The value is cut at its
    // first NUL, the label is not.
    for (int i = 0; i < ParameterCount; ++i)
        parameters.push_back(Json{{"row", i + 1}, {"label", labels[i]}, {"value", ShownText(values[i])}});
    return parameters;
}

} // namespace tavo::cli
