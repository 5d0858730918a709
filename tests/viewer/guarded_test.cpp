// The edge between Qt and the handlers: an exception that leaves a handler is reported in
// the error box and goes no further.
#include "guarded.h"
#include "viewertest.h"

#include <QPushButton>

#include <new>
#include <stdexcept>

namespace {

TEST(Guarded, AnErrorLeavingAHandlerReachesTheErrorBox)
{
    struct Row {
        const char* name;
        std::function<void()> handler;
        QString shown;
    };
    const Row rows[] = {
        { "the program's own error", [] { throw std::runtime_error("Something failed"); },
            "Something failed." },
        { "memory exhausted", [] { throw std::bad_alloc(); }, "std::bad_alloc." },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ErrorBoxRecorder errors;
        QPushButton button;
        int after = 0;
        QObject::connect(&button, &QPushButton::clicked, guarded(row.handler));
        QObject::connect(&button, &QPushButton::clicked, [&] { ++after; });
        button.click();
        ASSERT_EQ(errors.shown.size(), 1u);
        EXPECT_EQ(errors.shown[0].text, row.shown);
        EXPECT_EQ(after, 1); // the signal went on to its other receivers
    }
}

TEST(Guarded, PassesArgumentsThroughAndStaysQuietWithoutAnError)
{
    ErrorBoxRecorder errors;
    auto handler = guarded([](int code, int& position) { position = code * 2; });
    int position = 0;
    handler(21, position);
    EXPECT_EQ(position, 42);
    EXPECT_TRUE(errors.shown.empty());
}

} // namespace
