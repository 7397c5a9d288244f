#pragma once
// Searching the active document: the Find dialog and Find Next.

class Editor;
class FindDialog;
struct FindState;

// Opens the Find dialog (creating it on first use) with the selected text of the active
// document, or else the remembered search text.
void OpenFindDialog(Editor &editor, FindState &state);
// Searches the active document with the editor-wide find settings; reports a miss in a
// message box. A search that takes long goes on beside the window, which then shows how far it
// got and a Stop button ("frmSearching"); a search already under way is not started twice.
void SearchActiveDocument(Editor &editor, FindState &state);
// Find Next: repeats the remembered search, or opens the Find dialog when there is none.
void findNextMatch(Editor &editor, FindState &state);

// The open Find dialog, or nullptr.
FindDialog *openedFindDialog(Editor &editor);
// Brings the open Find dialog back above the editor's windows, as when a document gets
// the focus.
void raiseFindDialog(Editor &editor);
