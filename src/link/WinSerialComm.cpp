#include "WinSerialComm.h"

#include "Errors.h"

#include <QCoreApplication>

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

namespace {

// Every purge starts a new generation: bytes read before it are dropped
// even when they are still on their way to the owner's thread.
std::atomic<quint64> generations{0};

// "Global\torvik-programmer-port-COM5": one name for every spelling of the port.
std::wstring claimName(const QString &portName)
{
    const QString port = portName.section(QLatin1Char('\\'), -1).toUpper();
    return (QStringLiteral("Global\\torvik-programmer-port-") + port).toStdWString();
}

QString openErrorText()
{
    return QCoreApplication::translate("Link", "Error opening serial port");
}

// 8N1 at the baud rate, binary, no flow control of either kind (replies carry
// 0x11 and 0x13), DTR and RTS on where the port has them.
bool configure(HANDLE handle, int baudRate)
{
    DCB dcb{};
    dcb.DCBlength = sizeof dcb;
    if (!::GetCommState(handle, &dcb))
        return false;
    dcb.BaudRate = DWORD(baudRate);
    dcb.ByteSize = 8;
    dcb.Parity = NOPARITY;
    dcb.StopBits = ONESTOPBIT;
    dcb.fBinary = TRUE;
    dcb.fParity = FALSE;
    dcb.fOutxCtsFlow = FALSE;
    dcb.fOutxDsrFlow = FALSE;
    dcb.fDsrSensitivity = FALSE;
    dcb.fTXContinueOnXoff = TRUE;
    dcb.fOutX = FALSE;
    dcb.fInX = FALSE;
    dcb.fErrorChar = FALSE;
    dcb.fNull = FALSE;
    dcb.fAbortOnError = FALSE;
    dcb.fDtrControl = DTR_CONTROL_ENABLE;
    dcb.fRtsControl = RTS_CONTROL_ENABLE;
    if (!::SetCommState(handle, &dcb)) {
        // Some adapters and pseudo-terminals have no modem lines; that is no
        // reason to refuse the port.
        dcb.fDtrControl = DTR_CONTROL_DISABLE;
        dcb.fRtsControl = RTS_CONTROL_DISABLE;
        if (!::SetCommState(handle, &dcb))
            return false;
        ::EscapeCommFunction(handle, SETDTR);
        ::EscapeCommFunction(handle, SETRTS);
    }
    // Reads return at once with what the driver holds.
    COMMTIMEOUTS timeouts{};
    timeouts.ReadIntervalTimeout = MAXDWORD;
    return ::SetCommTimeouts(handle, &timeouts);
}

} // namespace

// The open port and the thread that serves it.
class WinSerialComm::Line {
public:
    Line(HANDLE handle, WinSerialComm *owner) : m_handle(handle), m_owner(owner)
    {
        purge();
        m_thread = std::thread([this] { run(); });
    }

    ~Line()
    {
        {
            const std::lock_guard lock(m_mutex);
            m_stop = true;
            m_writes.clear();
        }
        m_wake.notify_all();
        // A write the driver still sends is cut short.
        ::PurgeComm(m_handle, PURGE_TXABORT | PURGE_TXCLEAR);
        m_thread.join();
        ::PurgeComm(m_handle, PURGE_RXABORT | PURGE_RXCLEAR | PURGE_TXABORT | PURGE_TXCLEAR);
        ::CloseHandle(m_handle);
    }

    HANDLE handle() const { return m_handle; }
    quint64 id() const { return m_id; }

    quint64 generation() const { return m_generation.load(); }

    // Drops what waits to be sent, what the driver holds in both directions
    // and what is on its way to the owner.
    void purge()
    {
        const std::lock_guard lock(m_mutex);
        m_writes.clear();
        ::PurgeComm(m_handle, PURGE_RXABORT | PURGE_RXCLEAR | PURGE_TXABORT | PURGE_TXCLEAR);
        m_generation = ++generations;
    }

    bool queue(const QByteArray &bytes)
    {
        {
            const std::lock_guard lock(m_mutex);
            if (m_failed)
                return false;
            m_writes.push_back(bytes);
        }
        m_wake.notify_all();
        return true;
    }

private:
    void run()
    {
        char buffer[4096];
        for (;;) {
            QByteArray out;
            {
                std::unique_lock lock(m_mutex);
                if (m_writes.empty())
                    m_wake.wait_for(lock, std::chrono::milliseconds(PollIntervalMs),
                                    [this] { return m_stop || !m_writes.empty(); });
                if (m_stop)
                    return;
                if (!m_writes.empty()) {
                    out = m_writes.front();
                    m_writes.pop_front();
                }
            }
            if (!out.isEmpty() && !writeWhole(out))
                return fail();

            const std::lock_guard lock(m_mutex);
            DWORD got = 0;
            if (!::ReadFile(m_handle, buffer, DWORD(sizeof buffer), &got, nullptr)) {
                if (::GetLastError() == ERROR_OPERATION_ABORTED) {
                    DWORD errors = 0;
                    ::ClearCommError(m_handle, &errors, nullptr);
                    continue;
                }
                m_failed = true;
                post([id = m_id](WinSerialComm *owner) { owner->lineFailed(id); });
                return;
            }
            if (got > 0)
                post([generation = m_generation.load(), bytes = QByteArray(buffer, qsizetype(got))](
                         WinSerialComm *owner) { owner->received(generation, bytes); });
        }
    }

    bool writeWhole(const QByteArray &bytes)
    {
        qsizetype done = 0;
        while (done < bytes.size()) {
            DWORD written = 0;
            if (!::WriteFile(m_handle, bytes.constData() + done, DWORD(bytes.size() - done), &written, nullptr)) {
                // Cut short by a purge (StopComm, StartComm): not a failure.
                if (::GetLastError() == ERROR_OPERATION_ABORTED) {
                    DWORD errors = 0;
                    ::ClearCommError(m_handle, &errors, nullptr);
                    return true;
                }
                return false;
            }
            done += qsizetype(written);
        }
        return true;
    }

    void fail()
    {
        const std::lock_guard lock(m_mutex);
        m_failed = true;
        post([id = m_id](WinSerialComm *owner) { owner->lineFailed(id); });
    }

    template <typename F>
    void post(F &&call)
    {
        WinSerialComm *owner = m_owner;
        // Dropped when the owner is gone before the event loop runs it.
        QMetaObject::invokeMethod(
            owner, [owner, call = std::forward<F>(call)] { call(owner); }, Qt::QueuedConnection);
    }

    const HANDLE m_handle;
    WinSerialComm *const m_owner;
    const quint64 m_id = ++generations;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::deque<QByteArray> m_writes;
    std::atomic<quint64> m_generation{0};
    bool m_stop = false;
    bool m_failed = false;
    std::thread m_thread;
};

WinSerialComm::WinSerialComm(QObject *parent) : SerialComm(parent)
{
    // Chunks go out from the event loop, never from inside the handler that
    // took the bytes, as with the Linux port.
    connect(&m_chunks, &ChunkAssembler::chunkReady, this, &SerialComm::ReceiveData, Qt::QueuedConnection);
}

WinSerialComm::~WinSerialComm()
{
    m_held = false;
    closeLine();
}

QString WinSerialComm::devicePath(const QString &portName)
{
    if (portName.startsWith(QLatin1String("\\\\")))
        return portName;
    return QStringLiteral("\\\\.\\") + portName;
}

void WinSerialComm::setHeld(bool held)
{
    m_held = held;
    if (!held && m_parked) {
        m_parked = false;
        closeLine();
    }
}

void WinSerialComm::StartComm()
{
    if (isOpen())
        throw CommError(QCoreApplication::translate("Link", "This serial port already opened"));

    if (m_parked) {
        m_parked = false;
        if (m_line && !m_lost && m_openName == commName() && configure(m_line->handle(), baudRate())) {
            m_line->purge();
            m_chunks.clear();
            return;
        }
    }
    closeLine();
    m_lost = false;
    m_chunks.clear();

    if (commName().isEmpty())
        throw CommError(openErrorText());
    // The name is claimed first: a port another of our programs has open is
    // refused whether or not its driver would allow a second open.
    const HANDLE claim = ::CreateMutexW(nullptr, FALSE, claimName(commName()).c_str());
    if (!claim || ::GetLastError() == ERROR_ALREADY_EXISTS) {
        if (claim)
            ::CloseHandle(claim);
        throw CommError(openErrorText());
    }
    const auto unclaim = [claim] { ::CloseHandle(claim); };
    const QString path = devicePath(commName());
    const HANDLE handle = ::CreateFileW(reinterpret_cast<const wchar_t *>(path.utf16()), GENERIC_READ | GENERIC_WRITE,
                                        0, nullptr, OPEN_EXISTING, 0, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        unclaim();
        throw CommError(openErrorText());
    }
    DCB probe{};
    probe.DCBlength = sizeof probe;
    if (!::GetCommState(handle, &probe)) {
        ::CloseHandle(handle);
        unclaim();
        throw CommError(QCoreApplication::translate("Link", "File handle is not a comm handle "));
    }
    if (!configure(handle, baudRate())) {
        ::CloseHandle(handle);
        unclaim();
        throw CommError(openErrorText());
    }
    m_openName = commName();
    m_claim = claim;
    m_line = std::make_unique<Line>(handle, this);
}

void WinSerialComm::StopComm()
{
    m_chunks.clear();
    if (m_held && m_line && !m_lost) {
        m_line->purge();
        m_parked = true;
        return;
    }
    m_parked = false;
    closeLine();
}

bool WinSerialComm::WriteCommData(const QByteArray &bytes)
{
    if (!isOpen() || bytes.isEmpty())
        return false;
    return m_line->queue(bytes);
}

bool WinSerialComm::isClaimed(const QString &portName)
{
    const HANDLE claim = ::OpenMutexW(SYNCHRONIZE, FALSE, claimName(portName).c_str());
    if (!claim)
        return false;
    ::CloseHandle(claim);
    return true;
}

bool WinSerialComm::isOpen() const
{
    return m_line && !m_lost && !m_parked;
}

void WinSerialComm::received(quint64 generation, const QByteArray &bytes)
{
    // Bytes that reach a port held closed are lost, as on a closed one.
    if (!m_line || m_parked || m_lost || generation != m_line->generation())
        return;
    m_chunks.append(bytes);
}

void WinSerialComm::lineFailed(quint64 lineId)
{
    // A line closed since has nothing more to say.
    if (!m_line || m_lost || lineId != m_line->id())
        return;
    const bool wasOpen = !m_parked;
    m_lost = true;
    m_parked = false;
    m_chunks.clear();
    closeLine();
    if (wasOpen)
        emit portLost();
}

void WinSerialComm::closeLine()
{
    m_line.reset();
    if (m_claim) {
        ::CloseHandle(m_claim);
        m_claim = nullptr;
    }
    m_lost = false;
    m_parked = false;
}
