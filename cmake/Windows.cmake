# The Windows build (cross-compiled with cmake/mingw-w64-x86_64.cmake against
# the Qt for Windows that scripts/qt-windows.sh builds; QT_HOST_PATH names the
# host's Qt, whose moc, rcc, uic, lupdate and lrelease it runs).
#
# Qt SerialPort is not part of it: the serial component is WinSerialComm on
# the Win32 communications API, the port list comes from the registry and
# SetupAPI, and the open diagnosis asks Windows (src/link/Win*.cpp).
find_package(Qt6 6.4 REQUIRED COMPONENTS Core Gui Widgets PrintSupport Sql Test LinguistTools)
set(TORVIK_SERIAL_LIBRARIES setupapi)
# What only a POSIX system can build: Qt SerialPort's component and the
# diagnosis from /dev, its modes and lock files and /proc.
set(TORVIK_PLATFORM_EXCLUDE "/link/(QtSerialComm\\.(cpp|h)|OpenDiagnosis\\.cpp)$")
add_compile_definitions(UNICODE _UNICODE)
