// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ui/document/cars_document.h"

#include <QUndoCommand>

#include <map>
#include <string>
#include <vector>

namespace tavo::ui {
inline namespace document {

// One step of the document's history: new texts for one or more fields of
// one or more cars (a typed value, a value put back, values taken from the
// comparison, every edit put back), named for the menu ("4 Красная зона
// оборотов"). redo() puts the texts after, undo() those before, bringing the
// step's car onto the page; neither writes a file.
class ValueEdit final : public QUndoCommand {
public:
    ValueEdit(CarsDocument& session, const QString& name, std::vector<FieldChange> changes);

    void redo() override;
    void undo() override;

    // The stored value that "none" stands for is about to change for these
    // fields (a write): their texts of it as the step knew it.
    const std::vector<FieldChange>& changes() const { return changes_; }
    void PinStoredTexts(const std::map<FieldKey, std::string>& stored);

private:
    CarsDocument& session_;
    std::vector<FieldChange> changes_;
    bool done_ = false;  // redone once: pushed
};

} // namespace document
} // namespace tavo::ui
