#pragma once
// The messages of the error box and the information box in the desktop's language. The
// drawer and the printing layer give their messages in English; this is the one place that
// knows them all and turns them into the language of the installed translation.

#include <QString>

// `message` in the desktop's language. A message made of sentences joined by ". " is
// translated sentence by sentence; the parts that stand for a name, a file's text or a
// number stay as they are. A message that no translation covers comes back unchanged, and
// so does every message when no translation is installed.
QString translatedMessage(const QString& message);
