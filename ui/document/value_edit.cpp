// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/document/value_edit.h"

#include <utility>

namespace tavo::ui {
inline namespace document {

ValueEdit::ValueEdit(CarsDocument& session, const QString& name, std::vector<FieldChange> changes)
    : QUndoCommand(name), session_(session), changes_(std::move(changes))
{
}

void ValueEdit::redo()
{
    // The step made where the user is leaves the page where it is; its redo later brings its car.
    session_.PutTexts(changes_, true, done_);
    done_ = true;
}

void ValueEdit::undo()
{
    session_.PutTexts(changes_, false);
}

void ValueEdit::PinStoredTexts(const std::map<FieldKey, std::string>& stored)
{
    for (FieldChange& change : changes_) {
        const auto found = stored.find(change.key);
        if (found == stored.end())
            continue;
        if (!change.before)
            change.before = found->second;
        if (!change.after)
            change.after = found->second;
    }
}

} // namespace document
} // namespace tavo::ui
