#pragma once
// Qt's own messages in a run of the renderer, whose standard error scripts read as its
// report: only the renderer's messages go there.

// From here on, Qt's debug output and warnings (a runtime folder it makes up, a font it
// replaces, a plugin's notice) are dropped, and its critical and fatal messages are said as
// the renderer's own. Call before the application object is made.
void keepQtMessagesOffStderr();
