#include "editor_session.h"

#include "core/cp1251.h"

#include <utility>

namespace tavo::ui {

EditorSession::EditorSession(FileSystem& fileSystem, std::filesystem::path directory)
    : fs(fileSystem), programDirectory(std::move(directory))
{
}

void EditorSession::CommitPageEdits()
{
    if (!editPending)
        return;
    for (int k = 0; k < PageRows; ++k)
        values[static_cast<std::size_t>(shownTop + k)] = pageEdits[static_cast<std::size_t>(k)];
    editPending = false;
}

std::optional<int> EditorSession::FocusedRowOnPage(int top) const
{
    // The game-era window computed this in 16-bit integers; keep it so.
    const auto d = static_cast<std::int16_t>(focusTop + focusRow - top);
    if (d < 0 || d >= PageRows)
        return std::nullopt;
    return d;
}

std::optional<int> EditorSession::SearchStep(std::string_view needle, int rowCount,
                                             const std::function<std::string(int)>& rowText)
{
    if (needle.empty())
        return std::nullopt;
    if (searchCursor > rowCount - 1) {
        searchCursor = 0;
        return std::nullopt;
    }
    while (searchCursor <= rowCount - 1) {
        const std::string text = rowText(searchCursor);
        if (ContainsIgnoringCase(TrimFixedName(text), needle))
            return searchCursor++;
        if (searchCursor == rowCount - 1) {
            searchCursor = 0;
            return std::nullopt;
        }
        ++searchCursor;
    }
    return std::nullopt;
}

std::vector<std::string> EditorSession::ListTexts(bool makeNames) const
{
    std::vector<std::string> texts;
    texts.reserve(carIndex.cars.size());
    for (std::size_t i = 0; i < carIndex.cars.size(); ++i) {
        const bool named = makeNames && i < displayNames.size();
        texts.push_back(named ? displayNames[i] : carIndex.cars[i].systemName);
    }
    return texts;
}

} // namespace tavo::ui
