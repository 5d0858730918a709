// The editor's check as the user types, on a text of 10^5 command lines: one keystroke's
// edit with the check of what it changed (all the GUI thread does for it), and the check
// of the whole text, which a large edit costs spread over slices of lines.

#include "commandmemo.h"
#include "linemarks.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTextBlock>
#include <QTextCursor>

namespace {

constexpr int kLines = 100000;

// Lines as a form has them, with now and then one that stops a pass or looks like a command.
QString commandText()
{
    static const char* const kLinesOfAForm[]
        = { "XP 120", "YP 45", "LL 60", "LD 8", "TX Invoice 2024-117, page 3", "TS 10", "LR 60", "LU 8" };
    QString text;
    for (int i = 0; i < kLines; ++i) {
        if (i % 997 == 0)
            text += QStringLiteral("LL 5 mm\n");
        else if (i % 1009 == 0)
            text += QStringLiteral(" XP 5\n");
        else
            text += QLatin1String(kLinesOfAForm[i % 8]) + u'\n';
    }
    return text;
}

// Types `typed` into line after line of the text, each followed by the check of what it
// changed.
void typeAndCheck(benchmark::State& state, const QString& typed, QTextCursor::MoveOperation where)
{
    CommandMemo memo;
    memo.setPlainText(commandText());
    memo.marks().checkAll();
    int line = 0;
    for (auto _ : state) {
        line = (line + 7919) % kLines;
        QTextCursor cursor(memo.document()->findBlockByNumber(line));
        cursor.movePosition(where);
        cursor.insertText(typed);
        memo.marks().checkAll();
    }
}

void BM_KeystrokeAndItsCheck(benchmark::State& state)
{
    typeAndCheck(state, QStringLiteral("7"), QTextCursor::EndOfBlock);
}
BENCHMARK(BM_KeystrokeAndItsCheck)->Unit(benchmark::kMicrosecond);

void BM_EnterAndItsCheck(benchmark::State& state)
{
    typeAndCheck(state, QStringLiteral("\n"), QTextCursor::StartOfBlock);
}
BENCHMARK(BM_EnterAndItsCheck)->Unit(benchmark::kMicrosecond);

void BM_WholeTextCheck(benchmark::State& state)
{
    CommandMemo memo;
    const QString text = commandText();
    for (auto _ : state) {
        state.PauseTiming();
        memo.setPlainText(text); // every line waits to be checked
        state.ResumeTiming();
        memo.marks().checkAll();
    }
}
BENCHMARK(BM_WholeTextCheck)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
