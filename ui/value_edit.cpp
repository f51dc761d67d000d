// SPDX-License-Identifier: GPL-3.0-or-later
#include "value_edit.h"

#include "editor_session.h"

namespace tavo::ui {

// Keeps both sets of row texts and hands one to the session; QUndoStack::push() calls redo(), so
// pushing the command also applies it.
ValueEdit::ValueEdit(EditorSession& session, const QString& name, RowTexts before, RowTexts after)
    : QUndoCommand(name), session_(session), before_(std::move(before)), after_(std::move(after))
{
}

void ValueEdit::redo()
{
    session_.PutTexts(after_);
}

void ValueEdit::undo()
{
    session_.PutTexts(before_);
}

} // namespace tavo::ui
