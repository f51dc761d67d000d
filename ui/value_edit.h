// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QUndoCommand>

#include <string>
#include <utility>
#include <vector>

namespace tavo::ui {

class EditorSession;

// One step of the page's history: new texts for one or more rows of the
// characteristic on the page (a typed value, a value put back, values taken
// from the comparison), named for the menu ("4 Красная зона оборотов").
// redo() puts the new texts, undo() the texts before; neither writes a file.
class ValueEdit final : public QUndoCommand {
public:
    using RowTexts = std::vector<std::pair<int, std::string>>;

    ValueEdit(EditorSession& session, const QString& name, RowTexts before, RowTexts after);

    void redo() override;
    void undo() override;

private:
    EditorSession& session_;
    RowTexts before_;
    RowTexts after_;
};

} // namespace tavo::ui
