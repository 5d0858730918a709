#pragma once
// Answers the print dialog for a test: when it opens, notes what it shows, lets the test
// act on it, then accepts or cancels it.

#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <functional>

class QPrintDialog;

class DialogAnswer : public QObject {
public:
    enum class Answer { Accept, Cancel };
    explicit DialogAnswer(Answer answer, std::function<void(QPrintDialog&)> act = {});

    // What the dialog showed when it opened (after its first round of events).
    bool shown = false;
    int copies = -1;
    bool collate = false;
    QString printer;
    QStringList printers;
    // Whether the page-range group or the page-set choice would show with the options
    // open (the copies box would).
    bool pageSelectionVisible = true;
    bool copiesVisible = false;

private:
    void poll();

    Answer m_answer;
    std::function<void(QPrintDialog&)> m_act;
    QTimer m_timer;
    int m_seenTicks = 0;
};

// Sets the dialog's printer choice to `queue`.
void choosePrinter(QPrintDialog& dialog, const QString& queue);
// Sets the dialog's copies box.
void chooseCopies(QPrintDialog& dialog, int copies);
