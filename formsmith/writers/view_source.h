#pragma once
// View HTML Source: the saved document in the text editor, not waited for.

#include <string>
#include <vector>

#include "formsmith/titles.h"
#include "platform/user_interaction.h"

namespace velquin::formsmith {

// The editor's argument vector for document: the "TextEditor" setting when
// set, else the desktop's application for plain text, else $VISUAL, $EDITOR
// or the system's "editor"; the document is the last argument. Holds the
// document alone when no editor is known.
std::vector<std::string> TextEditorCommand(const std::string& document);

// True when the editor was started.
bool ViewHtmlSource(const std::string& savedFilePath, UserInteraction& ui);

}  // namespace velquin::formsmith
