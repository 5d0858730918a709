#pragma once
// The edge between Qt and the program's handlers. Qt must never see an exception: one that
// leaves a handler ends that handler, is reported in the error box, and the program runs on.

#include "errorbox.h"

#include <exception>
#include <type_traits>
#include <utility>

// `handler` wrapped for connecting to a signal, an event callback or a filter. A handler
// that takes no arguments ignores those of the signal.
template <typename Handler> auto guarded(Handler handler)
{
    return [handler = std::move(handler)](auto&&... args) {
        try {
            if constexpr (std::is_invocable_v<const Handler&, decltype(args)...>)
                handler(std::forward<decltype(args)>(args)...);
            else
                handler();
        } catch (const std::exception& e) {
            showException(e);
        }
    };
}
