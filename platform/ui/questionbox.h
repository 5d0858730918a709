#pragma once
// The question box: a modal message box that asks the user to confirm a step that would
// lose something, with Yes and No (No the default), the question icon and the application
// title as its caption. While it is up the program's other windows take no input.

#include <QString>

#include <functional>

// Asks `question` and returns whether the user answered Yes.
bool askQuestion(const QString& question);

// What puts the box on the screen and returns the answer. Tests replace it to answer
// without a box; the program keeps the message box.
using QuestionAsker = std::function<bool(const QString& caption, const QString& question)>;

// Replaces the asker and returns the one it replaces. An empty asker restores the box.
QuestionAsker setQuestionAsker(QuestionAsker asker);
