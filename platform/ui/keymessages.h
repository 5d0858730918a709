#pragma once
// The application's message filter for the keyboard. Every key that goes to any window of
// the application is handed to the filter first, as a key-down or key-up message with the
// key's virtual key code; when the filter sets the handled flag the key goes no further.
//
// Qt delivers one key several times on its way to the focused widget (to the window, to
// the widget, to the parents it propagates to); the filter gets it once. A key held down
// gives one key-down for the press and one for every automatic repeat, and one key-up
// when it is let go: the releases that Qt reports between repeats are not passed on. A key
// that matches a shortcut is first seen as a shortcut override; a key-down handled there
// takes the key away from the shortcut.

#include <QObject>

#include <cstdint>
#include <functional>
#include <optional>
#include <set>

// Message numbers.
inline constexpr uint32_t WM_KEYDOWN = 0x0100;
inline constexpr uint32_t WM_KEYUP = 0x0101;
inline constexpr uint32_t WM_SYSKEYDOWN = 0x0104; // a key pressed with Alt
inline constexpr uint32_t WM_SYSKEYUP = 0x0105;

// Virtual key codes; keys without one of their own give 0.
inline constexpr uint32_t VK_LEFT = 37;
inline constexpr uint32_t VK_UP = 38;
inline constexpr uint32_t VK_RIGHT = 39;
inline constexpr uint32_t VK_DOWN = 40;

struct KeyMessage {
    QObject* window = nullptr; // the object the key is addressed to
    uint32_t message = 0;
    uint32_t wParam = 0; // the virtual key code
};

// The virtual key code of a Qt key.
uint32_t virtualKeyOf(int qtKey);

using MessageFilter = std::function<void(const KeyMessage& message, bool& handled)>;

// Hands the application's keys to a filter while it lives.
class KeyMessageFilter : public QObject {
public:
    explicit KeyMessageFilter(MessageFilter filter);
    ~KeyMessageFilter() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool deliver(QObject* window, uint32_t message, int qtKey, Qt::KeyboardModifiers modifiers);
    bool keyDown(QObject* watched, QEvent* event);
    bool keyUp(QObject* watched, QEvent* event);
    bool shortcutOverride(QObject* watched, QEvent* event);

    MessageFilter m_filter;
    // The key-down already delivered at the press's shortcut override, with its outcome.
    struct Delivered {
        int key;
        bool handled;
    };
    std::optional<Delivered> m_overridden;
    // Keys whose last key-down was handled: their releases are swallowed too.
    std::set<int> m_swallowed;
};
