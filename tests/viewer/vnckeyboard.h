#pragma once
// A keyboard on a Wayland compositor for tests: key presses and releases sent to a VNC
// server on the compositor (wayvnc, which types them through the compositor's virtual
// keyboard, as a real keyboard would), over its local socket. Only the protocol's steps
// that a key needs: the handshake without authentication, then key events.

#include <QLocalSocket>
#include <QString>

#include <cstdint>

class VncKeyboard {
public:
    // Connects to the server's socket at `path`; connected() says whether that worked.
    explicit VncKeyboard(const QString& path);
    bool connected() const { return m_ready; }
    QString error() const { return m_error; }

    // A key going down or up, by its X keysym (XK_Right is 0xff53).
    void key(uint32_t keysym, bool down);

private:
    bool handshake();
    // Reads `n` bytes, or fewer when the server stops sending.
    QByteArray read(qint64 n);
    // Notes what went wrong; returns false.
    bool fail(const QString& what);

    QLocalSocket m_socket;
    bool m_ready = false;
    QString m_error;
};
