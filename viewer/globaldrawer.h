#pragma once
// The global Drawer of Unit1, declared apart so that the main window's parts reach it
// without the window: the document sets and replaces it, the view and the print read it.

#include "udrawer.h"

#include <memory>

// The one drawer, or none: set by FormCreate once the drawer has been read, replaced only by
// a reload of the document, destroyed by FormDestroy. Used on the GUI thread alone.
extern std::unique_ptr<tdrawer> Drawer;
