#include "labels_option.h"

#include "car_selection.h"

namespace tavo::cli {

Result<LabelTable> LoadLabels(FileSystem& fs, const std::string& labelFileUtf8)
{
    if (labelFileUtf8.empty())
        return BuiltInLabels();
    auto bytes = ReadWholeFile(fs, PathFromUtf8(labelFileUtf8));
    if (!bytes)
        return Located(labelFileUtf8, bytes.error());
    return LabelsFor(ScanLabelFile(*bytes));
}

} // namespace tavo::cli
