/*
 * Each thread gets its own settings, kept by reference between calls.
 */
#include "drawingsettings.h"

DrawingSettings& threadDrawingSettings()
{
    thread_local DrawingSettings settings;
    return settings;
}
