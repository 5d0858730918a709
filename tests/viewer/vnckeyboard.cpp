/*
 * Carries out the client's side of the RFB 3.8 handshake in the constructor, then writes key
 * events. Each step needs the reply to the one before, so a short or wrong reply ends the
 * handshake with a message and leaves m_ready false. Calls block, each wait lasting at most
 * kWaitMs.
 */
#include "vnckeyboard.h"

#include <QtEndian>

namespace {

constexpr int kWaitMs = 5000;

} // namespace

VncKeyboard::VncKeyboard(const QString& path)
{
    m_socket.connectToServer(path);
    m_ready = handshake();
}

bool VncKeyboard::handshake()
{
    if (!m_socket.waitForConnected(kWaitMs))
        return fail(QStringLiteral("cannot connect to ") + m_socket.serverName());
    if (!read(12).startsWith("RFB "))
        return fail(QStringLiteral("not a VNC server"));
    m_socket.write("RFB 003.008\n");
    const QByteArray count = read(1);
    if (count.isEmpty() || !read(uchar(count[0])).contains('\x01'))
        return fail(QStringLiteral("the server wants authentication"));
    m_socket.write("\x01", 1); // no authentication
    if (read(4) != QByteArray(4, '\0'))
        return fail(QStringLiteral("the server refused the connection"));
    m_socket.write("\x01", 1); // shared
    const QByteArray init = read(24); // size, pixel format, name length
    if (init.size() != 24)
        return fail(QStringLiteral("no server greeting"));
    const quint32 nameLength = qFromBigEndian<quint32>(init.constData() + 20);
    return read(nameLength).size() == qint64(nameLength) || fail(QStringLiteral("no desktop name"));
}

void VncKeyboard::key(uint32_t keysym, bool down)
{
    // Message type 4, the down flag, two bytes of padding, then the keysym big-endian: 0xff53 goes
    // out as 00 00 ff 53.
    char event[8] = { 4, char(down), 0, 0 };
    qToBigEndian(keysym, event + 4);
    m_socket.write(event, sizeof event);
    m_socket.waitForBytesWritten(kWaitMs);
}

QByteArray VncKeyboard::read(qint64 n)
{
    QByteArray bytes;
    while (bytes.size() < n && m_socket.state() == QLocalSocket::ConnectedState) {
        // The wait starts anew for each chunk, so it limits the server's silence, not the whole
        // read.
        if (m_socket.bytesAvailable() == 0 && !m_socket.waitForReadyRead(kWaitMs))
            break;
        bytes += m_socket.read(n - bytes.size());
    }
    return bytes;
}

bool VncKeyboard::fail(const QString& what)
{
    m_error = what;
    return false;
}
