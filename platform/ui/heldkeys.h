#pragma once
// Held keys on an X display. The X server repeats a held key as a release and a press, and
// Qt 6.4 cannot always tell such a release from the real one: it marks it as a repeat only
// when the matching press is already waiting in its queue. The keyboard extension's
// detectable auto-repeat has the server send the presses alone, and one release when the
// key is let go, so that every release the program sees is a real one.

// Asks the X server for detectable auto-repeat on the application's connection. Does
// nothing on other platforms or when the server has no keyboard extension. Needs the
// application object.
void useDetectableAutoRepeat();

// Whether the server granted it (false on other platforms).
bool detectableAutoRepeat();
